#pragma once
// The HUD capacity bar of the helper ant's basket: three overlapping band fills, the load text,
// the basket-full text, and the infinite-capacity mode.

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

class CapacityBarElement : public platform::Component {
 public:
  // Raised before and after the infinite-capacity mode changes; the helper ant recomputes.
  static inline platform::Event<> QueenCalculateCapacity;
  // Raised on every capacity change outside the battle arena (true when full).
  static inline platform::Event<bool> CapacityFullBox;

  struct Bands {
    float green = 0, yellow = 0, red = 0;
  };
  // The fills of the three bands at load fraction p.
  static Bands BandsFor(float p, float greenMax, float yellowMax);

  platform::Ref<platform::ui::Image> _greenBar;
  platform::Ref<platform::ui::Image> _yellowBar;
  platform::Ref<platform::ui::Image> _redBar;
  platform::Ref<platform::ui::Text> _percentageText;
  platform::Ref<platform::ui::Text> _capacityFullText;
  platform::Ref<platform::ui::Text> _infinityText;
  float _greenMax = 0.6f;
  float _yellowMax = 0.8f;
  float _redMax = 1.0f;

  void OnCapacityChanged(int32_t current, int32_t max);
  void OnInfiniteCapacityTriggered(bool triggered);
  void QueenCapacityUpgrade();

  float CurrentPercentage() const { return _currentPercentage; }
  int32_t CurrentAmount() const { return _currentAmount; }
  bool FullCapacityEnabled() const { return _fullCapacityEnabled; }
  bool CanAnimateCapacityFullText() const { return _canAnimateCapacityFullText; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowCurrentLoad();
  void SetBands();
  void PlayFullText();

  bool _canAnimateCapacityFullText = true;
  int32_t _currentAmount = 0;
  float _currentPercentage = 0;
  platform::Sequence barSeq;
  platform::Sequence textSeq;
  bool _fullCapacityEnabled = false;
  bool _isScaling = false;
  platform::Subscriptions enabledSubscriptions_;
  platform::Subscriptions lifeSubscriptions_;
};

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
