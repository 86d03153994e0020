#pragma once
#include <unistd.h>
// Shared fixtures for the stage tests: fatal exits turned into exceptions, the
// kit in offscreen mode so message boxes are logged, and map-building helpers.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/fatal.h"
#include "platform/kit.h"
#include "stage/stage_file.h"

struct FatalExit : std::runtime_error {
    int code;
    explicit FatalExit(int c) : std::runtime_error("fatal exit"), code(c) {}
};

inline void throwOnFatal(int code) { throw FatalExit(code); }

// Runs f, expecting a fatal exit -1 after exactly the given message box.
template <typename F>
void expectFatal(F f, const char* message) {
    const size_t before = kit::offscreen::messageLog().size();
    try {
        f();
        ADD_FAILURE() << "expected a fatal exit";
    } catch (const FatalExit& e) {
        EXPECT_EQ(e.code, -1);
    }
    const auto& log = kit::offscreen::messageLog();
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back(), message);
}

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kit::selectMode(kit::Mode::Offscreen));
        setFatalHandler(throwOnFatal);
        std::memset(loadedTileLayer, 0, sizeof loadedTileLayer);
        std::memset(loadedObjectLayer, 0, sizeof loadedObjectLayer);
    }
    void TearDown() override { setFatalHandler(nullptr); }

    // Cell (c, r), both counted from 1, in the load buffers.
    static void putObject(int c, int r, int code) { loadedObjectLayer[(r - 1) * 1024 + (c - 1)] = uint8_t(code); }
    static void putTile(int c, int r, int code) { loadedTileLayer[(r - 1) * 1024 + (c - 1)] = uint8_t(code); }

    // A fresh folder for files a test writes.
    static std::string tempFolder(const std::string& name) {
        const auto dir =
            std::filesystem::temp_directory_path() / ("kororin-stage-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir.string() + "/";
    }

    static void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};
