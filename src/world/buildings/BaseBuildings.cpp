/*
 * Turns ants crossing the base's trigger zones into screens, camera moves and selling. A zone's
 * OnTriggerEnter first filters by layer and, where it has one, by its lock, then calls OpenUI or
 * CloseUI or talks to the queen directly. Exit zones are separate colliders that also react to
 * being entered, not to being left. The camera, popup manager and panel are looked up at each use,
 * and a step whose target is absent is skipped while the rest still runs.
 */
#include "world/buildings/BaseBuildings.h"

#include "ants/queen/QueenAntBehaviour.h"
#include "ants/queen/QueenAntCameraController.h"
#include "ants/workers/WorkerAntBaseMovementBehaviour.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PopupManager.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "screens/panels/InGamePanel.h"
#include "world/buildings/BaseZones.h"

namespace CpiTemplate::Game::Scripts::Behaviours {

namespace {

using Controllers::QueenAntCameraController;

QueenAntCameraController* QueenCamera() { return platform::Scene::FindObjectOfType<QueenAntCameraController>(); }

void ClosePopup(const char* contentType) {
  if (auto* popups = ZorbitNavigation::Nav::Popup()) popups->Close(contentType);
}

}  // namespace

// ---- upgrade base ----

namespace UpgradeBase {

COLONY_COMPONENT_NOFIELDS(UpgradeBaseBehaviour, "CpiTemplate.Game.Scripts.Behaviours.UpgradeBase");
COLONY_COMPONENT(UpgradeBaseEnterTriggerBehaviour, "CpiTemplate.Game.Scripts.Behaviours.UpgradeBase",
                 [](auto& f) { f.Field("_upgradeBaseBehaviour", &UpgradeBaseEnterTriggerBehaviour::_upgradeBaseBehaviour); });
COLONY_COMPONENT(UpgradeBaseExitTriggerBehaviour, "CpiTemplate.Game.Scripts.Behaviours.UpgradeBase",
                 [](auto& f) { f.Field("_upgradeBaseBehaviour", &UpgradeBaseExitTriggerBehaviour::_upgradeBaseBehaviour); });

// The lock is taken before the popup opens, so a second collider of the same ant stops at the
// first test. Unlike the other locked zones, this one is released by its own routine, Unlock, and
// not through LockFor.
void UpgradeBaseEnterTriggerBehaviour::OnTriggerEnter(platform::Collider& other) {
  if (!BaseZones::OnAntLayer(other) || _locker || BaseZones::IsNextLevelPopupShowing()) return;
  if (QueenAntBehaviour* queen = BaseZones::QueenOf(other)) queen->CloseNavigation(Models::BuildingType::UpgradeBase);
  _locker = true;
  OpenUI();
  StartCoroutine(Unlock());
}

void UpgradeBaseEnterTriggerBehaviour::OpenUI() {
  if (QueenAntCameraController* camera = QueenCamera())
    camera->ToggleUpgradeCams(Controllers::TabTypes::Queen, true);
  if (auto* popups = ZorbitNavigation::Nav::Popup()) popups->Open("UpgradePopup");
}

platform::NamedRoutine<"UpgradeBaseEnterTriggerBehaviour::Unlock"> UpgradeBaseEnterTriggerBehaviour::Unlock() {
  // The popup may not show yet right after Open. Without this first wait the next one would pass
  // at once and the lock would be released too early.
  co_yield platform::WaitUntil([] { return BaseZones::IsPopupShowing(); });
  // The check takes no popup name, so another popup that is showing also keeps the zone locked. If
  // the last one closes 5 s after the crossing, the zone is free again at about 6 s.
  co_yield platform::WaitUntil([] { return !BaseZones::IsPopupShowing(); });
  co_yield platform::WaitForSecondsRealtime(kUnlockSeconds);
  _locker = false;
}

void UpgradeBaseExitTriggerBehaviour::CloseUI() {
  if (QueenAntCameraController* camera = QueenCamera()) camera->OpenQueenFollowCam();
  ClosePopup("UpgradePopup");
}

}  // namespace UpgradeBase

// ---- spawn base ----

namespace SpawnBase {

COLONY_COMPONENT(SpawnBaseBehaviour, "CpiTemplate.Game.Scripts.Behaviours.SpawnBase",
                 [](auto& f) { f.Field("_baseMovementTemplate", &SpawnBaseBehaviour::_baseMovementTemplate); });
COLONY_COMPONENT(SpawnBaseEnterTriggerBehaviour, "CpiTemplate.Game.Scripts.Behaviours.SpawnBase",
                 [](auto& f) { f.Field("_spawnBase", &SpawnBaseEnterTriggerBehaviour::_spawnBase); });
COLONY_COMPONENT(SpawnBaseExitTriggerBehaviour, "CpiTemplate.Game.Scripts.Behaviours.SpawnBase",
                 [](auto& f) { f.Field("_spawnBase", &SpawnBaseExitTriggerBehaviour::_spawnBase); });

// Returns null when the template is not set or the copy fails, so callers must check the result.
// The copy becomes a child of this building.
WorkerAntBaseMovementBehaviour* SpawnBaseBehaviour::CreateBaseMovement() {
  WorkerAntBaseMovementBehaviour* source = _baseMovementTemplate.Get();
  if (!source) return nullptr;
  auto* copy = platform::Scene::Instantiate(*source, &transform());
  if (!copy) return nullptr;
  // Position and angle are local, so the path object keeps its place relative to the spawn base
  // wherever the building stands or is turned.
  copy->transform().SetLocalPosition(_spawnPosition);
  // The upper bound is exclusive: 279 is the largest turn.
  const int32_t degrees = platform::Random::Shared().Range(180, 280);
  copy->transform().SetLocalEulerAngles({0, static_cast<float>(degrees), 0});
  return copy;
}

void SpawnBaseEnterTriggerBehaviour::OnTriggerEnter(platform::Collider& other) {
  if (!BaseZones::OnAntLayer(other) || _locker) return;
  OpenUI();
}

// The lock is taken here and not in OnTriggerEnter, so a direct call to OpenUI also holds the
// zone.
void SpawnBaseEnterTriggerBehaviour::OpenUI() {
  BaseZones::LockFor(*this, &SpawnBaseEnterTriggerBehaviour::_locker);
  if (auto* panel = BaseZones::ActiveInGamePanel()) panel->ToggleSpawnBaseElement(true);
}

// Needs the queen, while the enter zone accepts any collider on the ant layer. Another ant passing
// here neither stops the sale nor closes the panel.
void SpawnBaseExitTriggerBehaviour::OnTriggerEnter(platform::Collider& other) {
  if (!BaseZones::OnAntLayer(other)) return;
  QueenAntBehaviour* queen = BaseZones::QueenOf(other);
  if (!queen) return;
  queen->StopSellTransaction();
  CloseUI();
}

void SpawnBaseExitTriggerBehaviour::CloseUI() {
  if (auto* panel = BaseZones::ActiveInGamePanel()) panel->ToggleSpawnBaseElement(false);
}

}  // namespace SpawnBase

// ---- map building ----

namespace MapBuilding {

COLONY_COMPONENT_NOFIELDS(MapBuildingBehaviour, "CpiTemplate.Game.Scripts.Behaviours.MapBuilding");
COLONY_COMPONENT(MapBuildingEnterTriggerBehaviour, "CpiTemplate.Game.Scripts.Behaviours.MapBuilding",
                 [](auto& f) { f.Field("_mapBuildingBehaviour", &MapBuildingEnterTriggerBehaviour::_mapBuildingBehaviour); });
COLONY_COMPONENT(MapBuildingExitTriggerBehaviour, "CpiTemplate.Game.Scripts.Behaviours.MapBuilding",
                 [](auto& f) { f.Field("_mapBuildingBehaviour", &MapBuildingExitTriggerBehaviour::_mapBuildingBehaviour); });

// Takes the lock itself before opening, so calling OpenUI directly leaves the lock untouched.
void MapBuildingEnterTriggerBehaviour::OnTriggerEnter(platform::Collider& other) {
  if (!BaseZones::OnAntLayer(other) || _locker || BaseZones::IsNextLevelPopupShowing()) return;
  BaseZones::LockFor(*this, &MapBuildingEnterTriggerBehaviour::_locker);
  OpenUI();
}

void MapBuildingEnterTriggerBehaviour::OpenUI() {
  if (auto* popups = ZorbitNavigation::Nav::Popup()) popups->Register("MapPopup");
  // Raised even when there is no popup manager, so listeners must not take the event as proof that
  // the popup is there.
  QueenAntEnteredMap.Raise(Models::BuildingType::Map);
}

// This lock is separate from the enter zone's, so leaving works even while the enter zone is still
// locked.
void MapBuildingExitTriggerBehaviour::OnTriggerEnter(platform::Collider& other) {
  if (!BaseZones::OnAntLayer(other) || _locker) return;
  BaseZones::LockFor(*this, &MapBuildingExitTriggerBehaviour::_locker);
  CloseUI();
  // The queen's navigation is reopened last, after the map popup has been told to close; a
  // collider without a queen still closes the map.
  if (QueenAntBehaviour* queen = BaseZones::QueenOf(other)) queen->OpenCurrentNavigation();
}

void MapBuildingExitTriggerBehaviour::CloseUI() { ClosePopup("MapPopup"); }

}  // namespace MapBuilding

// ---- market ----

namespace MarketBuilding {

COLONY_COMPONENT(MarketBuildingBehaviour, "CpiTemplate.Game.Scripts.Behaviours.MarketBuilding",
                 [](auto& f) { f.Field("_sellObjectPath", &MarketBuildingBehaviour::_sellObjectPath); });
COLONY_COMPONENT(MarketBuildingEnterTriggerBehaviour, "CpiTemplate.Game.Scripts.Behaviours.MarketBuilding", [](auto& f) {
  f.Field("_marketBuildingBehaviour", &MarketBuildingEnterTriggerBehaviour::_marketBuildingBehaviour);
});
COLONY_COMPONENT(MarketBuildingExitTriggerBehaviour, "CpiTemplate.Game.Scripts.Behaviours.MarketBuilding", [](auto& f) {
  f.Field("_marketBuildingBehaviour", &MarketBuildingExitTriggerBehaviour::_marketBuildingBehaviour);
});

// Empty waypoints are skipped, so the result can be shorter than the list: three entries with the
// middle one gone give two points, and the path runs straight between them. The positions are a
// snapshot and do not follow waypoints that move later.
std::vector<platform::Vector3> MarketBuildingBehaviour::SellObjectPath() const {
  std::vector<platform::Vector3> points;
  for (const auto& t : _sellObjectPath)
    if (const platform::Transform* p = t.Get()) points.push_back(p->position());
  return points;
}

void MarketBuildingEnterTriggerBehaviour::OnTriggerEnter(platform::Collider& other) {
  if (!BaseZones::OnAntLayer(other)) return;
  QueenAntBehaviour* queen = BaseZones::QueenOf(other);
  MarketBuildingBehaviour* market = _marketBuildingBehaviour.Get();
  // Selling starts only when both the queen and the market are found. The path is read at each
  // crossing, so moved waypoints count from the next sale on.
  if (queen && market) queen->SellObjectsToBase(market->SellObjectPath());
}

void MarketBuildingExitTriggerBehaviour::OnTriggerEnter(platform::Collider& other) {
  if (!BaseZones::OnAntLayer(other)) return;
  QueenAntBehaviour* queen = BaseZones::QueenOf(other);
  if (!queen) return;
  // The sale is stopped before the navigation reopens and the market element is hidden.
  queen->StopSellTransaction();
  queen->OpenCurrentNavigation();
  CloseUI();
}

void MarketBuildingExitTriggerBehaviour::CloseUI() {
  if (auto* panel = BaseZones::ActiveInGamePanel()) panel->ToggleMarketBuildingElement(false);
}

}  // namespace MarketBuilding

}  // namespace CpiTemplate::Game::Scripts::Behaviours
