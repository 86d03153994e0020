// A message box drawn by the kit in the game window with the game's own face:
// caption, icon, lines of text and a row of buttons, answered with the keys,
// the pad or the mouse.
#include <algorithm>

#include "platform/backend.h"
#include "platform/textfit.h"

namespace kit::backend {

namespace {

// These are pixel sizes on the game picture, which the box layout below works from.
constexpr int Margin = 24, LineH = 28, TitleH = 34, IconW = 44;
constexpr int ButtonW = 132, ButtonH = 38, ButtonGap = 24;
constexpr int MinW = 380, MaxW = 780;
constexpr Color Panel = rgb(250, 246, 236), Border = rgb(70, 45, 30), Ink = rgb(40, 30, 24);
constexpr Color TitleBar = rgb(232, 140, 40), Paper = rgb(255, 255, 255);
constexpr Color Idle = rgb(222, 214, 200), Shade = rgb(0, 0, 0);
constexpr int ShadeAlpha = 150;

struct Layout {
    SDL_Rect panel;
    int textX, textY;
    int buttonsX, buttonsY;
};

// The widest box leaves room for a margin, the icon badge, a margin, the text, and a closing
// margin.
constexpr int TextMaxW = MaxW - IconW - 3 * Margin;
constexpr int ScreenGap = 10;  // the box keeps this much of the picture around it
// This is how many text lines fit once the screen gap, title bar, margins and button row are taken
// out of the picture height.
constexpr int MaxLines = (ScreenH - 2 * ScreenGap - TitleH - 3 * Margin - ButtonH) / LineH;

int dialogWidth(const std::string& s) { return textWidth(s.c_str(), DialogFont); }

// The text wrapped to the widest box; what the screen cannot hold ends in "…".
std::vector<std::string> fitLines(const std::string& text) {
    // Lines past MaxLines are dropped. The last kept line is wrapped again to a width that leaves
    // room for the ellipsis, and only its first piece is kept. An empty piece leaves the ellipsis
    // alone.
    std::vector<std::string> lines = wrapText(text, TextMaxW, dialogWidth);
    if (int(lines.size()) <= MaxLines) return lines;
    lines.resize(size_t(MaxLines));
    std::vector<std::string> cut = wrapText(lines.back(), TextMaxW - dialogWidth("…"), dialogWidth);
    lines.back() = (cut.empty() ? "" : cut[0]) + "…";
    return lines;
}

Layout layout(const std::vector<std::string>& lines, int buttons) {
    int textW = 0;
    for (const std::string& l : lines) textW = std::max(textW, dialogWidth(l));
    int buttonsW = buttons * ButtonW + (buttons - 1) * ButtonGap;
    // Worked example: three buttons need 3*132 + 2*24 = 444, plus margins 492. Text 200 wide needs
    // 200 + 44 + 72 = 316. The box is then 492, inside 380..780.
    int w = std::clamp(std::max(textW + IconW + 3 * Margin, buttonsW + 2 * Margin), MinW, MaxW);
    // The text area is at least as tall as the badge, so a one-line message still fits the icon.
    int h = TitleH + Margin + std::max(int(lines.size()) * LineH, IconW) + Margin + ButtonH + Margin;
    SDL_Rect p{(ScreenW - w) / 2, (ScreenH - h) / 2, w, h};
    // The text starts right of the badge, and the button row is centred and sits one margin above
    // the box's bottom edge.
    return Layout{p, p.x + 2 * Margin + IconW, p.y + TitleH + Margin, p.x + (w - buttonsW) / 2,
                  p.y + h - Margin - ButtonH};
}

SDL_Rect buttonRect(const Layout& l, int i) {
    return SDL_Rect{l.buttonsX + i * (ButtonW + ButtonGap), l.buttonsY, ButtonW, ButtonH};
}

// Edges are half-open, so adjacent rects never both claim a point. -1 outside every button leaves
// the focus unchanged in BoxChoice.
int buttonAt(const Layout& l, int buttons, int x, int y) {
    for (int i = 0; i < buttons; i++) {
        SDL_Rect r = buttonRect(l, i);
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return i;
    }
    return -1;
}

void fill(const SDL_Rect& r, Color c) { drawFilledBox(r.x, r.y, r.x + r.w, r.y + r.h, c); }

void centredText(const SDL_Rect& r, const char* s, Color c) {
    drawText(r.x + (r.w - textWidth(s, DialogFont)) / 2, r.y + (r.h - 20) / 2, s, c, DialogFont, c);
}

// The icon's meaning as a coloured badge with its sign.
void drawIconBadge(Icon icon, int x, int y) {
    Color badge = icon == Icon::Error ? rgb(200, 40, 40) : icon == Icon::Question ? rgb(40, 130, 60) : rgb(40, 90, 200);
    const char* sign = icon == Icon::Error ? "×" : icon == Icon::Question ? "？" : "ｉ";
    SDL_Rect r{x, y, IconW, IconW};
    fill(r, badge);
    centredText(r, sign, Paper);
}

void drawBox(const Layout& l, const std::string& caption, const std::vector<std::string>& lines, Icon icon,
             const std::vector<std::string>& buttons, int focus) {
    // The shade dims the whole picture under the box; blending goes back to none so the panel
    // draws opaque.
    setBlend(Blend::Alpha, ShadeAlpha);
    drawFilledBox(0, 0, ScreenW, ScreenH, Shade);
    setBlend(Blend::None, 255);
    const SDL_Rect& p = l.panel;
    // The border is a rectangle 2 pixels larger on each side, covered by the panel.
    fill(SDL_Rect{p.x - 2, p.y - 2, p.w + 4, p.h + 4}, Border);
    fill(p, Panel);
    fill(SDL_Rect{p.x, p.y, p.w, TitleH}, TitleBar);
    drawText(p.x + 12, p.y + (TitleH - 20) / 2, caption.c_str(), Paper, DialogFont, Paper);
    drawIconBadge(icon, p.x + Margin, l.textY);
    for (size_t i = 0; i < lines.size(); i++)
        drawText(l.textX, l.textY + int(i) * LineH, lines[i].c_str(), Ink, DialogFont, Ink);
    for (int i = 0; i < int(buttons.size()); i++) {
        SDL_Rect r = buttonRect(l, i);
        // The focused button gets a 3-pixel border frame and the title-bar colour.
        if (i == focus) fill(SDL_Rect{r.x - 3, r.y - 3, r.w + 6, r.h + 6}, Border);
        fill(r, i == focus ? TitleBar : Idle);
        centredText(r, buttons[i].c_str(), i == focus ? Paper : Ink);
    }
}

}  // namespace

int showBox(const std::string& caption, const std::string& text, Icon icon, const std::vector<std::string>& buttons,
            int cancelAnswer) {
    std::vector<std::string> lines = fitLines(text);
    Layout l = layout(lines, int(buttons.size()));
    // The draw and step lambdas share this by reference, so a focus change from an event shows in
    // the next frame.
    BoxChoice choice(int(buttons.size()), cancelAnswer);
    runModal([&] { drawBox(l, caption, lines, icon, buttons, choice.focus()); },
             [&](const ModalEvent& e) {
                 // Only pointer actions carry picture coordinates; for other actions, -1 keeps the
                 // focus where the keys put it.
                 int at = e.action == Action::Point || e.action == Action::Click
                              ? buttonAt(l, int(buttons.size()), e.x, e.y)
                              : -1;
                 return choice.apply(e.action, at);
             });
    // This is -1 if runModal returns without any event answering, for instance when its texture
    // cannot be made.
    return choice.answer();
}

}  // namespace kit::backend
