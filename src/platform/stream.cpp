/*
 * Keeps each streaming voice's ring filled ahead of the mixer, each from its own MP3 decoder. open
 * proves the file by decoding its head; fill tops up one ring up to one ring's length past what
 * the mixer needs; the decoder thread calls fill for every added source in batches while holding
 * feedLock, releasing it between batches. stopDecoding sets stopping, empties the source list and
 * joins the thread.
 */
#include "platform/stream.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace kit::stream {

constexpr int64_t CheckFrames = 4096;                         // decoded at load to prove the file
constexpr int64_t BatchFrames = 4096;                         // per voice between lock releases
constexpr auto RefillPeriod = std::chrono::milliseconds(10);  // well inside a ring's 0.57 s
constexpr int MaxSources = 64;

static std::mutex feedLock;
static std::condition_variable feedSignal;
static Source* sources[MaxSources];
static int sourceCount = 0;
static std::thread decoder;
static bool stopping = false;

bool worthStreaming(int64_t frames, int rate) { return frames > int64_t(rate) * StreamAboveSeconds; }

bool open(std::vector<uint8_t> bytes, int voices, Source& out, std::string& why) {
    out.bytes = std::move(bytes);
    // Each voice gets its own decoder and ring, the count clamped to 1..MaxVoices; a decoder that
    // fails to open returns false at once.
    for (int v = 0; v < std::clamp(voices, 1, mixer::MaxVoices); v++) {
        out.decoders[v] = std::make_unique<decode::Mp3>();
        if (!out.decoders[v]->open(out.bytes.data(), out.bytes.size(), why)) return false;
        out.ringStore[v] = std::make_unique<mixer::Ring>();
        out.rings[v] = out.ringStore[v].get();
    }
    const decode::Mp3& first = *out.decoders[0];
    out.channels = first.channels;
    out.rate = first.rate;
    out.frames = first.frames;
    std::vector<int16_t> head(size_t(CheckFrames) * size_t(out.channels));
    bool ok = out.decoders[0]->read(head.data(), std::min(CheckFrames, out.frames)) > 0;
    // The check read moved decoder 0 forward; -1 matches no lap, so its first decodeInto seeks.
    out.decoderAt[0] = -1;  // moved by the check: the first fill seeks
    if (!ok) why = "MP3 file has no playable frames";
    return ok;
}

// Writes timeline frames [written, written + n) from the decoder, n within one
// lap and one contiguous stretch of the ring. A short read (a damaged tail) is
// silence, so every lap keeps the file's length.
static void decodeInto(Source& s, int v, int64_t written, int64_t n) {
    mixer::Ring& r = *s.rings[v];
    // The frame within the file for this timeline frame, so a looping voice replays from the start
    // each lap.
    int64_t lap = written % s.frames;
    if (s.decoderAt[v] != lap) {
        s.decoders[v]->seek(lap);
        s.decoderAt[v] = lap;
    }
    int16_t* dst = &r.samples[size_t(written & (mixer::Ring::Frames - 1)) * size_t(s.channels)];
    int64_t done = 0;
    for (int64_t got = 1; done < n && got > 0; done += got)
        got = s.decoders[v]->read(dst + done * s.channels, n - done);
    std::fill(dst + done * s.channels, dst + n * s.channels, int16_t(0));
    s.decoderAt[v] = lap + n;
}

void fill(Source& s, int v, int64_t budget) {
    mixer::Ring* r = s.rings[v];
    if (!r || s.frames <= 0) return;
    int64_t needed = r->needed.load(std::memory_order_acquire);
    // When the mixer already needs frames past what was written, filling restarts at needed
    // instead of decoding frames it will never read.
    int64_t written = std::max(r->written.load(std::memory_order_relaxed), needed);  // skipped ahead offscreen
    int64_t end = std::min(needed + mixer::Ring::Frames, written + budget);
    if (!r->loop) end = std::min(end, s.frames);
    while (written < end) {
        // Each chunk stops at the file's end, where the decoder must seek back to 0, and at the
        // ring's end, where writing wraps: with 10000 frames and written 9000, n is at most 1000.
        int64_t toLapEnd = s.frames - written % s.frames;
        int64_t toRingEnd = mixer::Ring::Frames - (written & (mixer::Ring::Frames - 1));
        int64_t n = std::min({end - written, toLapEnd, toRingEnd});
        decodeInto(s, v, written, n);
        written += n;
        // Release publishes the samples before the new written count, which the mixer reads to
        // know they are there.
        r->written.store(written, std::memory_order_release);
    }
}

std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(feedLock); }

static void fillAll(std::unique_lock<std::mutex>& g) {
    for (int k = 0; k < sourceCount && !stopping; k++)
        for (int v = 0; v < mixer::MaxVoices && !stopping; v++) {
            fill(*sources[k], v, BatchFrames);
            g.unlock();  // let a play in between batches
            g.lock();
        }
}

static void decoderLoop() {
    std::unique_lock<std::mutex> g(feedLock);
    while (!stopping) {
        fillAll(g);
        // Returns early on wake() or stopDecoding's notify, else after the period.
        feedSignal.wait_for(g, RefillPeriod);
    }
}

void add(Source* s) {
    std::lock_guard<std::mutex> g(feedLock);
    if (sourceCount < MaxSources) sources[sourceCount++] = s;
}

void startDecoding() {
    stopping = false;
    decoder = std::thread(decoderLoop);
}

void stopDecoding() {
    {
        std::lock_guard<std::mutex> g(feedLock);
        stopping = true;
        sourceCount = 0;
        feedSignal.notify_all();
    }
    if (decoder.joinable()) decoder.join();
}

void wake() { feedSignal.notify_all(); }

}  // namespace kit::stream
