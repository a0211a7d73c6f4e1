#include "gm/live_tune/ZorGmLiveTune.h"

#include "platform/scene/Scene.h"

namespace ZorbitGM {
namespace {
ZorGmLiveTune*& Current() {
  static ZorGmLiveTune* current = new ZorGmLiveTune();
  return current;
}
const bool kResetRegistered = [] {
  platform::Scene::RegisterReset([] {
    delete Current();
    Current() = new ZorGmLiveTune();
  });
  return true;
}();
}  // namespace

ZorGmLiveTune& ZorGmLiveTune::Instance() { return *Current(); }

void ZorGmLiveTune::TakeSnapshot(float, bool) { ++snapshots_; }

}  // namespace ZorbitGM
