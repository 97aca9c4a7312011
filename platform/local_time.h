#pragma once
#include <string>

namespace platform {

// "%04d.%02d.%02d %02d:%02d:%02d" of the local time now.
std::string LogTimeStamp();

}  // namespace platform
