#include "app/pages/page_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionGroupBox>

#include "uikit/control_id.h"
#include "uikit/drop_down_list.h"
#include "uikit/up_down.h"

namespace {

// Heights of the kinds of control, in dialog units.
constexpr int kLabelHeight = 8;
constexpr int kEditHeight = 13;
constexpr int kButtonHeight = 14;
constexpr int kListHeight = 14;
constexpr int kCheckHeight = 10;
constexpr int kUpDownWidth = 9;

// The toolkit's style gives a group box title the room of its glyphs, which
// falls short of the line a Japanese title takes with the taller fallback
// glyphs: the title's room grows to its whole line.
class GroupTitleStyle : public QProxyStyle {
public:
    explicit GroupTitleStyle(QWidget* owner) : QProxyStyle(QApplication::style()->name()) { setParent(owner); }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control == CC_GroupBox && sub == SC_GroupBoxLabel)
            if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option))
                rect.setSize(rect.size().expandedTo(box->fontMetrics.size(Qt::TextShowMnemonic, box->text)));
        return rect;
    }
};

}  // namespace

PageLayout::PageLayout(QWidget* page) : page_(page), du_(page->font()) {}

QGroupBox* PageLayout::Group(int32_t id, int x, int y, int width, int height) {
    auto* group = uikit::Place(new QGroupBox(page_), id, du_.Rect(x, y, width, height));
    group->setFocusPolicy(Qt::NoFocus);
    group->setStyle(new GroupTitleStyle(group));
    return group;
}

QLabel* PageLayout::Label(int32_t id, const QString& text, int x, int y, int width) {
    // A dialog unit more above and below the line, centred on it, for the
    // taller glyphs of Japanese captions.
    return uikit::Place(new QLabel(text, page_), id, du_.Rect(x, y - 1, width, kLabelHeight + 2));
}

QLineEdit* PageLayout::Edit(int32_t id, int x, int y, int width) {
    return uikit::Place(new QLineEdit(page_), id, du_.Rect(x, y, width, kEditHeight));
}

uikit::UpDown* PageLayout::UpDown(int32_t id, QLineEdit* buddy, int x, int y) {
    return uikit::Place(new uikit::UpDown(buddy, page_), id, du_.Rect(x, y, kUpDownWidth, kEditHeight));
}

QPushButton* PageLayout::Button(int32_t id, int x, int y, int width) {
    auto* button = uikit::Place(new QPushButton(page_), id, du_.Rect(x, y, width, kButtonHeight));
    button->setAutoDefault(false);
    return button;
}

QComboBox* PageLayout::List(int32_t id, int x, int y, int width) {
    return uikit::Place(new uikit::DropDownList(page_), id, du_.Rect(x, y, width, kListHeight));
}

QCheckBox* PageLayout::Check(int32_t id, int x, int y, int width) {
    return uikit::Place(new QCheckBox(page_), id, du_.Rect(x, y, width, kCheckHeight));
}

QLineEdit* PageLayout::SpinRow(int32_t editId, int32_t upDownId, int32_t sendId, int x, int y,
                               int editWidth, int sendWidth) {
    QLineEdit* edit = Edit(editId, x, y, editWidth);
    UpDown(upDownId, edit, x + editWidth, y);
    Button(sendId, x + editWidth + kUpDownWidth + 2, y, sendWidth);
    return edit;
}
