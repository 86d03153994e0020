#pragma once
// The staff credits of scene 2: a roll of makers, tools and every character
// of the game scrolling up over a still picture; Z (button 1) speeds it up.

extern float creditScroll;  // screen y of the roll's top line; 600 when the roll starts

void updateCredits();
void drawCredits();
