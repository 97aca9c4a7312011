#pragma once
// The plug-in's port interface "Camera Link API": its one port, the port's
// owner context and the entry point that hands the host the two tables.
#include "app/ports/cam_ctrl.h"
#include "app/ports/lumora_plugin.h"
#include "clplugin/port_camera_link.h"

extern clPortCameraLink CameraLinkPort;
extern clCamCtrl CameraLinkPortCtrl;

namespace clplugin {

// Fills the tables and resets the port and the chosen setting.
void InitInterface();

}  // namespace clplugin

extern "C" __attribute__((visibility("default"))) const PlugInIF* GetLumoraInterfaceW(
    const PlugInHostInfo* host);
