// Precompiled for every source of the game library when ORBALUNE_PCH is on:
// the standard headers, the platform interface and the game object, which
// nearly every source includes.
#pragma once

#include "cmake/platform_headers.h"
#include "core/game_system.h"
