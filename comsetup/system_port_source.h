#pragma once
// The machine's serial ports: every tty of the kernel's tty class that has a
// device behind it (serial-core placeholders whose "type" is 0 left out),
// described by the udev database or the USB device's own strings, plus the
// names listed in PARVEX_EXTRA_PORTS (colon-separated, relative to /dev, for
// virtual ports such as "pts/5").
#include <string>
#include <vector>

#include "port_source.h"

namespace parvex {

class SystemPortSource : public PortSource {
public:
    SystemPortSource();
    // Folders end in '/'; extraPorts is the value of PARVEX_EXTRA_PORTS.
    SystemPortSource(std::string ttyClassFolder, std::string udevDataFolder, std::string extraPorts);

    std::vector<std::string> SerialNames() const override;
    std::vector<PortDescription> Descriptions() const override;

private:
    std::vector<std::string> DeviceEntries() const;
    std::string DeviceName(const std::string& entry) const;
    std::string DescriptionOf(const std::string& entry) const;

    std::string ttyClassFolder_;
    std::string udevDataFolder_;
    std::string extraPorts_;
};

}  // namespace parvex
