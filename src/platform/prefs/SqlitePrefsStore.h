#pragma once
// The preferences store in the data folder: the SQLite file "prefs.sqlite3" with one table
//   preferences (key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)
// whose type is 'int', 'float' or 'string'. Every entry is read into memory when the store
// opens. Writes stay in memory until Save, which commits them all in one transaction (WAL
// journal, full sync), so a process killed at any moment leaves the file as it was after the
// last completed Save. Destroying the store saves what is pending (quit).
//
// One process at a time: the app takes the data folder's DataDirLock before opening the store.

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/prefs/MemoryPrefsStore.h"

namespace platform {

class SqlitePrefsStore final : public MemoryPrefsStore {
 public:
  static constexpr const char* FileName = "prefs.sqlite3";

  // Opens or creates the store in dataDir (creating the folder). Never fails: a file that is
  // not a readable database is renamed aside (never deleted) with an error line, and the store
  // starts empty in a new file; when the folder or file cannot be used at all, the error is
  // logged and the store keeps its entries for this run in memory only.
  static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& dataDir);

  ~SqlitePrefsStore() override;
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  bool Save() override;

  // The file is open; false when this run keeps the entries in memory only.
  bool IsPersistent() const { return db_ != nullptr; }
  const std::filesystem::path& FilePath() const { return path_; }
  bool HasPendingWrites() const { return deleteAllPending_ || !pending_.empty(); }

 private:
  struct Db;
  enum class OpenStatus { Ok, Unreadable, Failed };
  struct OpenResult {
    OpenStatus status;
    std::string reason;
  };

  SqlitePrefsStore();
  OpenResult Connect();
  void Written(std::string_view key) override;
  void WrittenAll() override;

  std::filesystem::path path_;
  std::unique_ptr<Db> db_;
  std::set<std::string, std::less<>> pending_;
  bool deleteAllPending_ = false;
};

}  // namespace platform
