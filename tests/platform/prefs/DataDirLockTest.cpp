// The data-folder lock between processes: a second process is refused while the first runs,
// and the lock goes with its holder however that process ends.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/TempDir.h"
#include "platform/prefs/DataDirLock.h"

namespace {

using platform::DataDirLock;

// Runs body in a forked child and returns its exit code.
template <class F>
int InChild(F body) {
  pid_t pid = fork();
  // _exit ends the child without running destructors or atexit handlers, so the child's copies of
  // the parent's objects, such as the held lock and the temporary folder, are never cleaned up
  // from here.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code; -1 can't be confused with a real one, which lies
  // in 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataDirLockTest, ASecondProcessIsRefusedUntilTheFirstLetsGo) {
  testing_support::TempDir dir;
  DataDirLock lock;
  ASSERT_TRUE(lock.TryLock(dir.Path())) << lock.Error();
  const std::string pid = std::to_string(getpid());
  // The child can't report a failed expectation to the parent, so it answers by exit code: 0 took
  // the lock, 1 refused with the holder's pid in the message, 2 refused with some other message.
  auto tryInChild = [&] {
    return InChild([&] {
      DataDirLock other;
      if (other.TryLock(dir.Path())) return 0;
      bool clear = other.Error().find("in use by another running colony process (pid " + pid + ")") != std::string::npos;
      return clear ? 1 : 2;
    });
  };
  EXPECT_EQ(tryInChild(), 1);
  lock.Unlock();
  EXPECT_EQ(tryInChild(), 0);
}

TEST(DataDirLockTest, AKilledHolderLeavesNoStaleLock) {
  testing_support::TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    DataDirLock lock;
    char c = lock.TryLock(dir.Path()) ? 'L' : 'F';
    if (write(ready[1], &c, 1) != 1) _exit(3);
    for (;;) pause();
  }
  char c = 0;
  // Blocks until the child has tried for the lock, so the attempt below can't run ahead of it.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'L');

  DataDirLock mine;
  EXPECT_FALSE(mine.TryLock(dir.Path()));
  EXPECT_FALSE(mine.IsHeld());
  EXPECT_NE(mine.Error().find("(pid " + std::to_string(child) + ")"), std::string::npos) << mine.Error();

  kill(child, SIGKILL);
  // Once the child is reaped its descriptors are closed, so the retry on the same object doesn't
  // race with its exit.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(mine.TryLock(dir.Path())) << mine.Error();
  close(ready[0]);
  close(ready[1]);
}

TEST(DataDirLockTest, AFolderThatCannotBeMadeIsAnError) {
  testing_support::TempDir dir;
  { std::ofstream(dir / "file") << "x"; }
  DataDirLock lock;
  EXPECT_FALSE(lock.TryLock(dir / "file" / "sub"));
  EXPECT_NE(lock.Error().find("Cannot create the data folder"), std::string::npos) << lock.Error();
}

}  // namespace
