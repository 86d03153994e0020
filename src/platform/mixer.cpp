#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace kit::mixer {

void start(Channel& c, bool loop) {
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
}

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

static void mixVoice(const Channel& c, Voice& v, float* acc, int frames) {
    const Pcm& p = *c.pcm;
    int64_t len = p.frames();
    if (len <= 0 || p.rate <= 0) {
        v.playing = false;
        return;
    }
    double step = double(c.hz > 0 ? c.hz : p.rate) / OutRate;
    float gain = std::clamp(c.volume, 0, 255) / 255.0f;
    for (int f = 0; f < frames; f++) {
        int64_t i = int64_t(v.pos);
        float t = float(v.pos - double(i));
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
            v.pos = std::fmod(v.pos, double(len));
        }
    }
}

void mix(Channel* const* channels, int count, int16_t* out, int frames) {
    constexpr int Chunk = 1024;
    float acc[2 * Chunk];
    for (int done = 0; done < frames; done += Chunk) {
        int n = std::min(Chunk, frames - done);
        std::fill(acc, acc + 2 * n, 0.0f);
        for (int k = 0; k < count; k++) {
            Channel* c = channels[k];
            if (!c || !c->pcm) continue;
            for (Voice& v : c->voices)
                if (v.playing) mixVoice(*c, v, acc, n);
        }
        for (int s = 0; s < 2 * n; s++) out[2 * done + s] = int16_t(std::clamp(std::lround(acc[s]), -32768L, 32767L));
    }
}

void advance(Channel* const* channels, int count, int frames) {
    for (int k = 0; k < count; k++) {
        Channel* c = channels[k];
        if (!c || !c->pcm || c->pcm->frames() <= 0 || c->pcm->rate <= 0) continue;
        double len = double(c->pcm->frames());
        double step = double(c->hz > 0 ? c->hz : c->pcm->rate) / OutRate;
        for (Voice& v : c->voices) {
            if (!v.playing) continue;
            v.pos += step * frames;
            if (v.pos < len) continue;
            if (v.loop)
                v.pos = std::fmod(v.pos, len);
            else
                v.playing = false;
        }
    }
}

}  // namespace kit::mixer
