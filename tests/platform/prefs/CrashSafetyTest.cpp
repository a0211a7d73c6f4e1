// A process killed at any moment, in the middle of saving or between saves, leaves the store
// as of its last completed save: every key of one save together, never a mix or a damaged file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "support/TempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDirLock.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {

using platform::SqlitePrefsStore;

constexpr int kKeys = 20;

std::string Key(int k) {
  std::string key = "k";
  key += std::to_string(k);
  return key;
}

std::string TextFor(int32_t generation) {
  return std::string(1000 + static_cast<size_t>(generation % 5000), static_cast<char>('a' + generation % 26));
}

// One save of generation g: every key says g.
void WriteGeneration(platform::PrefsStore& store, int32_t g) {
  for (int k = 0; k < kKeys; ++k) store.SetInt(Key(k), g);
  store.SetFloat("half", static_cast<float>(g) * 0.5f);
  store.SetString("text", TextFor(g));
  if (g % 2)
    store.DeleteKey("even");
  else
    store.SetInt("even", g);
  store.SetInt("generation", g);
}

// Checks that the store holds exactly one whole generation and returns it (0: nothing saved).
int32_t CheckWholeGeneration(const platform::PrefsStore& store) {
  int32_t g = store.GetInt("generation", 0);
  if (g == 0) {
    EXPECT_FALSE(store.HasKey("k0"));
    return 0;
  }
  for (int k = 0; k < kKeys; ++k) EXPECT_EQ(store.GetInt(Key(k), -1), g) << "key k" << k;
  EXPECT_EQ(store.GetFloat("half"), static_cast<float>(g) * 0.5f);
  EXPECT_EQ(store.GetString("text"), TextFor(g));
  EXPECT_EQ(store.HasKey("even"), g % 2 == 0);
  return g;
}

// Child: keeps saving new generations and reports each completed save on the pipe.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int report) {
  platform::DataDirLock lock;
  if (!lock.TryLock(dir)) _exit(10);
  auto store = SqlitePrefsStore::Open(dir);
  for (int32_t g = store->GetInt("generation", 0) + 1;; ++g) {
    WriteGeneration(*store, g);
    if (!store->Save()) _exit(11);
    if (write(report, &g, sizeof g) != sizeof g) _exit(12);
  }
}

TEST(CrashSafetyTest, KilledWhileSavingLeavesTheLastCompletedSave) {
  testing_support::TempDir dir;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 30000);
  int32_t previous = 0;
  int roundsWithProgress = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    pid_t child = fork();
    if (child == 0) {
      close(pipeFds[0]);
      SaveForever(dir.Path(), pipeFds[1]);
    }
    close(pipeFds[1]);
    usleep(static_cast<useconds_t>(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);

    int32_t lastReported = previous, g = 0;
    while (read(pipeFds[0], &g, sizeof g) == sizeof g) lastReported = g;
    close(pipeFds[0]);

    // The lock died with the child, and the file opens cleanly.
    platform::DataDirLock lock;
    ASSERT_TRUE(lock.TryLock(dir.Path())) << lock.Error();
    platform::LogCapture log;
    auto store = SqlitePrefsStore::Open(dir.Path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(log.Lines().size(), 0u);
    int32_t found = CheckWholeGeneration(*store);
    // A save may have completed just before the kill without being reported yet.
    EXPECT_GE(found, lastReported);
    EXPECT_LE(found, lastReported + 1);
    EXPECT_GE(found, previous);
    if (found > previous) ++roundsWithProgress;
    previous = found;
  }
  EXPECT_GT(roundsWithProgress, 5);  // the kills did land while saves were going on
}

}  // namespace
