#pragma once
// Plays the scene's hand tutorials, at most one at a time. The scene maps each kind to the
// tutorial that serves it. A tutorial stays active until its completion runs (a frame after it
// was finished), so a stop followed by a play in the same frame is refused.

#include <functional>
#include <string>
#include <vector>

#include "framework/log/SingletonBehaviour.h"
#include "platform/core/Ref.h"
#include "screens/tutorials/TutorialBase.h"
#include "screens/tutorials/TutorialType.h"

namespace Game::Scripts::Utility::Tutorials {

// One entry of the kind-to-tutorial map.
struct TutorialDictionaryEntry {
  Models::TutorialType Key = Models::TutorialType::Tap;
  platform::Ref<TutorialBase> Value;
  static void Fields(platform::FieldList<TutorialDictionaryEntry>& f) {
    f.Field("Key", &TutorialDictionaryEntry::Key);
    f.Field("Value", &TutorialDictionaryEntry::Value);
  }
};
using TutorialDictionary = std::vector<TutorialDictionaryEntry>;

class TutorialController : public ZorbitUtils::SingletonBehaviour<TutorialController> {
 public:
  TutorialDictionary _tutorialDictionary;

  void Play(Models::TutorialType type, std::function<void()> onComplete, const std::string& text,
            float speedMultiplier);
  void StopActiveTutorial();
  TutorialBase* GetActiveTutorial() const { return _activeTutorial.Get(); }

 protected:
  void OnAwake() override {}

 private:
  TutorialBase* Find(Models::TutorialType type) const;
  platform::Ref<TutorialBase> _activeTutorial;
};

}  // namespace Game::Scripts::Utility::Tutorials
