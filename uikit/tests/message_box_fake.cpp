/*
 * Each instance remembers the service it replaced and puts it back when destroyed, so nested ones
 * must end in reverse order of creation.
 */
#include "uikit/tests/message_box_fake.h"

namespace uikit {

RecordingMessageBoxes::RecordingMessageBoxes() : previous_(InstallMessageBoxes(this)) {}

RecordingMessageBoxes::~RecordingMessageBoxes() { InstallMessageBoxes(previous_); }

MsgAnswer RecordingMessageBoxes::Show(QWidget*, const MessageBoxRequest& request) {
    shown.push_back(request);
    if (answers.empty()) return request.defaultButton;
    const MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace uikit
