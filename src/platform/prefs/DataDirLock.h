#pragma once
// One running program per data folder. The lock is an operating-system lock (flock) on the file
// "colony.lock" in the folder: it is released when the holder closes it or its process ends in
// any way, so a crash never leaves a stale lock behind. The app takes it before opening the
// preferences store and exits with Error() when another process holds it.

#include <filesystem>
#include <string>

namespace platform {

class DataDirLock {
 public:
  static constexpr const char* FileName = "colony.lock";

  DataDirLock() = default;
  ~DataDirLock() { Unlock(); }
  DataDirLock(DataDirLock&& other) noexcept;
  DataDirLock& operator=(DataDirLock&& other) noexcept;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Takes the lock of dataDir (creating the folder when needed) without waiting. false when
  // another process holds it or the lock file cannot be made; Error() then says which.
  bool TryLock(const std::filesystem::path& dataDir);
  void Unlock();
  bool IsHeld() const { return fd_ >= 0; }
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace platform
