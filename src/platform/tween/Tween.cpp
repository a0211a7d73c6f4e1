/*
 * Advances tweens and sequences. Each frame Tweens::Update walks one global list, adds the frame
 * time to the tweens that are live and unpaused, and calls Seek, which starts a tween on first
 * use, applies the eased value and fires callbacks; a finished tween is then killed. A sequence is
 * itself such a tween, whose Apply turns eased progress into a time and seeks its members, so
 * members are marked inSequence and leave the list. Killing sets a flag, and dead entries are
 * compacted out once no walk over the list is in progress.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/loop/Loop.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace detail {

namespace {
// More step-complete callbacks than this in one update are dropped (a tiny loop and a long frame).
constexpr int32_t kMaxStepCallbacksPerUpdate = 1000;
}  // namespace

float SnapValue(float v) { return std::round(v); }
Vector2 SnapValue(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
Vector3 SnapValue(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

double TweenCore::FullDuration() const {
  if (loops < 0) return duration > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return static_cast<double>(duration) * loops;
}

float TweenCore::EasedAt(double position, int32_t loopIndex) const {
  double ratio = duration > 0 ? position / duration : 1.0;
  // Odd yoyo loops run backwards: a quarter into loop 1 the ratio is 0.75, and a tween of two
  // loops ends at its start value.
  if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) ratio = 1.0 - ratio;
  return EvaluateEase(ease, static_cast<float>(ratio), overshoot);
}

// Takes the time since the delay ended and returns true when the tween is over or killed.
// Callbacks may kill the tween, so `killed` is tested again before more work is done. For duration
// 2, 3 loops and t = 5, n is 2, so loop 2 is applied at position 1.
bool TweenCore::Seek(double t) {
  if (killed) return true;
  if (!started) {
    started = true;
    Startup();
    if (onStart) onStart();
    if (killed) return true;
  }
  if (!(t > 0)) t = 0;
  bool finishing = false;
  int32_t loopIndex = 0;
  int32_t nowCompleted = 0;
  double position = 0;
  if (duration <= 0) {
    // Completes at once; an endless zero-length tween ends too rather than spinning.
    finishing = true;
    loopIndex = loops < 0 ? 0 : loops - 1;
    nowCompleted = loops < 0 ? 1 : loops;
  } else if (loops >= 0 && t >= FullDuration()) {
    finishing = true;
    loopIndex = loops - 1;
    nowCompleted = loops;
    position = duration;
  } else {
    double n = std::floor(t / duration);
    // Keeps the cast below within int32 range on an endless tween that has run for very many
    // loops.
    if (n > 2147483646.0) n = 2147483646.0;
    loopIndex = static_cast<int32_t>(n);
    nowCompleted = loopIndex;
    position = t - n * duration;
  }
  // Crossing into a later loop first finishes the one being left (its end value, the callbacks
  // a sequence holds at its end).
  if (loopIndex > completedLoops && completedLoops >= 0 && duration > 0 && !complete) {
    // Loops skipped whole are not applied: going from loop 0 to loop 2 applies the end of 0, then
    // the position in 2.
    int32_t left = std::min(loopIndex - 1, completedLoops);
    Apply(EasedAt(duration, left), left, duration);
    if (killed) return true;
  }
  Apply(EasedAt(position, loopIndex), loopIndex, position);
  if (killed) return true;
  if (onUpdate) onUpdate();
  if (killed) return true;
  int32_t steps = std::min(nowCompleted - completedLoops, kMaxStepCallbacksPerUpdate);
  // Stored before the callbacks run, so a nested Seek from one of them does not count the same
  // loops again.
  completedLoops = nowCompleted;
  for (int32_t i = 0; i < steps && onStepComplete; ++i) {
    onStepComplete();
    if (killed) return true;
  }
  if (finishing && !complete) {
    complete = true;
    if (onComplete) onComplete();
  }
  return finishing;
}

// `started` stays set, so the start value read by Startup is kept and onStart does not fire again.
void TweenCore::Rewind() {
  if (!started) return;
  complete = false;
  completedLoops = 0;
  Apply(EasedAt(0, 0), 0, 0);
}

void TweenCore::Finish() {
  if (killed || complete) return;
  if (loops >= 0) {
    // Goes through Seek, so a tween still in its delay starts, applies its end and completes in
    // one call.
    Seek(FullDuration());
    return;
  }
  // Endless: the end of the current loop.
  if (!started) {
    started = true;
    Startup();
    if (onStart) onStart();
    if (killed) return;
  }
  Apply(EasedAt(duration, completedLoops), completedLoops, duration);
  if (killed) return;
  complete = true;
  if (onComplete) onComplete();
}

void TweenCore::Kill(bool completeFirst) {
  if (killed) return;
  if (completeFirst) Finish();
  // onComplete may have killed the tween already; without this second test onKill would run twice.
  if (killed) return;
  killed = true;
  // Members are only flagged here, so their own onKill callbacks are not run.
  if (auto* seq = dynamic_cast<SequenceCore*>(this))
    for (auto& item : seq->items)
      if (item.tween) item.tween->killed = true;
  if (onKill) onKill();
}

void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween) {
  tween->inSequence = true;
  if (tween->loops < 0) tween->loops = 1;  // a member plays a bounded number of loops
  // Must follow the loop cap, or the end could be infinite. A member at 1 with delay 0.5, duration
  // 2 and two loops ends at 5.5.
  double end = at + tween->delay + tween->FullDuration();
  items.push_back(Item{at, tween, {}, false});
  duration = static_cast<float>(std::max<double>(duration, end));
}

void SequenceCore::Apply(float e, int32_t loopIndex, double) {
  double pos = duration > 0 ? static_cast<double>(e) * duration : 0.0;
  // The sequence's length is kept as a float, which may round below a member's exact end: at
  // the sequence's end every member is at its own end.
  const bool atEnd = e >= 1.0f;
  // On a new loop the members go back to their starts and the callbacks are armed again. A yoyo
  // loop plays on from where the one before ended, so rewinding would make the members jump.
  if (loopIndex != currentLoop) {
    if (currentLoop >= 0 && loopType != LoopType::Yoyo) Rewind();
    currentLoop = loopIndex;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    if (!item.tween) {
      if (!item.fired && pos + 1e-9 >= item.at) {
        item.fired = true;
        if (item.callback) item.callback();
        if (killed) return;
      }
      continue;
    }
    std::shared_ptr<TweenCore> m = item.tween;
    if (m->killed) continue;
    if (m->TargetGone()) {
      m->killed = true;
      continue;
    }
    double local = atEnd ? m->FullDuration() : pos - item.at - m->delay;
    // Playing backwards past a member's start restores its start value. A member that has not
    // started is left alone, so it reads its start only when its turn comes.
    if (local < 0) {
      if (m->started) m->Rewind();
      continue;
    }
    double full = m->FullDuration();
    // A finished member stops writing, or it would fight a later member that animates the same
    // property.
    if (m->complete && local >= full) continue;
    if (local < full) m->complete = false;
    m->Seek(std::min(local, full));
    if (killed) return;
  }
}

void SequenceCore::Rewind() {
  // Reverse order leaves the first member's start in place: with moves 0 to 5 and 5 to 9, the
  // second resets to 5, then the first to 0.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    it->fired = false;
    if (it->tween && !it->tween->killed) it->tween->Rewind();
  }
  complete = false;
}

}  // namespace detail

// ---------------- Sequence ----------------

Sequence& Sequence::Place(double at, const std::shared_ptr<detail::TweenCore>& member, bool join) {
  auto* s = seq();
  if (!s || !member || member.get() == s) return *this;
  if (member->inSequence || member->started || member->killed) {
    Log::Warning("Tween sequence: a tween that already runs or belongs to a sequence cannot be added.");
    return *this;
  }
  s->Place(at, member);
  // Joins leave lastStart alone, so several joins in a row all start with the last appended tween.
  if (!join) {
    s->lastStart = at;
    s->lastEnd = std::max(s->lastEnd, at + member->delay + member->FullDuration());
  }
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  auto* s = seq();
  // duration covers joined members too: after an Append of 1 s and a Join of 3 s, the next Append
  // starts at 3.
  return s ? Place(s->duration, tween.core_, false) : *this;
}
Sequence& Sequence::Append(const Sequence& sequence) { return Append(static_cast<Tween>(sequence)); }
Sequence& Sequence::Join(const Tween& tween) {
  auto* s = seq();
  return s ? Place(s->lastStart, tween.core_, true) : *this;
}
Sequence& Sequence::Join(const Sequence& sequence) { return Join(static_cast<Tween>(sequence)); }
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  return Place(atSeconds > 0 ? atSeconds : 0, tween.core_, true);
}
Sequence& Sequence::Insert(float atSeconds, const Sequence& sequence) {
  return Insert(atSeconds, static_cast<Tween>(sequence));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (auto* s = seq()) {
    double at = atSeconds > 0 ? atSeconds : 0;
    s->items.push_back({at, nullptr, std::move(callback), false});
    s->duration = static_cast<float>(std::max<double>(s->duration, at));
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  auto* s = seq();
  return s ? InsertCallback(s->duration, std::move(callback)) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = seq(); s && seconds > 0) {
    s->duration += seconds;
    // A Join after the interval starts after the gap instead of beside the earlier tween.
    s->lastStart = s->lastEnd = s->duration;
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = seq(); s && seconds > 0) {
    for (auto& item : s->items) item.at += seconds;
    s->duration += seconds;
    s->lastStart += seconds;
    s->lastEnd += seconds;
  }
  return *this;
}

// ---------------- Tweens ----------------

namespace {

struct TweenState {
  std::vector<std::shared_ptr<detail::TweenCore>> list;  // creation order
  // Depth of nested walks over the list; compacting waits for 0 so that indexes held by an outer
  // walk stay valid.
  int updating = 0;
  bool hooked = false;
};

TweenState& TS() {
  static auto* s = new TweenState();
  return *s;
}

void Compact() {
  auto& list = TS().list;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const std::shared_ptr<detail::TweenCore>& c) { return c->killed || c->inSequence; }),
             list.end());
}

const void* IdentityOf(const Trackable& target) {
  return Ref<Trackable>(const_cast<Trackable*>(&target)).Identity();
}

}  // namespace

void Tweens::EnsureHooked() {
  auto& s = TS();
  if (s.hooked) return;
  // Reset leaves this set, so the hooks are registered once per process.
  s.hooked = true;
  Loop::AddHook(LoopPhase::Tweens, [] { Tweens::Update(); });
  Scene::RegisterReset([] { Tweens::Reset(); });
}

Tween Tweens::Add(std::shared_ptr<detail::TweenCore> core) {
  EnsureHooked();
  TS().list.push_back(core);
  return Tween(std::move(core));
}

Tween Tweens::Custom(float duration, std::function<void()> startup, std::function<void(float, int32_t)> apply) {
  auto core = std::make_shared<detail::CustomTweener>();
  core->duration = duration > 0 ? duration : 0;
  core->startup = std::move(startup);
  core->apply = std::move(apply);
  return Add(core);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  auto core = std::make_shared<detail::CustomTweener>();
  core->duration = delay > 0 ? delay : 0;
  core->ease = Ease::Linear;
  core->unscaled = ignoreTimeScale;
  core->onComplete = std::move(callback);
  return Add(core);
}

Sequence Tweens::NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  // Apply reads eased progress as a time, so another ease would speed up and slow down the
  // members.
  core->ease = Ease::Linear;
  Add(core);
  Sequence s;
  s.core_ = core;
  return s;
}

int32_t Tweens::Kill(const Trackable& target, bool complete) {
  const void* id = IdentityOf(target);
  ++TS().updating;
  int32_t count = 0;
  auto& list = TS().list;
  // The size is read anew on each pass and `c` is a copy, because kill callbacks can add tweens
  // and make the vector reallocate.
  for (size_t i = 0; i < list.size(); ++i) {
    auto c = list[i];
    if (c->killed || c->inSequence || !c->hasTarget || c->target.Identity() != id) continue;
    c->Kill(complete);
    ++count;
  }
  if (--TS().updating == 0) Compact();
  return count;
}

bool Tweens::IsTweening(const Trackable& target) {
  const void* id = IdentityOf(target);
  for (auto& c : TS().list)
    if (!c->killed && !c->inSequence && c->hasTarget && c->target.Identity() == id) return true;
  return false;
}

void Tweens::KillAll(bool complete) {
  ++TS().updating;
  auto& list = TS().list;
  for (size_t i = 0; i < list.size(); ++i) {
    auto c = list[i];
    if (!c->killed && !c->inSequence) c->Kill(complete);
  }
  if (--TS().updating == 0) Compact();
}

int32_t Tweens::ActiveCount() {
  int32_t n = 0;
  for (auto& c : TS().list)
    if (!c->killed && !c->inSequence) ++n;
  return n;
}

void Tweens::SetTweensCapacity(int32_t tweeners, int32_t sequences) {
  TS().list.reserve(static_cast<size_t>(std::max(0, tweeners)) + static_cast<size_t>(std::max(0, sequences)));
}

void Tweens::Update() {
  auto& s = TS();
  ++s.updating;
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  // Tweens made during this phase start advancing in the next frame.
  const size_t n = s.list.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<detail::TweenCore> c = s.list[i];
    if (c->killed || c->inSequence || c->paused) continue;
    if (c->TargetGone()) {
      // Quietly: no update, no completion, no kill callback.
      c->onKill = nullptr;
      c->Kill(false);
      continue;
    }
    c->elapsed += c->unscaled ? unscaled : scaled;
    // elapsed includes the delay: with delay 0.5 and elapsed 0.6, Seek gets 0.1.
    if (c->elapsed < c->delay) continue;
    try {
      if (c->Seek(c->elapsed - c->delay) && !c->killed) c->Kill(false);  // a sequence's members end with it
    } catch (const std::exception& e) {
      // A throwing callback ends its own tween only.
      c->killed = true;
      Log::Exception(e);
    }
  }
  if (--s.updating == 0) Compact();
}

void Tweens::Reset() {
  auto& s = TS();
  // Sets the flag directly, so neither onKill nor onComplete runs; handles held elsewhere can keep
  // a tween alive after the list is cleared.
  for (auto& c : s.list) c->killed = true;
  s.list.clear();
  s.updating = 0;
}

}  // namespace platform
