#pragma once
// The award kinds, kept in PlayerData::CollectedAwards as integers. The award object component
// names this type AwardObjectType::TypeObject.

#include <cstdint>

namespace Game::Scripts::Models {

enum class AwardTypeObject : int32_t { InfiniteCapacity = 0, WideKnives = 1, SellQuality = 2 };

}  // namespace Game::Scripts::Models
