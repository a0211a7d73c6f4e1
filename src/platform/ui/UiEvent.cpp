/*
 * Holds the method table behind a function-local static, so static initialisers elsewhere can
 * register before main in any order.
 */
#include "platform/ui/UiEvent.h"

namespace platform::ui {

std::map<std::string, UiMethods::Method>& UiMethods::Table() {
  static auto* table = new std::map<std::string, Method>();
  return *table;
}

const UiMethods::Method* UiMethods::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace platform::ui
