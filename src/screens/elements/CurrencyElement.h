#pragma once
// The HUD's coin counter: counts up to each new balance, shakes when money is short, and pays
// out the money of pieces left unsold when the last run ended.

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Game::Scripts::Views::Elements {

enum class CoinBarPos : int32_t { None = 0, CoinBarLeft = 1, CoinBarRight = 2 };

class CurrencyElement : public platform::Component {
 public:
  platform::Ref<platform::ui::Text> _currencyText;
  platform::Ref<platform::ui::Text> _currencyTMP;
  platform::Ref<platform::GameObject> _coinContainer;
  platform::Ref<platform::GameObject> _tweenLeftParent;
  platform::Ref<platform::GameObject> _tweenRightParent;

  // Pays out PlayerData.OnPauseCollectedMoney; the sum saturates at the int range.
  void CheckPauseMoney();
  void ShakeElement();
  void TweenLeftCoinView();
  void TweenRightCoinView();
  void OnCoinChanged();

  int32_t CurrentCoin() const { return _currentCoin; }

  void Start() override;
  void OnDestroy() override;

 private:
  void TweenSide(CoinBarPos side, float dx, const platform::Ref<platform::GameObject>& parent);
  void ShowAmount(int32_t amount);

  CoinBarPos _coinBarPos = CoinBarPos::None;
  int32_t _currentCoin = 0;
  platform::Subscriptions subscriptions_;
};

}  // namespace Game::Scripts::Views::Elements
