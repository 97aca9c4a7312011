#pragma once
// The page of the settings dialog with the five parameter lists: bits per
// second, data bits, parity, stop bits, flow control.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "parvex.h"

class QComboBox;
class QLabel;

namespace parvex {

class CCamPortParamPage : public QWidget {
public:
    static constexpr int kRows = 5;
    static constexpr int kFirstLabelId = 28101;
    static constexpr int kFirstListId = 28106;

    explicit CCamPortParamPage(QWidget* parent);

    void OnInitDialog();
    // Shows the record in the five lists; a value that no item fits leaves
    // its list as it was (bits, data bits) or without a selection (codes).
    void SetParam(const COMportPara* para);
    // Fills the first five fields from the lists; the buffer sizes stay.
    void GetParam(COMportPara* para) const;
    bool IsParamSelected() const;
    QComboBox* List(int row) const { return lists_[row]; }

    std::array<int32_t, kRows> ShowItem{};
    std::array<int32_t, kRows> EnableItem{};  // bit 0: the list is enabled
    // Called on every new choice in one of the lists.
    std::function<void()> ParamChanged;

private:
    void ShowItems();
    void SetCaptions();

    std::array<QLabel*, kRows> labels_{};
    std::array<QComboBox*, kRows> lists_{};
};

}  // namespace parvex
