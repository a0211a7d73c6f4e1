#pragma once
// The game's edible level objects, one set for every visit of every level: grouped by level,
// only the current level's shown, their pieces restored from the saved object status at each
// level start, and the grid's questions answered (reached objects, eaten counts).

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "framework/log/SingletonBehaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "world/level_objects/LevelObjectBehaviour.h"
#include "world/level_objects/ObjectPieceBehaviour.h"

namespace CpiTemplate::Game::Scripts::Controllers {

// A piece paired with its distance, for ordering.
struct ObjectPiece {
  platform::Ref<Behaviours::ObjectPieceBehaviour> Piece;
  float Distance = 0;
};

// A handler that InitializeObjects put on a piece's OnEaten, for its owner to take off again.
struct PieceSubscription {
  platform::Ref<Behaviours::ObjectPieceBehaviour> Piece;
  platform::EventToken Token;
};

class LevelObjectController : public ZorbitUtils::SingletonBehaviour<LevelObjectController> {
 public:
  using ObjectList = std::vector<platform::Ref<Behaviours::LevelObjectBehaviour>>;

  // Shows exactly the objects of `level`; for each of its objects i and pieces j sets the save
  // indexes, shows the piece when objectPieceStatus[i][j] is false and then initialises it, clears
  // its AntWorking and subscribes onEatenCallback. A status with fewer groups or digits than the
  // objects and pieces is first padded with not-eaten flags (so saves write the full shape).
  std::vector<PieceSubscription> InitializeObjects(int32_t level, std::vector<std::vector<bool>>& objectPieceStatus,
                                                   const std::function<void(Behaviours::ObjectPieceBehaviour&)>& onEatenCallback);
  void ReachedToObject(int32_t level, int32_t objectIndex, bool reached);
  bool IsReachedToObject(int32_t level) const;
  // (eaten, total): the pieces of the level's objects, eaten = those hidden; (0, 0) without objects.
  std::pair<int32_t, int32_t> GetEatenInfo(int32_t level) const;
  std::vector<Behaviours::LevelObjectBehaviour*> GetReachedObjects(int32_t level) const;
  // Authoring: rebuilds Objects from the children other than BridgeTransform and orders their pieces.
  void UpdateObjects();

  // The level's objects in order; empty for a level without any.
  const ObjectList& ObjectsOf(int32_t level) const;
  const std::map<int32_t, ObjectList>& LevelObjects() const { return _levelObjects; }

  void Start() override;
  void OnDestroy() override;

  platform::Ref<platform::GameObject> _emptyObjectPiece;  // template of a carried piece's copy
  platform::Ref<platform::Transform> BridgeTransform;
  ObjectList Objects;

 protected:
  void OnAwake() override {}

 private:
  void Group();
  void OnTravel();

  std::map<int32_t, ObjectList> _levelObjects;
  bool _grouped = false;
  platform::EventToken _travelToken;
};

}  // namespace CpiTemplate::Game::Scripts::Controllers
