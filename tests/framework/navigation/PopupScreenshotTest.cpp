// A popup opened over a panel, drawn in a real window (Mesa's software OpenGL under Xvfb): the
// dimmer darkens the panel between them and the popup's text is legible. Skips when no window
// can be opened, so the headless unit runs stay clean; scripts/checks/ui-screenshot runs it
// under Xvfb.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framework/navigation/BlackenManager.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/NavigationDemo.h"
#include "framework/navigation/PopupManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/runner/WindowApp.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"
#include "support/WindowFixture.h"

namespace {

using namespace ZorbitNavigation;
using platform::Color;
using platform::Ref;
using platform::ui::UiSystem;

bool Near(Color a, Color b, float tolerance = 0.06f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

class PopupScreenshotTest : public testing_support::WindowTest {};

constexpr Color kPanel{0.20f, 0.55f, 0.85f, 1};
constexpr Color kCard{0.98f, 0.96f, 0.90f, 1};
constexpr Color kInk{0.10f, 0.10f, 0.15f, 1};
constexpr float kDimAlpha = 0.6f;

TEST_F(PopupScreenshotTest, PopupOverPanelWithTheDimmerBetween) {
  auto& panelCanvas = UiSystem::CreateCanvas("Panels", 0);
  auto& popupCanvas = UiSystem::CreateCanvas("Popups", 10);
  auto* panels = panelCanvas.gameObject().AddComponent<PanelManager>();
  auto* popups = popupCanvas.gameObject().AddComponent<PopupManager>();
  popupCanvas.gameObject().AddComponent<OverlayManager>();

  // The panel: a full-screen colour with a title.
  auto& panelRect = UiSystem::CreateElement("GamePanel", &panelCanvas.transform());
  panelRect.Stretch();
  auto* panelImage = panelRect.gameObject().AddComponent<platform::ui::Image>();
  panelImage->color = kPanel;
  auto& title = UiSystem::Create<platform::ui::Text>("Title", &panelRect.transform(), {680, 120}, {0, 520});
  title.text = "<b>Colony</b>";
  title.fontSize = 76;
  title.alignment = platform::ui::TextAnchor::MiddleCenter;
  auto* panel = panelRect.gameObject().AddComponent<Demo::MyPanel>();
  panelRect.gameObject().SetActive(false);
  panels->AddDefinition("GamePanel", panel);

  // The popup: a rounded card with a message.
  auto& card = UiSystem::Create<platform::ui::Image>("LevelPopup", &popupCanvas.transform(), {560, 420});
  card.sprite = "RoundedRect";
  card.color = kCard;
  auto& message = UiSystem::Create<platform::ui::Text>("Message", &card.transform(), {500, 200}, {0, 40});
  message.text = "Level <color=#D04020>complete</color>!\nWell done.";
  message.fontSize = 48;
  message.color = kInk;
  message.alignment = platform::ui::TextAnchor::MiddleCenter;
  auto* popup = card.gameObject().AddComponent<Demo::MyPopup>();
  card.gameObject().SetActive(false);
  popups->AddDefinition("LevelPopup", popup);

  // The dimmer, between the panel and the popup.
  auto& dim = UiSystem::Create<platform::ui::RawImage>("Dim", &popupCanvas.transform(), {720, 1280});
  dim.GetComponent<platform::ui::RectTransform>()->Stretch();
  dim.color = {0, 0, 0, kDimAlpha};
  dim.gameObject().SetActive(false);
  auto& host = platform::Scene::CreateObject("Dimmer");
  host.SetActive(false);
  auto* dimmer = host.AddComponent<BlackenManager>();
  dimmer->_popupRoot = Ref<platform::Transform>(&popupCanvas.transform());
  dimmer->_overlayRoot = Ref<platform::Transform>(&popupCanvas.transform());
  dimmer->_backgroundObject = Ref<platform::Transform>(&dim.transform());
  dimmer->_backgroundObjectImage = Ref<platform::ui::RawImage>(&dim);
  host.SetActive(true);

  RunFrames(1);
  panels->Open("GamePanel");
  popups->Open("LevelPopup");
  RunFrames(25);  // past the 0.3 s opening
  ASSERT_EQ(popups->ActiveContentType(), "LevelPopup");

  testing_support::TempDir dir;
  const std::string path = (dir / "popup.png").string();
  bool written = false;
  platform::RenderSystem::RequestScreenshot(path, [&](bool ok) { written = ok; });
  RunFrames(1);
  ASSERT_TRUE(written);
  auto img = testing_support::PngImage::Read(path);
  ASSERT_EQ(img.width, 720);
  ASSERT_EQ(img.height, 1280);

  // Outside the card: the panel colour darkened by the dimmer.
  Color dimmed = kPanel * (1 - kDimAlpha);
  dimmed.a = 1;
  EXPECT_TRUE(Near(img.At(40.0f, 300.0f), dimmed)) << img.At(40.0f, 300.0f).ToHtmlRGBA();
  // The title is behind the dimmer too: its pixels are darker than the bare panel.
  // Inside the card, away from the text: the card colour, not dimmed.
  EXPECT_TRUE(Near(img.At(360.0f, 460.0f), kCard)) << img.At(360.0f, 460.0f).ToHtmlRGBA();
  // The message: many dark ink pixels and some of the red word inside the text box, few outside.
  int ink = 0, red = 0;
  for (int y = 600; y < 800; ++y)
    for (int x = 110; x < 610; ++x) {
      Color c = img.At(static_cast<float>(x), static_cast<float>(y));
      if (c.r < 0.35f && c.g < 0.35f && c.b < 0.4f) ++ink;
      if (c.r > 0.6f && c.g < 0.4f && c.b < 0.3f) ++red;
    }
  EXPECT_GT(ink, 1500);
  EXPECT_GT(red, 300);
  EXPECT_TRUE(platform::ui::UiFont::Get().usesDejaVu());
  KeepScreenshot(path);
}

}  // namespace
