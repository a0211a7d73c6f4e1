#pragma once
// Dates stored as text: one fixed, culture-independent UTC form with seconds,
// "2026-12-26T11:41:28Z" (ISO 8601), whatever the locale or time zone.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Scripts::Models {

// Years outside 0001-9999 are clamped to them.
std::string FormatUtcDateTime(std::chrono::sys_seconds time);
// Only the exact form above; anything else gives nothing.
std::optional<std::chrono::sys_seconds> ParseUtcDateTime(std::string_view text);

}  // namespace Game::Scripts::Models
