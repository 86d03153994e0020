#pragma once
// The player's keys: the key behind each input role, and the pad buttons behind
// button 1, 2 and 3. Kept in keys.cfg beside save.dat (save.dat's layout is
// untouched); a run without the file, and every replay, plays the defaults.
#include <string>

#include "app/input.h"

constexpr int PadSlots = 3;  // button 1 (jump, confirm), 2 (shot, back), 3 (pause)

struct KeyMap {
    int keys[InputRoleCount];  // scan codes, all different
    int pad[PadSlots];         // kit::PadButton values, all different
    bool operator==(const KeyMap&) const = default;
};

KeyMap defaultKeyMap();
const KeyMap& keyMap();
void applyKeyMap(const KeyMap& m);  // play, the menus and the pad read it from now on

// Keys the game keeps for itself: Esc ends the game, F11 switches full screen, F12 takes a
// picture. The pad's Start always pauses, so it is no button 1, 2 or 3 of its own.
bool reservedKey(int scanCode);
// The role's key becomes scanCode; the role that had it takes the old key, so
// every role keeps a key of its own. The same for a pad slot and its button.
void bindKey(KeyMap& m, InputRole role, int scanCode);
void bindPadButton(KeyMap& m, int slot, int button);

// keys.cfg's text: "left=203" ... "pause=15", "pad1=0" ... "pad3=2". A missing or
// bad value, or keys or buttons given twice, leave that group at its defaults.
std::string encodeKeyMap(const KeyMap& m);
KeyMap decodeKeyMap(const std::string& text, bool* whole = nullptr);  // whole: both groups taken

void loadKeyMap();  // keys.cfg from the save folder, applied
bool saveKeyMap();  // the keys in use into keys.cfg
