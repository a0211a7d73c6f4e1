/*
 * Turns a static launch request into a timed run of particle batches on each enabled component.
 * Launch raises LaunchBegin, which components hear only between OnEnable and OnDisable, and
 * OnLaunchBegin starts the coroutine that plays the batches and then raises LaunchEnd. Both events
 * are static, so with several enabled components LaunchEnd comes once from each finished run.
 */
#include "screens/panels/ConfettiBehaviour.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Game::Scripts::Behaviours {

void ConfettiBatch::Fields(platform::FieldList<ConfettiBatch>& f) {
  f.Field("Confettis", &ConfettiBatch::Confettis);
  f.Field("Delay", &ConfettiBatch::Delay);
}

COLONY_COMPONENT(ConfettiBehaviour, "Game.Scripts.Behaviours", [](auto& f) {
  f.Field("_batches", &ConfettiBehaviour::_batches);
  f.Field("_delayAfterSequence", &ConfettiBehaviour::_delayAfterSequence);
});

namespace {
constexpr float kNoDelay = 0.01f;
}

void ConfettiBehaviour::Launch() { LaunchBegin.Raise(); }

bool ConfettiBehaviour::SceneHasConfetti() {
  for (ConfettiBehaviour* c : platform::Scene::FindObjectsOfType<ConfettiBehaviour>(true))
    if (c->isActiveAndEnabled()) return true;
  return false;
}

void ConfettiBehaviour::OnEnable() {
  if (subscribed_) return;
  platform::Ref<ConfettiBehaviour> self(this);
  launchToken_ = LaunchBegin.Subscribe([self] {
    if (auto* c = self.Get()) c->OnLaunchBegin();
  });
  subscribed_ = true;
}

void ConfettiBehaviour::OnDisable() {
  if (!subscribed_) return;
  LaunchBegin.Unsubscribe(launchToken_);
  subscribed_ = false;
}

void ConfettiBehaviour::OnLaunchBegin() {
  // A new request starts again from the first batch; the stopped run does not raise LaunchEnd.
  if (running_.Running()) StopCoroutine(running_);
  running_ = StartCoroutine(LaunchRoutine());
}

// With batch delays 0 and 0.5 and a final delay of 1, the batches play at 0 s and 0.5 s and
// LaunchEnd follows at 1.5 s.
platform::Routine ConfettiBehaviour::LaunchRoutine() {
  platform::Ref<ConfettiBehaviour> self(this);
  for (size_t i = 0; self && i < self->_batches.size(); ++i) {
    const float delay = self->_batches[i].Delay;
    if (delay > kNoDelay) co_yield platform::WaitForSeconds(delay);
    // The component may be destroyed during the wait, so self is tested again before its batches
    // are read.
    if (!self) co_return;
    for (const auto& ref : self->_batches[i].Confettis) {
      if (auto* particles = ref.Get()) {
        particles->Stop();
        particles->Clear();
        particles->Play();
      }
    }
  }
  if (!self) co_return;
  if (self->_delayAfterSequence > kNoDelay) co_yield platform::WaitForSeconds(self->_delayAfterSequence);
  LaunchEnd.Raise();
}

}  // namespace Game::Scripts::Behaviours
