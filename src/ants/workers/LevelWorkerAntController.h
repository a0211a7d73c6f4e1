#pragma once
// One level's worker ants: creates them (the stored number at level start, one more for every
// purchase at the spawn base), counts and prices them, and holds and releases them around a
// battle by saving and restoring their agent speeds.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace CpiTemplate::Game::Scripts::Behaviours {
class WorkerAntBehaviour;
}

namespace Game::Scripts::Controllers {

class LevelWorkerAntController : public platform::Component {
 public:
  using WorkerAntBehaviour = CpiTemplate::Game::Scripts::Behaviours::WorkerAntBehaviour;

  platform::Ref<WorkerAntBehaviour> _workerAntPrefab;  // editor-set

  // Buys one worker: refused (false) at the cap, for want of currency or of a free cell (a
  // rewarded worker is neither paid for nor refused for a free cell).
  bool CreateWorkerAnt(bool isRewarded);
  // Creates and initialises one stored worker (level start): no price, no count change.
  void InitializeWorkerAnt();
  int32_t GetWorkerCount() const;
  int32_t GetWorkerRequiredPrice(int32_t count) const;
  // Battle start: records every worker's agent speed, then stands them all (speed 0).
  void ResetWorkerSpeeds();
  // Battle end: gives every worker the speed recorded at its position.
  void ContinueWorkerSpeeds();

  const std::vector<platform::Ref<WorkerAntBehaviour>>& UsedWorkerAnts() const { return _usedWorkerAnts; }

  void Awake() override;

 private:
  void GetWorkerSpeeds();
  WorkerAntBehaviour* TakeWorker(bool deactivateCopy);

  std::vector<platform::Ref<WorkerAntBehaviour>> _usedWorkerAnts;
  std::vector<platform::Ref<WorkerAntBehaviour>> _unusedWorkerAnts;
  std::vector<float> _usedWorkerSpeeds;
  std::vector<float> _unUsedWorkerSpeeds;
};

}  // namespace Game::Scripts::Controllers
