#pragma once
// The kit: the game's only door to the machine. Window, drawing, text, sound,
// input, files, message boxes and the clock, in plain types. Two backends sit
// behind this one face, chosen before init():
//   Window    - SDL2 on a real display, real audio device, real clock.
//   Offscreen - software renderer into a surface, virtual millisecond clock
//               whose waits return at once, scripted input, queued answers to
//               message boxes and file dialogs, audio mixed on demand.
// No SDL, fontconfig or decoder type ever appears outside src/platform.
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

enum class Mode { Window, Offscreen };

struct Color {
    uint8_t r, g, b;
};
constexpr Color rgb(int r, int g, int b) { return Color{uint8_t(r), uint8_t(g), uint8_t(b)}; }

constexpr int ScreenW = 800;
constexpr int ScreenH = 600;

// ---- lifecycle -------------------------------------------------------------
// Before init(); Window unless told otherwise. A switch while the kit runs is
// refused (false, and said on stderr): its backend is already open.
bool selectMode(Mode m);
Mode mode();
// Window icon as 32-bit RGBA pixels (row-major, w*h entries); before init().
void setIcon(const uint32_t* rgba, int w, int h);
bool init(const char* title);  // false: no display, no renderer (nothing to shut down)
const std::string& initFailure();  // why the last init() failed, in a line ("" after a success)
// Window mode: desktop full screen or a window. Before init() it chooses how the
// window opens; afterwards it switches at once. F11 and Alt+Enter toggle it too.
void setFullscreen(bool on);
bool fullscreen();
// The window has the keyboard and is shown (offscreen: as the run says, else true).
bool windowActive();
bool windowMinimised();  // nothing of it is seen: the game need not draw
// Window mode: F12 saves the 800 x 600 picture as a PNG into this folder (made when missing).
void setScreenshotFolder(const std::string& folder);
void shutdown();         // safe to call twice
bool processMessages();  // pump events; true once the player asked to quit

// ---- message boxes (usable before init) ------------------------------------
enum class Icon { Error, Information, Question };
void setCaption(const char* caption);
void showMessage(const char* text, Icon icon);
bool askYesNo(const char* text);  // question icon; true = Yes
// The system's open-file dialog; false when cancelled. Offscreen: answered from
// the queue.
bool openFileDialog(const char* title, const char* filterName, const char* pattern, std::string& chosenPath);

// ---- clock -----------------------------------------------------------------
int nowMs();                     // milliseconds since init (virtual when offscreen)
void waitMs(int ms);             // no-op for ms <= 0
void waitUntilMs(int deadline);  // sleeps to just before the deadline, then spins

// ---- input -----------------------------------------------------------------
// Keys by the game's scan-code numbering (Esc 1, Enter 28, Z 44, X 45, Tab 15,
// arrows 200/203/205/208, ...). Pad 1 bits below; pads come and go at any time.
bool keyDown(int scanCode);
constexpr int PadDown = 0x01, PadLeft = 0x02, PadRight = 0x04, PadUp = 0x08;
constexpr int PadButton1 = 0x10, PadButton2 = 0x20, PadButton3 = 0x40;
int padBits();
int padCount();
std::string keyName(int scanCode);  // the key's label on the player's own layout; "" for an unknown code
// Pad buttons by position, whatever their labels say (south is A on one pad, Cross on another).
enum PadButton {
    PadSouth, PadEast, PadWest, PadNorth, PadBack, PadStart,
    PadLeftShoulder, PadRightShoulder, PadLeftStick, PadRightStick, PadButtonCount
};
int padButtonHeld();  // the first of pad 1's buttons held, or -1 (offscreen: always -1)
// The buttons behind padBits()'s button 1, 2 and 3 (south, east, west unless
// changed); Start gives button 3 as well, so a pad can always pause.
void setPadButtons(int button1, int button2, int button3);
// The mouse over the picture, for the stage editor: where it is in picture
// pixels (-1, -1 when it is off the picture) and the buttons held.
constexpr int MouseLeft = 1, MouseRight = 2;
struct MouseState {
    int x = -1, y = -1;
    int buttons = 0;
};
MouseState mouseState();
int takeWheelSteps();  // wheel steps turned since the last call, away from the player positive
// Text typed (through the system's input method too) while text input is on, as UTF-8,
// and the backspace presses among it as '\b'; taken once.
void setTextInput(bool on);
std::string takeTypedText();

// ---- files -----------------------------------------------------------------
// Paths beginning with "Data\" or "Data/" (any case) are served from the archive
// set here; every other path opens a plain file (backslashes read as slashes).
bool setArchive(const char* zipPath);  // false: missing or not a readable ZIP
int fileOpen(const char* path);        // handle > 0, or -1
// Only the file's first `bytes` are read (where the rest is large and not wanted):
// reads stop there, and fileSize still gives the whole file's size.
int fileOpenHead(const char* path, int64_t bytes);
int64_t fileSize(int f);
bool fileSeek(int f, int64_t pos);                  // absolute
int64_t fileRead(int f, void* dst, int64_t bytes);  // bytes actually read
// One UTF-16LE line: a byte-order mark at the start of the file is skipped, the
// CR LF (or lone LF) is stripped. Stores at most capacity-1 units and a zero;
// the rest of an over-long line is skipped. Returns the units stored, -1 at end.
int fileReadLine(int f, char16_t* dst, int capacity);
void fileClose(int f);
// The start of a file on disk, read without trusting what stands at the path:
// only a regular file is opened (a folder, device or pipe could block or never
// end) and at most `limit` bytes are read; `fileBytes` gets the file's size.
enum class DiskRead { Read, Missing, Folder, NotAFile, Failed };
DiskRead readDiskFile(const char* path, size_t limit, std::vector<uint8_t>& out, int64_t* fileBytes = nullptr);
std::string programFolder();  // folder of the running executable, with '/'
bool setWorkingFolder(const std::string& folder);
std::string utf16ToUtf8(const char16_t* s);  // text to be shown: a lone surrogate shows as U+FFFD
// A path kept in UTF-16 back to its bytes: U+DC80..U+DCFF are the bytes that were no UTF-8.
std::string utf16ToPath(const char16_t* s);
// The same into a buffer, cut at a whole character; no allocation (for frames of play).
void utf16ToUtf8(const char16_t* s, char* out, int capacity);

// ---- resources -------------------------------------------------------------
// Loads started while asynchronous loading is on are decoded by a worker;
// loadState() answers 1 while loading, 0 when ready, -1 when it failed.
// Handles are never 0 or negative on success; -1 is a failed synchronous load.
void setAsyncLoading(bool on);
int pendingLoads();
int loadState(int handle);
int loadTexture(const char* path);            // DDS, 32-bit uncompressed at least
int loadSound(const char* path, int voices);  // MP3 or WAV; voices = overlaps
bool textureSize(int tex, int& w, int& h);
// A load checks a picture; its texture is made from the file when first drawn and
// held until given back. Giving back what a screen no longer shows keeps the
// memory to one screen's pictures; asking ahead for the next screen's has them
// read by a worker and made in the spare time of the frames before they are drawn.
void releaseTexture(int tex);  // the pixels go back to the system; the next draw reads the file again
void prepareTexture(int tex);  // Window mode; offscreen each picture is made when first drawn

// ---- drawing (logical 800 x 600 pixels) ------------------------------------
enum class Blend { None = 0, Alpha = 1, Add = 2, Flicker = 10 };
void setBlend(Blend mode, int param);  // param 0..255
void setClip(int x1, int y1, int x2, int y2);
void clear();
void present();
void drawFilledBox(int x1, int y1, int x2, int y2, Color c);  // x2, y2 exclusive
void drawBox(int x1, int y1, int x2, int y2, Color c);        // outline
void drawLine(int x1, int y1, int x2, int y2, Color c);
// Source sub-rectangle (sx, sy, w, h) with its top-left at (x, y). transparent:
// honour the texture's alpha; flip: mirror left-right.
void drawRect(int x, int y, int sx, int sy, int w, int h, int tex, bool transparent, bool flip);
void drawTexture(int x, int y, int tex, bool transparent, bool flip);
// Sub-rectangle centred on (cx, cy), scaled and rotated (radians, clockwise).
void drawRectRotated(int cx, int cy, int sx, int sy, int w, int h, double scale, double angle, int tex,
                     bool transparent, bool flip);
// Whole texture with its own point (px, py) placed on (x, y), separate x/y
// scales, rotated about that point.
void drawRotatedPivot(int x, int y, int px, int py, double scaleX, double scaleY, double angle, int tex,
                      bool transparent, bool flip);
// Sub-rectangle stretched into the box (x1, y1)-(x2, y2).
void drawRectStretched(float x1, float y1, float x2, float y2, int sx, int sy, int w, int h, int tex, bool transparent);

// ---- text ------------------------------------------------------------------
// Fonts by face name; a face without Japanese falls back to any installed
// Japanese face. Text is UTF-8. Rendered texts are cached, so drawing the same
// text again in a later frame rasterises nothing.
constexpr int DefaultFont = -1;
// A font file of the game's own, used when no installed face covers Japanese;
// before init, so the kit's own dialogs get it too.
void setFallbackFont(const std::string& file);
int createFont(const char* face, int size, int thickness, int edgeWidth);  // -1 on failure
void drawText(int x, int y, const char* text, Color c, int font, Color edge);
void drawTextF(int x, int y, Color c, int font, Color edge, const char* fmt, ...) __attribute__((format(printf, 6, 7)));
int textWidth(const char* text, int font);

// ---- sound -----------------------------------------------------------------
enum class Play { Once, Loop };
void playSound(int snd, Play how);  // from the top, on a free voice (or the oldest)
void stopSound(int snd);
bool soundPlaying(int snd);
void setSoundVolume(int snd, int volume);  // 0..255; applies to playing voices too
void setSoundFrequency(int snd, int hz);   // playback rate; <= 0 restores the file's own
int soundFrequency(int snd);               // the file's own rate

// ---- offscreen mode: what tests and the headless runner drive ---------------
namespace offscreen {
struct InputRun {
    int frames = 0;         // how many frames this state is held
    std::bitset<256> keys;  // by scan code
    int pad = 0;            // pad-1 bits
    int mouseX = -1, mouseY = -1;  // the mouse over the picture; -1 off it
    int mouseButtons = 0;
    std::string typed;  // text typed on the run's first frame
    bool sameInputs(const InputRun& o) const {
        return keys == o.keys && pad == o.pad && mouseX == o.mouseX && mouseY == o.mouseY &&
               mouseButtons == o.mouseButtons && typed.empty() && o.typed.empty();
    }
};
// Frame k (counted from 0 by presents) reads the run covering k; after the
// script ends nothing is held.
void setInputScript(const std::vector<InputRun>& runs);
void setPadConnected(bool connected);                 // padCount() 1 or 0
void setFrameLimit(int frames);                       // processMessages() asks to quit after this many presents
void queueAnswer(bool yes);                           // askYesNo answers in order; an empty queue says Yes
void queueFile(const std::string& path);              // openFileDialog answers; "" cancels
void requestShot(int frame, const std::string& png);  // save the picture presented as frame N (1-based)
void setDrawEveryFrame(bool on);                      // off: draw calls only run in frames with a shot
int framesPresented();
const std::vector<std::string>& messageLog();  // every message box text, in order
bool saveScreenshot(const std::string& png);   // the back buffer as it is now
void setWindowActive(bool active);             // as if the window lost (false) or regained the keyboard
void reset();                                  // script, queues, shots, limit and log cleared
}  // namespace offscreen

}  // namespace kit
