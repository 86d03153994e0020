#pragma once
// The action input: a press throws a shot of the hero's power, or picks up
// the spring within reach, or puts down the one carried.

void pressAction();
void followCarriedSpring();  // a carried spring rides above the hero's head

constexpr float CarryHeight = 74;  // spring centre above the hero's centre
