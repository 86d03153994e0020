/*
 * Tests the collision module through its helpers and through collideHero on hand-built tile and
 * object layers. Cells are 40 px, so most cases put one tile at (10, 10) or (10, 20) and place the
 * hero in pixels relative to 40 * c and 40 * r. Each table case clears tileMap first, so no case
 * sees another case's tiles. The cases cover ground, one-way platforms, slopes, head bumps and
 * breaking bricks, walls, crushing, hazards and the object-layer markers, with clearState as the
 * switch that turns off crushing and hazards.
 */
#include "world/collision.h"

#include "world_fixture.h"

class Collision : public WorldTest {};

TEST_F(Collision, CellOfTruncatesAndKeepsTheScanInsideTheGrid) {
    struct Case {
        float x, y;
        int col, row;
    };
    // The column is x / 40 truncated and the row is y / 40 truncated, kept to 1..1023 for columns
    // and 2..1023 for rows: (79.9, 119.9) gives (1, 2), (400, 60) gives row 2 because 1 is below
    // the minimum, and 40939 or more stops at 1023.
    for (Case c : {Case{100, 100, 2, 2},
                   {79.9f, 119.9f, 1, 2},
                   {-500, -500, 1, 2},
                   {0, 0, 1, 2},
                   {41100, 41100, 1023, 1023},
                   {40939, 40939, 1023, 1023},
                   {400, 60, 10, 2}}) {
        Cell cell = cellOf(c.x, c.y);
        EXPECT_EQ(cell.col, c.col) << c.x;
        EXPECT_EQ(cell.row, c.row) << c.y;
    }
}

TEST_F(Collision, NeighbourhoodScansRowsThenColumnsAndSkipsPassableCells) {
    objectAt(10, 9) = PassableMarker;
    Cell cells[NeighbourhoodCells];
    // Around (10, 10) the scan covers columns 9 to 11 and rows 8 to 12, which is 15 cells in row
    // order; the passable (10, 9) is dropped, leaving 14 and shifting every later cell down one
    // slot, so (11, 9) lands at index 4.
    int n = neighbourhood(10, 10, cells);
    ASSERT_EQ(n, 14);
    EXPECT_EQ(cells[0].col, 9);
    EXPECT_EQ(cells[0].row, 8);
    EXPECT_EQ(cells[2].col, 11);
    EXPECT_EQ(cells[3].row, 9);
    EXPECT_EQ(cells[3].col, 9);
    EXPECT_EQ(cells[4].col, 11);  // (10, 9) was left out
    EXPECT_EQ(cells[13].col, 11);
    EXPECT_EQ(cells[13].row, 12);
}

TEST_F(Collision, HeroRestsOnGroundTwoRowsAboveIt) {
    fillRow(5, 15, 20, 1);
    player.x = 400;
    // The hero starts 90 px above the top of row 20 and settles with its centre 60 above it, at
    // 740, which is cell row 18.
    player.y = 40 * 20 - 90;
    player.airborne = 1;
    step(30);
    EXPECT_FLOAT_EQ(player.y, 40 * 20 - 60);
    EXPECT_EQ(player.row, 18);
    EXPECT_EQ(player.airborne, 0);
    EXPECT_EQ(player.vy, 0);
    step(10);  // standing stays put and never counts as airborne
    EXPECT_FLOAT_EQ(player.y, 40 * 20 - 60);
    EXPECT_EQ(player.airborne, 0);
}

TEST_F(Collision, PassableMarkerMakesGroundWalkThrough) {
    fillRow(5, 15, 20, 1);
    // With every ground cell marked passable the hero falls through row 20.
    for (int c = 5; c <= 15; ++c) objectAt(c, 20) = PassableMarker;
    setTile(10, 19, 40);  // poison under the marker does nothing either
    objectAt(10, 19) = PassableMarker;
    player.x = 420;
    player.y = 40 * 20 - 90;
    step(30);
    EXPECT_GT(player.y, 40 * 20);
    EXPECT_EQ(player.missState, 0);
}

TEST_F(Collision, OneWayPlatformCatchesOnlyAFallingHero) {
    struct Case {
        const char* what;
        float x, y, vy;
        bool lands;
    };
    const int c = 10, r = 20;
    // The hero lands only when its feet start above the tile top and it moves down: 57 px above
    // lands at 60 above, 50 above is already inside, a negative vy passes up through it, and x 383
    // is beside column 10.
    for (Case k : {Case{"falling onto it", 420, 40 * r - 57, 3, true},
                   Case{"feet were already inside it", 420, 40 * r - 50, 3, false},
                   Case{"jumping up through it", 420, 40 * r - 50, -5, false},
                   Case{"walking into its side", 420, 40 * r + 10, 0.6f, false},
                   Case{"beside it", 40 * c - 17, 40 * r - 57, 3, false}}) {
        std::memset(&tileMap, 0, sizeof tileMap);
        setTile(c, r, 44);
        player.x = k.x;
        player.y = k.y;
        player.vx = 3;
        player.vy = k.vy;
        player.airborne = 1;
        collideHero();
        EXPECT_EQ(player.y == 40 * r - 60 && player.airborne == 0, k.lands) << k.what;
        EXPECT_EQ(player.vx, 3) << k.what << ": a one-way platform has no walls";
    }
}

TEST_F(Collision, LandingOnIceOnlyInTheIceTileset) {
    for (int tileset : {0, 2}) {
        stageTileset = tileset;
        setTile(10, 20, 1);
        player.x = 420;
        player.y = 40 * 20 - 58;
        player.vy = 2;
        player.onIce = 0;
        // landOnTop sets onIce only when stageTileset is 2; tileset 0 leaves it at 0.
        landOnTop(10, 20, true);
        EXPECT_EQ(player.onIce, tileset == 2 ? 1 : 0);
    }
}

TEST_F(Collision, SlopesCarryTheHeroUpAndDownAndOntoFlatGround) {
    // Flat ground at row 20, a rising slope in column 10 up to flat row 19.
    fillRow(1, 9, 20, 1);
    setTile(10, 20, 1);
    setTile(10, 19, 64);
    fillRow(11, 20, 19, 1);
    // The hero stands at column 8 and walks right for 80 frames, and any miss on the way fails the
    // test at once.
    standOn(8, 20);
    hold({KeyRight});
    bool climbed = false;
    for (int i = 0; i < 80; ++i) {
        step();
        // On the slope the feet follow its surface, 4 px below it.
        if (player.x > 400 && player.x < 430) {
            EXPECT_FLOAT_EQ(player.y, 40 * (10 + 19) + 28 - player.x - 56) << player.x;
            climbed = true;
        }
        ASSERT_EQ(player.missState, 0);
    }
    EXPECT_TRUE(climbed);
    EXPECT_GT(player.x, 40 * 12);
    EXPECT_FLOAT_EQ(player.y, 40 * 19 - 60);  // walked off the top onto flat ground
    EXPECT_EQ(player.airborne, 0);
}

TEST_F(Collision, SlopeSurfaceHeights) {
    struct Case {
        int code;
        float x;
        float y;
        float expectY;
    };
    const int c = 10, r = 20;
    // Up: height 40(c+r) + 28 - x = 1228 - x; down: x + 40(r-c) - 12 = x + 388;
    // the hero's centre ends 56 above the surface.
    for (Case k : {Case{64, 412, 770, 1228 - 412 - 56}, Case{64, 392, 790, 1228 - 392 - 56},
                   Case{65, 428, 770, 428 + 388 - 56}, Case{65, 448, 790, 448 + 388 - 56}}) {
        std::memset(&tileMap, 0, sizeof tileMap);
        setTile(c, r, k.code);
        player.x = k.x;
        player.y = k.y;
        player.vy = -3;  // moving up does not stop the snap
        player.airborne = 1;
        // For code 64 at x 412 the surface is 1228 - 412 = 816, so y snaps from 770 to 760 even
        // though vy is -3.
        collideHero();
        EXPECT_FLOAT_EQ(player.y, k.expectY) << k.code << " at " << k.x;
        EXPECT_EQ(player.airborne, 0);
    }
    // Outside the surface's x-range nothing happens.
    std::memset(&tileMap, 0, sizeof tileMap);
    setTile(c, r, 65);
    player.x = 40 * c + 49;  // its height would be in reach, but x is past its end
    player.y = 790;
    collideHero();
    EXPECT_FLOAT_EQ(player.y, 790);
}

TEST_F(Collision, HeadBumpsByKindAndSize) {
    struct Case {
        int code;
        int power;
        float y;
        float expectY;
        int tileAfter;
        int pipeEntry;
    };
    const int c = 10, r = 10;
    // A bump sets vy to 4 and keeps the hero airborne, with its centre ending 60 below the tile
    // top at power 0 and 100 below at power 1 or 2. Brick 47 breaks only at power 2 here. Code 54
    // sets pipeEntry 2 and snaps from exactly 40 or 80 below, while 58 at the same seam does not.
    for (Case k : {Case{1, 0, 40 * r + 50, 40 * r + 60, 1, 0}, Case{1, 1, 40 * r + 90, 40 * r + 100, 1, 0},
                   Case{47, 0, 40 * r + 50, 40 * r + 60, 47, 0},  // small: the brick stays
                   Case{47, 2, 40 * r + 90, 40 * r + 100, 0, 0},  // big: it breaks
                   Case{54, 0, 40 * r + 40, 40 * r + 60, 54, 2},  // pipe mouth: lower bound inclusive
                   Case{54, 1, 40 * r + 80, 40 * r + 100, 54, 2}, Case{58, 1, 40 * r + 90, 40 * r + 100, 58, 0}}) {
        std::memset(&tileMap, 0, sizeof tileMap);
        std::memset(fragmentBursts, 0, sizeof fragmentBursts);
        setTile(c, r, k.code);
        player.power = k.power;
        player.x = 40 * c + 40;  // the seam of a two-piece pipe
        player.y = k.y;
        player.vy = -6;
        player.pipeEntry = 0;
        collideHero();
        EXPECT_FLOAT_EQ(player.y, k.expectY) << k.code << "/" << k.power;
        EXPECT_EQ(player.vy, 4) << k.code;
        EXPECT_EQ(player.airborne, 1);
        EXPECT_EQ(tileAt(c, r), k.tileAfter) << k.code << "/" << k.power;
        EXPECT_EQ(player.pipeEntry, k.pipeEntry) << k.code;
        // Slot 0 still shows FragmentFree unless the brick broke.
        EXPECT_EQ(fragmentBursts[0].kind, k.tileAfter == 0 ? FragmentBrick : FragmentFree);
        EXPECT_EQ(player.missState, 0);
    }
}

TEST_F(Collision, BrickStaysWhenEveryFragmentBurstIsBusy) {
    // With no free burst slot the tile stays, but the snap below it and the bounce still apply.
    for (FragmentBurst& b : fragmentBursts) b.kind = FragmentShotA;
    setTile(10, 10, 47);
    player.x = 420;
    player.y = 40 * 10 + 90;
    player.vy = -6;
    collideHero();
    EXPECT_EQ(tileAt(10, 10), 47);
    EXPECT_EQ(player.vy, 4);  // the head still bounces
    EXPECT_FLOAT_EQ(player.y, 40 * 10 + 100);
}

TEST_F(Collision, BrokenBrickBurstsIntoSixteenPieces) {
    ASSERT_TRUE(spawnFragmentBurst(3, 4, FragmentBrick));
    const FragmentBurst& b = fragmentBursts[0];
    EXPECT_EQ(b.timer, 0);
    EXPECT_FLOAT_EQ(b.pieces[0].x, 120);
    // Pieces start at the cell's pixel corner, 40 * 3 and 40 * 4, in a 4 by 4 grid 8 px apart, so
    // piece 15 sits 24 px further on both axes.
    EXPECT_FLOAT_EQ(b.pieces[15].x, 120 + 24);
    EXPECT_FLOAT_EQ(b.pieces[15].y, 160 + 24);
    EXPECT_FLOAT_EQ(b.pieces[0].vx, -5);
    EXPECT_FLOAT_EQ(b.pieces[13].vx, -4);  // column 1 of row 3: -(2.5 + 1.5)
    EXPECT_FLOAT_EQ(b.pieces[15].vx, 8);
    EXPECT_FLOAT_EQ(b.pieces[15].vy, -10);
    // A second burst goes to the next free slot, slot 1.
    ASSERT_TRUE(spawnFragmentBurst(5, 5, FragmentShotB));
    EXPECT_EQ(fragmentBursts[1].kind, FragmentShotB);
}

TEST_F(Collision, WallsStopTheHeroOnTheirOwnSide) {
    struct Case {
        int code;
        float x;
        float vx;
        float expectX;
    };
    const int c = 10, r = 10;
    // Code 1 blocks from both sides: from 385 moving right the hero stops at 380 with vx 0, and
    // from 455 moving left at 460. Codes 60 and 52 block only an approach from the left and 61
    // only one from the right, while 53 lets a left approach through. An unblocked hero keeps both
    // x and vx.
    for (Case k : {Case{1, 40 * c - 15, 3, 40 * c - 20}, Case{1, 40 * c + 55, -3, 40 * c + 60},
                   Case{60, 40 * c - 15, 3, 40 * c - 20}, Case{60, 40 * c + 55, -3, 40 * c + 55},
                   Case{61, 40 * c - 15, 3, 40 * c - 15}, Case{61, 40 * c + 55, -3, 40 * c + 60},
                   Case{52, 40 * c - 15, 3, 40 * c - 20}, Case{53, 40 * c - 15, 3, 40 * c - 15}}) {
        std::memset(&tileMap, 0, sizeof tileMap);
        setTile(c, r, k.code);
        player.x = k.x;
        player.y = 40 * r + 20;
        player.vx = k.vx;
        player.vy = 0;
        player.missState = 0;
        collideHero();
        EXPECT_FLOAT_EQ(player.x, k.expectX) << k.code << " from " << k.x;
        EXPECT_EQ(player.vx, k.expectX == k.x ? k.vx : 0) << k.code;
        EXPECT_EQ(player.missState, 0) << k.code;
    }
}

// Past 20 px from the centre the wall pushes the hero out before the crush test.
TEST_F(Collision, HeroInsideSolidCellIsCrushedUnlessTheStageIsCleared) {
    struct Case {
        int code;
        float dx;
        int clear;
        int miss;
    };
    // A solid 1, 48 or 62 under the hero's centre gives missState 4, and so does one 20 px off
    // centre; at 21 px the push-out wins. clearState 1 and the one-way code 44 give no miss.
    for (Case k : {Case{1, 0, 0, 4}, Case{1, 20, 0, 4}, Case{1, 21, 0, 0}, Case{48, 0, 0, 4}, Case{62, 0, 0, 4},
                   Case{1, 0, 1, 0}, Case{44, 0, 0, 0}}) {
        std::memset(&tileMap, 0, sizeof tileMap);
        setTile(10, 10, k.code);
        player.x = 420 + k.dx;
        player.y = 420;
        player.vx = player.vy = 0;
        player.missState = 0;
        clearState = k.clear;
        collideHero();
        EXPECT_EQ(player.missState, k.miss) << k.code << " dx " << k.dx << " clear " << k.clear;
    }
}

TEST_F(Collision, HazardsBurnAndPoisonUnlessTheStageIsCleared) {
    struct Case {
        int code;
        int power;
        int clear;
        int miss;
    };
    // Codes 36 and 39 give missState 5 and codes 40 and 43 give 2, at power 0 or 1 alike; with
    // clearState 1 none of them count.
    for (Case k : {Case{36, 1, 0, 5}, Case{39, 0, 0, 5}, Case{40, 0, 0, 2}, Case{43, 1, 0, 2}, Case{36, 1, 1, 0},
                   Case{40, 0, 1, 0}, Case{40, 1, 1, 0}}) {
        std::memset(&tileMap, 0, sizeof tileMap);
        setTile(10, 10, k.code);
        player.power = k.power;
        player.x = 420;
        player.y = 40 * 10 - 50;
        player.vy = 1;
        player.missState = 0;
        clearState = k.clear;
        collideHero();
        EXPECT_EQ(player.missState, k.miss) << k.code << " power " << k.power << " clear " << k.clear;
    }
}

TEST_F(Collision, MarkersSetLinkBackgroundAndBossTrigger) {
    // Object code 76 + n sets pipeLink to n and 100 + n sets pendingBackground to n; the hero at
    // (430, 400) overlaps all three marked cells.
    objectAt(10, 10) = 76 + 7;
    objectAt(11, 10) = 100 + 3;
    objectAt(10, 9) = BossTriggerMarker;
    player.x = 430;
    player.y = 400;
    collideHero();
    EXPECT_EQ(player.pipeLink, 7);
    EXPECT_EQ(pendingBackground, 3);
    EXPECT_EQ(bossPhase, 1);
    bossPhase = 2;
    collideHero();
    EXPECT_EQ(bossPhase, 2);  // the trigger only wakes a sleeping boss
}
