/*
 * Connects the UI to the render loop, pointer input and scene resets, and runs its frame step.
 * Install registers an overlay that calls Frame on each render. Frame rebuilds layouts and, given
 * both graphics and a drawer, has Record fill a reused draw list which it passes to the drawer.
 * The element helpers call Install first, so building UI in code is enough to start the system.
 */
#include "platform/ui/UiSystem.h"

#include <memory>

#include "platform/input/Input.h"
#include "platform/input/PointerStream.h"
#include "platform/loop/Loop.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Layout.h"
#include "platform/ui/UiTree.h"

namespace platform::ui {
namespace {

struct SystemState {
  bool installed = false;
  std::function<void(UiDrawList&)> drawer;
  std::unique_ptr<UiDrawList> list;
};

SystemState& SS() {
  static auto* s = new SystemState();
  return *s;
}

}  // namespace

void UiSystem::Install() {
  auto& s = SS();
  // A second pass would register the overlay and the pointer handler twice, so each frame and
  // event would be handled twice.
  if (s.installed) return;
  s.installed = true;
  // Drawn after the 3D pass of every frame; headless the same step lays out only.
  RenderSystem::EnsureInstalled();
  RenderSystem::AddOverlay([](const OverlayContext& ctx) {
    // The default drawer is set only when none exists, so one set earlier through SetDrawer stays
    // in place.
    if (ctx.hasGraphics && !SS().drawer)
      UiSystem::SetDrawer([](UiDrawList& list) { UiRenderer::Draw(list, UiScreen::Width(), UiScreen::Height()); });
    UiSystem::Frame();
  });
  // The platform's pointer stream feeds the UI's events (positions are already y up).
  Input::EnsureInstalled();
  PointerStream::OnPointer.Subscribe([](const PointerEvent& e) { EventSystem::HandlePointer(e); });
  Scene::RegisterReset([] { UiScreen::Reset(); });
}

void UiSystem::SetDrawer(std::function<void(UiDrawList&)> drawer) { SS().drawer = std::move(drawer); }
bool UiSystem::HasDrawer() { return static_cast<bool>(SS().drawer); }

void UiSystem::Record(UiDrawList& list) {
  // Layout must run before CollectUi, which copies each element's frame into its item.
  VerticalLayoutGroup::RebuildAll();
  list.Begin(UiScreen::Width(), UiScreen::Height());
  for (const UiItem& item : CollectUi()) {
    if (item.opacity <= 0) continue;
    list.SetCanvasScale(item.canvas->ScaleFactor());
    if (item.clip) list.PushClip(*item.clip);
    // The graphic draws itself unrotated; EndRotation then applies the frame's angle to what was
    // recorded since start, so a Graphic needs no rotation code of its own.
    RectFrame upright = item.frame;
    upright.angle = 0;
    size_t start = list.BeginRotation();
    item.graphic->Draw(list, upright, item.opacity);
    list.EndRotation(start, item.frame.angle, item.frame.offset);
    if (item.clip) list.PopClip();
  }
}

void UiSystem::Frame() {
  auto& s = SS();
  if (!s.drawer || !RenderSystem::hasGraphics()) {
    VerticalLayoutGroup::RebuildAll();
    return;
  }
  if (!s.list) s.list = std::make_unique<UiDrawList>();
  Record(*s.list);
  s.drawer(*s.list);
}

Canvas& UiSystem::CreateCanvas(const std::string& name, int32_t sortingOrder) {
  Install();
  GameObject& go = Scene::CreateObject(name);
  go.AddComponent<RectTransform>();
  auto* c = go.AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return *c;
}

RectTransform& UiSystem::CreateElement(const std::string& name, Transform* parent, Vector2 size, Vector2 anchored) {
  Install();
  GameObject& go = Scene::CreateObject(name, parent);
  auto* r = go.AddComponent<RectTransform>();
  r->sizeDelta = size;
  r->anchoredPosition = anchored;
  return *r;
}

}  // namespace platform::ui
