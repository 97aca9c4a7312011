#pragma once
// Where the port list comes from: the names of the serial ports, and the
// descriptions of the present port devices paired with their port names.
// Names are relative to /dev ("ttyUSB0", "pts/5"); texts are UTF-8.
#include <string>
#include <vector>

namespace parvex {

struct PortDescription {
    std::string portName;
    std::string description;
};

class PortSource {
public:
    virtual ~PortSource() = default;
    // In any order; a name may come twice.
    virtual std::vector<std::string> SerialNames() const = 0;
    // In device order; a later entry for the same name wins.
    virtual std::vector<PortDescription> Descriptions() const = 0;
};

}  // namespace parvex
