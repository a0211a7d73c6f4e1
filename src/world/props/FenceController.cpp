/*
 * Applies the remote fence switch and the stored fence damage to a level. Start only queues the
 * work, because the config and the broken ids are read once the game is initialized.
 */
#include "world/props/FenceController.h"

#include "game/config/GameConfig.h"
#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(FenceController, "CpiTemplate.Game.Scripts.Behaviours",
                 [](auto& f) { f.Field("_breakableFenceBehaviours", &FenceController::_breakableFenceBehaviours); });

void FenceController::Start() {
  // The callback may run after this component is gone, so it holds a Ref and gives up when that no
  // longer resolves.
  platform::Ref<FenceController> self(this);
  ::Game::Scripts::Controllers::GameController::DoAfterInitialized([self] {
    FenceController* fences = self.Get();
    if (!fences) return;
    fences->gameObject().SetActive(::Game::Scripts::Models::GameConfig::Instance().FenceEnabled);
    fences->CloseCutFences();
  });
}

void FenceController::CloseCutFences() {
  const auto& broken = ::Game::Scripts::Models::PlayerData::BrokenFenceIds();
  // Unset references are skipped, and the match goes by the fence's own Index, not by its place in
  // the list.
  for (const auto& ref : _breakableFenceBehaviours)
    if (auto* fence = ref.Get(); fence && broken.Contains(fence->Index)) fence->CloseUpperBody();
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
