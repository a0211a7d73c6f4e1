/*
 * Looks up a grass kind by exact maximum health and returns a copy, or nothing when no entry
 * matches.
 */
#include "world/grass/GrassController.h"

namespace CpiTemplate::Game::Scripts::Controllers {

COLONY_COMPONENT(GrassController, "CpiTemplate.Game.Scripts.Controllers",
                 [](auto& f) { f.Field("_grassTypes", &GrassController::_grassTypes); });

// There is no early break, since a later duplicate must win; the result points into Entries and
// lasts only until that list changes.
const Models::GrassType* GrassTypeDictionary::Find(float key) const {
  const Models::GrassType* found = nullptr;
  for (const Entry& e : Entries)
    if (e.Key == key) found = &e.Value;
  return found;
}

std::optional<Models::GrassType> GrassController::GetGrassType(float health) const {
  if (const Models::GrassType* kind = _grassTypes.Find(health)) return *kind;
  return std::nullopt;
}

}  // namespace CpiTemplate::Game::Scripts::Controllers
