#pragma once
// One card of the level map: locked or unlocked, the here-marker on the level being played, up
// to three stars and a travel button. A level left less than the remote travel wait ago offers
// its travel for a watched rewarded video and shows the time left.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/elements/RewardedButtonBehaviour.h"

namespace Game::Scripts::Views::Elements {

class MapLevelElement : public platform::Component {
 public:
  int32_t _id = 0;
  platform::Ref<platform::GameObject> _mapUnlockedBg;
  platform::Ref<platform::GameObject> _mapLockedBg;
  platform::Ref<platform::GameObject> _hereContainer;
  platform::Ref<platform::GameObject> _travelButtonContainer;
  platform::Ref<platform::GameObject> _rewardedTravelButtonContainer;
  platform::Ref<platform::GameObject> _starContainer;
  std::vector<platform::Ref<platform::GameObject>> _emptyStars;
  std::vector<platform::Ref<platform::GameObject>> _fullStars;
  platform::Ref<platform::ui::Text> _durationText;
  platform::Ref<RewardedButtonBehaviour> _rewardedButton;
  platform::Ref<platform::ui::Text> _levelText;

  int32_t Id() const { return _id; }
  int32_t ID() const { return _id; }

  // Shows the card's state and reads its travel wait.
  void Initialize(bool isUnlocked, bool isCurrentMap, const std::vector<int32_t>& openedStarIndexes);
  // Travels to this card's level for free.
  void OnTravelButtonClicked();
  // Travels to this card's level after a watched rewarded video.
  void OnRewardedTravelButtonClicked();
  // Stamps the departure from the level being left.
  void SetTime();
  // Keeps the departure time and stores it under this card's key.
  void SetInitialDateTime(int64_t unixSeconds);
  // Records the card's wait in the travel lists.
  void SaveTime();

  bool IsTravelButtonActive() const;
  platform::Transform* GetTravelButtonContainerTransform() const;
  float GetLocalYPositionInContent() const;
  void SetLocalYPositionInContent(float y);
  void ChangeId(int32_t id);

  // The wait's text: hours, minutes and seconds, two digits each ("00:05:00", "01:29:59").
  static std::string FormatWait(int64_t seconds);
  // When the card's travel wait ends (Unix seconds); nothing when it was never left.
  std::optional<int64_t> RemainingDuration() const { return _remainingDuration; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnAdResulted(bool watched);
  void Travel(bool unlock);
  void Countdown();

  std::optional<int64_t> _remainingDuration;
  int64_t _remainingDateTime = 0;
  int64_t _initialDateTime = 0;
  int32_t _waitMinutes = 0;
  int32_t _waitSeconds = 0;
  platform::EventToken pauseToken_{};
  platform::EventToken adToken_{};
  bool pauseSubscribed_ = false;
  bool adSubscribed_ = false;
};

}  // namespace Game::Scripts::Views::Elements
