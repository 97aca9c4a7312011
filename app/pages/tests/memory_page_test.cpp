/*
 * Drives the camera memory page through a fake main window and recorded message boxes. A rig
 * creates the page, a loaded camera file gives its four bindings their items, and button clicks
 * then travel through the page's handlers to the host, which logs the command texts and wait
 * messages. The dump command goes out at once, while load, save and factory default need a Yes
 * first. The order of calls matters, because the buttons stay disabled until a file is loaded and
 * a control refresh sees an idle host.
 */
#include <gtest/gtest.h>

#include <QGroupBox>

#include "app/pages/cam_memory_page.h"
#include "app/pages/tests/page_test_support.h"
#include "uikit/tests/message_box_fake.h"

namespace {

using Sent = std::vector<std::u16string>;
using Wait = FakePageHost::Wait;

// Members are built in this order, so the language is already 1 and the boxes are already recorded
// when the rig creates the page. The reference comes last because it points into the rig.
class MemoryPageTest : public ::testing::Test {
protected:
    QPushButton* Button(int32_t id) { return uikit::FindControl<QPushButton>(&page, id); }

    LanguageScope english{1};
    uikit::RecordingMessageBoxes boxes;
    PageRig<CCamPage_CamMemory> rig;
    CCamPage_CamMemory& page = rig.page;
};

TEST_F(MemoryPageTest, ButtonsWaitForTheFirstCameraFile) {
    EXPECT_STREQ(page.metaObject()->className(), "CCamPage_CamMemory");
    EXPECT_TRUE(page.Bindings.empty());
    for (int32_t id : {1073, 1070, 1071, 1072}) EXPECT_FALSE(Button(id)->isEnabled()) << id;
    EXPECT_FALSE(Button(1073)->isVisible());
    EXPECT_EQ(uikit::FindControl<QGroupBox>(&page, 1902)->title(),
              QStringLiteral("Camera's memory"));
    EXPECT_EQ(Button(1073)->text(), QStringLiteral("Memory dump"));
    EXPECT_EQ(Button(1070)->text(), QStringLiteral("Load"));
    EXPECT_EQ(Button(1071)->text(), QStringLiteral("Save"));
    EXPECT_EQ(Button(1072)->text(), QStringLiteral("Factory default"));
}

TEST_F(MemoryPageTest, MemoryDumpSendsAtOnceAndIsShownOnlyWhenEnabled) {
    // Visibility comes from the item in the file and enabling from the host's state, so with -1
    // the button must be shown but still disabled.
    rig.host.commState = -1;
    rig.Load();
    EXPECT_TRUE(Button(1073)->isVisible());
    EXPECT_FALSE(Button(1073)->isEnabled());
    rig.host.commState = 0;
    page.UpdateControlState(0, 0);
    EXPECT_TRUE(Button(1073)->isEnabled());
    Button(1073)->click();
    EXPECT_EQ(rig.Sent(), Sent({u"DUMP\r"}));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(rig.host.waits.empty());

    // The second camera disables it (and Save); the bindings are made anew.
    rig.Load(kFixtureSecondCameraFile);
    EXPECT_FALSE(Button(1073)->isVisible());
    EXPECT_FALSE(Button(1071)->isEnabled());
    EXPECT_TRUE(Button(1070)->isEnabled());
    ASSERT_EQ(page.Bindings.size(), 4u);
    // Loading replaces the camera's items, so the binding must hold the record of the second file;
    // the RD command sent below proves that the handler uses it too.
    EXPECT_EQ(page.Bindings[1]->Item, rig.camera.FindBySection("EEPROM_READ"));
    boxes.answers = {uikit::MsgAnswer::Yes};
    Button(1070)->click();
    EXPECT_EQ(rig.Sent().back(), u"RD\r");
}

TEST_F(MemoryPageTest, MemoryCommandsAskFirstAndShowTheWaitMessage) {
    rig.Load();
    const struct {
        int32_t button;
        const char* caption;
        const char16_t* command;
    } buttons[] = {
        {1070, "Load", u"LOAD\r"}, {1071, "Save", u"SAVE\r"}, {1072, "Factory default", u"INIT\r"}};
    for (const auto& b : buttons) {
        // The pass without a queued answer must send nothing and raise no wait message; the logs
        // are cleared each time so that both passes start from empty lists.
        for (const bool yes : {false, true}) {
            rig.host.sent.clear();
            rig.host.waits.clear();
            boxes.shown.clear();
            if (yes) boxes.answers = {uikit::MsgAnswer::Yes};
            Button(b.button)->click();
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, QStringLiteral("May I execute?"));
            EXPECT_EQ(boxes.shown[0].caption, QString::fromLatin1(b.caption));
            EXPECT_EQ(boxes.shown[0].icon, uikit::MsgIcon::None);
            EXPECT_EQ(boxes.shown[0].buttons, uikit::MsgButtons::YesNo);
            EXPECT_EQ(boxes.shown[0].defaultButton, uikit::MsgAnswer::No);
            if (yes) {
                EXPECT_EQ(rig.Sent(), Sent({b.command})) << b.caption;
                EXPECT_EQ(rig.host.waits, std::vector<Wait>({{true, 105, 104}})) << b.caption;
            } else {
                EXPECT_TRUE(rig.Sent().empty()) << b.caption;
                EXPECT_TRUE(rig.host.waits.empty()) << b.caption;
            }
        }
    }

    // Busy: the wait message does not stay up without a command.
    rig.host.waits.clear();
    rig.host.commState = 2;
    boxes.answers = {uikit::MsgAnswer::Yes};
    // The command fails after the Yes, so two entries are expected: the message is raised with
    // texts 105 and 104, then taken down with zeros.
    page.OnMemoryInitialize(1072);
    EXPECT_EQ(rig.host.waits, std::vector<Wait>({{true, 105, 104}, {false, 0, 0}}));
}

TEST_F(MemoryPageTest, SectionsFollowTheMemoryKind) {
    // This global must be set before the load, which picks the section names by it. It is put back
    // before the first check, so a failing check can't leave it set for other tests.
    MemoryKind = 1;
    rig.Load();
    MemoryKind = 0;
    std::vector<std::string> names;
    for (const auto& b : page.Bindings) names.push_back(b->Name);
    EXPECT_EQ(names, std::vector<std::string>(
                         {"X_MEM_DUMP", "X_FLASH_READ", "X_FLASH_WRITE", "X_FLASH_INIT"}));
    // This camera has no such sections: their buttons do nothing.
    EXPECT_EQ(page.Bindings[2]->Item, nullptr);
    EXPECT_FALSE(page.OnSendCommand(1071));
    EXPECT_TRUE(Button(1073)->isVisible());
}

}  // namespace
