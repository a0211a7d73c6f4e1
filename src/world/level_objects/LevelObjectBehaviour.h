#pragma once
// One edible level object: its pieces in order of distance to the bridge point (nearest first),
// whether the ants may reach it yet, and the authoring operations that set up its pieces.

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "world/level_objects/ObjectPieceBehaviour.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class LevelObjectBehaviour : public platform::Component {
 public:
  platform::Event<> OnAllPiecesEaten;

  int32_t Level = 0;
  std::vector<platform::Ref<platform::GameObject>> ExceptionList;
  std::vector<platform::Ref<ObjectPieceBehaviour>> ObjectPieces;
  bool Reached = false;

  // Authoring: rebuilds ObjectPieces from the children not in ExceptionList (adding the piece
  // component where missing), nearest to `bridgeTransform` first (stable), and numbers them.
  void UpdatePieces(const platform::Transform& bridgeTransform);
  // Authoring: copy the _new* value into every child piece; 0 is refused with an error.
  void ChangeValue();
  void ChangeMaxHealth();
  void ChangeScale();
  void CheckAllPiecesEaten(ObjectPieceBehaviour& piece);

  void Start() override;

  float _newValue = 0;
  float _newMaxHealth = 0;
  float _newScaleFactor = 0;

 private:
  std::vector<ObjectPieceBehaviour*> ChildPieces(bool addMissing);
  bool IsException(const platform::GameObject& child) const;

  int32_t _pieceCount = 0;
  int32_t _eatenPieceCount = 0;
  std::vector<std::pair<platform::Ref<ObjectPieceBehaviour>, platform::EventToken>> _eatenTokens;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
