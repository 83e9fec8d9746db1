// The words of the menu pictures: the wheel's item labels ("menu.png") and
// the explanation captions ("menu_explanation1.png" and
// "menu_explanation2.png", numbered on as one list), each keyed by the piece
// number the scenes draw (scenes/menu_picture_items.h), and the one way each kind
// is painted. The generator paints the pictures with these; the image tests
// paint the words they expect the same way and compare them with the
// generated pieces.
#pragma once

#include <string>

#include "tools/sample_data/canvas.h"

namespace sample_data {

// The wheel label of piece `piece` (empty for the spare piece).
std::string WheelLabel(int piece);
// The caption of explanation piece `piece` (0-31; empty where no menu shows one).
std::string ExplanationCaption(int piece);

// One wheel piece of w x h at (x, y): a faint bar and the label over it.
bool PaintWheelLabel(Canvas& canvas, int x, int y, int w, int h, const std::string& label);
// One explanation piece of w x h at (x, y): the caption in its left 344
// pixels (the menus drawing the strip at x 450 show only that much).
bool PaintExplanation(Canvas& canvas, int x, int y, int w, int h, const std::string& caption);

}  // namespace sample_data
