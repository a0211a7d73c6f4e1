/*
 * Mirrors an in-memory preference map into an SQLite table. Open calls Connect, which checks the
 * file, reads the rows and prepares the write statements; an unreadable file is renamed by
 * MoveAside and Connect runs once more. After that, reads and writes touch only the inherited map,
 * while the Written and WrittenAll hooks note what has changed. Save replays those notes in one
 * transaction, taking the current values from the map. A null db_ means that no file is in use,
 * and the map then works alone.
 */
#include "platform/prefs/SqlitePrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";
// SQLite cannot hold a NaN as a number, so a NaN float is kept as this text.
constexpr std::string_view kNaNText = "NaN";

// Extended result codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
// is 11, SQLITE_CORRUPT.
bool IsUnreadable(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Quoted(const std::filesystem::path& p) {
  std::string text = p.string();
  text.insert(text.begin(), '"');
  text.push_back('"');
  return text;
}

// The text is fetched before its length because fetching may convert the value, and the length
// must be that of the converted text. The view points into the statement's memory and ends with
// the next step, reset or finalize, so callers copy what they keep.
std::string_view ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  int bytes = sqlite3_column_bytes(s, column);
  if (!text) return {};
  return std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

// The value of one stored row, or nothing when the row does not hold what its type says.
std::optional<MemoryPrefsStore::Value> ReadValue(sqlite3_stmt* s) {
  std::string_view type = ColumnText(s, 1);
  // Read before any text access to this column, since a conversion would leave the reported type
  // undefined.
  int storage = sqlite3_column_type(s, 2);
  if (type == "int") {
    if (storage != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 v = sqlite3_column_int64(s, 2);
    // 2147483648, one above the int32_t maximum, is refused here instead of being narrowed to
    // another number.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return MemoryPrefsStore::Value(static_cast<int32_t>(v));
  }
  if (type == "float") {
    if (storage == SQLITE_TEXT && ColumnText(s, 2) == kNaNText)
      return MemoryPrefsStore::Value(std::numeric_limits<float>::quiet_NaN());
    // A whole number stored under type 'float' is accepted, so 3 reads as 3.0f.
    if (storage == SQLITE_INTEGER)
      return MemoryPrefsStore::Value(static_cast<float>(sqlite3_column_int64(s, 2)));
    if (storage != SQLITE_FLOAT) return std::nullopt;
    double d = sqlite3_column_double(s, 2);
    // A finite 1e39 exceeds FLT_MAX (about 3.4e38) and makes the row invalid. An infinity passes,
    // because a float entry can hold one and WriteEntry stores it as a number.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return std::nullopt;
    return MemoryPrefsStore::Value(static_cast<float>(d));
  }
  if (type == "string") {
    if (storage != SQLITE_TEXT) return std::nullopt;
    return MemoryPrefsStore::Value(std::string(ColumnText(s, 2)));
  }
  return std::nullopt;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

// symlink_status does not follow links, so a link whose target is gone still counts as an existing
// name.
bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Renames an unreadable file, and the journal files that belong to it, to a free name beside
// it. Returns the new name of the main file.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* error) {
  const std::string base = file.string() + ".unreadable-" + UtcStamp();
  std::string target = base;
  auto taken = [](const std::string& name) {
    if (Exists(name)) return true;
    for (const char* suffix : kCompanionSuffixes)
      if (Exists(name + suffix)) return true;
    return false;
  };
  // A rename on POSIX replaces an existing target, so the name must be free for the main file and
  // for each companion. Files moved within the same second get base, base-1, base-2 and so on.
  for (int n = 1; taken(target); ++n) target = base + "-" + std::to_string(n);

  std::error_code ec;
  // The main file may be absent on its own; its companions are still moved.
  if (Exists(file)) {
    std::filesystem::rename(file, target, ec);
    if (ec) {
      *error = "cannot rename it: " + ec.message();
      return std::nullopt;
    }
  }
  // A journal left beside a new database of the same name would be applied to it.
  for (const char* suffix : kCompanionSuffixes) {
    std::filesystem::path companion = file.string() + suffix;
    if (!Exists(companion)) continue;
    std::filesystem::rename(companion, target + suffix, ec);
    if (ec) {
      *error = "cannot rename " + Quoted(companion) + ": " + ec.message();
      return std::nullopt;
    }
  }
  return std::filesystem::path(target);
}

// A file that is neither empty nor starts like an SQLite database is not handed to SQLite at
// all, so nothing beside it (a journal of the same name) is touched before it is moved aside.
bool LooksLikeDatabase(const std::filesystem::path& file) {
  static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;  // absent, or SQLite will report why it cannot open it
  char header[sizeof kHeader];
  ssize_t n = ::pread(fd, header, sizeof header, 0);
  ::close(fd);
  // An empty file passes, as Connect has just created one for a new store and SQLite treats it as
  // an empty database. A file of 1 to 15 bytes cannot hold the header and is refused.
  return n == 0 || (n == static_cast<ssize_t>(sizeof header) && std::memcmp(header, kHeader, sizeof header) == 0);
}

}  // namespace

// Owns one connection and the three write statements that Save reuses. Connect fills it step by
// step, so any member may still be null when it is destroyed.
struct SqlitePrefsStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  // Statements are finalized before their connection closes. Each of these calls ignores a null
  // pointer, which covers a Connect that stopped early.
  ~Db() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
    sqlite3_close_v2(handle);
  }

  // The handle is null only when sqlite3_open_v2 could not allocate it. The text describes the
  // latest failed call, so read it before making another call on the connection.
  std::string Message() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

  int Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

  // Runs a statement that returns rows and gives the first column of the first row.
  int QueryText(const char* sql, std::string* out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      *out = std::string(ColumnText(s, 0));
      // Rows after the first are not fetched. Success is reported as SQLITE_OK whether or not
      // there was a row, and no row gives an empty string.
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out->clear();
      rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
  }

  // Steps a write statement once and makes it ready for the next use.
  bool Run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    // A statement must be reset before it can be bound again. Reset keeps the bindings, so they
    // are cleared separately and no pointer to the caller's text stays behind.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
  }

  bool WriteEntry(const std::string& key, const MemoryPrefsStore::Value& value) {
    // The bound texts outlive the step, so SQLite need not copy them.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
      sqlite3_bind_int(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      // SQLite turns a bound NaN into NULL, which the NOT NULL value column would refuse; the text
      // form avoids that, and ReadValue turns it back.
      sqlite3_bind_text(upsert, 2, "float", 5, SQLITE_STATIC);
      if (std::isnan(*f))
        sqlite3_bind_text(upsert, 3, kNaNText.data(), static_cast<int>(kNaNText.size()), SQLITE_STATIC);
      else
        sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      sqlite3_bind_text(upsert, 2, "string", 6, SQLITE_STATIC);
      sqlite3_bind_text64(upsert, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return Run(upsert);
  }

  bool DeleteEntry(const std::string& key) {
    sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(remove);
  }
};

SqlitePrefsStore::SqlitePrefsStore() = default;

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& dataDir) {
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore());
  store->path_ = dataDir / FileName;
  // Logging is all this does: db_ is still null on each path that calls it, so the returned store
  // works from memory.
  auto fail = [&](const std::string& reason) {
    Log::Error("Preferences cannot be kept in " + Quoted(store->path_) + " (" + reason +
               "); this run keeps them in memory only and nothing will be saved.");
  };

  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    fail("cannot create the data folder: " + ec.message());
    return store;
  }

  OpenResult result = store->Connect();
  if (result.status == OpenStatus::Unreadable) {
    std::string error;
    std::optional<std::filesystem::path> aside = MoveAside(store->path_, &error);
    if (!aside) {
      fail("the file is not a readable database (" + result.reason + ") and " + error);
      return store;
    }
    Log::Error("Preferences file " + Quoted(store->path_) + " is not a readable database (" +
               result.reason + "); moved it to " + Quoted(*aside) + " and starting on defaults.");
    // Tried once more only; if the new file fails too, the run goes on in memory.
    result = store->Connect();
  }
  if (result.status != OpenStatus::Ok) fail(result.reason);
  return store;
}

// Works on a local Db and local rows and hands them to the store only after the last step that can
// fail. An early return therefore closes the connection and leaves db_ null and the map empty,
// which lets Open call it again.
SqlitePrefsStore::OpenResult SqlitePrefsStore::Connect() {
  // Made private to the user before SQLite creates it; its journal files take the same mode.
  int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  // With O_EXCL an existing file makes the open fail and stays untouched, so a negative fd is
  // normal here.
  if (fd >= 0) ::close(fd);

  if (!LooksLikeDatabase(path_)) return OpenResult{OpenStatus::Unreadable, "not an SQLite database file"};

  auto db = std::make_unique<Db>();
  int rc = sqlite3_open_v2(path_.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto failure = [&](int code) {
    return OpenResult{IsUnreadable(code) ? OpenStatus::Unreadable : OpenStatus::Failed, db->Message()};
  };
  if (rc != SQLITE_OK) return failure(rc);
  sqlite3_extended_result_codes(db->handle, 1);
  // Waits up to 2000 ms for another connection's lock before a call reports busy.
  sqlite3_busy_timeout(db->handle, 2000);
  sqlite3_db_config(db->handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  if ((rc = db->Exec("PRAGMA trusted_schema = OFF")) != SQLITE_OK) return failure(rc);

  // Read-only checks first: a file this store cannot use is moved aside exactly as it was.
  std::string check;
  if ((rc = db->QueryText("PRAGMA quick_check", &check)) != SQLITE_OK) return failure(rc);
  // quick_check gives the single row "ok" for a sound file; otherwise its first row describes a
  // problem and becomes the reason.
  if (check != "ok") return OpenResult{OpenStatus::Unreadable, "integrity check: " + check};
  std::string tables;
  rc = db->QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'preferences'", &tables);
  if (rc != SQLITE_OK) return failure(rc);

  sqlite3_stmt* select = nullptr;
  // The count arrives as text. "0" means a new database, where preparing the select would fail and
  // wrongly class the file as unreadable.
  if (tables != "0") {
    // Preparing alone proves that the three columns exist; no row is read yet.
    rc = sqlite3_prepare_v2(db->handle, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) {
      OpenResult result = failure(rc);
      // A table of that name with other columns is not a store this program can read.
      if ((rc & 0xff) == SQLITE_ERROR) result.status = OpenStatus::Unreadable;
      return result;
    }
    sqlite3_finalize(select);
    select = nullptr;
  }

  std::string mode;
  if ((rc = db->QueryText("PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) return failure(rc);
  if (mode != "wal")
    Log::Warning("Preferences file " + Quoted(path_) + " could not use the WAL journal (mode \"" +
                 mode + "\"); saves stay atomic with the rollback journal.");
  if ((rc = db->Exec("PRAGMA synchronous = FULL")) != SQLITE_OK) return failure(rc);
  if ((rc = db->Exec(kCreateTable)) != SQLITE_OK) return failure(rc);
  if ((rc = sqlite3_prepare_v2(db->handle, kSelectAll, -1, &select, nullptr)) != SQLITE_OK) return failure(rc);

  // Rows are collected first because a later step can still fail, and a half-loaded map must not
  // remain.
  std::vector<std::pair<std::string, Value>> rows;
  std::vector<std::string> ignored;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key(ColumnText(select, 0));
    if (std::optional<Value> value = ReadValue(select))
      rows.emplace_back(std::move(key), std::move(*value));
    else
      ignored.push_back(std::move(key));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) return failure(rc);

  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {kUpsert, &db->upsert}, {kDelete, &db->remove}, {kDeleteAll, &db->removeAll}};
  for (const auto& [sql, slot] : statements) {
    rc = sqlite3_prepare_v3(db->handle, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
  }

  // Load skips the Written hook, so entries just read from the file do not count as pending
  // writes.
  for (auto& [key, value] : rows) Load(std::move(key), std::move(value));
  // An ignored row stays in the file; setting its key later replaces it through the upsert.
  for (const std::string& key : ignored)
    Log::Warning("Preferences entry \"" + key + "\" in " + Quoted(path_) +
                 " does not hold a value of its stated type; it is ignored.");
  db_ = std::move(db);
  return OpenResult{OpenStatus::Ok, {}};
}

SqlitePrefsStore::~SqlitePrefsStore() {
  // The base class is still alive here, so Save can read the entries through Find.
  if (HasPendingWrites()) Save();
}

// Only the key is noted, not the value or the operation. Setting a key to 1, then to 2, then
// deleting it leaves one pending key, for which Save issues one delete.
void SqlitePrefsStore::Written(std::string_view key) {
  if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

void SqlitePrefsStore::WrittenAll() {
  // Earlier key writes are superseded by the full delete; keys written afterwards collect anew.
  pending_.clear();
  deleteAllPending_ = true;
}

bool SqlitePrefsStore::Save() {
  if (!HasPendingWrites()) return true;
  if (!db_) return false;  // the reason was logged when the store opened

  // IMMEDIATE takes the write lock at once, so a busy database shows up here and not midway
  // through the writes.
  bool ok = db_->Exec("BEGIN IMMEDIATE") == SQLITE_OK;
  // Must run before the keys: after Set a, DeleteAll, Set b, the table is emptied and then b is
  // written. The other order would erase b.
  if (ok && deleteAllPending_) ok = db_->Run(db_->removeAll);
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    // A pending key no longer in the map was deleted. Deleting a row that never reached the file
    // also succeeds.
    const Value* value = Find(*it);
    ok = value ? db_->WriteEntry(*it, *value) : db_->DeleteEntry(*it);
  }
  if (ok) ok = db_->Exec("COMMIT") == SQLITE_OK;
  if (!ok) {
    // Copied before ROLLBACK, which would replace the connection's message.
    std::string reason = db_->Message();
    // Autocommit is off only inside a transaction. When BEGIN failed, or SQLite has already rolled
    // back by itself, there is nothing to undo.
    if (!sqlite3_get_autocommit(db_->handle)) db_->Exec("ROLLBACK");
    Log::Error("Saving preferences to " + Quoted(path_) + " failed (" + reason +
               "); the changes are kept and saved again next time.");
    return false;
  }
  // Cleared only after COMMIT succeeded, so a failed Save leaves each noted change for the next
  // one.
  pending_.clear();
  deleteAllPending_ = false;
  return true;
}

}  // namespace platform
