/*
 * Compares text, not values: 1 also selects "12 dB" if that item comes first.
 */
#include "uikit/combo_select.h"

namespace uikit {

bool SelectByNumberPrefix(QComboBox* combo, int32_t number) {
    const int index = combo->findText(QString::number(number), Qt::MatchStartsWith);
    if (index < 0) return false;
    combo->setCurrentIndex(index);
    return true;
}

}  // namespace uikit
