#pragma once
// Rounded lettering drawn from dot grids: the title glyphs come from
// assets/art/lettering.txt, Latin capitals from the 5 x 7 label font.
#include <string>

#include "paint.h"

namespace art {

// Width in pixels of `text` (UTF-8) at `dot` pixels per grid step.
float letteringWidth(const std::string& text, float dot);
// Draws `text` with its top-left at (x, y): strokes `dot` * 0.56 in radius in the
// fill, a dark edge `edge` pixels wide, and a light shine along the top.
void lettering(float x, float y, const std::string& text, float dot, const Fill& fill, Rgba edgeColour, float edge);
// Centred on x = centre.
void letteringCentred(float centre, float y, const std::string& text, float dot, const Fill& fill, Rgba edgeColour,
                      float edge);

}  // namespace art
