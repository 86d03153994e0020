#pragma once
// Poison gas and the rising magma lake.

extern int gasMode;        // 0 none, 1 from the left, 2 from above, 3 from below
extern float gasX, gasY;   // gas front reference
extern float gasVx, gasVy;
extern int magmaActive;    // 1 once the magma rises
extern float magmaY;       // magma surface
extern float magmaSpeed;   // negative = rising
