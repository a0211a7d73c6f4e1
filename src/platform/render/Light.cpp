/*
 * Enters lights in a shared list while they are enabled, and holds the scene-wide ambient, sky and
 * fog values as statics. The main light is looked up in that list on each call, not cached.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderLists.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace platform {

COLONY_COMPONENT(Light, "Platform.Render", [](auto& f) {
  f.Field("Color", &Light::color);
  f.Field("Intensity", &Light::intensity);
});

Light* Light::main() {
  // With several lights enabled, their order in the list decides which one wins.
  for (Light* l : render_lists::Lights().items())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

void Light::OnEnable() {
  RenderSystem::EnsureInstalled();
  render_lists::Lights().Add(this);
}

// Pairs with the Add in OnEnable, which passes a plain pointer to this component.
void Light::OnDisable() { render_lists::Lights().Remove(this); }

void RenderSettings::SetSkybox(const Material& sky) {
  // The check matters because GetColor gives black for these names when unset, which would
  // overwrite the current sky colour.
  if (sky.HasProperty("_TopColor")) skyTopColor = sky.GetColor("_TopColor");
  if (sky.HasProperty("_HorizonColor")) skyHorizonColor = sky.GetColor("_HorizonColor");
  if (sky.HasProperty("_BottomColor")) skyBottomColor = sky.GetColor("_BottomColor");
}

namespace {
// These defaults feed both the static initialisers and Reset, so the two agree. A new setting
// needs a line in each.
constexpr Color kAmbient{0.45f, 0.47f, 0.52f, 1};
constexpr Color kSkyTop{0.36f, 0.62f, 0.92f, 1};
constexpr Color kSkyHorizon{0.80f, 0.90f, 0.98f, 1};
constexpr Color kSkyBottom{0.55f, 0.60f, 0.55f, 1};
constexpr float kFogStart = 30, kFogEnd = 120;
}  // namespace

Color RenderSettings::ambientLight = kAmbient;
Color RenderSettings::skyTopColor = kSkyTop;
Color RenderSettings::skyHorizonColor = kSkyHorizon;
Color RenderSettings::skyBottomColor = kSkyBottom;
bool RenderSettings::fog = false;
// Fog starts out in the default horizon colour; SetSkybox does not change it.
Color RenderSettings::fogColor = kSkyHorizon;
float RenderSettings::fogStartDistance = kFogStart;
float RenderSettings::fogEndDistance = kFogEnd;

void RenderSettings::Reset() {
  ambientLight = kAmbient;
  skyTopColor = kSkyTop;
  skyHorizonColor = kSkyHorizon;
  skyBottomColor = kSkyBottom;
  fog = false;
  fogColor = kSkyHorizon;
  fogStartDistance = kFogStart;
  fogEndDistance = kFogEnd;
}

}  // namespace platform
