// Resources compiled into the executable from resources/: strings, bitmaps and
// binary records, looked up by type and numeric or named identifier.
#pragma once

#include "platform/types.h"

// Copies the string with that identifier, cut to size - 1 characters; returns its
// length, or 0 with an empty buffer when there is no such string.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
// A bitmap resource (MAKEINTRESOURCEW(id)), decoded from its BMP data.
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
