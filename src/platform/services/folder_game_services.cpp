#include "platform/services/folder_game_services.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace gw {
namespace {

// First line of every saved-game file; the second holds the description's length.
constexpr std::string_view kMagic = "GWSAVE 1\n";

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

FolderGameServices::FolderGameServices(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path FolderGameServices::PathOf(std::string_view name) const {
  return folder_ / (std::string(name) + ".gwsave");
}

bool FolderGameServices::WriteFile(std::string_view name, std::string_view description,
                                   const Bytes& data) const {
  if (!IsValidSavedGameName(name)) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) return false;
  std::string content(kMagic);
  content += std::to_string(description.size());
  content += '\n';
  content += description;
  content.append(data.begin(), data.end());

  const auto target = PathOf(name);
  auto temp = target;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, content.data(), content.size()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  // Make the rename itself durable.
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool FolderGameServices::ReadFile(std::string_view name, std::string& description,
                                  Bytes& data) const {
  if (!IsValidSavedGameName(name)) return false;
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) return false;
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (content.compare(0, kMagic.size(), kMagic) != 0) return false;
  const auto eol = content.find('\n', kMagic.size());
  if (eol == std::string::npos) return false;
  std::size_t length = 0;
  const char* first = content.data() + kMagic.size();
  const char* last = content.data() + eol;
  const auto [ptr, err] = std::from_chars(first, last, length);
  if (err != std::errc{} || ptr != last || first == last) return false;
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
      if (std::filesystem::exists(PathOf(name), ec)) {
        if (!ReadFile(name, game.description, bytes))
          status = SavedGameRequestStatus::InternalError;
      } else if (!WriteFile(name, "", {})) {  // a new saved game starts empty
        status = SavedGameRequestStatus::InternalError;
      }
    }
    game.isOpen = status == SavedGameRequestStatus::Success;
    if (cb) cb(status, game);
  });
}

void FolderGameServices::CommitUpdate(const SavedGameMetadata& game, std::string_view description,
                                      Bytes data, CommitCallback callback) {
  pending_.push_back([this, game, desc = std::string(description), bytes = std::move(data),
                      cb = std::move(callback)] {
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
  auto due = std::exchange(pending_, {});
  for (auto& fn : due) fn();
}

}  // namespace gw
