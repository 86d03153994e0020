#pragma once
// The editor's palette: every tile and object a stage can hold, grouped, each
// with its name and the game's own picture of it; and the drawing of one code
// into a cell of any size (the map view and the palette draw the same way).
#include "editor/editor_model.h"

enum PaletteGroup {
    GroupGround,
    GroupScenery,
    GroupEnemies,
    GroupGimmicks,
    GroupItems,
    GroupPipes,
    GroupScroll,
    GroupBosses,
    PaletteGroupCount
};

struct PaletteEntry {
    PaletteGroup group;
    EditorBrush brush;
    const char* name;
};

extern const char* const paletteGroupNames[PaletteGroupCount];
int paletteCount();
const PaletteEntry& paletteEntry(int index);
int paletteIndexOf(EditorBrush b);  // -1 for a code the palette does not offer
const char* brushName(EditorBrush b);  // the palette's name, or "" for an unknown code

// One code drawn into the size x size square at (x, y); tileset 0..3 picks the sheet.
void drawBrushCell(EditorBrush b, int x, int y, int size, int tileset);
