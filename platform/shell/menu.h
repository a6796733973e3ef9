// Menu items addressed by command identifier: check marks, greying and deletion.
// The flags are the handheld's; MF_BYCOMMAND is the only addressing the game uses and
// the only one offered: a call with MF_BYPOSITION finds no item. An identifier reaches
// the items of submenus too; a null menu has no items.
#pragma once

#include "platform/types.h"

#define MF_BYCOMMAND 0x00000000
#define MF_UNCHECKED 0x00000000
#define MF_ENABLED 0x00000000
#define MF_GRAYED 0x00000001
#define MF_DISABLED 0x00000002
#define MF_CHECKED 0x00000008
#define MF_BYPOSITION 0x00000400

// The previous check state (MF_CHECKED or MF_UNCHECKED), or (DWORD)-1 when the menu
// has no item with that identifier.
DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags);
// MF_GRAYED greys the item, MF_DISABLED makes it unchoosable without greying it,
// MF_ENABLED undoes both. FALSE when the menu has no item with that identifier.
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags);
// FALSE when the menu has no item with that identifier.
BOOL DeleteMenu(HMENU menu, UINT id, UINT flags);
