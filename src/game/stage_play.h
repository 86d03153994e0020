#pragma once
// Scene 1: one frame of stage play. The update changes everything: the world
// (only while no fade runs, each step gated by the stage status), then the
// stage flow, the sky scroll and the view cells; the draw only reads.

void updateStagePlay();
void drawStagePlay();
