#pragma once
// What the file picker lists of a folder: ".." unless at the root, then the
// folders, then the files whose names end as the patterns ask ("*.txt;*.lst",
// any case; "*" takes all), each group by name; hidden entries left out. No
// SDL here, so tests call it directly.
#include <string>
#include <vector>

namespace kit::backend {

struct PickEntry {
    std::string name;
    bool folder;
    bool operator==(const PickEntry&) const = default;
};

std::vector<PickEntry> listForPicker(const std::string& folder, const std::string& pattern);

}  // namespace kit::backend
