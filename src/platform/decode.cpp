#include "platform/decode.h"

#include <SDL.h>
#include <mpg123.h>
#include <sys/types.h>

#include <cstring>
#include <mutex>

namespace kit::decode {

static bool fail(std::string& why, const char* reason) {
    why = reason;
    return false;
}

static bool wav(const uint8_t* data, size_t size, mixer::Pcm& out, std::string& why) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(data, int(size)), 1, &spec, &buf, &len))
        return fail(why, "not a readable WAV file");
    bool ok = (spec.format == AUDIO_U8 || spec.format == AUDIO_S16LSB) && (spec.channels == 1 || spec.channels == 2) &&
              spec.freq > 0;
    if (ok) {
        out.channels = spec.channels;
        out.rate = spec.freq;
        if (spec.format == AUDIO_U8) {
            out.samples.resize(len);
            for (Uint32 i = 0; i < len; i++) out.samples[i] = int16_t((buf[i] - 128) << 8);
        } else {
            out.samples.resize(len / 2);
            std::memcpy(out.samples.data(), buf, out.samples.size() * 2);
        }
        out.samples.resize(size_t(out.frames()) * out.channels);  // whole frames only
    }
    SDL_FreeWAV(buf);
    return ok || fail(why, "WAV must be 8- or 16-bit PCM, mono or stereo");
}

// libmpg123 reads the MP3 from memory through these.
struct Memory {
    const uint8_t* data;
    size_t size, pos;
};

static ssize_t memRead(void* h, void* dst, size_t n) {
    Memory* m = static_cast<Memory*>(h);
    n = std::min(n, m->size - m->pos);
    std::memcpy(dst, m->data + m->pos, n);
    m->pos += n;
    return ssize_t(n);
}

static off_t memSeek(void* h, off_t off, int whence) {
    Memory* m = static_cast<Memory*>(h);
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(m->pos) : off_t(m->size);
    if (base + off < 0 || size_t(base + off) > m->size) return -1;
    m->pos = size_t(base + off);
    return off_t(m->pos);
}

static bool mp3(const uint8_t* data, size_t size, mixer::Pcm& out, std::string& why) {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    if (!mh) return fail(why, "MP3 decoder unavailable");
    Memory mem{data, size, 0};
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);  // loops without a gap
    mpg123_format_none(mh);
    const long* rates;
    size_t nrates;
    mpg123_rates(&rates, &nrates);
    for (size_t i = 0; i < nrates; i++) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    bool ok = mpg123_replace_reader_handle(mh, memRead, memSeek, nullptr) == MPG123_OK &&
              mpg123_open_handle(mh, &mem) == MPG123_OK;
    long rate = 0;
    int channels = 0, enc = 0;
    ok = ok && mpg123_getformat(mh, &rate, &channels, &enc) == MPG123_OK;
    out.samples.clear();
    unsigned char buf[16384];
    for (int r = MPG123_OK; ok && r != MPG123_DONE;) {
        size_t got = 0;
        r = mpg123_read(mh, buf, sizeof buf, &got);
        ok = r == MPG123_OK || r == MPG123_DONE || r == MPG123_NEW_FORMAT;
        size_t at = out.samples.size();
        out.samples.resize(at + got / 2);
        std::memcpy(out.samples.data() + at, buf, got / 2 * 2);
    }
    mpg123_close(mh);
    mpg123_delete(mh);
    out.channels = channels;
    out.rate = int(rate);
    ok = ok && (channels == 1 || channels == 2) && out.frames() > 0;
    if (ok) out.samples.resize(size_t(out.frames()) * channels);
    return ok || fail(why, "not a readable MP3 file");
}

bool sound(const uint8_t* data, size_t size, mixer::Pcm& out, std::string& why) {
    bool riff = size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
    return riff ? wav(data, size, out, why) : mp3(data, size, out, why);
}

}  // namespace kit::decode
