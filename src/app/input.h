#pragma once
// The input table: every input the game reads, for both control methods.
// A press is "held now and not held on the previous frame"; the reader keeps
// the previous state in a latch it refreshes on every frame it runs.

enum ControlMethodKind { Keyboard = 0, Controller = 1 };
extern int ControlMethod;

enum InputRole { InLeft, InRight, InUp, InDown, InJump, InConfirm, InAction, InPause, InputRoleCount };

// DirectInput scan codes of the keys the game reads.
constexpr int KeyEsc = 1, KeyTab = 15, KeyEnter = 28, KeyZ = 44, KeyX = 45;
constexpr int KeyUp = 200, KeyLeft = 203, KeyRight = 205, KeyDown = 208;

bool escHeld();  // Esc works with either method
bool inputHeld(InputRole role);
// True on a press; refreshes the latch.
bool inputPressed(InputRole role, int& latch);

// Z, X, button 1 and button 2 are latched once for the hero, the stage flow and
// the menus together; this gives the latch of the physical input behind a role.
int& sharedLatch(InputRole role);

// Every latch of this thread: the route finder keeps them with the play it saves
// and restores. Each thread has its own, so a search beside the game presses
// nothing of the player's.
struct InputLatches {
    int z, x, button1, button2, enter;
    int roles[InputRoleCount];
};
InputLatches& inputLatches();

// A thread that plays by itself (the route finder) holds roles, not devices:
// from this call on, inputHeld on this thread reads the bits 1 << role given;
// -1 reads the keyboard or the pad again.
void holdRolesOnThisThread(int roleBits);
