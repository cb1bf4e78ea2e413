#pragma once

#include "app/Options.h"

// Runs the game without a window on the simulated clock; returns the exit code.
int RunHeadless(const sAppOptions& options);

// The shared set-up of both backends: clock mode, writable folder and seed.
void PrepareGame(const sAppOptions& options, bool realClock);
// Releases the client and everything the engine holds.
void ShutdownGame();
// Once the client runs, opens fight `fightId` in the fight layout (for --fight). True once done;
// call every frame until then.
bool OpenFightWhenReady(int fightId);
// The folder of the saved player when none is given: $XDG_DATA_HOME/sweetnine or
// ~/.local/share/sweetnine.
std::string DefaultWritableDir();
