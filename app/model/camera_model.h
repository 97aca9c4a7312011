#pragma once
// The camera model: the items of one Camera Setting File, looked up by
// section name (owning) and by command text, and the operations that turn
// items into command texts and camera replies back into items.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/model/camera_items.h"
#include "app/model/command_text.h"

namespace platform {
class IniDocument;
}

class CCamCtrlDlg;

// Text N of the program's text table in the language in use (UTF-8).
using TextLookup = std::function<std::string(int textNumber)>;

// Sections of the memory page's commands: rows memory dump, load, save,
// factory default; the column is the kind of camera memory (MemoryKind).
extern const char* const MemoryCommandTable[4][2];
// The column of MemoryCommandTable in use; set by the camera class's CreatePages.
extern int32_t MemoryKind;

class clEachCamera {
public:
    using SectionMap = std::map<std::string, std::unique_ptr<clCamItem>, std::less<>>;
    using CommandMap = std::map<std::string, clCamItem*, std::less<>>;

    clEachCamera() = default;
    virtual ~clEachCamera();
    clEachCamera(const clEachCamera&) = delete;
    clEachCamera& operator=(const clEachCamera&) = delete;

    // One reply line without its leading '>' and line end; true when its
    // name is the command text of an item.
    virtual bool OnReceiveLine(std::string_view line) = 0;
    virtual int32_t Reserved() = 0;
    // Replaces every item with those of the file at path. A missing or
    // unreadable file loads every section with its defaults.
    virtual void LoadCameraFile(const std::string& path) = 0;
    // The pages of the camera live with the main window and its toolkit.
    virtual int32_t CreatePages() = 0;
    virtual int32_t DestroyPages() = 0;
    virtual void RefreshPages() = 0;
    // Appends the body of a settings text file (lines end in CR LF).
    virtual int32_t WriteSettingText(std::string& out, const TextLookup& text) = 0;
    virtual int32_t OnExtraCommand(int32_t a, int32_t b) = 0;

    // Null when no item has that section name or command text.
    clCamItem* FindBySection(std::string_view section) const;
    clCamItem* FindByCommand(std::string_view command) const;

    // Writes the command text without line end into out and returns
    // kFormatDone; returns kFormatRefused and leaves out untouched when
    // Format and Count give no text.
    static int32_t FormatCommand(std::string& out, const clCmdParam& param);
    static void ParseReply(std::string_view line, clCamReply& reply);
    static void ApplyReplyToItem(const clCamReply& reply, clCamItem& item);

    SectionMap ItemsBySection;  // owns every record
    CommandMap ItemsByCommand;  // the last record loaded for each command text
    CCamCtrlDlg* MainDialog = nullptr;  // the main window; never used by the model itself

protected:
    // Reads one section into a new record and registers it in both maps.
    void LoadItem(const platform::IniDocument& file, const char* section);
    void ClearItems();
    // One line of the settings text body for an item: its command line, a
    // comment when its list has no selection, or nothing.
    void WriteItemSetting(std::string& out, const std::string& label, const char* section,
                          const TextLookup& text) const;
};
