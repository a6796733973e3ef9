// What every host sends the device and reads back from it beyond its control calls:
// key messages with the handheld's bits, and the text of the message box that waits
// for an answer.
#pragma once

#include <string>

#include "platform/control.h"

namespace host {

// A key's message as the handheld sends it: lParam is KeyData(vk), with the previous
// state bit (30) for a held key's repeats, and bits 30 and 31 on its release.
device::InputEvent KeyEvent(UINT vk, bool down, bool repeat);

// The text of the newest message box still waiting for an answer; empty when none is.
std::wstring OpenBoxText();

}  // namespace host
