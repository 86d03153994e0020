#pragma once
// The game's folder: where Data.bin, save.dat and the custom progress files
// live. The folder of the running program, unless the headless runner points
// the game at another one.
#include <string>

std::string gameFolder();
void setGameFolder(const std::string& folder);
