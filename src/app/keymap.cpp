/*
 * Keeps the key map in use and turns it to and from the key=value text of keys.cfg. decodeKeyMap
 * judges the keyboard keys and the pad buttons as two separate groups, and a group is taken only
 * when every value in it is in range and no two are the same; otherwise that group keeps its
 * defaults. loadKeyMap reads, decodes and applies the map. applyKeyMap also gives the pad slots to
 * the platform, so the pad follows the same map. saveKeyMap writes whatever map is in use.
 */
#include "app/keymap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/settings.h"
#include "platform/kit.h"

static const char* const KeysFile = "keys.cfg";
static const char* const RoleNames[InputRoleCount] = {"left", "right", "up", "down", "jump", "confirm", "action", "pause"};
static const char* const PadNames[PadSlots] = {"pad1", "pad2", "pad3"};
constexpr int KeyEscape = 1, KeyF11 = 87, KeyF12 = 88, LastScanCode = 255;

// Starts at the defaults, so keyMap() has an answer before loadKeyMap runs.
static KeyMap current = defaultKeyMap();

KeyMap defaultKeyMap() {
    return KeyMap{{KeyLeft, KeyRight, KeyUp, KeyDown, KeyZ, KeyEnter, KeyX, KeyTab},
                  {kit::PadSouth, kit::PadEast, kit::PadWest}};
}

const KeyMap& keyMap() { return current; }

void applyKeyMap(const KeyMap& m) {
    current = m;
    kit::setPadButtons(m.pad[0], m.pad[1], m.pad[2]);
}

bool reservedKey(int scanCode) { return scanCode == KeyEscape || scanCode == KeyF11 || scanCode == KeyF12; }

template <size_t N>
static void bindSwapping(int (&slots)[N], int slot, int value) {
    int* holder = std::find(slots, slots + N, value);
    if (holder != slots + N) *holder = slots[slot];
    slots[slot] = value;
}

void bindKey(KeyMap& m, InputRole role, int scanCode) { bindSwapping(m.keys, role, scanCode); }
void bindPadButton(KeyMap& m, int slot, int button) { bindSwapping(m.pad, slot, button); }

std::string encodeKeyMap(const KeyMap& m) {
    std::string text;
    for (int r = 0; r < InputRoleCount; r++) text += std::string(RoleNames[r]) + "=" + std::to_string(m.keys[r]) + "\n";
    for (int s = 0; s < PadSlots; s++) text += std::string(PadNames[s]) + "=" + std::to_string(m.pad[s]) + "\n";
    return text;
}

// The number after "key=", or -1 when it is missing or not a plain number.
static int numberOf(const std::string& text, const char* key) {
    // Allows at most three digits, so atoi cannot overflow; "0" is read as 0.
    std::string v = settingValue(text, key);
    if (v.empty() || v.size() > 3 || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::atoi(v.c_str());
}

template <size_t N>
static bool allDifferent(const int (&values)[N]) {
    // Compares each value with the whole array; N is at most InputRoleCount, so the quadratic
    // count stays small.
    for (size_t i = 0; i < N; i++)
        if (std::count(values, values + N, values[i]) > 1) return false;
    return true;
}

KeyMap decodeKeyMap(const std::string& text, bool* whole) {
    // keys and pad are scratch copies, so a bad pad line does not throw away good keys, and bad
    // keys do not throw away good pad buttons.
    KeyMap m = defaultKeyMap(), keys = m, pad = m;
    bool keysGood = true, padGood = true;
    for (int r = 0; r < InputRoleCount; r++) {
        keys.keys[r] = numberOf(text, RoleNames[r]);
        // A missing value (-1) fails the range check. A key the platform cannot name is refused as
        // well.
        keysGood &= keys.keys[r] >= 1 && keys.keys[r] <= LastScanCode && !reservedKey(keys.keys[r]) &&
                    !kit::keyName(keys.keys[r]).empty();
    }
    for (int s = 0; s < PadSlots; s++) {
        pad.pad[s] = numberOf(text, PadNames[s]);
        // Start is refused because it always pauses on its own.
        padGood &= pad.pad[s] >= 0 && pad.pad[s] < kit::PadButtonCount && pad.pad[s] != kit::PadStart;
    }
    keysGood &= allDifferent(keys.keys);
    padGood &= allDifferent(pad.pad);
    if (keysGood) std::copy(keys.keys, keys.keys + InputRoleCount, m.keys);
    if (padGood) std::copy(pad.pad, pad.pad + PadSlots, m.pad);
    // whole may be null when the caller only wants the map.
    if (whole) *whole = keysGood && padGood;
    return m;
}

void loadKeyMap() {
    std::string text;
    if (readSettingsFile(KeysFile, text)) {
        bool whole = false;
        applyKeyMap(decodeKeyMap(text, &whole));
        // The map applied here still keeps the group that did decode.
        if (!whole) std::fprintf(stderr, "kororin: %s names keys that cannot be used; those are the default keys again\n", KeysFile);
    } else {
        applyKeyMap(defaultKeyMap());
    }
}

bool saveKeyMap() { return writeSettingsFile(KeysFile, encodeKeyMap(current)); }
