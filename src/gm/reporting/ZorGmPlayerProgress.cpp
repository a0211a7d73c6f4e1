#include "gm/reporting/ZorGmPlayerProgress.h"

#include <cstdint>

#include "platform/core/NumberText.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"

namespace ZorbitGM {
namespace {

ZorGmPlayerProgress*& Current() {
  static ZorGmPlayerProgress* current = new ZorGmPlayerProgress();
  return current;
}

const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] { ZorGmPlayerProgress::Reset(); });
  return true;
}();

std::string CurrentStep() {
  return ZorGmPlayerProgress::StepName(platform::Prefs::Instance().GetInt("gmProgressLevel", 1));
}

}  // namespace

ZorGmPlayerProgress& ZorGmPlayerProgress::Instance() { return *Current(); }

void ZorGmPlayerProgress::Reset() {
  delete Current();
  Current() = new ZorGmPlayerProgress();
}

std::string ZorGmPlayerProgress::StepName(int32_t level) {
  std::string digits = platform::NumberText::Int(level);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  return "L" + digits;
}

void ZorGmPlayerProgress::StartProgress() { open_[CurrentStep()] = false; }

void ZorGmPlayerProgress::PauseProgress() {
  auto it = open_.find(CurrentStep());
  if (it != open_.end()) it->second = true;
}

void ZorGmPlayerProgress::ResumeProgress() {
  auto it = open_.find(CurrentStep());
  if (it != open_.end()) it->second = false;
}

void ZorGmPlayerProgress::StopProgress(int32_t status) {
  auto it = open_.find(CurrentStep());
  if (it == open_.end()) return;
  open_.erase(it);
  if (status == 1 || status == 2) {
    auto& prefs = platform::Prefs::Instance();
    const int32_t level = prefs.GetInt("gmProgressLevel", 1);
    if (level < INT32_MAX) prefs.SetInt("gmProgressLevel", level + 1);
  }
}

void ZorGmPlayerProgress::SaveNonFinalizedProgress() {}

}  // namespace ZorbitGM
