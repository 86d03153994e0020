#include "sounds.h"

namespace sounds {

const char* const BgmNames[BgmCount] = {
    "Title", "Stage1", "Stage2", "Stage3", "Stage4", "Boss", "Muteki", "StaffCredit",
};

const SeFile SeFiles[SeCount] = {
    {"Select1", "mp3"},    {"Select2", "mp3"},    {"Jump", "mp3"},        {"Fumi", "mp3"},     {"Damage", "mp3"},
    {"Pipe", "wav"},       {"ItemAppear", "wav"}, {"ItemGet", "wav"},     {"ItemShot", "wav"}, {"Coin", "mp3"},
    {"BlockCrack", "mp3"}, {"Spring", "wav"},     {"Doku", "mp3"},        {"MaguKoge", "wav"}, {"Baku", "mp3"},
    {"Fire", "wav"},       {"Hammer", "mp3"},     {"IcicleCrack", "mp3"}, {"KeyGet", "wav"},   {"KeyBlock", "wav"},
    {"MagmaLake", "mp3"},  {"Middle", "mp3"},     {"Goal", "mp3"},        {"Timeout", "wav"},
};

}  // namespace sounds
