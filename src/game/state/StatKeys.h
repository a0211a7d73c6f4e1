#pragma once
// The name of every stored player key; each constant's text is its name (PlayerKeyList.h).

#include <string>
#include <string_view>

namespace Game::Scripts::Models {

struct StatKeys {
#define PLAYER_STAT(Name, ...) static constexpr std::string_view Name = #Name;
// Set when the class is first used.
#define PLAYER_STAT_KEY_AT_FIRST_USE(Name, ...) static inline const std::string Name = #Name;
#include "game/state/PlayerKeyList.h"
};

}  // namespace Game::Scripts::Models
