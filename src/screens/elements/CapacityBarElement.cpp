/*
 * Shows the helper ant's load as coloured fills and a count. Load changes reach OnCapacityChanged,
 * which tweens the shown fraction and amount towards the new values, and SetBands repaints the
 * fills on each step. The infinite mode sets _fullCapacityEnabled, which holds those tweens back
 * until the mode ends. Load and upgrade events are followed only while enabled; the infinite-mode
 * event is followed from Start until OnDestroy.
 */
#include "screens/elements/CapacityBarElement.h"

#include <string>

#include "ants/battle/BattleArenaController.h"
#include "ants/helper/HelperAntBehaviour.h"
#include "game/economy/InfiniteCapacityController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiTweens.h"

namespace CpiTemplate::Game::Scripts::Views::Elements {

COLONY_COMPONENT(CapacityBarElement, "CpiTemplate.Game.Scripts.Views.Elements", [](auto& f) {
  f.Field("_greenBar", &CapacityBarElement::_greenBar);
  f.Field("_yellowBar", &CapacityBarElement::_yellowBar);
  f.Field("_redBar", &CapacityBarElement::_redBar);
  f.Field("_percentageText", &CapacityBarElement::_percentageText);
  f.Field("_capacityFullText", &CapacityBarElement::_capacityFullText);
  f.Field("_infinityText", &CapacityBarElement::_infinityText);
  f.Field("_greenMax", &CapacityBarElement::_greenMax);
  f.Field("_yellowMax", &CapacityBarElement::_yellowMax);
  f.Field("_redMax", &CapacityBarElement::_redMax);
});

namespace {
using Behaviours::HelperAntBehaviour;

void SetFill(const platform::Ref<platform::ui::Image>& image, float amount) {
  if (auto* i = image.Get()) i->fillAmount = amount;
}
void Show(const platform::Ref<platform::ui::Text>& text, bool shown) {
  if (auto* t = text.Get()) t->gameObject().SetActive(shown);
}
}  // namespace

CapacityBarElement::Bands CapacityBarElement::BandsFor(float p, float greenMax, float yellowMax) {
  if (p <= greenMax) return {p, 0, 0};
  if (p <= yellowMax) return {greenMax, p, 0};
  return {greenMax, yellowMax, p};
}

void CapacityBarElement::ShowCurrentLoad() {
  if (auto* helper = HelperAntBehaviour::Instance()) OnCapacityChanged(helper->CollectedObjectsCount(), helper->Capacity());
}

void CapacityBarElement::Start() {
  ShowCurrentLoad();
  // Kept apart from the enable-time subscriptions, so a mode change is still heard while the bar
  // is disabled.
  lifeSubscriptions_.Add(Controllers::InfiniteCapacityController::InfiniteCapacityTriggered,
                         [this](bool triggered) { OnInfiniteCapacityTriggered(triggered); });
}

void CapacityBarElement::OnDestroy() {
  lifeSubscriptions_.Clear();
  barSeq.Kill();
  textSeq.Kill();
}

void CapacityBarElement::OnEnable() {
  enabledSubscriptions_.Add(HelperAntBehaviour::CapacityChanged,
                            [this](int32_t current, int32_t max) { OnCapacityChanged(current, max); });
  // Catches up with load changes that happened while the bar was disabled and not subscribed.
  ShowCurrentLoad();
  _fullCapacityEnabled = false;
  enabledSubscriptions_.Add(::Game::Scripts::Models::PlayerData::Stats()["QueenCapacityUpgrade"].Changed,
                            [this] { QueenCapacityUpgrade(); });
}

void CapacityBarElement::OnDisable() { enabledSubscriptions_.Clear(); }

void CapacityBarElement::SetBands() {
  const Bands b = BandsFor(_currentPercentage, _greenMax, _yellowMax);
  SetFill(_greenBar, b.green);
  SetFill(_yellowBar, b.yellow);
  SetFill(_redBar, b.red);
}

void CapacityBarElement::OnCapacityChanged(int32_t current, int32_t max) {
  // Inside the arena nothing is updated and CapacityFullBox is not raised.
  if (Controllers::BattleArenaController::PlayerIsInArena()) return;
  const float f = static_cast<float>(current) / static_cast<float>(max);
  const bool full = f >= 1;
  Show(_capacityFullText, full);
  CapacityFullBox.Raise(full);
  // The full text and the event above are still updated in infinite mode; only the animations are
  // skipped.
  if (_fullCapacityEnabled) return;
  // The flag makes the full animation play once per filling. Going from 9/10 to 10/10 plays it,
  // another 10/10 doesn't, and dropping back to 9/10 arms it again.
  if (!full) {
    _canAnimateCapacityFullText = true;
  } else if (_canAnimateCapacityFullText) {
    _canAnimateCapacityFullText = false;
    PlayFullText();
  }
  // The old sequence must stop first, or two would write the same fields. The new one starts from
  // the values on show, so a change in mid-tween continues without a jump.
  barSeq.Kill();
  auto self = platform::Ref<CapacityBarElement>(this);
  barSeq = platform::Tweens::NewSequence();
  barSeq.Join(platform::Tweens::To<float>(
                  [self] { return self ? self->_currentPercentage : 0.0f; },
                  [self](float v) {
                    if (!self) return;
                    self->_currentPercentage = v;
                    self->SetBands();
                  },
                  f, 0.18f))
      .Join(platform::Tweens::To<int32_t>(
          [self] { return self ? self->_currentAmount : 0; },
          [self, max](int32_t v) {
            if (!self) return;
            // The amount is tweened as an integer, so the text counts through whole numbers: from
            // 3 to 5 of 10 it can pass through 4/10.
            self->_currentAmount = v;
            if (auto* text = self->_percentageText.Get()) text->text = std::to_string(v) + "/" + std::to_string(max);
          },
          current, 0.18f))
      .SetTarget(*this)
      .OnComplete([self] {
        if (self) self->barSeq.Kill();
      });
}

// Starts the text small and transparent, grows it to 1.4 over 1 s while it fades in during the
// first 0.5 s, then settles to scale 1 in 0.3 s and fades out in 1.5 s, 2.8 s in all.
void CapacityBarElement::PlayFullText() {
  platform::ui::Text* text = _capacityFullText.Get();
  if (!text) return;
  text->transform().SetLocalScale(platform::Vector3::one() * 0.1f);
  text->color = platform::Color(1, 1, 1, 0);
  textSeq.Kill();
  // The text has its own Ref, since the later steps run after this call returns and must check the
  // text separately from the bar.
  auto ref = _capacityFullText;
  auto self = platform::Ref<CapacityBarElement>(this);
  textSeq = platform::Tweens::NewSequence();
  textSeq.Join(platform::TweenScale(text->transform(), 1.4f, 1.0f))
      .Join(platform::ui::TweenColor(*text, platform::Color(1, 1, 1, 1), 0.5f))
      .OnComplete([self, ref] {
        if (self) self->textSeq.Kill();
        auto* t = ref.Get();
        if (!t) return;
        platform::TweenScale(t->transform(), 1.0f, 0.3f).OnComplete([ref] {
          if (auto* t2 = ref.Get()) platform::ui::TweenFade(*t2, 0.0f, 1.5f);
        });
      });
}

void CapacityBarElement::OnInfiniteCapacityTriggered(bool triggered) {
  QueenCalculateCapacity.Raise();
  Show(_percentageText, !triggered);
  Show(_infinityText, triggered);
  if (triggered) {
    _fullCapacityEnabled = true;
    textSeq.Kill();
    // A running bar tween would go on calling SetBands and overwrite the fixed fills set below.
    barSeq.Kill();
    auto self = platform::Ref<CapacityBarElement>(this);
    platform::Tweens::DelayedCall(platform::Time::fixedDeltaTime(), [self] {
      if (!self) return;
      SetFill(self->_greenBar, 1);
      SetFill(self->_yellowBar, 0.8f);
      SetFill(self->_redBar, 1);
    });
    // Loops without end; leaving the mode kills it and restores scale 1, since a killed tween
    // stops at whatever scale it had reached.
    platform::TweenScale(transform(), 1.15f, 0.3f).SetLoops(-1, platform::LoopType::Yoyo);
  } else {
    // When leaving infinite mode the flag is still set here, so this call refreshes only the full
    // text and its event. The fraction and fills are then set at once, without a tween.
    ShowCurrentLoad();
    if (auto* helper = HelperAntBehaviour::Instance())
      _currentPercentage = static_cast<float>(helper->CollectedObjectsCount()) / static_cast<float>(helper->Capacity());
    SetBands();
    _fullCapacityEnabled = false;
    platform::Tweens::Kill(transform());
    transform().SetLocalScale(platform::Vector3::one());
  }
  QueenCalculateCapacity.Raise();
}

void CapacityBarElement::QueenCapacityUpgrade() {
  // An upgrade during the stretch is ignored. Otherwise a half-stretched height such as 1.1 would
  // be read below as the resting scale, and the bar would end up taller.
  if (_isScaling) return;
  _isScaling = true;
  platform::Tweens::Kill(transform());
  const platform::Vector3 s = transform().localScale();
  auto self = platform::Ref<CapacityBarElement>(this);
  platform::TweenScale(transform(), platform::Vector3(s.x, s.y + 0.2f, s.z), 0.2f)
      .SetEase(platform::Ease::Linear)
      .SetLoops(2, platform::LoopType::Yoyo)
      .OnComplete([self] {
        if (self) self->_isScaling = false;
      });
}

}  // namespace CpiTemplate::Game::Scripts::Views::Elements
