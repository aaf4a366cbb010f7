#include "platform/io/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gw {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder,
                                                std::string* error, bool* inUse) {
  if (inUse) *inUse = false;
  const std::filesystem::path file = folder / kFileName;
  // Not through a link: the lock file is only ever a file of the folder itself.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      if (inUse) *inUse = true;
      if (error) *error = folder.string() + " is in use by another program";
    } else if (error) {
      *error = "cannot lock " + folder.string() + ": " + std::strerror(why);
    }
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
  ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace gw
