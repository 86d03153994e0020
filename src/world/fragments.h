#pragma once
// Block fragments: a burst of sixteen pieces for every brick or shot block that
// breaks. Spawned here; the stage flow moves them and the HUD draws them.

constexpr int FragmentBurstCount = 256;
constexpr int FragmentsPerBurst = 16;

// Who broke the block; 0 marks a free record.
enum FragmentKind { FragmentFree = 0, FragmentBrick = 1, FragmentShotA = 2, FragmentShotC = 3, FragmentShotB = 4 };

struct Fragment {
    float x, y, vx, vy;
};

struct FragmentBurst {
    int kind;   // FragmentKind
    int timer;  // frames since the break
    Fragment pieces[FragmentsPerBurst];
};

extern FragmentBurst fragmentBursts[FragmentBurstCount];

// Fills the first free burst for cell (col, row); false when all are in use,
// and then the block must stay whole.
bool spawnFragmentBurst(int col, int row, int kind);
