/*
 * Turns the camera's current item values into the text of a settings file and saves it.
 * SaveSettingTextFile builds the header, lets the camera append its body through WriteSettingText,
 * and writes the whole text in one step. The body comes from WriteItemSetting, called once per
 * setting, which gathers the values by item type and has FormatCommand make the command line.
 * Header and body are collected in one string, so the disk is touched only at the end.
 */
#include "app/model/setting_text_writer.h"

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace {

constexpr int kNotSelectedText = 60;  // "// %s = Not select\n"

// Text 60 with the label put in for its %s. The label is inserted as it
// stands; it is never used as a format.
std::string NotSelectedComment(const TextLookup& text, const std::string& label) {
    std::string comment = text(kNotSelectedText);
    const size_t at = comment.find("%s");
    // A text without the placeholder is used unchanged, and the label is then left out.
    if (at != std::string::npos) comment.replace(at, 2, label);
    return comment;
}

// Appends text as a text-mode stream writes it: every LF becomes CR LF.
void AppendTextModeLines(std::string& out, std::string_view text) {
    // The text passed in must use a bare LF; a CR LF would come out as CR CR LF.
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
}

}  // namespace

// Appends at most one line: a command, or a comment naming the label when a list has no valid
// choice. A missing or disabled item appends nothing.
void clEachCamera::WriteItemSetting(std::string& out, const std::string& label,
                                    const char* section, const TextLookup& text) const {
    const clCamItem* item = FindBySection(section);
    if (!item || item->Enable == 0) return;

    clCmdParam param;
    param.Format = item->Format;
    param.Command = item->Command;
    // There is no bounds check here: the cases below add two values at most, and Param has room
    // for four.
    auto add = [&param](int32_t value) { param.Param[param.Count++] = value; };
    bool selected = true;

    switch (item->Type) {
    case 2:
    case 3:
        add(static_cast<const clCamItemValue*>(item)->Current);
        break;
    case 4: {
        const auto* list = static_cast<const clCamItemList*>(item);
        // The index can be out of range, for instance -1 after a reply whose value is not in the
        // list, so it is checked before it is used.
        selected = IsListIndex(list->Values, list->CurrentIndex);
        if (selected) add(list->Values[list->CurrentIndex]);
        break;
    }
    case 5: {
        const auto* sw = static_cast<const clCamItemSwitch*>(item);
        // A Current of 2, set by a reply that matched neither number, is written as On.
        add(sw->Current != 0 ? sw->On : sw->Off);
        break;
    }
    case 6: {
        const auto* v2 = static_cast<const clCamItemValue2*>(item);
        add(v2->Current);
        add(v2->Current2);
        break;
    }
    case 7: {
        const auto* vl = static_cast<const clCamItemValueList*>(item);
        selected = IsListIndex(vl->Values, vl->CurrentIndex);
        if (selected) {
            add(vl->Values[vl->CurrentIndex]);
            add(vl->Current);
        }
        break;
    }
    case 8: {
        const auto* l2 = static_cast<const clCamItemList2*>(item);
        selected = IsListIndex(l2->Values, l2->CurrentIndex) &&
                   IsListIndex(l2->Values2, l2->CurrentIndex2);
        if (selected) {
            add(l2->Values[l2->CurrentIndex]);
            add(l2->Values2[l2->CurrentIndex2]);
        }
        break;
    }
    default:
        return;  // a button has no setting
    }

    if (!selected) {
        AppendTextModeLines(out, NotSelectedComment(text, label));
        return;
    }
    std::string line;
    // A combination that FormatCommand refuses, such as Format 2 or two values with Format 0,
    // gives no line at all.
    if (FormatCommand(line, param) != kFormatDone) return;
    AppendTextModeLines(out, line + "\n");
}

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's struct, where localtime would return a buffer shared by the whole
    // process.
    localtime_r(&now, &local);
    return local;
}

int32_t SaveSettingTextFile(const std::string& path, const SettingTextHeader& header,
                            clEachCamera& camera, const TextLookup& text) {
    const std::tm& t = header.LocalTime;
    std::string head = "// " + header.ProgramVersion + "\n";
    // The struct counts years from 1900 and months from 0, so tm_year 100 and tm_mon 0 print as
    // 2000/01.
    head += platform::StrPrintf("// Date = %d/%02d/%02d %02d:%02d:%02d\n", t.tm_year + 1900,
                                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    head += "// Camera Setting File = " + platform::FileNameOf(header.CameraFile) + "\n";
    head += "// Type=" + header.TypeText + "\n";
    head += "// Ver.=" + header.VersionText + "\n";
    head += "// Serial=" + header.SerialText + "\n";
    head += "\n";

    std::string file;
    // Only the header is converted here; the body arrives with CR LF already, and a second pass
    // would double its CRs.
    AppendTextModeLines(file, head);
    const int32_t result = camera.WriteSettingText(file, text);
    return platform::WriteFileAtomic(path, file) ? result : 1;
}
