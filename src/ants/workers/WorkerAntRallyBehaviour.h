#pragma once
// The queen's rally near a worker: while the worker is inside the queen's "RallyWorkerTrigger"
// zone its agent walks faster by the rally upgrade (the speed kept within 1..1.5), with a rally
// particle on the worker; the buff comes off 0.2 s (real time) after it leaves. Any later speed
// refresh of the worker replaces the buffed speed.

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class WorkerAntBehaviour;

class WorkerAntRallyBehaviour : public platform::Component {
 public:
  static constexpr float kMinSpeed = 1.0f;
  static constexpr float kMaxSpeed = 1.5f;
  static constexpr float kBuffOffDelay = 0.2f;

  // Editor-set.
  platform::Ref<WorkerAntBehaviour> _workerAnt;
  platform::Ref<platform::ParticleSystem> _upgradeParticle;
  platform::Ref<platform::ParticleSystem> _insideRallyParticle;
  platform::Ref<platform::Transform> _upgradeParticlePos;

  bool BuffApplied() const { return _isInsideParticleSpawned; }
  float AppliedBuff() const { return _appliedBuff; }

  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void Start() override;
  void OnDestroy() override;

 private:
  static bool IsRally(platform::Collider& other);
  void SetSpeed(float speed);
  // A pooled copy of `prefab` placed like `_upgradeParticle` under this component's parent.
  platform::ParticleSystem* SpawnParticle(platform::ParticleSystem* prefab);
  void OnQueenRallyChanged();

  bool _isInsideParticleSpawned = false;
  platform::Ref<platform::ParticleSystem> _activeRallyParticle;
  float _appliedBuff = 0;
  platform::EventToken _rallyToken;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
