#pragma once
// Recording stand-in for the message-box service: installs itself while it
// lives, keeps every request and answers from a script (the default button
// when the script is empty).
#include <deque>
#include <vector>

#include "uikit/message_box.h"

namespace uikit {

class RecordingMessageBoxes final : public MessageBoxService {
public:
    RecordingMessageBoxes();
    ~RecordingMessageBoxes() override;
    RecordingMessageBoxes(const RecordingMessageBoxes&) = delete;
    RecordingMessageBoxes& operator=(const RecordingMessageBoxes&) = delete;

    MsgAnswer Show(QWidget* parent, const MessageBoxRequest& request) override;

    std::vector<MessageBoxRequest> shown;
    std::deque<MsgAnswer> answers;

private:
    MessageBoxService* previous_;
};

}  // namespace uikit
