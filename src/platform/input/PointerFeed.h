#pragma once
// Between the input phase and the pointer stream (inside the input module only): the stream's
// injection is queued with the rest of the raw input, and the input phase hands the raw pointer
// input back to the stream, in order.

#include <cstdint>

#include "platform/core/Math.h"

namespace platform::pointer_feed {

enum class Kind { Press, Move, Release, Cancel };

// Queues pointer input for the next input phase (Input.cpp).
void Queue(Kind kind, int32_t pointerId, Vector2 position);

// The input phase's hand-over (PointerStream.cpp). `held`: a move with the button down; a mouse
// move without it after a press is the up that was not seen.
void Press(int32_t pointerId, Vector2 position);
void Move(int32_t pointerId, Vector2 position, bool held);
void Release(int32_t pointerId, Vector2 position);
// Ends every pressed pointer where it was last seen, the up marked cancelled.
void Cancel();

}  // namespace platform::pointer_feed
