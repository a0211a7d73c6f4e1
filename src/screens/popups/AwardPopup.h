#pragma once
// The award popup: shows the kind of a picked-up award and grants it, free the first time a kind
// is collected and for a watched rewarded video afterwards. The claim removes the award from the
// field and closes the popup before anything is granted, so a declined or failed video loses it.
// It slides in from below, the award image's background turns and a hand pulses over the claim
// button. Its static events tell the award spawner, the basket and the helper ant what happened.

#include <vector>

#include "framework/navigation/ContentParams.h"
#include "framework/navigation/PopupView.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "world/awards/AwardObjectBehaviour.h"

namespace Game::Scripts::Views::Elements {
class RewardedButtonBehaviour;
}

namespace CpiTemplate::Game::Scripts::Views::Popups {

class AwardPopupParams : public ZorbitNavigation::PopupParams {
 public:
  AwardPopupParams() : PopupParams("AwardPopup", ZorbitNavigation::NavigationType::Queue, false) {}
};

class AwardPopup : public ZorbitNavigation::PopupView {
 public:
  using TypeObject = Behaviours::AwardObject::AwardObjectType::TypeObject;
  using AwardObjectBehaviour = Behaviours::AwardObject::AwardObjectBehaviour;

  // The sell multiplier when the sell-quality award starts, 1 when it ends.
  static inline platform::Event<float> SellQuality;
  // After infinite capacity was granted.
  static inline platform::Event<> InfinityAward;
  // After wide knives were granted.
  static inline platform::Event<> KnifeAward;
  // The claim was pressed, before anything is granted.
  static inline platform::Event<> DestroyAward;
  static inline platform::Event<> StartAwardAction;
  // The award the queen touched last.
  static inline platform::Ref<AwardObjectBehaviour> CurrentAwardObject;

  // Editor-set.
  std::vector<platform::Ref<platform::GameObject>> _awardImages;
  platform::Ref<platform::GameObject> _infiniteCapacityImage;
  platform::Ref<platform::GameObject> _wideKnivesImage;
  platform::Ref<platform::GameObject> _sellQualityImage;
  platform::Ref<platform::GameObject> _claimWithAdImage;
  platform::Ref<platform::GameObject> _claimWithoutAdImage;
  platform::Ref<platform::GameObject> _handImage;
  platform::Ref<platform::ui::RectTransform> _AwardImageBGRectTransform;
  platform::Ref<platform::ui::RawImage> _backgroundBlacken;

  // Shows the kind's image and the claim face: free when the kind was never collected.
  void SetObjectType(TypeObject objectType);
  TypeObject ObjectType() const { return _objectType; }
  bool IsCollectedBefore() const { return _isCollectedBefore; }
  float HiddenRectPosY() const { return _hiddenRectPosY; }

  void CloseButtonClicked() override;
  void OpeningAnimation() override;
  void ClosingAnimation() override;
  // The claim button.
  void PressRewardedButton();
  // Grants the kind shown.
  void ReceiveAward();
  void ToggleBackgroundRaycastTarget(bool isActive);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartVideo();
  void OnAdResulted(bool watched);

  platform::Ref<::Game::Scripts::Views::Elements::RewardedButtonBehaviour> _rewardedButtonBehaviour;
  platform::Vector3 _handInitialScale = platform::Vector3::one();
  bool _isCollectedBefore = false;
  TypeObject _objectType = TypeObject::InfiniteCapacity;
  platform::Ref<platform::ui::RectTransform> _rectTransform;
  float _hiddenRectPosY = 640;
  platform::Tween _backgroundTurn;
  platform::EventToken _adResultedToken;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Popups
