#pragma once
// The deferral service: run an action once after a delay, after one fixed time step or when a
// condition first holds, and run resumable routines, optionally under a text key. Every routine
// runs on one host component that lives for the whole run ("_CoroutineWorker").

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/log/ZorLog.h"
#include "platform/core/Event.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

namespace ZorbitCoroutine {

using Action = std::function<void()>;
using FinishedCallback = std::function<void(bool stopped)>;
using Key = std::optional<std::string>;  // nullopt is "no key"; an empty text is a key

class ZorCoroutine : public std::enable_shared_from_this<ZorCoroutine> {
 public:
  platform::Event<std::shared_ptr<ZorCoroutine>, bool> Finished;
  FinishedCallback Callback;
  std::string Key;

  ZorCoroutine(std::string key, platform::Routine routine, FinishedCallback callback = {});
  explicit ZorCoroutine(platform::Routine routine, FinishedCallback callback = {});

  void Start();
  void Stop();
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }
  bool Running() const { return running_; }
  bool Paused() const { return paused_; }
  bool Stopped() const { return stopped_; }

 private:
  static platform::Routine Wrapper(std::shared_ptr<ZorCoroutine> self);
  platform::Routine routine_;
  bool running_ = false;
  bool paused_ = false;
  bool stopped_ = false;
};

// The host of every routine of the service.
class CoroutineWorker : public platform::Component {
 public:
  // Keys of the running registered routines, for inspection only.
  std::vector<std::string> ActiveCoroutines;

  // The live host, created on first use ("_CoroutineWorker", kept across scene loads).
  static CoroutineWorker* Instance();

  void Awake() override;
  void OnDestroy() override;

 private:
  platform::EventToken started_, finished_;
  static inline platform::Ref<CoroutineWorker> instance_;
};

class CoroutineController {
 public:
  static inline std::map<std::string, std::shared_ptr<ZorCoroutine>> Coroutines;
  static inline platform::Event<std::shared_ptr<ZorCoroutine>> CoroutineStarted;
  static inline platform::Event<std::shared_ptr<ZorCoroutine>, bool> CoroutineFinished;
  static ZorbitLog::ZorLog& Log();

  // --- delayed actions ---
  static void DoAfterGivenTime(float seconds, Action action, Key key = std::nullopt, bool overrideIfExists = false,
                               bool ignoreTimeScale = true);
  static void DoAfterFixedUpdate(Action action, Key key = std::nullopt, bool ignoreTimeScale = true);
  static void DoAfterCondition(std::function<bool()> predicate, Action action, Key key = std::nullopt);

  // --- routines ---
  // Starts under the generated key (with a key of nullopt or a null pointer too). Only a routine
  // of a routine method (platform::NamedRoutine) has a generated key: a plain routine does not
  // compile here and must be given its key, so unrelated routines never share an empty one.
  template <platform::NamedRoutineType R>
  static void StartCoroutine(R routine, bool overrideIfExists = false, FinishedCallback onFinished = {}) {
    StartRegistered(std::move(routine), std::nullopt, overrideIfExists, std::move(onFinished));
  }
  template <platform::NamedRoutineType R>
  static void StartCoroutine(R routine, Key key, bool overrideIfExists = false, FinishedCallback onFinished = {}) {
    StartRegistered(std::move(routine), std::move(key), overrideIfExists, std::move(onFinished));
  }
  // A key written as a literal; without this form a literal would convert to the override flag.
  template <platform::NamedRoutineType R>
  static void StartCoroutine(R routine, const char* key, bool overrideIfExists = false,
                             FinishedCallback onFinished = {}) {
    StartRegistered(std::move(routine), key ? Key(key) : Key(std::nullopt), overrideIfExists, std::move(onFinished));
  }
  // Any routine under the given key.
  template <class R>
    requires std::is_base_of_v<platform::Routine, R>
  static void StartCoroutine(R routine, const std::string& key, bool overrideIfExists = false,
                             FinishedCallback onFinished = {}) {
    StartRegistered(std::move(routine), Key(key), overrideIfExists, std::move(onFinished));
  }
  static void StartCoroutine(const std::string& key, platform::Routine routine, FinishedCallback onFinished = {});
  static void StopCoroutine(const std::string& key);
  // Stops the routine registered under the routine's generated key; an empty routine is ignored.
  static void StopCoroutine(const platform::Routine& routine);
  static bool IsCoroutineRunning(const std::string& key);
  static bool IsCoroutineRunning(const platform::Routine& routine);
  // The routine method's identity ("PopupManager::Drain"), or "" for a routine without one.
  static std::string GenerateKey(const platform::Routine& routine);
  static void Reset();

 private:
  // The registered start; a nullopt key means the routine's generated key.
  static void StartRegistered(platform::Routine routine, Key key, bool overrideIfExists, FinishedCallback onFinished);
  static void OnRecordFinished(const std::shared_ptr<ZorCoroutine>& record, bool stopped);
};

// Forwarding forms.
struct ActionExtensions {
  static void DoAfterGivenTime(Action action, float seconds, Key key = std::nullopt);
  static void DoAfterFixedUpdate(Action action, Key key = std::nullopt);
  static void DoAfterCondition(Action action, std::function<bool()> predicate, Key key = std::nullopt);
};

struct EnumeratorExtensions {
  template <platform::NamedRoutineType R>
  static void StartCoroutine(R routine, bool overrideIfExists = false, FinishedCallback onFinished = {}) {
    CoroutineController::StartCoroutine(std::move(routine), overrideIfExists, std::move(onFinished));
  }
  template <platform::NamedRoutineType R>
  static void StartCoroutine(R routine, Key key, bool overrideIfExists = false, FinishedCallback onFinished = {}) {
    CoroutineController::StartCoroutine(std::move(routine), std::move(key), overrideIfExists, std::move(onFinished));
  }
  template <platform::NamedRoutineType R>
  static void StartCoroutine(R routine, const char* key, bool overrideIfExists = false,
                             FinishedCallback onFinished = {}) {
    CoroutineController::StartCoroutine(std::move(routine), key, overrideIfExists, std::move(onFinished));
  }
  template <class R>
    requires std::is_base_of_v<platform::Routine, R>
  static void StartCoroutine(R routine, const std::string& key, bool overrideIfExists = false,
                             FinishedCallback onFinished = {}) {
    CoroutineController::StartCoroutine(std::move(routine), key, overrideIfExists, std::move(onFinished));
  }
  static void StopCoroutine(const platform::Routine& routine);
  static void StopCoroutine(const platform::Routine& routine, const std::string& key);
};

}  // namespace ZorbitCoroutine
