/*
 * Switches the game between its home and outside states when something enters the checker's
 * trigger. _isOutOfBase is fixed per checker and selects QueenLeaves or QueenComesHome, which
 * change the camera, knives and sound together. The two also hand the better-selling time back and
 * forth: coming home stores what is left in PlayerData, and leaving starts a cooldown with it.
 * queen.IsOutOfBase guards that exchange: it is true after coming home and false after leaving.
 */
#include "world/buildings/BaseCheckerBehaviour.h"

#include "ants/queen/QueenAntBehaviour.h"
#include "ants/queen/QueenAntCameraController.h"
#include "ants/queen/QueenAntKnivesBehaviour.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "game/config/GameConfig.h"
#include "game/economy/CooldownController.h"
#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "screens/panels/InGamePanel.h"
#include "world/awards/AwardObjectManager.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

namespace {

using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::PlayerData;
using Controllers::CooldownController;
using Controllers::EffectType;

// The object whose cooldown carries better selling.
platform::GameObject& SellQualityHolder(QueenAntBehaviour& queen) {
  // Leaving and coming home must get the same object here, because the cooldown started on it is
  // later read and ended through it.
  platform::GameObject* named = platform::Scene::Find("QueenAnt");
  return named ? *named : queen.gameObject();
}

Controllers::SoundController* Sounds() {
  auto* game = ::Game::Scripts::Controllers::GameController::Instance();
  return game ? game->SoundController.Get() : nullptr;
}

}  // namespace

COLONY_COMPONENT(BaseCheckerBehaviour, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("_isOutOfBase", &BaseCheckerBehaviour::_isOutOfBase); });

void BaseCheckerBehaviour::Awake() {
  _inGamePanel = platform::Scene::FindObjectOfType<::Game::Scripts::Views::Panels::InGamePanel>(true);
}

void BaseCheckerBehaviour::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& contact = other.gameObject();
  if (auto* camera = contact.GetComponentInParent<QueenAntCameraController>())
    if (auto* queen = contact.GetComponentInParent<QueenAntBehaviour>()) {
      if (_isOutOfBase)
        QueenLeaves(*queen, *camera);
      else
        QueenComesHome(*queen, *camera);
    }
  // The award flag and the panel below do not depend on the queen branch; they follow _isOutOfBase
  // for whatever contact came in.
  if (auto* awards = contact.GetComponentInParent<Controllers::AwardObjectManager>()) awards->IsOutBase = _isOutOfBase;
  if (auto* panel = _inGamePanel.Get()) panel->ToggleRewardPowerUpContainer(_isOutOfBase);
}

void BaseCheckerBehaviour::QueenLeaves(QueenAntBehaviour& queen, QueenAntCameraController& camera) {
  const float stored = PlayerData::SellQualityRemainingDuration();
  // The flag is cleared further down, so crossing a second outside checker does not restart the
  // cooldown from the stored value. With 12 s stored, the raised sell value lasts 12 s and then
  // 1.0 is raised.
  if (queen.IsOutOfBase && stored > 0) {
    SellQualityIncreased.Raise(GameConfig::Instance().SellQualityValue);
    CooldownController::SetCooldown(SellQualityHolder(queen), EffectType::SellQuality, stored,
                                    [] { SellQualityIncreased.Raise(1.0f); });
  }
  camera.FollowCamOutOfBaseView();
  if (auto* knives = queen.KnivesBehaviour.Get()) knives->StartToRotateKnives();
  queen.IsOutOfBase = false;
  if (auto* sounds = Sounds()) sounds->IncreaseSoundsVolume();
}

void BaseCheckerBehaviour::QueenComesHome(QueenAntBehaviour& queen, QueenAntCameraController& camera) {
  if (!queen.IsOutOfBase) {
    platform::GameObject& holder = SellQualityHolder(queen);
    // Read before the cooldown is ended, since the time left is what gets stored: 12 s less 5 s
    // spent outside keeps 7 s for the next trip.
    const float remaining = CooldownController::GetRemainingTime(holder, EffectType::SellQuality);
    // Zero is stored too, so an effect that ran out outside is not started again at the next
    // departure.
    PlayerData::SetSellQualityRemainingDuration(remaining);
    if (remaining > 0) CooldownController::SetComplete(holder, EffectType::SellQuality, false);
  }
  camera.FollowCamBaseView();
  if (auto* knives = queen.KnivesBehaviour.Get()) knives->StopKnives();
  queen.IsOutOfBase = true;
  if (auto* sounds = Sounds()) sounds->DecreaseSoundsVolume();
  if (auto* popups = ZorbitNavigation::Nav::Popup()) popups->Close("AwardPopup");
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
