#pragma once
// Input scripts and replays: the keys held on every frame of a run, written as
// runs of frames. One line a run: a frame count, then the inputs held, e.g.
//   60              nothing for a second
//   12 RIGHT Z      right and jump for 12 frames
// Keys: LEFT RIGHT UP DOWN Z X ENTER TAB ESC SPACE, or K<code> for any scan
// code; pad 1: PLEFT PRIGHT PUP PDOWN P1 P2 P3. '#' starts a comment.
#include <string>
#include <vector>

#include "platform/kit.h"

struct InputScript {
    std::vector<kit::offscreen::InputRun> runs;
    std::string error;  // "line N: ..." when the text could not be read
};

InputScript parseInputScript(const std::string& text);
// The script in the file at path; false when the file cannot be read (a text that
// cannot be parsed reads, with its error set).
bool readInputScriptFile(const std::string& path, InputScript& out);
std::string formatInputScript(const std::vector<kit::offscreen::InputRun>& runs);
int scriptFrames(const std::vector<kit::offscreen::InputRun>& runs);
