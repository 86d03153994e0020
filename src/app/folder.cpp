#include "app/folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/kit.h"

static std::string chosenFolder;
static const char* const DataFile = "Data.bin";
static const char* const FontFile = "fonts/ipag.ttf";
// The data folder under the install prefix, as the build's install layout put it
// (share/kororin, or share/games/kororin for a Debian game).
static const char* const DataUnderPrefix = KORORIN_DATA_UNDER_PREFIX;

static bool holdsData(const std::string& folder) { return access((folder + DataFile).c_str(), R_OK) == 0; }

// $HOME, or the home the user database gives when it is unset or not absolute;
// "" when there is none (never "/": a root of saves nobody asked for).
static std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    const passwd* user = ::getpwuid(::getuid());
    if (user && user->pw_dir && user->pw_dir[0] == '/') return user->pw_dir;
    return "";
}

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute; "" without a home.
static std::string userDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const std::string home = homeFolder();
    return home.empty() || home == "/" ? "" : home + "/.local/share";
}

std::string installedDataFolder() { return std::string(DataUnderPrefix) + "/"; }

// An installed program sits one folder below the prefix (bin/, games/).
std::string dataFolderFor(const std::string& program) {
    std::string installed = program + "../" + installedDataFolder();
    if (holdsData(program) || !holdsData(installed)) return program;
    return installed;
}

std::string saveFolderFor(const std::string& program) {
    if (holdsData(program) && access(program.c_str(), W_OK) == 0) return program;
    const std::string data = userDataHome();
    return data.empty() ? "" : data + "/kororin/";
}

std::string gameFolder() { return chosenFolder.empty() ? dataFolderFor(kit::programFolder()) : chosenFolder; }

std::string savesFolder() {
    if (!chosenFolder.empty()) return chosenFolder;
    std::string folder = saveFolderFor(kit::programFolder());
    if (folder.empty()) return "";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? "" : folder;
}

void setGameFolder(const std::string& folder) { chosenFolder = folder; }

std::string shippedFontFile() {
    std::string folder = gameFolder();
    return (folder.empty() || folder.back() == '/' ? folder : folder + "/") + FontFile;
}
