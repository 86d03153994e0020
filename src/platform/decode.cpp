/*
 * Turns sound file bytes into interleaved 16-bit PCM. WAV data is checked chunk by chunk, then
 * loaded by SDL, with 8-bit samples widened to signed 16-bit. MP3 data goes through Mp3, which
 * points libmpg123 at the in-memory bytes by way of memRead and memSeek over its Memory cursor.
 * open must succeed before read or seek are called, because both use the handle without checking
 * it.
 */
#include "platform/decode.h"

#include <SDL.h>
#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace kit::decode {

static bool fail(std::string& why, const char* reason) {
    why = reason;
    return false;
}

// SDL takes a chunk's length on trust and allocates that much before reading it,
// so a damaged length could ask for 4 GB: every chunk must fit in the file first.
static bool wavChunksFit(const uint8_t* data, size_t size) {
    // A RIFF file starts with 12 bytes (RIFF, size, WAVE), and each chunk has a 4-byte id followed
    // by a 4-byte little-endian length.
    constexpr size_t FirstChunk = 12, ChunkHeader = 8;
    for (size_t at = FirstChunk; at + ChunkHeader <= size;) {
        const size_t length = size_t(data[at + 4]) | size_t(data[at + 5]) << 8 | size_t(data[at + 6]) << 16 |
                              size_t(data[at + 7]) << 24;
        // Written as a subtraction so the sum cannot overflow: with size 100 and at 12, a length
        // of 81 exceeds 80 and fails.
        if (length > size - at - ChunkHeader) return false;
        // A trailing piece shorter than a chunk header is ignored; a length of 5 at 12 moves on to
        // 26.
        at += ChunkHeader + length + (length & 1);  // chunks start on even offsets
    }
    return true;
}

static bool wav(const uint8_t* data, size_t size, mixer::Pcm& out, std::string& why) {
    if (!wavChunksFit(data, size)) return fail(why, "a WAV chunk runs past the end of the file");
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close the RWops whether loading succeeds or fails.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data, int(size)), 1, &spec, &buf, &len))
        return fail(why, "not a readable WAV file");
    bool ok = (spec.format == AUDIO_U8 || spec.format == AUDIO_S16LSB) && (spec.channels == 1 || spec.channels == 2) &&
              spec.freq > 0;
    if (ok) {
        out.channels = spec.channels;
        out.rate = spec.freq;
        if (spec.format == AUDIO_U8) {
            out.samples.resize(len);
            // Unsigned 8-bit silence sits at 128: 200 becomes 18432 and 0 becomes -32768.
            for (Uint32 i = 0; i < len; i++) out.samples[i] = int16_t((buf[i] - 128) << 8);
        } else {
            out.samples.resize(len / 2);
            if (!out.samples.empty()) std::memcpy(out.samples.data(), buf, out.samples.size() * 2);  // none: no buffer
        }
        out.samples.resize(size_t(out.frames()) * out.channels);  // whole frames only
    }
    SDL_FreeWAV(buf);
    // The WAV buffer is freed on both paths before the result is returned.
    return ok || fail(why, "WAV must be 8- or 16-bit PCM, mono or stereo");
}

// libmpg123 reads the MP3 from memory through these.
static ssize_t memRead(void* h, void* dst, size_t n) {
    Mp3::Memory* m = static_cast<Mp3::Memory*>(h);
    // pos never passes size, because memSeek refuses any position beyond the end.
    n = std::min(n, m->size - m->pos);
    if (n == 0) return 0;  // an empty file may have no bytes to point at
    std::memcpy(dst, m->data + m->pos, n);
    m->pos += n;
    return ssize_t(n);
}

static off_t memSeek(void* h, off_t off, int whence) {
    Mp3::Memory* m = static_cast<Mp3::Memory*>(h);
    // Any whence other than SEEK_SET or SEEK_CUR counts from the end: an offset of -10 in 100
    // bytes gives 90.
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(m->pos) : off_t(m->size);
    // A refused seek leaves pos unchanged.
    if (base + off < 0 || size_t(base + off) > m->size) return -1;
    m->pos = size_t(base + off);
    return off_t(m->pos);
}

static mpg123_handle* mh(void* h) { return static_cast<mpg123_handle*>(h); }

Mp3::~Mp3() {
    if (!handle) return;
    mpg123_close(mh(handle));
    mpg123_delete(mh(handle));
}

bool Mp3::open(const uint8_t* data, size_t size, std::string& why) {
    // Initialises the library once per process, even when several threads open decoders at once.
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    handle = mpg123_new(nullptr, nullptr);
    if (!handle) return fail(why, "MP3 decoder unavailable");
    // libmpg123 keeps this member's address, and Mp3 cannot be copied, so the address stays valid.
    mem = Memory{data, size, 0};
    mpg123_param(mh(handle), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);  // loops without a gap
    // Clearing every format and then allowing signed 16-bit at each supported rate makes the
    // output int16 for any file.
    mpg123_format_none(mh(handle));
    const long* rates;
    size_t nrates;
    mpg123_rates(&rates, &nrates);
    for (size_t i = 0; i < nrates; i++)
        mpg123_format(mh(handle), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long hz = 0;
    int enc = 0;
    // The reader must be replaced before open_handle; scan walks the whole stream so that
    // mpg123_length is exact.
    bool ok = mpg123_replace_reader_handle(mh(handle), memRead, memSeek, nullptr) == MPG123_OK &&
              mpg123_open_handle(mh(handle), &mem) == MPG123_OK &&
              mpg123_getformat(mh(handle), &hz, &channels, &enc) == MPG123_OK && mpg123_scan(mh(handle)) == MPG123_OK;
    frames = ok ? int64_t(mpg123_length(mh(handle))) : 0;
    rate = int(hz);
    // seek(0) reopens the stream so decoding begins at the first frame after the scan.
    ok = ok && (channels == 1 || channels == 2) && rate > 0 && frames > 0 && seek(0);
    return ok || fail(why, "not a readable MP3 file");
}

int64_t Mp3::read(int16_t* dst, int64_t wanted) {
    size_t bytes = size_t(wanted) * size_t(channels) * 2, got = 0;
    int r = MPG123_NEW_FORMAT;
    while (got == 0 && r == MPG123_NEW_FORMAT) r = mpg123_read(mh(handle), dst, bytes, &got);
    // Any other result counts as an error and gives 0, which ends mp3()'s loop.
    return r == MPG123_OK || r == MPG123_DONE ? int64_t(got / 2 / size_t(channels)) : 0;
}

// The top is a fresh open: a seek keeps the synthesis filter's history, which
// moves the first frames of a loop's next lap by a step now and then.
bool Mp3::seek(int64_t frame) {
    // Succeeds only when the decoder lands on exactly the requested frame.
    if (frame > 0) return mpg123_seek(mh(handle), off_t(frame), SEEK_SET) == off_t(frame);
    mpg123_close(mh(handle));
    mem.pos = 0;
    return mpg123_open_handle(mh(handle), &mem) == MPG123_OK;
}

static bool mp3(const uint8_t* data, size_t size, mixer::Pcm& out, std::string& why) {
    Mp3 m;
    if (!m.open(data, size, why)) return false;
    out.channels = m.channels;
    out.rate = m.rate;
    out.samples.resize(size_t(m.frames) * size_t(m.channels));
    int64_t done = 0;
    // got starts at 1 so the loop is entered; it stops at the scanned length or at the first read
    // that returns 0.
    for (int64_t got = 1; done < m.frames && got > 0; done += got)
        got = m.read(out.samples.data() + done * m.channels, m.frames - done);
    out.samples.resize(size_t(done) * size_t(m.channels));  // a damaged tail ends the sound early
    return done > 0 || fail(why, "not a readable MP3 file");
}

bool isWav(const uint8_t* data, size_t size) {
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

bool sound(const uint8_t* data, size_t size, mixer::Pcm& out, std::string& why) {
    // Anything not tagged as WAV, short data included, is tried as MP3 and fails there.
    return isWav(data, size) ? wav(data, size, out, why) : mp3(data, size, out, why);
}

}  // namespace kit::decode
