#pragma once
// Writer of settings text files: a comment header, then one command line
// per setting of the camera as the camera class writes them.
#include <cstdint>
#include <ctime>
#include <string>

#include "app/model/camera_model.h"

struct SettingTextHeader {
    std::string ProgramVersion;  // file name and version of the program, e.g. "Lumora02 Ver.1.00"
    std::tm LocalTime{};         // local time of writing
    std::string CameraFile;      // path of the Camera Setting File in use; its folder is left out
    std::string TypeText;        // identity texts last received from the camera
    std::string VersionText;
    std::string SerialText;
};

// Local time now, for SettingTextHeader::LocalTime.
std::tm LocalTimeNow();

// Writes the file at path: the header, an empty line and the camera's body,
// every line ending in CR LF. The file is replaced only once all of it has
// been written. Returns the body's result (0) when written; 1 when the file
// can't be written, leaving any earlier file as it was.
int32_t SaveSettingTextFile(const std::string& path, const SettingTextHeader& header,
                            clEachCamera& camera, const TextLookup& text);
