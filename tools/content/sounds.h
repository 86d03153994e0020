#pragma once
// The sounds of the resource catalogue, under the names the game loads them by.
namespace sounds {

constexpr int BgmCount = 8;
constexpr int SeCount = 24;

// Music: Data/Bgm/<name>.mp3. Every one loops except the staff-credits music.
extern const char* const BgmNames[BgmCount];

// Effects: Data/Se/<name>.<type>, the type fixed per effect.
struct SeFile {
    const char* name;
    const char* type;  // "mp3" or "wav"
};
extern const SeFile SeFiles[SeCount];

}  // namespace sounds
