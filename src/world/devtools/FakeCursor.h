#pragma once
// Replaces the system mouse cursor by one of several cursor objects that follow the mouse (in
// screen coordinates). K and L step to the previous and next cursor (wrapping); Space switches
// between the system cursor and the current object. With no cursor objects it shows and
// switches nothing.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

class FakeCursor : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool IsEnabled() const { return _enabled; }

  // Editor-set.
  std::vector<platform::Ref<platform::GameObject>> _cursors;
  int32_t currentCursor = 0;

 private:
  void ShowOnly(int32_t index);
  platform::GameObject* CursorAt(int32_t index) const;

  bool _enabled = false;
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
