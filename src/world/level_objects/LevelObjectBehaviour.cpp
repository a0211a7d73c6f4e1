/*
 * Prepares the pieces directly under one level object and watches them being eaten. UpdatePieces,
 * the Change methods and Start all take their pieces from ChildPieces, so ExceptionList applies
 * alike to authoring and play. Start subscribes to OnEaten on those pieces, and
 * CheckAllPiecesEaten counts them up until OnAllPiecesEaten is raised. ObjectPieces is filled here
 * but not read here: it holds the sorted order that LevelObjectController works with.
 */
#include "world/level_objects/LevelObjectBehaviour.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(LevelObjectBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("Level", &LevelObjectBehaviour::Level);
  f.Field("ExceptionList", &LevelObjectBehaviour::ExceptionList);
  f.Field("ObjectPieces", &LevelObjectBehaviour::ObjectPieces);
  f.Field("Reached", &LevelObjectBehaviour::Reached);
  f.Field("_newValue", &LevelObjectBehaviour::_newValue);
  f.Field("_newMaxHealth", &LevelObjectBehaviour::_newMaxHealth);
  f.Field("_newScaleFactor", &LevelObjectBehaviour::_newScaleFactor);
});

// Matches by object identity, so an empty reference in the list excludes nothing.
bool LevelObjectBehaviour::IsException(const platform::GameObject& child) const {
  return std::any_of(ExceptionList.begin(), ExceptionList.end(),
                     [&](const platform::Ref<platform::GameObject>& e) { return e.Get() == &child; });
}

// Looks at direct children only and keeps their order. Start passes false so that it adds no
// components; UpdatePieces passes true.
std::vector<ObjectPieceBehaviour*> LevelObjectBehaviour::ChildPieces(bool addMissing) {
  std::vector<ObjectPieceBehaviour*> pieces;
  for (platform::Transform* child : transform().children()) {
    platform::GameObject& object = child->gameObject();
    if (IsException(object)) continue;
    auto* piece = object.GetComponent<ObjectPieceBehaviour>();
    if (!piece && addMissing) piece = object.AddComponent<ObjectPieceBehaviour>();
    if (piece) pieces.push_back(piece);
  }
  return pieces;
}

void LevelObjectBehaviour::Start() {
  for (ObjectPieceBehaviour* piece : ChildPieces(false)) {
    platform::Ref<LevelObjectBehaviour> self(this);
    // The handler holds a Ref instead of `this`, so an event raised after this object is gone does
    // nothing.
    auto token = piece->OnEaten.Subscribe([self](ObjectPieceBehaviour& p) {
      if (auto* object = self.Get()) object->CheckAllPiecesEaten(p);
    });
    _eatenTokens.emplace_back(piece, token);
    ++_pieceCount;
  }
}

// Drops the piece's subscription at its first OnEaten, so a piece that is shown again and eaten
// once more is not counted twice. With 3 pieces, the third one eaten brings the count to 3 and
// raises the event.
void LevelObjectBehaviour::CheckAllPiecesEaten(ObjectPieceBehaviour& piece) {
  for (auto it = _eatenTokens.begin(); it != _eatenTokens.end(); ++it) {
    if (it->first.Get() != &piece) continue;
    piece.OnEaten.Unsubscribe(it->second);
    _eatenTokens.erase(it);
    break;
  }
  ++_eatenPieceCount;
  if (_eatenPieceCount == _pieceCount) OnAllPiecesEaten.Raise();
}

void LevelObjectBehaviour::UpdatePieces(const platform::Transform& bridgeTransform) {
  std::vector<ObjectPieceBehaviour*> pieces = ChildPieces(true);
  const platform::Vector3 bridge = bridgeTransform.position();
  // Equal distances keep child order: distances 5, 2, 5 give the second child index 0, the first 1
  // and the third 2.
  std::stable_sort(pieces.begin(), pieces.end(), [&](ObjectPieceBehaviour* a, ObjectPieceBehaviour* b) {
    return platform::Vector3::Distance(a->transform().position(), bridge) <
           platform::Vector3::Distance(b->transform().position(), bridge);
  });
  ObjectPieces.clear();
  for (size_t i = 0; i < pieces.size(); ++i) {
    pieces[i]->SetIndex(static_cast<int32_t>(i));
    ObjectPieces.emplace_back(pieces[i]);
  }
}

namespace {
// Checks the value before any piece is touched, so a refused change leaves them all as they were.
// Only exactly 0 is refused; a negative value goes through.
template <class Apply>
void ChangeAll(float value, const char* refusal, const std::vector<ObjectPieceBehaviour*>& pieces, Apply apply) {
  if (value == 0) {
    platform::Log::Error(refusal);
    return;
  }
  for (ObjectPieceBehaviour* piece : pieces) apply(*piece, value);
}
}  // namespace

void LevelObjectBehaviour::ChangeValue() {
  ChangeAll(_newValue, "Value can't be zero.", ChildPieces(false), [](ObjectPieceBehaviour& p, float v) { p.SetValue(v); });
}
void LevelObjectBehaviour::ChangeMaxHealth() {
  ChangeAll(_newMaxHealth, "MaxHealth can't be zero.", ChildPieces(false),
            [](ObjectPieceBehaviour& p, float v) { p.SetMaxHealth(v); });
}
void LevelObjectBehaviour::ChangeScale() {
  ChangeAll(_newScaleFactor, "Scale Factor can't be zero.", ChildPieces(false),
            [](ObjectPieceBehaviour& p, float v) { p.SetScaleFactor(v); });
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
