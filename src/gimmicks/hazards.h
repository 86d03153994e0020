#pragma once
// Poison gas and the rising magma lake.
#include "state/attempt.h"

// Trigger codes in the cells on screen start the magma (71) or a gas (72 left,
// 73 above, 74 below); a later gas trigger in the same scan takes over.
void scanHazardTriggers();
void stepGas();    // the gas moves (backs away after a clear) and poisons the hero it reaches
void stepMagma();  // the lake rises faster and faster (sinks after a clear) and burns the hero it reaches
void drawGas();
void drawMagma();

enum GasMode { NoGas = 0, GasFromLeft = 1, GasFromAbove = 2, GasFromBelow = 3 };

// Where a hazard's reference lies against the screen (offsets are negative) and how it moves.
constexpr float GasLeftBehind = 1600, GasLeftReach = 1500;  // band width; poisoned 100 px inside
constexpr float GasAboveBehind = 800, GasAboveReach = 500;
constexpr float GasBelowBelow = 800, GasBelowReach = 100;
constexpr float MagmaBelow = 800;  // 200 px under the screen's bottom edge
constexpr float MagmaStartSpeed = -1.25f, MagmaSpeedUp = 0.002f, MagmaTopSpeed = -2.0f, MagmaSinkSpeed = 4.0f;
constexpr float MagmaShake = 12;
