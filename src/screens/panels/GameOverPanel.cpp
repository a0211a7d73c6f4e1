/*
 * Runs the end-of-level panel from entry animation to payout. Open stores the parameters, and
 * SetUp fills the texts, shrinks the elements and locks the buttons until DropTopArea has expanded
 * them again. While the buttons are live the gauge tween keeps rewriting _resultEarnedAmount
 * through ApplyGauge; locking them kills the tween and so freezes the amount. Claim and
 * OnRejectPressed then both count the text down and hand that amount to OnPopupExit, which credits
 * it. Callbacks that touch the panel later hold a Ref and do nothing once it is gone.
 */
#include "screens/panels/GameOverPanel.h"

#include <algorithm>
#include <cmath>

#include "ants/queen/QueenAntMovementBehaviour.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "framework/numbers/KiloFormatter.h"
#include "framework/timers/CoroutineController.h"
#include "game/flow/GameController.h"
#include "game/state/PlayerData.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiTweens.h"
#include "screens/popups/MapPopup.h"

namespace Game::Scripts::Views::Panels {

void AdGroup::Fields(platform::FieldList<AdGroup>& f) {
  f.Field("MultiplierArea", &AdGroup::MultiplierArea);
  f.Field("EarnedAmountArea", &AdGroup::EarnedAmountArea);
  f.Field("GroupMainObject", &AdGroup::GroupMainObject);
  f.Field("EarnedAmountText", &AdGroup::EarnedAmountText);
  f.Field("ClaimButton", &AdGroup::ClaimButton);
  f.Field("MultiplierGauge", &AdGroup::MultiplierGauge);
  f.Field("MultiplierGaugeStartPos", &AdGroup::MultiplierGaugeStartPos);
  f.Field("MultiplierGaugeEndPos", &AdGroup::MultiplierGaugeEndPos);
}

void NonAdGroup::Fields(platform::FieldList<NonAdGroup>& f) {
  f.Field("EarnedAmountArea", &NonAdGroup::EarnedAmountArea);
  f.Field("GroupMainObject", &NonAdGroup::GroupMainObject);
  f.Field("ClaimButton", &NonAdGroup::ClaimButton);
  f.Field("EarnedAmountText", &NonAdGroup::EarnedAmountText);
}

void MultiplierField::Fields(platform::FieldList<MultiplierField>& f) {
  f.Field("Field", &MultiplierField::Field);
  f.Field("FieldText", &MultiplierField::FieldText);
  f.Field("MultiplierValue", &MultiplierField::MultiplierValue);
}

COLONY_COMPONENT(GameOverPanel, "Game.Scripts.Views.Panels", [](auto& f) {
  f.template Inherit<ZorbitNavigation::PanelView>();
  f.Field("_rewardedButton", &GameOverPanel::_rewardedButton);
  f.Field("_victoryEmoji", &GameOverPanel::_victoryEmoji);
  f.Field("_defeatEmoji", &GameOverPanel::_defeatEmoji);
  f.Field("_multiplierFields", &GameOverPanel::_multiplierFields);
  f.Field("_topArea", &GameOverPanel::_topArea);
  f.Field("_currencyElement", &GameOverPanel::_currencyElement);
  f.Field("_emojiArea", &GameOverPanel::_emojiArea);
  f.Field("_levelCompleteMessage", &GameOverPanel::_levelCompleteMessage);
  f.Field("_emojiBackground", &GameOverPanel::_emojiBackground);
  f.Field("_emojiImage", &GameOverPanel::_emojiImage);
  f.Field("_movingCoin", &GameOverPanel::_movingCoin);
  f.Field("_rejectButton", &GameOverPanel::_rejectButton);
  f.Field("_multipliedAmountText", &GameOverPanel::_multipliedAmountText);
  f.Field("_uiGroupWithAd", &GameOverPanel::_uiGroupWithAd);
  f.Field("_uiGroupWithNoAd", &GameOverPanel::_uiGroupWithNoAd);
});

namespace {
using Models::PlayerData;
using Kilo = ::Game::Scripts::Helpers::Extensions::KiloFormatter;

// With a top area present, the buttons unlock after 0.35 + 0.2 = 0.55 s. The gauge takes 0.6 s for
// one way, so 1.2 s there and back.
constexpr float kTopAreaDropSeconds = 0.35f;
constexpr float kExpandSeconds = 0.2f;
constexpr float kGaugeSeconds = 0.6f;
constexpr float kCountDownSeconds = 1.0f;

void SetShown(platform::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
template <class C>
void SetShown(const platform::Ref<C>& c, bool shown) {
  if (auto* p = c.Get()) p->gameObject().SetActive(shown);
}

void ToggleQueenMovement(bool canMove) {
  if (auto* queen = platform::Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Behaviours::QueenAntMovementBehaviour>())
    queen->ToggleCanMove(canMove);
}

// The height of the canvas the element is drawn on, in canvas units.
float CanvasHeight(platform::ui::RectTransform& rect) {
  // Climbs to the outermost rect, since the element's own rect gives only its own height.
  platform::ui::RectTransform* root = &rect;
  while (auto* parent = root->ParentRect()) root = parent;
  return root->WorldRect().height;
}
}  // namespace

void GameOverPanel::SetResultEarnedAmount(int32_t value) {
  _resultEarnedAmount = value;
  if (auto* text = _multipliedAmountText.Get()) text->text = Kilo::KiloFormat(value);
}

// The value is a key, not the factor itself: for 200 coins, 2 gives 400, 3 gives 500 and 5 gives
// 600. A value without a case here makes the offer 0, so a new gauge field needs its own case.
float GameOverPanel::MultiplierFactor(int32_t multiplierValue) {
  switch (multiplierValue) {
    case 2: return 2.0f;
    case 3: return 2.5f;
    case 5: return 3.0f;
    default: return 0.0f;
  }
}

// Relies on _multiplierFields being ordered by rising x. With fields at 100, 200 and 300, a gauge
// at 150 picks the one at 200, and a gauge at 350 falls through to the last. Fields whose rect is
// gone are skipped in the search; an empty list gives null, which ApplyGauge turns into factor 0.
const MultiplierField* GameOverPanel::FieldAt(float gaugeX) const {
  for (const MultiplierField& field : _multiplierFields)
    if (auto* rect = field.Field.Get(); rect && rect->position().x > gaugeX) return &field;
  return _multiplierFields.empty() ? nullptr : &_multiplierFields.back();
}

void GameOverPanel::ApplyGauge() {
  auto* gauge = _uiGroupWithAd.MultiplierGauge.Get();
  if (!gauge || !_params) return;
  const MultiplierField* field = FieldAt(gauge->position().x);
  const float factor = field ? MultiplierFactor(field->MultiplierValue) : 0.0f;
  // Truncated toward zero, computed wide so a large amount never overflows.
  const double amount = std::trunc(static_cast<double>(factor) * _params->EarnedCoin);
  // The clamp has to come before the cast, because converting a double outside the int32 range is
  // undefined. For example, 1235 coins at 2.5 make 3087.5, truncated to 3087.
  SetResultEarnedAmount(static_cast<int32_t>(std::clamp(amount, -2147483648.0, 2147483647.0)));
}

void GameOverPanel::Open(const std::shared_ptr<ZorbitNavigation::PanelParams>& params) {
  // Null or parameters of another type leave _params null and end the call before anything is
  // shown or stored.
  _params = std::dynamic_pointer_cast<GameOverPanelParams>(params);
  if (!_params) {
    _log.Debug("Panel params required for opening the GameOverPanel.");
    return;
  }
  // Must be settled before SetUp prints the amount. The cast shares the object, so the caller's
  // parameters receive the picked amount too.
  if (_params->EarnedCoin == -1) _params->EarnedCoin = 10 * platform::Random::Shared().Range(100, 200);
  SetUp();
  // Holds the plain amount, without any multiplier, until the credit step in OnPopupExit sets it
  // back to 0.
  PlayerData::SetCheckGameOverPanelCoin(_params->EarnedCoin);
  ToggleQueenMovement(false);
  if (auto* map = platform::Scene::FindObjectOfType<CpiTemplate::Game::Scripts::Views::Popups::MapPopup>(true))
    map->InitializeMapLevelElements();
  if (auto* popups = ZorbitNavigation::Nav::Popup()) {
    for (const char* type : {"AwardPopup", "UpgradePopup", "MapPopup"}) popups->Close(type);
  }
  PanelView::Open(params);
}

void GameOverPanel::Close() {
  ToggleQueenMovement(true);
  PanelView::Close();
}

void GameOverPanel::Shrink(platform::GameObject* element) {
  if (!element) return;
  element->transform().SetLocalScale(platform::Vector3(0, 0, 0));
  // Remembered so that DropTopArea knows which elements to scale back to full size.
  _shrinkedElements.emplace_back(element);
}

// The null test comes first because gameObject() needs a live component; the other overload then
// ignores the null.
void GameOverPanel::Shrink(platform::Component* element) { Shrink(element ? &element->gameObject() : nullptr); }

void GameOverPanel::SetUp() {
  // Emptied on every setup, otherwise a second Open would list the same elements twice.
  _shrinkedElements.clear();
  const bool withAd = adsAvailable;
  platform::ui::Button* claim = withAd ? _uiGroupWithAd.ClaimButton.Get() : _uiGroupWithNoAd.ClaimButton.Get();
  _claimButton = platform::Ref<platform::ui::Button>(claim);
  _earnedAmountText = withAd ? _uiGroupWithAd.EarnedAmountText : _uiGroupWithNoAd.EarnedAmountText;
  platform::Ref<GameOverPanel> self(this);
  if (claim) {
    // The listener is added on the first setup only; adding it again on a later Open would make
    // one press run the handler several times.
    if (!_hasInitializedOnce) claim->onClick.AddListener([self] {
        if (auto* panel = self.Get()) panel->OnClaimPressed();
      });
    Shrink(claim);
  }
  if (auto* reject = _rejectButton.Get()) {
    reject->gameObject().SetActive(true);
    if (!_hasInitializedOnce) reject->onClick.AddListener([self] {
        if (auto* panel = self.Get()) panel->OnRejectPressed();
      });
    // Scaled by hand instead of through Shrink, which keeps it out of the common expansion: it
    // stays invisible for 2 s and then grows within 0.25 s.
    reject->transform().SetLocalScale(platform::Vector3(0, 0, 0));
    platform::TweenScale(reject->transform(), 1.0f, 0.25f).SetDelay(2.0f);
  }
  if (withAd) {
    Shrink(_uiGroupWithAd.MultiplierArea.Get());
    Shrink(_uiGroupWithAd.EarnedAmountArea.Get());
    SetShown(_uiGroupWithAd.GroupMainObject.Get(), true);
  } else {
    Shrink(_uiGroupWithNoAd.EarnedAmountArea.Get());
    SetShown(_uiGroupWithNoAd.GroupMainObject.Get(), true);
  }
  Shrink(_currencyElement.Get());
  if (auto* text = _earnedAmountText.Get()) text->text = "+" + Kilo::KiloFormat(_params->EarnedCoin);
  // Starts the offer at the plain amount, which stands until the gauge's first update replaces it.
  SetResultEarnedAmount(_params->EarnedCoin);

  if (auto* message = _levelCompleteMessage.Get()) {
    Shrink(message);
    message->text = _params->IsSuccess ? "LEVEL \nCOMPLETED!" : "TRY\nAGAIN";
  }
  Shrink(_emojiArea.Get());
  if (auto* rays = _emojiBackground.Get()) {
    rays->SetActive(_params->IsSuccess);
    // The rotation loops without end, so the one from an earlier Open has to be killed before
    // another starts or the panel shows a defeat.
    platform::Tweens::Kill(rays->transform());
    if (_params->IsSuccess)
      platform::TweenLocalRotate(rays->transform(), platform::Vector3(0, 0, 360), 5.75f, platform::RotateMode::FastBeyond360)
          .SetEase(platform::Ease::Linear)
          .SetLoops(-1);
  }
  if (auto* emoji = _emojiImage.Get()) emoji->sprite = _params->IsSuccess ? _victoryEmoji : _defeatEmoji;
  for (MultiplierField& field : _multiplierFields)
    if (auto* text = field.FieldText.Get()) text->text = "x" + std::to_string(field.MultiplierValue);

  // Needs _claimButton, chosen above. The buttons stay locked and the gauge still until the
  // expansion finishes.
  TogglePlayerInteraction(false);
  // OnPopupExit hides these objects, so a panel opened again has to show them.
  if (withAd) SetShown(_uiGroupWithAd.MultiplierArea, true);
  SetShown(_claimButton, true);
  SetShown(_rejectButton, true);
  _hasInitializedOnce = true;
  // Comes last because without a top area the expansion starts at once and needs the complete list
  // of shrunk elements.
  DropTopArea();
}

void GameOverPanel::DropTopArea() {
  platform::Ref<GameOverPanel> self(this);
  auto expand = [self] {
    auto* panel = self.Get();
    if (!panel) return;
    for (const auto& ref : panel->_shrinkedElements) {
      platform::GameObject* element = ref.Get();
      if (!element) continue;
      // Interaction returns only through these completions, so at least one listed element must
      // still exist. Several completions are harmless to the gauge tween: each call kills the
      // running one before starting the next.
      platform::TweenScale(element->transform(), 1.0f, kExpandSeconds)
          .SetEase(platform::Ease::OutExpo)
          .OnComplete([self] {
            if (auto* p = self.Get()) p->TogglePlayerInteraction(true);
          });
    }
  };
  auto* top = _topArea.Get();
  if (!top) {
    expand();
    return;
  }
  platform::Ref<platform::ui::RectTransform> ref(top);
  // Moves only y and reads x afresh at each step, so a horizontal move made meanwhile is kept.
  platform::Tweens::To<float>([ref] { return ref ? ref->position().y : 0.0f; },
                             [ref](float y) {
                               if (!ref) return;
                               ref->SetPosition({ref->position().x, y});
                             },
                             CanvasHeight(*top), kTopAreaDropSeconds)
      .SetTarget(*top)
      .SetEase(platform::Ease::InExpo)
      .OnComplete(expand);
}

void GameOverPanel::TogglePlayerInteraction(bool canPlayerInteract) {
  if (auto* claim = _claimButton.Get()) claim->SetInteractable(canPlayerInteract);
  if (auto* reject = _rejectButton.Get()) reject->SetInteractable(canPlayerInteract);
  ToggleGaugeMovement(canPlayerInteract && adsAvailable);
}

void GameOverPanel::ToggleGaugeMovement(bool move) {
  // Killing the old tween first keeps a single one driving the gauge, however often interaction is
  // switched on. Without the gauge or either end position, no tween starts and the amount stays as
  // it was.
  if (gauge_) gauge_.Kill();
  gauge_ = {};
  auto* gauge = _uiGroupWithAd.MultiplierGauge.Get();
  if (!move || !gauge) return;
  auto* from = _uiGroupWithAd.MultiplierGaugeStartPos.Get();
  auto* to = _uiGroupWithAd.MultiplierGaugeEndPos.Get();
  if (!from || !to) return;
  // Each start begins at the left behind start position, not where the gauge last stopped, so a
  // declined video does not keep the earlier offer.
  gauge->anchoredPosition = from->anchoredPosition;
  platform::Ref<GameOverPanel> self(this);
  gauge_ = platform::ui::TweenAnchorPos(*gauge, to->anchoredPosition, kGaugeSeconds)
               .SetEase(platform::Ease::Linear)
               .SetSnapping(true)
               .SetLoops(-1, platform::LoopType::Yoyo)
               .SetUpdate(true)
               .OnUpdate([self] {
                 if (auto* panel = self.Get()) panel->ApplyGauge();
               });
}

void GameOverPanel::OnClaimPressed() {
  // Locking before the request blocks a second press and fixes the multiplied amount at the
  // gauge's present place.
  TogglePlayerInteraction(false);
  auto* button = _rewardedButton.Get();
  if (!button) {
    TogglePlayerInteraction(true);
    return;
  }
  platform::Ref<GameOverPanel> self(this);
  button->StartRewarded(
      [self](bool connected) {
        auto* panel = self.Get();
        if (!panel) return;
        if (!connected) {
          panel->TogglePlayerInteraction(true);
          return;
        }
        auto* rewarded = panel->_rewardedButton.Get();
        // Keeps to one subscription at a time, so that one video result cannot reach OnAdResulted
        // twice.
        if (!rewarded || panel->adResultSubscribed_) return;
        panel->adResultToken_ = rewarded->AdResulted.Subscribe([self](bool watched) {
          if (auto* p = self.Get()) p->OnAdResulted(watched);
        });
        panel->adResultSubscribed_ = true;
      },
      "");
}

void GameOverPanel::OnAdResulted(bool watched) {
  // Unsubscribed before the result is handled, so each claim listens for its own result and later
  // ones do not pay this panel again.
  if (adResultSubscribed_) {
    if (auto* rewarded = _rewardedButton.Get()) rewarded->AdResulted.Unsubscribe(adResultToken_);
    adResultSubscribed_ = false;
  }
  if (watched)
    Claim();
  else
    TogglePlayerInteraction(true);
}

void GameOverPanel::Claim() {
  TogglePlayerInteraction(false);
  // The countdown changes the text only; _resultEarnedAmount keeps its value for OnPopupExit to
  // read.
  PlayScoreAnimation(_resultEarnedAmount, 0, _earnedAmountText, "", nullptr);
  OnPopupExit();
}

void GameOverPanel::OnRejectPressed() {
  TogglePlayerInteraction(false);
  // The gauge has already overwritten the amount, so the plain one is restored here. This must
  // follow the locking, which kills the tween that could overwrite it again.
  SetResultEarnedAmount(_params ? _params->EarnedCoin : 0);
  PlayScoreAnimation(_resultEarnedAmount, 0, _earnedAmountText, "", nullptr);
  OnPopupExit();
}

void GameOverPanel::PlayScoreAnimation(int32_t startValue, int32_t endValue, platform::Ref<platform::ui::Text> text,
                                       std::string prefix, std::function<void()> onCompleted) {
  // Shared by the tween's getter and setter, which go on running after this function has returned.
  auto value = std::make_shared<int32_t>(startValue);
  auto write = [text, prefix, value] {
    if (auto* t = text.Get()) t->text = prefix + Kilo::KiloFormat(*value);
  };
  platform::Tweens::To<int32_t>([value] { return *value; },
                                [value, write](int32_t v) {
                                  *value = v;
                                  write();
                                },
                                endValue, kCountDownSeconds)
      .SetEase(platform::Ease::OutCubic)
      .SetUpdate(true)
      .OnComplete([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
      });
}

void GameOverPanel::OnPopupExit() {
  SetShown(_uiGroupWithAd.MultiplierArea, false);
  SetShown(_claimButton, false);
  SetShown(_rejectButton, false);
  auto* coins = _movingCoin.Get();
  // Amount and completion action are copied out, so the later callbacks do not depend on the panel
  // or on a newer Open replacing _params.
  const int32_t amount = _resultEarnedAmount;
  std::function<void()> completed = _params ? _params->OnCompleted : nullptr;
  auto credit = [amount] {
    // Credited and cleared in one step: a restart from here on pays nothing twice.
    Controllers::GameController::AddCurrency(amount);
    PlayerData::SetCheckGameOverPanelCoin(0);
  };
  auto finish = [completed] {
    ZorbitCoroutine::CoroutineController::DoAfterGivenTime(1.0f, [completed] {
      if (completed) completed();
    });
  };
  // With no coins to fly, the credit is made at once, and the completion action still waits its
  // one second.
  if (!coins || coins->_coins.empty()) {
    credit();
    finish();
    return;
  }
  coins->Move(credit, finish);
}

}  // namespace Game::Scripts::Views::Panels
