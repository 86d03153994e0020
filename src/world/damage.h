#pragma once
// Hurting the hero. Callers check first that the hero can be hurt at all
// (no blink, no miss, their own rules such as the star).

// A big hero shrinks with a short invulnerability; a small one misses. In the
// one-touch challenges any hit is a miss; after a clear nothing happens.
void hurtHero();

constexpr int HurtBlinkFrames = 120;
void stepHurtTimer();  // counts the invulnerability down
