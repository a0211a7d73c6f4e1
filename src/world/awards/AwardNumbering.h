#pragma once
// The three timed power-ups are numbered three ways: as award kinds (AwardObjectType::TypeObject,
// also stored in PlayerData::CollectedAwards), as the index of PlayerData::AwardTaken (which the
// HUD power-up buttons also use for their video reward), and as the buttons' RewardTypes. This
// table is the one place that ties them together.

#include <cstdint>
#include <optional>

#include "screens/elements/RewardTypes.h"
#include "world/awards/AwardObjectType.h"

namespace CpiTemplate::Game::Scripts::Behaviours::AwardObject {

struct AwardNumbering {
  using TypeObject = AwardObjectType::TypeObject;
  using RewardTypes = Views::Elements::RewardTypes;

  TypeObject award;
  int32_t awardTakenIndex;
  RewardTypes button;

  static constexpr AwardNumbering Of(TypeObject award);
  // The row of an AwardTaken index; none for an index outside the table.
  static constexpr std::optional<AwardNumbering> OfAwardTakenIndex(int32_t index);
  static constexpr int32_t AwardTakenIndex(TypeObject award) { return Of(award).awardTakenIndex; }
};

inline constexpr AwardNumbering kAwardNumbering[] = {
    {AwardObjectType::TypeObject::InfiniteCapacity, 1, Views::Elements::RewardTypes::Capacity},
    {AwardObjectType::TypeObject::WideKnives, 2, Views::Elements::RewardTypes::Knives},
    {AwardObjectType::TypeObject::SellQuality, 0, Views::Elements::RewardTypes::Sell},
};

constexpr AwardNumbering AwardNumbering::Of(TypeObject award) {
  for (const AwardNumbering& row : kAwardNumbering)
    if (row.award == award) return row;
  return kAwardNumbering[0];
}

constexpr std::optional<AwardNumbering> AwardNumbering::OfAwardTakenIndex(int32_t index) {
  for (const AwardNumbering& row : kAwardNumbering)
    if (row.awardTakenIndex == index) return row;
  return std::nullopt;
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours::AwardObject
