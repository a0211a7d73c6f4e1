#pragma once
// Awards in the main scene: a drop from the queen's award spawner and where the queen stands to
// touch one with her blades' trigger (her own box, 0.3 ahead of her).

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "world/awards/AwardObjectBehaviour.h"
#include "world/awards/AwardObjectManager.h"

namespace award_test {

using CpiTemplate::Game::Scripts::Behaviours::AwardObject::AwardObjectBehaviour;
using CpiTemplate::Game::Scripts::Controllers::AwardObjectManager;
using TemplateField = platform::Ref<AwardObjectBehaviour> AwardObjectManager::*;

// Drops one award of the kind the spawner's `templateField` holds; it lands and becomes
// touchable over the next 1.2 s.
inline AwardObjectBehaviour* Drop(platform::GameObject& queen, TemplateField templateField) {
  auto* manager = queen.GetComponent<AwardObjectManager>();
  if (!manager) return nullptr;
  manager->awardObjects = {manager->*templateField};
  manager->CreateAwardObject();
  return manager->_awardObject.Get();
}

// The queen's position on the ground that puts her blades' trigger on the award.
inline platform::Vector3 TouchingPosition(const platform::GameObject& queen, const AwardObjectBehaviour& award) {
  const platform::Vector3 at = award.transform().position() - queen.transform().TransformDirection({0, 0, 0.3f});
  return {at.x, 0, at.z};
}

}  // namespace award_test
