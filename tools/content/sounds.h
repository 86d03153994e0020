#pragma once
// The sounds of the resource catalogue, under the names the game loads them by.
namespace sounds {

constexpr int BgmCount = 8;
constexpr int SeCount = 24;

// Music: Data/Bgm/<name>.mp3. Every one loops except the staff-credits music.
// Each is written at the rate the game plays it at, so it sounds at its
// written pitch and tempo (and the hurry-up is exactly 1.2 times that).
struct BgmFile {
    const char* name;
    int rate;  // Hz
};
extern const BgmFile BgmFiles[BgmCount];

constexpr int SeRate = 44100;  // the game plays every effect at its file's own rate

// Effects: Data/Se/<name>.<type>, the type fixed per effect.
struct SeFile {
    const char* name;
    const char* type;  // "mp3" or "wav"
};
extern const SeFile SeFiles[SeCount];

}  // namespace sounds
