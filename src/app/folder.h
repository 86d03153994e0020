#pragma once
// The game's folders. The data folder holds Data.bin (and fonts/, the game's own
// Japanese face): the program's own folder, or the install layout's data folder
// under the prefix an installed program's bin/ or games/ sits in. The save folder holds
// save.dat and the custom progress files: the program's folder when that holds
// Data.bin and may be written (the build folder, a portable copy), otherwise
// $XDG_DATA_HOME/kororin (~/.local/share/kororin), where ~ is $HOME or, when
// that is unset, the user's home from the user database; with no home at all
// there is no save folder ("" below). The headless runner points
// the game at a folder of its choosing instead.
#include <string>

std::string gameFolder();
std::string savesFolder();  // made when missing; "" when it cannot be made
void setGameFolder(const std::string& folder);
std::string shippedFontFile();  // the game's own font in the data folder

std::string installedDataFolder();  // the data folder below the install prefix ("share/kororin/")

// The rules above for a program in this folder (ending in '/').
std::string dataFolderFor(const std::string& program);
std::string saveFolderFor(const std::string& program);
