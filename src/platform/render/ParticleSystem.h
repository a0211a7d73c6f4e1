#pragma once
// Simple particle systems: emission by rate and bursts from a point or a cone, lifetime, start
// speed, size and colour, gravity, duration and looping; drawn as round camera-facing billboards.
// Simulated on game time in Update, headless too, so IsAlive and the stopped callback follow
// time exactly. Child systems (on child objects) play, stop and count with their parent.
//
// Stopping: a system stops when it no longer emits (Stop, or a non-looping system past its
// duration) and its last particle has died; then, by `stopAction`, every component of its object
// gets OnParticleSystemStopped (Callback), the object is deactivated (Disable) or destroyed
// (Destroy).

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/render/InstanceBatch.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace platform {

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct ParticleBurst {
  float time = 0;     // seconds after the start of each cycle
  int32_t count = 10;
  static void Fields(FieldList<ParticleBurst>& f);
};

class ParticleSystem : public Component {
 public:
  // The main module.
  struct MainModule {
    static void Fields(FieldList<MainModule>& f);
    float duration = 1;
    bool loop = false;
    float startLifetime = 1;
    float startSpeed = 3;
    float startSize = 0.2f;
    Color startColor = Color::white();
    float gravityModifier = 1;  // times 9.81 m/s² downwards
    int32_t maxParticles = 1000;
    bool playOnAwake = true;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::Callback;
  };
  MainModule main;

  // Emission.
  float rateOverTime = 0;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  // Shape: directions within `coneAngle` degrees of the object's up (180 = every direction),
  // from points within `radius` of the object.
  float coneAngle = 25;
  float radius = 0;
  int32_t randomSeed = 0;  // 0: a fresh seed each play
  MaterialPtr material;     // null: the shared soft-particle material

  // Play, Stop and Clear act on the child systems too unless told otherwise.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits `count` particles now.
  void Emit(int32_t count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // True while it plays or has live particles, counting child systems unless told otherwise.
  bool IsAlive(bool withChildren = true) const;
  int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
  float time() const { return time_; }

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  // Billboards facing `cameraRotation`, appended to `out`.
  void AppendBillboards(Quaternion cameraRotation, std::vector<InstanceData>& out) const;
  // Advances the simulation (Update calls it with the frame's game delta).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class F>
  void ForEachSystem(bool withChildren, F f);
  void Spawn(int32_t count);
  void Finish();

  std::vector<Particle> particles_;
  Random random_;
  float time_ = 0;         // within the current cycle
  float emitCarry_ = 0;    // fractional particles owed by the rate
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool started_ = false;   // played and not yet reported stopped
};

}  // namespace platform
