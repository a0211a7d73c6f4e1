/*
 * Runs a simulated dependency check on a worker thread and journals analytics calls.
 * CheckAndFixDependenciesAsync starts the Worker, which waits for the delay, a forced status or a
 * stop. Its completion only posts to the main thread, where the journal entry is written and the
 * continuation runs, so the worker thread does not touch the journal or the settings. A generation
 * number discards completions that were posted before a Reset.
 */
#include "platform/sdk/SecondAnalytics.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/MainThread.h"

namespace platform::sdk {
namespace {

constexpr const char* kSdk = "analytics2";

// One worker thread that completes checks; stopping it drops a pending check at once.
class Worker {
 public:
  ~Worker() { Stop(); }

  void Start(double delaySeconds, DependencyStatus status, std::function<void(DependencyStatus)> done) {
    // Joins the previous thread first: assigning to a joinable std::thread would terminate the
    // program, and the flags below are reset without the lock, which requires that no worker is
    // running. A check still waiting is dropped without calling `done`.
    Stop();
    stop_ = false;
    forced_.reset();
    thread_ = std::thread([this, delaySeconds, status, done = std::move(done)] {
      std::unique_lock lock(mutex_);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(delaySeconds);
      // The predicate is tested under the lock, so a Force or Stop issued before the wait begins
      // is not lost. On a timeout `forced_` is empty and the planned status is used.
      cv_.wait_until(lock, deadline, [this] { return stop_ || forced_.has_value(); });
      if (stop_) return;
      const DependencyStatus result = forced_.value_or(status);
      checkThread_ = std::this_thread::get_id();
      // Released before `done` so that the callback does not run under the mutex that Force, Stop
      // and CheckThread take.
      lock.unlock();
      done(result);
    });
  }

  void Force(DependencyStatus status) {
    {
      std::lock_guard lock(mutex_);
      forced_ = status;
    }
    cv_.notify_all();
    // After the join `done` has returned, so a forced check's completion is already posted when
    // Force returns. With no check waiting the forced value has no effect, as Start clears it.
    if (thread_.joinable()) thread_.join();
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  std::thread::id CheckThread() {
    std::lock_guard lock(mutex_);
    return checkThread_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool stop_ = false;
  std::optional<DependencyStatus> forced_;
  std::thread::id checkThread_;
  std::thread thread_;
};

struct State {
  SdkJournal journal{"analytics2.jsonl"};
  bool settingsRead = false;
  DependencyStatus status = DependencyStatus::Available;
  double delay = 0.3;
  uint64_t generation = 1;
  Worker worker;  // last: stopped first
};

bool ParseStatus(const std::string& text, DependencyStatus& out) {
  for (DependencyStatus s : {DependencyStatus::Available, DependencyStatus::Missing, DependencyStatus::Failed})
    if (text == ToString(s)) {
      out = s;
      return true;
    }
  return false;
}

State& S() {
  static State s;
  static const bool hooked = (Scene::RegisterReset([] { SecondAnalytics::Reset(); }), true);
  (void)hooked;
  if (!s.settingsRead) {
    s.settingsRead = true;
    const nlohmann::json section = SettingsSection(kSdk);
    const std::string status = SettingText(section, kSdk, "status", "Available");
    if (!ParseStatus(status, s.status)) {
      Log::Warning("analytics2: the setting \"status\" is not Available, Missing or Failed; the default applies");
      // ParseStatus leaves its output untouched on failure, and `status` may still hold a value
      // given to SetStatus before a Reset.
      s.status = DependencyStatus::Available;
    }
    s.delay = SettingSeconds(section, kSdk, "delay", 0.3);
  }
  return s;
}

}  // namespace

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Missing: return "Missing";
    case DependencyStatus::Failed: return "Failed";
  }
  return "Failed";
}

void SecondAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  State& s = S();
  s.journal.Record("checkAndFixDependenciesAsync");
  const uint64_t generation = s.generation;
  s.worker.Start(s.delay, s.status, [generation, continuation = std::move(continuation)](DependencyStatus status) {
    MainThread::Post([generation, continuation, status] {
      State& st = S();
      // Stopping the worker cannot recall a completion that is already in the main-thread queue;
      // Reset raises the generation so that it is dropped here.
      if (st.generation != generation) return;
      st.journal.Record("checkCompleted", {ToString(status)});
      if (continuation) continuation(status);
    });
  });
}

std::string SecondAnalytics::DefaultApp() {
  S().journal.Record("defaultApp");
  return "[DEFAULT]";
}

void SecondAnalytics::LogEvent(const std::string& name) { S().journal.Record("logEvent", {name}); }

void SecondAnalytics::LogEvent(const std::string& name, const std::string& parameterName, int32_t value) {
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  p[parameterName] = value;
  S().journal.Record("logEvent", {name, p});
}

void SecondAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  // A plain loop variable: clang 14 (the fuzz build) cannot capture a structured binding.
  for (const auto& parameter : parameters) {
    const std::string& key = parameter.first;
    // A repeated key keeps its first position and takes the last value.
    std::visit([&p, &key](const auto& v) { p[key] = v; }, parameter.second);
  }
  S().journal.Record("logEvent", {name, p});
}

void SecondAnalytics::CompleteCheck(DependencyStatus status) { S().worker.Force(status); }

void SecondAnalytics::SetStatus(DependencyStatus status, double delaySeconds) {
  // S() reads the settings before the assignments, so a first lazy read cannot overwrite them
  // later.
  State& s = S();
  s.status = status;
  s.delay = delaySeconds;
}

std::thread::id SecondAnalytics::CheckThread() { return S().worker.CheckThread(); }
SdkJournal& SecondAnalytics::Journal() { return S().journal; }

void SecondAnalytics::Reset() {
  State& s = S();
  s.worker.Stop();
  s.journal.Clear();
  s.settingsRead = false;
  ++s.generation;
}

}  // namespace platform::sdk
