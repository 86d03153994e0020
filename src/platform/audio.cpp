// Sound: the output device, the mixer's channel list and the sound calls. The
// callback mixes under SDL's device lock; every change to a channel takes it.
// With a device a decoder thread keeps the music's rings filled. Offscreen
// there is no device: the clock moves the voices as virtual time passes.
#include <algorithm>
#include <cstdio>

#include "platform/backend.h"
#include "platform/stream.h"

namespace kit::backend {

constexpr int MaxChannels = 256;
constexpr int64_t PrimeFrames = 2048;  // decoded by play itself, so music starts on time

static SDL_AudioDeviceID device = 0;
static mixer::Channel* channels[MaxChannels];
static int channelCount = 0;
static int64_t mixedFrames = 0;  // offscreen: output frames mixed so far

static void callback(void*, Uint8* stream, int len) {
    mixer::mix(channels, channelCount, reinterpret_cast<int16_t*>(stream), len / 4);
}

void initAudio() {
    channelCount = 0;
    mixedFrames = 0;
    if (activeMode != Mode::Window) return;
    SDL_AudioSpec want{}, have{};
    want.freq = mixer::OutRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = callback;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device) stream::startDecoding();
    if (device)
        SDL_PauseAudioDevice(device, 0);
    else
        std::fprintf(stderr, "%s: no sound: %s\n", title.c_str(), SDL_GetError());
}

void shutdownAudio() {
    stream::stopDecoding();
    if (device) SDL_CloseAudioDevice(device);
    device = 0;
    channelCount = 0;
}

void lockAudio() {
    if (device) SDL_LockAudioDevice(device);
}

void unlockAudio() {
    if (device) SDL_UnlockAudioDevice(device);
}

void addChannel(mixer::Channel* c) {
    lockAudio();
    if (channelCount < MaxChannels) channels[channelCount++] = c;
    unlockAudio();
}

void advanceAudio(int nowMs) {
    int64_t target = int64_t(nowMs) * mixer::OutRate / 1000;
    if (target <= mixedFrames) return;
    mixer::advance(channels, channelCount, int(target - mixedFrames));
    mixedFrames = target;
}

}  // namespace kit::backend

namespace kit {

using namespace backend;

// The handle's channel, or none on a quiet thread: its sounds are not heard.
static mixer::Channel* audibleSound(int snd) { return threadQuiet ? nullptr : soundOf(snd); }

// Runs f on the handle's channel under the device lock; nothing for a bad handle.
template <class F>
static void withChannel(int snd, F f) {
    mixer::Channel* c = audibleSound(snd);
    if (!c) return;
    lockAudio();
    f(*c);
    unlockAudio();
}

// A stream's ring is reset under the decoder's lock as well, then primed.
void playSound(int snd, Play how) {
    mixer::Channel* c = audibleSound(snd);
    if (!c) return;
    std::unique_lock<std::mutex> feeds = stream::lock();
    lockAudio();
    int voice = mixer::start(*c, how == Play::Loop);
    unlockAudio();
    if (!c->stream || !device) return;
    stream::fill(*static_cast<stream::Source*>(c->stream), voice, PrimeFrames);
    stream::wake();
}

void stopSound(int snd) { withChannel(snd, mixer::stop); }

bool soundPlaying(int snd) {
    bool on = false;
    withChannel(snd, [&on](mixer::Channel& c) { on = mixer::playing(c); });
    return on;
}

void setSoundVolume(int snd, int volume) {
    withChannel(snd, [volume](mixer::Channel& c) { c.volume = std::clamp(volume, 0, 255); });
}

void setSoundFrequency(int snd, int hz) {
    withChannel(snd, [hz](mixer::Channel& c) { c.hz = std::max(hz, 0); });
}

int soundFrequency(int snd) {
    mixer::Channel* c = soundOf(snd);
    return !c ? 0 : c->pcm ? c->pcm->rate : c->stream->rate;
}

}  // namespace kit
