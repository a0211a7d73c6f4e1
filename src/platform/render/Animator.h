#pragma once
// The animator: named bool, float, int and trigger parameters (set by name or by a cached id)
// drive a small state machine whose states play procedural motions of a model's piece (walk
// bob, eat nod, attack lunge, damage shake, fall over). Controllers are shared descriptions,
// registered by name at start-up (RegisterController) and named by the animators.
//
// Each LateUpdate (game time): the first transition whose conditions hold is taken (from any
// state, then from the current state), triggers it tests are consumed, and the state's motion
// advances at its speed times the animator's speed (times its speed parameter, if it has one).
// Changing state cross-fades the motions over a short time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace platform {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class ProceduralMotion { None, Idle, WalkBob, EatNod, Attack, Damaged, Dead };

struct AnimatorParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: non-zero is true
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  ProceduralMotion motion = ProceduralMotion::Idle;
  float length = 1;  // seconds per cycle at speed 1
  bool loop = true;  // a non-looping motion holds its last pose
  float speed = 1;
  std::string speedParameter;        // a float parameter multiplying the speed; empty: none
  bool acceptsAnyStateTransitions = true;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // With exit time the transition waits until the state's normalised time reaches exitTime.
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;  // the first is the default state
  std::vector<AnimatorTransition> transitions;
};

class Animator : public Component {
 public:
  std::string Controller;  // a registered controller's name; empty: none until SetController
  // The piece the motions move; empty: this object's first child (a model's root piece), so
  // the object itself stays where the game puts it. No child: no motion.
  Ref<Transform> Body;
  float speed = 1;                 // playback rate
  float Amplitude = 1;             // scales the motions (models of other sizes)

  static int32_t StringToHash(std::string_view name);
  static void RegisterController(const std::string& name, std::shared_ptr<const AnimatorController> controller);
  // The registered controller of that name, or null.
  static std::shared_ptr<const AnimatorController> FindController(const std::string& name);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // An unknown parameter (or one of another type) warns and is ignored; reads give 0/false.
  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  void SetBool(int32_t id, bool v);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int32_t id) const;
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  void SetFloat(int32_t id, float v);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int32_t id) const;
  void SetInteger(std::string_view name, int32_t v) { SetInteger(StringToHash(name), v); }
  void SetInteger(int32_t id, int32_t v);
  int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int32_t GetInteger(int32_t id) const;
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int32_t id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int32_t id);

  struct StateInfo {
    int32_t shortNameHash = 0;
    std::string name;
    float normalizedTime = 0;  // cycles played in this state
    float length = 0;
    bool IsName(std::string_view n) const { return name == n; }
  };
  StateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

  // Steps the state machine and the motion by `dt` seconds (LateUpdate does it).
  void Advance(float dt);

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Value {
    int32_t id;
    AnimatorControllerParameterType type;
    float value;
  };
  Value* Find(int32_t id, AnimatorControllerParameterType type, const char* op);
  const Value* Find(int32_t id, AnimatorControllerParameterType type) const;
  bool Holds(const AnimatorCondition& c, std::vector<Value*>& triggers);
  void Enter(int state);
  void ApplyPose();
  Transform* Target() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  int state_ = -1, previous_ = -1;
  float time_ = 0, previousTime_ = 0, blend_ = 1;
  bool hasRest_ = false;
  Vector3 restPosition_;
  Quaternion restRotation_;
};

}  // namespace platform
