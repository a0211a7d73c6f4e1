#pragma once
// The directional light (its object's forward is the direction the light travels) and the
// scene's render settings: ambient colour, sky colours, fog.

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace platform {

class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1;

  // The first enabled light, or null (then a soft light from above is used).
  static Light* main();

  void OnEnable() override;
  void OnDisable() override;
};

class RenderSettings {
 public:
  static Color ambientLight;
  static Color skyTopColor;
  static Color skyHorizonColor;
  static Color skyBottomColor;
  static bool fog;  // linear fog by distance from the camera
  static Color fogColor;
  static float fogStartDistance;
  static float fogEndDistance;

  // Takes the sky colours of a sky material: "_TopColor", "_HorizonColor", "_BottomColor" (the
  // ones it has).
  static void SetSkybox(const Material& sky);
  static void Reset();
};

}  // namespace platform
