// What the file picker shows of a folder: folders first, then the files the
// patterns take, hidden ones never; ".." except at the root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fixtures.h"
#include "platform/picklist.h"

namespace {

namespace fs = std::filesystem;
using kit::backend::listForPicker;
using kit::backend::PickEntry;

fs::path makeFolder() {
    fs::path dir = fs::path(fixtures::tempDir()) / "picker";
    fs::remove_all(dir);
    for (const char* sub : {"stages", "art", ".git"}) fs::create_directories(dir / sub);
    for (const char* file : {"b.txt", "A.TXT", "notes.md", "list.lst", ".hidden.txt", "txt"})
        std::ofstream(dir / file) << "x";
    return dir;
}

struct Case {
    const char* pattern;
    std::vector<PickEntry> files;  // after "..", "art" and "stages"
};

TEST(PickerList, FoldersThenTheFilesThePatternTakes) {
    fs::path dir = makeFolder();
    const Case cases[] = {
        {"*.txt", {{"A.TXT", false}, {"b.txt", false}}},  // any case, by name
        {"*.txt;*.lst", {{"A.TXT", false}, {"b.txt", false}, {"list.lst", false}}},
        {"*", {{"A.TXT", false}, {"b.txt", false}, {"list.lst", false}, {"notes.md", false}, {"txt", false}}},
        {"*.none", {}},
    };
    for (const Case& c : cases) {
        std::vector<PickEntry> want{{"..", true}, {"art", true}, {"stages", true}};
        want.insert(want.end(), c.files.begin(), c.files.end());
        EXPECT_EQ(listForPicker(dir.string(), c.pattern), want) << c.pattern;
    }
}

TEST(PickerList, TheRootHasNoParentAndAMissingFolderOnlyItsParent) {
    std::vector<PickEntry> root = listForPicker("/", "*.txt");
    ASSERT_FALSE(root.empty());
    EXPECT_NE(root.front().name, "..");
    std::vector<PickEntry> up{{"..", true}};  // the way out of a folder gone since it was remembered
    EXPECT_EQ(listForPicker(fixtures::tempDir() + "no-such-folder", "*.txt"), up);
}

// Names are offered by their bytes (a Shift-JIS folder from a Windows zip), and
// an entry that cannot be looked at (a link to itself) hides none of the others.
TEST(PickerList, NamesKeepTheirBytesAndALinkLoopHidesNothing) {
    fs::path dir = fs::path(fixtures::tempDir()) / "picker-bytes";
    fs::remove_all(dir);
    fs::create_directories(dir / "\x83\x58\x83\x65");
    fs::create_symlink("loop.txt", dir / "loop.txt");
    std::vector<PickEntry> want{{"..", true}, {"\x83\x58\x83\x65", true}};
    for (int i = 0; i < 20; i++) {
        const std::string name = "list" + std::to_string(10 + i) + "\x83\x59.txt";
        std::ofstream(dir / name) << "x";
        want.push_back({name, false});
    }
    want.push_back({"loop.txt", false});
    EXPECT_EQ(listForPicker(dir.string(), "*.txt"), want);
}

}  // namespace

namespace {

using kit::backend::RowClicks;

// One click selects a row and a second click on it opens it; a row the keys
// selected is not opened by a single click.
TEST(PickerClicks, ASecondClickOnTheClickedRowOpens) {
    struct Step {
        int row;      // clicked; -1: the keys moved the selection
        bool opens;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"one click only selects, even on the row already selected", {{0, false}}},
        {"a second click (or a double click) opens", {{3, false}, {3, true}}},
        {"a click on another row selects that one", {{3, false}, {4, false}, {4, true}}},
        {"the keys in between: the next click selects again", {{3, false}, {-1, false}, {3, false}, {3, true}}},
    };
    for (const Case& c : cases) {
        RowClicks clicks;
        for (size_t i = 0; i < c.steps.size(); i++) {
            const Step& s = c.steps[i];
            if (s.row < 0) {
                clicks.forget();
                continue;
            }
            EXPECT_EQ(clicks.click(s.row), s.opens) << c.name << ", click " << i;
        }
    }
}

}  // namespace
