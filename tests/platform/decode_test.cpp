// Sound files decoded whole, at the edge of having nothing to decode: an empty
// file is refused with a reason, a WAV too short for one frame is no sound at all.
#include <gtest/gtest.h>

#include "platform/decode.h"
#include "platform/fixtures.h"

using namespace kit;

TEST(Decode, NothingToDecodeIsRefusedOrSilent) {
    // A 16-bit mono WAV whose data chunk holds a single byte: less than one frame.
    std::vector<uint8_t> oddByte = fixtures::wav({}, 1, 22050);
    oddByte.push_back(0x7F);
    fixtures::put32(oddByte, 40, 1);
    fixtures::put32(oddByte, 4, uint32_t(oddByte.size() - 8));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool accepted;
    } cases[] = {
        {"no bytes", {}, false},
        {"an empty data chunk", fixtures::wav({}, 2, 44100), true},
        {"half a sample", oddByte, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixer::Pcm pcm;
        std::string why;
        EXPECT_EQ(decode::sound(c.bytes.data(), c.bytes.size(), pcm, why), c.accepted);
        EXPECT_TRUE(pcm.samples.empty());
        EXPECT_EQ(why.empty(), c.accepted);
    }
}
