// The process-wide store.

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {

using platform::Prefs;

TEST(PrefsTest, WorksWithoutSetUpAndCanBeReplacedAndReset) {
  // The store is shared by the whole process, so the test first drops whatever ran before it may
  // have left there.
  Prefs::Reset();
  EXPECT_NE(dynamic_cast<platform::MemoryPrefsStore*>(&Prefs::Instance()), nullptr);
  Prefs::Instance().SetInt("a", 1);
  EXPECT_EQ(Prefs::Instance().GetInt("a"), 1);

  testing_support::TempDir dir;
  Prefs::Install(platform::SqlitePrefsStore::Open(dir.Path()));
  EXPECT_FALSE(Prefs::Instance().HasKey("a"));
  Prefs::Instance().SetInt("b", 2);
  Prefs::Reset();  // the file-backed store saves as it goes
  EXPECT_FALSE(Prefs::Instance().HasKey("b"));
  // No Save was called: the value is in the file because Reset let go of the store and closing it
  // wrote the pending change.
  EXPECT_EQ(platform::SqlitePrefsStore::Open(dir.Path())->GetInt("b"), 2);

  // Installing null goes back to a memory store, so Instance still has an object to return.
  Prefs::Install(nullptr);
  EXPECT_NE(dynamic_cast<platform::MemoryPrefsStore*>(&Prefs::Instance()), nullptr);
}

}  // namespace
