// Reading the values of the host's options and of a script's lines: numbers, screen
// sizes, locales and local times. Each returns false for text it cannot take whole,
// and leaves its result alone then.
#pragma once

#include <string>

#include "host/text/numbers.h"
#include "platform/control.h"

namespace host {

// Screens the device accepts, each side in pixels.
constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 4096;

// "WxH", each side within the accepted range.
bool ParseScreen(const std::string& text, int& width, int& height);
// "ja" or "en".
bool ParseLocale(const std::string& text, device::Locale& locale);
// "YYYY-MM-DDTHH:MM:SS", a real calendar date; the day of the week is filled in.
bool ParseTime(const std::string& text, SYSTEMTIME& time);
// Makes the device root's host folder (the profile's, or the default when empty) if
// it is missing; false, with the reason, when there is no folder there afterwards.
bool MakeRootFolder(const device::Profile& profile, std::string& reason);

// The status a host ends with when its device does not hold its root after Reset (in
// use by another program, or its lock cannot be taken), and the reason, naming the root.
constexpr int kStatusRootNotHeld = 4;
std::string RootNotHeldReason();

}  // namespace host
