#pragma once
// The game names keys by the DirectInput scan-code numbers (Esc 1, Enter 28,
// arrows 200/203/205/208); SDL names them by USB usage. One table joins them.

namespace kit::scancodes {

// SDL scancode (USB HID usage) of a game scan code; 0 when the game code names no key.
int toSdl(int scanCode);

}  // namespace kit::scancodes
