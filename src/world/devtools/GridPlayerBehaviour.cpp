/*
 * Moves a test player from the keyboard and passes its collisions on to grid cells. Touching a
 * cell starts the queen's kind of eating with this player's power and delay, and leaving it ends
 * that eating, so the two collision handlers work as a pair on the same cell.
 */
#include "world/devtools/GridPlayerBehaviour.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "world/grid/CellBehaviour.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

COLONY_COMPONENT(GridPlayerBehaviour, "CpiTemplate.Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_eatPower", &GridPlayerBehaviour::_eatPower);
  f.Field("_biteDelay", &GridPlayerBehaviour::_biteDelay);
  f.Field("_movementSpeed", &GridPlayerBehaviour::_movementSpeed);
});

void GridPlayerBehaviour::Update() {
  using platform::Input;
  using platform::KeyCode;
  platform::Vector3 step;
  if (Input::GetKey(KeyCode::W)) step.z += _movementSpeed;
  if (Input::GetKey(KeyCode::S)) step.z -= _movementSpeed;
  if (Input::GetKey(KeyCode::A)) step.x -= _movementSpeed;
  if (Input::GetKey(KeyCode::D)) step.x += _movementSpeed;
  // Opposite keys cancel and leave the position unwritten. W and D together at speed 0.1 give
  // (0.1, 0, 0.1), a longer step of about 0.14.
  if (step.x != 0 || step.z != 0) transform().SetPosition(transform().position() + step);
}

void GridPlayerBehaviour::OnCollisionEnter(platform::Collider& other) {
  if (!other.gameObject().CompareTag(_cellTag)) return;
  if (auto* cell = other.gameObject().GetComponent<CellBehaviour>()) cell->EatStartedForQueen(_eatPower, _biteDelay);
}

void GridPlayerBehaviour::OnCollisionExit(platform::Collider& other) {
  if (!other.gameObject().CompareTag(_cellTag)) return;
  if (auto* cell = other.gameObject().GetComponent<CellBehaviour>()) cell->EatEndedForQueen();
}

}  // namespace CpiTemplate::Game::Scripts::Behaviours
