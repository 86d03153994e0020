#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "app/fatal.h"
#include "platform/bounded_child.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "stage/stage_sets.h"
#include "stage/stage_test_support.h"

namespace fs = std::filesystem;

constexpr uid_t NobodyId = 65534;

// The exit code of the fatal end f came to, or NoFatalEnd when it returned.
constexpr int NoFatalEnd = 1000;
template <class F>
int fatalExitCode(F f) {
    try {
        f();
    } catch (const FatalExit& e) {
        return e.code;
    }
    return NoFatalEnd;
}

class SaveTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        kit::selectMode(kit::Mode::Offscreen);
        dir = fs::temp_directory_path() / ("kororin-save-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        setSaveFolder(dir.string());
        setFatalHandler(throwOnFatal);
    }
    void TearDown() override {
        setFatalHandler(nullptr);
        setSaveFolder("");
        fs::remove_all(dir);
    }
    std::vector<uint8_t> readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void writeFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

static std::vector<uint8_t> defaultSaveBytes() {
    std::vector<uint8_t> b = {'S', 'A', 'V', 'E', 'K', 'R', 'D', 'B', 0x03, 0x01, 7, 9, 0, 0, 0, 0, 0, 0, 1};
    b.resize(63, 0);
    return b;
}

TEST_F(SaveTest, FirstStartWritesTheDefault63Bytes) {
    loadOrCreateSaveData();
    EXPECT_EQ(readFile(dir / "save.dat"), defaultSaveBytes());
    EXPECT_EQ(saveData.bgmVolume, 7);
    EXPECT_EQ(saveData.seVolume, 9);
    EXPECT_FALSE(fs::exists(dir / "save.dat.tmp"));
}

TEST_F(SaveTest, FieldsLandAtTheirOffsets) {
    defaultSaveData(saveData);
    saveData.coins = 0x01020304;
    saveData.frontier = 19;
    saveData.stageState[19] = 2;
    saveData.challengeRank[23] = 3;
    saveData.challengeUnlock = 2;
    saveData.showFps = 1;
    uint8_t b[SaveDataBytes];
    encodeSaveData(saveData, b);
    EXPECT_EQ(b[12], 1);
    EXPECT_EQ(b[13], 0x04);
    EXPECT_EQ(b[16], 0x01);
    EXPECT_EQ(b[17], 19);
    EXPECT_EQ(b[18 + 19], 2);
    EXPECT_EQ(b[38 + 23], 3);
    EXPECT_EQ(b[62], 2);
}

TEST_F(SaveTest, CustomProgressKeepsCoinsBeforeFrontier) {
    CustomProgress p;
    defaultCustomProgress(p, 12);
    p.coins = 500;
    p.frontier = 3;
    uint8_t b[CustomProgressBytes];
    encodeCustomProgress(p, b);
    std::vector<uint8_t> expect = {'S', 'A', 'V', 'E',  'K',  'R', 'D',  'B',  'U', 'S', 'E', 'R', 'S',
                                   'T', 'G', '0', 0x03, 0x01, 12,  0xF4, 0x01, 0,   0,   3,   1};
    expect.resize(88, 0);
    EXPECT_EQ(std::vector<uint8_t>(b, b + 88), expect);
}

TEST_F(SaveTest, ReadsBackWhatItWrote) {
    defaultSaveData(saveData);
    saveData.coins = 1234;
    saveData.stageState[3] = 2;
    ASSERT_TRUE(writeSaveData());
    saveData = SaveData{};
    loadOrCreateSaveData();
    EXPECT_EQ(saveData.coins, 1234);
    EXPECT_EQ(saveData.stageState[3], 2);
}

// The oldest format loads with its progress, loses its last byte and is rewritten at once.
TEST_F(SaveTest, Version0100IsUpgradedAndRewritten) {
    auto old = defaultSaveBytes();
    old[8] = 0x00;
    old[9] = 0x01;
    old[13] = 50;  // coins
    old[62] = 2;   // meant something else in that format
    writeFile(dir / "save.dat", old);
    loadOrCreateSaveData();
    EXPECT_EQ(saveData.coins, 50);
    EXPECT_EQ(saveData.challengeUnlock, 0);
    auto now = readFile(dir / "save.dat");
    ASSERT_EQ(now.size(), 63u);
    EXPECT_EQ(now[8], 0x03);
    EXPECT_EQ(now[62], 0);
    EXPECT_EQ(now[13], 50);
}

TEST_F(SaveTest, NewerAcceptedVersionsAreNotRewritten) {
    auto b = defaultSaveBytes();
    b[8] = 0x01;  // 0x0101
    b[62] = 1;
    writeFile(dir / "save.dat", b);
    loadOrCreateSaveData();
    EXPECT_EQ(saveData.challengeUnlock, 1);
    EXPECT_EQ(readFile(dir / "save.dat"), b);
}

// A damaged save.dat ends the game with the message and stays exactly as it was.
TEST_F(SaveTest, DamagedFileIsFatalAndUntouched) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto badMagic = defaultSaveBytes();
    badMagic[0] = 'X';
    auto tooNew = defaultSaveBytes();
    tooNew[8] = 0x04;
    auto tooOld = defaultSaveBytes();
    tooOld[9] = 0x00;
    // Fields the menus index their tables with, outside their ranges.
    auto withByte = [](int at, int value) {
        auto b = defaultSaveBytes();
        b[size_t(at)] = uint8_t(value);
        return b;
    };
    auto withCoins = [](int32_t coins) {
        auto b = defaultSaveBytes();
        std::memcpy(&b[13], &coins, 4);
        return b;
    };
    for (const Case& c : {Case{"magic", badMagic}, Case{"version 0x0104", tooNew}, Case{"version 0x0003", tooOld},
                          Case{"empty", {}}, Case{"magic only", {'S', 'A', 'V', 'E', 'K', 'R', 'D', 'B'}},
                          Case{"furthest stage 20", withByte(17, 20)}, Case{"furthest stage -1", withByte(17, 0xFF)},
                          Case{"stage state 3", withByte(18 + 5, 3)}, Case{"stage state -1", withByte(18 + 19, 0xFF)},
                          Case{"challenge rank 4", withByte(38 + 23, 4)}, Case{"challenge rank -1", withByte(38, 0xFF)},
                          Case{"challenge unlock 3", withByte(62, 3)}, Case{"challenge unlock 255", withByte(62, 0xFF)},
                          Case{"coins -1", withCoins(-1)}, Case{"coins at the 32-bit bottom", withCoins(INT32_MIN)}}) {
        writeFile(dir / "save.dat", c.bytes);
        size_t before = kit::offscreen::messageLog().size();
        int code = fatalExitCode(loadOrCreateSaveData);
        EXPECT_EQ(code, -1) << c.what;
        ASSERT_EQ(kit::offscreen::messageLog().size(), before + 1) << c.what;
        EXPECT_EQ(kit::offscreen::messageLog().back(), "セーブデータの読み書きに失敗しました。");
        EXPECT_EQ(readFile(dir / "save.dat"), c.bytes) << c.what;
    }
}

// A purse anywhere from none to the most 32 bits hold is a good save.
TEST_F(SaveTest, CoinsLoadFromNoneToTheMostTheFileHolds) {
    for (int32_t coins : {0, 1, INT32_MAX}) {
        auto bytes = defaultSaveBytes();
        std::memcpy(&bytes[13], &coins, 4);
        writeFile(dir / "save.dat", bytes);
        saveData.coins = 12345;
        EXPECT_EQ(fatalExitCode(loadOrCreateSaveData), NoFatalEnd) << coins;
        EXPECT_EQ(saveData.coins, coins);
    }
}

// A save.dat that is there but cannot be read is never taken for a first start:
// the message, the end of the game, and whatever stands there stays.
TEST_F(SaveTest, UnreadableSaveIsFatalAndUntouched) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& save);
    } cases[] = {
        {"a link to itself", [](const fs::path& save) { fs::create_symlink(save.filename(), save); }},
        {"a link through a file",
         [](const fs::path& save) {
             std::ofstream(save.parent_path() / "plain");
             fs::create_symlink("plain/save.dat", save);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(dir / "save.dat");
        const fs::file_status before = fs::symlink_status(dir / "save.dat");
        size_t messages = kit::offscreen::messageLog().size();
        int code = fatalExitCode(loadOrCreateSaveData);
        EXPECT_EQ(code, -1);
        ASSERT_EQ(kit::offscreen::messageLog().size(), messages + 1);
        EXPECT_EQ(kit::offscreen::messageLog().back(), "セーブデータの読み書きに失敗しました。");
        EXPECT_EQ(fs::symlink_status(dir / "save.dat").type(), before.type());
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "save.dat.tmp")));
    }
}

// A save.dat that links elsewhere is read and written through the link, which stays a link.
TEST_F(SaveTest, LinkedSaveIsWrittenThroughToItsTarget) {
    for (bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "target exists" : "dangling link");
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
        auto b = defaultSaveBytes();
        b[13] = 55;
        if (targetExists) writeFile(dir / "elsewhere" / "real.dat", b);
        fs::create_symlink("elsewhere/real.dat", dir / "save.dat");
        loadOrCreateSaveData();
        EXPECT_EQ(saveData.coins, targetExists ? 55 : 0);
        saveData.coins = 66;
        ASSERT_TRUE(writeSaveData());
        EXPECT_TRUE(fs::is_symlink(dir / "save.dat"));
        EXPECT_EQ(fs::read_symlink(dir / "save.dat"), "elsewhere/real.dat");
        EXPECT_EQ(readFile(dir / "elsewhere" / "real.dat")[13], 66);
        EXPECT_FALSE(fs::exists(dir / "elsewhere" / "real.dat.tmp"));
        EXPECT_FALSE(fs::exists(dir / "save.dat.tmp"));
    }
}

// Fields past the end of a short file keep what memory held.
TEST_F(SaveTest, ShortFileKeepsLaterFields) {
    auto b = defaultSaveBytes();
    b[13] = 77;
    b.resize(17);  // ends after coins
    writeFile(dir / "save.dat", b);
    defaultSaveData(saveData);
    saveData.frontier = 5;
    saveData.stageState[2] = 2;
    loadOrCreateSaveData();
    EXPECT_EQ(saveData.coins, 77);
    EXPECT_EQ(saveData.frontier, 5);
    EXPECT_EQ(saveData.stageState[2], 2);
}

// A folder the game cannot write into: no crash, the player is told once, play goes on.
TEST_F(SaveTest, UnwritableFolderIsToldOnceAndPlayGoesOn) {
    setSaveFolder((dir / "missing" / "folder").string());
    defaultSaveData(saveData);
    size_t before = kit::offscreen::messageLog().size();
    EXPECT_FALSE(writeSaveData());
    EXPECT_FALSE(writeSaveData());
    ASSERT_EQ(kit::offscreen::messageLog().size(), before + 1);
    EXPECT_NE(kit::offscreen::messageLog().back().find("セーブデータを書き込めませんでした。"), std::string::npos);
    loadOrCreateSaveData();  // a first start there still comes up with the defaults
    EXPECT_EQ(saveData.bgmVolume, 7);
}

// The temporaries a folder holds: a save cut off or refused leaves none behind.
static int temporariesIn(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().find(".tmp") != std::string::npos;
    return n;
}

// A file-size limit (a shell's ulimit -f, in a child process) fails the save as
// a full disk does: the game is not ended, the old file and nothing else stays.
TEST_F(SaveTest, FileSizeLimitFailsTheSaveAsAFullDiskDoes) {
    auto b = defaultSaveBytes();
    writeFile(dir / "save.dat", b);
    const int result = bounded_child::run([&] {
        rlimit small{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &small);
        setSaveFolder(dir.string());
        defaultSaveData(saveData);
        return writeSaveData() ? 1 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(dir / "save.dat"), b);
    EXPECT_EQ(temporariesIn(dir), 0);
}

// A writer killed at any moment leaves either the old or the new file, whole.
TEST_F(SaveTest, WriterKilledMidSaveLeavesOldOrNew) {
    auto oldBytes = defaultSaveBytes();
    writeFile(dir / "save.dat", oldBytes);
    SaveData next;
    defaultSaveData(next);
    next.coins = 4242;
    uint8_t newBytes[SaveDataBytes];
    encodeSaveData(next, newBytes);
    std::vector<uint8_t> newVec(newBytes, newBytes + SaveDataBytes);
    for (int delayUs : {0, 20, 50, 100, 200, 400, 800, 1600, 3200}) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) replaceFileAtomically((dir / "save.dat").string(), newBytes, SaveDataBytes);
        }
        ::usleep(useconds_t(delayUs));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        auto now = readFile(dir / "save.dat");
        EXPECT_TRUE(now == oldBytes || now == newVec) << "killed after " << delayUs << " us";
        // The next start loads the whole file and sweeps away a killed writer's temporary.
        loadOrCreateSaveData();
        EXPECT_TRUE(saveData.coins == 0 || saveData.coins == 4242);
        EXPECT_EQ(temporariesIn(dir), 0) << "killed after " << delayUs << " us";
    }
}

// A volume level outside 1..9 only sounds wrong: it is brought into range, and the file is left as it is.
TEST_F(SaveTest, OutOfRangeVolumesAreBroughtIntoRange) {
    auto b = defaultSaveBytes();
    b[10] = 0;
    b[11] = 200;
    writeFile(dir / "save.dat", b);
    loadOrCreateSaveData();
    EXPECT_EQ(saveData.bgmVolume, 1);
    EXPECT_EQ(saveData.seVolume, 9);
    EXPECT_EQ(readFile(dir / "save.dat"), b);
}

// Whatever stands at save.dat, only a regular file is read, and only as far as
// the layout goes: a device, a pipe or a huge file end the game with the
// message at once (or load, when the huge file starts with a good save), and
// stay as they were.
TEST_F(SaveTest, OnlyTheLayoutOfARegularFileIsRead) {
    const fs::path save = dir / "save.dat";
    constexpr uintmax_t OneGiB = uintmax_t(1) << 30;
    struct Case {
        const char* what;
        std::function<void()> make;
        int exitCode;  // 255: the save message and exit -1; 0: loaded
    } cases[] = {
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", save); }, 255},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); }, 255},
        {"1 GiB of zeros",
         [&] {
             std::ofstream(save).close();
             fs::resize_file(save, OneGiB);
         },
         255},
        {"a good save followed by 1 GiB",
         [&] {
             auto b = defaultSaveBytes();
             b[13] = 55;
             writeFile(save, b);
             fs::resize_file(save, OneGiB);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make();
        const fs::file_status before = fs::symlink_status(save);
        const int result = bounded_child::run([] {
            try {
                loadOrCreateSaveData();
            } catch (const FatalExit& e) {
                return e.code;
            }
            return saveData.coins == 55 ? 0 : 1;
        });
        EXPECT_EQ(result, c.exitCode);
        EXPECT_EQ(fs::symlink_status(save).type(), before.type());
        if (fs::is_regular_file(fs::symlink_status(save))) {
            EXPECT_EQ(fs::file_size(save), OneGiB);
        }
    }
}

// A folder in place of save.dat, or a save.dat the player made read-only: play
// goes on (from the defaults, or from the save as read), nothing is written,
// the player is told once, and what stands there stays as it was.
TEST_F(SaveTest, AFolderOrAReadOnlySaveIsKeptAndPlayGoesOn) {
    const fs::path save = dir / "save.dat";
    struct Case {
        const char* what;
        std::function<void()> make;
        int32_t coinsLoaded;
    } cases[] = {
        {"a folder",
         [&] {
             fs::create_directories(save / "inside");
             writeFile(save / "inside" / "keep", {1});
         },
         0},
        {"a read-only file",
         [&] {
             auto b = defaultSaveBytes();
             b[13] = 33;
             writeFile(save, b);
             fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        setSaveFolder(dir.string());  // a new run: the notice may be shown again
        c.make();
        const bool folder = fs::is_directory(save);
        const auto bytesBefore = folder ? std::vector<uint8_t>{} : readFile(save);
        const size_t messages = kit::offscreen::messageLog().size();
        loadOrCreateSaveData();
        EXPECT_EQ(saveData.coins, c.coinsLoaded);
        EXPECT_EQ(saveData.bgmVolume, 7);
        saveData.coins = 99;
        EXPECT_FALSE(writeSaveData());
        EXPECT_FALSE(writeSaveData());
        ASSERT_EQ(kit::offscreen::messageLog().size(), messages + 1);
        EXPECT_NE(kit::offscreen::messageLog().back().find("セーブデータを書き込めませんでした。"), std::string::npos);
        EXPECT_EQ(fs::is_directory(save), folder);
        if (folder) {
            EXPECT_TRUE(fs::exists(save / "inside" / "keep"));
        } else {
            EXPECT_EQ(readFile(save), bytesBefore);
            EXPECT_EQ(fs::status(save).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        EXPECT_EQ(temporariesIn(dir), 0);
    }
}

// Two copies of the game saving at the same moment: each save is whole, so the
// file is always one of them, never empty or a mix.
TEST_F(SaveTest, TwoWritersAtOnceLeaveAWholeFile) {
    constexpr int Saves = 300;
    std::vector<uint8_t> images[2];
    for (int k = 0; k < 2; k++) {
        SaveData s;
        defaultSaveData(s);
        s.coins = 1000 + k;
        images[k].resize(SaveDataBytes);
        encodeSaveData(s, images[k].data());
    }
    writeFile(dir / "save.dat", images[0]);
    const std::string path = (dir / "save.dat").string();
    pid_t writers[2];
    for (int k = 0; k < 2; k++) {
        writers[k] = ::fork();
        ASSERT_GE(writers[k], 0);
        if (writers[k] == 0) {
            for (int i = 0; i < Saves; i++) replaceFileAtomically(path, images[k].data(), SaveDataBytes);
            ::_exit(0);
        }
    }
    int torn = 0;
    for (int live = 2; live > 0;) {
        auto now = readFile(dir / "save.dat");
        torn += now != images[0] && now != images[1];
        live = 0;
        for (pid_t w : writers) live += ::waitpid(w, nullptr, WNOHANG) == 0;
    }
    for (pid_t w : writers) ::waitpid(w, nullptr, 0);
    EXPECT_EQ(torn, 0);
    auto last = readFile(dir / "save.dat");
    EXPECT_TRUE(last == images[0] || last == images[1]);
    EXPECT_EQ(temporariesIn(dir), 0);
}

// A second copy of the game started on the same saves plays on without writing
// them and says so once; the first copy's saves are untouched, and once it has
// ended the next start saves again.
TEST_F(SaveTest, ASecondCopyPlaysOnWithoutSaving) {
    defaultSaveData(saveData);
    saveData.coins = 10;
    ASSERT_TRUE(writeSaveData());
    const auto firstCopys = readFile(dir / "save.dat");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        loadOrCreateSaveData();
        char one = 1;
        if (::write(ready[1], &one, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char one = 0;
    ASSERT_EQ(::read(ready[0], &one, 1), 1);
    setSaveFolder(dir.string());  // this process starts as a second copy
    const size_t messages = kit::offscreen::messageLog().size();
    loadOrCreateSaveData();
    EXPECT_EQ(saveData.coins, 10);
    saveData.coins = 20;
    EXPECT_FALSE(writeSaveData());
    EXPECT_FALSE(writeSaveData());
    ASSERT_EQ(kit::offscreen::messageLog().size(), messages + 1);
    EXPECT_NE(kit::offscreen::messageLog().back().find("進行状況は保存されません。"), std::string::npos);
    EXPECT_EQ(readFile(dir / "save.dat"), firstCopys);

    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    setSaveFolder(dir.string());  // a start after the first copy ended
    loadOrCreateSaveData();
    saveData.coins = 30;
    EXPECT_TRUE(writeSaveData());
    EXPECT_EQ(readFile(dir / "save.dat")[13], 30);
}

// A lock file this copy may not open could be another copy's lock: the copy
// says why it cannot save and plays on without saving, so two copies never
// both save. (Another user's lock is tried as that user, which takes root.)
TEST_F(SaveTest, ALockThatCannotBeTakenIsToldAndNothingIsSaved) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& lock);
        bool asAnotherUser;
    } cases[] = {
        {"a link to nowhere", [](const fs::path& lock) { fs::create_symlink("gone/save.dat.lock", lock); }, false},
        {"another user's, mode 0000",
         [](const fs::path& lock) {
             std::ofstream(lock.string());
             fs::permissions(lock, fs::perms::none);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asAnotherUser && ::geteuid() != 0) {
            std::printf("skipped \"%s\": only root can act as another user here\n", c.what);
            continue;
        }
        fs::remove_all(dir);
        fs::create_directories(dir);
        defaultSaveData(saveData);
        saveData.coins = 10;
        ASSERT_TRUE(writeSaveData());
        const auto before = readFile(dir / "save.dat");
        c.make(dir / "save.dat.lock");
        // Folder and save open to everyone, so only the lock stands in the way.
        fs::permissions(dir, fs::perms::all);
        fs::permissions(dir / "save.dat", fs::perms::all);
        const int code = bounded_child::run([&] {
            if (c.asAnotherUser && ::setuid(NobodyId) != 0) return 2;
            setSaveFolder(dir.string());
            const size_t messages = kit::offscreen::messageLog().size();
            loadOrCreateSaveData();
            saveData.coins = 20;
            if (writeSaveData()) return 3;
            if (kit::offscreen::messageLog().size() != messages + 1) return 4;
            const std::string said = kit::offscreen::messageLog().back();
            if (said.find("save.dat.lock を開けません。") == std::string::npos) return 5;
            return said.find("進行状況は保存されません。") == std::string::npos ? 6 : 0;
        });
        EXPECT_EQ(code, 0) << "3: saved, 4: not told once, 5/6: told something else";
        EXPECT_EQ(readFile(dir / "save.dat"), before);
    }
}

// ---- custom progress ---------------------------------------------------------

class CustomProgressTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        const char16_t name[] = u"mylist.sav";
        std::copy(std::begin(name), std::end(name), customSavePath);
        customStageCount = 5;
    }
};

TEST_F(CustomProgressTest, MissingFileStartsWithTheFirstStageReachable) {
    customProgress.stageState[3] = 2;  // left over from a list opened before
    loadOrCreateCustomProgress();
    auto bytes = readFile(dir / "mylist.sav");
    ASSERT_EQ(bytes.size(), 88u);
    EXPECT_EQ(bytes[18], 5);
    EXPECT_EQ(bytes[24], 1);
    EXPECT_EQ(customProgress.stageState[3], 0);
}

TEST_F(CustomProgressTest, WrittenFileLoadsAgain) {
    loadOrCreateCustomProgress();
    customProgress.coins = 321;
    customProgress.frontier = 2;
    customProgress.stageState[2] = 2;
    ASSERT_TRUE(writeCustomProgress());
    customProgress = CustomProgress{};
    loadOrCreateCustomProgress();
    EXPECT_EQ(customProgress.coins, 321);
    EXPECT_EQ(customProgress.frontier, 2);
    EXPECT_EQ(customProgress.stageState[2], 2);
}

// A list whose stage count changed asks first: Yes starts afresh and says so, No ends the game normally.
TEST_F(CustomProgressTest, StageCountMismatchAsks) {
    loadOrCreateCustomProgress();
    customProgress.coins = 77;
    ASSERT_TRUE(writeCustomProgress());
    auto before = readFile(dir / "mylist.sav");
    customStageCount = 6;

    kit::offscreen::queueAnswer(false);
    int code = fatalExitCode(loadOrCreateCustomProgress);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(dir / "mylist.sav"), before);

    kit::offscreen::queueAnswer(true);
    size_t messages = kit::offscreen::messageLog().size();
    loadOrCreateCustomProgress();
    EXPECT_EQ(customProgress.coins, 0);
    EXPECT_EQ(customProgress.stageCount, 6);
    EXPECT_EQ(readFile(dir / "mylist.sav")[18], 6);
    ASSERT_EQ(kit::offscreen::messageLog().size(), messages + 2);  // the question, then the confirmation
    EXPECT_EQ(kit::offscreen::messageLog().back(), "セーブデータを初期化しました。");
}

TEST_F(CustomProgressTest, UnreadableFileIsFatalAndUntouched) {
    fs::create_symlink("mylist.sav", dir / "mylist.sav");
    int code = fatalExitCode(loadOrCreateCustomProgress);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(fs::read_symlink(dir / "mylist.sav"), "mylist.sav");
}

// A progress file cut before its version or of the wrong kind is refused and stays as it was.
TEST_F(CustomProgressTest, DamagedFileIsFatalAndUntouched) {
    loadOrCreateCustomProgress();
    const auto good = readFile(dir / "mylist.sav");
    auto wrongKind = good;
    wrongKind[8] = 'X';
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    for (const Case& c : {Case{"wrong kind", wrongKind}, Case{"empty", {}},
                          Case{"magic only", std::vector<uint8_t>(good.begin(), good.begin() + 8)}}) {
        writeFile(dir / "mylist.sav", c.bytes);
        int code = fatalExitCode(loadOrCreateCustomProgress);
        EXPECT_EQ(code, -1) << c.what;
        EXPECT_EQ(readFile(dir / "mylist.sav"), c.bytes) << c.what;
    }
}

// A progress file whose furthest stage lies before the list's start, or whose
// stage states are out of range, is damaged: the message, and the file stays.
TEST_F(CustomProgressTest, OutOfRangeFieldsAreFatalAndUntouched) {
    struct Case {
        const char* what;
        int offset, value;
    } cases[] = {{"furthest stage -1", 23, 0xFF},
                 {"stage state 3", 24 + 4, 3},
                 {"stage state -1", 24, 0xFF},
                 {"coins at the 32-bit bottom", 22, 0x80},
                 {"coins below nothing", 22, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomProgress p;
        defaultCustomProgress(p, customStageCount);
        std::vector<uint8_t> bytes(CustomProgressBytes);
        encodeCustomProgress(p, bytes.data());
        bytes[size_t(c.offset)] = uint8_t(c.value);
        writeFile(dir / "mylist.sav", bytes);
        int code = fatalExitCode(loadOrCreateCustomProgress);
        EXPECT_EQ(code, -1);
        EXPECT_EQ(readFile(dir / "mylist.sav"), bytes);
    }
}
