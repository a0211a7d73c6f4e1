/*
 * Shows an award, takes the claim and grants the effect. SetObjectType must run before a claim,
 * because it fixes both the kind and whether that kind costs a video. A claim announces itself,
 * closes the popup and then either grants at once or starts a rewarded video whose result leads to
 * the same grant. Static events carry the outcome to listeners, and they are cleared by a scene
 * reset hook.
 */
#include "screens/popups/AwardPopup.h"

#include "framework/connectivity/InternetConnectionController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "game/config/GameConfig.h"
#include "game/economy/CooldownController.h"
#include "game/economy/InfiniteCapacityController.h"
#include "game/flow/GameContentTypes.h"
#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiTweens.h"
#include "screens/elements/RewardedButtonBehaviour.h"
#include "screens/elements/RewardedPowerUpButtonElement.h"
#include "world/awards/AwardNumbering.h"
#include "world/awards/AwardObjectManager.h"

namespace CpiTemplate::Game::Scripts::Views::Popups {

COLONY_COMPONENT(AwardPopup, "CpiTemplate.Game.Scripts.Views.Popups", [](auto& f) {
  f.Field("_awardImages", &AwardPopup::_awardImages);
  f.Field("_infiniteCapacityImage", &AwardPopup::_infiniteCapacityImage);
  f.Field("_wideKnivesImage", &AwardPopup::_wideKnivesImage);
  f.Field("_sellQualityImage", &AwardPopup::_sellQualityImage);
  f.Field("_claimWithAdImage", &AwardPopup::_claimWithAdImage);
  f.Field("_claimWithoutAdImage", &AwardPopup::_claimWithoutAdImage);
  f.Field("_handImage", &AwardPopup::_handImage);
  f.Field("_AwardImageBGRectTransform", &AwardPopup::_AwardImageBGRectTransform);
  f.Field("_backgroundBlacken", &AwardPopup::_backgroundBlacken);
  f.template Inherit<ZorbitNavigation::PopupView>();
});

namespace {
using ::Game::Scripts::Models::GameConfig;
using ::Game::Scripts::Models::GameContentTypes;
using ::Game::Scripts::Models::PlayerData;
using Behaviours::AwardObject::AwardNumbering;
using Controllers::AwardObjectManager;
using Controllers::CooldownController;
using Controllers::EffectType;

// Static events and the current award outlive any one popup, so without this reset their old
// subscribers and references would carry over.
const bool kStaticsReset = [] {
  platform::Scene::RegisterReset([] {
    AwardPopup::SellQuality.Clear();
    AwardPopup::InfinityAward.Clear();
    AwardPopup::KnifeAward.Clear();
    AwardPopup::DestroyAward.Clear();
    AwardPopup::StartAwardAction.Clear();
    AwardPopup::CurrentAwardObject = {};
  });
  return true;
}();

// The claim button's click, as the scene binds it.
const bool kClaimRegistered = platform::ui::UiMethods::Register<AwardPopup>(
    "AwardPopup.PressRewardedButton", [](AwardPopup& popup, int32_t) { popup.PressRewardedButton(); });

void SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void AwardPopup::Awake() {
  _rectTransform = gameObject().GetComponent<platform::ui::RectTransform>();
  // The position set in the scene is taken as the hidden one, so it must be read before
  // OpeningAnimation first moves the popup. Without a RectTransform the default of 640 stays.
  if (auto* rect = _rectTransform.Get()) _hiddenRectPosY = rect->anchoredPosition.y;
  _rewardedButtonBehaviour = gameObject().GetComponent<::Game::Scripts::Views::Elements::RewardedButtonBehaviour>();
  // Read before any pulse has run; a later reading could catch the hand partly shrunk.
  if (auto* hand = _handImage.Get()) _handInitialScale = hand->transform().localScale();
}

void AwardPopup::OnEnable() {
  // The background ignores raycasts while the popup is enabled and takes them again once it is
  // disabled.
  ToggleBackgroundRaycastTarget(false);
  if (auto* hand = _handImage.Get()) hand->transform().SetLocalScale(_handInitialScale);
}

void AwardPopup::OnDisable() { ToggleBackgroundRaycastTarget(true); }

void AwardPopup::ToggleBackgroundRaycastTarget(bool isActive) {
  if (auto* background = _backgroundBlacken.Get()) background->raycastTarget = isActive;
}

void AwardPopup::SetObjectType(TypeObject objectType) {
  _objectType = objectType;
  // All images are hidden first, because the popup is reused and may still show the previous kind.
  for (const auto& image : _awardImages) SetShown(image, false);
  switch (objectType) {
    case TypeObject::InfiniteCapacity: SetShown(_infiniteCapacityImage, true); break;
    case TypeObject::WideKnives: SetShown(_wideKnivesImage, true); break;
    case TypeObject::SellQuality: SetShown(_sellQualityImage, true); break;
  }
  // Kept as a snapshot for PressRewardedButton, so the claim follows the face the player was
  // shown. For a first WideKnives this is false and the free face appears; the next time it is
  // true and the ad face appears.
  _isCollectedBefore = PlayerData::CollectedAwards().Contains(objectType);
  SetShown(_claimWithAdImage, _isCollectedBefore);
  SetShown(_claimWithoutAdImage, !_isCollectedBefore);
}

void AwardPopup::CloseButtonClicked() {
  // Closing without a claim lets awards spawn again, but raises no DestroyAward and adds nothing
  // to the collected kinds, so a first award stays free.
  AwardObjectManager::IsSpawnAbility = true;
  PopupView::CloseButtonClicked();
}

void AwardPopup::OpeningAnimation() {
  auto* rect = _rectTransform.Get();
  if (rect) rect->anchoredPosition = platform::Vector2(0, _hiddenRectPosY);
  // Called before the slide begins, so the popup counts as opened, with its close button visible,
  // during the 0.4 s of movement.
  OnOpened();
  SetCloseButtonVisibility(true);
  if (rect) platform::ui::TweenAnchorPosY(*rect, 0.0f, 0.4f);

  // An endless turn from an earlier opening would otherwise keep setting the same rotation as the
  // new one.
  _backgroundTurn.Kill();
  if (auto* background = _AwardImageBGRectTransform.Get()) {
    platform::Transform& t = background->transform();
    t.SetLocalRotation(platform::Quaternion::identity());
    platform::Ref<platform::Transform> turned(&t);
    // Each loop adds 90 degrees in 5 s, and Incremental starts the next loop where the last ended:
    // 0 to 90, 90 to 180 and so on. With linear easing that is a steady 18 degrees a second, a
    // full turn in 20 s.
    _backgroundTurn = platform::Tweens::To<float>([] { return 0.0f; },
                                                  [turned](float degrees) {
                                                    if (auto* bg = turned.Get())
                                                      bg->SetLocalRotation(platform::Quaternion::Euler(0, 0, degrees));
                                                  },
                                                  90.0f, 5.0f)
                          .SetEase(platform::Ease::Linear)
                          .SetLoops(-1, platform::LoopType::Incremental)
                          .SetTarget(t);
  }

  if (auto* hand = _handImage.Get()) {
    platform::Transform& t = hand->transform();
    // The old pulse must stop before the scale is reset, or it would overwrite the reset.
    platform::Tweens::Kill(t);
    t.SetLocalScale(_handInitialScale);
    // Shrinks to 40% of the initial scale in 0.6 s and back in another 0.6 s, without end.
    platform::TweenScale(t, _handInitialScale * 0.4f, 0.6f)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Yoyo);
  }
}

void AwardPopup::ClosingAnimation() {
  // The turn loops forever, so it has to be killed explicitly; the popup then closes at once, with
  // no slide out.
  _backgroundTurn.Kill();
  ClosePopupNow();
}

void AwardPopup::PressRewardedButton() {
  AwardObjectManager::IsSpawnAbility = true;
  // Raised before the free and video paths part, so listeners hear of the claim whichever way it
  // ends.
  DestroyAward.Raise();
  if (auto* popups = ZorbitNavigation::Nav::Popup()) popups->Close(GameContentTypes::AwardPopup);
  if (_isCollectedBefore) {
    StartVideo();
    return;
  }
  // Recorded on the free path only, so the next popup of this kind asks for a video.
  PlayerData::CollectedAwards().Add(_objectType);
  ReceiveAward();
}

void AwardPopup::StartVideo() {
  // Checked first, so an offline player gets the overlay and no video is requested.
  if (!ZorbitUtils::InternetConnectionController::HasConnection()) {
    if (auto* overlays = ZorbitNavigation::Nav::Overlay())
      overlays->Open(ZorbitNavigation::CommonContentTypes::NoInternetOverlay);
    return;
  }
  auto* button = _rewardedButtonBehaviour.Get();
  if (!button) return;
  platform::Ref<AwardPopup> self(this);
  platform::Ref<::Game::Scripts::Views::Elements::RewardedButtonBehaviour> buttonRef(button);
  button->StartRewarded(
      [self, buttonRef](bool connected) {
        auto* popup = self.Get();
        auto* b = buttonRef.Get();
        // The result is awaited only if the connection succeeded and both objects still exist when
        // the callback arrives.
        if (!connected || !popup || !b) return;
        // Removing an earlier subscription keeps one watched video from granting the award twice.
        b->AdResulted.Unsubscribe(popup->_adResultedToken);
        popup->_adResultedToken = b->AdResulted.Subscribe([self](bool watched) {
          if (auto* p = self.Get()) p->OnAdResulted(watched);
        });
      },
      "");
}

void AwardPopup::OnAdResulted(bool watched) {
  // The subscription serves a single result, so it ends here whether or not the video was watched.
  if (auto* button = _rewardedButtonBehaviour.Get()) button->AdResulted.Unsubscribe(_adResultedToken);
  _adResultedToken = {};
  if (!watched) {
    platform::Log::Info("Rewarded could not be watched");
    return;
  }
  platform::Log::Info("Watched rewarded");
  ReceiveAward();
}

void AwardPopup::ReceiveAward() {
  // Reached from both the free claim and the watched video, and it relies on _objectType still
  // holding the kind that was claimed.
  switch (_objectType) {
    case TypeObject::InfiniteCapacity:
      if (auto* capacity = Controllers::InfiniteCapacityController::Instance()) capacity->MakeInfiniteCapacity();
      InfinityAward.Raise();
      break;
    case TypeObject::WideKnives:
      // The link is a callable that may be unset, so it is tested first; KnifeAward is raised
      // either way.
      if (Elements::WideKnivesLink::MakeWiderKnives) Elements::WideKnivesLink::MakeWiderKnives();
      KnifeAward.Raise();
      break;
    case TypeObject::SellQuality:
      ::Game::Scripts::Controllers::GameController::DoAfterInitialized([] {
        // The configuration is read inside the deferred call, so its values are those in force
        // once the game is initialised. The multiplier goes out first, then the cooldown on the
        // queen sends 1 when its duration ends.
        const GameConfig& config = GameConfig::Instance();
        SellQuality.Raise(config.SellQualityValue.Value);
        if (platform::GameObject* queen = platform::Scene::Find("QueenAnt"))
          CooldownController::SetCooldown(*queen, EffectType::SellQuality,
                                          static_cast<float>(config.SellQualityDuration.Value),
                                          [] { SellQuality.Raise(1.0f); });
      });
      // This runs outside the deferred call and does not wait for it. The first sell-quality grant
      // sets the flag; each later one reports the award's index instead.
      if (PlayerData::IsSpecialSellTaken())
        PlayerData::FireAwardTaken(AwardNumbering::AwardTakenIndex(TypeObject::SellQuality));
      else
        PlayerData::SetIsSpecialSellTaken(true);
      break;
  }
}

}  // namespace CpiTemplate::Game::Scripts::Views::Popups
