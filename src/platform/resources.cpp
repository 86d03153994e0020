// Textures and sounds behind handles, loaded at once or by worker threads.
// The workers only read, check and decode. A load only checks a picture and
// keeps its size: its texture is made on the game thread (the renderer is not
// thread-safe) from the file when it is first drawn, or in a frame's spare time
// once asked for ahead, one picture at a time, and given back when the game
// says its screen is left. So the loading screen waits only for the workers,
// and the textures held are those of the screen on show.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/archive.h"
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

// OnFile: a picture found good whose pixels are only in its file, read again when it is drawn.
enum LoadState { Free, Queued, OnFile, Decoded, Ready, Failed };

struct Resource {
    std::atomic<int> state{Free};
    bool isSound = false;
    bool wanted = false;  // a picture asked for ahead: made in a frame's spare time
    std::string path;
    mixer::Pcm pcm;                          // an effect, decoded whole
    std::unique_ptr<stream::Source> source;  // music, decoded as it plays
    mixer::Channel channel;
    Texture texture;  // the picture's size from its load on, its SDL textures while made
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

// `bytes` holds the file until it is decoded.
static bool decodePicture(const std::string& path, std::vector<uint8_t>& bytes, dds::Image& image, std::string& why) {
    return files::readWhole(path.c_str(), bytes) && dds::decode(bytes.data(), bytes.size(), image, why);
}

// The whole file read (an archive entry's CRC is checked) and its header found good; no pixels kept.
static bool checkPicture(const std::string& path, std::vector<uint8_t>& bytes, dds::Image& image, std::string& why) {
    return files::readWhole(path.c_str(), bytes) && dds::check(bytes.data(), bytes.size(), image, why);
}

bool readPicture(const std::string& path, std::vector<uint32_t>& argb) {
    std::vector<uint8_t> bytes;
    dds::Image image;
    std::string why;
    if (!decodePicture(path, bytes, image, why)) return false;
    argb = std::move(image.argb);
    return true;
}

// ---- reading ahead ---------------------------------------------------------
// In a window, an archive set before the kit starts is read ahead: the workers
// check its pictures while the window opens, and a load of one takes the result.
// Guarded by queueLock. A picture that fails here is read again by its load,
// which reports why.
enum AheadState { AheadWaiting, AheadDecoding, AheadDone, AheadTaken };
struct AheadPicture {
    std::string name;  // the archive's own name of the entry, lower case
    AheadState state = AheadWaiting;
    dds::Image image;  // its size only
};
static std::vector<AheadPicture> ahead;
static std::deque<int> aheadQueue;
static bool oneReadingAhead = false;  // one worker at a time: the window is opened on the other core
// Its files pass through one buffer, whose pages are reused instead of mapped and
// zeroed afresh for every picture; given back when the last is read.
static std::vector<uint8_t> aheadBytes;
static std::condition_variable aheadSignal;

static void readAheadOne(int i) {
    std::unique_lock<std::mutex> g(queueLock);
    AheadPicture& p = ahead[size_t(i)];
    if (p.state != AheadWaiting) return;  // its load came first
    p.state = AheadDecoding;
    g.unlock();
    dds::Image image;
    std::string why;
    const bool ok = checkPicture(p.name, aheadBytes, image, why);
    g.lock();
    if (aheadQueue.empty()) aheadBytes = {};
    p.image = std::move(image);
    p.state = ok ? AheadDone : AheadTaken;
    aheadSignal.notify_all();
}

// The picture's check read ahead for this load, waiting for it if a worker is on it now.
static bool takeReadAhead(const Resource& r, dds::Image& image) {
    std::unique_lock<std::mutex> g(queueLock);
    const std::string name = archive::normalise(r.path.c_str());
    auto it = std::find_if(ahead.begin(), ahead.end(), [&](const AheadPicture& p) { return p.name == name; });
    if (it == ahead.end()) return false;
    aheadSignal.wait(g, [&] { return it->state != AheadDecoding; });
    const bool done = it->state == AheadDone;
    if (done) image = it->image;
    it->state = AheadTaken;
    return done;
}

// Reads and decodes a sound, or reads and checks a picture; runs on either
// thread and touches no SDL state.
static void decodeResource(Resource& r) {
    std::string why = "cannot read the file";
    std::vector<uint8_t> bytes;  // music keeps its bytes to stream them
    dds::Image picture;  // its size
    const bool ok = r.isSound ? files::readWhole(r.path.c_str(), bytes) && decodeSound(r, bytes, why)
                              : takeReadAhead(r, picture) || checkPicture(r.path, bytes, picture, why);
    if (!ok) std::fprintf(stderr, "%s: %s\n", r.path.c_str(), why.c_str());
    if (ok && !r.isSound) {
        r.texture.w = picture.w;
        r.texture.h = picture.h;
        r.texture.path = r.path;
    }
    r.state.store(!ok ? Failed : r.isSound ? Decoded : OnFile, std::memory_order_release);
}

// Game thread: a decoded sound joins the mixer.
static void finishResource(Resource& r) {
    if (!r.isSound || r.state.load(std::memory_order_acquire) != Decoded) return;
    if (r.source) stream::add(r.source.get());
    r.channel.pcm = r.source ? nullptr : &r.pcm;
    r.channel.stream = r.source.get();
    addChannel(&r.channel);
    r.state = Ready;
}

// The files read for textures in a frame pass through one buffer (fresh pages cost
// more than the copy), given back when the frame is done.
static std::vector<uint8_t> fileBytes;

// The pixels of the picture in `fileBytes`: as they stand when in the kit's order, else decoded into `image`.
static const void* picturePixels(dds::Image& image, std::string& why) {
    if (const uint8_t* px = dds::pixelsAsTheyStand(fileBytes.data(), fileBytes.size(), image)) return px;
    return dds::decode(fileBytes.data(), fileBytes.size(), image, why) ? image.argb.data() : nullptr;
}

// Game thread: a picture only on file read and made into its texture.
static void makeFromFile(Resource& r) {
    std::string why = "cannot read the file";
    dds::Image image;
    const void* px = files::readWhole(r.path.c_str(), fileBytes) ? picturePixels(image, why) : nullptr;
    if (px && (image.w != r.texture.w || image.h != r.texture.h)) {  // the game has the size its load found
        why = "holds a picture of another size than when it was loaded";
        px = nullptr;
    }
    Texture& t = r.texture;
    t.plain = px ? makeTexture(px, image.w, image.h) : nullptr;
    t.hasAlpha = image.hasAlpha;
    r.state = t.plain ? Ready : Failed;
    if (!px) std::fprintf(stderr, "%s: %s\n", r.path.c_str(), why.c_str());
}

void endPictureMaking() {
    if (fileBytes.capacity() == 0) return;
    fileBytes = {};
    malloc_trim(0);  // what the heaps freed while the pictures were made goes back to the system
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

// Decoded sounds join the mixer at once; pictures wait for their first use.
static void finishLoads() {
    if (activeMode == Mode::Offscreen && !offscreenOrder.empty()) {
        int released = offscreenReleased();
        for (int k = 0; k < released; k++) waitForWorker(table[offscreenOrder[k]]);
    }
    for (Resource& r : table)
        if (r.isSound) finishResource(r);
}

// Loads first; pictures read ahead while no load waits.
static void workerLoop() {
    for (;;) {
        std::unique_lock<std::mutex> g(queueLock);
        queueSignal.wait(g, [] { return stopping || !queue.empty() || (!aheadQueue.empty() && !oneReadingAhead); });
        if (stopping) return;
        if (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            g.unlock();
            decodeResource(table[i]);
            continue;
        }
        const int i = aheadQueue.front();
        aheadQueue.pop_front();
        oneReadingAhead = true;
        g.unlock();
        readAheadOne(i);
        g.lock();
        oneReadingAhead = false;
        queueSignal.notify_one();
    }
}

// Waits for the file a worker is on, drops the rest and what was read ahead.
static void stopWorkers() {
    {
        std::lock_guard<std::mutex> g(queueLock);
        stopping = true;
        queue.clear();
        aheadQueue.clear();
        queueSignal.notify_all();
    }
    for (std::thread& w : workers) w.join();
    workers.clear();
    ahead.clear();
    aheadBytes = {};
    stopping = false;
}

// Under queueLock. A program can end without shutting the kit down (a start that
// failed, a tool that only reads the archive): its workers are stopped first.
static void startWorkers() {
    static const bool stoppedAtExit = std::atexit(stopWorkers) == 0;
    (void)stoppedAtExit;
    if (!workers.empty()) return;
    int n = std::max(2, int(std::thread::hardware_concurrency()));
    for (int w = 0; w < std::min(n, 4); w++) workers.emplace_back(workerLoop);
}

void readAheadPictures() {
    std::lock_guard<std::mutex> g(queueLock);
    if (!ahead.empty()) return;
    for (const std::string& name : archive::names()) {
        if (!name.ends_with(".dds")) continue;
        aheadQueue.push_back(int(ahead.size()));
        ahead.push_back(AheadPicture{name, AheadWaiting, {}});
    }
    startWorkers();
    queueSignal.notify_all();
}

static void freeResource(Resource& r) {
    destroyTexture(r.texture);
    r.texture = Texture{};
    r.wanted = false;
    r.pcm = mixer::Pcm{};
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
            startWorkers();
            queue.push_back(i);
            queueSignal.notify_one();
            return i + 1;
        }
        decodeResource(r);
        finishResource(r);
        if (r.state == Ready || r.state == OnFile) return i + 1;
        freeResource(r);
        return -1;
    }
    std::fprintf(stderr, "%s: too many resources\n", path);
    return -1;
}

// A picture that is only on file is read and made at once: a screen that did not
// ask for it ahead waits for it here.
Texture* textureOf(int handle) {
    Resource* r = resourceOf(handle);
    if (!r || r->isSound) return nullptr;
    waitForWorker(*r);
    if (r->state == OnFile) makeFromFile(*r);
    return r->state == Ready ? &r->texture : nullptr;
}

void makeSpareTextures(int64_t microseconds) {
    const Uint64 start = SDL_GetPerformanceCounter(), perMicrosecond = SDL_GetPerformanceFrequency() / 1000000;
    for (Resource& r : table) {
        if (r.isSound || !r.wanted || r.state.load(std::memory_order_acquire) != OnFile) continue;
        makeFromFile(r);
        if (SDL_GetPerformanceCounter() - start > Uint64(microseconds) * perMicrosecond) return;
    }
}

mixer::Channel* soundOf(int handle) {
    Resource* r = resourceOf(handle);
    if (r && r->isSound && r->state == Decoded) finishResource(*r);
    return r && r->isSound && r->state == Ready ? &r->channel : nullptr;
}

void shutdownResources() {
    stopWorkers();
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
        case OnFile:
        case Decoded:
        case Ready: return 0;
        default: return -1;
    }
}

int loadTexture(const char* path) { return startLoad(path, false, 1); }

int loadSound(const char* path, int voices) { return startLoad(path, true, voices); }

bool textureSize(int tex, int& w, int& h) {
    Resource* r = resourceOf(tex);
    if (!r || r->isSound) return false;
    waitForWorker(*r);
    if (r->texture.w == 0) return false;  // its load failed: a size is known once it was found good
    w = r->texture.w;
    h = r->texture.h;
    return true;
}

void releaseTexture(int tex) {
    Resource* r = resourceOf(tex);
    if (!r || r->isSound) return;
    waitForWorker(*r);
    r->wanted = false;
    if (r->state != Ready) return;
    destroyTexture(r->texture);
    r->state = OnFile;
}

// Offscreen there is no spare time: every picture is made when first drawn.
void prepareTexture(int tex) {
    Resource* r = resourceOf(tex);
    if (r && !r->isSound && activeMode == Mode::Window) r->wanted = true;
}

}  // namespace kit
