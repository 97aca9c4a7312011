#pragma once
// The width of the system and of this program, for the window title.

// 0 unknown, 1 32-bit system, 2 32-bit program on a 64-bit system, 3 64-bit.
int GetOSBitness();
// The result from the system's native width (64, 32, or 0 when unknown) and
// the program's own width.
int BitnessFromWidths(int nativeWidth, int programWidth);

extern const char* const BitnessText[4];
