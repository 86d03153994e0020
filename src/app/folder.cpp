#include "app/folder.h"

#include "platform/kit.h"

static std::string chosenFolder;

std::string gameFolder() { return chosenFolder.empty() ? kit::programFolder() : chosenFolder; }

void setGameFolder(const std::string& folder) { chosenFolder = folder; }
