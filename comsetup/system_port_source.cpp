/*
 * Finds serial ports by reading the tty class folder of sysfs, and adds the names listed in an
 * environment variable. DeviceEntries picks the entries with hardware behind them; SerialNames and
 * Descriptions both start from it and name entries through DeviceName, which lets the caller join
 * the two results by name. A description is taken from udev's data if there is one, else from the
 * USB device's strings. The folders are read again on each call, so the two results can differ if
 * a device comes or goes in between.
 */
#include "system_port_source.h"

#include <cstdlib>
#include <string_view>

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace parvex {

namespace {

// A sysfs attribute: its first line without blanks; empty when unreadable.
std::string ReadAttribute(const std::string& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) return {};
    const std::string_view text(bytes);
    // Without a newline find returns npos, and substr then takes the whole text.
    return std::string(platform::TrimBlanks(text.substr(0, text.find('\n'))));
}

// The value of "KEY=value" among the lines of a uevent or udev file, where
// every line starts with prefix ("" or "E:").
std::string FindKeyValue(std::string_view lines, std::string_view prefix, std::string_view key) {
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string_view::npos) end = lines.size();
        std::string_view line = lines.substr(start, end - start);
        // After a last line without a newline this lies past the end, which stops the loop.
        start = end + 1;
        if (line.substr(0, prefix.size()) != prefix) continue;
        line.remove_prefix(prefix.size());
        // The '=' must follow the key directly, so looking for "ID_MODEL" does not stop at
        // "ID_MODEL_ENC=". The length test comes first because it keeps line[key.size()] in range.
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
            return std::string(line.substr(key.size() + 1));
        }
    }
    return {};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// udev writes unsafe characters of a string as \xHH.
std::string DecodeUdevEscapes(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // In "USB\x20Serial" the digits 2 and 0 give 2 * 16 + 0 = 32, a blank; i then skips three
        // characters and the loop's own step moves on to "S". A cut-off or malformed escape is
        // copied as it stands.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            const int high = HexDigit(text[i + 2]);
            const int low = HexDigit(text[i + 3]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 3;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string DescriptionFromUdev(const std::string& dataFile) {
    std::string bytes;
    if (!platform::ReadWholeFile(dataFile, bytes)) return {};
    std::string model = FindKeyValue(bytes, "E:", "ID_MODEL_FROM_DATABASE");
    // Only this fallback is escaped. Blanks are trimmed after decoding, since an escape can itself
    // produce one at either end.
    if (model.empty()) model = DecodeUdevEscapes(FindKeyValue(bytes, "E:", "ID_MODEL_ENC"));
    return std::string(platform::TrimBlanks(model));
}

// The strings of the USB device that the tty's device belongs to: the
// nearest folder above it that carries "idVendor".
std::string DescriptionFromUsb(const std::string& deviceLink) {
    // The path is cut back folder by folder below, which follows the device tree only once
    // symbolic links are resolved. With a null buffer realpath allocates the result, hence the
    // free.
    char* resolved = realpath(deviceLink.c_str(), nullptr);
    if (resolved == nullptr) return {};
    std::string folder(resolved);
    free(resolved);
    while (folder.size() > 1) {
        if (platform::FileExists(folder + "/idVendor")) {
            const std::string product = ReadAttribute(folder + "/product");
            // The climb ends at the first folder with "idVendor", even if both strings turn out
            // empty.
            return product.empty() ? ReadAttribute(folder + "/manufacturer") : product;
        }
        const size_t slash = folder.rfind('/');
        // "/sys/devices" shrinks to "/sys" and then to "/", whose length of 1 ends the loop.
        // Keeping one character when the slash is at 0 preserves that root.
        folder.resize(slash == 0 ? 1 : slash);
    }
    return {};
}

const char* EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    // The result initialises a std::string, which must not be built from a null pointer.
    return value == nullptr ? "" : value;
}

}  // namespace

SystemPortSource::SystemPortSource()
    : SystemPortSource("/sys/class/tty/", "/run/udev/data/", EnvOrEmpty("PARVEX_EXTRA_PORTS")) {}

// Both folders must end with '/', because entry names are appended to them directly.
SystemPortSource::SystemPortSource(std::string ttyClassFolder, std::string udevDataFolder,
                                   std::string extraPorts)
    : ttyClassFolder_(std::move(ttyClassFolder)),
      udevDataFolder_(std::move(udevDataFolder)),
      extraPorts_(std::move(extraPorts)) {}

std::vector<std::string> SystemPortSource::DeviceEntries() const {
    std::vector<std::string> entries;
    for (const platform::FolderEntry& entry : platform::ListFolder(ttyClassFolder_, "*")) {
        const std::string folder = ttyClassFolder_ + entry.name + "/";
        if (!platform::FileExists(folder + "device")) continue;  // virtual terminals and the like
        // Serial-core keeps a placeholder for every possible UART; "type" 0 means none is there.
        const std::string type = ReadAttribute(folder + "type");
        // An entry without a readable type is kept; one whose type parses to 0 is dropped.
        if (!type.empty() && platform::ParseLong(type, 10) == 0) continue;
        entries.push_back(entry.name);
    }
    return entries;
}

// The name under /dev: DEVNAME of the uevent, else the entry's name, in
// which the kernel writes '/' as '!'.
std::string SystemPortSource::DeviceName(const std::string& entry) const {
    std::string bytes;
    if (platform::ReadWholeFile(ttyClassFolder_ + entry + "/uevent", bytes)) {
        std::string name = FindKeyValue(bytes, "", "DEVNAME");
        if (!name.empty()) return name;
    }
    std::string name = entry;
    // An entry called "tts!0" becomes "tts/0".
    for (char& c : name) {
        if (c == '!') c = '/';
    }
    return name;
}

std::string SystemPortSource::DescriptionOf(const std::string& entry) const {
    const std::string folder = ttyClassFolder_ + entry + "/";
    const std::string devNumber = ReadAttribute(folder + "dev");
    if (!devNumber.empty()) {
        // udev files its data on character devices under "c" and the device number, so "188:0" is
        // looked up as "c188:0".
        std::string description = DescriptionFromUdev(udevDataFolder_ + "c" + devNumber);
        if (!description.empty()) return description;
    }
    return DescriptionFromUsb(folder + "device");
}

std::vector<std::string> SystemPortSource::SerialNames() const {
    std::vector<std::string> names;
    for (const std::string& entry : DeviceEntries()) names.push_back(DeviceName(entry));
    const std::string_view extra(extraPorts_);
    size_t start = 0;
    // "pts/3::/dev/ttyS9" yields "pts/3" and "ttyS9", the empty piece being skipped. The equality
    // lets start reach the end of the text, where substr still gives an empty piece; an unset
    // variable thus adds nothing.
    while (start <= extra.size()) {
        size_t end = extra.find(':', start);
        if (end == std::string_view::npos) end = extra.size();
        std::string_view name = extra.substr(start, end - start);
        // "pts/3" and "/dev/pts/3" name the same device.
        if (name.substr(0, 5) == "/dev/") name.remove_prefix(5);
        if (!name.empty()) names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

std::vector<PortDescription> SystemPortSource::Descriptions() const {
    std::vector<PortDescription> devices;
    for (const std::string& entry : DeviceEntries()) {
        std::string description = DescriptionOf(entry);
        // Devices without a description are left out here but still appear in SerialNames.
        if (!description.empty()) devices.push_back({DeviceName(entry), std::move(description)});
    }
    return devices;
}

}  // namespace parvex
