#pragma once
// The player's persisted state: one typed property per stored key over the stat store, with
// static change events. The single instance and the key table (Stats) are made when the class
// is first used; the game controller hands Stats to PlayerStats::Initialize at start-up, and
// until then every property fails as a key the store lacks.
//
// Writing a property stores the value (clamped to the key's bounds) and then raises the
// property's event, if it has one, on every write, also when the value did not change. List
// properties return the live list; callers change the stored list by changing it.

#include <chrono>
#include <cstdint>
#include <string>

#include "world/awards/AwardObjectType.h"
#include "game/state/ListStat.h"
#include "game/state/ObservableList.h"
#include "game/state/PlayerStatKinds.h"
#include "game/state/StatKeys.h"
#include "game/state/StatTable.h"
#include "platform/core/Event.h"

namespace Game::Scripts::Models {

using Plugins::Utility::ObservableList;

class PlayerData {
 public:
  static PlayerData& Instance();
  // The key table, in table order.
  static Plugins::TolvStats::StatTable& Stats();

  // Raised after every write of the properties whose row in PlayerKeyList.h names them.
  static inline platform::Event<> CurrencyAmountChanged;
  static inline platform::Event<> PlayerLevelChanged;
  static inline platform::Event<> QueenSpeedChanged;
  static inline platform::Event<> QueenRallyChanged;
  static inline platform::Event<> QueenStrengthChanged;
  static inline platform::Event<> QueenCapacityChanged;
  static inline platform::Event<bool> SoundStatusChanged;  // with the stored value
  static inline platform::Event<> WiderKnivesTakenFirstTime;
  static inline platform::Event<> InfiniteCapacityTakenFirstTime;
  static inline platform::Event<> SellIncreasedTakenFirstTime;
  static inline platform::Event<int32_t> AwardTaken;  // FireAwardTaken

  // 0 for the sell-quality award, 1 for infinite capacity, 2 for wide knives.
  static void FireAwardTaken(int32_t index);

  // One property per key of PlayerKeyList.h, named like the key: Name() and SetName(value) for
  // integers, floats, bools, texts and dates; Name() returning the live list for lists. A write
  // raises the key's change event of the list.
  // Writing QueenSpeedUpgrade also marks IsUpgradePopupTutorialShown, and writing
  // QueenStrengthUpgrade also marks FirstYellowGrassTutorial (each after its event).
  // BladeEnlarge raises no event here; its watchers listen to Stats()["BladeEnlarge"].Changed.
  // EnemyLastDeathTime is kept as UTC ISO-8601 text with seconds, "2026-12-26T11:41:28Z", read
  // and written by the calendar clock (platform::Clock), so it reads back under any locale.
#define PLAYER_DECLARE_VALUE(Type, Name) \
  static Type Name();                    \
  static void Set##Name(Type value);
#define PLAYER_DECLARE_DATE PLAYER_DECLARE_VALUE
#define PLAYER_DECLARE_LIST(Type, Name) static ObservableList<Type>& Name();
#define PLAYER_STAT(Name, Kind, Default, Event) PLAYER_STAT_KIND(Kind, PLAYER_DECLARE, Name)
#include "game/state/PlayerKeyList.h"
#undef PLAYER_DECLARE_VALUE
#undef PLAYER_DECLARE_DATE
#undef PLAYER_DECLARE_LIST

  // A fresh instance and key table, read again from the assets folder, every event cleared and
  // the stat store reset (process-wide reset for tests).
  static void ResetForTests();

 private:
  PlayerData();

  Plugins::TolvStats::StatTable stats_;
  std::chrono::system_clock::time_point defaultEnemyLastDeathTime_;
};

}  // namespace Game::Scripts::Models
