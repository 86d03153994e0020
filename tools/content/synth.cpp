/*
 * Synthesises a parsed score into float audio, then into 16-bit PCM. render sizes a Bus from the
 * song's length; a loop's bus wraps round, while a one-shot's runs on until its last release and
 * echo have faded. renderNote mixes each note in through oscillator, Envelope and one-pole
 * filters, and applyEcho adds the delayed send bus. level then uses measure to reach the target
 * loudness. One-shots are also trimmed and faded at both ends.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr float PeakCeiling = 0.84f;  // -1.5 dBFS before encoding: MP3 overshoot stays under -1
constexpr float FadeInSec = 0.002f, FadeOutSec = 0.006f;

// Where a one-shot's samples go: a buffer that grows; a loop's wrap round.
struct Bus {
    std::vector<float> left, right, send;
    bool wrap;
    int rate;
    void add(size_t i, float l, float r, float s) {
        // A loop's index wraps, so a release hanging past the end sounds at the start; a one-shot
        // drops samples past its buffer.
        if (wrap)
            i %= left.size();
        else if (i >= left.size())
            return;
        left[i] += l, right[i] += r, send[i] += s;
    }
};

// Band-limited step correction for the square and saw edges.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        // Just after an edge this runs from -1 at the edge to 0 one sample later; the second
        // branch mirrors it as (t+1)^2 before the edge.
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double oscillator(score::Wave wave, double phase, double dt, float duty) {
    switch (wave) {
        case score::Wave::Square: {
            // A pulse narrower than half spends longer low than high: centred, it swings round zero.
            double v = (phase < duty ? 1 : -1) - (2 * duty - 1);
            return v + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 1 - duty, 1.0), dt);
        }
        case score::Wave::Saw: return 2 * phase - 1 - polyBlep(phase, dt);
        case score::Wave::Triangle: return 4 * std::abs(phase - 0.5) - 1;
        default: return std::sin(2 * Pi * phase);
    }
}

// Attack, decay towards sustain while the gate is held, then the release;
// stepped one sample at a time so no exp() is paid per sample.
struct Envelope {
    const score::Patch& p;
    double gate;
    float decayStep, fall = 1, held = 0;
    Envelope(const score::Patch& patch, double g, int rate)
        : p(patch), gate(g), decayStep(patch.decay > 0 ? float(std::exp(-5.0 / (patch.decay * rate))) : 0) {}
    float next(double t) {
        if (t < gate) {
            if (t < p.attack)
                held = float(t / p.attack);
            else
                held = p.sustain + (1 - p.sustain) * fall, fall *= decayStep;
            return held;
        }
        double r = 1 - (t - gate) / p.release;
        // The release starts from the last held level and falls with the square of the time left:
        // halfway through, a quarter.
        return r <= 0 ? 0 : held * float(r * r);
    }
};

double frequencyOf(float pitch) { return 440.0 * std::exp2((pitch - 69) / 12.0); }

// One note into the bus: oscillator, pitch moves, filters, envelope, pan.
void renderNote(const score::Song& song, const score::Note& n, uint32_t seed, Bus& bus) {
    score::Patch p = song.patches[n.patch];
    // Raised on a copy of the patch, so the song's patches stay as written.
    p.attack = std::max(p.attack, 0.001f);  // a note never starts or stops on a step
    p.release = std::max(p.release, 0.004f);
    const double beat = 60.0 / song.tempo;
    const int rate = bus.rate;
    // At 120 bpm a beat is 0.5 s, so a note at beat 3 starts at sample 1.5 * 44100 = 66150.
    const size_t first = size_t(std::llround(n.start * beat * rate));
    const double gate = n.length * beat * p.gate;
    const size_t count = size_t((gate + p.release) * rate) + 1;
    const bool moving = p.bendTime > 0 || p.vibDepth > 0 || !p.arp.empty();
    const double detune = std::exp2(p.detune / 1200.0);
    // Equal-power pan: -1 is all left, 0 gives cos = sin = 0.707 to each side, +1 is all right.
    const float angle = float((std::clamp(p.pan, -1.0f, 1.0f) + 1) * Pi / 4);
    const float gainL = std::cos(angle) * p.vol * n.velocity, gainR = std::sin(angle) * p.vol * n.velocity;
    double phase = 0, phase2 = 0.25, freq = frequencyOf(n.pitch);
    float lowState = 0, highState = 0;
    const float highCoef = p.hp > 0 ? float(1 - std::exp(-2 * Pi * p.hp / rate)) : 0;
    float lowCoef = p.lpFrom > 0 ? float(1 - std::exp(-2 * Pi * std::min(p.lpTo, 20000.0f) / rate)) : 0;
    Envelope env(p, gate, rate);
    // Each note's noise comes from its own seed, so renders repeat exactly.
    uint32_t noise = seed * 2654435761u + 12345;
    for (size_t k = 0; k < count; ++k) {
        const double t = double(k) / rate;
        if (moving) {
            float pitch = n.pitch;
            if (t < p.bendTime) pitch += p.bendSemis * float(1 - t / p.bendTime);
            if (p.vibDepth > 0 && t > p.vibDelay)
                pitch += p.vibDepth * float(std::sin(2 * Pi * p.vibRate * (t - p.vibDelay)));
            if (!p.arp.empty()) pitch += float(p.arp[size_t(t / p.arpStep) % p.arp.size()]);
            freq = frequencyOf(pitch);
        }
        const double dt = freq / rate;
        double v;
        if (p.wave == score::Wave::Noise) {
            noise = noise * 1664525u + 1013904223u;
            // The LCG's top 24 bits, divided by 2^23 and shifted down by one, fall in [-1, 1).
            v = (noise >> 8) / double(1 << 23) - 1;
            if (p.tone > 0) v = v * (1 - p.tone) + p.tone * std::sin(2 * Pi * phase);
        } else {
            v = oscillator(p.wave, phase, dt, p.duty);
            if (p.detune != 0) v = 0.5 * (v + oscillator(p.wave, phase2, dt * detune, p.duty));
        }
        if ((phase += dt) >= 1) phase -= 1;
        if ((phase2 += dt * detune) >= 1) phase2 -= 1;
        float s = float(v);
        if (p.lpFrom > 0) {
            if (t < p.lpTime) {
                // Exponential sweep: halfway through lpTime a 4000 to 1000 Hz sweep is at 2000 Hz;
                // after lpTime the last cutoff stays.
                double cutoff = p.lpFrom * std::pow(p.lpTo / p.lpFrom, t / p.lpTime);
                lowCoef = float(1 - std::exp(-2 * Pi * std::min(cutoff, 20000.0) / rate));
            }
            lowState += lowCoef * (s - lowState);
            s = lowState;
        }
        if (p.hp > 0) {
            highState += highCoef * (s - highState);
            // High-pass by subtracting a one-pole low-pass of the signal.
            s -= highState;
        }
        s *= env.next(t);
        // The echo send follows velocity but not vol or pan.
        bus.add(first + k, s * gainL, s * gainR, s * p.echo * n.velocity);
    }
}

// Ping-pong echo of the send bus. A loop runs it twice round so the echoes of
// the last bars come back at the start.
void applyEcho(const score::Song& song, Bus& bus) {
    if (song.echoTime <= 0 || song.echoMix <= 0) return;
    const size_t n = bus.left.size(), delay = size_t(song.echoTime * bus.rate);
    std::vector<float> dl(delay, 0), dr(delay, 0);
    size_t pos = 0;
    // A loop first runs once round silently, so the delay lines already hold the end's echoes when
    // the audible pass starts.
    for (int pass = bus.wrap ? 0 : 1; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            float outL = dl[pos], outR = dr[pos];
            // The send enters on the left, left outputs repeat on the right and right outputs feed
            // back left, so repeats alternate sides.
            dl[pos] = bus.send[i] + song.echoFeedback * outR;
            dr[pos] = song.echoFeedback * outL;
            pos = (pos + 1) % delay;
            if (pass == 1) {
                bus.left[i] += song.echoMix * outL;
                bus.right[i] += song.echoMix * outR;
            }
        }
}

size_t oneShotFrames(const score::Song& song, int rate) {
    const double beat = 60.0 / song.tempo;
    double end = 0;
    for (const score::Note& n : song.notes) {
        const score::Patch& p = song.patches[n.patch];
        end = std::max(end, n.start * beat + n.length * beat * p.gate + std::max(p.release, 0.004f));
    }
    if (song.echoTime > 0 && song.echoMix > 0)  // until the echo has fallen 60 dB
        end += song.echoTime * (song.echoFeedback > 0.01f ? std::log(0.001) / std::log(song.echoFeedback) : 1);
    return size_t(end * rate) + 2;
}

// Brings the sound to its target loudness. Where that would push peaks past the
// ceiling, the peaks are rounded off by a soft knee instead of the whole sound
// being turned down, and the gain is found again.
void level(Audio& out, const score::Song& song) {
    // Knee 0.504: a sample at 1.0 after gain comes out near 0.807, and none can pass 0.84.
    const float knee = PeakCeiling * 0.6f, room = PeakCeiling - knee;
    for (int pass = 0; pass < 4; ++pass) {
        Loudness now = measure(out.samples.data(), out.samples.size(), out.channels, out.rate, song.loop);
        const float gain = std::pow(10.0f, float(song.level - now.rmsDb) / 20);
        for (float& s : out.samples) {
            const float a = std::abs(s * gain);
            const float shaped = a <= knee ? a : knee + room * std::tanh((a - knee) / room);
            s = std::copysign(shaped, s);
        }
        // Rounding the peaks lowers the loudness, so it is measured again, up to four times.
        if (std::abs(gain - 1) < 0.01f) break;
    }
}

}  // namespace

Loudness measure(const float* samples, size_t count, int channels, int rate, bool loop) {
    double peak = 0, sum = 0, loudest = 0;
    // 100 ms of interleaved values: 8820 in stereo at 44100 Hz.
    const size_t window = size_t(rate / 10) * channels;
    for (size_t i = 0; i < count; ++i) {
        peak = std::max(peak, double(std::abs(samples[i])));
        sum += double(samples[i]) * samples[i];
        if (!loop && i + 1 >= window) {  // running sum of the last 100 ms
            loudest = std::max(loudest, sum);
            sum -= double(samples[i + 1 - window]) * samples[i + 1 - window];
        }
    }
    // A loop is judged by its whole length, a one-shot by its loudest 100 ms.
    double ms = loop || count < window ? sum / std::max<size_t>(count, 1) : loudest / window;
    auto db = [](double v) { return v > 0 ? 20 * std::log10(v) : -200.0; };
    return {db(std::sqrt(ms)), db(peak)};
}

Audio render(const score::Song& song, int channels, int rate) {
    const size_t sequence = size_t(std::llround(song.beats * 60.0 / song.tempo * rate));
    const size_t frames = song.loop ? sequence : std::max(sequence, oneShotFrames(song, rate));
    Bus bus{std::vector<float>(frames), std::vector<float>(frames), std::vector<float>(frames), song.loop, rate};
    for (size_t i = 0; i < song.notes.size(); ++i) renderNote(song, song.notes[i], uint32_t(i + 1), bus);
    applyEcho(song, bus);

    Audio out;
    out.channels = channels;
    out.rate = rate;
    out.samples.resize(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        if (channels == 1)
            out.samples[i] = (bus.left[i] + bus.right[i]) * 0.7071f;
        else
            out.samples[2 * i] = bus.left[i], out.samples[2 * i + 1] = bus.right[i];
    }
    if (!song.loop) {  // drop the silent tail, then fade both ends
        size_t last = out.samples.size();
        while (last > 0 && std::abs(out.samples[last - 1]) < 1e-4f) --last;
        // Trims in whole frames, rounding up, and keeps at least one.
        out.samples.resize(std::max<size_t>((last + channels - 1) / channels, 1) * channels);
    }
    level(out, song);
    if (!song.loop) {
        // At 44100 Hz the fades last 88 samples in and 264 out.
        const size_t n = out.frames(), in = size_t(FadeInSec * rate), fade = size_t(FadeOutSec * rate);
        for (size_t i = 0; i < n; ++i) {
            float f = std::min({1.0f, float(i) / in, float(n - 1 - i) / fade});
            for (int c = 0; c < channels; ++c) out.samples[i * channels + c] *= f;
        }
    }
    return out;
}

std::vector<int16_t> toPcm16(const Audio& audio) {
    std::vector<int16_t> pcm(audio.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(std::lrint(std::clamp(audio.samples[i], -1.0f, 1.0f) * 32767));
    return pcm;
}

}  // namespace synth
