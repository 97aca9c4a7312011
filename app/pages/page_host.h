#pragma once
// What a camera page may ask of the main window. The pages know the window
// only through this view, so they can be built and tried without it.
#include <string_view>

class QWidget;

class clPageHost {
public:
    virtual ~clPageHost() = default;

    // The engine's state (kStateDisconnected, kStateIdle, ...) and whether a
    // settings text is being replayed; read without a lock, a stale value
    // only delays the next enable change.
    virtual int EngineCommState() const = 0;
    virtual bool EngineTextLoadActive() const = 0;

    // Hands a command (its text ends with CR) over as the pages send it: the
    // result is shown and the end posted. 0 taken; 1 refused (not connected
    // or busy); 3 refused (too long). Never queues.
    virtual int SendReportedCommand(std::u16string_view text) = 0;

    // The modeless wait message of the program (text and caption numbers of
    // the program's table).
    virtual void ShowWaitMessage(bool show, int textNumber, int captionNumber) = 0;

    // The window that owns the pages' message boxes.
    virtual QWidget* MessageBoxOwner() = 0;
};
