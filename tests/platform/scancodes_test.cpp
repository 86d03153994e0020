// The key table: the game's scan codes against USB usage numbers (which SDL's
// scancodes are), written out here independently of the kit's table.
#include <gtest/gtest.h>

#include <set>

#include "platform/scancodes.h"

namespace {

// Each row pairs a label used only in failure messages with the game's scan code and the USB usage
// number SDL is expected to return for it.
struct KeyCase {
    const char* key;
    int game;
    int usb;
};

// Codes above 0x80, such as Up at 200 and KpEnter at 156, are checked alongside the plain keys.
const KeyCase keys[] = {
    {"Esc", 1, 41},      {"1", 2, 30},          {"9", 10, 38},       {"0", 11, 39},       {"Tab", 15, 43},
    {"Q", 16, 20},       {"W", 17, 26},         {"P", 25, 19},       {"Enter", 28, 40},   {"A", 30, 4},
    {"S", 31, 22},       {"L", 38, 15},         {"LShift", 42, 225}, {"Z", 44, 29},       {"X", 45, 27},
    {"C", 46, 6},        {"M", 50, 16},         {"Space", 57, 44},   {"F1", 59, 58},      {"F10", 68, 67},
    {"F11", 87, 68},     {"F12", 88, 69},       {"LCtrl", 29, 224},  {"LAlt", 56, 226},   {"Up", 200, 82},
    {"Left", 203, 80},   {"Right", 205, 79},    {"Down", 208, 81},   {"Home", 199, 74},   {"End", 207, 77},
    {"PgUp", 201, 75},   {"PgDn", 209, 78},     {"Insert", 210, 73}, {"Delete", 211, 76}, {"KpEnter", 156, 88},
    {"RCtrl", 157, 228}, {"Backspace", 14, 42}, {"Numpad8", 72, 96},
};

TEST(ScanCodes, GameCodesReachTheirKeys) {
    for (const KeyCase& k : keys) EXPECT_EQ(kit::scancodes::toSdl(k.game), k.usb) << k.key;
}

TEST(ScanCodes, CodesThatNameNoKeyGiveNothing) {
    // Each value is either outside 0..255 or a code inside that range that the table leaves
    // unmapped, and each must give 0.
    for (int code : {-1, 0, 0x54, 0xFF, 256, 1000}) EXPECT_EQ(kit::scancodes::toSdl(code), 0) << code;
}

TEST(ScanCodes, NoTwoGameCodesShareAKey) {
    std::set<int> seen;
    // A nonzero result that is already in seen means two game codes reach one key; the message
    // names the second code.
    for (int code = 0; code < 256; code++) {
        int usb = kit::scancodes::toSdl(code);
        if (usb) {
            EXPECT_TRUE(seen.insert(usb).second) << "code " << code;
        }
    }
    // At least 90 distinct keys are reached.
    EXPECT_GE(seen.size(), 90u);
}

}  // namespace
