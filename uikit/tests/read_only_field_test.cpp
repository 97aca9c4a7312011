// A read-only field as a screen reader reads it: read only and not
// editable, its text readable and selectable, each character found where
// it shows, whether the field shows its text's start or its end.
#include "uikit/read_only_field.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QTest>

#include "uikit/tests/unloaded_library_states.h"

namespace {

QAccessibleInterface* Accessible(uikit::ReadOnlyField& field) { return QAccessible::queryAccessibleInterface(&field); }

TEST(ReadOnlyField, IsToldReadOnlyAndNotEditable) {
    uikit::ReadOnlyField field;
    field.setText(QStringLiteral("LX-SIM"));
    EXPECT_TRUE(field.isReadOnly());
    QAccessibleInterface* accessible = Accessible(field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_FALSE(accessible->state().editable);
    EXPECT_TRUE(accessible->state().selectableText);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("LX-SIM"));
    EXPECT_EQ(accessible->editableTextInterface(), nullptr);
}

TEST(ReadOnlyField, TextIsReadAndSelectedThroughTheTextInterface) {
    uikit::ReadOnlyField field;
    field.setText(QStringLiteral("No settings"));
    QAccessibleTextInterface* text = Accessible(field)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 11);
    EXPECT_EQ(text->text(3, 11), QStringLiteral("settings"));
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(5, QAccessible::WordBoundary, &start, &end), QStringLiteral("settings"));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 11);

    EXPECT_EQ(text->selectionCount(), 0);
    text->setSelection(0, 3, 11);
    EXPECT_EQ(field.selectedText(), QStringLiteral("settings"));
    EXPECT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 11);
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(2);
    EXPECT_EQ(text->cursorPosition(), 2);
}

// Each character's rectangle lies after the one before, and the point in
// its middle is its offset again: the field showing its text's start, and
// scrolled to its end, in Latin and in Japanese characters.
TEST(ReadOnlyField, CharactersAreFoundWhereTheyShow) {
    const QString texts[] = {
        QStringLiteral("If the parameter are displayed gray, the function is not supported"),
        QString::fromUtf16(u"パラメータがグレー表示の場合、その機能はカメラでサポートされていません。"),
    };
    for (const QString& shown : texts) {
        for (const bool atEnd : {false, true}) {
            SCOPED_TRACE(shown.toStdString() + (atEnd ? " at its end" : " at its start"));
            uikit::ReadOnlyField field;
            field.resize(160, 24);
            field.setText(shown);
            field.setCursorPosition(atEnd ? static_cast<int>(shown.size()) : 0);
            field.show();
            // The field scrolls its text as it paints.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
            field.repaint();
            QAccessibleTextInterface* text = Accessible(field)->textInterface();
            int previousLeft = -1000000;
            int inView = 0;
            for (int offset = 0; offset < shown.size(); ++offset) {
                const QRect cell = text->characterRect(offset);
                ASSERT_FALSE(cell.isEmpty()) << offset;
                EXPECT_GT(cell.left(), previousLeft) << offset;
                previousLeft = cell.left();
                const QRect local(field.mapFromGlobal(cell.topLeft()), cell.size());
                if (local.left() < 0 || local.right() >= field.width()) continue;
                ++inView;
                EXPECT_EQ(text->offsetAtPoint(cell.center()), offset) << offset;
            }
            EXPECT_GT(inView, 5);
            // Scrolled to its end, the field shows the last character and not the first.
            const QRect first(field.mapFromGlobal(text->characterRect(0).topLeft()), QSize());
            EXPECT_EQ(first.left() < 0, atEnd);
            EXPECT_TRUE(text->characterRect(static_cast<int>(shown.size())).isEmpty());
        }
    }
}

// A library that showed a read-only field can be unloaded: Qt asks no
// factory of it for the interfaces of controls made after.
TEST(ReadOnlyField, ALibraryThatShowedOneCanBeUnloaded) {
    const uikit::UnloadedLibraryStates states = uikit::StatesAcrossUnload(READ_ONLY_FIELD_MODULE, "MakeReadOnlyField");
    ASSERT_EQ(states.error, "");
    EXPECT_FALSE(states.made.editable);
    EXPECT_TRUE(states.later.editable);
}

}  // namespace
