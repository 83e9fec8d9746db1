// Our own game library: the operations the game calls, by the names it uses.
// Handles of images, sounds and fonts are ints; -1 means failure. Every call is
// safe on a -1 handle.
#pragma once

#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/graphics3d.h"
#include "platform/input.h"
#include "platform/models.h"
#include "platform/sound.h"
#include "platform/system.h"
