#pragma once
// A keyboard-driven stand-in for the queen in test scenes: W/S move it along ±z, A/D along ∓x/±x,
// by `_movementSpeed` units a frame (keys add up; the height stays), and a cell (tag "Cell") it
// starts touching is bitten as the queen bites it, until the touch ends. Needs solid colliders
// and a body: it reacts to collisions, not triggers.

#include "platform/scene/Component.h"

#include <string>

namespace CpiTemplate::Game::Scripts::Behaviours {

class GridPlayerBehaviour : public platform::Component {
 public:
  float BiteDelay() const { return _biteDelay; }
  void SetBiteDelay(float value) { _biteDelay = value; }

  void Update() override;
  void OnCollisionEnter(platform::Collider& other) override;
  void OnCollisionExit(platform::Collider& other) override;

  // Editor-set.
  float _eatPower = 0;
  float _biteDelay = 0;
  float _movementSpeed = 0;  // units per frame
  const std::string _cellTag = "Cell";
};

}  // namespace CpiTemplate::Game::Scripts::Behaviours
