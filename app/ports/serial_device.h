#pragma once
// The line settings of a serial device on termios, in the terms of the COM
// port setup library's device-control record. Kept in its own file: the
// kernel's termios2 header clashes with <termios.h>.
#include <cstddef>
#include <string>

struct ParvexDeviceControl;
struct termios2;

namespace serialdev {

// Opens the device for exclusive use: no second opener, in this process or
// another (a device that is no terminal can only be locked, not marked).
// -1 when it can't be opened or another holds it.
int OpenExclusive(const std::string& path);
// Gives the exclusive mark up and closes: the mark would outlive the close
// while the other side keeps a pseudo-terminal, and refuse the next open.
void Close(int fd);

// Reads the device's current settings; false when fd is no terminal.
bool ReadControl(int fd, ParvexDeviceControl& control);
// Turns the device's current settings t into those of the record in raw
// mode (no echo, no CR/LF translation, reads return at once). false for
// values the line can't take: a rate of 0 or beyond 31 bits, data bits
// outside 5 to 8, parity other than none, odd and even, one and a half stop
// bits.
bool ToLineSettings(const ParvexDeviceControl& control, termios2& t);
// Modem lines (TIOCM_ bits) that the record's RTS and DTR controls raise
// and lower; RTS under hardware flow control is left to the line.
struct ModemLines {
    int raise = 0;
    int lower = 0;
};
ModemLines ModemLinesOf(const ParvexDeviceControl& control);
// Applies the record: line settings, then modem lines (a device without
// modem lines, such as a pseudo-terminal, is no error).
bool WriteControl(int fd, const ParvexDeviceControl& control);
// Drops both queues.
bool Purge(int fd);
bool DropOutput(int fd);
bool SetDtr(int fd, bool raised);
// Bytes written but not yet sent; -1 when unknown.
int OutputPending(int fd);

}  // namespace serialdev
