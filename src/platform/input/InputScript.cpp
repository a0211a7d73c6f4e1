#include "platform/input/InputScript.h"

#include "platform/input/PointerStream.h"
#include "platform/scene/Scene.h"

namespace platform {

struct InputScriptPlayer {
  std::vector<InputScript::Step> steps;
  size_t next = 0;
  EventToken source;

  static InputScriptPlayer& Get() {
    static auto* p = [] {
      auto* player = new InputScriptPlayer();
      Scene::RegisterReset([] { InputScript::Stop(); });
      return player;
    }();
    return *p;
  }

  // One step per input phase.
  void Step() {
    if (next >= steps.size()) return;
    const InputScript::Step& s = steps[next++];
    using K = InputScript::Step::Kind;
    switch (s.kind) {
      case K::Press: PointerStream::Press(s.position); break;
      case K::Move: PointerStream::MoveTo(s.position); break;
      case K::Release: PointerStream::Release(s.position); break;
      case K::KeyDown: Input::InjectKey(s.key, true); break;
      case K::KeyUp: Input::InjectKey(s.key, false); break;
      case K::Wait: break;
    }
  }
};

InputScript& InputScript::Press(Vector2 position) {
  at_ = position;
  steps_.push_back({Step::Kind::Press, position});
  return *this;
}

InputScript& InputScript::DragTo(Vector2 position, int32_t frames) {
  if (frames < 1) frames = 1;
  Vector2 from = at_;
  for (int32_t i = 1; i <= frames; ++i)
    steps_.push_back({Step::Kind::Move, Vector2::Lerp(from, position, static_cast<float>(i) / static_cast<float>(frames))});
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
  if (!p.source) p.source = Input::AddSource([] { InputScriptPlayer::Get().Step(); });
}

bool InputScript::Done() {
  InputScriptPlayer& p = InputScriptPlayer::Get();
  return p.next >= p.steps.size();
}

void InputScript::Stop() {
  InputScriptPlayer& p = InputScriptPlayer::Get();
  p.steps.clear();
  p.next = 0;
}

}  // namespace platform
