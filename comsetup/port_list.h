#pragma once
// The library's one list of serial ports, built at load and again on
// request. Index i names the same port in all six lists; the W lists are
// what the UTF-16 getters hand out, the A lists the UTF-8 ones.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "port_source.h"

namespace parvex {

struct PortLists {
    std::vector<std::u16string> PortNameListW;
    std::vector<std::u16string> FileNameListW;     // "/dev/" + name
    std::vector<std::u16string> DescriptionListW;  // "" when none
    std::vector<std::string> PortNameListA;
    std::vector<std::string> FileNameListA;
    std::vector<std::string> DescriptionListA;
    // Port name (exact) to description; filled and read only while enumerating.
    std::unordered_map<std::u16string, std::u16string> PortDescriptionMap;

    void Clear();
    int32_t Count() const { return static_cast<int32_t>(PortNameListW.size()); }
};

PortLists& Ports();

// Index of the port chosen in the last settings dialog ended with OK; -1 none.
extern int32_t LastSelect;

// Builds the lists afresh from the source: names sorted by UTF-16 code
// units, each with the description its device reported (descriptions of 128
// or more UTF-16 units are dropped; descriptions of unknown names ignored).
void EnumeratePorts(const PortSource& source);
// The same from the machine's ports.
void EnumeratePorts();

// Index of the first port whose name has exactly these UTF-16 units; -1 for none.
int32_t FindPortIndex(std::u16string_view name);

}  // namespace parvex
