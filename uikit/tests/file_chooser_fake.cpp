/*
 * Choose runs whileOpen before it reads answers, so the hook can still script the reply to the
 * same call.
 */
#include "uikit/tests/file_chooser_fake.h"

namespace uikit {

RecordingFileChooser::RecordingFileChooser() : previous_(InstallFileChooser(this)) {}

// Nested fakes must end in reverse order, or a destroyed one is reinstalled.
RecordingFileChooser::~RecordingFileChooser() { InstallFileChooser(previous_); }

std::optional<QString> RecordingFileChooser::Choose(QWidget*, const FileChooserRequest& request) {
    requests.push_back(request);
    if (whileOpen) whileOpen();
    if (answers.empty()) return std::nullopt;
    const QString path = answers.front();
    answers.pop_front();
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace uikit
