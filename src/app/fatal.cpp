/*
 * Ends the process after a fatal error by running any test handler, then shutting down the kit,
 * then calling std::exit.
 */
#include "app/fatal.h"

#include <cstdlib>

#include "platform/kit.h"

static void (*fatalHandler)(int) = nullptr;

void setFatalHandler(void (*handler)(int code)) { fatalHandler = handler; }

void fatalExit(int code) {
    if (fatalHandler) fatalHandler(code);
    kit::shutdown();
    std::exit(code);
}
