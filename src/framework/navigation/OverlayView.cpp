/*
 * Opens and closes overlays, with or without a scale animation, and holds the close-button and
 * animation helpers. OpenOverlay runs Open and then either finishes at once or leaves that to the
 * tween's completion; Close splits the same way. The close button is hidden before either
 * animation and shown again only when an opening finishes. Completion callbacks hold a Ref, as the
 * view may be gone by then.
 */
#include "framework/navigation/OverlayView.h"

#include "framework/navigation/Nav.h"
#include "platform/tween/TransformTweens.h"

namespace ZorbitNavigation {

COLONY_COMPONENT(OverlayView, "ZorbitNavigation", [](auto& f) {
  f.template Inherit<ContentBase>();
  f.Field("CloseButton", &OverlayView::CloseButton);
  f.Field("_closeButtonElements", &OverlayView::_closeButtonElements);
});

// Tokens gather on show and are removed together on hide, from the button kept in listenedButton_.
// Without a button nothing changes, not even the elements.
void CloseButtonSet::SetVisible(platform::ui::Button* button,
                                const std::vector<platform::Ref<platform::GameObject>>& elements, bool show,
                                std::function<void()> onClick) {
  if (!button) return;
  for (const auto& e : elements)
    if (auto* o = e.Get()) o->SetActive(show);
  button->gameObject().SetActive(show);
  if (show) {
    tokens_.push_back(button->onClick.AddListener(std::move(onClick)));
    listenedButton_ = platform::Ref<platform::ui::Button>(button);
  } else {
    if (auto* b = listenedButton_.Get())
      for (auto t : tokens_) b->onClick.RemoveListener(t);
    tokens_.clear();
  }
}

void ScreenAnimations::Stop(platform::Transform& t) { platform::Tweens::Kill(t); }

void ScreenAnimations::Open(platform::Transform& t, std::function<void()> done) {
  Stop(t);
  t.SetLocalScale({0.3f, 0.3f, 0.3f});
  platform::TweenScale(t, 1.0f, 0.3f).SetEase(platform::Ease::OutBack).SetUpdate(true).OnComplete(std::move(done));
}

void ScreenAnimations::Close(platform::Transform& t, std::function<void()> done, bool fromFullSize) {
  Stop(t);
  // Without this step the tween starts from the present scale: a view caught at 0.6 shrinks from
  // 0.6 to 0.3 with no jump to 1.
  if (fromFullSize) t.SetLocalScale({1, 1, 1});
  platform::TweenScale(t, 0.3f, 0.2f).SetEase(platform::Ease::InBack).SetUpdate(true).OnComplete(std::move(done));
}

void OverlayView::Open(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params) {
  Initialize(params);
  Show();
  Opening.Raise();
}

void OverlayView::OpenOverlay(const std::shared_ptr<ZorbitNavigation::OverlayParams>& params) {
  // Stored first because Animated reads it, here and later in Close; null parameters mean no
  // animation.
  OverlayParams = params;
  Open(params);
  SetCloseButtonVisibility(false);
  // An animated close leaves the scale at 0.3, so without this reset an overlay opened next
  // without animation would stay small.
  ScreenAnimations::Stop(transform());
  transform().SetLocalScale({1, 1, 1});
  if (!Animated()) {
    OnOpened();
    SetCloseButtonVisibility(true);
    return;
  }
  platform::Ref<OverlayView> self(this);
  ScreenAnimations::Open(transform(), [self] {
    if (auto* v = self.Get()) {
      v->OnOpened();
      v->SetCloseButtonVisibility(true);
    }
  });
}

void OverlayView::Close() {
  SetCloseButtonVisibility(false);
  // A close during the opening ends that opening: "opened" never comes after "closed".
  ScreenAnimations::Stop(transform());
  if (!Animated()) {
    ContentBase::Close();
    OnClosed();
    return;
  }
  platform::Ref<OverlayView> self(this);
  ScreenAnimations::Close(
      transform(),
      [self] {
        if (auto* v = self.Get()) {
          v->ContentBase::Close();
          v->OnClosed();
        }
      },
      false);
}

void OverlayView::CloseButtonClicked() {
  if (!CloseButtonSet::IsShown(CloseButton.Get())) return;
  // The click goes through the manager, so the manager's own closing steps run before the view's.
  if (auto* m = Nav::Overlay()) m->Close();
}

void OverlayView::SetCloseButtonVisibility(bool show) {
  platform::Ref<OverlayView> self(this);
  closeButton_.SetVisible(CloseButton.Get(), _closeButtonElements, show, [self] {
    if (auto* v = self.Get()) v->CloseButtonClicked();
  });
}

}  // namespace ZorbitNavigation
