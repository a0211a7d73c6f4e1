#pragma once
// The fences of one level: shown only when the remote fence switch allows, once the game has
// started, with the fences broken earlier in this level left without their upper bodies.

#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "world/props/BreakableFenceBehaviour.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class FenceController : public platform::Component {
 public:
  using Fences = std::vector<platform::Ref<Fence::BreakableFenceBehaviour>>;

  Fences _breakableFenceBehaviours;

  const Fences& BreakableFenceBehaviours() const { return _breakableFenceBehaviours; }
  void SetBreakableFenceBehaviours(Fences fences) { _breakableFenceBehaviours = std::move(fences); }

  // Hides the upper body of every fence recorded as broken.
  void CloseCutFences();

  void Start() override;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
