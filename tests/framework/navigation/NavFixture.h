/*
 * Builds the scene the navigation tests share and tears it down again. SetUp creates the managers
 * on their canvases, gives them hidden views under fixed names, wires the dimmer, and then
 * subscribes the recorder and runs one frame. From then on tests drive the managers, advance time
 * with Frames, and read the outcome from the event list, the captured log and the objects'
 * visibility.
 */
#pragma once
// A scene with the three screen layers, the dimmer and sample views, and a recorder of what
// the managers report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/log/ZorLog.h"
#include "framework/navigation/BlackenManager.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/NavigationDemo.h"
#include "framework/navigation/PopupManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace nav_test {

using namespace ZorbitNavigation;
using namespace ZorbitNavigation::Demo;
using platform::GameObject;
using platform::Ref;
using platform::Scene;

class NavTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ZorbitLog::ZorLog::IsDebugModeOn = true;
    log_ = std::make_unique<platform::LogCapture>();
    using platform::ui::UiSystem;
    // Sorting orders 0, 10 and 20 stack popups over panels and overlays over both, with room
    // between: a popup on canvas 10 may sort at 15 and stay below the overlays.
    auto& panelCanvas = UiSystem::CreateCanvas("Panels", 0);
    auto& popupCanvas = UiSystem::CreateCanvas("Popups", 10);
    auto& overlayCanvas = UiSystem::CreateCanvas("Overlays", 20);
    panels = panelCanvas.gameObject().AddComponent<PanelManager>();
    popups = popupCanvas.gameObject().AddComponent<PopupManager>();
    overlays = overlayCanvas.gameObject().AddComponent<OverlayManager>();
    for (const char* t : {"MainMenuPanel", "GamePanel", "ShopPanel"})
      panels->AddDefinition(t, View<MyPanel>(t, panelCanvas.transform()));
    for (const char* t : {"PopupA", "PopupB", "PopupC"}) popups->AddDefinition(t, View<MyPopup>(t, popupCanvas.transform()));
    asyncPopup = View<MyAsyncPopup>("AsyncPopup", popupCanvas.transform());
    popups->AddDefinition("AsyncPopup", asyncPopup);
    for (const char* t : {"LoadingOverlay", "NoInternetOverlay"})
      overlays->AddDefinition(t, View<MyOverlay>(t, overlayCanvas.transform()));

    // The dimmer: a full-screen raw image under the popup root, hidden.
    auto& dim = platform::ui::UiSystem::Create<platform::ui::RawImage>("Dim", &popupCanvas.transform(), {720, 1280});
    // Popup tests expect this 0.6 alpha for an ordinary popup and 0 for one listed as transparent.
    dim.color = {0, 0, 0, 0.6f};
    dim.gameObject().SetActive(false);
    auto& dimmerHost = Scene::CreateObject("Dimmer");
    dimmerHost.SetActive(false);  // its creation step runs once the fields are set
    dimmer = dimmerHost.AddComponent<BlackenManager>();
    dimmer->_popupRoot = Ref<platform::Transform>(&popupCanvas.transform());
    dimmer->_overlayRoot = Ref<platform::Transform>(&overlayCanvas.transform());
    dimmer->_backgroundObject = Ref<platform::Transform>(&dim.transform());
    dimmer->_backgroundObjectImage = Ref<platform::ui::RawImage>(&dim);
    dimmerHost.SetActive(true);
    dimImage = &dim;
    Record(*panels, "panel");
    Record(*popups, "popup");
    Record(*overlays, "overlay");
    RunFrames(1);  // Start: class maps, parent order
  }
  void TearDown() override {
    ZorbitLog::ZorLog::IsDebugModeOn = false;
    log_.reset();
    SceneTest::TearDown();
  }

  template <class T>
  static T* View(const std::string& name, platform::Transform& parent) {
    auto& r = platform::ui::UiSystem::CreateElement(name, &parent, {500, 500});
    auto* v = r.gameObject().AddComponent<T>();
    // Hidden from the start, so a view counts as shown only after something opens it.
    r.gameObject().SetActive(false);
    return v;
  }
  // Stores each report as layer, event and content type, such as "popup:Opened:PopupA". The layer
  // is captured by value because the caller's string is gone when the event fires.
  void Record(ContentManagerBase& m, const std::string& layer) {
    m.Opening.Subscribe([this, layer](const std::string& t) { events.push_back(layer + ":Opening:" + t); });
    m.Opened.Subscribe([this, layer](const std::string& t) { events.push_back(layer + ":Opened:" + t); });
    m.Closed.Subscribe([this, layer](const std::string& t) { events.push_back(layer + ":Closed:" + t); });
  }
  // Runs frames of 0.02 s real time.
  void Frames(int n) { RunFrames(n, 0.02); }
  // Searches everything captured since SetUp, so a line logged by an earlier step of the same test
  // matches too.
  bool Logged(const std::string& fragment) const { return log_->Contains(fragment); }
  // Needs the parents active as well; a name that finds no object counts as not shown.
  bool Shown(const std::string& name) const {
    GameObject* o = Scene::Find(name);
    return o && o->activeInHierarchy();
  }
  bool DimmerShown() const { return dimImage->gameObject().activeSelf(); }
  std::string ActivePopup() const { return popups->ActiveContentType(); }
  // Matches at the start only, in order of arrival: "popup:" returns every popup report but no
  // overlay one.
  std::vector<std::string> Events(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }

  // Borrowed pointers to components living in the scene, valid between SetUp and TearDown.
  PanelManager* panels = nullptr;
  PopupManager* popups = nullptr;
  OverlayManager* overlays = nullptr;
  BlackenManager* dimmer = nullptr;
  MyAsyncPopup* asyncPopup = nullptr;
  platform::ui::RawImage* dimImage = nullptr;
  // Grows through the whole test; clear it before a step whose reports are compared alone.
  std::vector<std::string> events;
  std::unique_ptr<platform::LogCapture> log_;
};

}  // namespace nav_test
