/*
 * Builds a list of steps and plays it back through an input source. The builder calls append steps
 * and track in at_ where the pointer will be, so later moves and releases know their start. Play
 * copies the list into a single shared player, whose Step runs once per input phase; pointer steps
 * go straight to PointerStream, while keys go through Input's queue.
 */
#include "platform/input/InputScript.h"

#include "platform/core/Time.h"
#include "platform/input/PointerStream.h"
#include "platform/scene/Scene.h"

namespace platform {

struct InputScriptPlayer {
  std::vector<InputScript::Step> steps;
  size_t next = 0;
  bool moving = false;     // the current MoveOver step has begun
  double moveBegin = 0;    // the game time it began at
  EventToken source;

  static InputScriptPlayer& Get() {
    static auto* p = [] {
      auto* player = new InputScriptPlayer();
      // A scene reset also ends the script, so its remaining steps can't reach the next scene.
      Scene::RegisterReset([] { InputScript::Stop(); });
      return player;
    }();
    return *p;
  }

  // One step per input phase; a wait for a game time that has come lets the next step follow in
  // the same phase, and a timed move takes the phases until its time has passed.
  void Step() {
    using K = InputScript::Step::Kind;
    // Consecutive waits whose times have passed are all skipped in one phase.
    while (next < steps.size() && steps[next].kind == K::WaitUntil) {
      if (Time::time() < steps[next].seconds) return;
      ++next;
    }
    if (next >= steps.size()) return;
    if (steps[next].kind == K::MoveOver) {
      StepMove(steps[next]);
      return;
    }
    const InputScript::Step& s = steps[next++];
    switch (s.kind) {
      case K::Press: PointerStream::Press(s.position); break;
      case K::Move: PointerStream::MoveTo(s.position); break;
      case K::Release: PointerStream::Release(s.position); break;
      // Sources run before the queue is drained, so the key takes effect in this same phase.
      case K::KeyDown: Input::InjectKey(s.key, true); break;
      case K::KeyUp: Input::InjectKey(s.key, false); break;
      // A Wait uses up its phase by doing nothing. The other two are dealt with above and are
      // listed only to complete the switch.
      case K::Wait:
      case K::WaitUntil:
      case K::MoveOver: break;
    }
  }

  void StepMove(const InputScript::Step& s) {
    const double now = Time::time();
    if (!moving) {
      moving = true;
      moveBegin = now;
    }
    // A move of 1.5 seconds begun at 2.0 is at f = 0.5 when the clock reads 2.75. The phase that
    // begins it has f = 0 and sends no move, unless the duration is zero, which finishes at once.
    const double f = s.seconds > 0 ? (now - moveBegin) / s.seconds : 1.0;
    if (f >= 1.0) {
      PointerStream::MoveTo(s.position);
      moving = false;
      ++next;
    } else if (f > 0) {
      PointerStream::MoveTo(Vector2::Lerp(s.from, s.position, static_cast<float>(f)));
    }
  }
};

InputScript& InputScript::Press(Vector2 position) {
  at_ = position;
  steps_.push_back({Step::Kind::Press, position});
  return *this;
}

InputScript& InputScript::DragTo(Vector2 position, int32_t frames) {
  // At least one move is made, so the drag reaches its target and the division below is never by
  // zero. From y = 400 to 700 in 15 frames, each move adds 20.
  if (frames < 1) frames = 1;
  Vector2 from = at_;
  for (int32_t i = 1; i <= frames; ++i)
    steps_.push_back({Step::Kind::Move, Vector2::Lerp(from, position, static_cast<float>(i) / static_cast<float>(frames))});
  at_ = position;
  return *this;
}

InputScript& InputScript::WaitUntil(double gameTime) {
  Step step{Step::Kind::WaitUntil, {}};
  step.seconds = gameTime;
  steps_.push_back(step);
  return *this;
}

InputScript& InputScript::MoveOver(Vector2 position, double seconds) {
  Step step{Step::Kind::MoveOver, position};
  // Must be read before at_ advances to the target below.
  step.from = at_;
  step.seconds = seconds;
  steps_.push_back(step);
  at_ = position;
  return *this;
}

InputScript& InputScript::Release() {
  steps_.push_back({Step::Kind::Release, at_});
  return *this;
}

InputScript& InputScript::Tap(Vector2 position) { return Press(position).Release(); }

InputScript& InputScript::Key(KeyCode key) {
  steps_.push_back({Step::Kind::KeyDown, {}, key});
  steps_.push_back({Step::Kind::KeyUp, {}, key});
  return *this;
}

InputScript& InputScript::Wait(int32_t frames) {
  for (int32_t i = 0; i < frames; ++i) steps_.push_back({Step::Kind::Wait, {}});
  return *this;
}

void InputScript::Play() const {
  InputScriptPlayer& p = InputScriptPlayer::Get();
  p.steps = steps_;
  p.next = 0;
  p.moving = false;
  // The source is subscribed once and kept for later scripts; after Stop it finds an empty list
  // and does nothing.
  if (!p.source) p.source = Input::AddSource([] { InputScriptPlayer::Get().Step(); });
}

bool InputScript::Done() {
  InputScriptPlayer& p = InputScriptPlayer::Get();
  // Also true before the first Play and after Stop, since the list is then empty.
  return p.next >= p.steps.size();
}

void InputScript::Stop() {
  InputScriptPlayer& p = InputScriptPlayer::Get();
  p.steps.clear();
  p.next = 0;
  p.moving = false;
}

}  // namespace platform
