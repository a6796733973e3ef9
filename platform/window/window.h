// Windows, the message queue, timers, painting and child controls.
// Creating a visible window sends WM_CREATE and then WM_SIZE. WM_PAINT and WM_TIMER
// are made only when the queue holds nothing else, with at most one WM_TIMER pending
// per timer. The built-in class "STATIC" draws its text with the font given by
// WM_SETFONT and the colours its parent returns for WM_CTLCOLORSTATIC; with
// SS_NOTIFY a tap on it reaches the parent as WM_COMMAND with its identifier.
#pragma once

#include "platform/types.h"

UINT RegisterClassW(const WNDCLASSW* windowClass);
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
BOOL DestroyWindow(HWND window);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

UINT SetTimer(HWND window, UINT id, UINT elapse, void* timerProc);
BOOL KillTimer(HWND window, UINT id);

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
HWND GetActiveWindow();
BOOL SetWindowTextW(HWND window, LPCWSTR text);
int GetWindowTextW(HWND window, LPWSTR buffer, int size);
// Top-level windows of every process on the same device root.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
BOOL SetForegroundWindow(HWND window);
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
