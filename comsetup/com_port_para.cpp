/*
 * Moves a COM port's parameters between a record and an INI section, and from the record into a
 * device's line settings. Numbers are stored as they are, while parity, stop bits and flow control
 * pass through keyword tables whose positions are the record's codes. Reading and writing share
 * those tables, so the two directions can't drift apart. The same codes then go on to the device
 * settings.
 */
#include "com_port_para.h"

#include <string_view>

#include "platform/ini.h"

namespace parvex {

namespace {

// The coded fields are stored as keywords; a stored text counts as a
// keyword when it begins with it (with case). Index = record value.
struct Keywords {
    // The default is a keyword too, so an absent key takes the same decoding path as a stored
    // text.
    const char* key;
    const char* def;
    const char* words[3];
};
constexpr Keywords kParity = {"Parity", "None", {"None", "Odd", "Even"}};
constexpr Keywords kStopBits = {"Stop bits", "1", {"1", "1.5", "2"}};
constexpr Keywords kFlowControl = {"Flow control", "None", {"None", "Xon/Xoff", "RTS/CTS"}};

// A keyword text is read as into a buffer of this many UTF-16 units.
constexpr size_t kKeywordCapacity = 104;

// Word 0 is never compared; it is what remains when neither other word fits. This matters for stop
// bits, where "1.5" also begins with "1": tested first, word 0 would hide it. So "1.5" gives 1,
// "2" gives 2, and "1", "odd" or an unknown text gives 0.
int32_t ReadCoded(const std::string& iniFile, const std::string& section, const Keywords& kw) {
    const std::string text = platform::IniReadString(iniFile, section, kw.key, kw.def, kKeywordCapacity);
    for (int32_t value : {1, 2}) {
        if (std::string_view(text).starts_with(kw.words[value])) return value;
    }
    return 0;
}

void WriteCoded(const std::string& iniFile, const std::string& section, const Keywords& kw,
                int32_t value) {
    // A code other than 1 or 2 is stored as word 0, which keeps the array index in range: parity 7
    // is written as "None" and reads back as 0.
    platform::IniWriteString(iniFile, section, kw.key, kw.words[value == 1 || value == 2 ? value : 0]);
}

int32_t ReadInt(const std::string& iniFile, const std::string& section, const char* key, int32_t def) {
    return static_cast<int32_t>(platform::IniReadInt(iniFile, section, key, def));
}

}  // namespace

void ReadCOMportPara(const std::string& iniFile, const std::string& section, COMportPara& para) {
    para.BitsPerSecond = ReadInt(iniFile, section, "Bits per Second", kDefaultPara.BitsPerSecond);
    para.DataBits = ReadInt(iniFile, section, "Data bits", kDefaultPara.DataBits);
    // The coded fields take their defaults from the keyword tables, not from kDefaultPara; both
    // must give 0 for an absent key.
    para.Parity = ReadCoded(iniFile, section, kParity);
    para.StopBits = ReadCoded(iniFile, section, kStopBits);
    para.FlowControl = ReadCoded(iniFile, section, kFlowControl);
    para.RecvBufferSize = ReadInt(iniFile, section, "Recv buffer size", kDefaultPara.RecvBufferSize);
    para.SendBufferSize = ReadInt(iniFile, section, "Send buffer size", kDefaultPara.SendBufferSize);
}

// The key texts must stay equal to those in ReadCOMportPara, or a saved value would read back as
// the default.
void WriteCOMportPara(const std::string& iniFile, const std::string& section,
                      const COMportPara& para) {
    platform::IniWriteInt(iniFile, section, "Bits per Second", para.BitsPerSecond);
    platform::IniWriteInt(iniFile, section, "Data bits", para.DataBits);
    WriteCoded(iniFile, section, kParity, para.Parity);
    WriteCoded(iniFile, section, kStopBits, para.StopBits);
    WriteCoded(iniFile, section, kFlowControl, para.FlowControl);
    platform::IniWriteInt(iniFile, section, "Recv buffer size", para.RecvBufferSize);
    platform::IniWriteInt(iniFile, section, "Send buffer size", para.SendBufferSize);
}

void SetupDeviceControl(const COMportPara& para, ParvexDeviceControl& control) {
    control.BaudRate = static_cast<uint32_t>(para.BitsPerSecond);
    control.ByteSize = static_cast<uint8_t>(para.DataBits);
    // No translation is needed, because the record's parity and stop bit codes have the same
    // numbers as the PARVEX_PARITY_* and PARVEX_STOPBITS_* values.
    control.Parity = static_cast<uint8_t>(para.Parity);
    control.StopBits = static_cast<uint8_t>(para.StopBits);
    switch (para.FlowControl) {
    case 0:
        control.OutxCtsFlow = 0;
        control.OutX = 0;
        control.InX = 0;
        control.RtsControl = PARVEX_RTS_CONTROL_DISABLE;
        break;
    // Only the fields of the chosen method are set here and in the next case; the others keep what
    // the caller filled in.
    case 1:
        control.OutX = 1;
        control.InX = 1;
        break;
    case 2:
        control.OutxCtsFlow = 1;
        control.RtsControl = PARVEX_RTS_CONTROL_HANDSHAKE;
        break;
    default:
        break;  // unknown codes change no flow setting
    }
}

}  // namespace parvex
