// Check marks, greying and deletion of menu items by command identifier. Menus with
// items join with the menu bar, which builds them from their resources; until then
// the only menu handle a program can hold is null, and a null menu has no items, so
// every call reports a missing item and changes nothing.
#include "platform/shell/menu.h"

DWORD CheckMenuItem(HMENU /*menu*/, UINT /*id*/, UINT /*flags*/) {
    return static_cast<DWORD>(-1);
}

BOOL EnableMenuItem(HMENU /*menu*/, UINT /*id*/, UINT /*flags*/) {
    return FALSE;
}

BOOL DeleteMenu(HMENU /*menu*/, UINT /*id*/, UINT /*flags*/) {
    return FALSE;
}
