#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/textcache.h"

namespace kit::text {

struct Font {
    TTF_Font* face = nullptr;
    TTF_Font* edgeFace = nullptr;  // the same face with an outline of `edge` pixels
    int edge = 0;
};

struct Entry {
    SDL_Texture* tex = nullptr;
    int font = 0;
    uint32_t colour = 0, edgeColour = 0;
    size_t hash = 0;
    std::string text;
    int w = 0, h = 0;
    uint64_t lastUse = 0;
};

static Font fonts[MaxFonts + 2];  // then the default font and the kit's own dialogs' font
static Entry cache[CacheSize];
static uint64_t useClock = 0;
static int rasterCount = 0;

constexpr int DefaultSlot = MaxFonts;
constexpr int DialogSlot = MaxFonts + 1;
constexpr const char* DialogFace = "メイリオ";  // the face the game's own menus ask for
constexpr int DialogSize = 20;

static bool coversJapanese(FcPattern* p) {
    FcCharSet* cs = nullptr;
    return FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) == FcResultMatch && FcCharSetHasChar(cs, 0x3042) &&
           FcCharSetHasChar(cs, 0x6F22);
}

static std::string fileOf(FcPattern* p) {
    FcChar8* file = nullptr;
    return FcPatternGetString(p, FC_FILE, 0, &file) == FcResultMatch ? reinterpret_cast<char*>(file) : "";
}

// fontconfig's best match for the face with lang=ja, if it really covers Japanese.
static std::string matchJapanese(const char* face) {
    FcPattern* pat = FcPatternCreate();
    if (face && *face) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* m = FcFontMatch(nullptr, pat, &res);
    std::string file = m && coversJapanese(m) ? fileOf(m) : "";
    if (m) FcPatternDestroy(m);
    FcPatternDestroy(pat);
    return file;
}

// The first installed face that covers Japanese at all.
static std::string anyJapanese() {
    FcPattern* pat = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_CHARSET, nullptr);
    FcFontSet* set = FcFontList(nullptr, pat, os);
    std::string file;
    for (int i = 0; set && i < set->nfont && file.empty(); i++)
        if (coversJapanese(set->fonts[i])) file = fileOf(set->fonts[i]);
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    return file;
}

static std::string shippedFont;  // the game's own face, for machines without a Japanese one

// fontconfig's answer for each face name asked since the kit started ("" when no
// installed face covers Japanese), so fontconfig can be let go once they are known.
static std::vector<std::pair<std::string, std::string>> foundFaces;

static std::string installedFace(const char* face) {
    const std::string name = face ? face : "";
    for (const auto& [asked, file] : foundFaces)
        if (asked == name) return file;
    std::string file;
    if (FcInit()) {
        file = matchJapanese(face);
        if (file.empty()) file = matchJapanese("");
        if (file.empty()) file = anyJapanese();
    }
    foundFaces.emplace_back(name, file);
    return file;
}

// An installed face first, since it is the one the desktop uses; the game's own
// face only when none covers Japanese (a bare system, a copied game folder).
std::string resolveFace(const char* face) {
    std::string file = installedFace(face);
    if (!file.empty() || shippedFont.empty()) return file;
    static bool told = false;
    if (!told) std::fprintf(stderr, "kit: no installed font covers Japanese; using %s\n", shippedFont.c_str());
    told = true;
    return shippedFont;
}

int rasterisations() { return rasterCount; }

static bool openFont(Font& f, const char* face, int size, bool bold, int edge) {
    std::string file = resolveFace(face);
    if (file.empty() || size <= 0) return false;
    f.face = TTF_OpenFont(file.c_str(), size);
    f.edgeFace = edge > 0 ? TTF_OpenFont(file.c_str(), size) : nullptr;
    f.edge = edge > 0 ? edge : 0;
    if (!f.face || (edge > 0 && !f.edgeFace)) {
        if (f.face) TTF_CloseFont(f.face);
        if (f.edgeFace) TTF_CloseFont(f.edgeFace);
        f = Font{};
        return false;
    }
    for (TTF_Font* t : {f.face, f.edgeFace}) {
        if (!t) continue;
        TTF_SetFontStyle(t, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontHinting(t, TTF_HINTING_LIGHT);
    }
    if (f.edgeFace) TTF_SetFontOutline(f.edgeFace, f.edge);
    return true;
}

static Font* fontOf(int font) {
    int slot = font == DefaultFont ? DefaultSlot : font == backend::DialogFont ? DialogSlot : font;
    return slot >= 0 && slot <= DialogSlot && fonts[slot].face ? &fonts[slot] : nullptr;
}

static uint32_t pack(Color c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// The text in its colour over its edge, as one texture.
static SDL_Texture* rasterise(const Font& f, const char* s, Color c, Color edge, int& w, int& h) {
    SDL_Surface* inner = TTF_RenderUTF8_Blended(f.face, s, SDL_Color{c.r, c.g, c.b, 255});
    if (!inner) return nullptr;
    SDL_Surface* out = inner;
    if (f.edgeFace) {
        out = TTF_RenderUTF8_Blended(f.edgeFace, s, SDL_Color{edge.r, edge.g, edge.b, 255});
        if (out) {
            SDL_Rect at{f.edge, f.edge, inner->w, inner->h};
            SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(inner, nullptr, out, &at);
        }
        SDL_FreeSurface(inner);
    }
    if (!out) return nullptr;
    rasterCount++;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(backend::renderer, out);
    w = out->w;
    h = out->h;
    SDL_FreeSurface(out);
    return tex;
}

// The cached texture of the text, rasterised now if it is not there; the
// least recently used entry makes room.
static Entry* cached(int font, const Font& f, const char* s, Color c, Color edge) {
    size_t hash = std::hash<std::string_view>{}(s);
    uint32_t pc = pack(c), pe = pack(edge);
    Entry* victim = &cache[0];
    for (Entry& e : cache) {
        if (e.tex && e.hash == hash && e.font == font && e.colour == pc && e.edgeColour == pe && e.text == s) {
            e.lastUse = ++useClock;
            return &e;
        }
        if (!e.tex || (victim->tex && e.lastUse < victim->lastUse)) victim = &e;
    }
    int w = 0, h = 0;
    SDL_Texture* tex = rasterise(f, s, c, edge, w, h);
    if (!tex) return nullptr;
    if (victim->tex) SDL_DestroyTexture(victim->tex);
    *victim = Entry{tex, font, pc, pe, hash, s, w, h, ++useClock};
    return victim;
}

}  // namespace kit::text

namespace kit::backend {

void initText() {
    using namespace text;
    foundFaces.clear();  // a new start asks fontconfig again: its configuration may have changed
    if (TTF_Init() != 0) return;
    openFont(fonts[DefaultSlot], "", DefaultSize, false, 0);
    if (activeMode == Mode::Window) openFont(fonts[DialogSlot], DialogFace, DialogSize, false, 0);
    installedFace(DialogFace);  // the face of the game's menus too
    // fontconfig keeps the system's whole font list (megabytes) once asked; every face the game
    // asks for is known now, and one asked later reads the list again.
    FcFini();
    rasterCount = 0;
}

void shutdownText() {
    using namespace text;
    for (Entry& e : cache) {
        if (e.tex) SDL_DestroyTexture(e.tex);
        e = Entry{};
    }
    for (Font& f : fonts) {
        if (f.face) TTF_CloseFont(f.face);
        if (f.edgeFace) TTF_CloseFont(f.edgeFace);
        f = Font{};
    }
    foundFaces.clear();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace kit::backend

namespace kit {

using namespace text;

void setFallbackFont(const std::string& file) { shippedFont = file; }

int createFont(const char* face, int size, int thickness, int edgeWidth) {
    if (!backend::running) return -1;
    for (int i = 0; i < MaxFonts; i++)
        if (!fonts[i].face) return openFont(fonts[i], face, size, thickness >= 7, edgeWidth) ? i : -1;
    return -1;
}

void drawText(int x, int y, const char* s, Color c, int font, Color edge) {
    Font* f = fontOf(font);
    if (!f || !s || !*s || !backend::drawingNow()) return;
    if (Entry* e = cached(font, *f, s, c, edge)) backend::copyText(e->tex, x - f->edge, y - f->edge, e->w, e->h);
}

void drawTextF(int x, int y, Color c, int font, Color edge, const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    drawText(x, y, buf, c, font, edge);
}

int textWidth(const char* s, int font) {
    Font* f = fontOf(font);
    int w = 0, h = 0;
    if (!f || !s || !*s || TTF_SizeUTF8(f->face, s, &w, &h) != 0) return 0;
    return w;
}

}  // namespace kit
