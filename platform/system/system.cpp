// Starting the system part of the device from a profile, the last-error value and
// the system metrics.
#include "platform/base_internal.h"
#include "platform/system/system.h"
#include "platform/system/system_state.h"

namespace device {

void ResetSystem(const Profile& profile) {
    // Off the old root before the new one is chosen.
    WithdrawTopLevelWindows();
    ResetHandles();
    ResetProfile(profile);
    ResetPaths(profile);
    ResetTemporaryFiles();
    ResetRecords();
    ResetWindowRegistry();
}

}  // namespace device

namespace {

// Each thread has its own, as on the handheld.
thread_local DWORD lastError = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN: return device::ScreenWidth();
        case SM_CYSCREEN: return device::ScreenHeight();
        default: return 0;
    }
}
