#pragma once
// One level's worker pool: creates the level's worker ants and counts them.

#include <cstdint>

#include "platform/scene/Component.h"

namespace Game::Scripts::Controllers {

// Least form: counts the workers it was asked to create; the worker ants' work builds the ants.
class LevelWorkerAntController : public platform::Component {
 public:
  // Creates and initialises one stored worker.
  void InitializeWorkerAnt() { ++workers_; }
  int32_t GetWorkerCount() const { return workers_; }

 private:
  int32_t workers_ = 0;
};

}  // namespace Game::Scripts::Controllers
