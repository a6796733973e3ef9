// What the device's parts offer one another; never included by the game.
// gdi: surfaces, DCs on them, text, BMP decoding and PNG encoding.
// system (the device's base, platform/base_internal.h): the clock, the screen, the
// root, the published windows.
// window: windows, the message loop, the program thread, composition, modal loops.
// dialogs and shell draw their parts of the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base_internal.h"
#include "platform/control.h"
#include "platform/gdi/surface.h"
#include "platform/types.h"

namespace device {

// ---- gdi ----
// A DC drawing on a surface whose pixel (0, 0) is at origin of the DC's coordinates
// shifted by (originX, originY), clipped to clip (surface coordinates).
HDC MakeSurfaceDC(Surface* target, int originX, int originY, RECT clip);
void FreeSurfaceDC(HDC dc);
void FillSurface(Surface& target, RECT area, COLORREF colour);
COLORREF BrushColour(HBRUSH brush);          // CLR_INVALID for NULL_BRUSH
COLORREF TextColour(HDC dc);
HFONT CurrentFont(HDC dc);
// Pixel height of a font's text (|lfHeight|, or 12 * Scale() for 0 or no font).
int FontPixelHeight(HFONT font);
enum class Align { Left, Centre, Right };
// One line of text, vertically centred in box, clipped to it and to the surface.
void DrawTextLine(Surface& target, RECT box, const std::wstring& text, int pixelHeight,
                  COLORREF colour, Align align);
int TextWidth(const std::wstring& text, int pixelHeight);
// True when the chosen font has a real glyph for the character.
bool FontHasGlyph(wchar_t character);
std::string FontPath();  // where the font came from: the file fontconfig chose, or the built-in font
HBITMAP BitmapFromBmp(const void* data, size_t size);  // nullptr when it does not decode
Surface* BitmapSurface(HBITMAP bitmap);                   // nullptr for other objects
HBITMAP CreateSurfaceBitmap(int width, int height, COLORREF fill);  // 32-bit, for tests and tools
bool WritePng(const Surface& surface, const std::string& hostPath);
void ResetGdi();

// ---- system: in platform/base_internal.h ----

// ---- window ----
// A modal box: it gets the input while open; closed once done is set.
struct Modal {
    std::function<void(const InputEvent&)> onInput;
    std::function<void(Surface& screen)> draw;
    bool done = false;
    DWORD closeAt = 0;      // with hasDeadline: closes by itself at this device time
    bool hasDeadline = false;
    bool waitingForAnswer = false;  // shown as BoxWaiting while it waits
    std::wstring title;             // shown in the navigation bar while it is open
};
// Runs the program's messages (timers and paints still reach its windows) until
// the modal is done. Input goes to the modal.
void RunModal(Modal& modal);
// A box or dialog is open (input goes to it).
bool ModalOpen();
// A window of the shell's own (the menu bar): SendMessageW, PostMessageW and
// DestroyWindow reach it and it is destroyed with its owner, but it is not drawn, not
// tapped and not listed among the top-level windows or any window's children.
// nullptr when the owner is not a live window.
HWND CreateShellWindow(HWND owner, WNDPROC proc);
void ResetWindows(const Profile& profile);
// The program thread publishes the composed screen whenever it has drawn (a DC
// returned) and before it waits, for TakeFrame (platform/control.h).
void PublishFrame();
// The navigation bar and the bottom bar: their height (26 * Scale()) and colours.
int BarHeight();
constexpr COLORREF kBarColour = RGB(32, 36, 44);
constexpr COLORREF kBarTextColour = RGB(255, 255, 255);

// ---- dialogs, shell ----
void DrawModals(Surface& screen);
void DrawBottomBar(Surface& screen);
// A tap or key that the bottom bar takes (soft keys, menu); false when it is not its.
bool TapBottomBar(int x, int y);
bool KeyBottomBar(UINT vk);
void ResetDialogs();
void ResetFileDialogs();
void ResetShell();

}  // namespace device
