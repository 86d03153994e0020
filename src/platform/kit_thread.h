#pragma once
// The kit for a thread of its own. The route finder plays stages on a thread
// beside the game's: from quietThisThread() on, that thread makes no sound
// (soundPlaying answers false) and finds the window active, in either mode.
// Every other thread is unchanged.
namespace kit {

void quietThisThread();

}  // namespace kit
