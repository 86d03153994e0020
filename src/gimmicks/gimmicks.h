#pragma once
// The gimmicks' face to the stage-play frame. The step runs after the enemies
// and bosses, only while nothing (fade, pipe, banner, miss, pause) holds the
// world still; the drawing runs every frame, after the bosses and before the hero.

void updateGimmicks();  // every gimmick once, in the fixed order of the step
void drawGimmicks();    // every gimmick with the camera offset, in the fixed drawing order

// Forced-scroll triggers in the cells on screen start, change or end a forced
// scroll; also keeps the camera's first visible cell.
void scanScrollTriggers();
