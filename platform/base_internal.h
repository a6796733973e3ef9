// What the device's base (platform/runtime/, platform/system/) offers the rest of the
// device: whether the clock is real-time, the screen size, the module path, the input
// panel's record and the top-level windows published on the root. Never included by
// the game or the hosts; the base's own files include this, never platform/internal.h.
#pragma once

#include <string>

#include "platform/base_control.h"
#include "platform/types.h"

namespace device {

bool RealTimeClock();
std::wstring ModulePath();  // "\Program Files\Keza\keza.exe"
void SetScreenSize(int width, int height);  // rotation
void RecordSip(bool shown);
int TakeForegroundRequests();  // drains requests that arrived from other processes
// Top-level windows are published on the root so that other processes on the same
// device find them: FindWindowW looks there after this process's own windows, and
// SetForegroundWindow on such a window sends its process a request.
void PublishTopLevelWindow(const std::wstring& title);
void WithdrawTopLevelWindows();
bool FindForeignWindow(const std::wstring& title, long& processId);
bool SendForegroundRequest(long processId);

}  // namespace device
