#pragma once
// Screens authored in a scene file for managers that are built in code: before the first frame
// each listed view is defined, under its content type, with the scene's popup or overlay manager.

#include <map>
#include <string>

#include "framework/navigation/ContentBase.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace ZorbitNavigation {

class SceneDefinitions : public platform::Component {
 public:
  std::map<std::string, platform::Ref<ContentBase>> Popups;
  std::map<std::string, platform::Ref<ContentBase>> Overlays;

  void Start() override;
};

}  // namespace ZorbitNavigation
