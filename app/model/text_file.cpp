/*
 * Reads the whole file as bytes and skips the byte-order mark before decoding, so the mark doesn't
 * become part of the text.
 */
#include "app/model/text_file.h"

#include "platform/files.h"
#include "platform/text.h"

bool ReadDecodedTextFile(const std::string& path, std::string& text) {
    // Cleared ahead of the read, so the early return can't leave the caller's old text in place.
    text.clear();
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) return false;
    text = platform::DecodeFileText(platform::SkipUtf8Bom(bytes));
    return true;
}
