/*
 * Converts interleaved 16-bit PCM to and from the two formats the game ships. encodeMp3 drives
 * LAME with a reserved Info frame and, after flushing, writes the finished tag over the start of
 * the stream so gapless decoders can trim delay and padding; encodeWav writes a 44-byte header and
 * little-endian samples. decodeMp3 gives the whole file to mpg123 in feed mode with gapless
 * decoding, and decodeWav walks the RIFF chunks until it finds data after fmt. Both decoders reset
 * their output first and report failure through the error string.
 */
#include "audiofile.h"

#include <lame/lame.h>
#include <mpg123.h>
#include <cstring>

namespace audiofile {

namespace {

// Little-endian, low byte first, and only the low 16 bits of v are kept; put32 calls it twice, so
// 0x12345678 becomes 78 56 34 12.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// p[3] is widened to uint32_t before the 24-bit shift, since a byte promoted to int and shifted
// into the sign bit would overflow int.
uint32_t get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

std::vector<uint8_t> encodeMp3(const std::vector<int16_t>& pcm, int channels, int rate) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, channels == 1 ? 96 : 128);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 1);  // the Info frame carries delay and padding for gapless decoders
    lame_init_params(lame);

    // frames counts samples per channel: 2000 interleaved stereo samples are 1000 frames.
    const int frames = int(pcm.size() / channels);
    // Room grows with the input plus a fixed margin for the flush; both encode calls write into
    // this buffer directly.
    std::vector<uint8_t> out(size_t(1.25 * frames) + 7200 + 8192);
    // Mono passes the same buffer for both channel arguments; stereo passes the interleaved
    // samples, with const cast away for the interleaved call's signature.
    int written = channels == 1 ? lame_encode_buffer(lame, pcm.data(), pcm.data(), frames, out.data(), int(out.size()))
                                : lame_encode_buffer_interleaved(lame, const_cast<short*>(pcm.data()), frames,
                                                                 out.data(), int(out.size()));
    // The flush appends its frames right after those already written.
    written += lame_encode_flush(lame, out.data() + written, int(out.size()) - written);
    out.resize(size_t(written));
    // The first frame was reserved for the tag; now that the counts are known, fill it.
    std::vector<uint8_t> tag(8192);
    // Read before lame_close, from the encoder whose counts it holds; the copy is skipped if the
    // tag would not fit in the output.
    size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), tag.data(), tagSize);
    lame_close(lame);
    return out;
}

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& pcm, int channels, int rate) {
    std::vector<uint8_t> out;
    const uint32_t bytes = uint32_t(pcm.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after its 8-byte preamble, 36 header bytes plus data: 1000
    // mono samples give 2036.
    put32(out, 36 + bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, uint16_t(channels));
    put32(out, uint32_t(rate));
    // Byte rate and block align: stereo at 44100 Hz gives 176400 bytes per second and 4 bytes per
    // frame.
    put32(out, uint32_t(rate * channels * 2));
    put16(out, uint16_t(channels * 2));
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, bytes);
    // The cast keeps the two's-complement bits, so -1 is written as FF FF.
    for (int16_t s : pcm) put16(out, uint16_t(s));
    return out;
}

bool decodeMp3(const std::vector<uint8_t>& file, Decoded& out, std::string& error) {
    out = Decoded{};
    mpg123_init();
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        error = "mpg123 would not start";
        return false;
    }
    mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // All output formats are cleared first, so only signed 16-bit mono or stereo at the listed
    // rates can be chosen.
    mpg123_format_none(mh);
    const long* rates;
    size_t rateCount;
    mpg123_rates(&rates, &rateCount);  // every file at its own rate: nothing is resampled
    for (size_t i = 0; i < rateCount; i++)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    mpg123_open_feed(mh);
    std::vector<uint8_t> buf(1 << 16);
    size_t done = 0;
    // The whole file goes in on the first call; later calls pass no input and drain decoded audio
    // 64 KiB at a time.
    int ret = mpg123_decode(mh, file.data(), file.size(), buf.data(), buf.size(), &done);
    bool ok = true;
    for (;;) {
        if (ret == MPG123_NEW_FORMAT) {
            long rate;
            int enc;
            mpg123_getformat(mh, &rate, &out.channels, &enc);
            out.rate = int(rate);
        } else if (ret == MPG123_ERR) {
            error = mpg123_strerror(mh);
            ok = false;
            break;
        }
        // done is in bytes, which are read as int16 samples and appended, also on a format-change
        // return.
        out.pcm.insert(out.pcm.end(), reinterpret_cast<int16_t*>(buf.data()),
                       reinterpret_cast<int16_t*>(buf.data() + done));
        // NEED_MORE means the fed input is used up, and since nothing more is fed it ends the
        // loop.
        if (ret == MPG123_NEED_MORE || ret == MPG123_DONE) break;
        ret = mpg123_decode(mh, nullptr, 0, buf.data(), buf.size(), &done);
    }
    mpg123_delete(mh);
    // channels still 0 means no NEW_FORMAT came, so no frame was found.
    if (ok && out.channels == 0) {
        error = "no MPEG audio frames";
        ok = false;
    }
    return ok;
}

bool decodeWav(const std::vector<uint8_t>& file, Decoded& out, std::string& error) {
    out = Decoded{};
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) || std::memcmp(file.data() + 8, "WAVE", 4)) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool format = false;
    // at + 8 <= size keeps each 8-byte chunk header readable.
    for (size_t at = 12; at + 8 <= file.size();) {
        const uint8_t* chunk = file.data() + at;
        const size_t size = get32(chunk + 4);
        // Written as a subtraction so a huge size cannot overflow at + 8 + size; a chunk longer
        // than the rest of the file ends the walk.
        if (size > file.size() - at - 8) break;
        if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
            // Offset 8 holds the format tag (1 for PCM) and offset 22 the bits per sample;
            // channels and rate follow at 10 and 12.
            if (get16(chunk + 8) != 1 || get16(chunk + 22) != 16) {
                error = "only 16-bit PCM is used";
                return false;
            }
            out.channels = get16(chunk + 10);
            out.rate = int(get32(chunk + 12));
            format = true;
        } else if (!std::memcmp(chunk, "data", 4) && format) {
            out.pcm.resize(size / 2);
            for (size_t i = 0; i < out.pcm.size(); ++i) out.pcm[i] = int16_t(get16(chunk + 8 + 2 * i));
            return true;
        }
        // An odd-sized chunk is followed by one pad byte; fmt at 12 with size 16 puts the next
        // chunk at 36, where encodeWav's data chunk starts.
        at += 8 + size + (size & 1);
    }
    error = "no fmt and data chunks";
    return false;
}

}  // namespace audiofile
