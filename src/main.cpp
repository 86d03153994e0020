#include <unistd.h>

#include <cstdio>

#include "app/folder.h"
#include "game/game.h"
#include "platform/kit.h"
#include "save/save_data.h"

// The game reads Data.bin from its data folder, wherever it was started from,
// and keeps its saves in the save folder (app/folder.h says which).
int main() {
    if (chdir(gameFolder().c_str()) != 0) return -1;
    std::string saves = savesFolder();
    if (saves.empty())
        std::fprintf(stderr,
                     "kororin: no save folder (no home folder, or the folder cannot be made); saves go beside "
                     "Data.bin\n");
    setSaveFolder(saves);
    kit::setScreenshotFolder(saves + "screenshots");  // F12
    return runGame();
}
