/*
 * Plays the visual answer to UpgradeController::UpgradeAnt. Start records the models' rest scales
 * and then subscribes; a press leads to PlayUpgradeEffect, which tweens one model and spawns a
 * copy of the particle template. The scale and the burst are independent, so a missing model or
 * template drops only its own part.
 */
#include "game/economy/UpgradeEffectController.h"

#include "game/economy/UpgradeController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace CpiTemplate::Game::Scripts::Controllers {

void UpgradeEffectController::Start() {
  if (platform::Transform* t = _queenModel.Get()) _queenRestScale = t->localScale();
  if (platform::Transform* t = _helperAntsModel.Get()) _helperAntsRestScale = t->localScale();
  // With an own scale of 2 the worker's rest scale is 3.5, and a punch peaks at 4.2.
  if (platform::Transform* t = _workerModel.Get()) _workerRestScale = t->localScale() * kWorkerRestFactor;
  platform::Ref<UpgradeEffectController> self(this);
  // The handler holds a Ref rather than a raw pointer and checks it on each call.
  _subscriptions.Add(UpgradeController::UpgradeAnt, [self](UpgradeAntType ant, UpgradeType type) {
    if (UpgradeEffectController* s = self.Get()) s->PlayUpgradeEffect(ant, type);
  });
}

void UpgradeEffectController::OnDestroy() { _subscriptions.Clear(); }

void UpgradeEffectController::PlayUpgradeEffect(UpgradeAntType ant, UpgradeType type) {
  const bool worker = ant == UpgradeAntType::Worker;
  // Capacity and Income count as helper upgrades only when the ant is not Worker; a worker's
  // Capacity upgrade still punches the worker model.
  const bool helper = !worker && (type == UpgradeType::Capacity || type == UpgradeType::Income);
  const platform::Ref<platform::Transform>& model = worker ? _workerModel : helper ? _helperAntsModel : _queenModel;
  const platform::Vector3 rest = worker ? _workerRestScale : helper ? _helperAntsRestScale : _queenRestScale;

  if (platform::Transform* t = model.Get()) {
    // Both targets derive from the recorded rest scale and not from the current one, so repeated
    // presses do not make the model grow step by step.
    platform::Tweens::NewSequence()
        .Append(platform::TweenScale(*t, rest * kPunchFactor, _tweenDuration))
        .Append(platform::TweenScale(*t, rest, _tweenDuration))
        .SetTarget(*t);
  }

  platform::ParticleSystem* burst = _upgradeParticle.Get();
  if (!burst) return;
  // Moves the template itself, which gives the copy a starting position even when the target model
  // below is missing.
  burst->transform().SetPosition(transform().position());
  platform::GameObject* copy = platform::Scene::Instantiate(burst->gameObject(), &transform());
  auto* system = copy ? copy->GetComponent<platform::ParticleSystem>() : nullptr;
  if (!system) return;
  // Set before the copy is activated, so that the explicit Play call starts the burst.
  system->main.playOnAwake = false;
  system->main.stopAction = platform::ParticleSystemStopAction::Destroy;
  // Helper upgrades punch the helper model, but their burst appears at the queen.
  const platform::Transform* at = (worker ? _workerModel : _queenModel).Get();
  if (at) copy->transform().SetPosition(at->position());
  copy->SetActive(true);
  system->Play();
}

void UpgradeEffectController::DescribeFields(platform::FieldList<UpgradeEffectController>& fields) {
  fields.Field("_helperAntsModel", &UpgradeEffectController::_helperAntsModel);
  fields.Field("_workerModel", &UpgradeEffectController::_workerModel);
  fields.Field("_queenModel", &UpgradeEffectController::_queenModel);
  fields.Field("_upgradeParticle", &UpgradeEffectController::_upgradeParticle);
}

COLONY_COMPONENT(UpgradeEffectController, "CpiTemplate.Game.Scripts.Controllers",
                 [](auto& f) { UpgradeEffectController::DescribeFields(f); });

}  // namespace CpiTemplate::Game::Scripts::Controllers
