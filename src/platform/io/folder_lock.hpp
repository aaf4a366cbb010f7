#pragma once

// An advisory lock on a folder, so that one program at a time works on what it holds:
// an exclusive flock on a lock file inside it. The lock is held while the object
// lives and released by the kernel when the process ends in any way, so a killed
// holder never leaves it behind.

#include <filesystem>
#include <memory>
#include <string>

namespace gw {

class FolderLock {
 public:
  // Name of the lock file inside the folder.
  static constexpr const char* kFileName = "lock";

  // Takes the lock of folder (which must exist). Returns null and sets *error when
  // another holder has it (*inUse set) or the lock file cannot be opened.
  [[nodiscard]] static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder,
                                                           std::string* error,
                                                           bool* inUse = nullptr);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace gw
