#pragma once
// How gimmicks touch the hero. (x, y) is always the gimmick's top-left; every
// response writes the hero's record at once, so later tests see where it left
// the hero. Ranges are strict (lo < v < hi).

bool strictlyInside(float v, float lo, float hi);

// How much further down the big hero's body reaches (40 px taller than the small one).
float bigHeroExtra();

// A coin, key or item in the 40x40 cell at (x, y) overlaps the hero's body.
bool heroTouchesCell(float x, float y);

// A hero falling or resting onto the block's top stands on it, `ride` lower
// (a moving block carries the hero down or up with it). True when it landed.
bool landOnBlock(int x, int y, int ride);

// A rising hero's head hits the underside and bounces down. True on a bump.
bool bumpUnderBlock(int x, int y);

// The block's side walls, tested over the hero's y in (y + top, y + bottom),
// `bottom` reaching further for the big hero. With onlyWalkingIn a wall stops
// only a hero moving towards it.
void wallBlock(int x, int y, int top, int bottom, bool onlyWalkingIn);

// A sprite cell drawn at its world top-left with the camera offset.
void drawWorldSprite(float x, float y, int sx, int sy, int w, int h, int tex);
