// The player's keys: a changed key swaps with the role that had it, keys.cfg
// gives back what was saved, and a damaged file never leaves a role without a key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/input_reset.h"
#include "app/keymap.h"
#include "platform/kit.h"
#include "save/save_data.h"
#include "stage/stage_test_support.h"

namespace {

// Key codes named here for the tests; KeySpace must match the jump=57 in the file texts below,
// which the kept-keys check compares with.
constexpr int KeyA = 30, KeySpace = 57;

TEST(KeyMap, AKeyAlreadyInUseSwapsWithTheRoleThatHadIt) {
    struct Case {
        const char* what;
        InputRole role;
        int key;
        // The three roles' keys after the bind, starting from the defaults Z for jump, X for
        // action and Enter for confirm.
        int jump, action, confirm;  // afterwards
    } cases[] = {
        {"a free key: the old one is simply let go", InJump, KeySpace, KeySpace, KeyX, KeyEnter},
        {"X for jump: shooting takes Z", InJump, KeyX, KeyX, KeyZ, KeyEnter},
        {"Z for confirm: jumping takes Enter", InConfirm, KeyZ, KeyEnter, KeyX, KeyZ},
        {"the role's own key: nothing moves", InAction, KeyX, KeyZ, KeyX, KeyEnter},
    };
    for (const Case& c : cases) {
        KeyMap m = defaultKeyMap();
        // Each case starts from a fresh default map, so no swap from one case carries into the
        // next.
        bindKey(m, c.role, c.key);
        EXPECT_EQ(m.keys[InJump], c.jump) << c.what;
        EXPECT_EQ(m.keys[InAction], c.action) << c.what;
        EXPECT_EQ(m.keys[InConfirm], c.confirm) << c.what;
    }
    KeyMap m = defaultKeyMap();
    // The role that held PadWest takes the button slot 0 gave up, PadSouth, the same swap the keys
    // make.
    bindPadButton(m, 0, kit::PadWest);  // jump on the left button: pause takes the bottom one
    EXPECT_EQ(m.pad[0], kit::PadWest);
    EXPECT_EQ(m.pad[2], kit::PadSouth);
}

class KeysFile : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // keys.cfg is written and read under a temporary folder; TearDown clears that setting and
        // releases input, since loadKeyMap changes the live key map.
        setSaveFolder(tempFolder("keys"));
    }
    void TearDown() override {
        releaseInput();
        setSaveFolder("");
        StageTest::TearDown();
    }
    // Binary mode hands the loader the bytes as given, so the CR LF case and the zero bytes arrive
    // unchanged.
    void writeKeys(const std::string& text) { std::ofstream(savedFilePath("keys.cfg"), std::ios::binary) << text; }
};

TEST_F(KeysFile, SavedKeysComeBackOnTheNextStart) {
    KeyMap m = defaultKeyMap();
    bindKey(m, InJump, KeySpace);
    bindKey(m, InPause, KeyA);
    bindPadButton(m, 1, kit::PadRightShoulder);
    applyKeyMap(m);
    // Saving writes the live map set by applyKeyMap; applying the defaults next shows that
    // loadKeyMap, and not leftover state, brings it back.
    ASSERT_TRUE(saveKeyMap());
    applyKeyMap(defaultKeyMap());
    loadKeyMap();
    EXPECT_EQ(keyMap(), m);
    EXPECT_FALSE(std::filesystem::exists(savedFilePath("save.dat"))) << "save.dat is not written for keys";
}

// A group (the keys, the pad) with anything wrong in it is the default again;
// the other group keeps what the file says.
TEST_F(KeysFile, ADamagedFileFallsBackGroupByGroup) {
    // A valid pad group; its pad1=1 is why a kept pad group reads PadEast in slot 0 below.
    const std::string pad = "pad1=1\npad2=0\npad3=2\n";
    // A valid key group with jump=57; cases cut it at "jump" and splice in one bad line, so only
    // that line differs.
    const std::string keys = "left=203\nright=205\nup=200\ndown=208\njump=57\nconfirm=28\naction=45\npause=15\n";
    struct Case {
        const char* what;
        std::string text;
        bool keysKept, padKept;
    } cases[] = {
        {"all good, CR LF line ends too", "left=203\r\nright=205\r\nup=200\r\ndown=208\r\njump=57\r\nconfirm=28\r\n"
                                          "action=45\r\npause=15\r\n" + pad, true, true},
        {"a role missing", "left=203\nright=205\nup=200\ndown=208\nconfirm=28\naction=45\npause=15\n" + pad, false, true},
        {"one key for two roles", keys.substr(0, keys.find("jump")) + "jump=28\nconfirm=28\naction=45\npause=15\n" + pad,
         false, true},
        {"Esc is the game's own", "left=203\nright=205\nup=200\ndown=208\njump=1\nconfirm=28\naction=45\npause=15\n" + pad,
         false, true},
        {"no such key", keys.substr(0, keys.find("jump")) + "jump=254\nconfirm=28\naction=45\npause=15\n" + pad, false, true},
        {"not a number", keys.substr(0, keys.find("jump")) + "jump=-5\nconfirm=28\naction=45\npause=15\n" + pad, false,
         true},
        {"a pad button out of range", keys + "pad1=10\npad2=0\npad3=2\n", true, false},
        {"one pad button twice", keys + "pad1=0\npad2=0\npad3=2\n", true, false},
        {"Start, which always pauses", keys + "pad1=5\npad2=0\npad3=2\n", true, false},
        {"not a keys file at all", std::string("\x00\xff\x12garbage", 10), false, false},
    };
    for (const Case& c : cases) {
        writeKeys(c.text);
        loadKeyMap();
        const KeyMap& m = keyMap();
        // A kept key group shows jump as KeySpace from the file; a rejected one falls back to the
        // default Z.
        EXPECT_EQ(m.keys[InJump], c.keysKept ? KeySpace : KeyZ) << c.what;
        EXPECT_EQ(m.pad[0], c.padKept ? kit::PadEast : kit::PadSouth) << c.what;
        // Whatever the outcome, the key codes must give one distinct entry per role, so no
        // fallback may leave two roles on one key.
        std::set<int> distinct(m.keys, m.keys + InputRoleCount);
        EXPECT_EQ(distinct.size(), size_t(InputRoleCount)) << c.what << ": every role has a key of its own";
    }
}

}  // namespace
