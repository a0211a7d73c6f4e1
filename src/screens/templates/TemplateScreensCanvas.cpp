/*
 * Builds its screens in a single Awake, in code. Small helpers make a card, its labels and its
 * buttons; Define then attaches the view component to the card and enters it in a manager's table
 * under its content type. The managers are therefore added to the canvas before the first card is
 * made. Once Define returns the view, the caller connects the labels and buttons the view needs
 * through its public fields. The screens share one root, the canvas transform, so the dimmer and
 * the cards are siblings.
 */
#include "screens/templates/TemplateScreensCanvas.h"

#include <string>

#include "framework/navigation/OverlayManager.h"
#include "framework/navigation/PopupManager.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "screens/elements/BackgroundBlackenElement.h"
#include "screens/templates/AdContentTypes.h"
#include "screens/templates/TemplateScreens.h"
#include "screens/templates/ZorButton.h"

namespace ZorbitTemplates {

COLONY_COMPONENT(TemplateScreensCanvas, "ZorbitTemplates",
                 [](auto& f) { f.Field("_sortingOrder", &TemplateScreensCanvas::_sortingOrder); });

namespace {
using platform::Color;
using platform::Transform;
using platform::Vector2;
using platform::ui::Image;
using platform::ui::Text;
using platform::ui::TextAnchor;
using platform::ui::UiSystem;

constexpr Color kCard{0.98f, 0.96f, 0.90f, 1};
constexpr Color kInk{0.16f, 0.12f, 0.09f, 1};
constexpr Color kGreen{0.01f, 0.81f, 0.33f, 1};
constexpr Color kGrey{0.55f, 0.55f, 0.55f, 1};

// A centred card of the given height: the view's own object.
Image& Card(const std::string& name, Transform& parent, float height) {
  Image& card = UiSystem::Create<Image>(name, &parent, {600, height});
  card.color = kCard;
  // The card is inactive before its view is added, so Define and the wiring of the view's fields
  // happen while the screen is hidden.
  card.gameObject().SetActive(false);
  return card;
}
Text& Label(const std::string& name, Transform& parent, const std::string& text, Vector2 size, Vector2 at,
            int32_t fontSize, bool bold = false) {
  Text& label = UiSystem::Create<Text>(name, &parent, size, at);
  label.text = text;
  label.fontSize = fontSize;
  label.color = kInk;
  label.alignment = TextAnchor::MiddleCenter;
  label.fontStyle = bold ? platform::ui::FontStyle::Bold : platform::ui::FontStyle::Normal;
  // Labels let touches through, so a caption does not take the press meant for the button face
  // under it. A label that has to be tapped turns this back on itself.
  label.raycastTarget = false;
  return label;
}
// The face image carries the ZorButton and the caption is its child, of the same 240 by 84 size.
// Label colours its text with the dark ink, so the caption is set to white afterwards.
ZorButton& Button(const std::string& name, Transform& parent, const std::string& caption, Vector2 at, Color color) {
  Image& face = UiSystem::Create<Image>(name, &parent, {240, 84}, at);
  face.color = color;
  Text& text = Label("Caption", face.transform(), caption, {240, 84}, {}, 34, true);
  text.color = Color::white();
  return *face.gameObject().AddComponent<ZorButton>();
}
template <class View>
View& Define(ZorbitNavigation::ContentManagerBase& manager, const std::string& contentType, Image& card) {
  View& view = *card.gameObject().template AddComponent<View>();
  view.ContentType = contentType;
  // The entry is made by assignment, so a second Define of the same type in one manager replaces
  // the first. The type written to the view and the key used here must stay equal; both come from
  // the one argument.
  manager.Variations["Default"][contentType] = platform::Ref<ZorbitNavigation::ContentBase>(&view);
  return view;
}
// A message card with a title, a body and a close button named by `close`.
template <class View>
View& MessageOverlay(ZorbitNavigation::OverlayManager& overlays, Transform& root, const std::string& type,
                     const std::string& title, const std::string& body, const std::string& close) {
  // Positions count from the card's centre. On a card 420 high, which reaches from -210 to 210,
  // the title covers 100 to 180, the body -60 to 100 and the button -182 to -98, so a taller body
  // would run into the title.
  Image& card = Card(type, root, 420);
  Label("Title", card.transform(), title, {540, 80}, {0, 140}, 40, true);
  Label("Body", card.transform(), body, {540, 160}, {0, 20}, 30);
  View& view = Define<View>(overlays, type, card);
  // With an empty caption no button is made and the view's CloseButton keeps its default.
  if (!close.empty()) view.CloseButton = &Button("CloseButton", card.transform(), close, {0, -140}, kGreen);
  return view;
}
}  // namespace

void TemplateScreensCanvas::Awake() {
  platform::ui::Canvas& canvas = UiSystem::CreateCanvas("TemplateScreens", _sortingOrder);
  // The canvas hangs under this component's transform, so it belongs to the same hierarchy as its
  // creator.
  canvas.transform().SetParent(&transform());
  Transform& root = canvas.transform();
  auto* overlays = canvas.gameObject().AddComponent<ZorbitNavigation::OverlayManager>();
  auto* popups = canvas.gameObject().AddComponent<ZorbitNavigation::PopupManager>();

  auto& dim = UiSystem::Create<platform::ui::RawImage>("Dimmer", &root, {720, 1280});
  dim.GetComponent<platform::ui::RectTransform>()->Stretch();
  // Black with zero alpha, so nothing is darkened until the alpha is raised. As it is no raycast
  // target, it does not stop touches even when dark.
  dim.color = Color{0, 0, 0, 0};
  dim.raycastTarget = false;
  dim.gameObject().AddComponent<CpiTemplate::Game::Scripts::Views::Elements::BackgroundBlackenElement>();

  using ZorbitNavigation::CommonContentTypes;
  MessageOverlay<LoadingOverlay>(*overlays, root, CommonContentTypes::LoadingOverlay, "Loading video",
                                 "Your video is on its way...", "");
  MessageOverlay<AdsNotReadyOverlay>(*overlays, root, ZorbitAd::UI::AdContentTypes::AdsNotReadyOverlay,
                                     "No video right now", "There is no video to watch at the moment. Please try again later.",
                                     "OK");
  MessageOverlay<NoInternetOverlay>(*overlays, root, CommonContentTypes::NoInternetOverlay, "No internet",
                                    "Connect to the internet to watch a video for your reward.", "OK");

  {
    Image& card = Card(ZorbitAd::UI::AdContentTypes::ConsentOverlay, root, 560);
    Label("Title", card.transform(), "Ads that suit you", {540, 80}, {0, 210}, 40, true);
    Text& text = Label("LinkText", card.transform(), ConsentText, {540, 260}, {0, 40}, 28);
    text.raycastTarget = true;  // taps on its links reach the overlay
    auto& view = Define<ConsentOverlay>(*overlays, ZorbitAd::UI::AdContentTypes::ConsentOverlay, card);
    view._linkText = &text;
    view._okButton = &Button("OkButton", card.transform(), "OK", {0, -200}, kGreen);
  }
  {
    Image& card = Card(CommonContentTypes::IDFAAuthorizationOverlay, root, 600);
    Text& header = Label("Header", card.transform(), "", {540, 150}, {0, 180}, 36);
    Text& description = Label("Description", card.transform(), "", {540, 100}, {0, 50}, 30);
    // The glow is created before the Allow button and shares its centre at -90. At 280 by 120
    // against the button's 240 by 84 it shows as a rim of 20 at the sides and 18 above and below.
    // It takes no touches, so the rim is not pressable.
    Image& glow = UiSystem::Create<Image>("AllowGlow", &card.transform(), {280, 120}, {0, -90});
    glow.color = Color{0.45f, 1.0f, 0.6f, 1};
    glow.raycastTarget = false;
    auto& view = Define<IDFAAuthorizationOverlay>(*overlays, CommonContentTypes::IDFAAuthorizationOverlay, card);
    view._headerText = &header;
    view._descriptionText = &description;
    view._glowImage = &glow;
    view._allowButton = &Button("AllowButton", card.transform(), "Allow", {0, -90}, kGreen);
    view._laterButton = &Button("LaterButton", card.transform(), "Later", {0, -210}, kGrey);
  }
  {
    Image& card = Card(CommonContentTypes::UpdateRequiredPopup, root, 420);
    Label("Title", card.transform(), "Update required", {540, 80}, {0, 140}, 40, true);
    Label("Body", card.transform(), "A new version of Ant Colony is out. Update the game to keep playing.", {540, 160},
          {0, 20}, 30);
    // This is the one view here defined in the popup manager; the five before it go to the overlay
    // manager.
    auto& view = Define<UpdateRequiredPopup>(*popups, CommonContentTypes::UpdateRequiredPopup, card);
    view._okButton = &Button("OkButton", card.transform(), "Update", {0, -140}, kGreen);
  }
}

}  // namespace ZorbitTemplates
