#pragma once
// The one way out after a fatal error: the message box has been shown by the
// caller; this shuts the kit down and ends the process with the given code.

[[noreturn]] void fatalExit(int code);

// Tests replace the exit with a handler of their own (which must not return:
// it throws or longjmps). nullptr restores the real exit.
void setFatalHandler(void (*handler)(int code));
