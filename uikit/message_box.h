#pragma once
// Message boxes go through one replaceable service, so tests record them
// instead of blocking on a window. The helpers below carry the program's
// conventions for the kinds of box it shows.
#include <QString>

class QWidget;

namespace uikit {

enum class MsgIcon { None, Information, Exclamation, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultButton = MsgAnswer::Ok;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MsgAnswer Show(QWidget* parent, const MessageBoxRequest& request) = 0;
};

// The installed service; the Qt one unless another was installed.
MessageBoxService& ActiveMessageBoxes();
// nullptr puts the Qt service back. Returns the service that was installed.
MessageBoxService* InstallMessageBoxes(MessageBoxService* service);

MsgAnswer ShowMessage(QWidget* parent, const MessageBoxRequest& request);
// Input error: exclamation icon, OK.
void ShowInputError(QWidget* parent, const QString& text, const QString& caption);
// Question: Yes and No, No by default. True on Yes.
bool AskYesNo(QWidget* parent, const QString& text, const QString& caption);
// Question: OK and Cancel, Cancel by default. True on OK.
bool AskOkCancel(QWidget* parent, const QString& text, const QString& caption);
// Outcome of a command: OK only, no icon.
void ShowResult(QWidget* parent, const QString& text, const QString& caption);

}  // namespace uikit
