// The soft-key menu bar. Not built yet: no record is read, so no bar is created and
// the program works without menus, as it must when a bar cannot be created.
#include "platform/internal.h"
#include "platform/shell/shell.h"

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    if (info != nullptr) info->hwndMB = nullptr;
    return FALSE;
}

namespace device {

std::vector<std::wstring> SoftKeyLabels() { return {}; }
void SoftKey(bool /*right*/) {}
bool ChooseMenuItem(UINT /*id*/) { return false; }
std::vector<MenuItemRecord> MenuItems() { return {}; }

}  // namespace device
