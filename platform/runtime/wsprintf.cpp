// wsprintfW with the conversions the program uses: %d (an optional 0 flag and a
// width), %s (a wide string, also with a width) and %%. Any other conversion is
// copied as it stands and takes no argument. As on the handheld, at most 1024
// characters are written, the terminator included.
#include <cstdarg>
#include <cwchar>

#include "platform/runtime/runtime.h"

namespace {

constexpr int kMaxOutput = 1024;

struct Output {
    LPWSTR buffer;
    int length = 0;

    void Put(wchar_t c) {
        if (length < kMaxOutput - 1) buffer[length++] = c;
    }
    void Pad(wchar_t c, int count) {
        for (int i = 0; i < count; ++i) Put(c);
    }
};

void PutNumber(Output& out, int value, int width, bool zeroPad) {
    wchar_t digits[12];
    int count = 0;
    // Through long long so that the most negative int has a magnitude.
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int length = count + (value < 0 ? 1 : 0);
    if (!zeroPad) out.Pad(L' ', width - length);
    if (value < 0) out.Put(L'-');
    if (zeroPad) out.Pad(L'0', width - length);
    while (count > 0) out.Put(digits[--count]);
}

void PutText(Output& out, LPCWSTR text, int width) {
    if (text == nullptr) text = L"(null)";
    int length = static_cast<int>(wcsnlen(text, kMaxOutput));
    out.Pad(L' ', width - length);
    for (int i = 0; i < length; ++i) out.Put(text[i]);
}

}  // namespace

int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
    if (buffer == nullptr) return 0;
    Output out{buffer};
    if (format == nullptr) {
        buffer[0] = L'\0';
        return 0;
    }
    va_list arguments;
    va_start(arguments, format);
    for (LPCWSTR p = format; *p != L'\0'; ++p) {
        if (*p != L'%') {
            out.Put(*p);
            continue;
        }
        LPCWSTR start = p++;
        bool zeroPad = false;
        if (*p == L'0') {
            zeroPad = true;
            ++p;
        }
        int width = 0;
        for (; *p >= L'0' && *p <= L'9'; ++p) {
            // Wider than the output can ever be makes no difference.
            if (width < kMaxOutput) width = width * 10 + (*p - L'0');
        }
        if (*p == L'd') {
            PutNumber(out, va_arg(arguments, int), width, zeroPad);
        } else if (*p == L's') {
            PutText(out, va_arg(arguments, LPCWSTR), width);
        } else if (*p == L'%' && p == start + 1) {
            out.Put(L'%');
        } else {
            // Not a conversion of this runtime: the text as it stands.
            for (LPCWSTR q = start; q < p; ++q) out.Put(*q);
            if (*p == L'\0') break;
            out.Put(*p);
        }
    }
    va_end(arguments);
    buffer[out.length] = L'\0';
    return out.length;
}
