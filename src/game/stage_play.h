#pragma once
// Scene 1: one frame of stage play. The update phase runs only while no fade
// runs, each step gated by the stage status; the draw phase runs every frame.

void updateStagePlay();
void drawStagePlay();
