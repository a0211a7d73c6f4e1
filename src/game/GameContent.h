#pragma once
// The game's content that the platform draws and plays by name: the "Ant" animator controller,
// the "Grass" shader program, the "GrassBlade" mesh, the game's icons and its sounds. The
// executable calls this before it loads a scene; tests that load scenes naming them call it in
// their set-up.

namespace Game {

// Registers everything once; later calls do nothing.
void RegisterContent();

}  // namespace Game
