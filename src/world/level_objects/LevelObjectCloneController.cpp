/*
 * Finds the transform whose look a carried piece copies, going from the player's current level to
 * a clone object and then to its child. A missing level, an object index out of range, an empty
 * reference and a null child all end in the same null result with one error line.
 */
#include "world/level_objects/LevelObjectCloneController.h"

#include "game/state/PlayerData.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/scene/GameObject.h"

namespace CpiTemplate::Game::Scripts::Controllers {

COLONY_COMPONENT(LevelObjectCloneController, "CpiTemplate.Game.Scripts.Controllers",
                 [](auto& f) { f.Field("_levelObjectClones", &LevelObjectCloneController::_levelObjectClones); });

// The first entry wins when a level is listed twice. The pointer leads into Entries, so it holds
// only until that list changes.
const CloneTransforms* LevelObjectCloneDictionary::Find(int32_t level) const {
  for (const Entry& e : Entries)
    if (e.Key == level) return &e.Value;
  return nullptr;
}

platform::Transform* LevelObjectCloneController::GetClone(int32_t objectIndex, int32_t childIndex) const {
  const int32_t level = ::Game::Scripts::Models::PlayerData::PlayerLevel();
  const CloneTransforms* clones = _levelObjectClones.Find(level);
  platform::Transform* object = nullptr;
  // With 3 transforms, indexes 0 to 2 pass; -1 and 3 leave `object` null.
  if (clones && objectIndex >= 0 && objectIndex < static_cast<int32_t>(clones->Transforms.size()))
    object = clones->Transforms[static_cast<size_t>(objectIndex)].Get();
  platform::Transform* child = object ? object->GetChild(childIndex) : nullptr;
  if (!child)
    platform::Log::Error("LevelObjectCloneController: no clone of piece " + platform::NumberText::Int(childIndex) +
                         " of object " + platform::NumberText::Int(objectIndex) + " on level " +
                         platform::NumberText::Int(level));
  return child;
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
