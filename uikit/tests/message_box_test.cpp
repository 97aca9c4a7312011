/*
 * Checks the message helpers in two ways. The first three tests put a RecordingMessageBoxes in
 * place, so no window opens and the recorded requests and scripted answers are compared. The last
 * two install no fake, so ShowMessage() reaches the Qt box; a ScopedModalDriver set up beforehand
 * receives that dialog, shows it, inspects it and ends it from inside the call. The driver must
 * therefore be alive before ShowMessage() runs, and what it learns is checked in its callback or,
 * through captured flags, after the call returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <string_view>
#include <utility>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

#include "uikit/message_box.h"
#include "uikit/modal_run.h"
#include "uikit/tests/message_box_fake.h"
#include "uikit/tests/reachable_controls.h"

namespace {

using uikit::MsgAnswer;
using uikit::MsgButtons;
using uikit::MsgIcon;

// The fake records in call order, so row i of the table belongs to the i-th helper call above it.
// Both questions default to the negative answer, No or Cancel.
TEST(MessageBoxes, HelpersFollowTheProgramsConventions) {
    uikit::RecordingMessageBoxes boxes;
    uikit::ShowInputError(nullptr, QStringLiteral("Value is inputted."), QStringLiteral("Error"));
    uikit::AskYesNo(nullptr, QStringLiteral("May I execute?"), QStringLiteral("Lumora02"));
    uikit::AskOkCancel(nullptr, QStringLiteral("Data reflect"), QStringLiteral("Lumora02"));
    uikit::ShowResult(nullptr, QStringLiteral("Receive timeout"), QStringLiteral("Lumora02"));

    const struct {
        MsgIcon icon;
        MsgButtons buttons;
        MsgAnswer defaultButton;
        const char* caption;
    } expected[] = {
        {MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, "Error"},
        {MsgIcon::None, MsgButtons::YesNo, MsgAnswer::No, "Lumora02"},
        {MsgIcon::None, MsgButtons::OkCancel, MsgAnswer::Cancel, "Lumora02"},
        {MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok, "Lumora02"},
    };
    // A fatal check, because the loop indexes expected by the position in shown and a surplus
    // request would run past the table.
    ASSERT_EQ(boxes.shown.size(), std::size(expected));
    for (size_t i = 0; i < boxes.shown.size(); ++i) {
        EXPECT_EQ(boxes.shown[i].icon, expected[i].icon) << i;
        EXPECT_EQ(boxes.shown[i].buttons, expected[i].buttons) << i;
        EXPECT_EQ(boxes.shown[i].defaultButton, expected[i].defaultButton) << i;
        EXPECT_EQ(boxes.shown[i].caption, QString::fromUtf8(expected[i].caption)) << i;
    }
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Value is inputted."));
}

TEST(MessageBoxes, QuestionsAreTrueOnlyForTheAffirmativeAnswer) {
    uikit::RecordingMessageBoxes boxes;
    // An empty script answers with the default button: No and Cancel.
    EXPECT_FALSE(uikit::AskYesNo(nullptr, {}, {}));
    EXPECT_FALSE(uikit::AskOkCancel(nullptr, {}, {}));
    // Answers are taken from the front, one per question: Yes, then Ok, then Cancel for the second
    // AskOkCancel().
    boxes.answers = {MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Cancel};
    EXPECT_TRUE(uikit::AskYesNo(nullptr, {}, {}));
    EXPECT_TRUE(uikit::AskOkCancel(nullptr, {}, {}));
    EXPECT_FALSE(uikit::AskOkCancel(nullptr, {}, {}));
}

TEST(MessageBoxes, FakesNestAndRestoreThePreviousService) {
    uikit::RecordingMessageBoxes outer;
    {
        uikit::RecordingMessageBoxes inner;
        uikit::ShowResult(nullptr, QStringLiteral("inner"), {});
        EXPECT_EQ(inner.shown.size(), 1u);
    }
    uikit::ShowResult(nullptr, QStringLiteral("outer"), {});
    // Exactly one request shows two things: the inner box did not reach the outer fake, and the
    // outer fake was back in service after the inner scope ended.
    ASSERT_EQ(outer.shown.size(), 1u);
    EXPECT_EQ(outer.shown[0].text, QStringLiteral("outer"));
}

// What a window manager's title bar takes to show the caption whole: the
// caption in the bold title font, the window icon and three frame buttons
// of one and a half lines each, a line of margin at either end.
int TitleBarNeeds(const QString& caption) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // With a line height of 16 and a caption 60 wide this gives 60 + 4 * 24 + 2 * 16 = 188.
    return metrics.horizontalAdvance(caption) + 4 * (metrics.height() * 3 / 2) + 2 * metrics.height();
}

// A button reports a click on the release, and only after a press inside it, so both events are
// sent. On the release the set of held buttons is already empty.
void ClickOn(QWidget* widget) {
    const QPointF centre = QRectF(widget->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The Qt boxes as the operator meets them: captions of the program in both
// languages over short texts, the box as wide as its title needs, and the
// operator's click or Escape ending it with that answer.
TEST(MessageBoxes, QtBoxShowsItsWholeTitleAndEndsWithTheOperatorsAnswer) {
    enum Ending { ClickYes, ClickOk, Escape };
    // Escape is expected to give Ok in a box with that button alone, No in a Yes/No box and Cancel
    // in an OK/Cancel box.
    const struct {
        const char* caption;
        MsgButtons buttons;
        Ending ending;
        MsgAnswer answer;
    } cases[] = {
        {"Lumora02", MsgButtons::YesNo, ClickYes, MsgAnswer::Yes},
        {"Failed in connection.", MsgButtons::Ok, ClickOk, MsgAnswer::Ok},
        {"接続に失敗しました。", MsgButtons::Ok, Escape, MsgAnswer::Ok},
        {"Factory default", MsgButtons::YesNo, Escape, MsgAnswer::No},
        {"工場出荷時設定", MsgButtons::OkCancel, ClickOk, MsgAnswer::Ok},
        {"Data reflect", MsgButtons::OkCancel, Escape, MsgAnswer::Cancel},
        {"Error", MsgButtons::Ok, ClickOk, MsgAnswer::Ok},
        {"エラー", MsgButtons::Ok, ClickOk, MsgAnswer::Ok},
    };
    for (const auto& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        SCOPED_TRACE(c.caption);
        // Both flags live outside the callback and start false, so the test also fails if the
        // driver is never called or leaves early at the missing-button check.
        bool shown = false;
        bool hiddenAfter = false;
        uikit::ScopedModalDriver driver([&](QDialog& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            // Showing the box runs its layout, so the width is measured only after this.
            box.show();
            shown = box.isVisible();
            EXPECT_EQ(box.windowTitle(), caption);
            EXPECT_GE(box.width(), TitleBarNeeds(caption));
            if (c.ending == Escape) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&box, &escape);
            } else {
                QAbstractButton* button = box.button(c.ending == ClickYes ? QMessageBox::Yes : QMessageBox::Ok);
                ASSERT_NE(button, nullptr);
                ClickOn(button);
            }
            hiddenAfter = !box.isVisible();
        });
        // Ok is passed as the default button in every case, even for Yes/No boxes, so a Yes or No
        // that comes back cannot be just the default returned.
        EXPECT_EQ(uikit::ShowMessage(nullptr, {QStringLiteral("Receive timeout"), caption, MsgIcon::None, c.buttons,
                                               MsgAnswer::Ok}),
                  c.answer);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(hiddenAfter);
    }
}

// Every control of a box that a screen reader reaches has a name, of every
// set of buttons, in English and in Japanese with the toolkit's Japanese
// texts loaded as the program loads them.
TEST(MessageBoxes, EveryReachableControlOfTheQtBoxHasAName) {
    const struct {
        const char* language;
        const char* text;
        const char* caption;
    } languages[] = {
        {"en", "May I execute?", "Factory default"},
        {"ja", "実行してもよろしいですか？", "工場出荷時設定"},
    };
    for (const auto& language : languages) {
        QTranslator toolkitTexts;
        const bool japanese = std::string_view(language.language) == "ja";
        if (japanese) {
            ASSERT_TRUE(toolkitTexts.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
            // Installed before any box is made, because Qt looks up the standard button texts
            // while it builds one.
            QCoreApplication::installTranslator(&toolkitTexts);
        }
        const std::pair<MsgButtons, const char*> sets[] = {
            {MsgButtons::Ok, "OK"}, {MsgButtons::OkCancel, "OK and Cancel"}, {MsgButtons::YesNo, "Yes and No"}};
        for (const auto& [buttons, names] : sets) {
            uikit::ScopedModalDriver driver([&](QDialog& box) {
                box.show();
                const uikit::ReachableControls found = uikit::ReachControls(box);
                const QString summary = found.Summary(QStringLiteral("message box, %1 (%2)")
                                                          .arg(QString::fromLatin1(names))
                                                          .arg(QString::fromLatin1(language.language)));
                EXPECT_TRUE(found.unnamed.isEmpty()) << summary.toStdString();
                // A walk that found nothing would also report nothing unnamed, so at least one
                // control is required.
                EXPECT_GT(found.count, 0);
                std::printf("%s\n", summary.toUtf8().constData());
                box.reject();
            });
            uikit::ShowMessage(nullptr, {QString::fromUtf8(language.text), QString::fromUtf8(language.caption),
                                         MsgIcon::Exclamation, buttons, MsgAnswer::Ok});
        }
        // Takes the Japanese texts out before the translator goes out of scope; in the English
        // round none was installed and the call does nothing.
        QCoreApplication::removeTranslator(&toolkitTexts);
    }
}

}  // namespace
