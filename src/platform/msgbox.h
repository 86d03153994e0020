#pragma once
// What the kit's dialogs understand of the player, and which button a message
// box's answer picks. No SDL here, so tests drive it directly.
namespace kit::backend {

enum class Action { None, Left, Right, Up, Down, PageUp, PageDown, Confirm, Cancel, Point, Click, Wheel, Close };

// Focus moves along the row with left and right (up and down too) and stays at
// its ends; confirm takes the focused button; cancel and closing take the
// cancel answer; the mouse focuses the button under it and a click takes it.
class BoxChoice {
public:
    BoxChoice(int buttons, int cancelAnswer) : buttons_(buttons), cancel_(cancelAnswer) {}

    // at: the button under the mouse for Point and Click, else -1. True once answered.
    bool apply(Action a, int at) {
        if ((a == Action::Point || a == Action::Click) && at >= 0) focus_ = at;
        if (a == Action::Left || a == Action::Up) focus_ = focus_ > 0 ? focus_ - 1 : 0;
        if (a == Action::Right || a == Action::Down) focus_ = focus_ + 1 < buttons_ ? focus_ + 1 : focus_;
        if (a == Action::Confirm || (a == Action::Click && at >= 0)) answer_ = focus_;
        if (a == Action::Cancel || a == Action::Close) answer_ = cancel_;
        return answer_ >= 0;
    }
    int focus() const { return focus_; }
    int answer() const { return answer_; }  // -1 until answered

private:
    int buttons_, cancel_;
    int focus_ = 0, answer_ = -1;
};

// The pointer counts as moved only when it is reported somewhere other than
// where it was: a window or box opening under a resting pointer gets a report
// of the pointer where it already rests, and that must not take the focus the
// keys chose. The first report, where nothing is known yet, only learns.
class PointerWatch {
public:
    void rest(int x, int y) {
        known_ = true;
        x_ = x;
        y_ = y;
    }
    bool moved(int x, int y) {
        bool m = known_ && (x != x_ || y != y_);
        rest(x, y);
        return m;
    }

private:
    bool known_ = false;
    int x_ = 0, y_ = 0;
};

}  // namespace kit::backend
