// Drawing in logical 800 x 600 pixels: blend modes, textures, boxes, lines, the
// clip rectangle, clear and present.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/backend.h"
#include "platform/pngfile.h"
#include "platform/screen.h"

namespace kit::backend {

SDL_Texture* makeTexture(const void* argb, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t && SDL_UpdateTexture(t, nullptr, argb, w * 4) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void destroyTexture(Texture& t) {
    for (SDL_Texture* x : {t.plain, t.opaque, t.silhouette})
        if (x) SDL_DestroyTexture(x);
    t.plain = t.opaque = t.silhouette = nullptr;
    t.unreadable = false;  // the file may be whole again by the next time
}

bool drawingNow() { return renderer && (activeMode == Mode::Window || offscreenDrawing()); }

}  // namespace kit::backend

namespace kit {

using namespace backend;

static Blend blend = Blend::None;
static int blendParam = 255;
// SDL forgets a target's clip when the target changes, so the kit keeps it.
static SDL_Rect clipRect{0, 0, ScreenW, ScreenH};

// A variant of the picture with every pixel passed through f, made once from the picture read
// again (the texture keeps no copy of its pixels). For an opaque picture what f makes of it does
// not hang on its colours, so nothing is read.
template <class F>
static SDL_Texture* variant(Texture& t, SDL_Texture*& slot, F f) {
    if (slot || t.unreadable) return slot;
    const size_t size = size_t(t.w) * size_t(t.h);
    std::vector<uint32_t> px;
    if (!t.hasAlpha)
        px.assign(size, f(0xFF000000u));
    else if (!readPicture(t.path, px) || px.size() != size) {
        std::fprintf(stderr, "%s: cannot be read again; drawn as it is\n", t.path.c_str());
        t.unreadable = true;
        return nullptr;
    }
    for (uint32_t& p : px) p = f(p);
    slot = makeTexture(px.data(), t.w, t.h);
    return slot;
}

static SDL_Texture* opaqueOf(Texture& t) {
    if (!t.hasAlpha) return t.plain;
    return variant(t, t.opaque, [](uint32_t p) { return p | 0xFF000000u; });
}

static SDL_Texture* silhouetteOf(Texture& t) {
    return variant(t, t.silhouette, [](uint32_t p) { return p | 0x00FFFFFFu; });
}

static void setTextureBlend(SDL_Texture* tx, SDL_BlendMode m, int alpha) {
    SDL_SetTextureBlendMode(tx, m);
    SDL_SetTextureAlphaMod(tx, uint8_t(alpha));
}

// The SDL blend for a picture drawn in the current mode. The flicker draws
// the picture as in mode None; its white silhouette goes on top afterwards.
static void applyBlend(SDL_Texture* tx, bool transparent) {
    SDL_BlendMode plain = transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    switch (blend) {
        case Blend::Alpha: setTextureBlend(tx, SDL_BLENDMODE_BLEND, blendParam); break;
        case Blend::Add: setTextureBlend(tx, SDL_BLENDMODE_ADD, blendParam); break;
        default: setTextureBlend(tx, plain, 255); break;
    }
}

// True when no pixel of dst, turned about centre, can land on the screen: SDL's
// software renderer would still rotate and scale the whole picture first.
static bool offScreen(const SDL_FRect& d, double radians, const SDL_FPoint* centre) {
    if (radians == 0) return d.x >= ScreenW || d.y >= ScreenH || d.x + d.w <= 0 || d.y + d.h <= 0;
    float px = centre ? centre->x : d.w / 2, py = centre ? centre->y : d.h / 2;
    float r = std::hypot(std::max(px, d.w - px), std::max(py, d.h - py));
    float cx = d.x + px, cy = d.y + py;
    return cx - r >= ScreenW || cy - r >= ScreenH || cx + r <= 0 || cy + r <= 0;
}

static void copy(int tex, const SDL_Rect& src, const SDL_FRect& dst, double radians, const SDL_FPoint* centre,
                 bool flip, bool transparent) {
    if (!drawingNow() || offScreen(dst, radians, centre)) return;  // nothing to make the texture for
    Texture* t = textureOf(tex);
    if (!t) return;
    SDL_Texture* tx = transparent ? t->plain : opaqueOf(*t);
    if (!tx) tx = t->plain;
    double degrees = radians * 180.0 / M_PI;
    SDL_RendererFlip fl = flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    applyBlend(tx, transparent);
    SDL_RenderCopyExF(renderer, tx, &src, &dst, degrees, centre, fl);
    if (blend != Blend::Flicker) return;
    if (SDL_Texture* s = silhouetteOf(*t)) {
        setTextureBlend(s, SDL_BLENDMODE_ADD, blendParam);
        SDL_RenderCopyExF(renderer, s, &src, &dst, degrees, centre, fl);
    }
}

void backend::copyText(SDL_Texture* tex, int x, int y, int w, int h) {
    if (!drawingNow()) return;
    SDL_BlendMode m = blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    setTextureBlend(tex, m, blend == Blend::None ? 255 : blendParam);
    SDL_Rect dst{x, y, w, h};
    SDL_RenderCopy(renderer, tex, nullptr, &dst);
}

void setBlend(Blend m, int param) {
    blend = m;
    blendParam = std::clamp(param, 0, 255);
}

void setClip(int x1, int y1, int x2, int y2) {
    clipRect = SDL_Rect{x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
    if (renderer) SDL_RenderSetClipRect(renderer, &clipRect);
}

// The largest rectangle of the picture's shape centred in a w x h window.
SDL_Rect backend::letterbox(int w, int h) {
    int pw = std::min(w, h * ScreenW / ScreenH), ph = std::min(h, w * ScreenH / ScreenW);
    return SDL_Rect{(w - pw) / 2, (h - ph) / 2, pw, ph};
}

// Window mode: the 800 x 600 picture scaled into the window, black around it.
static void composeWindow() {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Rect dst = letterbox(w, h);
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, canvas, nullptr, &dst);
}

// Back to drawing into the picture, its clip as the game last set it.
static void resumeCanvas() {
    SDL_SetRenderTarget(renderer, canvas);
    SDL_RenderSetClipRect(renderer, &clipRect);
}

// ---- F12 screenshots -------------------------------------------------------

static std::string screenshotFolder;
static std::string noteText;
static uint32_t noteUntil = 0;
constexpr uint32_t NoteMs = 2500;
constexpr int NoteAlpha = 190;

void setScreenshotFolder(const std::string& folder) { screenshotFolder = folder; }

constexpr int ShotNamesPerSecond = 1000;
constexpr mode_t ShotFileMode = 0644;  // -2 ... -999: F12 held down cannot fill one second

// The picture goes to a temporary first, then takes the first free name of
// kororin-YYYYMMDD-HHMMSS.png, -2, -3 ...: a full disk leaves no part of a
// picture, and no name is ever taken over from a shot already there.
static bool writeShot(const std::vector<uint32_t>& px, int w, int h, std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(screenshotFolder, error);
    std::string tmp = screenshotFolder + "/.kororin-shot.XXXXXX";
    int fd = error ? -1 : ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::fchmod(fd, ShotFileMode);
    ::close(fd);
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string base = screenshotFolder + "/kororin-" + stamp;
    bool named = false;
    if (png::write(tmp, px.data(), w, h))
        for (int n = 1; n < ShotNamesPerSecond && !named; n++) {
            path = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
            named = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
            if (!named && errno != EEXIST) break;
        }
    if (!named) ::unlink(tmp.c_str());
    return named;
}

void backend::saveScreenshotNow() {
    if (!canvas || screenshotFolder.empty()) return;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    std::string path = screenshotFolder;
    bool saved = screen::read(px, w, h) && writeShot(px, w, h, path);
    noteText = saved ? "スクリーンショットを保存しました: " + path.substr(path.rfind('/') + 1)
                     : "スクリーンショットを保存できませんでした";
    std::fprintf(stderr, "%s: %s\n", noteText.c_str(), path.c_str());
    noteUntil = SDL_GetTicks() + NoteMs;
}

// The note sits on the picture for a moment; the game draws its next frame over it.
static void drawNote() {
    if (noteText.empty() || SDL_TICKS_PASSED(SDL_GetTicks(), noteUntil)) return;
    DrawState game = drawState();
    setClip(0, 0, ScreenW, ScreenH);
    int w = textWidth(noteText.c_str(), DialogFont);
    setBlend(Blend::Alpha, NoteAlpha);
    drawFilledBox(8, ScreenH - 40, 24 + w, ScreenH - 8, rgb(0, 0, 0));
    setBlend(Blend::None, 255);
    drawText(16, ScreenH - 35, noteText.c_str(), rgb(255, 255, 255), DialogFont, rgb(255, 255, 255));
    restoreDrawState(game);
}

void backend::showPicture() {
    hideIdleCursor();
    drawNote();
    composeWindow();
    SDL_RenderPresent(renderer);
    resumeCanvas();
}

backend::DrawState backend::drawState() { return DrawState{blend, blendParam, clipRect}; }

void backend::restoreDrawState(const DrawState& s) {
    setBlend(s.blend, s.param);
    setClip(s.clip.x, s.clip.y, s.clip.x + s.clip.w, s.clip.y + s.clip.h);
}

void clear() {
    if (!drawingNow()) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

void present() {
    if (!renderer) return;
    if (activeMode == Mode::Offscreen) return presentOffscreen();
    showPicture();
    presentWindowScripted();
}

static void setDrawColor(Color c) {
    SDL_BlendMode m = blend == Blend::None  ? SDL_BLENDMODE_NONE
                      : blend == Blend::Add ? SDL_BLENDMODE_ADD
                                            : SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer, m);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, uint8_t(blend == Blend::None ? 255 : blendParam));
}

void drawFilledBox(int x1, int y1, int x2, int y2, Color c) {
    if (!drawingNow() || x2 <= x1 || y2 <= y1) return;
    setDrawColor(c);
    SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
    SDL_RenderFillRect(renderer, &r);
}

void drawBox(int x1, int y1, int x2, int y2, Color c) {
    if (!drawingNow() || x2 <= x1 || y2 <= y1) return;
    setDrawColor(c);
    SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
    SDL_RenderDrawRect(renderer, &r);
}

void drawLine(int x1, int y1, int x2, int y2, Color c) {
    if (!drawingNow()) return;
    setDrawColor(c);
    SDL_RenderDrawLine(renderer, x1, y1, x2, y2);
}

void drawRect(int x, int y, int sx, int sy, int w, int h, int tex, bool transparent, bool flip) {
    copy(tex, SDL_Rect{sx, sy, w, h}, SDL_FRect{float(x), float(y), float(w), float(h)}, 0, nullptr, flip, transparent);
}

void drawTexture(int x, int y, int tex, bool transparent, bool flip) {
    int w, h;
    if (textureSize(tex, w, h)) drawRect(x, y, 0, 0, w, h, tex, transparent, flip);
}

void drawRectRotated(int cx, int cy, int sx, int sy, int w, int h, double scale, double angle, int tex,
                     bool transparent, bool flip) {
    float dw = float(w * scale), dh = float(h * scale);
    copy(tex, SDL_Rect{sx, sy, w, h}, SDL_FRect{cx - dw / 2, cy - dh / 2, dw, dh}, angle, nullptr, flip, transparent);
}

void drawRotatedPivot(int x, int y, int px, int py, double scaleX, double scaleY, double angle, int tex,
                      bool transparent, bool flip) {
    int w, h;
    if (!textureSize(tex, w, h)) return;
    SDL_FPoint pivot{float(px * scaleX), float(py * scaleY)};
    SDL_FRect dst{x - pivot.x, y - pivot.y, float(w * scaleX), float(h * scaleY)};
    copy(tex, SDL_Rect{0, 0, w, h}, dst, angle, &pivot, flip, transparent);
}

void drawRectStretched(float x1, float y1, float x2, float y2, int sx, int sy, int w, int h, int tex,
                       bool transparent) {
    copy(tex, SDL_Rect{sx, sy, w, h}, SDL_FRect{x1, y1, x2 - x1, y2 - y1}, 0, nullptr, false, transparent);
}

// The current target, w x h, as ARGB rows.
static bool readTarget(std::vector<uint32_t>& px, int w, int h) {
    px.resize(size_t(w) * h);
    return w > 0 && h > 0 && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0;
}

bool screen::read(std::vector<uint32_t>& px, int& w, int& h) {
    w = ScreenW;
    h = ScreenH;
    return renderer && readTarget(px, w, h);
}

bool screen::readWindow(std::vector<uint32_t>& px, int& w, int& h) {
    if (!renderer || !canvas) return false;
    composeWindow();
    bool ok = SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && readTarget(px, w, h);
    resumeCanvas();
    return ok;
}

void screen::pressScreenshotKey() { saveScreenshotNow(); }

std::string screen::screenshotNote() { return noteText; }

void screen::resizeWindow(int w, int h) {
    if (window) SDL_SetWindowSize(window, w, h);
}

bool offscreen::saveScreenshot(const std::string& path) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    return screen::read(px, w, h) && png::write(path, px.data(), w, h);
}

}  // namespace kit
