#pragma once
#include <QComboBox>
#include <cstdint>

namespace uikit {

// Selects the first item whose text begins with the number (case ignored);
// false, with the selection unchanged, when none does.
bool SelectByNumberPrefix(QComboBox* combo, int32_t number);

}  // namespace uikit
