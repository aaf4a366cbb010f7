/*
 * Game requests become closures on a pending list and run in Poll, so no callback fires inside the
 * call that made the request. The closures for saved games check the name, work on the disk
 * through ReadFile or WriteFile, and turn a false from these into InternalError. A saved game is
 * stored as a magic line, a line with the description's length, then description and data back to
 * back; ReadFile takes apart what WriteFile builds. Sign-in takes effect when its closure runs, so
 * an open queued after it in the same frame already finds the player signed in.
 */
#include "platform/services/folder_game_services.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>

namespace gw {
namespace {

// First line of every saved-game file; the second holds the description's length.
constexpr std::string_view kMagic = "GWSAVE 1\n";

// write may take fewer bytes than offered, so the loop moves on by what was taken until nothing is
// left. An interrupted call (EINTR) is repeated; another error ends the loop with false.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FolderGameServices::FolderGameServices(std::filesystem::path folder, LogFn log)
    : folder_(std::move(folder)), log_(std::move(log)) {}

std::filesystem::path FolderGameServices::PathOf(std::string_view name) const {
  return folder_ / (std::string(name) + ".gwsave");
}

void FolderGameServices::Problem(const std::filesystem::path& file, const std::string& what) const {
  if (log_) log_("Cloud store: " + file.filename().string() + " " + what);
}

bool FolderGameServices::WriteFile(std::string_view name, std::string_view description,
                                   const Bytes& data) const {
  if (!IsValidSavedGameName(name)) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) return false;
  // The data needs no length of its own because it runs to the end of the file. Description "Day
  // 3" with two data bytes gives the 9-byte magic line, "5\n", the 5 characters and the 2 bytes:
  // 18 in all.
  std::string content(kMagic);
  content += std::to_string(description.size());
  content += '\n';
  content += description;
  content.append(data.begin(), data.end());
  const auto target = PathOf(name);
  // The limit covers header, description and data together, the same total that ReadFile compares
  // with the file's size, so a file written here is not too large to read back.
  if (content.size() > kMaxFileBytes) {
    Problem(target, "not written: " + std::to_string(content.size()) + " bytes, over the limit");
    return false;
  }

  // A temporary file of this process's own, created exclusively and without following
  // links: nothing planted in the folder (a link to a file elsewhere, another
  // process's temporary file) is ever opened or written through.
  std::filesystem::path temp;
  int fd = -1;
  // O_EXCL fails with EEXIST when the name is taken, and the counter then gives the next attempt a
  // new one. Other errors would not go away with another name, so they end the loop at once.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = target;
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(tempCounter_++) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    Problem(target, std::string("not written: no temporary file: ") + std::strerror(errno));
    return false;
  }
  // The bytes must be on disk before the rename, or a crash could leave the saved game's name on
  // an incomplete file. close is a separate statement so that the descriptor is released even when
  // writing failed.
  const bool written = WriteAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  // rename replaces whatever is at the target's path (a link itself, never its
  // target); a directory there makes it fail.
  if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
    Problem(target, std::string("not written: ") + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place here, so a directory that cannot be opened does not make the
  // write a failure.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Both outputs are assigned only after every check has passed; on false they keep what the caller
// had in them.
bool FolderGameServices::ReadFile(std::string_view name, std::string& description,
                                  Bytes& data) const {
  if (!IsValidSavedGameName(name)) return false;
  const auto path = PathOf(name);
  // Not through a link, and never blocking on a pipe planted there.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Problem(path, errno == ELOOP ? "is a symbolic link, not a saved game"
                                 : std::string("cannot be read: ") + std::strerror(errno));
    return false;
  }
  struct stat st {};
  std::string content;
  // The checks ask the open descriptor, not the path, so they hold for the very file that is read
  // below, even if the path is replaced meanwhile.
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && !S_ISREG(st.st_mode)) {
    Problem(path, S_ISDIR(st.st_mode) ? "is a directory, not a saved game"
                                      : "is not a regular file, not a saved game");
    ok = false;
  } else if (ok && static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
    // Not copied into memory at all.
    Problem(path, "is " + std::to_string(st.st_size) + " bytes, over the limit of " +
                      std::to_string(kMaxFileBytes) + ": not read");
    ok = false;
  } else if (ok) {
    // At most one byte past the limit, should the file grow while it is read.
    content.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    // A read may bring less than asked, so the loop runs until the end of the file or a full
    // buffer. For an unchanged 100-byte file the buffer holds 101: one read can bring 100, and the
    // next returns 0.
    while (got < content.size()) {
      const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    if (got > kMaxFileBytes) {
      Problem(path, "grew over the limit while read: not read");
      ok = false;
    }
  }
  ::close(fd);
  if (!ok) return false;
  // compare stops at the end of content, so an empty or very short file simply differs from the
  // magic line.
  if (content.compare(0, kMagic.size(), kMagic) != 0) return false;
  const auto eol = content.find('\n', kMagic.size());
  if (eol == std::string::npos) return false;
  std::size_t length = 0;
  const char* first = content.data() + kMagic.size();
  const char* last = content.data() + eol;
  // The whole line must be digits: "12x" leaves ptr short of last, an empty line has first equal
  // to last, and a number too large for size_t sets err.
  const auto [ptr, err] = std::from_chars(first, last, length);
  if (err != std::errc{} || ptr != last || first == last) return false;
  // eol lies inside content, so the subtraction cannot wrap. In the 18-byte example eol is 10,
  // which leaves 7 bytes; a length of 5 fits, and the data starts at 16.
  if (length > content.size() - eol - 1) return false;
  description = content.substr(eol + 1, length);
  data.assign(content.begin() + static_cast<std::ptrdiff_t>(eol + 1 + length), content.end());
  return true;
}

void FolderGameServices::Authenticate(AuthCallback callback) {
  pending_.push_back([this, cb = std::move(callback)] {
    signedIn_ = true;
    if (cb) cb(true);
  });
}

// Source and strategy are ignored, as there is just one local copy. The name is copied because the
// view may be gone by the time the closure runs.
void FolderGameServices::OpenWithAutomaticConflictResolution(std::string_view filename, DataSource,
                                                             ConflictResolutionStrategy,
                                                             OpenCallback callback) {
  pending_.push_back([this, name = std::string(filename), cb = std::move(callback)] {
    SavedGameMetadata game;
    game.filename = name;
    auto status = SavedGameRequestStatus::Success;
    if (!IsValidSavedGameName(name)) {
      status = SavedGameRequestStatus::BadInputError;
    } else if (!signedIn_) {
      status = SavedGameRequestStatus::AuthenticationError;
    } else {
      std::error_code ec;
      Bytes bytes;
      // Whatever is there (a link or a directory too) must read as a saved game; only
      // nothing at all makes a new one.
      const auto there = std::filesystem::symlink_status(PathOf(name), ec);
      // symlink_status does not follow links, so a dangling link counts as present. A status error
      // other than absence also leads to ReadFile, which keeps an unexaminable save from being
      // replaced by an empty one.
      if (there.type() != std::filesystem::file_type::not_found) {
        if (!ReadFile(name, game.description, bytes))
          status = SavedGameRequestStatus::InternalError;
      } else if (!WriteFile(name, "", {})) {  // a new saved game starts empty
        status = SavedGameRequestStatus::InternalError;
      }
    }
    // CommitUpdate and ReadBinaryData rely on this flag and do not look at the sign-in themselves.
    game.isOpen = status == SavedGameRequestStatus::Success;
    if (cb) cb(status, game);
  });
}

void FolderGameServices::CommitUpdate(const SavedGameMetadata& game, std::string_view description,
                                      Bytes data, CommitCallback callback) {
  pending_.push_back([this, game, desc = std::string(description), bytes = std::move(data),
                      cb = std::move(callback)] {
    // The answer shows the new description only once the file has been replaced; after a failure
    // it still carries the old one.
    SavedGameMetadata after = game;
    auto status = SavedGameRequestStatus::Success;
    if (!game.isOpen || !IsValidSavedGameName(game.filename))
      status = SavedGameRequestStatus::BadInputError;
    else if (!WriteFile(game.filename, desc, bytes))
      status = SavedGameRequestStatus::InternalError;
    else
      after.description = desc;
    if (cb) cb(status, after);
  });
}

void FolderGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
  pending_.push_back([this, game, cb = std::move(callback)] {
    Bytes bytes;
    std::string description;
    auto status = SavedGameRequestStatus::Success;
    if (!game.isOpen || !IsValidSavedGameName(game.filename))
      status = SavedGameRequestStatus::BadInputError;
    else if (!ReadFile(game.filename, description, bytes))
      status = SavedGameRequestStatus::InternalError;
    if (status != SavedGameRequestStatus::Success) bytes.clear();
    if (cb) cb(status, bytes);
  });
}

void FolderGameServices::Poll(double) {
  // Emptying pending_ first lets a callback make new requests without disturbing the loop; those
  // are answered at the next Poll.
  auto due = std::exchange(pending_, {});
  for (auto& fn : due) fn();
}

}  // namespace gw
