// The open-file dialog drawn by the kit in the game window: the folders and the
// files matching the patterns of one folder, walked with the keys, the pad or
// the mouse.
#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/backend.h"
#include "platform/picklist.h"
#include "platform/textfit.h"

namespace kit::backend {

namespace {

namespace fs = std::filesystem;

// The panel is a fixed 720 by 540 box; the list shows at most Rows entries at a time, each RowH
// pixels tall.
constexpr int PanelW = 720, PanelH = 540, Margin = 16, TitleH = 34, RowH = 26, Rows = 13;
// The list starts below the title bar, the folder line and the filter line: 34 + 2·16 + 2·26 = 118
// pixels from the panel's top.
constexpr int ListTop = TitleH + 2 * Margin + 2 * RowH, ButtonW = 150, ButtonH = 36;
constexpr Color Panel = rgb(250, 246, 236), Border = rgb(70, 45, 30), Ink = rgb(40, 30, 24);
constexpr Color TitleBar = rgb(232, 140, 40), Paper = rgb(255, 255, 255), Faint = rgb(120, 100, 80);
constexpr Color Selected = rgb(255, 214, 150), Idle = rgb(222, 214, 200), Shade = rgb(0, 0, 0);
constexpr int ShadeAlpha = 150;
// Centres the panel on the screen. The click tests and the drawing both measure from this corner.
constexpr int PanelX = (ScreenW - PanelW) / 2, PanelY = (ScreenH - PanelH) / 2;

using Entry = PickEntry;

// Holds one folder's listing with the cursor and the first row shown. Every change of folder goes
// through enter(), which resets both.
class Picker {
public:
    Picker(const std::string& title, const std::string& filter, const std::string& pattern, fs::path start)
        : title_(title), filter_(filter), pattern_(pattern) {
        enter(std::move(start));
    }

    // True once the player chose a file or cancelled.
    bool step(const ModalEvent& e) {
        int count = int(entries_.size());
        switch (e.action) {
            case Action::Up:
            case Action::Down:
            case Action::PageUp:
            // Keys move the cursor by one row or by a page of Rows. select() clamps the result to
            // the list.
            case Action::PageDown: select(cursor_ + moveOf(e.action)); return false;
            // At the root, the parent of "/" is "/" itself, so Left lists the same folder again.
            case Action::Left: enter(folder_.parent_path()); return false;
            case Action::Right:
                // Right only goes into folders. It never chooses a file.
                if (cursor_ < count && entries_[size_t(cursor_)].folder) open();
                return false;
            // Each wheel notch scrolls three rows without moving the cursor. The bound keeps the
            // last page full: 20 entries allow scroll 0 to 7.
            case Action::Wheel: scroll_ = std::clamp(scroll_ + 3 * e.y, 0, std::max(0, count - Rows)); return false;
            // On an empty list, Confirm does nothing and the dialog stays open.
            case Action::Confirm: return cursor_ < count && open();
            case Action::Cancel:
            // Ends the dialog with chosen_ still empty, which pickFile takes as no choice.
            case Action::Close: return true;
            case Action::Click: return click(e.x, e.y);
            default: return false;
        }
    }

    void draw() const;
    const std::string& chosen() const { return chosen_; }
    std::string folder() const { return folder_.string(); }

private:
    static int moveOf(Action a) {
        // Any other action counts as PageDown, a page forward.
        return a == Action::Up ? -1 : a == Action::Down ? 1 : a == Action::PageUp ? -Rows : Rows;
    }

    void enter(fs::path folder) {
        // Forgets the last click, so a click in the new listing only selects and does not open.
        clicks_.forget();
        std::error_code error;
        fs::path canonical = fs::weakly_canonical(folder, error);
        // If the path cannot be resolved, it is kept as given.
        folder_ = error ? folder : canonical;
        // A deep folder keeps its end in view: the folder being looked at, not the root.
        folderLine_ = elideFront(folder_.string(), PanelW - 2 * Margin,
                                 [](const std::string& t) { return textWidth(t.c_str(), DialogFont); });
        entries_ = listForPicker(folder_.string(), pattern_);
        cursor_ = 0;
        scroll_ = 0;
    }

    void select(int row) {
        clicks_.forget();
        // Clamps to 0..size−1. On an empty list the cursor rests at 0.
        cursor_ = std::clamp(row, 0, std::max(0, int(entries_.size()) - 1));
        // Scrolls just enough to keep the cursor on screen. For example, cursor 20 with scroll 0
        // gives clamp(0, 8, 20) = 8, so rows 8 to 20 show.
        scroll_ = std::clamp(scroll_, cursor_ - Rows + 1, cursor_);
    }

    // A folder is entered; a file is the answer.
    bool open() {
        // Callers make sure cursor_ is below the entry count before calling.
        const Entry& e = entries_[size_t(cursor_)];
        if (e.folder) {
            enter(e.name == ".." ? folder_.parent_path() : folder_ / e.name);
            return false;
        }
        chosen_ = (folder_ / e.name).string();
        return true;
    }

    int rowAt(int x, int y) const {
        // Integer division truncates toward zero, so points just above the list also give row 0.
        // The inside test below rejects them.
        int row = (y - PanelY - ListTop) / RowH + scroll_;
        bool inside = x >= PanelX + Margin && x < PanelX + PanelW - Margin && y >= PanelY + ListTop &&
                      y < PanelY + ListTop + Rows * RowH;
        return inside && row < int(entries_.size()) ? row : -1;
    }

    static SDL_Rect button(int i) {
        // Button 1 (Cancel) sits at the right edge, at PanelX+554. Button 0 (Open) sits one button
        // width and one margin to its left, at PanelX+388.
        return SDL_Rect{PanelX + PanelW - Margin - (2 - i) * ButtonW - (1 - i) * Margin,
                        PanelY + PanelH - Margin - ButtonH, ButtonW, ButtonH};
    }

    static bool inside(const SDL_Rect& r, int x, int y) {
        return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
    }

    bool click(int x, int y) {
        if (inside(button(1), x, y)) return true;  // キャンセル
        // The Open button acts like Confirm.
        if (inside(button(0), x, y)) return cursor_ < int(entries_.size()) && open();
        int row = rowAt(x, y);
        if (row < 0) return false;
        // The first click on a row selects it. A second click on the same row, with nothing
        // between that makes clicks_ forget, opens it.
        cursor_ = row;
        return clicks_.click(row) && open();
    }

    std::string title_, filter_, pattern_;
    fs::path folder_;
    std::string folderLine_;  // the folder as shown
    std::vector<Entry> entries_;
    int cursor_ = 0, scroll_ = 0;
    RowClicks clicks_;
    std::string chosen_;
};

// Converts a width and height into the opposite corner that drawFilledBox takes.
void fill(const SDL_Rect& r, Color c) { drawFilledBox(r.x, r.y, r.x + r.w, r.y + r.h, c); }

void Picker::draw() const {
    // Dims the game behind the dialog, then turns blending off for the panel.
    setBlend(Blend::Alpha, ShadeAlpha);
    drawFilledBox(0, 0, ScreenW, ScreenH, Shade);
    setBlend(Blend::None, 255);
    // The box drawn 2 pixels larger than the panel leaves a 2-pixel border around it.
    fill(SDL_Rect{PanelX - 2, PanelY - 2, PanelW + 4, PanelH + 4}, Border);
    fill(SDL_Rect{PanelX, PanelY, PanelW, PanelH}, Panel);
    fill(SDL_Rect{PanelX, PanelY, PanelW, TitleH}, TitleBar);
    drawText(PanelX + 12, PanelY + 7, title_.c_str(), Paper, DialogFont, Paper);
    drawText(PanelX + Margin, PanelY + TitleH + Margin, folderLine_.c_str(), Ink, DialogFont, Ink);
    drawText(PanelX + Margin, PanelY + TitleH + Margin + RowH, filter_.c_str(), Faint, DialogFont, Faint);
    setClip(PanelX + Margin, PanelY + ListTop, PanelX + PanelW - Margin, PanelY + ListTop + Rows * RowH);
    for (int i = 0; i < Rows && scroll_ + i < int(entries_.size()); i++) {
        const Entry& e = entries_[size_t(scroll_ + i)];
        int y = PanelY + ListTop + i * RowH;
        if (scroll_ + i == cursor_) fill(SDL_Rect{PanelX + Margin, y, PanelW - 2 * Margin, RowH}, Selected);
        // Folders show in full-width brackets.
        std::string label = e.folder ? "［" + e.name + "］" : e.name;
        drawText(PanelX + Margin + 8, y + 3, label.c_str(), Ink, DialogFont, Ink);
    }
    setClip(0, 0, ScreenW, ScreenH);
    if (entries_.empty())
        drawText(PanelX + Margin + 8, PanelY + ListTop + 3, "（空のフォルダー）", Faint, DialogFont, Faint);
    const char* labels[] = {"開く", "キャンセル"};
    for (int i = 0; i < 2; i++) {
        SDL_Rect r = button(i);
        fill(r, i == 0 ? TitleBar : Idle);
        Color c = i == 0 ? Paper : Ink;
        drawText(r.x + (r.w - textWidth(labels[i], DialogFont)) / 2, r.y + 8, labels[i], c, DialogFont, c);
    }
}

}  // namespace

// "*.txt;*.lst" as the endings it asks for; "*" or nothing takes every file.
static std::vector<std::string> endings(const std::string& pattern) {
    std::vector<std::string> out;
    // Taking `at` up to and including the size keeps a trailing empty piece. A pattern ending in
    // ';' therefore adds an empty ending, which matches every name.
    for (size_t at = 0; at <= pattern.size();) {
        size_t end = std::min(pattern.find(';', at), pattern.size());
        std::string p = pattern.substr(at, end - at);
        // Only a leading '*' is stripped. "*.txt" becomes ".txt".
        out.push_back(p.rfind('*', 0) == 0 ? p.substr(1) : p);
        at = end + 1;
    }
    return out;
}

static bool matches(const std::string& name, const std::vector<std::string>& ends) {
    for (const std::string& e : ends)
        if (name.size() >= e.size() && !strcasecmp(name.c_str() + name.size() - e.size(), e.c_str())) return true;
    return false;
}

std::vector<PickEntry> listForPicker(const std::string& folderName, const std::string& pattern) {
    std::vector<std::string> ends = endings(pattern);
    fs::path folder(folderName);
    std::vector<PickEntry> out;
    std::error_code error;
    // An error opening or reading the folder stops the walk quietly. What was listed so far
    // (possibly nothing) is kept.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        // An entry that cannot be looked at (a link loop) is no folder, and the rest still list.
        std::error_code kindUnknown;
        bool isFolder = it->is_directory(kindUnknown);
        // Names starting with '.' are skipped. Folders are kept whatever the pattern.
        if (name.empty() || name[0] == '.' || (!isFolder && !matches(name, ends))) continue;
        out.push_back(PickEntry{name, isFolder});
    }
    std::sort(out.begin(), out.end(),
              [](const PickEntry& a, const PickEntry& b) { return a.folder != b.folder ? a.folder : a.name < b.name; });
    // "/home" has a parent and is not the root, so it gets a ".." row. "/" does not.
    if (folder.has_parent_path() && folder != folder.root_path()) out.insert(out.begin(), PickEntry{"..", true});
    return out;
}

bool pickFile(const std::string& title, const std::string& filter, const std::string& pattern, std::string& path) {
    fs::path start = path.empty() ? fs::path() : fs::path(path);
    std::error_code error;
    // A path that is not a folder, a file's path included, falls back to HOME, or to "/" when HOME
    // is unset or empty.
    if (start.empty() || !fs::is_directory(start, error)) {
        const char* home = std::getenv("HOME");
        start = home && *home ? home : "/";
    }
    Picker picker(title, filter, pattern, start);
    // Draws and feeds events to the picker until step() returns true.
    runModal([&] { picker.draw(); }, [&](const ModalEvent& e) { return picker.step(e); });
    // On cancel, `path` is left unchanged.
    if (picker.chosen().empty()) return false;
    path = picker.chosen();
    return true;
}

}  // namespace kit::backend
