#include <gtest/gtest.h>

#include "uikit/message_box.h"
#include "uikit/message_box_fake.h"

namespace {

using uikit::MsgAnswer;
using uikit::MsgButtons;
using uikit::MsgIcon;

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
    ASSERT_EQ(outer.shown.size(), 1u);
    EXPECT_EQ(outer.shown[0].text, QStringLiteral("outer"));
}

}  // namespace
