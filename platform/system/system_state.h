// What the system part's files offer one another (never included outside
// platform/system): each file's share of ResetSystem.
#pragma once

#include "platform/control.h"

namespace device {

// profile.cpp: keeps the profile, the screen size and the clock's start.
void ResetProfile(const Profile& profile);

}  // namespace device
