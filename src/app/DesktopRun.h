#pragma once

#include "app/Options.h"

// Runs the game in a window; returns the exit code.
int RunDesktop(const sAppOptions& options);
