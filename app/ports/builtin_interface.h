#pragma once
// The COM ports of the machine as the program's built-in port interface,
// under the same contract as a plug-in.
#include "app/ports/cam_ctrl.h"
#include "app/ports/lumora_plugin.h"
#include "app/ports/port_comm.h"

extern clCamCtrl BuiltInPortCtrl;
extern clPortComm BuiltInPort;

void InitBuiltInInterface();
const PlugInIF* GetBuiltInInterface(const PlugInHostInfo* host);
