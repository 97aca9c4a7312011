/*
 * Ignores a popup request on a disabled box, else defers to Qt.
 */
#include "uikit/drop_down_list.h"

namespace uikit {

void DropDownList::showPopup() {
    if (isEnabled()) QComboBox::showPopup();
}

}  // namespace uikit
