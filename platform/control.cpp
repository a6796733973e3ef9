// Making the device anew: every part of it starts again from the profile.
#include "platform/control.h"

#include "platform/internal.h"

namespace device {

void Reset(const Profile& profile) {
    // The program thread must be gone before the records it used are discarded.
    Stop();
    ResetSystem(profile);
    ResetGdi();
    ResetWindows(profile);
    ResetDialogs();
    ResetFileDialogs();
    ResetShell();
}

}  // namespace device
