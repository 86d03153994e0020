#include <unistd.h>

#include "app/folder.h"
#include "game/game.h"

// The game reads Data.bin and keeps save.dat beside the program, wherever it
// was started from.
int main() {
    if (chdir(gameFolder().c_str()) != 0) return -1;
    return runGame();
}
