#pragma once
// Where the console's last row stands, so that the row telling of lost
// output stands on a row of its own and the text on the two sides of the
// gap never reads as one line.
#include <cstdint>
#include <string>
#include <string_view>

class clLostOutputMarker {
public:
    // Text that goes to the console after everything followed so far.
    void Follow(std::u16string_view text);
    // The row saying that units of output were lost, in the program's
    // language, ended; a line feed first ends a row still open.
    std::u16string LostMark(uint64_t units) const;

private:
    bool Open = false;  // every control unit shows as a line end
};
