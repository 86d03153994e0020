#pragma once
// The staff credits roll of scene 2.

extern float creditScroll;  // screen y of the roll's top line; 600 when the roll starts
