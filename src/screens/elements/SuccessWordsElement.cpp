/*
 * Plays a praise word as two chained tweens on one text: 0.5 s growing, then, after a 1 s delay,
 * 0.5 s shrinking, about 2 s in all. Only the shrink is kept in a member; the growth is reached
 * through its transform when a new word interrupts it.
 */
#include "screens/elements/SuccessWordsElement.h"

#include <utility>

#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"

namespace Game::Scripts::Views::Elements {

COLONY_COMPONENT(SuccessWordsElement, "Game.Scripts.Views.Elements",
                 [](auto& f) { f.Field("_successWord", &SuccessWordsElement::_successWord); });

void SuccessWordsElement::Start() {
  if (auto* word = _successWord.Get()) word->gameObject().SetActive(false);
}

void SuccessWordsElement::ShootRandomWord(std::function<void()> onStartAction, std::function<void()> onCompleteAction) {
  platform::ui::Text* word = _successWord.Get();
  // Without a text neither callback runs, so callers cannot count on onCompleteAction.
  if (!word) return;
  const auto count = static_cast<int32_t>(_successWords.size());
  // The upper bound has to be exclusive: five words need indices 0 to 4.
  word->text = _successWords[static_cast<size_t>(platform::Random::Shared().Range(0, count))];
  platform::Transform& t = word->transform();
  // Zeroed before activation so the word never flashes at its old size.
  t.SetLocalScale(platform::Vector3::zero());
  word->gameObject().SetActive(true);
  // Stops the previous word's tweens, whose end would otherwise hide the new word.
  platform::Tweens::Kill(t);
  _successWordTween.Kill();
  auto self = platform::Ref<SuccessWordsElement>(this);
  platform::TweenScale(t, 1.0f, 0.5f)
      .SetEase(platform::Ease::OutBack)
      .OnStart([start = std::move(onStartAction)] {
        if (start) start();
      })
      .OnComplete([self, done = std::move(onCompleteAction)] {
        auto* element = self.Get();
        platform::ui::Text* text = element ? element->_successWord.Get() : nullptr;
        if (!text) return;
        element->_successWordTween = platform::TweenScale(text->transform(), 0.0f, 0.5f)
                                         .SetDelay(1.0f)
                                         .SetEase(platform::Ease::InBack)
                                         .OnComplete([self, done] {
                                           // Runs even if the element is gone by now; only the
                                           // hiding needs it.
                                           if (done) done();
                                           if (auto* e = self.Get())
                                             if (auto* w = e->_successWord.Get()) w->gameObject().SetActive(false);
                                         });
      });
}

}  // namespace Game::Scripts::Views::Elements
