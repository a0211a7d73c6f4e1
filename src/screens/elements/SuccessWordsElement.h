#pragma once
// A praise word that pops up and shrinks away: one of five, picked at random.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace Game::Scripts::Views::Elements {

class SuccessWordsElement : public platform::Component {
 public:
  platform::Ref<platform::ui::Text> _successWord;

  // Shows a random word: it grows in (onStartAction runs as it starts), stays 1 s, shrinks away,
  // then onCompleteAction runs and the word hides.
  void ShootRandomWord(std::function<void()> onStartAction, std::function<void()> onCompleteAction);
  const std::vector<std::string>& SuccessWords() const { return _successWords; }

  void Start() override;

 private:
  std::vector<std::string> _successWords{"Great", "Excellent", "Perfect", "Amazing", "VeryGood"};
  platform::Tween _successWordTween;
};

}  // namespace Game::Scripts::Views::Elements
