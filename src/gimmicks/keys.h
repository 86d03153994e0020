#pragma once
// Keys, the key blocks they open, and the extending blocks.

constexpr int KeyCapacity = 32;
constexpr int KeyBlockCapacity = 32;
constexpr int ExtendBlockCapacity = 32;

struct KeyTable {
    int x[KeyCapacity], y[KeyCapacity];   // top-left of the key's cell
    int colour[KeyCapacity];              // 1 or 2; 0 once taken
    int count;
};

struct KeyBlockTable {
    int x[KeyBlockCapacity], y[KeyBlockCapacity];  // top-left of the 120x120 block
    int state[KeyBlockCapacity];   // 1/2 locked (colour), 3/4 opening (was colour 1/2), 0 gone
    int alpha[KeyBlockCapacity];   // 255..0 while opening
    int count;
};

// A chain of Segments blocks sliding out of one cell, segment by segment.
template <int Segments>
struct ExtendBlockTable {
    static constexpr int segments = Segments;
    int state[ExtendBlockCapacity];   // 1 waiting, 2 running
    int x[ExtendBlockCapacity][Segments], y[ExtendBlockCapacity][Segments];
    int col[ExtendBlockCapacity][Segments], row[ExtendBlockCapacity][Segments];
    int vx[ExtendBlockCapacity][Segments], vy[ExtendBlockCapacity][Segments];
    int delay[ExtendBlockCapacity][Segments];   // frames before the segment moves
    int count;
};

extern KeyTable keys;
extern KeyBlockTable keyBlocks;
extern ExtendBlockTable<8> extendBlocks8;
extern ExtendBlockTable<16> extendBlocks16;
extern ExtendBlockTable<24> extendBlocks24;
extern int keysHeld[2];   // keys held of colour 1 and colour 2
