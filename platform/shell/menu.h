// Menu items addressed by command identifier: check marks, greying and deletion.
// The flags are the handheld's; MF_BYCOMMAND is the only addressing the game uses.
#pragma once

#include "platform/types.h"

#define MF_BYCOMMAND 0x00000000
#define MF_UNCHECKED 0x00000000
#define MF_ENABLED 0x00000000
#define MF_GRAYED 0x00000001
#define MF_DISABLED 0x00000002
#define MF_CHECKED 0x00000008

// The previous check state (MF_CHECKED or MF_UNCHECKED), or (DWORD)-1 when the menu
// has no item with that identifier.
DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags);
// FALSE when the menu has no item with that identifier.
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags);
// FALSE when the menu has no item with that identifier.
BOOL DeleteMenu(HMENU menu, UINT id, UINT flags);
