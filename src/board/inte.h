#pragma once

// The masked integer of the fight's scores and counts lives in the core, so the tables below
// the board can hold prices in it too.
#include "core/inte.h"
