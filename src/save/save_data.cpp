#include "save/save_data.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include "app/fatal.h"
#include "app/resources.h"
#include "platform/kit.h"
#include "stage/stage_sets.h"

SaveData saveData;
CustomProgress customProgress;

static std::string saveFolder;

static const char SaveMagic[8] = {'S', 'A', 'V', 'E', 'K', 'R', 'D', 'B'};
static const char CustomKind[8] = {'U', 'S', 'E', 'R', 'S', 'T', 'G', '0'};
constexpr uint16_t VersionOldest = 0x0100, VersionWritten = 0x0103;
constexpr int MaxLinkHops = 40;  // as many links as the system follows in one path
constexpr mode_t NewFileMode = 0644;

static std::string savePath(const char* name) {
    return saveFolder.empty() ? std::string(name) : saveFolder + "/" + name;
}

std::string savedFilePath(const char* name) { return savePath(name); }

// ---- byte layouts ------------------------------------------------------------

// Walks a byte image field by field in file order; the same walk reads and writes.
struct FieldCursor {
    uint8_t* bytes;
    int size;  // bytes available
    int at = 0;
    bool writing;

    template <class T>
    void field(T& v) {
        const int from = at;
        at += int(sizeof(T));
        if (at > size) return;  // past a short file's end: keep the value in memory
        uint8_t* p = bytes + from;  // only now: an empty file's bytes may be no pointer at all
        if (writing)
            std::memcpy(p, &v, sizeof(T));
        else
            std::memcpy(&v, p, sizeof(T));
    }
};

template <class Cursor>
static void walkSaveData(Cursor& c, SaveData& s) {
    c.field(s.magic);
    c.field(s.version);
    c.field(s.bgmVolume);
    c.field(s.seVolume);
    c.field(s.showFps);
    c.field(s.coins);
    c.field(s.frontier);
    c.field(s.stageState);
    c.field(s.challengeRank);
    c.field(s.challengeUnlock);
}

template <class Cursor>
static void walkCustomProgress(Cursor& c, CustomProgress& p) {
    c.field(p.magic);
    c.field(p.kind);
    c.field(p.version);
    c.field(p.stageCount);
    c.field(p.coins);  // the custom file keeps coins before the frontier
    c.field(p.frontier);
    c.field(p.stageState);
}

void encodeSaveData(const SaveData& s, uint8_t out[SaveDataBytes]) {
    SaveData copy = s;
    FieldCursor c{out, SaveDataBytes, 0, true};
    walkSaveData(c, copy);
}

void encodeCustomProgress(const CustomProgress& p, uint8_t out[CustomProgressBytes]) {
    CustomProgress copy = p;
    FieldCursor c{out, CustomProgressBytes, 0, true};
    walkCustomProgress(c, copy);
}

void defaultSaveData(SaveData& s) {
    std::memset(&s, 0, sizeof s);
    std::memcpy(s.magic, SaveMagic, 8);
    s.version = VersionWritten;
    s.bgmVolume = 7;
    s.seVolume = 9;
    s.stageState[0] = 1;
}

void defaultCustomProgress(CustomProgress& p, int stageCount) {
    std::memset(&p, 0, sizeof p);
    std::memcpy(p.magic, SaveMagic, 8);
    std::memcpy(p.kind, CustomKind, 8);
    p.version = VersionWritten;
    p.stageCount = int8_t(stageCount);
    p.stageState[0] = 1;
}

// ---- safe replacement --------------------------------------------------------

static bool writeAll(int fd, const uint8_t* bytes, int size) {
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= int(n);
    }
    return true;
}

static std::string folderOf(const std::string& path) {
    if (path.find('/') == std::string::npos) return ".";
    std::string folder = path.substr(0, path.rfind('/'));
    return folder.empty() ? "/" : folder;
}

static std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The file a path finally names: a save that is a link is written through to
// its target (also a target yet to be made), and the link stays.
static std::string followLinks(const std::string& path) {
    std::string at = path;
    for (int hop = 0; hop < MaxLinkHops; hop++) {
        char target[PATH_MAX];
        ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
        if (n < 0) break;
        target[n] = 0;
        at = target[0] == '/' ? std::string(target) : folderOf(at) + "/" + target;
    }
    return at;
}

// Only a missing file or a regular one the player lets us write may be
// replaced: a read-only save is the player's wish, a folder is not ours. The
// new file keeps the old one's permissions.
static bool mayReplace(const std::string& path, mode_t& mode) {
    struct stat st;
    mode = NewFileMode;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    mode = st.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
    return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Every write has a temporary of its own ("<file>.tmp.XXXXXX"), so two writers never share one.
static const char TemporaryInfix[] = ".tmp.";
constexpr int TemporaryUniqueChars = 6;

bool replaceFileAtomically(const std::string& linkPath, const uint8_t* bytes, int size) {
    const std::string path = followLinks(linkPath);
    mode_t mode;
    if (!mayReplace(path, mode)) return false;
    std::string tmp = path + TemporaryInfix + std::string(TemporaryUniqueChars, 'X');
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes, size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk, or a power cut could bring back the old name.
    int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Temporaries left by saves that were cut off are never the real file. Only the
// copy of the game that holds the saves sweeps them: another's may be in flight.
static void sweepTemporaries(const std::string& linkPath) {
    const std::string path = followLinks(linkPath);
    const std::string prefix = nameOf(path) + TemporaryInfix;
    DIR* dir = ::opendir(folderOf(path).c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() == prefix.size() + TemporaryUniqueChars && name.compare(0, prefix.size(), prefix) == 0)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

// ---- one copy of the game holds the saves -----------------------------------

// A lock beside save.dat, held for the whole run: a second copy of the game
// started on the same saves plays on without writing them.
static const char LockSuffix[] = ".lock";
static int lockFd = -1;
static bool savesHeldElsewhere = false;
static bool toldCannotSave = false;

static void releaseSaveLock() {
    if (lockFd >= 0) ::close(lockFd);
    lockFd = -1;
    savesHeldElsewhere = false;
}

// Play goes on without saving, and the player is told why, once.
static void playWithoutSaving(const char* why) {
    savesHeldElsewhere = true;
    toldCannotSave = true;
    kit::showMessage((std::string(why) + "\nこのまま遊べますが、進行状況は保存されません。").c_str(),
                     kit::Icon::Information);
}

static void takeSaveLock() {
    if (lockFd >= 0 || savesHeldElsewhere) return;
    const std::string path = followLinks(savePath("save.dat")) + LockSuffix;
    lockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0) lockFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder
    // None could be made: nothing can be written here either.
    struct stat st;
    if (lockFd < 0 && ::lstat(path.c_str(), &st) != 0) return;
    // A lock file we may not open (another user's, a link to nowhere) could be
    // another copy's: saving beside it might undo that copy's saves.
    if (lockFd < 0) return playWithoutSaving("セーブデータのロックファイル save.dat.lock を開けません。");
    if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return;
    ::close(lockFd);
    lockFd = -1;
    playWithoutSaving("もう一つのころりん大冒険が同じセーブデータを使っています。");
}

void setSaveFolder(const std::string& folder) {
    // A file-size limit (ulimit -f) must fail a save as a full disk does, not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    releaseSaveLock();
    toldCannotSave = false;
    saveFolder = folder;
}

// A save that cannot be written must not stop play; the player hears of it once.
static bool writeSaveFile(const std::string& path, const uint8_t* bytes, int size) {
    if (!savesHeldElsewhere && replaceFileAtomically(path, bytes, size)) return true;
    if (!toldCannotSave)
        kit::showMessage(
            "セーブデータを書き込めませんでした。\nファイルかフォルダが書き込み禁止か、ディスクがいっぱいです。\n"
            "このまま遊べますが、進行状況は保存されません。",
            kit::Icon::Information);
    toldCannotSave = true;
    return false;
}

// Only a file that does not exist is missing, and a folder standing in its
// place, which can never be read or replaced, is played on from the defaults;
// anything else that cannot be read (a link loop, no permission, a device or a
// pipe) is a read failure. No more than the layout's bytes are read.
enum class ReadResult { Read, Missing, Failed };

static ReadResult readSaveFile(const std::string& path, int layoutBytes, std::vector<uint8_t>& out) {
    switch (kit::readDiskFile(path.c_str(), size_t(layoutBytes), out)) {
        case kit::DiskRead::Read: return ReadResult::Read;
        case kit::DiskRead::Missing:
        case kit::DiskRead::Folder: return ReadResult::Missing;
        default: return ReadResult::Failed;
    }
}

[[noreturn]] static void saveFailure() {
    kit::showMessage("セーブデータの読み書きに失敗しました。", kit::Icon::Error);
    fatalExit(-1);
}

// ---- save.dat ----------------------------------------------------------------

bool writeSaveData() {
    uint8_t bytes[SaveDataBytes];
    encodeSaveData(saveData, bytes);
    return writeSaveFile(savePath("save.dat"), bytes, SaveDataBytes);
}

constexpr int StageStates = 3, ChallengeRanks = 4, ChallengeUnlockLevels = 3;
constexpr int VolumeLowest = 1, VolumeHighest = 9;

static bool statesInRange(const int8_t* states, int count) {
    for (int i = 0; i < count; i++)
        if (states[i] < 0 || states[i] >= StageStates) return false;
    return true;
}

// The menus index their tables with these fields, and a purse below nothing
// would buy stages: a value outside its range is a damaged save.
static bool saveDataInRange(const SaveData& s) {
    for (int8_t rank : s.challengeRank)
        if (rank < 0 || rank >= ChallengeRanks) return false;
    return s.coins >= 0 && s.frontier >= 0 && s.frontier < BuiltinStageCount &&
           statesInRange(s.stageState, BuiltinStageCount) && s.challengeUnlock < ChallengeUnlockLevels;
}

void addCoins(int32_t& purse, int amount) {
    purse = int32_t(std::clamp<int64_t>(int64_t(purse) + amount, 0, INT32_MAX));
}

void loadOrCreateSaveData() {
    takeSaveLock();
    if (lockFd >= 0) sweepTemporaries(savePath("save.dat"));
    std::vector<uint8_t> file;
    const ReadResult read = readSaveFile(savePath("save.dat"), SaveDataBytes, file);
    if (read == ReadResult::Failed) saveFailure();
    if (read == ReadResult::Missing) {
        defaultSaveData(saveData);
        writeSaveData();
        return;
    }
    FieldCursor c{file.data(), int(file.size()), 0, false};
    c.field(saveData.magic);
    if (file.size() < 8 || std::memcmp(saveData.magic, SaveMagic, 8) != 0) saveFailure();
    c.field(saveData.version);
    if (file.size() < 10 || saveData.version < VersionOldest || saveData.version > VersionWritten) saveFailure();
    FieldCursor all{file.data(), int(file.size()), 0, false};
    walkSaveData(all, saveData);
    // The oldest format's last byte meant something else: it is not taken over.
    if (saveData.version == VersionOldest) saveData.challengeUnlock = 0;
    if (!saveDataInRange(saveData)) saveFailure();
    // A volume level out of range only sounds wrong: it is brought into range, as the options screen does.
    saveData.bgmVolume = uint8_t(std::clamp<int>(saveData.bgmVolume, VolumeLowest, VolumeHighest));
    saveData.seVolume = uint8_t(std::clamp<int>(saveData.seVolume, VolumeLowest, VolumeHighest));
    if (saveData.version == VersionOldest) {
        saveData.version = VersionWritten;
        writeSaveData();
    }
}

// ---- custom progress ---------------------------------------------------------

static std::string customPath() { return savePath(kit::utf16ToPath(customSavePath).c_str()); }

bool writeCustomProgress() {
    uint8_t bytes[CustomProgressBytes];
    encodeCustomProgress(customProgress, bytes);
    return writeSaveFile(customPath(), bytes, CustomProgressBytes);
}

static void freshCustomProgress() {
    defaultCustomProgress(customProgress, customStageCount);
    writeCustomProgress();
}

void loadOrCreateCustomProgress() {
    if (lockFd >= 0) sweepTemporaries(customPath());
    std::vector<uint8_t> file;
    const ReadResult read = readSaveFile(customPath(), CustomProgressBytes, file);
    if (read == ReadResult::Failed) saveFailure();
    if (read == ReadResult::Missing) {
        freshCustomProgress();
        return;
    }
    FieldCursor head{file.data(), int(file.size()), 0, false};
    head.field(customProgress.magic);
    head.field(customProgress.kind);
    head.field(customProgress.version);
    if (file.size() < 18 || std::memcmp(customProgress.magic, SaveMagic, 8) != 0 ||
        std::memcmp(customProgress.kind, CustomKind, 8) != 0 || customProgress.version < VersionOldest ||
        customProgress.version > VersionWritten)
        saveFailure();
    head.field(customProgress.stageCount);
    if (file.size() < 19 || customProgress.stageCount != customStageCount) {
        if (!kit::askYesNo(
                "セーブデータの記録できるステージ数と\n読み込んだテキストファイルのステージ数が異なります。\n"
                "プレイするにはセーブデータを初期化する必要があります。\nはいを選択すると初期化します。\n"
                "いいえを選択するとゲームを終了します。"))
            fatalExit(0);  // the player chose to end the game: a normal end
        freshCustomProgress();
        kit::showMessage("セーブデータを初期化しました。", kit::Icon::Information);
        return;
    }
    FieldCursor all{file.data(), int(file.size()), 0, false};
    walkCustomProgress(all, customProgress);
    // A frontier past the list's end is brought back by the list's stage select; one below its start cannot be.
    if (customProgress.coins < 0 || customProgress.frontier < 0 ||
        !statesInRange(customProgress.stageState, customStageCount))
        saveFailure();
}

void applyVolumes() {
    for (int i = 0; i < SeCount; i++) kit::setSoundVolume(seHandles[i], volumeForLevel(saveData.seVolume));
    for (int i = 0; i < BgmCount; i++) kit::setSoundVolume(bgmHandles[i], volumeForLevel(saveData.bgmVolume));
}
