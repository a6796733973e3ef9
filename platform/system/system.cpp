// Starting the system part of the device from a profile.
#include "platform/internal.h"
#include "platform/system/system_state.h"

namespace device {

void ResetSystem(const Profile& profile) {
    ResetProfile(profile);
}

}  // namespace device
