/*
 * Plays procedural motions on a model piece by running a state machine over named parameters.
 * SetController copies the controller's parameters into values_, keyed by name hash, and enters
 * the first state; the setters then write those values and Advance reads them to choose a
 * transition. Advance moves the clocks of the current and outgoing states, and ApplyPose turns the
 * clocks into an offset from a rest pose captured on first use. A controller named in the
 * Controller field has to be registered before Awake looks it up.
 */
#include "platform/render/Animator.h"

#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace platform {

COLONY_COMPONENT(Animator, "Platform.Render", [](auto& f) {
  f.Field("Controller", &Animator::Controller);
  f.Field("Body", &Animator::Body);
  f.Field("Speed", &Animator::speed);
  f.Field("Amplitude", &Animator::Amplitude);
});

namespace {

constexpr float kCrossFade = 0.15f;  // seconds

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Created on first use, so registration works from static initialisers in other source files;
// never deleted, so lookups during shutdown still find a live map.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Controllers() {
  static auto* map = new std::map<std::string, std::shared_ptr<const AnimatorController>>();
  return *map;
}

const char* TypeName(Type t) {
  switch (t) {
    case Type::Float: return "float";
    case Type::Int: return "int";
    case Type::Bool: return "bool";
    case Type::Trigger: return "trigger";
  }
  return "?";
}

// A motion's offset from the rest pose at phase t (cycles played).
struct Pose {
  Vector3 position;
  Vector3 euler;  // degrees
};

// A looping t of 2.25 gives phase 0.25; without looping it clamps to 1, which holds the final
// pose.
Pose Evaluate(ProceduralMotion motion, float t, bool loop) {
  const float phase = loop ? t - std::floor(t) : Mathf::Clamp01(t);
  const float wave = std::sin(2.0f * kPi * phase);
  switch (motion) {
    case ProceduralMotion::None: return {};
    case ProceduralMotion::Idle: return {{0, 0.01f * wave, 0}, {}};
    // The height uses |wave| and the roll uses wave: phases 0.25 and 0.75 both rise 0.05 but roll
    // +4 and -4 degrees, giving two steps per cycle.
    case ProceduralMotion::WalkBob: return {{0, 0.05f * std::fabs(wave), 0}, {0, 0, 4.0f * wave}};
    case ProceduralMotion::EatNod: {
      // Runs 0, 1, 0 at phases 0, 0.5 and 1, so a looping nod joins up without a jump.
      float nod = 0.5f - 0.5f * std::cos(2.0f * kPi * phase);
      return {{0, -0.02f * nod, 0.02f * nod}, {15.0f * nod, 0, 0}};
    }
    case ProceduralMotion::Attack: {
      float lunge = std::sin(kPi * phase);
      return {{0, 0, 0.15f * lunge}, {-10.0f * lunge, 0, 0}};
    }
    // Three side-to-side swings per cycle, shrinking to nothing at phase 1 so that the shake ends
    // at rest.
    case ProceduralMotion::Damaged: return {{0.04f * std::sin(6.0f * kPi * phase) * (1.0f - phase), 0, 0}, {}};
    case ProceduralMotion::Dead: {
      // Ends at 1 rather than returning to 0, so a non-looping state stays tipped over by 90
      // degrees.
      float fall = Mathf::SmoothStep(0, 1, phase);
      return {{0, -0.05f * fall, 0}, {0, 0, 90.0f * fall}};
    }
  }
  return {};
}

}  // namespace

int32_t Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char ch : name) {
    // The cast to uint8_t stops characters above 127 from being sign-extended, which would make
    // the hash depend on whether char is signed.
    h ^= static_cast<uint8_t>(ch);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

void Animator::RegisterController(const std::string& name, std::shared_ptr<const AnimatorController> controller) {
  // Registering a name again replaces the entry, but animators already running the old controller
  // keep it through their shared_ptr.
  Controllers()[name] = std::move(controller);
}

std::shared_ptr<const AnimatorController> Animator::FindController(const std::string& name) {
  auto it = Controllers().find(name);
  return it != Controllers().end() ? it->second : nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  // Enter copies state_ into previous_, so clearing it first makes the new controller start
  // without a fade and keeps an old state index from being used on the new list.
  state_ = previous_ = -1;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters)
    values_.push_back({StringToHash(p.name), p.type, p.defaultValue});
  // With no states state_ stays -1, which Advance and GetCurrentAnimatorStateInfo treat as nothing
  // to play.
  if (!controller_->states.empty()) Enter(0);
  blend_ = 1;
}

void Animator::Awake() {
  // A controller already given through SetController takes precedence over the name.
  if (controller_ || Controller.empty()) return;
  auto controller = FindController(Controller);
  if (!controller) {
    Log::Warning("Animator on \"" + gameObject().name() + "\": no controller named \"" + Controller + "\".");
    return;
  }
  SetController(std::move(controller));
}

// The first entry with this id decides: a different type ends the search with a warning. The
// pointer refers into values_, so it must not be kept across SetController.
Animator::Value* Animator::Find(int32_t id, Type type, const char* op) {
  for (Value& v : values_)
    if (v.id == id) {
      if (v.type == type) return &v;
      Log::Warning(std::string("Animator.") + op + ": the parameter is a " + TypeName(v.type) + ", not a " +
                   TypeName(type) + ".");
      return nullptr;
    }
  Log::Warning(std::string("Animator.") + op + ": parameter (hash " + std::to_string(id) + ") does not exist.");
  return nullptr;
}

// Silent, unlike the other overload, because Advance calls it each step for the speed parameter.
const Animator::Value* Animator::Find(int32_t id, Type type) const {
  for (const Value& v : values_)
    if (v.id == id && v.type == type) return &v;
  return nullptr;
}

void Animator::SetBool(int32_t id, bool v) {
  if (Value* p = Find(id, Type::Bool, "SetBool")) p->value = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(int32_t id) const {
  const Value* p = Find(id, Type::Bool);
  return p && p->value != 0;
}
void Animator::SetFloat(int32_t id, float v) {
  if (Value* p = Find(id, Type::Float, "SetFloat")) p->value = v;
}
float Animator::GetFloat(int32_t id) const {
  const Value* p = Find(id, Type::Float);
  return p ? p->value : 0.0f;
}
void Animator::SetInteger(int32_t id, int32_t v) {
  // All parameter types share float storage, which holds whole numbers exactly up to 16777216 in
  // magnitude.
  if (Value* p = Find(id, Type::Int, "SetInteger")) p->value = static_cast<float>(v);
}
int32_t Animator::GetInteger(int32_t id) const {
  const Value* p = Find(id, Type::Int);
  return p ? static_cast<int32_t>(p->value) : 0;
}
void Animator::SetTrigger(int32_t id) {
  if (Value* p = Find(id, Type::Trigger, "SetTrigger")) p->value = 1;
}
void Animator::ResetTrigger(int32_t id) {
  if (Value* p = Find(id, Type::Trigger, "ResetTrigger")) p->value = 0;
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  StateInfo info;
  if (!controller_ || state_ < 0) return info;
  const AnimatorState& s = controller_->states[static_cast<size_t>(state_)];
  info.name = s.name;
  info.shortNameHash = StringToHash(s.name);
  info.normalizedTime = time_;
  info.length = s.length;
  return info;
}

// Triggers are only collected here, since a later condition of the same transition may still fail;
// Advance clears them once the transition is taken. A parameter that isn't found fails the
// condition, even for IfNot.
bool Animator::Holds(const AnimatorCondition& c, std::vector<Value*>& triggers) {
  const int32_t id = StringToHash(c.parameter);
  for (Value& v : values_) {
    if (v.id != id) continue;
    switch (c.mode) {
      case Mode::If:
        if (v.type == Type::Trigger && v.value != 0) triggers.push_back(&v);
        return v.value != 0;
      case Mode::IfNot: return v.value == 0;
      case Mode::Greater: return v.value > c.threshold;
      case Mode::Less: return v.value < c.threshold;
      case Mode::Equals: return v.value == c.threshold;
      case Mode::NotEqual: return v.value != c.threshold;
    }
  }
  return false;
}

// A state may be entered from itself: the old clock moves to previousTime_, so the motion fades
// into its own restart.
void Animator::Enter(int state) {
  previous_ = state_;
  previousTime_ = time_;
  state_ = state;
  time_ = 0;
  blend_ = previous_ >= 0 ? 0.0f : 1.0f;
}

Transform* Animator::Target() const {
  if (Transform* body = Body.Get()) return body;
  return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void Animator::Advance(float dt) {
  if (!controller_ || state_ < 0) return;
  const auto& states = controller_->states;
  auto indexOf = [&](const std::string& name) {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == name) return static_cast<int>(i);
    return -1;
  };

  // Transitions from any state first (death and hits win), then from the current state.
  for (int pass = 0; pass < 2; ++pass) {
    bool taken = false;
    for (const AnimatorTransition& tr : controller_->transitions) {
      const bool fromAny = tr.from.empty();
      // Pass 0 keeps only any-state transitions; pass 1 keeps only those whose from names the
      // current state. Within a pass, list order sets the priority.
      if (pass == 0 ? !fromAny : fromAny || tr.from != states[static_cast<size_t>(state_)].name) continue;
      if (fromAny && !states[static_cast<size_t>(state_)].acceptsAnyStateTransitions) continue;
      int to = indexOf(tr.to);
      // Without the to == state_ test, an any-state transition whose condition stays true would
      // restart its state on every step.
      if (to < 0 || (fromAny && to == state_)) continue;
      // time_ counts cycles, not seconds, and hasn't yet been moved by this step: an exitTime of 2
      // waits for two full cycles.
      if (tr.hasExitTime && time_ < tr.exitTime) continue;
      std::vector<Value*> triggers;
      bool ok = true;
      for (const AnimatorCondition& c : tr.conditions) ok = ok && Holds(c, triggers);
      if (!ok) continue;
      for (Value* t : triggers) t->value = 0;
      Enter(to);
      taken = true;
      break;
    }
    if (taken) break;
  }

  const AnimatorState& s = states[static_cast<size_t>(state_)];
  float rate = speed * s.speed;
  if (!s.speedParameter.empty())
    if (const Value* p = Find(StringToHash(s.speedParameter), Type::Float)) rate *= p->value;
  // With dt 0.1, a rate of 2 and a length of 0.5, the clock gains 0.4 cycles. The lower bound on
  // length avoids dividing by zero.
  time_ += dt * rate / std::max(s.length, 0.001f);
  if (previous_ >= 0) {
    const AnimatorState& ps = states[static_cast<size_t>(previous_)];
    // The outgoing motion keeps running so that it doesn't freeze while it fades out.
    previousTime_ += dt * speed * ps.speed / std::max(ps.length, 0.001f);
  }
  blend_ = std::min(1.0f, blend_ + dt / kCrossFade);
  ApplyPose();
}

void Animator::ApplyPose() {
  Transform* body = Target();
  if (!body) return;
  Transform& target = *body;
  // The rest pose must be read before the first offset is written. Every later pose is built from
  // it, so offsets don't add up from frame to frame.
  if (!hasRest_) {
    restPosition_ = target.localPosition();
    restRotation_ = target.localRotation();
    hasRest_ = true;
  }
  const auto& states = controller_->states;
  const AnimatorState& s = states[static_cast<size_t>(state_)];
  Pose pose = Evaluate(s.motion, time_, s.loop);
  if (previous_ >= 0 && blend_ < 1) {
    const AnimatorState& ps = states[static_cast<size_t>(previous_)];
    Pose from = Evaluate(ps.motion, previousTime_, ps.loop);
    pose.position = Vector3::LerpUnclamped(from.position, pose.position, blend_);
    pose.euler = Vector3::LerpUnclamped(from.euler, pose.euler, blend_);
  }
  target.SetLocalPosition(restPosition_ + pose.position * Amplitude);
  // Multiplying on the right turns the piece about its own rest axes. An Amplitude of 2 makes a 15
  // degree nod 30 degrees.
  target.SetLocalRotation(restRotation_ * Quaternion::Euler(pose.euler * Amplitude));
}

void Animator::LateUpdate() { Advance(Time::deltaTime()); }

void Animator::OnDisable() {
  // Back to the rest pose, so a pooled model comes back upright.
  Transform* target = Target();
  if (!hasRest_ || !target) return;
  target->SetLocalPosition(restPosition_);
  target->SetLocalRotation(restRotation_);
  // The next ApplyPose captures the rest pose afresh, so a piece moved while disabled keeps its
  // new place. State and clocks are left alone and resume where they stopped.
  hasRest_ = false;
}

}  // namespace platform
