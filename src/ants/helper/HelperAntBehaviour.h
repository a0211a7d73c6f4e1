#pragma once
// The queen's carrier: the group of small ants with a basket that takes every piece the queen
// cuts while it has room, and sells its load at the market.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class CellBehaviour;

// Least form: counts the pieces it takes against its capacity; the helper ant's own work
// (stacks in the basket, following, selling, the capacity bar) completes it.
class HelperAntBehaviour : public platform::Component {
 public:
  int32_t _collectedObjectsCount = 0;
  int32_t _maxObjectCount = 500;
  bool _isFull = false;

  bool IsFull() const { return _isFull; }
  int32_t CollectedObjectsCount() const { return _collectedObjectsCount; }
  int32_t Capacity() const { return _maxObjectCount; }
  bool HasSlowed() const { return _hasSlowed; }

  // One piece of a cell, and one piece that starts at a world position with a grass kind key and
  // a colour.
  void SpawnObject(CellBehaviour& cell);
  void SpawnObject(platform::Vector3 position, float health, platform::Color color);
  void SellObjects(const std::vector<platform::Vector3>& sellPath);
  void StopSellTransaction() {}
  void SetAnimatorSpeed(bool hasSlowed) { _hasSlowed = hasSlowed; }

 private:
  void Take();
  bool _hasSlowed = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
