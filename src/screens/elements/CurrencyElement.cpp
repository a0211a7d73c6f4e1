#include "screens/elements/CurrencyElement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/state/PlayerData.h"
#include "platform/scene/Registry.h"

namespace Game::Scripts::Views::Elements {

COLONY_COMPONENT(CurrencyElement, "Game.Scripts.Views.Elements", [](auto&) {});

void CurrencyElement::CheckPauseMoney() {
  using Models::PlayerData;
  const int32_t pending = PlayerData::OnPauseCollectedMoney();
  if (pending == 0) return;
  // Added wide; the stat's bound keeps the stored amount in range.
  const int64_t sum = static_cast<int64_t>(PlayerData::CurrencyAmount()) + pending;
  PlayerData::SetCurrencyAmount(static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
  PlayerData::SetOnPauseCollectedMoney(0);
}

}  // namespace Game::Scripts::Views::Elements
