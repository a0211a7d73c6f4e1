#pragma once
// The award kinds and the scene component that carries one: every dropped award object is an
// AwardObjectType with its kind and the offset added to its landing point. The kinds are also
// what PlayerData::CollectedAwards stores, as integers.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours::AwardObject {

class AwardObjectType : public platform::Component {
 public:
  enum class TypeObject : int32_t { InfiniteCapacity = 0, WideKnives = 1, SellQuality = 2 };

  // Editor-set.
  TypeObject _objectType = TypeObject::InfiniteCapacity;
  // Added to the landing point of a drop.
  platform::Vector3 Ofset;

  TypeObject GetObjectType() const { return _objectType; }

};

}  // namespace CpiTemplate::Game::Scripts::Behaviours::AwardObject
