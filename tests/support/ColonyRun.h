#pragma once
// Runs the built colony program (COLONY_EXE) and reads what it saved, for the executable's own tests.

#include <sqlite3.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr
};

inline RunResult RunColony(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  std::string cmd;
  for (const auto& e : env) cmd += e + " ";
  cmd += "'" COLONY_EXE "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " 2>&1";
  RunResult r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Starts the colony program in the background (output discarded), with `env` ("NAME=value")
// added to this process's environment; -1 when it cannot start. End it with StopColony.
inline pid_t StartColony(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  std::vector<std::string> argStore{COLONY_EXE};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  envStore.insert(envStore.end(), env.begin(), env.end());
  std::vector<char*> argv, envp;
  for (auto& a : argStore) argv.push_back(a.data());
  for (auto& e : envStore) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, COLONY_EXE, &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Sends `signal` (SIGKILL: a kill without any clean-up) and waits for the program to end.
inline void StopColony(pid_t pid, int signal = SIGKILL) {
  if (pid <= 0) return;
  ::kill(pid, signal);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// The stored (type, value) of a key, or empty strings when absent.
inline std::pair<std::string, std::string> Stored(const std::string& db, const std::string& key) {
  sqlite3* h = nullptr;
  std::pair<std::string, std::string> out;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(h);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "SELECT type, CAST(value AS TEXT) FROM preferences WHERE key = ?", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(st) == SQLITE_ROW) {
    out.first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    out.second = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
  }
  sqlite3_finalize(st);
  sqlite3_close(h);
  return out;
}

// Writes a preference (inserted or replaced); false when the store cannot be written.
template <class Bind>
inline bool StorePreference(const std::string& db, const std::string& key, const char* type, Bind bind) {
  sqlite3* h = nullptr;
  if (sqlite3_open(db.c_str(), &h) != SQLITE_OK) {
    sqlite3_close(h);
    return false;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h,
                     "INSERT INTO preferences (key, type, value) VALUES (?1, ?3, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  bind(st);
  sqlite3_bind_text(st, 3, type, -1, SQLITE_STATIC);
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  sqlite3_close(h);
  return ok;
}

inline bool StoreInt(const std::string& db, const std::string& key, int64_t value) {
  return StorePreference(db, key, "int", [value](sqlite3_stmt* st) { sqlite3_bind_int64(st, 2, value); });
}

inline bool StoreText(const std::string& db, const std::string& key, const std::string& value) {
  return StorePreference(db, key, "string",
                         [&value](sqlite3_stmt* st) { sqlite3_bind_text(st, 2, value.c_str(), -1, SQLITE_TRANSIENT); });
}

}  // namespace testing_support
