#pragma once
// What every fuzz target shares: a scratch folder in memory for the files a
// reader opens through the kit, the game's fatal ends turned into exceptions,
// and the kit started offscreen once with its message log cleared every run.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/fatal.h"
#include "app/folder.h"
#include "platform/kit.h"

namespace fuzz {

// The game ended with a message box: a correct answer to a bad file.
struct FatalEnd : std::runtime_error {
    int code;
    explicit FatalEnd(int c) : std::runtime_error("fatal end"), code(c) {}
};

inline void throwOnFatal(int code) { throw FatalEnd(code); }

// A folder of this process's own, in memory when the system has /dev/shm.
inline const std::string& scratch() {
    static const std::string dir = [] {
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        const std::filesystem::path d = base / ("kororin-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string() + "/";
    }();
    return dir;
}

// Rewritten in place, not truncated first: a 2 MB stage's pages stay in memory
// from run to run instead of being freed and taken again.
inline std::string writeFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratch() + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::pwrite(fd, data, size, 0) != ssize_t(size) || ::ftruncate(fd, off_t(size)) != 0) std::abort();
    ::close(fd);
    return path;
}

inline std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    return writeFile(name, bytes.data(), bytes.size());
}

// Once per process: offscreen kit, game folder = scratch, fatal ends throw.
// With startKit the kit is initialised too (for targets that play frames).
inline void setUp(bool startKit = false) {
    static bool done = false;
    if (done) return;
    done = true;
    kit::offscreen::reset();
    if (!kit::selectMode(kit::Mode::Offscreen)) std::abort();
    if (startKit && !kit::init("kororin-fuzz")) std::abort();
    kit::offscreen::setDrawEveryFrame(false);
    setGameFolder(scratch());
    kit::setWorkingFolder(scratch());
    setFatalHandler(throwOnFatal);
    std::atexit([] { std::filesystem::remove_all(scratch()); });
}

// Between runs: no message, answer or script left over from the last input.
inline void nextRun() {
    kit::offscreen::reset();
    kit::offscreen::setDrawEveryFrame(false);
}

// A small reader over the fuzzer's bytes: zeros once they run out.
struct Bytes {
    const uint8_t* data;
    size_t size, at = 0;
    uint8_t u8() { return at < size ? data[at++] : 0; }
    uint16_t u16() { return uint16_t(u8() | u8() << 8); }
    size_t left() const { return size - at; }
    const uint8_t* rest() const { return data + at; }
};

}  // namespace fuzz
