#include <unistd.h>

#include <cstdio>

#include "app/folder.h"
#include "app/keymap.h"
#include "app/launch.h"
#include "app/settings.h"
#include "game/game.h"
#include "platform/kit.h"
#include "save/save_data.h"

// The game reads Data.bin from its data folder, wherever it was started from,
// and keeps its saves in the save folder (app/folder.h says which). Help and
// version answer before either is looked at.
int main(int argc, char** argv) {
    Launch launch = parseLaunch(std::vector<std::string>(argv + 1, argv + argc));
    switch (launch.action) {
        case LaunchAction::Help: std::fputs(launchUsage().c_str(), stdout); return 0;
        case LaunchAction::Version: std::printf("kororin %s\n", GameVersion); return 0;
        case LaunchAction::Refuse:
            std::fprintf(stderr, "kororin: unknown option '%s'\n%s", launch.refused.c_str(), launchUsage().c_str());
            return 2;
        case LaunchAction::Play:
        case LaunchAction::Edit: break;
    }
    // The stage named on the command line is found from where the game was started.
    std::string editFile = launch.editFile;
    if (!editFile.empty() && editFile[0] != '/') {
        char here[4096];
        if (getcwd(here, sizeof here)) editFile = std::string(here) + "/" + editFile;
    }
    if (chdir(gameFolder().c_str()) != 0) return -1;
    std::string saves = savesFolder();
    if (saves.empty())
        std::fprintf(stderr,
                     "kororin: no save folder (no home folder, or the folder cannot be made); saves go beside "
                     "Data.bin\n");
    setSaveFolder(saves);
    kit::setScreenshotFolder(saves + "screenshots");  // F12
    loadKeyMap();  // the game only: runs and replays play the default keys
    bool full = loadFullscreenSetting();
    if (launch.screen != LaunchScreen::Remembered) full = launch.screen == LaunchScreen::Fullscreen;
    kit::setFullscreen(full);
    return launch.action == LaunchAction::Edit ? runEditor(editFile) : runGame();
}
