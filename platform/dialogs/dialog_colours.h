// The colours the message box and the file dialog share, so that the two read as one
// system's dialogs: frame, body, text and buttons (never included by the game).
#pragma once

#include "platform/types.h"

namespace device {

constexpr COLORREF kFrameColour = RGB(0, 0, 0);
constexpr COLORREF kBodyColour = RGB(255, 255, 255);
constexpr COLORREF kTextColour = RGB(0, 0, 0);
constexpr COLORREF kButtonColour = RGB(224, 224, 224);

}  // namespace device
