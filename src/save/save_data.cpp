#include "save/save_data.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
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

void setSaveFolder(const std::string& folder) { saveFolder = folder; }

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
        uint8_t* p = bytes + at;
        at += int(sizeof(T));
        if (at > size) return;  // past a short file's end: keep the value in memory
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

// A temporary left by a save that was cut off is never the real file.
static void sweepTemporary(const std::string& path) { ::unlink((followLinks(path) + ".tmp").c_str()); }

bool replaceFileAtomically(const std::string& linkPath, const uint8_t* bytes, int size) {
    const std::string path = followLinks(linkPath);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes, size) && ::fsync(fd) == 0;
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

// A save that cannot be written must not stop play; the player hears of it once.
static void reportWriteFailure() {
    static bool told = false;
    if (told) return;
    told = true;
    kit::showMessage(
        "セーブデータを書き込めませんでした。\nフォルダが書き込み禁止か、ディスクがいっぱいです。\n"
        "このまま遊べますが、進行状況は保存されません。",
        kit::Icon::Information);
}

// Only a file that does not exist is missing; one that is there but cannot be
// read (a folder in its place, a link loop, no permission) is a read failure.
enum class ReadResult { Read, Missing, Failed };

static ReadResult readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    uint8_t buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    const bool failed = std::ferror(f);
    std::fclose(f);
    return failed ? ReadResult::Failed : ReadResult::Read;
}

[[noreturn]] static void saveFailure() {
    kit::showMessage("セーブデータの読み書きに失敗しました。", kit::Icon::Error);
    fatalExit(-1);
}

// ---- save.dat ----------------------------------------------------------------

bool writeSaveData() {
    uint8_t bytes[SaveDataBytes];
    encodeSaveData(saveData, bytes);
    if (replaceFileAtomically(savePath("save.dat"), bytes, SaveDataBytes)) return true;
    reportWriteFailure();
    return false;
}

void loadOrCreateSaveData() {
    sweepTemporary(savePath("save.dat"));
    std::vector<uint8_t> file;
    const ReadResult read = readWholeFile(savePath("save.dat"), file);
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
    if (saveData.version == VersionOldest) {
        // The oldest format's last byte meant something else: it is not taken over.
        saveData.version = VersionWritten;
        saveData.challengeUnlock = 0;
        writeSaveData();
    }
}

// ---- custom progress ---------------------------------------------------------

static std::string customPath() { return savePath(kit::utf16ToUtf8(customSavePath).c_str()); }

bool writeCustomProgress() {
    uint8_t bytes[CustomProgressBytes];
    encodeCustomProgress(customProgress, bytes);
    if (replaceFileAtomically(customPath(), bytes, CustomProgressBytes)) return true;
    reportWriteFailure();
    return false;
}

static void freshCustomProgress() {
    defaultCustomProgress(customProgress, customStageCount);
    writeCustomProgress();
}

void loadOrCreateCustomProgress() {
    sweepTemporary(customPath());
    std::vector<uint8_t> file;
    const ReadResult read = readWholeFile(customPath(), file);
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
}

void applyVolumes() {
    for (int i = 0; i < SeCount; i++) kit::setSoundVolume(seHandles[i], volumeForLevel(saveData.seVolume));
    for (int i = 0; i < BgmCount; i++) kit::setSoundVolume(bgmHandles[i], volumeForLevel(saveData.bgmVolume));
}
