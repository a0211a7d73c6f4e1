/*
 * Runs named-kind countdowns per game object and calls an action when one ends. SetCooldown()
 * fills an entry in a shared static table, and Update() on the current instance finds expired
 * entries and passes them to Complete(). The table belongs to no instance, so timers can be set
 * before a controller awakes, but they expire only while one updates.
 */
#include "game/economy/CooldownController.h"

#include <utility>
#include <vector>

#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace CpiTemplate::Game::Scripts::Controllers {

// Leaves OnCooldownComplete alone; Complete() clears it separately.
void CooldownData::SetDefault() {
  IsEnded = true;
  StartTime = 0;
  EndTime = 0;
  Duration = 0;
}

void CooldownData::StopCooldown() { SetDefault(); }

CooldownController::Timers& CooldownController::AllTimers() {
  // Allocated once and never freed, so the table outlives static destruction; a scene reset only
  // empties it.
  static auto* timers = [] {
    auto* t = new Timers();
    platform::Scene::RegisterReset([t] { t->clear(); });
    return t;
  }();
  return *timers;
}

CooldownData& CooldownController::Entry(platform::GameObject& object, EffectType kind) {
  // Indexing creates a missing entry, so even GetRemainingTime() can add one. Use Find() to look
  // without adding.
  return AllTimers()[platform::Ref<platform::GameObject>(object)][kind];
}

float CooldownController::Now() { return static_cast<float>(platform::Time::time()); }

// Setting a running timer restarts it and replaces its action, which is then never run.
void CooldownController::SetCooldown(platform::GameObject& object, EffectType kind, float seconds,
                                     std::function<void()> onComplete) {
  CooldownData& data = Entry(object, kind);
  const float now = Now();
  data.IsEnded = false;
  data.StartTime = now;
  data.EndTime = now + seconds;
  data.Duration = seconds;
  data.OnCooldownComplete = std::move(onComplete);
}

float CooldownController::GetRemainingTime(platform::GameObject& object, EffectType kind) {
  const CooldownData& data = Entry(object, kind);
  const float now = Now();
  // With EndTime 12.5, a time of 10 gives 2.5 and a time of 13 gives 0.
  return data.EndTime < now ? 0.0f : data.EndTime - now;
}

void CooldownController::SetComplete(platform::GameObject& object, EffectType kind, bool runCompleteAction) {
  Complete(Entry(object, kind), runCompleteAction);
}

void CooldownController::Complete(CooldownData& data, bool runCompleteAction) {
  // Cleared before the action runs, which may restart this very timer; `data` is not touched
  // after the call.
  std::function<void()> action = std::move(data.OnCooldownComplete);
  data.SetDefault();
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  data.OnCooldownComplete = nullptr;
  if (runCompleteAction && action) action();
}

const CooldownData* CooldownController::Find(platform::GameObject& object, EffectType kind) {
  Timers& timers = AllTimers();
  auto perObject = timers.find(platform::Ref<platform::GameObject>(object));
  if (perObject == timers.end()) return nullptr;
  auto it = perObject->second.find(kind);
  return it == perObject->second.end() ? nullptr : &it->second;
}

void CooldownController::Awake() { instance_ = platform::Ref<CooldownController>(this); }

void CooldownController::Update() {
  // Only the latest awakened controller advances the shared timers.
  if (Instance() != this) return;
  // A snapshot of the running timers: completion actions may add, restart or end timers.
  std::vector<std::pair<platform::Ref<platform::GameObject>, EffectType>> running;
  for (auto& [object, kinds] : AllTimers())
    for (auto& [kind, data] : kinds)
      if (!data.IsEnded) running.emplace_back(object, kind);
  const float now = Now();
  for (auto& [object, kind] : running) {
    // Looked up again because an earlier action may have removed or restarted this timer.
    auto perObject = AllTimers().find(object);
    if (perObject == AllTimers().end()) continue;
    auto it = perObject->second.find(kind);
    // The comparison is strict: a timer ending exactly now waits for a later update.
    if (it == perObject->second.end() || it->second.IsEnded || !(it->second.EndTime < now)) continue;
    Complete(it->second, true);
  }
}

void CooldownController::OnDestroy() {
  // A replaced controller must not wipe its successor's timers.
  if (Instance() != this) return;
  AllTimers().clear();
  instance_.Reset();
}

void CooldownController::OnApplicationQuit() {
  // A quit ends every timer without its action.
  if (Instance() == this) AllTimers().clear();
}

COLONY_COMPONENT_NOFIELDS(CooldownController, "CpiTemplate.Game.Scripts.Controllers");

}  // namespace CpiTemplate::Game::Scripts::Controllers
