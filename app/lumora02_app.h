#pragma once
// The program's application object: the core plus the window side of start-up.
#include <QPointer>
#include <QWidget>

#include "app/core/application.h"

class ImageStrip;

class CLumora02App : public clApplication {
public:
    // The whole life of the process; returns the process exit code.
    int InitInstance(int argc, char** argv);

    const ImageStrip* ImageList = nullptr;  // the tool buttons' images

protected:
    std::unique_ptr<WaitMessageView> CreateWaitDialog() override;
    void CreateImageList() override;

private:
    QPointer<QWidget> window_;
};
