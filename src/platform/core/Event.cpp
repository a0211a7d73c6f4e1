/*
 * Hands out process-wide ids from 1, because 0 marks an empty token.
 */
#include "platform/core/Event.h"

namespace platform::detail {

uint64_t NextEventTokenId() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace platform::detail
