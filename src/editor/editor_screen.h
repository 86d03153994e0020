#pragma once
// Scene 3: the stage editor. The map view with its cursor, the palette, the
// header panel, the warnings; test play hands the stage to the same start as a
// played stage and comes back here on Esc, a clear or a miss.
#include <string>

// From the main menu (path "") or `kororin --edit [FILE]`: a recovery file left
// by an editor that never saved is offered first.
void enterEditor(const std::string& path);
void updateEditor();
void drawEditor();

// While a test play runs, after each frame of stage play: back to the editor
// on Esc, on the clear picture or at the miss's question.
bool editorTestPlaying();
void feedTestPlay();   // before the frame: a found route's keys for its frame, when one is played back
void watchTestPlay();
// Esc is the editor's own (it leaves test play, closes panels, asks before leaving).
bool editorTakesEsc();
