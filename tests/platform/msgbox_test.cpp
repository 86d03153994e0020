// Which button a message box's answer picks, from the player's actions: keys
// and pad move the focus and confirm or cancel, the mouse points and clicks.
#include <gtest/gtest.h>

#include <vector>

#include "platform/msgbox.h"

namespace {

using kit::backend::Action;
using kit::backend::BoxChoice;

constexpr int Yes = 0, No = 1, Ok = 0;

struct Step {
    Action action;
    int at = -1;  // the button under the mouse
};

struct Case {
    const char* name;
    int buttons, cancelAnswer;
    std::vector<Step> steps;
    int answer;  // -1: still open after the steps
};

const Case cases[] = {
    {"confirm takes the first button", 2, No, {{Action::Confirm}}, Yes},
    {"right then confirm takes the second", 2, No, {{Action::Right}, {Action::Confirm}}, No},
    {"focus stops at the right end", 2, No, {{Action::Right}, {Action::Right}, {Action::Left}, {Action::Confirm}}, Yes},
    {"focus stops at the left end", 2, No, {{Action::Left}, {Action::Confirm}}, Yes},
    {"cancel answers no wherever the focus is", 2, No, {{Action::Cancel}}, No},
    {"closing the window answers no", 2, No, {{Action::Close}}, No},
    {"a click on a button takes it", 2, No, {{Action::Click, 1}}, No},
    {"a click beside the buttons takes nothing", 2, No, {{Action::Click, -1}}, -1},
    {"pointing focuses, confirm takes it", 2, No, {{Action::Point, 1}, {Action::Confirm}}, No},
    {"moving and pointing alone never answer", 2, No, {{Action::Right}, {Action::Point, 0}, {Action::Wheel}}, -1},
    {"a message's one button: cancel is ok too", 1, Ok, {{Action::Right}, {Action::Cancel}}, Ok},
};

TEST(MessageBoxChoice, ActionsPickTheButton) {
    for (const Case& c : cases) {
        BoxChoice choice(c.buttons, c.cancelAnswer);
        bool answered = false;
        for (const Step& s : c.steps) answered = choice.apply(s.action, s.at);
        EXPECT_EQ(choice.answer(), c.answer) << c.name;
        EXPECT_EQ(answered, c.answer >= 0) << c.name;
    }
}

}  // namespace

namespace {

using kit::backend::PointerWatch;

// The mouse takes the focus only by moving: a box opening under a resting
// pointer, or a window opening under it, leaves the keyboard's choice alone.
TEST(MessageBoxChoice, OnlyAMovingPointerTakesTheFocus) {
    struct Report {
        int x, y;
    };
    struct Case {
        const char* name;
        bool restsInWindow;           // the pointer was over the window as the box opened
        std::vector<Report> reports;  // motion reports, all over the いいえ button
        int focus;                    // then Enter takes this
    } cases[] = {
        {"resting where いいえ appears: reported where it rests", true, {{500, 400}}, Yes},
        {"a window opening under the pointer: its first report only learns", false, {{500, 400}}, Yes},
        {"the same place reported again and again", true, {{500, 400}, {500, 400}, {500, 400}}, Yes},
        {"moved onto いいえ", true, {{480, 400}}, No},
        {"moved after the first report in a new window", false, {{500, 400}, {501, 400}}, No},
    };
    for (const Case& c : cases) {
        PointerWatch pointer;
        if (c.restsInWindow) pointer.rest(500, 400);
        BoxChoice choice(2, No);
        for (const Report& r : c.reports)
            if (pointer.moved(r.x, r.y)) choice.apply(Action::Point, No);
        choice.apply(Action::Confirm, -1);
        EXPECT_EQ(choice.answer(), c.focus) << c.name;
    }
}

}  // namespace
