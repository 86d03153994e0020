// Data.bin lookups through the kit's file calls, with archives built here by libzip.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bounded_child.h"
#include "fixtures.h"
#include "platform/archive.h"
#include "platform/kit.h"

namespace {

// The whole entry is compared byte for byte against this, so any change here shows up in every
// read check that uses it.
const std::string texture = "DDS-bytes-of-Kororin";
// These 28 characters end in 6789, which the seek test expects after seeking to 24. The CRC test
// finds them verbatim in the raw zip because the entries are stored, not deflated.
const std::string odai = "ODAI-INFO-PAYLOAD-0123456789";

// A zip with two entries, stored.
std::string makeZip(const std::string& name) {
    // The entries are named with forward slashes. Every lookup below, with backslashes or in
    // another case, must still land on them.
    return fixtures::zip(name, {{"Data/Texture/Kororin.dds", texture}, {"Data/Odai/OdaiInfo.txt", odai}});
}

// Sizes the buffer from fileSize and expects one read to fill it. A short read fails the check,
// but the buffer is still returned, padded with zero bytes.
std::string readAll(int f) {
    std::string s(size_t(kit::fileSize(f)), '\0');
    EXPECT_EQ(kit::fileRead(f, s.data(), int64_t(s.size())), int64_t(s.size()));
    return s;
}

// Every TEST_F starts with good.bin set as the archive and closes it afterwards, so the tests that
// don't use this fixture start without it.
class Archive : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kit::setArchive(makeZip("good.bin").c_str())); }
    void TearDown() override { kit::archive::close(); }
};

TEST_F(Archive, EntriesAreFoundWithEitherSeparatorInAnyCase) {
    // Four spellings that mix separators and letter case. Each must open and yield exactly the
    // texture bytes.
    for (const char* path : {"Data\\Texture\\Kororin.dds", "Data/Texture/Kororin.dds", "data\\texture\\kororin.DDS",
                             "DATA/Texture\\Kororin.dds"}) {
        int f = kit::fileOpen(path);
        // Only a positive handle counts as success here.
        ASSERT_GT(f, 0) << path;
        EXPECT_EQ(readAll(f), texture) << path;
        kit::fileClose(f);
    }
}

TEST_F(Archive, MissingEntriesAndNearMissesFail) {
    // Near misses: a folder name alone, an extra suffix, a doubled separator and a trailing
    // separator. None of them may match an entry, and each gives -1.
    for (const char* path : {"Data\\Texture\\Missing.dds", "Data\\Texture", "Data\\Texture\\Kororin.dds.bak",
                             "Data\\\\Texture\\Kororin.dds", "Data\\"})
        EXPECT_EQ(kit::fileOpen(path), -1) << path;
}

TEST_F(Archive, SeekAndReadStopAtTheEnd) {
    int f = kit::fileOpen("Data\\Odai\\OdaiInfo.txt");
    ASSERT_GT(f, 0);
    EXPECT_EQ(kit::fileSize(f), int64_t(odai.size()));
    // The entry is 28 bytes, so this seeks to 24, leaving four bytes for the read of 16.
    ASSERT_TRUE(kit::fileSeek(f, int64_t(odai.size()) - 4));
    char buf[16] = {};
    EXPECT_EQ(kit::fileRead(f, buf, 16), 4);
    EXPECT_EQ(std::string(buf), "6789");
    // Once at the end, a read returns 0 rather than -1.
    EXPECT_EQ(kit::fileRead(f, buf, 16), 0);
    EXPECT_FALSE(kit::fileSeek(f, int64_t(odai.size()) + 1));
    EXPECT_FALSE(kit::fileSeek(f, -1));
    kit::fileClose(f);
    // After fileClose the handle no longer answers: fileSize gives -1.
    EXPECT_EQ(kit::fileSize(f), -1) << "a closed handle is gone";
}

TEST(ArchivePaths, OnlyDataFolderPathsGoToTheArchive) {
    struct Case {
        const char* path;
        bool data;
    } cases[] = {{"Data\\Bgm\\Title.mp3", true}, {"data/x", true},  {"DATA\\", true},
                 {"Database\\x", false},         {"Dat\\x", false}, {"./Data/x", false},
                 {"stage.krdbsd", false},        {"", false}};
    // Only a leading Data folder, in any case and followed by either separator, counts. So
    // "DATA\\" with nothing after is data, while "Database", "Dat" and "./Data" are not.
    for (const Case& c : cases) EXPECT_EQ(kit::archive::isDataPath(c.path), c.data) << c.path;
}

TEST(ArchivePaths, OtherPathsOpenPlainFilesWithBackslashesAsSlashes) {
    std::string dir = fixtures::tempDir();
    fixtures::writeFile("plain.txt", {'o', 'k'});
    std::string backslashed = dir + "plain.txt";
    // Only the separator before plain.txt becomes a backslash. fileOpen must turn it back into a
    // slash for paths outside Data.
    backslashed[backslashed.rfind('/')] = '\\';
    int f = kit::fileOpen(backslashed.c_str());
    ASSERT_GT(f, 0);
    EXPECT_EQ(readAll(f), "ok");
    kit::fileClose(f);
    EXPECT_EQ(kit::fileOpen((dir + "absent.txt").c_str()), -1);
    EXPECT_EQ(kit::fileOpen(dir.c_str()), -1) << "a folder is not a file";
}

// Opening only a file's start reads no further, yet knows the whole file's size; on
// disk that holds past the size a whole read refuses (9 MB here), in the archive too.
TEST_F(Archive, OpeningTheHeadReadsOnlyTheHead) {
    // 9 << 20 is 9 MiB (9,437,184 bytes), past the size a whole-file open accepts. Only its first
    // four bytes differ from 'x'.
    std::vector<uint8_t> big(9u << 20, 'x');
    std::copy_n("HEAD", 4, big.begin());
    const std::string bigPath = fixtures::writeFile("big.bin", big), shortPath = fixtures::writeFile("short.bin", {'a', 'b'});
    struct Case {
        std::string path;
        int64_t head, size;
        std::string read;
    } cases[] = {
        {bigPath, 4, int64_t(big.size()), "HEAD"},
        {shortPath, 8, 2, "ab"},
        {"Data\\Odai\\OdaiInfo.txt", 4, int64_t(odai.size()), odai.substr(0, 4)},
    };
    for (const Case& c : cases) {
        // fileOpenHead reads at most head bytes but still learns the file's full size.
        const int f = kit::fileOpenHead(c.path.c_str(), c.head);
        ASSERT_GT(f, 0) << c.path;
        EXPECT_EQ(kit::fileSize(f), c.size) << c.path;
        char buf[16] = {};
        // The read yields the smaller of head and size: 4 for big.bin, 2 for short.bin (head 8,
        // size 2), and 4 for the archive entry.
        EXPECT_EQ(kit::fileRead(f, buf, 16), int64_t(c.read.size())) << c.path;
        EXPECT_EQ(std::string(buf), c.read) << c.path;
        // Only what was read is held, so seeking one past it fails even though the file goes on.
        EXPECT_FALSE(kit::fileSeek(f, int64_t(c.read.size()) + 1)) << c.path << ": nothing past what was read";
        kit::fileClose(f);
    }
    // The same file that opened by its head is refused when opened whole.
    EXPECT_EQ(kit::fileOpen(bigPath.c_str()), -1) << "too large to read whole";
    EXPECT_EQ(kit::fileOpenHead((fixtures::tempDir() + "absent.bin").c_str(), 4), -1);
}

TEST(DamagedArchive, NotAZipIsRefused) {
    std::string path = fixtures::writeFile("notzip.bin", {'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(kit::setArchive(path.c_str()));
    EXPECT_FALSE(kit::setArchive((fixtures::tempDir() + "nothing.bin").c_str()));
    // A failed setArchive leaves no archive set, so the Data path opens nothing.
    EXPECT_EQ(kit::fileOpen("Data\\Texture\\Kororin.dds"), -1) << "no archive is left set";
}

TEST(DamagedArchive, ACrcErrorFailsTheOpenAndSparesTheOtherEntries) {
    std::string path = makeZip("crc.bin");
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    size_t at = bytes.find(odai);
    ASSERT_NE(at, std::string::npos);
    // Flips one bit inside the stored payload. The size is unchanged, so only the CRC check can
    // catch it. setArchive still succeeds because the directory is intact.
    bytes[at + 3] ^= 0x20;
    fixtures::writeFile("crc.bin", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(kit::setArchive(path.c_str()));
    EXPECT_EQ(kit::fileOpen("Data\\Odai\\OdaiInfo.txt"), -1);
    int f = kit::fileOpen("Data\\Texture\\Kororin.dds");
    EXPECT_GT(f, 0);
    kit::fileClose(f);
    // Not a fixture test, so the archive is closed here.
    kit::archive::close();
}

TEST(DamagedArchive, ATruncatedArchiveIsRefused) {
    std::string path = makeZip("cut.bin");
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A zip's central directory sits at its end, so keeping only the first half leaves none to
    // read.
    fixtures::writeFile("cut.bin", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(bytes.size() / 2)));
    EXPECT_FALSE(kit::setArchive(path.c_str()));
}

// Only a regular file is opened from disk, and only one no larger than the
// largest the game reads: a pipe would block for ever, a device never ends.
TEST(ArchivePaths, OnlyRegularFilesOfAPlausibleSizeOpenFromDisk) {
    namespace fs = std::filesystem;
    const std::string dir = fixtures::tempDir() + "special/";
    // Cleared first, so a rerun after a crash starts without a leftover pipe or link.
    fs::remove_all(dir);
    fs::create_directories(dir + "folder");
    // A link to /dev/zero: a device that never reaches its end.
    fs::create_symlink("/dev/zero", dir + "zero.txt");
    // Opening a FIFO with no writer blocks. The child's alarm turns a hang into a failure.
    ASSERT_EQ(::mkfifo((dir + "pipe.txt").c_str(), 0644), 0);
    std::ofstream(dir + "huge.krdbsd").close();
    // A sparse 64 MiB file, far past the largest the game reads, so the size alone must refuse it.
    fs::resize_file(dir + "huge.krdbsd", 64u << 20);
    for (const char* name : {"folder", "zero.txt", "pipe.txt", "huge.krdbsd"}) {
        const std::string path = dir + name;
        // The child returns 0 only if fileOpen gave -1. A hang (killed by the alarm), a capped
        // allocation (254) or a success all count as failures.
        EXPECT_EQ(bounded_child::run([&] { return kit::fileOpen(path.c_str()) == -1 ? 0 : 1; }), 0) << name;
    }
    fs::remove_all(dir);
}

// A zip whose one deflated entry claims `claimed` bytes in both of its headers.
std::string makeLyingZip(const std::string& name, uint32_t claimed) {
    std::string path = fixtures::tempDir() + name;
    int err = 0;
    // Unlike fixtures::zip, the entry keeps the default deflate compression.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    zip_source_t* s = zip_source_buffer(z, odai.data(), odai.size(), 0);
    zip_file_add(z, "Data/Odai/OdaiInfo.txt", s, ZIP_FL_OVERWRITE);
    zip_close(z);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    // These are the local and central header signatures. The uncompressed size field lies 22 bytes
    // into a local header and 24 into a central one.
    const uint8_t local[4] = {'P', 'K', 3, 4}, central[4] = {'P', 'K', 1, 2};
    for (size_t at = 0; at + 4 <= bytes.size(); at++) {
        if (std::equal(local, local + 4, &bytes[at])) fixtures::put32(bytes, at + 22, claimed);
        if (std::equal(central, central + 4, &bytes[at])) fixtures::put32(bytes, at + 24, claimed);
    }
    return fixtures::writeFile(name, bytes);
}

// A damaged entry's size is a claim: it is refused when no texture the game can
// draw is that large, or when the archive cannot hold it, before any memory is
// set aside for it.
TEST(DamagedArchive, AnEntryClaimingMoreThanTheArchiveHoldsIsRefusedUnread) {
    // 500 MiB exceeds any drawable texture, and 48 MiB exceeds what this tiny archive could hold.
    // Both are beyond the child's 32 MiB headroom, so an allocation of either would fail the run.
    for (uint32_t claimed : {500u << 20, 48u << 20}) {
        SCOPED_TRACE(claimed);
        // Only the size fields changed, so the archive itself still opens.
        ASSERT_TRUE(kit::setArchive(makeLyingZip("lying.bin", claimed).c_str()));
        EXPECT_EQ(bounded_child::run([] { return kit::fileOpen("Data\\Odai\\OdaiInfo.txt") == -1 ? 0 : 1; }), 0);
        kit::archive::close();
    }
}

}  // namespace
