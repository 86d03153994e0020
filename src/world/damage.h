#pragma once
// Hurting the hero. Callers check first that the hero can be hurt at all
// (no blink, no miss, their own rules such as the star).

// A big hero shrinks with a short invulnerability; a small one misses. In the
// one-touch challenges any hit is a miss; after a clear nothing happens.
void hurtHero();

// The hero misses with this cause. The first cause is kept, and a goal reached
// is a clear: nothing after it ends the attempt. True when the miss began now.
bool missHero(int cause);

constexpr int HurtBlinkFrames = 120;
void stepHurtTimer();  // counts the invulnerability down
