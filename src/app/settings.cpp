/*
 * Reads and writes small key=value text files in the save folder. Reads are capped at 4096 bytes,
 * and writes replace the whole file through replaceFileAtomically. The full-screen choice is
 * cached in fullscreenStored, so rememberFullscreen writes only when the choice changes.
 */
#include "app/settings.h"

#include <cstdint>
#include <vector>

#include "platform/kit.h"
#include "save/save_data.h"

static const char* const DisplayFile = "display.cfg";
constexpr size_t SettingsFileLimit = 4096;  // a settings file is a few lines

static bool fullscreenStored = false;

// The first matching line wins, and a trailing '\r' is dropped so CRLF files read too. The
// character after the key must be '=', so "pad" never matches "pad1=0". For example,
// "left=203\r\npad1=0" with key "left" gives "203", and "fullscreen=" gives "".
std::string settingValue(const std::string& text, const std::string& key) {
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=')
            return line.substr(key.size() + 1);
        at = end + 1;
    }
    return "";
}

bool readSettingsFile(const char* name, std::string& text) {
    std::vector<uint8_t> bytes;
    // A file that is missing, over the limit or not a plain file all read as false.
    if (kit::readDiskFile(savedFilePath(name).c_str(), SettingsFileLimit, bytes) != kit::DiskRead::Read) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool writeSettingsFile(const char* name, const std::string& text) {
    return replaceFileAtomically(savedFilePath(name), reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
}

bool loadFullscreenSetting() {
    std::string text;
    // A missing file counts as a window.
    fullscreenStored = readSettingsFile(DisplayFile, text) && settingValue(text, "fullscreen") == "1";
    return fullscreenStored;
}

void rememberFullscreen(bool on) {
    // When the write fails, the stored value is left unchanged, so the next call tries the write
    // again.
    if (on != fullscreenStored && writeSettingsFile(DisplayFile, std::string("fullscreen=") + (on ? "1" : "0") + "\n"))
        fullscreenStored = on;
}
