#pragma once
// A read-only status field whose background colour is set at run time
// (0x00BBGGRR); the text colour stays the palette's.
#include <cstdint>

#include "uikit/read_only_field.h"

class CColorEdit : public uikit::ReadOnlyField {
public:
    explicit CColorEdit(QWidget* parent = nullptr);

    // Sets the colour and repaints, also when it is the colour in force;
    // true when the colour is in force (Qt needs no brush that could fail).
    bool SetBkColor(uint32_t color);

    uint32_t BkColor = 0xFFFFFF;
};
