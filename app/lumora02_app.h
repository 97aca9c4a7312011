#pragma once
// The program's application object: the core plus the window side of start-up.
#include "app/core/application.h"

class CCamCtrlDlg;
class ImageStrip;
class QTranslator;

class CLumora02App : public clApplication {
public:
    CLumora02App();
    ~CLumora02App() override;

    // The whole life of the process; returns the process exit code.
    int InitInstance(int argc, char** argv);
    // Start-up up to the window's run: the core, the toolkit's texts, the
    // window's initialisation. false when the core could not start.
    bool StartUp(CCamCtrlDlg& window);

    int CommSettingDialog() override;

    const ImageStrip* ImageList = nullptr;  // the tool buttons' images

protected:
    std::unique_ptr<WaitMessageView> CreateWaitDialog() override;
    void CreateImageList() override;
    // The identity the camera last reported to the main window.
    Identity CameraIdentity() const override;

private:
    // Qt's own texts (file dialogs, standard buttons) in the language in use.
    void LoadToolkitTranslations();

    std::unique_ptr<QTranslator> toolkitTexts_;
};
