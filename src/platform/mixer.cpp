/*
 * Mixing resamples each playing voice by linear interpolation, stepping through source frames at
 * the channel's rate over 44100 and scaling by volume over 255. Voices are summed into a float
 * accumulator in chunks, then rounded and clamped to signed 16-bit. A voice over a whole PCM
 * buffer wraps its position with fmod when looping. A streamed voice reads its own ring, whose
 * `written` count bounds what may be read, and stores its read position in `needed` after each
 * pass. advance() moves the same positions without making samples, and start() rewinds both the
 * voice and its ring.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace kit::mixer {

// Only the first voiceCount voices, clamped to 1..MaxVoices, are candidates. The first idle one
// wins at once; otherwise the lowest order wins. For example, with three voices all playing at
// orders 4, 2 and 7, voice 1 is retaken.
int start(Channel& c, bool loop) {
    int n = std::clamp(c.voiceCount, 1, MaxVoices);
    Voice* pick = &c.voices[0];
    for (int i = 0; i < n; i++) {
        Voice& v = c.voices[i];
        if (!v.playing) {
            pick = &v;
            break;
        }
        if (v.order < pick->order) pick = &v;
    }
    *pick = Voice{0.0, true, loop, c.nextOrder++};
    // Rewinding `written` to 0 makes the mixer read nothing until fresh frames are counted in.
    // Rewinding `needed` to 0 shows the writer where reading starts again.
    int k = int(pick - c.voices);
    if (c.stream && c.stream->rings[k]) {
        Ring& r = *c.stream->rings[k];
        r.written.store(0, std::memory_order_release);
        r.needed.store(0, std::memory_order_release);
        r.loop = loop;
    }
    return k;
}

// Clears every one of the MaxVoices slots, not only the first voiceCount.
void stop(Channel& c) {
    for (Voice& v : c.voices) v.playing = false;
}

bool playing(const Channel& c) {
    for (const Voice& v : c.voices)
        if (v.playing) return true;
    return false;
}

// Source frame i as a stereo pair; mono feeds both sides.
static void frameAt(const Pcm& p, int64_t i, float& l, float& r) {
    const int16_t* s = &p.samples[size_t(i * p.channels)];
    l = s[0];
    r = p.channels == 2 ? s[1] : s[0];
}

// Worked example: hz 22050 gives 0.5 source frames per output frame, which plays an octave down.
// hz 0 over a 48000 Hz file gives about 1.088.
static double stepOf(const Channel& c, int fileRate) { return double(c.hz > 0 ? c.hz : fileRate) / OutRate; }

// Out-of-range volumes are clamped, so gain stays within 0..1.
static float gainOf(const Channel& c) { return std::clamp(c.volume, 0, 255) / 255.0f; }

static void ringFrameAt(const Ring& r, int channels, int64_t t, float& l, float& rt) {
    // Masking equals t % Frames for non-negative t only because Frames is a power of two.
    const int16_t* s = &r.samples[size_t(t & (Ring::Frames - 1)) * size_t(channels)];
    l = s[0];
    rt = channels == 2 ? s[1] : s[0];
}

// Reads only frames the decoder has published; the position runs on over laps.
static void mixStreamVoice(const Channel& c, Voice& v, Ring& ring, float* acc, int frames) {
    const Stream& s = *c.stream;
    int64_t avail = ring.written.load(std::memory_order_acquire);
    double step = stepOf(c, s.rate);
    float gain = gainOf(c);
    for (int f = 0; f < frames; f++) {
        int64_t i = int64_t(v.pos);
        // A looping timeline runs straight on into the next lap, so i + 1 is always valid there. A
        // one-shot's last frame pairs with itself.
        int64_t j = v.loop || i + 1 < s.frames ? i + 1 : i;
        // Breaking leaves this voice silent for the rest of the chunk and keeps pos where it
        // stopped.
        if (j >= avail) break;  // the decoder is behind: hold rather than skip
        float t = float(v.pos - double(i));
        float l0, r0, l1, r1;
        ringFrameAt(ring, s.channels, i, l0, r0);
        ringFrameAt(ring, s.channels, j, l1, r1);
        acc[2 * f] += (l0 + (l1 - l0) * t) * gain;
        acc[2 * f + 1] += (r0 + (r1 - r0) * t) * gain;
        v.pos += step;
        // Only a one-shot ends here; a looping pos keeps growing across laps and is never wrapped.
        if (!v.loop && v.pos >= double(s.frames)) {
            v.playing = false;
            break;
        }
    }
    // Stored even after an early break, so the ring always learns the current read frame.
    ring.needed.store(int64_t(v.pos), std::memory_order_release);
}

static void mixVoice(const Channel& c, Voice& v, float* acc, int frames) {
    const Pcm& p = *c.pcm;
    int64_t len = p.frames();
    // An empty buffer or a zero rate stops the voice instead of dividing or indexing into nothing.
    if (len <= 0 || p.rate <= 0) {
        v.playing = false;
        return;
    }
    double step = stepOf(c, p.rate);
    float gain = gainOf(c);
    for (int f = 0; f < frames; f++) {
        int64_t i = int64_t(v.pos);
        float t = float(v.pos - double(i));
        // At the last frame, a looping voice blends toward frame 0 and a one-shot holds the last
        // frame.
        int64_t j = i + 1 < len ? i + 1 : (v.loop ? 0 : i);
        float l0, r0, l1, r1;
        frameAt(p, i, l0, r0);
        frameAt(p, j, l1, r1);
        acc[2 * f] += (l0 + (l1 - l0) * t) * gain;
        acc[2 * f + 1] += (r0 + (r1 - r0) * t) * gain;
        v.pos += step;
        if (v.pos >= double(len)) {
            if (!v.loop) {
                v.playing = false;
                return;
            }
            // fmod keeps the fraction: with len 100 and pos 100.5, pos becomes 0.5.
            v.pos = std::fmod(v.pos, double(len));
        }
    }
}

void mix(Channel* const* channels, int count, int16_t* out, int frames) {
    // Chunking caps the stack buffer at 2048 floats, whatever `frames` is asked for.
    constexpr int Chunk = 1024;
    float acc[2 * Chunk];
    for (int done = 0; done < frames; done += Chunk) {
        int n = std::min(Chunk, frames - done);
        std::fill(acc, acc + 2 * n, 0.0f);
        for (int k = 0; k < count; k++) {
            Channel* c = channels[k];
            if (!c) continue;
            for (int i = 0; i < MaxVoices; i++) {
                Voice& v = c->voices[i];
                if (!v.playing) continue;
                if (c->pcm) mixVoice(*c, v, acc, n);
                if (c->stream && c->stream->rings[i]) mixStreamVoice(*c, v, *c->stream->rings[i], acc, n);
            }
        }
        // Example: a sum of 40000.3 rounds to 40000 and clips to 32767.
        for (int s = 0; s < 2 * n; s++) out[2 * done + s] = int16_t(std::clamp(std::lround(acc[s]), -32768L, 32767L));
    }
}

// Moves one voice on over a file of `len` frames; a streamed voice's timeline
// runs on over laps and tells its ring where the mixer now reads.
static void advanceVoice(Voice& v, double step, int64_t len, Ring* ring, int frames) {
    v.pos += step * frames;
    if (!v.loop && v.pos >= double(len))
        v.playing = false;
    else if (!ring && v.pos >= double(len))
        v.pos = std::fmod(v.pos, double(len));
    if (ring) ring->needed.store(int64_t(v.pos), std::memory_order_release);
}

void advance(Channel* const* channels, int count, int frames) {
    for (int k = 0; k < count; k++) {
        Channel* c = channels[k];
        if (!c) continue;
        // When a channel has both, the PCM buffer's length and rate take precedence.
        int64_t len = c->pcm ? c->pcm->frames() : c->stream ? c->stream->frames : 0;
        int rate = c->pcm ? c->pcm->rate : c->stream ? c->stream->rate : 0;
        if (len <= 0 || rate <= 0) continue;
        for (int i = 0; i < MaxVoices; i++)
            if (c->voices[i].playing)
                advanceVoice(c->voices[i], stepOf(*c, rate), len, c->stream ? c->stream->rings[i] : nullptr, frames);
    }
}

}  // namespace kit::mixer
