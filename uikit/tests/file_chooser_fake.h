#pragma once
// Recording stand-in for the file chooser: installs itself while it lives,
// keeps every request and answers from a script: the next path, or cancel
// for an empty path or an empty script.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "uikit/file_chooser.h"

namespace uikit {

class RecordingFileChooser final : public FileChooser {
public:
    RecordingFileChooser();
    ~RecordingFileChooser() override;
    RecordingFileChooser(const RecordingFileChooser&) = delete;
    RecordingFileChooser& operator=(const RecordingFileChooser&) = delete;

    std::optional<QString> Choose(QWidget* parent, const FileChooserRequest& request) override;

    std::vector<FileChooserRequest> requests;
    std::deque<QString> answers;
    // What the operator does while the chooser is open, before it answers.
    std::function<void()> whileOpen;

private:
    FileChooser* previous_;
};

}  // namespace uikit
