#pragma once
// The player's desktop settings, each in a small text file of its own beside
// save.dat (whose layout stays as it is): display.cfg says whether the game
// opens in full screen, keys.cfg holds the player's keys (app/keymap.h).
#include <string>

// "fullscreen=1" or "fullscreen=0"; anything else, or no file, is a window.
bool loadFullscreenSetting();
// Written only when it differs from what was loaded or last written.
void rememberFullscreen(bool on);

// The text of a settings file as key=value lines: the value of key, or "" when absent.
std::string settingValue(const std::string& text, const std::string& key);
// A settings file of the save folder: false when it is missing or no plain file.
bool readSettingsFile(const char* name, std::string& text);
bool writeSettingsFile(const char* name, const std::string& text);  // whole, as the saves are
