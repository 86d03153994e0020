#pragma once
// Where each of the twelve pipe links comes out; set by the stage build from the
// exit codes, the last exit scanned for a link wins.

constexpr int PipeLinks = 12;

struct PipeExit {
    int x, y;     // top-left of the exit cell
    int linked;   // 1 once the stage has an exit for this link
};

extern PipeExit pipeExits[PipeLinks];
