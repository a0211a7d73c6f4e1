/*
 * Runs delayed actions and caller-supplied routines on one host component, optionally registered
 * under a string key. A keyed routine is wrapped in a ZorCoroutine record, whose Wrapper steps it,
 * then calls its Callback and raises Finished; OnRecordFinished answers by freeing the key and
 * raising CoroutineFinished. A stop frees the key and raises that event at once, while the wrapper
 * ends later. Coroutines maps keys to records, and the worker mirrors the keys by listening to the
 * two controller events.
 */
#include "framework/timers/CoroutineController.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/routines/Scheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace ZorbitCoroutine {

COLONY_COMPONENT_NOFIELDS(CoroutineWorker, "ZorbitCoroutine");

namespace {

// The parameters are taken by value because the routine's frame outlives the call that creates it;
// references would dangle after the first wait.
platform::Routine WaitGameTime(double seconds, Action action) {
  co_yield platform::WaitForSeconds(seconds);
  if (action) action();
}

platform::Routine WaitRealTime(double seconds, Action action) {
  co_yield platform::WaitForSecondsRealtime(seconds);
  if (action) action();
}

platform::Routine WaitCondition(std::function<bool()> predicate, Action action) {
  co_yield platform::WaitUntil(std::move(predicate));
  if (action) action();
}

platform::Routine WaitRoutine(double seconds, bool ignoreTimeScale, Action action) {
  return ignoreTimeScale ? WaitRealTime(seconds, std::move(action)) : WaitGameTime(seconds, std::move(action));
}

void StartOnHost(platform::Routine routine) {
  CoroutineWorker* host = CoroutineWorker::Instance();
  platform::Scheduler::Start(std::move(routine), host);
}

// The variable exists to run this lambda during static initialisation, which registers the reset
// without a call from elsewhere.
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] {
    CoroutineController::Reset();
    CoroutineController::Coroutines.clear();
  });
  return true;
}();

}  // namespace

// ---------------- ZorCoroutine ----------------

ZorCoroutine::ZorCoroutine(std::string key, platform::Routine routine, FinishedCallback callback)
    : Callback(std::move(callback)), Key(std::move(key)), routine_(std::move(routine)) {}

ZorCoroutine::ZorCoroutine(platform::Routine routine, FinishedCallback callback)
    : Callback(std::move(callback)), routine_(std::move(routine)) {}

// The record must already be owned by a shared_ptr, or shared_from_this fails. The wrapper holds
// its own reference, so the record outlives the removal of its key. running_ is set first because
// the wrapper's loop tests it.
void ZorCoroutine::Start() {
  running_ = true;
  StartOnHost(Wrapper(shared_from_this()));
}

// Only sets flags; the wrapper sees them when it next resumes. Stopped 2 seconds into a 10-second
// wait, a routine runs no further step, but its Callback is called with true only once that wait
// is over.
void ZorCoroutine::Stop() {
  stopped_ = true;
  running_ = false;
}

platform::Routine ZorCoroutine::Wrapper(std::shared_ptr<ZorCoroutine> self) {
  co_yield platform::NextFrame();  // the caller's routine is not touched in the starting frame
  // The wrapper steps the caller's routine and the routines it nests by hand, so that a pause or
  // a stop also holds inside a nested routine and an exception at any depth ends this record
  // through the normal path (its callbacks run and its key is freed).
  std::vector<std::shared_ptr<platform::Routine>> nested;
  while (self->running_) {
    // A pause holds back the next step, not a wait already handed to the scheduler: that wait
    // keeps running out, and the step follows once the pause is lifted.
    if (self->paused_) {
      co_yield platform::NextFrame();
      continue;
    }
    // Chosen anew on each pass, since the stack may have changed. If the caller's routine yields
    // an inner one, the inner is pushed and stepped until it finishes, then popped, and the
    // caller's routine goes on in the same frame.
    platform::Routine& top = nested.empty() ? self->routine_ : *nested.back();
    bool yielded = false;
    try {
      yielded = top.MoveNext();
    } catch (const std::exception& e) {
      platform::Log::Exception(e);
      // stopped_ stays false, so after an exception the callbacks receive false, just as after a
      // normal end.
      self->running_ = false;
      break;
    } catch (...) {
      platform::Log::Exception("unknown exception in a routine");
      self->running_ = false;
      break;
    }
    if (!yielded) {
      if (nested.empty()) {
        self->running_ = false;
        break;
      }
      nested.pop_back();  // a finished nested routine hands back to its parent at once
      continue;
    }
    platform::Wait& wait = top.CurrentWait();
    if (wait.kind == platform::Wait::Kind::Nested) {
      // A missing or already finished nested routine is not pushed; the parent simply takes its
      // next step.
      if (wait.nested && !wait.nested->Done()) nested.push_back(std::move(wait.nested));
      continue;  // the nested routine's first step runs now
    }
    // Passed on as the wrapper's own wait, so the scheduler times it and never sees the nesting.
    co_yield std::move(wait);
  }
  nested.clear();
  // Copied once so that Callback and Finished get the same answer even if the callback stops this
  // record. On an end without a stop, Callback runs while the key is still registered, because
  // Finished is what frees it.
  bool stopped = self->stopped_;
  if (self->Callback) self->Callback(stopped);
  self->Finished.Raise(self, stopped);
}

// ---------------- CoroutineWorker ----------------

CoroutineWorker* CoroutineWorker::Instance() {
  // A destroyed worker reads as null here, so the next start creates a new host.
  if (CoroutineWorker* alive = instance_.Get()) return alive;
  platform::GameObject& host = platform::Scene::CreateObject("_CoroutineWorker");
  auto* worker = host.AddComponent<CoroutineWorker>();
  platform::Scene::DontDestroyOnLoad(&host);
  instance_ = platform::Ref<CoroutineWorker>(worker);
  return worker;
}

void CoroutineWorker::Awake() {
  // The handlers hold a Ref instead of a bare this, so a call that arrives after the worker is
  // gone does nothing.
  platform::Ref<CoroutineWorker> self(this);
  started_ = CoroutineController::CoroutineStarted.Subscribe([self](const std::shared_ptr<ZorCoroutine>& c) {
    if (auto* w = self.Get()) w->ActiveCoroutines.push_back(c->Key);
  });
  finished_ = CoroutineController::CoroutineFinished.Subscribe([self](const std::shared_ptr<ZorCoroutine>& c, bool) {
    auto* w = self.Get();
    if (!w) return;
    auto& keys = w->ActiveCoroutines;
    // Removes one entry per finished routine; if a key is listed twice, the other entry stays.
    for (auto it = keys.begin(); it != keys.end(); ++it)
      if (*it == c->Key) {
        keys.erase(it);
        break;
      }
  });
}

void CoroutineWorker::OnDestroy() {
  CoroutineController::CoroutineStarted.Unsubscribe(started_);
  CoroutineController::CoroutineFinished.Unsubscribe(finished_);
}

// ---------------- CoroutineController ----------------

ZorbitLog::ZorLog& CoroutineController::Log() {
  static ZorbitLog::ZorLog log("CoroutineController", ZorbitLog::DebugLevels::Warning);
  return log;
}

void CoroutineController::DoAfterGivenTime(float seconds, Action action, Key key, bool overrideIfExists,
                                           bool ignoreTimeScale) {
  platform::Routine wait = WaitRoutine(seconds, ignoreTimeScale, std::move(action));
  // Without a key there is no record: the wait cannot be stopped through the controller and raises
  // none of its events.
  if (!key) {
    StartOnHost(std::move(wait));
    return;
  }
  StartCoroutine(std::move(wait), *key, overrideIfExists);
}

void CoroutineController::DoAfterFixedUpdate(Action action, Key key, bool ignoreTimeScale) {
  // Waits for the length of one fixed step and is not tied to the physics update itself: with a
  // step of 0.02 seconds the action runs once 0.02 seconds have passed.
  platform::Routine wait = WaitRoutine(platform::Time::fixedDeltaTime(), ignoreTimeScale, std::move(action));
  if (!key) {
    StartOnHost(std::move(wait));
    return;
  }
  StartCoroutine(std::move(wait), *key, false);
}

void CoroutineController::DoAfterCondition(std::function<bool()> predicate, Action action, Key key) {
  platform::Routine wait = WaitCondition(std::move(predicate), std::move(action));
  if (!key) {
    StartOnHost(std::move(wait));
    return;
  }
  StartCoroutine(std::move(wait), *key, false);
}

void CoroutineController::StartRegistered(platform::Routine routine, Key key, bool overrideIfExists,
                                          FinishedCallback onFinished) {
  // Without a key the routine's identity serves as one, so two routines with the same identity
  // collide. It is read here, before the routine is moved away below.
  std::string k = key ? *key : GenerateKey(routine);
  if (Coroutines.count(k)) {
    // A refused routine is dropped without ever running, and its onFinished is not called.
    if (!overrideIfExists) {
      Log().Warning("Coroutine ALREADY exists! Key: " + k +
                    "\nHint: You can override it or if you want multiple instances then give this coroutine a key!");
      return;
    }
    Log().Info("Coroutine already exists! It will be OVERRIDEN! Key: " + k);
    // The old record is stopped first, so listeners hear its finish, with true, before the start
    // of the new one.
    StopCoroutine(k);
  }
  StartCoroutine(k, std::move(routine), std::move(onFinished));
}

void CoroutineController::StartCoroutine(const std::string& key, platform::Routine routine, FinishedCallback onFinished) {
  Log().Debug("Coroutine will be started. Key: " + key);
  auto record = std::make_shared<ZorCoroutine>(key, std::move(routine), std::move(onFinished));
  // The handler needs its own token to unsubscribe, but the token exists only once Subscribe
  // returns; the shared holder lets the handler read it later.
  auto token = std::make_shared<platform::EventToken>();
  *token = record->Finished.Subscribe([token](const std::shared_ptr<ZorCoroutine>& rec, bool stopped) {
    rec->Finished.Unsubscribe(*token);
    OnRecordFinished(rec, stopped);
  });
  // Starting before the key is stored works because the wrapper yields a frame before its first
  // step, so the routine cannot finish while still unregistered.
  record->Start();
  Coroutines[key] = record;
  CoroutineStarted.Raise(record);
}

void CoroutineController::OnRecordFinished(const std::shared_ptr<ZorCoroutine>& record, bool stopped) {
  if (stopped) return;  // the stop already removed the key and raised the event
  auto it = Coroutines.find(record->Key);
  // Only the routine registered under the key frees it: after a Reset or an override, an older
  // routine ending must not remove a newer one registered under the same key.
  if (it == Coroutines.end() || it->second != record) {
    Log().Warning("Coroutine does NOT exist! Key: " + record->Key);
    return;
  }
  // Erased before the event is raised, so a listener may start a routine under the same key again.
  Coroutines.erase(it);
  CoroutineFinished.Raise(record, false);
}

void CoroutineController::StopCoroutine(const std::string& key) {
  auto it = Coroutines.find(key);
  if (it == Coroutines.end()) {
    Log().Warning("Coroutine does NOT exist! Key: " + key);
    return;
  }
  // This reference keeps the record alive after its map entry is erased, for the event raised
  // below.
  std::shared_ptr<ZorCoroutine> record = it->second;
  record->Stop();
  Coroutines.erase(it);
  CoroutineFinished.Raise(record, true);
  Log().Debug("Coroutine is STOPPED! Key: " + key);
}

void CoroutineController::StopCoroutine(const platform::Routine& routine) {
  if (!routine.Valid()) return;
  // Finds only a routine registered under its generated key; one started with an explicit key must
  // be stopped by that key.
  StopCoroutine(GenerateKey(routine));
}

bool CoroutineController::IsCoroutineRunning(const std::string& key) {
  auto it = Coroutines.find(key);
  return it != Coroutines.end() && it->second->Running();
}

bool CoroutineController::IsCoroutineRunning(const platform::Routine& routine) {
  return IsCoroutineRunning(GenerateKey(routine));
}

std::string CoroutineController::GenerateKey(const platform::Routine& routine) {
  return std::string(routine.Identity());
}

// Drops listeners and registrations without stopping anything or raising events. Wrappers still on
// the host run on, and when one ends, OnRecordFinished finds no matching entry and only logs a
// warning.
void CoroutineController::Reset() {
  CoroutineStarted.Clear();
  CoroutineFinished.Clear();
  Coroutines.clear();
}

// ---------------- forwarding forms ----------------

void ActionExtensions::DoAfterGivenTime(Action action, float seconds, Key key) {
  // The last two arguments mean that an existing key is not overridden and that the delay runs in
  // real time, unaffected by the time scale.
  CoroutineController::DoAfterGivenTime(seconds, std::move(action), std::move(key), false, true);
}
void ActionExtensions::DoAfterFixedUpdate(Action action, Key key) {
  CoroutineController::DoAfterFixedUpdate(std::move(action), std::move(key), true);
}
void ActionExtensions::DoAfterCondition(Action action, std::function<bool()> predicate, Key key) {
  CoroutineController::DoAfterCondition(std::move(predicate), std::move(action), std::move(key));
}

void EnumeratorExtensions::StopCoroutine(const platform::Routine& routine) { CoroutineController::StopCoroutine(routine); }
// The routine argument is ignored; the key alone decides what is stopped.
void EnumeratorExtensions::StopCoroutine(const platform::Routine&, const std::string& key) {
  CoroutineController::StopCoroutine(key);
}

}  // namespace ZorbitCoroutine
