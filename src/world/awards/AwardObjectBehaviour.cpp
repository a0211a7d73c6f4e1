/*
 * Drives an award lying in the world from its drop to its collection or expiry. Update adds up its
 * age, which decides when the collider turns on and when the award expires. Collected either
 * grants the award directly with a short rise or opens the award popup, and expiry closes that
 * popup if it is showing this award. The set of spawned objects in AwardObjectManager is kept in
 * step by OnEnable and OnDestroy.
 */
#include "world/awards/AwardObjectBehaviour.h"

#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/PopupManager.h"
#include "game/config/GameConfig.h"
#include "game/flow/GameContentTypes.h"
#include "game/state/PlayerData.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "screens/panels/InGamePanel.h"
#include "screens/popups/AwardPopup.h"
#include "world/awards/AwardObjectManager.h"

namespace CpiTemplate::Game::Scripts::Behaviours::AwardObject {

COLONY_COMPONENT(AwardObjectBehaviour, "CpiTemplate.Game.Scripts.Behaviours.AwardObject", [](auto& f) {
  f.template Inherit<AwardObjectType>();
  f.Field("_content", &AwardObjectBehaviour::_content);
  f.Field("_rotateVector", &AwardObjectBehaviour::_rotateVector);
  f.Field("_destroySecond", &AwardObjectBehaviour::_destroySecond);
});

namespace {
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::GameContentTypes;
using ::Game::Scripts::Models::PlayerData;
using Controllers::AwardObjectManager;
using Views::Popups::AwardPopup;

// The seconds after a drop before the queen can touch the award.
constexpr float kUntouchableSeconds = 1.0f;
}  // namespace

void AwardObjectBehaviour::Awake() { _collider = gameObject().GetComponent<platform::Collider>(); }

void AwardObjectBehaviour::OnEnable() {
  AwardObjectManager::SpawnedObjects.insert(platform::Ref<platform::GameObject>(&gameObject()));
  // The age is kept while the object is disabled, so an award enabled again after its first second
  // is touchable at once, while a fresh one starts with the collider off.
  if (auto* collider = _collider.Get()) collider->SetEnabled(_age >= kUntouchableSeconds);
}

void AwardObjectBehaviour::OnDestroy() {
  AwardObjectManager::SpawnedObjects.erase(platform::Ref<platform::GameObject>(&gameObject()));
}

void AwardObjectBehaviour::Update() {
  const float dt = platform::Time::deltaTime();
  _age += dt;
  if (auto* collider = _collider.Get(); collider && !collider->enabled() && _age >= kUntouchableSeconds)
    collider->SetEnabled(true);
  transform().Rotate(_rotateVector * dt);
  // The flag makes Expire run once, even if another Update comes before the object is gone.
  if (!_expired && _age >= _destroySecond) Expire();
}

void AwardObjectBehaviour::Expire() {
  _expired = true;
  AwardObjectManager::IsSpawnAbility = true;
  // Only the popup that belongs to this award is closed; one opened for another award stays.
  if (AwardPopup::CurrentAwardObject.Get() == this) {
    Close();
    AwardPopup::CurrentAwardObject = {};
  }
  platform::Scene::Destroy(&gameObject());
}

void AwardObjectBehaviour::Close() {
  if (auto* popups = ZorbitNavigation::Nav::Popup()) popups->Close(GameContentTypes::AwardPopup);
}

void AwardObjectBehaviour::Collected() {
  const TypeObject kind = GetObjectType();
  auto* popup = platform::Scene::FindObjectOfType<AwardPopup>(true);
  // The kind is set before the paths split, since both ReceiveAward and the opened popup work on
  // this same popup. The search includes inactive objects because the popup is normally closed at
  // this point.
  if (popup) popup->SetObjectType(kind);

  auto& collected = PlayerData::CollectedAwards();
  // With the setting on, the first award of each kind is given without the popup. The kind is
  // recorded before the animation, so a second award of that kind takes the popup path even while
  // the first is still rising.
  if (GameConfig::Instance().FreeButtonForOneTimeDisabled.Value && !collected.Contains(kind)) {
    collected.Add(kind);
    if (auto* panels = ZorbitNavigation::Nav::Panel())
      if (auto* inGame = dynamic_cast<::Game::Scripts::Views::Panels::InGamePanel*>(panels->ActivePanelView()))
        inGame->PlayRewardTakenTextAnimation(kind);
    platform::Ref<AwardObjectBehaviour> self(this);
    platform::Ref<AwardPopup> popupRef(popup);
    // The award is received only when the one-second rise of 2.5 units ends. Both references are
    // checked then, as either object may have been destroyed meanwhile.
    platform::TweenMoveY(transform(), transform().position().y + 2.5f, 1.0f).OnComplete([self, popupRef] {
      if (auto* p = popupRef.Get()) p->ReceiveAward();
      if (auto* award = self.Get()) platform::Scene::Destroy(&award->gameObject());
    });
    return;
  }

  auto* panels = ZorbitNavigation::Nav::Panel();
  auto* popups = ZorbitNavigation::Nav::Popup();
  // Over a lost game or the next-level popup nothing is opened, and the award is left in the world
  // until it expires.
  if (panels && panels->CompareActiveContentType(GameContentTypes::GameOverPanel)) return;
  if (popups && popups->CompareActiveContentType(GameContentTypes::NextLevelPopup)) return;
  if (popups) popups->Open(GameContentTypes::AwardPopup, ZorbitNavigation::NavigationType::Stack);
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours::AwardObject
