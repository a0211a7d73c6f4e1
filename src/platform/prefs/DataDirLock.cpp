/*
 * Takes a non-blocking exclusive flock on a file in the data folder and keeps its descriptor as
 * the mark of holding it. TryLock stores the descriptor only once flock has succeeded, so fd_
 * stays -1 on each failure path and error_ says why. The holder leaves its process id in the file,
 * which a process that loses the race reads back for its message.
 */
#include "platform/prefs/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {

std::string SystemError(int error) { return std::strerror(error); }

// The process id that the holder wrote into the lock file, for the message; empty if unknown.
std::string HolderPid(int fd) {
  char text[32] = {};
  ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string pid(text, static_cast<size_t>(n));
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  // Anything but digits voids the text, and the message then leaves out the pid: "123\n" gives
  // "123", "12a" gives an empty string.
  for (char c : pid)
    if (c < '0' || c > '9') return {};
  return pid;
}

}  // namespace

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
  if (this != &other) {
    // Overwriting fd_ without this would leak the descriptor and keep the old folder locked.
    Unlock();
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::move(other.error_);
  }
  return *this;
}

bool DataDirLock::TryLock(const std::filesystem::path& dataDir) {
  // While held, a further call succeeds without looking at dataDir; Unlock first to lock another
  // folder.
  if (IsHeld()) return true;
  error_.clear();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    error_ = "Cannot create the data folder \"" + dataDir.string() + "\": " + ec.message();
    return false;
  }
  const std::filesystem::path file = dataDir / FileName;
  // Opened without O_TRUNC because the pid inside may belong to a live holder. O_CLOEXEC keeps an
  // exec'd program from inheriting the descriptor, which would prolong the flock. O_NOFOLLOW
  // refuses a symbolic link under this name.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error_ = "Cannot open the lock file \"" + file.string() + "\": " + SystemError(errno);
    return false;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first, since the calls below may change errno.
    int error = errno;
    if (error == EWOULDBLOCK) {
      std::string pid = HolderPid(fd);
      error_ = "The data folder \"" + dataDir.string() + "\" is in use by another running colony process" +
               (pid.empty() ? std::string() : " (pid " + pid + ")") +
               "; only one can use it at a time.";
    } else {
      error_ = "Cannot lock \"" + file.string() + "\": " + SystemError(error);
    }
    ::close(fd);
    return false;
  }
  // Only a hint for the message above; the lock itself is the flock.
  std::string pid = std::to_string(::getpid()) + "\n";
  // Without the truncation, "99\n" written over "12345\n" would leave "99\n45\n", which HolderPid
  // rejects.
  if (::ftruncate(fd, 0) == 0) {
    ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    (void)written;
  }
  fd_ = fd;
  return true;
}

void DataDirLock::Unlock() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor releases the flock
  fd_ = -1;
}

}  // namespace platform
