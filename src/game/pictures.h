#pragma once
// The pictures each screen shows. When the screen changes, every other picture is
// given back and the new screen's are asked for ahead, so the textures held are
// those of one screen (one stage's backgrounds, tile set and boss, not every
// world's), made behind the fade rather than in the middle of play.
#include <bitset>

#include "app/resources.h"

using PictureSet = std::bitset<TextureCount>;

PictureSet scenePictures();  // what the scene about to be drawn can show
void keepScenePictures();    // each frame before drawing: acts only when the set changed
