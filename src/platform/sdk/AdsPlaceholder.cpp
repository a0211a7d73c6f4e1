/*
 * Builds three hidden panels, for the banner, the full-screen ad and the review dialog, and keeps
 * them in step with SDK state held elsewhere. Awake creates the widgets once; LateUpdate then
 * reads AdsMediation and StoreReview to show, hide and relabel them. The buttons touch no panel
 * themselves: they call back into those two classes, and the panel follows when LateUpdate next
 * sees the changed state.
 */
#include "platform/sdk/AdsPlaceholder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/sdk/AdsMediation.h"
#include "platform/sdk/StoreReview.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::sdk {

COLONY_COMPONENT_NOFIELDS(AdsPlaceholder, "platform.sdk");

namespace {
ui::Text& Label(const std::string& name, Transform& parent, const std::string& text, Vector2 size, Vector2 at,
                int32_t fontSize) {
  ui::Text& label = ui::UiSystem::Create<ui::Text>(name, &parent, size, at);
  label.text = text;
  label.fontSize = fontSize;
  label.color = Color::white();
  label.alignment = ui::TextAnchor::MiddleCenter;
  // A caption covers its button's whole face, so it must not take the touch meant for the button
  // beneath it.
  label.raycastTarget = false;
  return label;
}
ui::Button& CaptionButton(const std::string& name, Transform& parent, const std::string& caption, Vector2 size,
                          Vector2 at, Color color, int32_t fontSize) {
  ui::Image& face = ui::UiSystem::Create<ui::Image>(name, &parent, size, at);
  face.color = color;
  Label("Caption", face.transform(), caption, size, {}, fontSize);
  return *face.gameObject().AddComponent<ui::Button>();
}
}  // namespace

// Returns the existing instance whatever `always` says. Without a drawer the result is null and
// nothing is remembered, so a later call can still create the placeholder.
AdsPlaceholder* AdsPlaceholder::Ensure(bool always) {
  if (instance_) return instance_.Get();
  if (!always && !ui::UiSystem::HasDrawer()) return nullptr;
  ui::Canvas& canvas = ui::UiSystem::CreateCanvas("AdsPlaceholder", kSortingOrder);
  instance_ = canvas.gameObject().AddComponent<AdsPlaceholder>();
  return instance_.Get();
}

void AdsPlaceholder::Awake() {
  Transform& root = transform();

  ui::Image& banner = ui::UiSystem::Create<ui::Image>("PlaceholderBanner", &root, {0, 110});
  auto* bannerRect = banner.GetComponent<ui::RectTransform>();
  bannerRect->anchorMin = {0, 0};
  // The anchors span the parent's full width, so a sizeDelta of {0, 110} means no extra width and
  // a height of 110. The pivot at y 0 rests the lower edge on the parent's bottom.
  bannerRect->anchorMax = {1, 0};
  bannerRect->pivot = {0.5f, 0};
  bannerRect->sizeDelta = {0, 110};
  banner.color = Color{0.13f, 0.36f, 0.75f, 1};
  Label("Text", banner.transform(), "Ad banner (placeholder)", {700, 100}, {}, 34);
  banner.gameObject().SetActive(false);
  banner_ = &banner;

  // Catches every touch while shown, so the game beneath takes none.
  ui::Image& full = ui::UiSystem::Create<ui::Image>("PlaceholderFullScreen", &root);
  full.GetComponent<ui::RectTransform>()->Stretch();
  full.color = Color{0.05f, 0.05f, 0.08f, 0.96f};
  title_ = &Label("Title", full.transform(), "", {680, 120}, {0, 160}, 52);
  countdown_ = &Label("Countdown", full.transform(), "", {680, 100}, {0, 20}, 40);
  close_ = &CaptionButton("Close", full.transform(), "Close", {220, 90}, {0, -200}, Color{0.85f, 0.2f, 0.2f, 1}, 38);
  close_->onClick.AddListener([] { AdsMediation::CloseFullScreenAd(); });
  full.gameObject().SetActive(false);
  fullScreen_ = &full;

  ui::Image& review = ui::UiSystem::Create<ui::Image>("PlaceholderReview", &root, {560, 360});
  review.color = Color{0.95f, 0.95f, 0.97f, 1};
  ui::Text& question = Label("Question", review.transform(), "Enjoying the app? Rate it (placeholder)", {520, 140}, {0, 70}, 30);
  question.color = Color{0.1f, 0.1f, 0.12f, 1};
  reviewClose_ = &CaptionButton("NotNow", review.transform(), "Not now", {220, 80}, {0, -100}, Color{0.3f, 0.4f, 0.8f, 1}, 32);
  reviewClose_->onClick.AddListener([] { StoreReview::CloseDialog(); });
  review.gameObject().SetActive(false);
  review_ = &review;
}

void AdsPlaceholder::LateUpdate() {
  // The state is compared first so that SetActive runs only on a change.
  if (auto* banner = banner_.Get())
    if (banner->gameObject().activeSelf() != AdsMediation::IsBannerVisible())
      banner->gameObject().SetActive(AdsMediation::IsBannerVisible());
  if (auto* review = review_.Get())
    if (review->gameObject().activeSelf() != StoreReview::IsDialogShown())
      review->gameObject().SetActive(StoreReview::IsDialogShown());
  auto* full = fullScreen_.Get();
  if (!full) return;
  const FullScreenAd& ad = AdsMediation::CurrentFullScreenAd();
  if (full->gameObject().activeSelf() != ad.active) full->gameObject().SetActive(ad.active);
  if (!ad.active) return;
  if (auto* title = title_.Get())
    title->text = ad.kind == AdUnitKind::RewardedVideo ? "Rewarded video (placeholder)" : "Interstitial ad (placeholder)";
  // Counts on the real-time clock and rounds up: with length 5 and shownAt 10, at 12.3 there are
  // 2.7 seconds left and the text says 3. The clamp keeps the text at 0 if the ad stays active
  // past its length.
  const double left = std::max(0.0, ad.length - (Time::realtimeSinceStartup() - ad.shownAt));
  if (auto* countdown = countdown_.Get())
    countdown->text = "Ends in " + std::to_string(static_cast<int64_t>(std::ceil(left))) + " s";
}

}  // namespace platform::sdk
