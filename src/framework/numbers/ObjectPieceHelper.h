#pragma once
// A level-editing aid left on level objects: it reminds, before its first frame, that it should
// have been removed, and removes itself when asked.

#include "platform/scene/Component.h"

namespace Game::Scripts::Helpers {

class ObjectPieceHelper : public platform::Component {
 public:
  void Start() override;
  void BakeObjectPieces() {}
  // Removes this component at once.
  void RemoveHelper();
};

}  // namespace Game::Scripts::Helpers
