/*
 * Collects the header facts for the current camera's setting text and hands them, with the camera,
 * to the writer.
 */
#include "app/core/application.h"
#include "app/texts/text_table.h"
#include "app/core/version_text.h"
#include "app/model/setting_text_writer.h"
#include "platform/text.h"

int32_t clApplication::SaveSettingText(const std::string& path) {
    // Without a current camera nothing is written; the result is then 1.
    if (!CurrentCamera) return 1;
    const Identity identity = CameraIdentity();
    SettingTextHeader header;
    header.ProgramVersion = GetFileVersionText(ProgramPath());
    header.LocalTime = LocalTimeNow();
    header.CameraFile = CameraFile;
    header.TypeText = identity.Type;
    header.VersionText = identity.Version;
    header.SerialText = identity.Serial;
    return SaveSettingTextFile(path, header, *CurrentCamera,
                               [](int n) { return platform::Utf16ToUtf8(TextTable[n][LanguageIndex]); });
}
