#pragma once
// Plays the scene's hand tutorials, at most one at a time.

#include <functional>
#include <string>

#include "framework/log/SingletonBehaviour.h"
#include "screens/tutorials/TutorialType.h"

namespace Game::Scripts::Utility::Tutorials {

class TutorialBase;

// Least form: plays nothing and has no active tutorial; the tutorials themselves complete it.
class TutorialController : public ZorbitUtils::SingletonBehaviour<TutorialController> {
 public:
  void Play(Models::TutorialType, std::function<void()>, const std::string&, float) {}
  void StopActiveTutorial() {}
  TutorialBase* GetActiveTutorial() const { return nullptr; }

 protected:
  void OnAwake() override {}
};

}  // namespace Game::Scripts::Utility::Tutorials
