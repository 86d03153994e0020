// Textures and sounds behind handles, loaded at once or by worker threads.
// The workers only read and decode. SDL textures are made on the game thread,
// since the renderer is not thread-safe: a decoded picture counts as loaded, and
// its texture is made when it is first drawn or in a frame's spare time, so the
// loading screen waits only for the workers.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/backend.h"
#include "platform/dds.h"
#include "platform/decode.h"
#include "platform/files.h"
#include "platform/stream.h"

namespace kit::backend {

constexpr int MaxResources = 256;
constexpr int MappedAbove = 1024 * 1024;  // bytes; larger blocks are mapped alone and unmapped when freed
// SDL's software renderer makes a scratch picture of up to a megabyte for every scaled draw
// over the screen's edge; freed heap kept up to this size spares it fresh pages each time.
constexpr int KeptFreeHeap = 4 * 1024 * 1024;
// Textures made after a frame is shown, while the game would only wait for the next one.
constexpr Uint64 SpareTextureMicroseconds = 3000;

enum LoadState { Free, Queued, Decoded, Ready, Failed };

struct Resource {
    std::atomic<int> state{Free};
    bool isSound = false;
    std::string path;
    dds::Image image;                        // decoded, until the texture is made
    std::vector<uint32_t> runs;              // its pixels packed for the variants; none if opaque
    mixer::Pcm pcm;                          // an effect, decoded whole
    std::unique_ptr<stream::Source> source;  // music, decoded as it plays
    mixer::Channel channel;
    Texture texture;
};

static Resource table[MaxResources];
static bool asyncLoading = false;

// One worker a core (at least two): start-up waits for the slowest reads and decodes.
static std::vector<std::thread> workers;
static std::mutex queueLock;
static std::condition_variable queueSignal;
static std::deque<int> queue;
static bool stopping = false;

// Offscreen runs must repeat exactly, whatever the worker's real speed: there a
// fixed number of asynchronous loads finish with every frame, in the order
// they were started, and the game waits for the worker when it is behind.
constexpr int OffscreenLoadsPerFrame = 8;
static std::vector<int> offscreenOrder;  // table indices of the asynchronous loads of this batch
static int offscreenFirstFrame = 0;      // frames presented when the batch began

static Resource* resourceOf(int handle) { return handle >= 1 && handle <= MaxResources ? &table[handle - 1] : nullptr; }

// Long MP3s keep their bytes and stream; the rest become PCM now.
static bool decodeSound(Resource& r, std::vector<uint8_t>& bytes, std::string& why) {
    if (!decode::isWav(bytes.data(), bytes.size())) {
        decode::Mp3 probe;
        if (!probe.open(bytes.data(), bytes.size(), why)) return false;
        if (stream::worthStreaming(probe.frames, probe.rate)) {
            r.source = std::make_unique<stream::Source>();
            return stream::open(std::move(bytes), r.channel.voiceCount, *r.source, why);
        }
    }
    return decode::sound(bytes.data(), bytes.size(), r.pcm, why);
}

// A picture's file is only passed through: each thread reads them into one buffer,
// whose pages are then reused instead of mapped and zeroed afresh for every file.
static thread_local std::vector<uint8_t> pictureBytes;

// Reads and decodes one file; runs on either thread and touches no SDL state.
static void decodeResource(Resource& r) {
    std::vector<uint8_t> soundBytes;  // music keeps its bytes to stream them
    std::vector<uint8_t>& bytes = r.isSound ? soundBytes : pictureBytes;
    std::string why = "cannot read the file";
    bool ok = files::readWhole(r.path.c_str(), bytes);
    if (ok && r.isSound) ok = decodeSound(r, bytes, why);
    if (ok && !r.isSound) ok = dds::decode(bytes.data(), bytes.size(), r.image, why);
    if (ok && !r.isSound && r.image.hasAlpha) r.runs = packRuns(r.image.argb);  // an opaque one's need only its size
    if (!ok) std::fprintf(stderr, "%s: %s\n", r.path.c_str(), why.c_str());
    r.state.store(ok ? Decoded : Failed, std::memory_order_release);
}

// Game thread: a decoded resource becomes a texture or a live channel.
static void finishResource(Resource& r) {
    if (r.state.load(std::memory_order_acquire) != Decoded) return;
    if (r.isSound) {
        if (r.source) stream::add(r.source.get());
        r.channel.pcm = r.source ? nullptr : &r.pcm;
        r.channel.stream = r.source.get();
        addChannel(&r.channel);
        r.state = Ready;
        return;
    }
    Texture& t = r.texture;
    t.plain = makeTexture(r.image.argb.data(), r.image.w, r.image.h);
    t.w = r.image.w;
    t.h = r.image.h;
    t.hasAlpha = r.image.hasAlpha;
    t.runs = std::move(r.runs);
    r.image = dds::Image{};
    r.state = t.plain ? Ready : Failed;
}

static void waitForWorker(Resource& r) {
    while (r.state.load(std::memory_order_acquire) == Queued) std::this_thread::yield();
}

// Offscreen: how many loads of the batch count as finished by now.
static int offscreenReleased() {
    int released = (offscreen::framesPresented() - offscreenFirstFrame) * OffscreenLoadsPerFrame;
    return std::clamp(released, 0, int(offscreenOrder.size()));  // the frame count restarts with a new kit
}

static bool offscreenHeldBack(int index) {
    int released = offscreenReleased();
    for (int k = released; k < int(offscreenOrder.size()); k++)
        if (offscreenOrder[k] == index) return true;
    return false;
}

// Decoded sounds join the mixer at once; decoded pictures wait for their first use.
static void finishLoads() {
    if (activeMode == Mode::Offscreen && !offscreenOrder.empty()) {
        int released = offscreenReleased();
        for (int k = 0; k < released; k++) waitForWorker(table[offscreenOrder[k]]);
    }
    for (Resource& r : table)
        if (r.isSound) finishResource(r);
}

static void workerLoop() {
    for (;;) {
        std::unique_lock<std::mutex> g(queueLock);
        if (queue.empty()) pictureBytes = {};  // an idle worker holds no memory
        queueSignal.wait(g, [] { return stopping || !queue.empty(); });
        if (stopping) return;
        int i = queue.front();
        queue.pop_front();
        g.unlock();
        decodeResource(table[i]);
    }
}

static void freeResource(Resource& r) {
    destroyTexture(r.texture);
    r.image = dds::Image{};
    r.pcm = mixer::Pcm{};
    r.runs.clear();
    r.source.reset();
    r.channel = mixer::Channel{};
    r.path.clear();
    r.state = Free;
}

// Pictures and files pass through in blocks of megabytes: give them back when freed.
void tuneHeap() {
    mallopt(M_MMAP_THRESHOLD, MappedAbove);
    mallopt(M_TRIM_THRESHOLD, KeptFreeHeap);
}

static int startLoad(const char* path, bool isSound, int voices) {
    if (!running || !path) return -1;
    for (int i = 0; i < MaxResources; i++) {
        Resource& r = table[i];
        if (r.state != Free) continue;
        r.isSound = isSound;
        r.path = path;
        r.channel = mixer::Channel{};
        r.channel.voiceCount = std::clamp(voices, 1, mixer::MaxVoices);
        r.state = Queued;
        if (asyncLoading) {
            if (activeMode == Mode::Offscreen) {
                if (offscreenOrder.empty()) offscreenFirstFrame = offscreen::framesPresented();
                offscreenOrder.push_back(i);
            }
            std::lock_guard<std::mutex> g(queueLock);
            if (workers.empty()) {
                int n = std::max(2, int(std::thread::hardware_concurrency()));
                for (int w = 0; w < std::min(n, 4); w++) workers.emplace_back(workerLoop);
            }
            queue.push_back(i);
            queueSignal.notify_one();
            return i + 1;
        }
        decodeResource(r);
        pictureBytes = {};
        finishResource(r);
        if (r.state == Ready) return i + 1;
        freeResource(r);
        return -1;
    }
    std::fprintf(stderr, "%s: too many resources\n", path);
    return -1;
}

Texture* textureOf(int handle) {
    Resource* r = resourceOf(handle);
    if (r && !r->isSound && r->state == Decoded) finishResource(*r);
    return r && !r->isSound && r->state == Ready ? &r->texture : nullptr;
}

void makeSpareTextures() {
    const Uint64 start = SDL_GetPerformanceCounter(), perMicrosecond = SDL_GetPerformanceFrequency() / 1000000;
    for (Resource& r : table) {
        if (r.isSound || r.state.load(std::memory_order_acquire) != Decoded) continue;
        finishResource(r);
        if (SDL_GetPerformanceCounter() - start > SpareTextureMicroseconds * perMicrosecond) return;
    }
}

mixer::Channel* soundOf(int handle) {
    Resource* r = resourceOf(handle);
    if (r && r->isSound && r->state == Decoded) finishResource(*r);
    return r && r->isSound && r->state == Ready ? &r->channel : nullptr;
}

void shutdownResources() {
    {
        std::lock_guard<std::mutex> g(queueLock);
        stopping = true;
        queue.clear();
        queueSignal.notify_all();
    }
    for (std::thread& w : workers) w.join();
    workers.clear();
    stopping = false;
    asyncLoading = false;
    offscreenOrder.clear();
    offscreenFirstFrame = 0;
    for (Resource& r : table) freeResource(r);
}

}  // namespace kit::backend

namespace kit {

using namespace backend;

void setAsyncLoading(bool on) { asyncLoading = on; }

int pendingLoads() {
    finishLoads();
    if (activeMode == Mode::Offscreen && !offscreenOrder.empty()) {
        int pending = int(offscreenOrder.size()) - offscreenReleased();
        if (pending == 0) offscreenOrder.clear();
        return pending;
    }
    int n = 0;
    for (Resource& r : table) n += r.state == Queued;
    return n;
}

int loadState(int handle) {
    Resource* r = resourceOf(handle);
    if (!r) return -1;
    if (activeMode == Mode::Offscreen && offscreenHeldBack(handle - 1)) return 1;
    if (activeMode == Mode::Offscreen) waitForWorker(*r);
    if (r->isSound) finishResource(*r);
    switch (r->state.load()) {
        case Queued: return 1;
        case Decoded:
        case Ready: return 0;
        default: return -1;
    }
}

int loadTexture(const char* path) { return startLoad(path, false, 1); }

int loadSound(const char* path, int voices) { return startLoad(path, true, voices); }

bool textureSize(int tex, int& w, int& h) {
    Texture* t = textureOf(tex);
    if (!t) return false;
    w = t->w;
    h = t->h;
    return true;
}

}  // namespace kit
