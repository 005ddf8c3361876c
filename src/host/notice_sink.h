// Where a host line tells the person at the machine about its device: one English line each
// (where a job went, why a device could not be opened or hung up). The one who makes the line
// decides where the lines go; a line never knows the machine it serves.
#pragma once

#include <functional>
#include <string>

namespace host {

using NoticeSink = std::function<void(const std::string& text)>;

}  // namespace host
