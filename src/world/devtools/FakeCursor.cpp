/*
 * Swaps the system pointer for scene objects. Update moves this component to the mouse and reads
 * the keys, and ShowOnly makes the choice visible by hiding all cursors before showing one. The
 * _enabled flag records which of the two pointers Space should bring up next.
 */
#include "world/devtools/FakeCursor.h"

#include "platform/input/Input.h"
#include "platform/scene/Registry.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(FakeCursor, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_cursors", &FakeCursor::_cursors);
  f.Field("currentCursor", &FakeCursor::currentCursor);
});

platform::GameObject* FakeCursor::CursorAt(int32_t index) const {
  // An index out of range gives null, so a wrong editor value shows no cursor.
  if (index < 0 || index >= static_cast<int32_t>(_cursors.size())) return nullptr;
  return _cursors[static_cast<size_t>(index)].Get();
}

// Hides every cursor object, then shows the one at `index` (if any).
void FakeCursor::ShowOnly(int32_t index) {
  for (const auto& c : _cursors)
    if (platform::GameObject* o = c.Get()) o->SetActive(false);
  if (platform::GameObject* o = CursorAt(index)) o->SetActive(true);
}

void FakeCursor::OnEnable() {
  platform::Cursor::SetVisible(false);
  ShowOnly(currentCursor);
  _enabled = true;
}

void FakeCursor::OnDisable() { platform::Cursor::SetVisible(true); }

void FakeCursor::Update() {
  using platform::Input;
  using platform::KeyCode;
  transform().SetPosition(Input::mousePosition());
  const auto count = static_cast<int32_t>(_cursors.size());
  // The steps below need at least one cursor: with none, K would set the index to -1.
  if (count == 0) return;
  if (Input::GetKeyDown(KeyCode::K)) {
    // With three cursors, K goes from 0 to 2 and L from 2 to 0.
    currentCursor = currentCursor <= 0 ? count - 1 : currentCursor - 1;
    ShowOnly(currentCursor);
  }
  if (Input::GetKeyDown(KeyCode::L)) {
    currentCursor = currentCursor >= count - 1 ? 0 : currentCursor + 1;
    ShowOnly(currentCursor);
  }
  if (Input::GetKeyDown(KeyCode::Space)) {
    // The flag still holds the old state here: true means the object was showing, so the system
    // cursor appears and the object goes. It must be flipped last.
    platform::Cursor::SetVisible(_enabled);
    if (platform::GameObject* o = CursorAt(currentCursor)) o->SetActive(!_enabled);
    _enabled = !_enabled;
  }
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
