// The plug-in's static objects, constructed in this order when the host
// loads it and destroyed in the reverse order when it is unloaded.
#include "app/ports/cam_ctrl.h"
#include "clplugin/cl_dll.h"
#include "clplugin/port_camera_link.h"

CLumora02CLApp theApp;
clPortCameraLink CameraLinkPort;
clCamCtrl CameraLinkPortCtrl;

namespace {

// Start-up and shut-down of the module object, around the objects above.
struct Attach {
    Attach() { theApp.InitInstance(); }
    ~Attach() { theApp.ExitInstance(); }
} attach;

}  // namespace
