/*
 * Translates between the device-control record and the kernel's termios2 by ioctl calls on an open
 * descriptor. WriteControl reads the device's present settings, lets ToLineSettings overwrite the
 * parts that the record covers, writes them back and then sets the modem lines from ModemLinesOf.
 * The functions keep no state of their own; failures come back as false or -1.
 */
#include "app/ports/serial_device.h"

// Only the kernel's own termios definitions: <termios.h> would clash.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "parvex.h"

namespace serialdev {

namespace {

// Largest value of a signed 32-bit int, 2147483647: a negative int stored in the unsigned record,
// such as -1 as 4294967295, lies above it and is refused.
constexpr unsigned kRateMax = 0x7FFFFFFF;

// Reads errno, so it has to be called straight after the failed ioctl, before another call can
// change it.
bool NoModemLines() { return errno == ENOTTY || errno == EINVAL; }

}  // namespace

int OpenExclusive(const std::string& path) {
    if (path.empty()) return -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // The lock belongs to this one open, so a second open conflicts even within the same process,
    // and it still works where TIOCEXCL answers ENOTTY. LOCK_NB makes a held device fail at once
    // instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void Close(int fd) {
    if (fd < 0) return;
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

bool ReadControl(int fd, ParvexDeviceControl& control) {
    termios2 t{};
    if (::ioctl(fd, TCGETS2, &t) != 0) return false;
    control.BaudRate = t.c_ospeed;
    switch (t.c_cflag & CSIZE) {
        case CS5: control.ByteSize = 5; break;
        case CS6: control.ByteSize = 6; break;
        case CS7: control.ByteSize = 7; break;
        default: control.ByteSize = 8; break;
    }
    control.Parity = !(t.c_cflag & PARENB) ? PARVEX_PARITY_NONE
                     : (t.c_cflag & PARODD) ? PARVEX_PARITY_ODD
                                            : PARVEX_PARITY_EVEN;
    control.StopBits = (t.c_cflag & CSTOPB) ? PARVEX_STOPBITS_TWO : PARVEX_STOPBITS_ONE;
    control.OutxCtsFlow = (t.c_cflag & CRTSCTS) ? 1 : 0;
    control.OutX = (t.c_iflag & IXON) ? 1 : 0;
    control.InX = (t.c_iflag & IXOFF) ? 1 : 0;
    // Opening raises both lines; a device without modem lines reads so too.
    int lines = TIOCM_RTS | TIOCM_DTR;
    if (::ioctl(fd, TIOCMGET, &lines) != 0) lines = TIOCM_RTS | TIOCM_DTR;
    // Hardware flow control is tested first: the line then moves RTS itself, so its momentary
    // level says nothing about the setting.
    control.RtsControl = (t.c_cflag & CRTSCTS)     ? PARVEX_RTS_CONTROL_HANDSHAKE
                         : (lines & TIOCM_RTS) != 0 ? PARVEX_RTS_CONTROL_ENABLE
                                                    : PARVEX_RTS_CONTROL_DISABLE;
    control.DtrControl = (lines & TIOCM_DTR) != 0 ? PARVEX_DTR_CONTROL_ENABLE : PARVEX_DTR_CONTROL_DISABLE;
    return true;
}

bool ToLineSettings(const ParvexDeviceControl& control, termios2& t) {
    if (control.BaudRate == 0 || control.BaudRate > kRateMax) return false;
    if (control.ByteSize < 5 || control.ByteSize > 8) return false;
    if (control.Parity > PARVEX_PARITY_EVEN) return false;
    if (control.StopBits != PARVEX_STOPBITS_ONE && control.StopBits != PARVEX_STOPBITS_TWO) return false;

    // Raw mode: bytes pass unchanged both ways.
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON |
                                        IXOFF | IXANY | INPCK);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // The input rate bits sit IBSHIFT above the output ones; both sets are cleared so that the
    // BOTHER put in below stands alone.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
    // CLOCAL ignores the carrier line, so a device that raises no carrier can still be used; CREAD
    // turns the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    // ByteSize was checked to be 5 to 8, so the index stays within 0 to 3: 7 data bits give
    // sizes[2], which is CS7.
    t.c_cflag |= sizes[control.ByteSize - 5];
    if (control.Parity != PARVEX_PARITY_NONE) t.c_cflag |= PARENB;
    if (control.Parity == PARVEX_PARITY_ODD) t.c_cflag |= PARODD;
    if (control.StopBits == PARVEX_STOPBITS_TWO) t.c_cflag |= CSTOPB;
    if (control.OutxCtsFlow || control.RtsControl == PARVEX_RTS_CONTROL_HANDSHAKE) t.c_cflag |= CRTSCTS;
    if (control.OutX) t.c_iflag |= IXON;
    if (control.InX) t.c_iflag |= IXOFF;
    // Any rate, standard or not.
    t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = control.BaudRate;
    t.c_ospeed = control.BaudRate;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return true;
}

ModemLines ModemLinesOf(const ParvexDeviceControl& control) {
    ModemLines lines;
    if (control.RtsControl == PARVEX_RTS_CONTROL_DISABLE) lines.lower |= TIOCM_RTS;
    if (control.RtsControl == PARVEX_RTS_CONTROL_ENABLE) lines.raise |= TIOCM_RTS;
    if (control.DtrControl == PARVEX_DTR_CONTROL_DISABLE) lines.lower |= TIOCM_DTR;
    if (control.DtrControl == PARVEX_DTR_CONTROL_ENABLE) lines.raise |= TIOCM_DTR;
    return lines;
}

bool WriteControl(int fd, const ParvexDeviceControl& control) {
    termios2 t{};
    // t starts from the device's own settings, so flags that ToLineSettings doesn't name survive.
    // A refused record leaves the device as it was, because nothing is written before this check.
    if (::ioctl(fd, TCGETS2, &t) != 0 || !ToLineSettings(control, t)) return false;
    if (::ioctl(fd, TCSETS2, &t) != 0) return false;
    const ModemLines lines = ModemLinesOf(control);
    if (lines.raise != 0 && ::ioctl(fd, TIOCMBIS, &lines.raise) != 0 && !NoModemLines()) return false;
    if (lines.lower != 0 && ::ioctl(fd, TIOCMBIC, &lines.lower) != 0 && !NoModemLines()) return false;
    return true;
}

bool Purge(int fd) { return ::ioctl(fd, TCFLSH, TCIOFLUSH) == 0; }

bool DropOutput(int fd) { return ::ioctl(fd, TCFLSH, TCOFLUSH) == 0; }

bool SetDtr(int fd, bool raised) {
    const int bits = TIOCM_DTR;
    return ::ioctl(fd, raised ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

int OutputPending(int fd) {
    int pending = 0;
    return ::ioctl(fd, TIOCOUTQ, &pending) == 0 ? pending : -1;
}

}  // namespace serialdev
