// The handheld's basic types, records and constants, as the game's code names them.
// Handles are pointers to device-owned records; every GDI object handle shares one
// type, so the results of SelectObject and GetStockObject need no casts.
// Colours are COLORREF values, 0x00BBGGRR, in the framebuffer as well.
#pragma once

#include <cstddef>
#include <cstdint>

// Gives ported desktop-style window code the scalar widths, record layouts, packing macros and
// numeric codes it compiles against, with no behaviour of its own. Messages tie most of it
// together: a MSG carries a code and two pointer-sized parameters, which the word macros pack and
// unpack, to a WNDPROC. Painting passes a PAINTSTRUCT from BeginPaint to EndPaint, with RECT for
// areas and COLORREF for colours. The numbers are shared by the device and the program, so both
// must be built from the same values.
typedef int32_t BOOL;
typedef uint32_t UINT;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef wchar_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef void* LPVOID;
typedef void* HANDLE;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef DWORD COLORREF;
typedef DWORD LCID;

// Declared but not defined here, so code with only this header can pass and compare handles but
// not look inside them.
struct DeviceWindow;
struct DeviceDC;
struct DeviceGdiObject;
struct DeviceMenu;
struct DeviceModule;
struct DeviceCursor;
struct DeviceIcon;

typedef DeviceWindow* HWND;
typedef DeviceDC* HDC;
typedef DeviceGdiObject* HGDIOBJ;
// Plain aliases: the compiler won't notice a pen passed as a brush, and overloads can't tell them
// apart.
typedef HGDIOBJ HPEN;
typedef HGDIOBJ HBRUSH;
typedef HGDIOBJ HBITMAP;
typedef HGDIOBJ HFONT;
typedef DeviceMenu* HMENU;
typedef DeviceModule* HINSTANCE;
typedef DeviceCursor* HCURSOR;
typedef DeviceIcon* HICON;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// Right and bottom lie just outside the area: a client area is {0, 0, width, height}, so width is
// right - left.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT {
    LONG x;
    LONG y;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct PAINTSTRUCT {
    // EndPaint gives back the DC found here, so the record must reach it unchanged from
    // BeginPaint.
    HDC hdc;
    // TRUE only when an erase was pending and the class brush has no colour; otherwise BeginPaint
    // has done the erasing.
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Height comes before width and y before x, so a positional initializer must follow that
    // order.
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Room for 31 characters and the terminator.
    WCHAR lfFaceName[32];
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    // Sits between month and day, which a positional initializer must allow for.
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

struct STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    BYTE* lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};

#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
// True for null as well. Test this before reading the pointer as text: 32512 is 0x7F00, which
// shifts to 0, and is no address.
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)
// The result is unsigned: a packed -1 comes back as 65535 unless cast to int16_t.
#define LOWORD(l) (static_cast<WORD>(static_cast<uintptr_t>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<WORD>((static_cast<uintptr_t>(l) >> 16) & 0xFFFF))
// Each half is cut to 16 bits first, or a negative lo would overwrite hi: (-1, 2) gives
// 0x0002FFFF.
#define MAKELPARAM(lo, hi) (static_cast<LPARAM>(static_cast<DWORD>((static_cast<WORD>(lo)) | (static_cast<DWORD>(static_cast<WORD>(hi)) << 16))))
// Channels keep only their low 8 bits, so 256 becomes 0. RGB(0x12, 0x34, 0x56) is 0x00563412.
#define RGB(r, g, b) (static_cast<COLORREF>((static_cast<BYTE>(r)) | (static_cast<DWORD>(static_cast<BYTE>(g)) << 8) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>((c) & 0xFF))
#define GetGValue(c) (static_cast<BYTE>(((c) >> 8) & 0xFF))
#define GetBValue(c) (static_cast<BYTE>(((c) >> 16) & 0xFF))
// Drops the sublanguage above the low ten bits: 0x0411 gives 0x11, LANG_JAPANESE.
#define PRIMARYLANGID(lcid) (static_cast<WORD>(lcid) & 0x3FF)

// Messages.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETTEXT 0x000C
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SETFONT 0x0030
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_CTLCOLORSTATIC 0x0138
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_USER 0x0400

// Virtual keys.
#define VK_BACK 0x08
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F8 0x77
#define VK_OEM_7 0xDE  // the apostrophe (quote) key

// Key message flags, as they stand in HIWORD(lParam) of WM_KEYDOWN and WM_KEYUP.
#define KF_EXTENDED 0x0100  // an extended key (the arrows)
// Test against HIWORD(lParam): in the whole lParam this flag is 0x40000000.
#define KF_REPEAT 0x4000    // the previous key state: the key was already down
#define KF_UP 0x8000        // the transition state: the key is being released

// Window and class styles.
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
// Control styles use low bits and WS_ styles high ones, so they combine in one value: WS_CHILD |
// WS_VISIBLE | SS_RIGHT is 0x50000002.
#define SS_RIGHT 0x00000002L
#define SS_NOTIFY 0x00000100L
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CW_USEDEFAULT (static_cast<int>(0x80000000))
#define SW_HIDE 0
#define SW_SHOW 5
#define SW_SHOWNORMAL 1

// Message boxes.
#define MB_OK 0x00000000L
#define MB_YESNO 0x00000004L
#define IDOK 1
#define IDCANCEL 2
// Compare answers by value, since IDNO is nonzero too.
#define IDYES 6
#define IDNO 7

// System metrics and device capabilities.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12

// GDI.
#define PS_SOLID 0
#define PS_NULL 5
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define TRANSPARENT 1
#define OPAQUE 2
// No RGB result can equal this, as its top byte is set; painting takes it to mean a brush without
// colour and skips the fill.
#define CLR_INVALID 0xFFFFFFFF
// Not null, so a null check alone misses it.
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(-1)))

// Cursors.
#define IDC_ARROW MAKEINTRESOURCEW(32512)

// Shell.
#define SIPF_OFF 0x00000000
#define SIPF_ON 0x00000001

// System.
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_WRITE_FAULT 29
#define ERROR_INVALID_PARAMETER 87
#define ERROR_BUFFER_OVERFLOW 111
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_ALREADY_EXISTS 183
// Has every bit set, the directory bit included, so compare with it before testing single
// attributes.
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFF
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_WRITE_THROUGH 0x00000008
#define MAX_PATH 260
#define MOUSEEVENTF_MOVE 0x0001
#define MOUSEEVENTF_ABSOLUTE 0x8000
#define LANG_JAPANESE 0x11
#define LANG_ENGLISH 0x09
