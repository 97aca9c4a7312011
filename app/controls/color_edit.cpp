/*
 * Keeps the last background colour in BkColor and applies it to the field.
 */
#include "app/controls/color_edit.h"

#include "uikit/color.h"

CColorEdit::CColorEdit(QWidget* parent) : uikit::ReadOnlyField(parent) { SetBkColor(0xFFFFFF); }

bool CColorEdit::SetBkColor(uint32_t color) {
    BkColor = color;
    uikit::SetBackgroundColor(*this, color);
    return true;
}
