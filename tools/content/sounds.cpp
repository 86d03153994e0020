/*
 * Lists the eight music tracks with the sample rate each is written at, and the twenty-four
 * effects with the file type each is shipped as, under the names the game loads them by.
 */
#include "sounds.h"

namespace sounds {

// Worlds 2 to 4 play at 48000 Hz, everything else at 44100 Hz.
const BgmFile BgmFiles[BgmCount] = {
    {"Title", 44100},  {"Stage1", 44100}, {"Stage2", 48000}, {"Stage3", 48000},
    {"Stage4", 48000}, {"Boss", 44100},   {"Muteki", 44100}, {"StaffCredit", 44100},
};

const SeFile SeFiles[SeCount] = {
    {"Select1", "mp3"},    {"Select2", "mp3"},    {"Jump", "mp3"},        {"Fumi", "mp3"},     {"Damage", "mp3"},
    {"Pipe", "wav"},       {"ItemAppear", "wav"}, {"ItemGet", "wav"},     {"ItemShot", "wav"}, {"Coin", "mp3"},
    {"BlockCrack", "mp3"}, {"Spring", "wav"},     {"Doku", "mp3"},        {"MaguKoge", "wav"}, {"Baku", "mp3"},
    {"Fire", "wav"},       {"Hammer", "mp3"},     {"IcicleCrack", "mp3"}, {"KeyGet", "wav"},   {"KeyBlock", "wav"},
    {"MagmaLake", "mp3"},  {"Middle", "mp3"},     {"Goal", "mp3"},        {"Timeout", "wav"},
};

}  // namespace sounds
