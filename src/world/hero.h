#pragma once
// The hero's record: one instance, read and written by every part of stage play.
// Movement, actions and damage live beside it in world/; the stage build fills
// the starting values.

struct PlayerState {
    float x, y;                   // centre of the 40x120 sprite frame; feet at y + 60
    int col, row;                 // cell of (x, y) from the last collision pass
    float vx, vy;                 // px per frame; vx within -6..6, vy never above 15
    int airborne;                 // 1 while jumping or falling
    int facing;                   // 0 left, 1 right
    int power;                    // 0 small, 1 big, 2 shot A, 3 shot C, 4 shot B, 5 shot D
    int onIce;                    // landed on ice in the last collision pass
    int springState;              // 1: standing on a pressed spring, the jump is a spring jump
    int carryState;               // 0 nothing, 1 a spring within reach, 2 carrying it
    int carryIndex;               // the spring's index in the spring table
    int pipeEntry;                // 0, 1 on a floor pipe's middle, 2 bumped a ceiling pipe's middle
    int pipeState;                // 0 none, 1 sinking, 2 coming out down, 3 rising, 4 coming out up
    int pipeTimer;                // frames in the current pipe phase
    int pipeLink;                 // 0..11, link of the last link marker touched
    int hurtBlink, hurtTimer;     // post-damage invulnerability
    int starActive, starTimer;    // star invincibility
    int missState;                // 0 playing; 1 hit/fell/squeezed, 2 poisoned, 3 time-out, 4 crushed, 5 burnt
    double missScale, missAngle;  // the burnt-hero frame's shrink and spin
    float walkTick;               // walking distance accumulator for the walk frames
    int walkFrame;                // 0..3
};

extern PlayerState player;

// Movement limits, in px and px per frame.
constexpr float HeroJumpSpeed = -8.5f, HeroSpringJumpSpeed = -14.5f;
constexpr float HeroMaxSpeed = 6, HeroMaxFall = 15;
constexpr float HeroMinX = 60, HeroMaxX = 40980, HeroMinY = 60, HeroMaxY = 41100;
