#pragma once
// The buy-worker panel of the spawn base: the level's worker count, the next worker's price,
// a buy button when affordable, a rewarded button that adds a worker free when not, the
// maximum notice at 30 workers, and the level-cleared notice when no free cell is left.
// Also the pooled money sprite that pops up where workers sell.

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/elements/RewardedButtonBehaviour.h"

namespace Game::Scripts::Behaviours {
class LevelBehaviour;
}

namespace CpiTemplate::Game::Scripts::Views::Elements {

class SpawnBaseElement : public platform::Component {
 public:
  platform::Ref<platform::ui::Text> _workerPriceText;
  platform::Ref<platform::ui::Text> _workerAmountText;
  platform::Ref<::Game::Scripts::Views::Elements::RewardedButtonBehaviour> _rewardedButton;
  platform::Ref<platform::GameObject> _normalButton;
  platform::Ref<platform::GameObject> _maxContainer;
  platform::Ref<platform::GameObject> _deActiveObject;
  platform::Ref<platform::ui::Text> _deActiveText;
  platform::Ref<platform::GameObject> _levelClearedObj;
  platform::Ref<platform::GameObject> _workerButtonContainer;

  void Initialize();
  void OnButtonClicked();
  void OnRewardedButtonClicked();
  void OnAdResulted(bool watched);
  void OnTravel();
  void OnCurrencyAmountChanged();

  void Start() override;
  void OnDestroy() override;

 private:
  static ::Game::Scripts::Behaviours::LevelBehaviour* Level();
  static bool HasFreeCell();
  int32_t WorkerCount() const;
  void ShowLevelCleared(bool cleared);
  void RefreshTexts();
  void RefreshButtons();
  void ShowMaximum();

  platform::EventToken adResultedToken_;
  platform::Subscriptions subscriptions_;
};

class SpawnBaseMoneyElement : public platform::Component {
 public:
  float z = 0;
  platform::Ref<platform::Camera> _cam;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  // The world point the sprite faces for a camera at (cx, cy) and depth pick z.
  static platform::Vector3 LookPoint(float cx, float cy, float z) { return {-cx, -cy, z - cy}; }
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
