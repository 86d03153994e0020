#pragma once
// What the editor warns about before a stage is played or shared: each warning
// names the cell at fault (0, 0 when the fault is something missing).
#include <string>
#include <vector>

#include "stage/stage_source.h"

struct EditorWarning {
    int col, row;
    std::string text;
};

std::vector<EditorWarning> checkStage(const StageImage& image);
