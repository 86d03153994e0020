// The texture catalogue and the stand-in painter.
#include <cstring>

#include "art.h"
#include "catalogue.h"
#include "paint.h"

namespace art {

// Set at the start of makeAllTextures, before any painter runs, so a painter called from that loop
// can read the folder through assetsFolder; before the first call it is empty.
static std::string assetsDir;
const std::string& assetsFolder() { return assetsDir; }

// Sizes: the largest source rectangle any drawing step cuts from the texture
// (docs/textures.md lists every cell).
const Entry catalogue[TextureCount] = {
    {"Kororin", 280, 720, Kind::Hero, paintKororin},
    {"Enemy1", 200, 40, Kind::Enemy, paintEnemy1},
    {"Enemy2", 330, 40, Kind::Enemy, paintEnemy2},
    {"Enemy3", 280, 40, Kind::Enemy, paintEnemy3},
    {"Enemy4", 150, 40, Kind::Enemy, paintEnemy4},
    {"Enemy5", 320, 80, Kind::Enemy, paintEnemy5},
    {"Enemy6", 40, 40, Kind::Enemy, paintEnemy6},
    {"Enemy7", 80, 40, Kind::Enemy, paintEnemy7},
    {"Enemy8", 640, 160, Kind::Enemy, paintEnemy8},
    {"Bg01", 1600, 600, Kind::Background, paintBg01},
    {"Bg02", 1600, 600, Kind::Background, paintBg02},
    {"Bg03", 1600, 600, Kind::Background, paintBg03},
    {"Bg04", 1600, 600, Kind::Background, paintBg04},
    {"Bg05", 1600, 600, Kind::Background, paintBg05},
    {"Bg06", 800, 600, Kind::Background, paintBg06},
    {"Tile1", 160, 680, Kind::Tiles, paintTile1},
    {"Tile2", 160, 680, Kind::Tiles, paintTile2},
    {"Tile3", 160, 680, Kind::Tiles, paintTile3},
    {"Tile4", 160, 680, Kind::Tiles, paintTile4},
    {"KCoin", 400, 40, Kind::Gimmick, paintKCoin},
    {"ItemBlock", 360, 80, Kind::Gimmick, paintItemBlock},
    {"Item", 200, 40, Kind::Gimmick, paintItem},
    {"BlockCrack", 64, 16, Kind::Effect, paintBlockCrack},
    {"Lift", 280, 48, Kind::Gimmick, paintLift},
    {"KuruKuruLift", 136, 16, Kind::Gimmick, paintKuruKuruLift},
    {"Toge", 120, 40, Kind::Gimmick, paintToge},
    {"FallStone", 120, 80, Kind::Gimmick, paintFallStone},
    {"Spring", 640, 40, Kind::Gimmick, paintSpring},
    {"Key", 80, 40, Kind::Gimmick, paintKey},
    {"KeyBlock", 240, 120, Kind::Gimmick, paintKeyBlock},
    {"MiddleFlag", 240, 200, Kind::Gimmick, paintMiddleFlag},
    {"GoalFlag", 200, 240, Kind::Gimmick, paintGoalFlag},
    {"Miss", 800, 200, Kind::Screen, paintMiss},
    {"Timeout", 800, 200, Kind::Screen, paintTimeout},
    {"StageClear", 800, 200, Kind::Screen, paintStageClear},
    {"TimeFewPopup", 200, 80, Kind::Screen, paintTimeFewPopup},
    {"TimeFewBossPopup", 200, 80, Kind::Screen, paintTimeFewBossPopup},
    {"PinchPopup", 200, 80, Kind::Screen, paintPinchPopup},
    {"ShiningEffect", 240, 120, Kind::Effect, paintShiningEffect},
    {"DokuGas1", 1600, 600, Kind::Effect, paintDokuGas1},
    {"DokuGas2", 800, 600, Kind::Effect, paintDokuGas2},
    {"DokuGas3", 800, 600, Kind::Effect, paintDokuGas3},
    {"Magma", 800, 600, Kind::Effect, paintMagma},
    {"Boss1", 300, 120, Kind::Boss, paintBoss1},
    {"Boss2", 170, 200, Kind::Boss, paintBoss2},
    {"Boss3", 210, 300, Kind::Boss, paintBoss3},
    {"Boss4", 280, 440, Kind::Boss, paintBoss4},
    {"HPGauge", 321, 36, Kind::Screen, paintHPGauge},
    {"ExtendBlock", 120, 80, Kind::Gimmick, paintExtendBlock},
    {"TitleImage", 800, 600, Kind::Screen, paintTitleImage},
    {"TitleLogo", 800, 600, Kind::Screen, paintTitleLogo},
    {"Pause", 800, 600, Kind::Screen, paintPause},
    {"AllStageClear", 800, 200, Kind::Screen, paintAllStageClear},
    {"StaffCredit", 800, 600, Kind::Screen, paintStaffCredit},
};

static Rgba kindColour(Kind k) {
    switch (k) {
        case Kind::Hero: return rgba(250, 170, 60);
        case Kind::Enemy: return rgba(220, 80, 80);
        case Kind::Boss: return rgba(170, 60, 170);
        case Kind::Background: return rgba(90, 160, 220);
        case Kind::Tiles: return rgba(120, 180, 80);
        case Kind::Gimmick: return rgba(230, 210, 70);
        case Kind::Effect: return rgba(120, 220, 200);
        default: return rgba(150, 150, 160);
    }
}

// Looks up the image's catalogue entry by name. The loop does not stop at a match, so with
// repeated names the last entry wins; with no match the fill is mid grey. The whole image is
// filled dark, then the box inset by 1 px on every side is filled on top, which leaves a 1 px dark
// border.
void paintStandIn(Image& img) {
    const Entry* e = nullptr;
    for (const Entry& c : catalogue)
        if (img.name == c.name) e = &c;
    // Must come before the drawing calls below, which take no image argument.
    target(img);
    box(0, 0, float(img.w), float(img.h), flat(rgba(20, 20, 30)));
    box(1, 1, float(img.w - 2), float(img.h - 2), flat(e ? kindColour(e->kind) : rgba(128, 128, 128)));
    // Only images at least 400 wide and 100 high start at scale 3. For example, "Miss" at 800 x
    // 200 starts at 3, while "HPGauge" at 321 x 36 stays at 1. The loop then steps down until the
    // name fits inside the 2 px margins, and it stops at 1 whether or not the name fits.
    int scale = img.w >= 400 && img.h >= 100 ? 3 : 1;
    while (scale > 1 && smallTextWidth(img.name, scale) > img.w - 4) --scale;
    smallText(3, 3, img.name, rgba(20, 20, 30), scale);
}

// Builds every texture in catalogue order. Each image is given the entry's size and a buffer of
// w*h zero pixels, which is fully transparent in the 0xAABBGGRR layout, before its painter draws
// into it.
std::vector<Image> makeAllTextures(const std::string& dir) {
    assetsDir = dir;
    std::vector<Image> all;
    all.reserve(TextureCount);
    for (const Entry& e : catalogue) {
        Image img;
        img.name = e.name;
        img.w = e.w;
        img.h = e.h;
        // The product is taken in size_t. Kororin at 280 x 720 gives 201600 pixels.
        img.rgba.assign(size_t(e.w) * e.h, 0);
        e.paint(img);
        // Moving hands the pixel buffer to the vector instead of copying it.
        all.push_back(std::move(img));
    }
    return all;
}

}  // namespace art
