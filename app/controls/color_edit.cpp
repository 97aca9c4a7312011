#include "app/controls/color_edit.h"

#include "uikit/color.h"

CColorEdit::CColorEdit(QWidget* parent) : QLineEdit(parent) { SetBkColor(0xFFFFFF); }

bool CColorEdit::SetBkColor(uint32_t color) {
    BkColor = color;
    QPalette colours = palette();
    // Every colour group, so a read-only or disabled field keeps the colour.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window}) {
        colours.setColor(role, uikit::ColorFromBgr(color));
    }
    setPalette(colours);
    update();
    return true;
}
