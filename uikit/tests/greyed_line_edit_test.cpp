// A greyed line edit keeps the program's text against a screen reader's
// edit and an input method's text.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "uikit/field_text.h"
#include "uikit/greyed_controls.h"

namespace {

const QString kShown = QStringLiteral("GGO300");

// A line edit with the focus and another after it, in an active window.
struct Field {
    QWidget window;
    QLineEdit* edit = new QLineEdit(kShown, &window);

    Field() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(new QLineEdit(&window));
        window.show();
        window.activateWindow();
    }
    bool Ready() {
        if (!QTest::qWaitForWindowActive(&window)) return false;
        edit->setFocus(Qt::OtherFocusReason);
        return edit->hasFocus();
    }
    void ReaderInserts(const QString& text) {
        QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->insertText(0, text);
    }
};

const char* NameOf(uikit::GreyedFor reason) { return reason == uikit::GreyedFor::Command ? "held" : "disabled"; }

// However soon the field is enabled again or the program shows a text, the
// refused edit is not taken for the operator's or the program's.
TEST(GreyedLineEdit, AScreenReadersEditComesBackAsTheProgramsText) {
    const struct {
        const char* name;
        const char* program;  // the text the program shows after the edit, if any
        QString after;        // typed "x" once enabled
    } cases[] = {
        {"enabled at once", nullptr, kShown + QLatin1Char('x')},
        {"a text shown at once", "256", QStringLiteral("256x")},
    };
    for (const auto& c : cases) {
        for (const uikit::GreyedFor reason : {uikit::GreyedFor::Command, uikit::GreyedFor::State}) {
            SCOPED_TRACE(std::string(c.name) + ", " + NameOf(reason));
            Field field;
            ASSERT_TRUE(field.Ready());
            uikit::EnableControl(field.edit, false, reason);
            field.ReaderInserts(QStringLiteral("999"));
            if (c.program) uikit::ShowText(field.edit, QString::fromLatin1(c.program));
            uikit::EnableControl(field.edit, true);
            field.edit->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(field.edit, QStringLiteral("x"));
            EXPECT_EQ(field.edit->text().toStdString(), c.after.toStdString());
            QCoreApplication::processEvents();
            EXPECT_EQ(field.edit->text().toStdString(), c.after.toStdString());
        }
    }
}

// An input method hands its text to the control with the focus, held or
// not: the held field shows neither what is being composed nor what is
// committed.
TEST(GreyedLineEdit, AHeldFieldTakesNoInputMethodText) {
    Field field;
    ASSERT_TRUE(field.Ready());
    uikit::EnableControl(field.edit, false, uikit::GreyedFor::Command);
    ASSERT_TRUE(field.edit->hasFocus());
    const QImage look = field.edit->grab().toImage();
    int edits = 0;
    QObject::connect(field.edit, &QLineEdit::textEdited, [&] { ++edits; });

    QInputMethodEvent composing(QStringLiteral("にほん"), {});
    QCoreApplication::sendEvent(field.edit, &composing);
    EXPECT_EQ(field.edit->grab().toImage(), look);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(field.edit, &committed);
    EXPECT_EQ(field.edit->text().toStdString(), kShown.toStdString());
    EXPECT_EQ(edits, 0);
}

}  // namespace
