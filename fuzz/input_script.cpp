// Input scripts and replays: any text is read or refused with its line, and
// whatever is read writes back as a script that reads the same.
#include <cstdlib>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const InputScript script = parseInputScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!script.error.empty()) {
        if (script.error.compare(0, 5, "line ") != 0) std::abort();
        return 0;
    }
    const InputScript again = parseInputScript(formatInputScript(script.runs));
    if (!again.error.empty() || again.runs.size() != script.runs.size()) std::abort();
    for (size_t i = 0; i < script.runs.size(); i++)
        if (again.runs[i].frames != script.runs[i].frames || again.runs[i].keys != script.runs[i].keys ||
            again.runs[i].pad != script.runs[i].pad)
            std::abort();
    if (scriptFrames(again.runs) != scriptFrames(script.runs)) std::abort();
    return 0;
}
