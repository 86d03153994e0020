#pragma once
// The world's face to the stage-play frame: the two updates and the four
// drawing steps, called in the frame's fixed order with its gating.

void updateCameraStep();  // forced scroll and camera, before the hero (so the view trails by a frame)
void updateHero();        // input, physics, pipes, damage timer, tile collision, star

void drawBackground();
void drawTiles();
void drawHero();         // with the star sparkles
void drawTileOverlay();  // pipe pieces in front of the hero, glow over hazards
