// The game played headless for two minutes with no input: the level's worker ants harvest and
// deliver on their own, the same way on every run.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "support/ColonyRun.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunColony;
using testing_support::Stored;

class WorkerRun : public ::testing::Test {
 protected:
  // Plays one 120-second game against the directory and returns the balance left in its database.
  // The exit status is checked with EXPECT because ASSERT cannot return from a function that
  // yields a value; stoll throws if the stored text has no number.
  int64_t Run(const testing_support::TempDir& dir) {
    auto run = RunColony({"--headless", "--seconds", "120", "--data-dir", dir.Path().string()});
    EXPECT_EQ(run.status, 0) << run.output;
    return std::stoll(Stored(Db(dir), "CurrencyAmount").second);
  }
  static std::string Db(const testing_support::TempDir& dir) { return (dir.Path() / "prefs.sqlite3").string(); }
  // Returns void so that ASSERT can leave it early. That ends this helper but not the calling
  // test.
  static void Write(const testing_support::TempDir& dir, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(Db(dir).c_str(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
  }
};

TEST_F(WorkerRun, OneWorkerEarnsTheSameOnEveryRunAndFiveEarnMore) {
  testing_support::TempDir first, second, five;
  const int64_t one = Run(first);
  EXPECT_GT(one, 0);
  EXPECT_EQ(Stored(Db(first), "WorkerCount").second, "1");
  EXPECT_EQ(Run(second), one);

  // The one-second run creates the database and its preferences table, which the INSERT below
  // needs to exist.
  ASSERT_EQ(RunColony({"--headless", "--seconds", "1", "--data-dir", five.Path().string()}).status, 0);
  // Zeroing the balance removes whatever the short run earned, so it cannot count towards the
  // five-worker total.
  Write(five, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES ('WorkerCount', 'int', 5),"
              " ('CurrencyAmount', 'int', 0);");
  EXPECT_GT(Run(five), one);
  EXPECT_EQ(Stored(Db(five), "WorkerCount").second, "5");
}

}  // namespace
