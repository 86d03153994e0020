// kororin-content: builds Data.bin from the sources in assets/, and reports on
// the sounds of a built archive.
//   kororin-content build --assets DIR --out Data.bin [--add Data/Map/X.krdbsd=FILE]...
//   kororin-content report Data.bin
#include <zip.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "art/art.h"
#include "audiofile.h"
#include "dds.h"
#include "odai.h"
#include "score.h"
#include "sounds.h"
#include "synth.h"
#include "zipfile.h"

namespace {

// The texture count the game expects; buildTextures only warns when it differs.
constexpr int TextureCount = 54;
// 0.005 of full scale is about 164 in 16-bit sample units, so a channel averaging 200 fails.
constexpr double MaxMeanLevel = 0.005;  // of full scale: a sound swings round zero, or it clicks when it starts

// Reads the whole file as bytes; returns false only when it cannot be opened.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// ---- build -------------------------------------------------------------------

struct Build {
    // Set before any job starts and only read by jobs, so it is not locked.
    std::string assets;
    // Guards entries and errors, which jobs on several threads append to through add and fail.
    std::mutex lock;
    // Entries arrive in whatever order the jobs finish.
    std::vector<zipfile::Entry> entries;
    std::vector<std::string> errors;

    void add(std::string name, std::vector<uint8_t> data) {
        std::lock_guard<std::mutex> g(lock);
        entries.push_back({std::move(name), std::move(data)});
    }
    void fail(std::string what) {
        std::lock_guard<std::mutex> g(lock);
        errors.push_back(std::move(what));
    }
};

void buildTextures(Build& b) {
    std::vector<art::Image> images = art::makeAllTextures(b.assets);
    if (images.size() != TextureCount)
        std::fprintf(stderr,
                     "kororin-content: warning: %zu of %d textures drawn; the game will not load this Data.bin\n",
                     images.size(), TextureCount);
    for (const art::Image& img : images) {
        // dds::encode reads w*h pixels, so an image whose pixel vector does not match its size is
        // reported and skipped.
        if (img.w <= 0 || img.h <= 0 || img.rgba.size() != size_t(img.w) * img.h) {
            b.fail("texture " + img.name + ": pixel count does not match its size");
            continue;
        }
        b.add("Data/Texture/" + img.name + ".dds", dds::encode(img.w, img.h, img.rgba));
    }
}

// Score -> samples -> file, then decoded back: a gapless decoder must return
// exactly the samples that went in, or loops would click.
void buildSound(Build& b, const std::string& scorePath, const std::string& entry, bool mp3, int channels, int rate) {
    std::string text, error;
    score::Song song;
    if (!readFile(scorePath, text)) return b.fail(scorePath + ": cannot read the score");
    if (!score::parse(text, scorePath, song, error)) return b.fail(error);
    // These exact samples feed both the level check and the round-trip comparison.
    std::vector<int16_t> pcm = synth::toPcm16(synth::render(song, channels, rate));
    for (int c = 0; c < channels; c++) {
        double sum = 0;
        // Channel c's samples are every channels-th value from index c; the sum is divided by the
        // frame count and by 32768 to give the mean as a fraction of full scale.
        for (size_t i = size_t(c); i < pcm.size(); i += size_t(channels)) sum += pcm[i];
        double mean = sum / double(pcm.size() / size_t(channels)) / 32768;
        if (std::abs(mean) > MaxMeanLevel)
            return b.fail(entry + ": channel " + std::to_string(c + 1) + " averages " + std::to_string(100 * mean) +
                          " % of full scale");
    }
    std::vector<uint8_t> file =
        mp3 ? audiofile::encodeMp3(pcm, channels, rate) : audiofile::encodeWav(pcm, channels, rate);
    audiofile::Decoded back;
    // The file is decoded with its matching decoder; one that fails, or changes length, channel
    // count or rate, is rejected instead of added.
    if (!(mp3 ? audiofile::decodeMp3(file, back, error) : audiofile::decodeWav(file, back, error)))
        return b.fail(entry + ": does not decode: " + error);
    if (back.pcm.size() != pcm.size() || back.channels != channels)
        return b.fail(entry + ": decodes to " + std::to_string(back.pcm.size()) + " samples, not " +
                      std::to_string(pcm.size()) + " (gapless trimming lost)");
    if (back.rate != rate)
        return b.fail(entry + ": decodes at " + std::to_string(back.rate) + " Hz, not " + std::to_string(rate));
    b.add(entry, std::move(file));
}

void buildOdai(Build& b) {
    std::string path = b.assets + "/odai/OdaiInfo.txt", text, error;
    std::vector<uint8_t> utf16;
    if (!readFile(path, text)) return b.fail(path + ": cannot read");
    // odai::convert fills the utf16 buffer, which is stored under a fixed entry name.
    if (!odai::convert(text, utf16, error)) return b.fail(error);
    b.add("Data/Odai/OdaiInfo.txt", std::move(utf16));
}

// Runs the jobs on every core; each job writes only through Build.
void runJobs(const std::vector<std::function<void()>>& jobs) {
    // Each worker claims the next unclaimed index, so every job runs once and a slow job does not
    // hold up the rest.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) jobs[i]();
    };
    std::vector<std::thread> threads;
    // hardware_concurrency may return 0; the clamp makes that 1 and caps the pool at 8 threads,
    // counting the calling thread, which runs a worker too.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned i = 1; i < n; ++i) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
}

int build(const std::vector<std::string>& args) {
    Build b;
    std::string out;
    std::vector<std::pair<std::string, std::string>> extra;  // entry name, file on disk
    // Options come in name and value pairs; the loop stops before a lone trailing argument, which
    // the odd-size check below rejects.
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--assets")
            b.assets = args[i + 1];
        else if (args[i] == "--out")
            out = args[i + 1];
        else if (args[i] == "--add" && args[i + 1].find('=') != std::string::npos) {
            size_t eq = args[i + 1].find('=');
            extra.emplace_back(args[i + 1].substr(0, eq), args[i + 1].substr(eq + 1));
        } else {
            std::fprintf(stderr, "kororin-content: unknown option %s\n", args[i].c_str());
            return 2;
        }
    }
    // Exit codes: 2 for usage errors, 1 for build failures, 0 for success.
    if (b.assets.empty() || out.empty() || args.size() % 2) {
        std::fprintf(stderr, "usage: kororin-content build --assets DIR --out Data.bin [--add NAME=FILE]...\n");
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    // The longest jobs first, so the cores finish together.
    std::vector<std::function<void()>> jobs;
    // Jobs capture b by reference and each table row by value; b outlives runJobs, which joins
    // every thread before returning.
    for (const sounds::BgmFile& bgm : sounds::BgmFiles)
        jobs.push_back([&b, bgm] {
            buildSound(b, b.assets + "/audio/music/" + bgm.name + ".score",
                       std::string("Data/Bgm/") + bgm.name + ".mp3", true, 2, bgm.rate);
        });
    jobs.push_back([&b] { buildTextures(b); });
    for (const sounds::SeFile& se : sounds::SeFiles)
        jobs.push_back([&b, se] {
            buildSound(b, b.assets + "/audio/se/" + se.name + ".score",
                       std::string("Data/Se/") + se.name + "." + se.type, std::string(se.type) == "mp3", 1,
                       sounds::SeRate);
        });
    jobs.push_back([&b] { buildOdai(b); });
    for (const auto& entry : extra)
        jobs.push_back([&b, name = entry.first, path = entry.second] {
            std::string data;
            if (!readFile(path, data)) return b.fail(path + ": cannot read");
            b.add(name, std::vector<uint8_t>(data.begin(), data.end()));
        });
    runJobs(jobs);

    // Sorted so the error list reads the same whatever order the threads reported in.
    std::sort(b.errors.begin(), b.errors.end());
    for (const std::string& e : b.errors) std::fprintf(stderr, "kororin-content: error: %s\n", e.c_str());
    // Any error returns before zipfile::write, so nothing is written to out.
    if (!b.errors.empty()) return 1;
    std::string error;
    if (!zipfile::write(std::move(b.entries), out, error)) {
        std::fprintf(stderr, "kororin-content: error: cannot write the archive: %s\n", error.c_str());
        return 1;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The size is read back from disk after writing.
    std::printf("kororin-content: %s, %ju bytes, built in %.1f s\n", out.c_str(),
                std::uintmax_t(std::filesystem::file_size(out)), secs);
    return 0;
}

// ---- report ------------------------------------------------------------------

bool readEntry(zip_t* z, const std::string& name, std::vector<uint8_t>& out) {
    zip_stat_t st;
    // The stat gives the uncompressed size; the entry is read in one call and a short read counts
    // as failure.
    if (zip_stat(z, name.c_str(), 0, &st) != 0) return false;
    zip_file_t* f = zip_fopen(z, name.c_str(), 0);
    if (!f) return false;
    out.resize(size_t(st.size));
    bool ok = zip_fread(f, out.data(), st.size) == zip_int64_t(st.size);
    zip_fclose(f);
    return ok;
}

void reportRow(zip_t* z, const std::string& name, const std::string& file, bool loop, int& missing) {
    std::vector<uint8_t> bytes;
    audiofile::Decoded d;
    std::string error;
    const std::string entry = file;
    bool mp3 = file.ends_with(".mp3");
    // An absent or undecodable entry yields a MISSING row and increments missing, which report
    // turns into exit code 1.
    if (!readEntry(z, entry, bytes) ||
        !(mp3 ? audiofile::decodeMp3(bytes, d, error) : audiofile::decodeWav(bytes, d, error))) {
        std::printf("| %s | %s | MISSING or unreadable %s | | | | | |\n", name.c_str(), file.c_str(), error.c_str());
        ++missing;
        return;
    }
    std::vector<float> f(d.pcm.begin(), d.pcm.end());
    // Samples are scaled to floats in -1..1 for synth::measure.
    for (float& s : f) s /= 32768.0f;
    synth::Loudness l = synth::measure(f.data(), f.size(), d.channels, d.rate, loop);
    size_t frames = d.pcm.size() / d.channels;
    std::string loopText = loop ? "0 – " + std::to_string(frames) + " (whole file)" : "plays once";
    // substr(5) drops the leading "Data/", so "Data/Se/X.wav" shows as "Se/X.wav".
    std::printf("| %s | %s | %d Hz | %.3f s (%zu) | %s | %s | %.1f | %.1f |\n", name.c_str(), file.substr(5).c_str(),
                d.rate, double(frames) / d.rate, frames, d.channels == 1 ? "mono" : "stereo", loopText.c_str(), l.rmsDb,
                l.peakDb);
}

int report(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: kororin-content report Data.bin\n");
        return 2;
    }
    int err = 0;
    zip_t* z = zip_open(args[0].c_str(), ZIP_RDONLY, &err);
    if (!z) {
        std::fprintf(stderr, "kororin-content: cannot open %s as a ZIP archive\n", args[0].c_str());
        return 1;
    }
    int missing = 0;
    std::printf("| Sound | File | Rate | Length (samples) | Channels | Loop (samples) | Loudness dBFS | Peak dBFS |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const sounds::BgmFile& bgm : sounds::BgmFiles)
        reportRow(z, bgm.name, std::string("Data/Bgm/") + bgm.name + ".mp3", std::string(bgm.name) != "StaffCredit",
                  missing);
    for (const sounds::SeFile& se : sounds::SeFiles)
        reportRow(z, se.name, std::string("Data/Se/") + se.name + "." + se.type, false, missing);
    int textures = 0;
    // Counts entries whose name starts with Data/Texture/.
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        textures += std::string(zip_get_name(z, i, 0)).starts_with("Data/Texture/");
    std::printf("\nLoudness: whole-file RMS for looping music, loudest 100 ms RMS for one-shots.\n");
    std::printf("%d textures, %lld entries in all.\n", textures, (long long)zip_get_num_entries(z, 0));
    zip_close(z);
    return missing ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // args skips the program name and the command; with no command argc is 1 and args is empty.
    std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "build") return build(args);
    if (command == "report") return report(args);
    std::fprintf(stderr,
                 "usage: kororin-content build --assets DIR --out Data.bin [--add NAME=FILE]...\n"
                 "       kororin-content report Data.bin\n");
    return 2;
}
