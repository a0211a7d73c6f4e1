#pragma once
// Value tweens, delayed calls and sequences, advanced once per frame in the loop's tween phase
// (after Update), in creation order, so the later of two tweens on one property wins.
//
//   platform::Tween t = platform::Tweens::To([&] { return fov; }, [&](float v) { fov = v; }, 40.0f, 0.5f)
//                           .SetEase(platform::Ease::OutBack).SetUpdate(true).OnComplete([] { ... });
//
// - Start values are read when a tween starts running, after its delay; sequence members read
//   theirs when the sequence reaches them.
// - Game-time tweens advance by the scaled frame delta, real-time ones (SetUpdate(true)) by the
//   unscaled delta, so they go on under a time scale of 0.
// - Killing a tween never runs its completion (OnKill runs); Kill(true) and Complete() jump to
//   the end and run it. A tween bound to a target (SetTarget) dies quietly, without any
//   callback, once the target is destroyed. Tweens keep running on inactive objects.
// - A zero-duration tween completes at its first update with its end value and callbacks.
// - Loops: a count (-1 endless) with Restart, Yoyo or Incremental; a sequence plays each member
//   once per loop.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

struct TweenCore {
  virtual ~TweenCore() = default;

  // Settings.
  float delay = 0;
  float duration = 0;
  int32_t loops = 1;  // -1 = endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  float overshoot = kDefaultOvershoot;
  bool unscaled = false;
  bool relative = false;
  bool snapping = false;
  bool hasTarget = false;
  Ref<Trackable> target;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  bool killed = false;
  bool started = false;
  bool complete = false;
  bool paused = false;
  bool inSequence = false;
  double elapsed = 0;  // local time including the delay
  int32_t completedLoops = 0;

  bool TargetGone() const { return hasTarget && !target.Get(); }
  // Length of all loops (infinite when endless), delay excluded.
  double FullDuration() const;

  // Moves to local time `t` (after the delay): starts on first reach, applies the value, runs
  // the callbacks due. Returns true when it reached the end.
  bool Seek(double t);
  // Puts the value at the very start (sequence restarts), without callbacks.
  virtual void Rewind();
  void Kill(bool complete);
  void Finish();  // jump to the end with callbacks (Complete)

 protected:
  friend struct SequenceCore;
  // Reads the start values (once, when the tween starts).
  virtual void Startup() {}
  // Applies the eased progress `e` of loop `loopIndex` (incremental loops offset by it).
  virtual void Apply(float e, int32_t loopIndex, double rawPosition) = 0;
  float EasedAt(double position, int32_t loopIndex) const;
};

template <class T>
T Sum(const T& a, const T& b) {
  return a + b;
}
template <class T>
T Diff(const T& a, const T& b) {
  return a - b;
}
inline Color Diff(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

template <class T>
T LerpValue(const T& a, const T& change, float e) {
  return a + change * e;
}
template <>
inline Color LerpValue(const Color& a, const Color& change, float e) {
  return {a.r + change.r * e, a.g + change.g * e, a.b + change.b * e, a.a + change.a * e};
}
template <>
inline int32_t LerpValue(const int32_t& a, const int32_t& change, float e) {
  return Mathf::TruncToInt(std::round(static_cast<double>(a) + static_cast<double>(change) * e));
}
float SnapValue(float v);
Vector2 SnapValue(Vector2 v);
Vector3 SnapValue(Vector3 v);
template <class T>
T SnapValue(T v) {
  return v;
}

// A tween of one value through a getter and a setter.
template <class T>
struct ValueTweener : TweenCore {
  std::function<T()> getter;
  std::function<void(T)> setter;
  T endArg{};
  T start{};
  T change{};

  void Startup() override {
    start = getter();
    T end = relative ? Sum(start, endArg) : endArg;
    change = Diff(end, start);
  }
  void Apply(float e, int32_t loopIndex, double) override {
    T base = start;
    if (loopType == LoopType::Incremental && loopIndex > 0) base = LerpValue(start, change, static_cast<float>(loopIndex));
    T v = LerpValue(base, change, e);
    if (snapping) v = SnapValue(v);
    setter(v);
  }
};

// A tween that interpolates with its own function of the eased progress, once its start was read.
struct CustomTweener : TweenCore {
  std::function<void()> startup;
  std::function<void(float e, int32_t loopIndex)> apply;
  void Startup() override {
    if (startup) startup();
  }
  void Apply(float e, int32_t loopIndex, double) override {
    if (apply) apply(e, loopIndex);
  }
};

struct SequenceCore : TweenCore {
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Item> items;
  double lastEnd = 0;    // where the next Append goes
  double lastStart = 0;  // where a Join goes
  double lastPosition = -1;

  void Place(double at, const std::shared_ptr<TweenCore>& tween);
  int32_t currentLoop = -1;

  void Apply(float e, int32_t loopIndex, double rawPosition) override;
  void Rewind() override;
};

}  // namespace detail

class Sequence;

// Settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenOps {
 public:
  Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot) {
    if (auto* c = core()) {
      c->ease = ease;
      c->overshoot = overshoot;
    }
    return self();
  }
  Self& SetDelay(float seconds) {
    if (auto* c = core()) c->delay = seconds > 0 ? seconds : 0;
    return self();
  }
  // `loops` -1 loops without end; 0 is taken as 1.
  Self& SetLoops(int32_t loops, LoopType type = LoopType::Restart) {
    if (auto* c = core()) {
      c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
      c->loopType = type;
    }
    return self();
  }
  // True: real (unscaled) time; false: game time.
  Self& SetUpdate(bool ignoreTimeScale) {
    if (auto* c = core()) c->unscaled = ignoreTimeScale;
    return self();
  }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) {
    if (auto* c = core()) c->relative = relative;
    return self();
  }
  // Values are rounded to whole units.
  Self& SetSnapping(bool snapping = true) {
    if (auto* c = core()) c->snapping = snapping;
    return self();
  }
  // Binds the tween to a scene thing: Kill/Complete by target find it, and it dies quietly
  // once the thing is destroyed.
  Self& SetTarget(Trackable& target) {
    if (auto* c = core()) {
      c->target = Ref<Trackable>(&target);
      c->hasTarget = true;
    }
    return self();
  }
  Self& OnStart(std::function<void()> fn) { return Set(&detail::TweenCore::onStart, std::move(fn)); }
  Self& OnUpdate(std::function<void()> fn) { return Set(&detail::TweenCore::onUpdate, std::move(fn)); }
  Self& OnStepComplete(std::function<void()> fn) { return Set(&detail::TweenCore::onStepComplete, std::move(fn)); }
  Self& OnComplete(std::function<void()> fn) { return Set(&detail::TweenCore::onComplete, std::move(fn)); }
  Self& OnKill(std::function<void()> fn) { return Set(&detail::TweenCore::onKill, std::move(fn)); }

  // Alive: not killed, not completed (a sequence member is alive while its sequence is).
  bool IsActive() const {
    auto* c = core();
    return c && !c->killed;
  }
  bool IsPlaying() const {
    auto* c = core();
    return c && !c->killed && !c->paused && c->started && !c->complete;
  }
  bool IsComplete() const {
    auto* c = core();
    return c && c->complete;
  }
  int32_t CompletedLoops() const {
    auto* c = core();
    return c ? c->completedLoops : 0;
  }
  float Duration(bool includeLoops = true) const {
    auto* c = core();
    if (!c) return 0;
    if (!includeLoops) return c->duration;
    return c->loops < 0 ? std::numeric_limits<float>::infinity() : c->duration * static_cast<float>(c->loops);
  }
  // Local time played, delay excluded.
  float Elapsed() const {
    auto* c = core();
    return c ? static_cast<float>(std::max(0.0, c->elapsed - c->delay)) : 0;
  }
  void Pause() {
    if (auto* c = core()) c->paused = true;
  }
  void Play() {
    if (auto* c = core()) c->paused = false;
  }
  // Kills the tween; with `complete` it first jumps to the end and runs its completion.
  void Kill(bool complete = false) {
    if (auto* c = core()) c->Kill(complete);
  }
  // Jumps to the end, runs the completion and kills the tween.
  void Complete() { Kill(true); }

  explicit operator bool() const { return core() != nullptr; }

 protected:
  detail::TweenCore* core() const { return static_cast<const Self*>(this)->core_.get(); }
  Self& self() { return static_cast<Self&>(*this); }
  Self& Set(std::function<void()> detail::TweenCore::*slot, std::function<void()> fn) {
    if (auto* c = core()) c->*slot = std::move(fn);
    return self();
  }
};

// A handle to a tween or delayed call. Copies share the tween; an empty handle does nothing.
class Tween : public TweenOps<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

 private:
  friend class TweenOps<Tween>;
  friend class Sequence;
  friend class Tweens;
  std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, callbacks and intervals with one completion of its own. A tween put in a
// sequence is driven by it (no longer on its own).
class Sequence : public TweenOps<Sequence> {
 public:
  Sequence() = default;
  Sequence& Append(const Tween& tween);
  Sequence& Append(const Sequence& sequence);
  // Plays with the last appended member (from its start).
  Sequence& Join(const Tween& tween);
  Sequence& Join(const Sequence& sequence);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& Insert(float atSeconds, const Sequence& sequence);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);

  operator Tween() const { return Tween(core_); }  // NOLINT: a sequence is a tween

 private:
  friend class TweenOps<Sequence>;
  friend class Tweens;
  detail::SequenceCore* seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }
  Sequence& Place(double at, const std::shared_ptr<detail::TweenCore>& member, bool join);
  std::shared_ptr<detail::TweenCore> core_;
};

// Creation, lookup and the per-frame update of every tween.
class Tweens {
 public:
  // A tween of a value through a getter and a setter (float, double, int32_t, Vector2, Vector3,
  // Vector4, Color).
  template <class T>
  static Tween To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    auto core = std::make_shared<detail::ValueTweener<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endArg = endValue;
    core->duration = duration > 0 ? duration : 0;
    return Add(core);
  }
  // A tween whose start is read by `startup` and whose value is set by `apply(eased, loop)`.
  static Tween Custom(float duration, std::function<void()> startup, std::function<void(float, int32_t)> apply);
  // Runs `callback` after `delay` seconds (real time unless told otherwise); kill it to cancel.
  static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
  static Sequence NewSequence();

  // Kills every tween bound to `target`; with `complete` they first jump to their end and run
  // their completions. Returns how many were killed.
  static int32_t Kill(const Trackable& target, bool complete = false);
  static int32_t Complete(const Trackable& target) { return Kill(target, true); }
  static bool IsTweening(const Trackable& target);
  static void KillAll(bool complete = false);
  // Live top-level tweens and sequences.
  static int32_t ActiveCount();
  // Accepted for compatibility; there is no hard limit.
  static void SetTweensCapacity(int32_t tweeners, int32_t sequences);

  // The loop's tween phase.
  static void Update();
  static void Reset();

 private:
  friend class Sequence;
  static Tween Add(std::shared_ptr<detail::TweenCore> core);
  static void EnsureHooked();
};

}  // namespace platform
