/*
 * Reads the arguments from left to right. A later screen option overrides an earlier one. Help and
 * version return as soon as they are seen, and an argument that is not understood returns Refuse
 * naming it; in every such case only the screen choice made so far is kept.
 */
#include "app/launch.h"

Launch parseLaunch(const std::vector<std::string>& args) {
    Launch l;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        // Any --edit seen earlier is dropped.
        if (a == "--help" || a == "-h") return Launch{LaunchAction::Help, l.screen, "", ""};
        if (a == "--version") return Launch{LaunchAction::Version, l.screen, "", ""};
        if (a == "--edit") {
            l.action = LaunchAction::Edit;
            // The next word is the stage unless it is another option.
            if (i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0) l.editFile = args[++i];
            continue;
        }
        if (a == "--fullscreen" || a == "--window") {
            l.screen = a == "--fullscreen" ? LaunchScreen::Fullscreen : LaunchScreen::Window;
            continue;
        }
        // Ends parsing at the first unknown word; later arguments are not looked at.
        return Launch{LaunchAction::Refuse, l.screen, a, ""};
    }
    return l;
}

std::string launchUsage() {
    return "usage: kororin [--fullscreen | --window] [--edit [FILE]] [--help] [--version]\n"
           "  --fullscreen   start in full screen (this time only)\n"
           "  --window       start in a window (this time only)\n"
           "  --edit [FILE]  start in the stage editor, on FILE (a .krdbsd stage or .txt source) or a new stage\n"
           "  --help         show this help and exit\n"
           "  --version      show the version and exit\n"
           "In the game F11 or Alt+Enter switches full screen, and the choice is remembered.\n";
}
