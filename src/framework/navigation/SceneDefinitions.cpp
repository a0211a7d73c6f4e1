/*
 * Registers the views listed in a scene with the popup and overlay managers, keyed by content
 * type. Start sends both maps through one helper, so the two layers follow the same rules.
 */
#include "framework/navigation/SceneDefinitions.h"

#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"

namespace ZorbitNavigation {

COLONY_COMPONENT(SceneDefinitions, "ZorbitNavigation", [](auto& f) {
  f.Field("Popups", &SceneDefinitions::Popups);
  f.Field("Overlays", &SceneDefinitions::Overlays);
});

namespace {
void Define(ContentManagerBase* manager, const std::map<std::string, platform::Ref<ContentBase>>& views,
            const char* layer) {
  // Tested before the manager, so a scene without views for a layer needs no such manager and logs
  // no warning.
  if (views.empty()) return;
  if (!manager) {
    platform::Log::Warning(std::string("SceneDefinitions: the scene has no ") + layer + " manager; its views stay undefined.");
    return;
  }
  for (const auto& [type, view] : views) manager->AddDefinition(type, view.Get());
}
}  // namespace

void SceneDefinitions::Start() {
  Define(Nav::Popup(), Popups, "popup");
  Define(Nav::Overlay(), Overlays, "overlay");
}

}  // namespace ZorbitNavigation
