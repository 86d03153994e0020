/*
 * Checks how parseLaunch turns arguments into an action and, when editing, a stage file. With no
 * arguments the game plays, --edit takes at most one following non-option argument as the stage,
 * and a second one refuses the launch.
 */
#include "app/launch.h"

#include <gtest/gtest.h>

TEST(Launch, EditTakesAnOptionalStage) {
    const struct {
        std::vector<std::string> args;
        LaunchAction action;
        const char* file;
    } cases[] = {
        {{}, LaunchAction::Play, ""},
        {{"--edit"}, LaunchAction::Edit, ""},
        {{"--edit", "mine.krdbsd"}, LaunchAction::Edit, "mine.krdbsd"},
        {{"--edit", "--window"}, LaunchAction::Edit, ""},  // an option is never taken for the stage
        {{"--window", "--edit", "a.txt"}, LaunchAction::Edit, "a.txt"},
        {{"--edit", "a.txt", "b.txt"}, LaunchAction::Refuse, ""},
    };
    for (const auto& c : cases) {
        const Launch l = parseLaunch(c.args);
        EXPECT_EQ(l.action, c.action) << c.args.size();
        if (c.action == LaunchAction::Edit) {
            EXPECT_EQ(l.editFile, c.file);
        }
    }
    // Options after --edit are still read: --window sets the screen while the stage stays empty.
    EXPECT_EQ(parseLaunch({"--edit", "--window"}).screen, LaunchScreen::Window);
}
