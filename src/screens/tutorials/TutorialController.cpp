/*
 * Looks up a tutorial by kind, starts it and remembers it as active until its completion callback
 * clears the slot.
 */
#include "screens/tutorials/TutorialController.h"

#include "platform/core/Log.h"
#include "platform/scene/Registry.h"

namespace Game::Scripts::Utility::Tutorials {

COLONY_COMPONENT(TutorialController, "Game.Scripts.Utility.Tutorials",
                 [](auto& f) { f.Field("_tutorialDictionary", &TutorialController::_tutorialDictionary); });

TutorialBase* TutorialController::Find(Models::TutorialType type) const {
  // The first entry with the key wins, so a later duplicate is never reached.
  for (const TutorialDictionaryEntry& e : _tutorialDictionary)
    if (e.Key == type) return e.Value.Get();
  return nullptr;
}

void TutorialController::Play(Models::TutorialType type, std::function<void()> onComplete, const std::string& text,
                              float speedMultiplier) {
  // A refused play, here or for an unknown kind, returns without calling onComplete, so a caller
  // must not count on the callback.
  if (_activeTutorial.Get()) {
    platform::Log::Error("There is a tutorial which is currently running!");
    return;
  }
  TutorialBase* tutorial = Find(type);
  if (!tutorial) {
    platform::Log::Error("There is not a tutorial with type: " + Models::ToString(type));
    return;
  }
  _activeTutorial = tutorial;
  platform::Ref<TutorialController> self(this);
  tutorial->Animate(
      [self, onComplete = std::move(onComplete)] {
        // The slot is freed before the caller's callback runs, so that callback may play the next
        // tutorial straight away.
        if (auto* controller = self.Get()) controller->_activeTutorial = {};
        if (onComplete) onComplete();
      },
      text, speedMultiplier);
}

void TutorialController::StopActiveTutorial() {
  if (auto* active = _activeTutorial.Get()) {
    // This only marks the tutorial as finished; its onComplete still runs later, as after a normal
    // finish.
    active->OnFinish();
    return;
  }
  platform::Log::Warning("There is not an active tutorial!");
}

}  // namespace Game::Scripts::Utility::Tutorials
