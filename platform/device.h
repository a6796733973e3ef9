// Everything the game may call on the handheld. The game's folders include this
// header only; what lies behind it is the device's business.
#pragma once

#include "platform/types.h"
#include "platform/runtime/runtime.h"
#include "platform/system/system.h"
#include "platform/window/window.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"
#include "platform/shell/menu.h"
#include "platform/dialogs/dialogs.h"
#include "platform/resources/resources.h"
