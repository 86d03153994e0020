#include <unistd.h>

#include "app/game.h"
#include "platform/kit.h"

// The game reads Data.bin and keeps save.dat beside the program, wherever it
// was started from.
int main() {
    if (chdir(kit::programFolder().c_str()) != 0) return -1;
    return runGame();
}
