/*
 * Groups the level objects by level, then restores, queries and resets their state. Group builds
 * the per-level map from Objects, and the queries reach it through ObjectsOf, which groups on
 * demand if Start has not run yet. InitializeObjects shows one level, applies the saved flags to
 * its pieces and hands the caller the subscriptions to undo later. An object's place in its
 * level's list and a piece's place in ObjectPieces serve as save indexes, so changing either order
 * changes which piece a saved flag refers to.
 */
#include "world/level_objects/LevelObjectController.h"

#include "game/flow/MapController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Controllers {

COLONY_COMPONENT(LevelObjectController, "CpiTemplate.Game.Scripts.Controllers", [](auto& f) {
  f.Field("_emptyObjectPiece", &LevelObjectController::_emptyObjectPiece);
  f.Field("BridgeTransform", &LevelObjectController::BridgeTransform);
  f.Field("Objects", &LevelObjectController::Objects);
});

using Behaviours::LevelObjectBehaviour;
using Behaviours::ObjectPieceBehaviour;

void LevelObjectController::Start() {
  platform::Ref<LevelObjectController> self(this);
  _travelToken = MapController::OnTravel.Subscribe([self] {
    if (auto* c = self.Get()) c->OnTravel();
  });
  Group();
}

void LevelObjectController::OnDestroy() { MapController::OnTravel.Unsubscribe(_travelToken); }

// Collects runs of neighbouring objects with the same Level, so the objects of one level must
// stand together in Objects. Levels 1, 1, 2, 1 would leave only the last object under 1, because a
// later run replaces the earlier one.
void LevelObjectController::Group() {
  _levelObjects.clear();
  ObjectList run;
  int32_t runLevel = 0;
  auto close = [&] {
    if (!run.empty()) _levelObjects[runLevel] = std::move(run);
    // A moved-from vector has unspecified contents; clearing it gives the next run an empty start.
    run.clear();
  };
  for (const auto& ref : Objects) {
    LevelObjectBehaviour* object = ref.Get();
    if (!object) continue;
    if (!run.empty() && object->Level != runLevel) close();
    runLevel = object->Level;
    run.push_back(ref);
  }
  // The last run has no level change after it that would close it.
  close();
  _grouped = true;
}

// Clears the flag on the objects of all levels, not just the one being left.
void LevelObjectController::OnTravel() {
  for (const auto& ref : Objects)
    if (auto* object = ref.Get()) object->Reached = false;
}

// The reference points into the map or to a shared empty list. Group clears the map, so do not
// hold the reference across Start or UpdateObjects.
const LevelObjectController::ObjectList& LevelObjectController::ObjectsOf(int32_t level) const {
  // Asked before the controller's first frame (a level started in the same frame): group now.
  if (!_grouped) const_cast<LevelObjectController*>(this)->Group();
  static const ObjectList kNone;
  auto it = _levelObjects.find(level);
  return it == _levelObjects.end() ? kNone : it->second;
}

std::vector<PieceSubscription> LevelObjectController::InitializeObjects(
    int32_t level, std::vector<std::vector<bool>>& status,
    const std::function<void(ObjectPieceBehaviour&)>& onEatenCallback) {
  for (const auto& ref : Objects)
    if (auto* object = ref.Get()) object->gameObject().SetActive(object->Level == level);

  std::vector<PieceSubscription> subscriptions;
  const ObjectList& objects = ObjectsOf(level);
  if (objects.empty()) return subscriptions;
  if (status.size() < objects.size()) status.resize(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    LevelObjectBehaviour* object = objects[i].Get();
    if (!object) continue;
    std::vector<bool>& flags = status[i];
    // Padding only grows the list. Two saved flags for an object with four pieces become four, the
    // last two false, so the extra pieces are shown.
    if (flags.size() < object->ObjectPieces.size()) flags.resize(object->ObjectPieces.size(), false);
    for (size_t j = 0; j < object->ObjectPieces.size(); ++j) {
      ObjectPieceBehaviour* piece = object->ObjectPieces[j].Get();
      // An empty slot still uses up its j, so the pieces after it keep their save indexes.
      if (!piece) continue;
      piece->SaveObjectIndex = static_cast<int32_t>(i);
      piece->SavePieceIndex = static_cast<int32_t>(j);
      const bool eaten = flags[j];
      piece->gameObject().SetActive(!eaten);
      if (eaten) continue;
      // Workers that marked it left with an earlier visit of the level.
      piece->AntWorking = false;
      piece->Initialize();
      // Subscribed after Initialize, which itself raises OnEaten when the max health is 0 or less;
      // the callback does not hear that one.
      auto token = piece->OnEaten.Subscribe([onEatenCallback](ObjectPieceBehaviour& p) { onEatenCallback(p); });
      subscriptions.push_back({piece, token});
    }
  }
  return subscriptions;
}

void LevelObjectController::ReachedToObject(int32_t level, int32_t objectIndex, bool reached) {
  const ObjectList& objects = ObjectsOf(level);
  if (objectIndex < 0 || objectIndex >= static_cast<int32_t>(objects.size())) return;
  if (auto* object = objects[static_cast<size_t>(objectIndex)].Get(); object && object->Level == level) object->Reached = reached;
}

bool LevelObjectController::IsReachedToObject(int32_t level) const {
  for (const auto& ref : ObjectsOf(level))
    if (auto* object = ref.Get(); object && object->Reached) return true;
  return false;
}

// Empty piece references count as eaten, and so does a piece a worker has just taken, since Eat
// hides it at once. Five slots with one empty and one hidden give (2, 5).
std::pair<int32_t, int32_t> LevelObjectController::GetEatenInfo(int32_t level) const {
  int32_t eaten = 0, total = 0;
  for (const auto& ref : ObjectsOf(level)) {
    const LevelObjectBehaviour* object = ref.Get();
    if (!object) continue;
    for (const auto& pieceRef : object->ObjectPieces) {
      ++total;
      const ObjectPieceBehaviour* piece = pieceRef.Get();
      if (!piece || !piece->gameObject().activeSelf()) ++eaten;
    }
  }
  return {eaten, total};
}

std::vector<LevelObjectBehaviour*> LevelObjectController::GetReachedObjects(int32_t level) const {
  std::vector<LevelObjectBehaviour*> reached;
  for (const auto& ref : ObjectsOf(level))
    if (auto* object = ref.Get(); object && object->Reached) reached.push_back(object);
  return reached;
}

// Child order becomes the order of Objects. Without a BridgeTransform the pieces keep the order
// they had. Group runs last so that the map matches the new list.
void LevelObjectController::UpdateObjects() {
  Objects.clear();
  for (platform::Transform* child : transform().children()) {
    if (child == BridgeTransform.Get()) continue;
    auto* object = child->gameObject().GetComponent<LevelObjectBehaviour>();
    if (!object) object = child->gameObject().AddComponent<LevelObjectBehaviour>();
    if (BridgeTransform) object->UpdatePieces(*BridgeTransform);
    Objects.emplace_back(object);
  }
  Group();
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
