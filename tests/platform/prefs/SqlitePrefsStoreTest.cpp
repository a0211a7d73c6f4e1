// The file-backed preferences store: its file form, when writes reach the file, and what it
// does with files it cannot read.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {

using platform::LogCapture;
using platform::LogChannel;
using platform::SqlitePrefsStore;
namespace fs = std::filesystem;

// A second, independent connection to the file, as another program would read it.
class RawDb {
 public:
  // sqlite3_open creates a database when the path doesn't exist, which ForeignDatabase relies on
  // to build its file.
  explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
  ~RawDb() { sqlite3_close(db_); }
  // The assertion returns from Exec alone; the calling test is marked failed but runs on.
  void Exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }
  // Every row of a query, columns joined by "|".
  std::vector<std::string> Rows(const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    // A failed prepare leaves s null, so the loop is skipped and the result is empty; finalizing
    // null does nothing.
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        if (c) row += "|";
        const unsigned char* t = sqlite3_column_text(s, c);
        // SQL NULL comes back as a null pointer and is written as the word NULL. Numbers arrive
        // converted to text, so 5 reads as "5".
        row += t ? reinterpret_cast<const char*>(t) : "NULL";
      }
      rows.push_back(row);
    }
    sqlite3_finalize(s);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Directory order is unspecified, so a caller that cares about positions has to sort the result.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".unreadable-") != std::string::npos) found.push_back(e.path());
  return found;
}

class SqlitePrefsStoreTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  fs::path File() const { return dir / SqlitePrefsStore::FileName; }
};

TEST_F(SqlitePrefsStoreTest, FileHoldsOneTypedTableInWalMode) {
  {
    auto store = SqlitePrefsStore::Open(dir.Path());
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("i", 5);
    store->SetFloat("f", 0.25f);
    store->SetString("s", "text");
    ASSERT_TRUE(store->Save());
    RawDb raw(File());
    // SQLite keeps the text of the CREATE statement, so this pins the schema to the letter. The
    // value column has no declared type, so SQLite applies no conversion and each row keeps the
    // storage class it was written with, as the typeof check below shows.
    EXPECT_EQ(raw.Rows("SELECT sql FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"CREATE TABLE preferences (key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)"});
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(raw.Rows("SELECT key, type, value, typeof(value) FROM preferences ORDER BY key"),
              (std::vector<std::string>{"f|float|0.25|real", "i|int|5|integer", "s|string|text|text"}));
  }
  // Checked after the store has closed: no permission bit for group or others may be set on the
  // file.
  EXPECT_EQ(fs::status(File()).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(SqlitePrefsStoreTest, WritesReachTheFileOnlyOnSaveAndOnClose) {
  auto store = SqlitePrefsStore::Open(dir.Path());
  store->SetInt("a", 1);
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(store->GetInt("a"), 1);  // readable at once from memory
  {
    RawDb raw(File());
    EXPECT_TRUE(raw.Rows("SELECT key FROM preferences").empty());
  }
  ASSERT_TRUE(store->Save());
  EXPECT_FALSE(store->HasPendingWrites());
  store->SetInt("b", 2);
  store->DeleteKey("a");
  {
    RawDb raw(File());
    // Memory already holds b and no a, while the file still shows the last save, a|1.
    EXPECT_EQ(raw.Rows("SELECT key, value FROM preferences"), std::vector<std::string>{"a|1"});
  }
  store.reset();  // quitting saves what is pending
  RawDb raw(File());
  EXPECT_EQ(raw.Rows("SELECT key, value FROM preferences"), std::vector<std::string>{"b|2"});
}

TEST_F(SqlitePrefsStoreTest, AFailedSaveKeepsTheWritesForTheNextSave) {
  auto store = SqlitePrefsStore::Open(dir.Path());
  store->SetInt("a", 1);
  LogCapture log;
  {
    RawDb other(File());
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store's save
    // can't start its own write until the ROLLBACK.
    other.Exec("BEGIN IMMEDIATE");  // another writer holds the file past the busy wait
    EXPECT_FALSE(store->Save());
    other.Exec("ROLLBACK");
  }
  EXPECT_EQ(log.Count(LogChannel::Error), 1u);
  EXPECT_TRUE(log.Contains("the changes are kept"));
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(SqlitePrefsStore::Open(dir.Path())->GetInt("a"), 1);
}

// 200 times 29 characters gives 5800 bytes, long enough to hold a full SQLite header but without
// its signature.
std::string GarbageBytes() {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += "this is not a database file. ";
  return bytes;
}

// A real database whose second page is overwritten.
std::string DamagedDatabase(const fs::path& scratch) {
  {
    // The store saves and closes at the end of the block, so the bytes are read only once the file
    // is complete. The 400 values take 40,000 bytes, enough to spread over many pages.
    auto store = SqlitePrefsStore::Open(scratch);
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
  }
  std::string bytes = ReadBytes(scratch / SqlitePrefsStore::FileName);
  // With 4096-byte pages, SQLite's default, offsets 4096 to 8191 are the second page. The first,
  // with the file header, stays intact, so the file still looks like a database at its start.
  for (size_t i = 4096; i < 8192 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  return bytes;
}

// A database whose preferences table is not ours.
std::string ForeignDatabase(const fs::path& scratch) {
  // The table has the expected name but other columns, so the file is valid SQLite and only its
  // schema gives it away.
  fs::path file = scratch / "foreign.sqlite3";
  {
    RawDb raw(file);
    raw.Exec("CREATE TABLE preferences (name TEXT, data BLOB)");
    raw.Exec("INSERT INTO preferences VALUES ('x', 'y')");
  }
  return ReadBytes(file);
}

TEST_F(SqlitePrefsStoreTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::string bytes;
    bool withJournal;
  };
  // Each sample is built in its own scratch folder, so nothing but the sample bytes reaches the
  // folder under test.
  testing_support::TempDir scratch1, scratch2;
  const Case cases[] = {{"garbage", GarbageBytes(), false},
                        {"garbage with a journal", GarbageBytes(), true},
                        {"damaged page", DamagedDatabase(scratch1.Path()), false},
                        {"foreign table", ForeignDatabase(scratch2.Path()), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir data;
    const fs::path file = data / SqlitePrefsStore::FileName;
    WriteBytes(file, c.bytes);
    // SQLite looks for a write-ahead log under the database's own name plus "-wal", so this is the
    // place where it would find a stale one.
    if (c.withJournal) WriteBytes(file.string() + "-wal", "stale journal");
    LogCapture log;
    auto store = SqlitePrefsStore::Open(data.Path());
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->AllEntries().empty());
    ASSERT_EQ(log.Count(LogChannel::Error), 1u);
    EXPECT_TRUE(log.Contains("is not a readable database"));

    std::vector<fs::path> aside = AsideFiles(data.Path());
    ASSERT_EQ(aside.size(), c.withJournal ? 2u : 1u);  // never deleted
    // The journal's name is the database's name with a suffix, and a prefix sorts first, so
    // aside[0] is the database and aside[1] its journal.
    std::sort(aside.begin(), aside.end());
    // A plain comparison keeps a failure from printing thousands of raw bytes.
    EXPECT_TRUE(ReadBytes(aside[0]) == c.bytes) << "the file was changed";
    EXPECT_TRUE(log.Contains(aside[0].string()));
    if (c.withJournal) {  // its journal goes with it, so it is never applied to the new file
      EXPECT_EQ(aside[1].string(), aside[0].string() + "-wal");
      EXPECT_EQ(ReadBytes(aside[1]), "stale journal");
    }

    // A write, a close and a second open without an error show that the replacement file is a
    // working database and isn't moved aside in turn.
    store->SetInt("fresh", 1);
    store.reset();
    LogCapture quiet;
    EXPECT_EQ(SqlitePrefsStore::Open(data.Path())->GetInt("fresh"), 1);
    EXPECT_EQ(quiet.Count(LogChannel::Error), 0u);
  }
}

TEST_F(SqlitePrefsStoreTest, RowsThatDoNotHoldTheirStatedTypeAreSkippedAndLeftInTheFile) {
  { SqlitePrefsStore::Open(dir.Path()); }
  {
    RawDb raw(File());
    // Six of the eight rows are bad. 5000000000 exceeds the int32 maximum of 2147483647, and 1e300
    // the float maximum of about 3.4e38; the others have an unknown type name or a value of the
    // wrong storage class. "whole-float" is stored as the integer 3 and still counts as a float.
    raw.Exec("INSERT INTO preferences VALUES ('text-as-int', 'int', 'seven'), ('bogus-type', 'bool', 1), "
             "('too-wide', 'int', 5000000000), ('text-as-float', 'float', 'x'), ('blob', 'string', x'00ff'), "
             "('huge-float', 'float', 1e300), ('good', 'int', 7), ('whole-float', 'float', 3)");
  }
  LogCapture log;
  auto store = SqlitePrefsStore::Open(dir.Path());
  EXPECT_EQ(log.Count(LogChannel::Warning), 6u);
  EXPECT_TRUE(log.Contains("\"text-as-int\""));
  EXPECT_EQ(store->GetInt("good"), 7);
  EXPECT_EQ(store->GetFloat("whole-float"), 3.0f);
  EXPECT_FALSE(store->HasKey("too-wide"));
  // Changing an entry makes the close below write to the file, so the count tests that a save
  // leaves the skipped rows alone.
  store->SetInt("good", 8);
  store.reset();
  RawDb raw(File());
  // The six skipped rows plus the two good ones: "good" was updated in place, not added again.
  EXPECT_EQ(raw.Rows("SELECT count(*) FROM preferences"), std::vector<std::string>{"8"});
}

TEST_F(SqlitePrefsStoreTest, AFolderThatCannotBeUsedKeepsEntriesInMemoryOnly) {
  const fs::path blocked = dir / "not-a-folder";
  WriteBytes(blocked, "a file where the data folder should be");
  LogCapture log;
  auto store = SqlitePrefsStore::Open(blocked);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(log.Contains("in memory only"));
  store->SetInt("a", 1);
  EXPECT_EQ(store->GetInt("a"), 1);
  // Save reports false because nothing was stored for good, though the entry stays readable in
  // memory.
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(ReadBytes(blocked), "a file where the data folder should be");
}

}  // namespace
