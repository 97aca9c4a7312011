#pragma once
// The line settings of a serial device on termios, in the terms of the COM
// port setup library's device-control record. Kept in its own file: the
// kernel's termios2 header clashes with <termios.h>.
#include <cstddef>

struct ParvexDeviceControl;

namespace serialdev {

// Reads the device's current settings; false when fd is no terminal.
bool ReadControl(int fd, ParvexDeviceControl& control);
// Applies the record in raw mode (no echo, no CR/LF translation, reads
// return at once). false for values the line can't take (a rate of 0 or
// beyond 31 bits, data bits outside 5 to 8, parity other than none, odd and
// even, one and a half stop bits) or when the device refuses them.
bool WriteControl(int fd, const ParvexDeviceControl& control);
// Drops both queues.
bool Purge(int fd);
bool DropOutput(int fd);
bool SetDtr(int fd, bool raised);
// Bytes written but not yet sent; -1 when unknown.
int OutputPending(int fd);

}  // namespace serialdev
