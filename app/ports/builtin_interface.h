#pragma once
// The COM ports of the machine as the program's built-in port interface,
// under the same contract as a plug-in.
#include "app/ports/cam_ctrl.h"
#include "app/ports/lumora_plugin.h"
#include "app/ports/port_comm.h"

extern clCamCtrl BuiltInPortCtrl;
extern clPortComm BuiltInPort;

// The setup library's settings dialog and the port chosen in it, as the
// interface calls them; tests put a scripted operator in their place.
struct BuiltInDialogCalls {
    int (*settingDlgEx)(const char16_t* iniFile, const char16_t* section, const char16_t* currentPort,
                        COMportPara* para, intptr_t* endCode, int lockPort);
    int (*getLastSelect)(int* lastSelect);
};
extern BuiltInDialogCalls BuiltInDialog;

void InitBuiltInInterface();
const PlugInIF* GetBuiltInInterface(const PlugInHostInfo* host);
