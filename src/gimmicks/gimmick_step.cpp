#include "gimmicks/gimmicks.h"

#include <algorithm>

#include "gimmicks/flags.h"
#include "gimmicks/hazards.h"
#include "gimmicks/items.h"
#include "gimmicks/keys.h"
#include "gimmicks/lifts.h"
#include "gimmicks/toge.h"
#include "world/camera.h"
#include "world/tile_map.h"

// Codes of the forced-scroll triggers in the object layer.
enum ScrollTrigger { ScrollStart = 57, ScrollEnd = 58, ScrollStartToo = 59, ScrollKindFirst = 60, ScrollKindLast = 66 };

// Each trigger writes the scroll at once, so later cells of the scan see the change.
static void applyScrollTrigger(int code) {
    AutoScroll& s = autoScroll;
    bool startable = s.phase == ScrollIdle || s.phase == ScrollForced;
    if ((code == ScrollStart || code == ScrollStartToo) && startable) {
        s.mode = 1;
        s.phase = ScrollForced;
    } else if (code == ScrollEnd && s.mode != ReturnToHero && s.phase == ScrollForced) {
        s.mode = ReturnToHero;
        s.phase = ScrollReturning;
    } else if (code >= ScrollKindFirst && code <= ScrollKindLast && startable) {
        s.mode = code - ScrollKindFirst + 2;
        s.phase = ScrollForced;
    }
}

void scanScrollTriggers() {
    // The camera keeps the view inside the map; the clamp only guards the grid.
    ViewCells v = viewWindow(ViewCols, ViewRows, MapStride - 1);
    camera.firstCol = v.firstCol;
    camera.firstRow = v.firstRow;
    for (int c = camera.firstCol; c < camera.firstCol + ViewCols; c++)
        for (int r = camera.firstRow; r < camera.firstRow + ViewRows; r++) applyScrollTrigger(objectAt(c, r));
}

// Each step writes the hero at once, so a later one sees where an earlier one left him.
void updateGimmicks() {
    stepCoins();
    stepCoinGoal();
    stepLifts();
    stepKuruKuruLifts();
    stepItemBlocks();
    stepToges();
    stepMiddleFlag();
    stepGoalFlag();
    scanScrollTriggers();
    stepExtendBlocks();
    stepFallStones();
    stepSprings();
    stepKeys();
    stepKeyBlocks();
    stepAllDefeated();
    scanHazardTriggers();
    stepGas();
    stepMagma();
}

void drawGimmicks() {
    drawCoins();
    drawLifts();
    drawKuruKuruLifts();
    drawItemBlocks();
    drawToges();
    drawMiddleFlag();
    drawGoalFlag();
    drawExtendBlocks();
    drawFallStones();
    drawSprings();
    drawKeys();
    drawKeyBlocks();
    drawGas();
    drawMagma();
}
