#pragma once
// The game's command line: help and version answer at once, without a window
// and without touching Data.bin or the saves; the screen options choose how
// this one run opens, over the remembered setting.
#include <string>
#include <vector>

enum class LaunchAction { Play, Edit, Help, Version, Refuse };
enum class LaunchScreen { Remembered, Fullscreen, Window };

struct Launch {
    LaunchAction action = LaunchAction::Play;
    LaunchScreen screen = LaunchScreen::Remembered;
    std::string refused;  // the argument not understood
    std::string editFile;  // --edit FILE: the stage to open in the editor ("" a new one)
};

Launch parseLaunch(const std::vector<std::string>& args);  // without the program's name
std::string launchUsage();
