// Sound files decoded whole, at the edges: an empty file is refused with a
// reason, a WAV too short for one frame is no sound at all, and a WAV whose
// chunk claims more bytes than the file has is refused before anything is
// allocated for it.
#include <gtest/gtest.h>

#include "platform/decode.h"
#include "platform/fixtures.h"

using namespace kit;

TEST(Decode, NothingToDecodeOrLengthsPastTheEnd) {
    // A 16-bit mono WAV whose data chunk holds a single byte: less than one frame.
    std::vector<uint8_t> oddByte = fixtures::wav({}, 1, 22050);
    oddByte.push_back(0x7F);
    fixtures::put32(oddByte, 40, 1);
    fixtures::put32(oddByte, 4, uint32_t(oddByte.size() - 8));
    std::vector<uint8_t> huge = fixtures::wav({1, 2, 3, 4}, 1, 22050);
    fixtures::put32(huge, 40, 0xFFFF0FE4);  // a data chunk of nearly 4 GB
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* refusal;  // nullptr: accepted, with no samples
    } cases[] = {
        {"no bytes", {}, "not a readable MP3 file"},
        {"an empty data chunk", fixtures::wav({}, 2, 44100), nullptr},
        {"half a sample", oddByte, nullptr},
        {"a chunk past the end", huge, "a WAV chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mixer::Pcm pcm;
        std::string why;
        EXPECT_EQ(decode::sound(c.bytes.data(), c.bytes.size(), pcm, why), c.refusal == nullptr);
        EXPECT_TRUE(pcm.samples.empty());
        EXPECT_EQ(why, c.refusal ? c.refusal : "");
    }
}
