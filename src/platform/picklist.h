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

// The mouse on the picker's rows: a click selects its row, a second click on
// the row the last click selected opens it (a double click is such a pair).
// Anything else that moves the selection (keys, a new folder) is forgotten.
class RowClicks {
public:
    bool click(int row) {
        bool opens = row == last_;
        last_ = row;
        return opens;
    }
    void forget() { last_ = -1; }

private:
    int last_ = -1;
};

}  // namespace kit::backend
