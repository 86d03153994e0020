#include "app/launch.h"

Launch parseLaunch(const std::vector<std::string>& args) {
    Launch l;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return Launch{LaunchAction::Help, l.screen, ""};
        if (a == "--version") return Launch{LaunchAction::Version, l.screen, ""};
        if (a == "--fullscreen" || a == "--window") {
            l.screen = a == "--fullscreen" ? LaunchScreen::Fullscreen : LaunchScreen::Window;
            continue;
        }
        return Launch{LaunchAction::Refuse, l.screen, a};
    }
    return l;
}

std::string launchUsage() {
    return "usage: kororin [--fullscreen | --window] [--help] [--version]\n"
           "  --fullscreen   start in full screen (this time only)\n"
           "  --window       start in a window (this time only)\n"
           "  --help         show this help and exit\n"
           "  --version      show the version and exit\n"
           "In the game F11 or Alt+Enter switches full screen, and the choice is remembered.\n";
}
