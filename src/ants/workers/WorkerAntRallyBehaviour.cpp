/*
 * Speeds a worker up when it enters the queen's rally trigger and shows the matching particles.
 * Entering adds a buff to the agent's speed, and leaving takes the same amount off after a delay;
 * `_isInsideParticleSpawned` pairs the two, so at most one buff is applied at a time. Separately,
 * a change of the rally upgrade plays a burst at the worker without touching its speed.
 */
#include "ants/workers/WorkerAntRallyBehaviour.h"

#include <algorithm>

#include "ants/queen/QueenAntBehaviour.h"
#include "ants/workers/WorkerAntBehaviour.h"
#include "framework/pool/TolvObjectPoolManager.h"
#include "framework/timers/CoroutineController.h"
#include "game/config/GameConfig.h"
#include "game/state/PlayerData.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(WorkerAntRallyBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_workerAnt", &WorkerAntRallyBehaviour::_workerAnt);
  f.Field("_upgradeParticle", &WorkerAntRallyBehaviour::_upgradeParticle);
  f.Field("_insideRallyParticle", &WorkerAntRallyBehaviour::_insideRallyParticle);
  f.Field("_upgradeParticlePos", &WorkerAntRallyBehaviour::_upgradeParticlePos);
});

namespace {

using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using GrynToolbox::Packages::TolvObjectPool::TolvObjectPoolManager;

}  // namespace

// The layer alone is not enough: the trigger's direct parent also has to carry the queen's
// component.
bool WorkerAntRallyBehaviour::IsRally(platform::Collider& other) {
  platform::GameObject& object = other.gameObject();
  if (platform::LayerMask::LayerToName(object.layer()) != "RallyWorkerTrigger") return false;
  platform::Transform* parent = object.transform().parent();
  return parent && parent->gameObject().GetComponent<QueenAntBehaviour>();
}

void WorkerAntRallyBehaviour::SetSpeed(float speed) {
  WorkerAntBehaviour* worker = _workerAnt.Get();
  if (platform::NavMeshAgent* agent = worker ? worker->Agent() : nullptr)
    agent->speed = std::clamp(speed, kMinSpeed, kMaxSpeed);
}

platform::ParticleSystem* WorkerAntRallyBehaviour::SpawnParticle(platform::ParticleSystem* prefab) {
  platform::ParticleSystem* copy = TolvObjectPoolManager::Spawn(prefab, transform().parent());
  if (!copy) return nullptr;
  // Both kinds of particle take their local place and rotation from `_upgradeParticle`, whichever
  // prefab is spawned.
  if (platform::ParticleSystem* placement = _upgradeParticle.Get()) {
    copy->transform().SetLocalPosition(placement->transform().localPosition());
    copy->transform().SetLocalRotation(placement->transform().localRotation());
  }
  copy->Play();
  return copy;
}

void WorkerAntRallyBehaviour::OnTriggerEnter(platform::Collider& other) {
  // The flag stays set during the delay after leaving, so coming back within that time adds no
  // second buff.
  if (!IsRally(other) || _isInsideParticleSpawned) return;
  WorkerAntBehaviour* worker = _workerAnt.Get();
  platform::NavMeshAgent* agent = worker ? worker->Agent() : nullptr;
  if (!agent) return;
  // Kept in a field so that the removal subtracts what was computed on entry: 2 levels at 0.5 give
  // 1, and 1 comes off even if a third level is bought in between.
  _appliedBuff = static_cast<float>(PlayerData::QueenRallyWorkersUpgrade()) *
                 GameConfig::Instance().QueenAntRallyWorkerSpeedUpgradeMultiplier;
  SetSpeed(agent->speed + _appliedBuff);
  _isInsideParticleSpawned = true;
  if (!_activeRallyParticle) _activeRallyParticle = SpawnParticle(_insideRallyParticle.Get());
}

void WorkerAntRallyBehaviour::OnTriggerExit(platform::Collider& other) {
  if (!IsRally(other) || !_isInsideParticleSpawned) return;
  if (platform::ParticleSystem* particle = _activeRallyParticle.Get()) TolvObjectPoolManager::Recycle(particle);
  _activeRallyParticle.Reset();
  platform::Ref<WorkerAntRallyBehaviour> self(this);
  ZorbitCoroutine::CoroutineController::DoAfterGivenTime(kBuffOffDelay, [self] {
    WorkerAntRallyBehaviour* rally = self.Get();
    // Leaving twice within the delay starts two timers; the first takes the buff off and clears
    // the flag, and the second stops here.
    if (!rally || !rally->_isInsideParticleSpawned) return;
    WorkerAntBehaviour* worker = rally->_workerAnt.Get();
    if (platform::NavMeshAgent* agent = worker ? worker->Agent() : nullptr) rally->SetSpeed(agent->speed - rally->_appliedBuff);
    rally->_isInsideParticleSpawned = false;
  });
}

void WorkerAntRallyBehaviour::Start() {
  platform::Ref<WorkerAntRallyBehaviour> self(this);
  _rallyToken = PlayerData::QueenRallyChanged.Subscribe([self] {
    if (auto* rally = self.Get()) rally->OnQueenRallyChanged();
  });
}

// The event belongs to PlayerData rather than to this object, so the subscription has to be given
// back.
void WorkerAntRallyBehaviour::OnDestroy() { PlayerData::QueenRallyChanged.Unsubscribe(_rallyToken); }

void WorkerAntRallyBehaviour::OnQueenRallyChanged() { SpawnParticle(_upgradeParticle.Get()); }

}  // namespace CpiTemplate::Game::Scripts::Behaviours
