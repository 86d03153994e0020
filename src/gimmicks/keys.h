#pragma once
// Keys, the key blocks they open, and the extending blocks.

constexpr int KeyCapacity = 32;
constexpr int KeyBlockCapacity = 32;
constexpr int ExtendBlockCapacity = 32;

struct KeyTable {
    int x[KeyCapacity], y[KeyCapacity];  // top-left of the key's cell
    int colour[KeyCapacity];             // 1 or 2; 0 once taken
    int count;
};

struct KeyBlockTable {
    int x[KeyBlockCapacity], y[KeyBlockCapacity];  // top-left of the 120x120 block
    int state[KeyBlockCapacity];                   // 1/2 locked (colour), 3/4 opening (was colour 1/2), 0 gone
    int alpha[KeyBlockCapacity];                   // 255..0 while opening
    int count;
};

// A chain of Segments blocks sliding out of one cell, segment by segment.
template <int Segments>
struct ExtendBlockTable {
    static constexpr int segments = Segments;
    int state[ExtendBlockCapacity];  // 1 waiting, 2 running
    int x[ExtendBlockCapacity][Segments], y[ExtendBlockCapacity][Segments];
    int col[ExtendBlockCapacity][Segments], row[ExtendBlockCapacity][Segments];
    int vx[ExtendBlockCapacity][Segments], vy[ExtendBlockCapacity][Segments];
    int delay[ExtendBlockCapacity][Segments];  // frames before the segment moves
    int count;
};

extern KeyTable keys;
extern KeyBlockTable keyBlocks;
extern ExtendBlockTable<8> extendBlocks8;
extern ExtendBlockTable<16> extendBlocks16;
extern ExtendBlockTable<24> extendBlocks24;
extern int keysHeld[2];  // keys held of colour 1 and colour 2

enum KeyBlockState {
    KeyBlockGone = 0,
    KeyBlockLocked1 = 1,
    KeyBlockLocked2 = 2,
    KeyBlockOpening1 = 3,
    KeyBlockOpening2 = 4
};
enum ExtendChainState { ExtendWaiting = 1, ExtendRunning = 2 };

// Object-layer markers that steer extending-block segments.
enum ExtendMarker { SteerLeft = 48, SteerRight = 49, SteerUp = 50, SteerDown = 51, SteerStop = 56 };

constexpr int ExtendStep = 4;           // px per frame
constexpr int ExtendSegmentDelay = 10;  // frames between two segments setting off
constexpr int KeyBlockFadeStep = 5;

void stepKeys();          // at most one key taken a frame
void stepKeyBlocks();     // locked blocks are solid and open on touch with a key; open ones fade
void stepExtendBlocks();  // the 8-, 16- and 24-segment chains in turn
void drawKeys();
void drawKeyBlocks();
void drawExtendBlocks();
