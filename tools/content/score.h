#pragma once
// Scores: the text files in assets/audio that the music and the effects are
// synthesised from. docs/content.md describes the format; in short:
//   tempo 132            quarter notes a minute
//   meter 4              beats a bar (bar lines are checked against it)
//   mode loop|once       loop: the file is exactly the sequence and wraps round
//   level -16            target loudness in dBFS RMS
//   echo 250 0.3 0.25    delay ms, feedback, wet level of the echo bus
//   patch lead square duty 0.25 adsr 5 120 0.6 80 vol 0.3 pan -0.2 ...
//   pattern A
//     lead 8: E5 - G5 . | C6 - - - |
//     kick 8: x . . . x . . .          (shorter lines repeat)
//   song A A B A^5 C*2
#include <string>
#include <vector>

namespace score {

enum class Wave { Square, Saw, Triangle, Sine, Noise };

struct Patch {
    std::string name;
    Wave wave = Wave::Square;
    float vol = 0.5f, pan = 0.0f, duty = 0.5f;
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.05f;  // seconds, level
    float gate = 0.92f;                             // part of the note's length held before release
    float bendSemis = 0, bendTime = 0;              // pitch starts this far off and glides home
    float vibRate = 0, vibDepth = 0, vibDelay = 0;  // Hz, semitones, seconds
    float lpFrom = 0, lpTo = 0, lpTime = 0;         // low-pass cutoff sweep in Hz (0: open)
    float hp = 0;                                   // high-pass cutoff in Hz (0: off)
    float tone = 0;                                 // noise: a sine at the note's pitch mixed in
    float arpStep = 0;                              // seconds per arpeggio step
    std::vector<int> arp;                           // semitone offsets cycled through
    float detune = 0;                               // cents of a second oscillator (0: none)
    float echo = 0;                                 // send to the echo bus
    int hitNote = 60;                               // the pitch of an 'x' hit (MIDI)
};

struct Note {
    double start = 0, length = 0;  // beats
    int patch = 0;
    float pitch = 60;  // MIDI note number
    float velocity = 1;
};

struct Song {
    double tempo = 120;
    int meter = 4;
    bool loop = true;
    float level = -16;
    float echoTime = 0, echoFeedback = 0, echoMix = 0;
    std::vector<Patch> patches;
    std::vector<Note> notes;  // in start order
    double beats = 0;         // length of the whole sequence
};

// False with "file:line: message" in error when the text is not a valid score.
bool parse(const std::string& text, const std::string& fileName, Song& song, std::string& error);

}  // namespace score
