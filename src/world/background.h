#pragma once
// Which picture stands behind the stage, and the counter of the scrolling one.

extern int backgroundIndex;    // 0..6 the picture drawn now (1..6 Bg01..Bg06, others none)
extern int restartBackground;  // picture to show again when a retry starts at the middle flag
extern int pendingBackground;  // picture the next pipe warp switches to
extern int backgroundScroll;   // frame counter of the vertically scrolling background
