// Where the game finds Data.bin and keeps its saves: beside a program that has
// its data with it (a build or a portable copy), in share/kororin and the
// player's XDG data folder for an installed one.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/folder.h"

namespace {

namespace fs = std::filesystem;

class GameFolders : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("kororin-folders-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        const char* xdg = std::getenv("XDG_DATA_HOME");
        oldXdg = xdg ? xdg : "";
        hadXdg = xdg != nullptr;
        setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    }
    void TearDown() override {
        if (hadXdg)
            setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        fs::remove_all(root);
    }
    void putData(const fs::path& folder) {
        fs::create_directories(folder);
        std::ofstream(folder / "Data.bin") << "zip";
    }
    std::string bin() const { return (root / "bin").string() + "/"; }

    fs::path root;
    std::string oldXdg;
    bool hadXdg = false;
};

TEST_F(GameFolders, AProgramWithItsDataKeepsEverythingBesideIt) {
    putData(root / "bin");
    putData(root / installedDataFolder());  // an install elsewhere does not matter
    EXPECT_EQ(dataFolderFor(bin()), bin());
    EXPECT_EQ(saveFolderFor(bin()), bin());
}

// The game in games/ and its tools in bin/ find the one data folder of the install.
TEST_F(GameFolders, AnInstalledProgramReadsTheInstallsDataAndSavesInTheXdgFolder) {
    putData(root / installedDataFolder());
    for (const char* programs : {"bin", "games"}) {
        SCOPED_TRACE(programs);
        fs::create_directories(root / programs);
        std::string program = (root / programs).string() + "/";
        EXPECT_EQ(dataFolderFor(program), program + "../" + installedDataFolder());
        EXPECT_EQ(saveFolderFor(program), (root / "xdg").string() + "/kororin/");
    }
}

TEST_F(GameFolders, WithoutXdgDataHomeSavesGoUnderHome) {
    putData(root / installedDataFolder());
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    EXPECT_EQ(saveFolderFor(bin()), std::string(home ? home : "") + "/.local/share/kororin/");
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(saveFolderFor(bin()), std::string(home ? home : "") + "/.local/share/kororin/");
}

// With HOME unset or not a folder path, ~ is the user's home from the user
// database, as a login would give it; never a .local under the root folder.
TEST_F(GameFolders, WithoutHomeSavesGoUnderTheUsersHomeFromTheUserDatabase) {
    putData(root / "share/kororin");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string oldHome = home ? home : "";
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const std::string userHome = user->pw_dir;
    const std::string want = userHome.empty() || userHome == "/" ? "" : userHome + "/.local/share/kororin/";
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative"}) {
        SCOPED_TRACE(value ? value : "(unset)");
        if (value)
            setenv("HOME", value, 1);
        else
            unsetenv("HOME");
        EXPECT_EQ(saveFolderFor(bin()), want);
    }
    setenv("HOME", "/", 1);  // a home at the root is no place for saves
    EXPECT_EQ(saveFolderFor(bin()), "");
    if (home)
        setenv("HOME", oldHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(GameFolders, NoDataAnywhereLeavesTheProgramFolderForTheMissingDataMessage) {
    EXPECT_EQ(dataFolderFor(bin()), bin());
}

}  // namespace
