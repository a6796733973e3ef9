// Code-page decoding with the C library's iconv, and the wide read stream it feeds.
// The stream is an anonymous in-memory file holding the text as UTF-8, made wide at
// once under a UTF-8 locale of its own: the C library then converts with that
// locale for the stream's whole life, whatever locale the process runs in (glibc's
// C locale would stop at the first byte beyond ASCII). The copy is an ordinary file
// descriptor because glibc's wide-character reads need a real FILE, not a cookie.
#include "platform/runtime/code_page.h"

#include <cerrno>
#include <clocale>
#include <cwchar>
#include <iconv.h>
#include <initializer_list>
#include <locale.h>
#include <sys/mman.h>
#include <unistd.h>

namespace device {

namespace {

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";  // U+FFFD
constexpr char kUnconvertedAscii = '?';
constexpr unsigned char kFirstNonAscii = 0x80;

// The names the C libraries know the pages by: glibc's first, then musl's (the web
// page's), whose Shift_JIS is 932 without the vendors' additions.
const std::initializer_list<const char*> kWesternNames = {"CP1252", "WINDOWS-1252"};
const std::initializer_list<const char*> kJapaneseNames = {"CP932", "WINDOWS-31J", "SHIFT_JIS"};

iconv_t OpenDecoder(int codePage) {
    for (const char* name : codePage == kJapaneseCodePage ? kJapaneseNames : kWesternNames) {
        iconv_t decoder = iconv_open("UTF-8", name);
        if (decoder != reinterpret_cast<iconv_t>(-1)) return decoder;
    }
    return reinterpret_cast<iconv_t>(-1);
}

bool IsLeadByte932(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool IsTrailByte932(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// How many bytes at the start of bytes stand for the one character that does not
// convert: a lead and trail byte of 932 together, else the one byte.
size_t UnconvertedLength(const char* bytes, size_t left, int codePage) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes);
    if (codePage == kJapaneseCodePage && left >= 2 && IsLeadByte932(at[0]) && IsTrailByte932(at[1])) return 2;
    return 1;
}

// Without a decoder for the page: ASCII as itself, every other byte unconverted.
std::string DecodeAsciiOnly(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        if (c < kFirstNonAscii) {
            text += static_cast<char>(c);
        } else {
            text += kReplacementUtf8;
        }
    }
    return text;
}

locale_t Utf8Locale() {
    // Made once and kept: a stream holds on to its locale's conversion.
    static const locale_t utf8 = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            locale_t made = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
            if (made != static_cast<locale_t>(nullptr)) return made;
        }
        return static_cast<locale_t>(nullptr);
    }();
    return utf8;
}

// Every character beyond ASCII as '?', for a host without a UTF-8 locale.
std::string AsciiOnly(const std::string& utf8) {
    std::string text;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < kFirstNonAscii) {
            text += static_cast<char>(c);
        } else if ((c & 0xC0) != 0x80) {
            text += kUnconvertedAscii;  // a lead byte: one character
        }
    }
    return text;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

int AnonymousFile() {
    int fd = memfd_create("keza-text", MFD_CLOEXEC);
    if (fd >= 0) return fd;
    FILE* spare = tmpfile();  // where memfd is not offered
    if (spare == nullptr) return -1;
    fd = dup(fileno(spare));
    fclose(spare);
    return fd;
}

}  // namespace

int CodePageOf(Locale locale) { return locale == Locale::Japanese ? kJapaneseCodePage : kWesternCodePage; }

std::string DecodeCodePage(const std::string& bytes, int codePage) {
    iconv_t decoder = OpenDecoder(codePage);
    if (decoder == reinterpret_cast<iconv_t>(-1)) return DecodeAsciiOnly(bytes);
    std::string text;
    text.reserve(bytes.size());
    char* in = const_cast<char*>(bytes.data());  // iconv takes char**; it does not write there
    size_t inLeft = bytes.size();
    char chunk[4096];
    while (inLeft > 0) {
        char* out = chunk;
        size_t outLeft = sizeof chunk;
        const size_t result = iconv(decoder, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        text.append(chunk, static_cast<size_t>(out - chunk));
        if (result != static_cast<size_t>(-1) || error == E2BIG) continue;
        // EILSEQ or EINVAL: what stands at in does not convert; the next byte starts afresh.
        const size_t skipped = UnconvertedLength(in, inLeft, codePage);
        text += kReplacementUtf8;
        in += skipped;
        inLeft -= skipped;
        iconv(decoder, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(decoder);
    return text;
}

FILE* OpenWideReader(const std::string& utf8) {
    const locale_t wide = Utf8Locale();
    const std::string text = wide != static_cast<locale_t>(nullptr) ? utf8 : AsciiOnly(utf8);
    int copy = AnonymousFile();
    if (copy < 0) return nullptr;
    if (!WriteAll(copy, text.data(), text.size()) || lseek(copy, 0, SEEK_SET) != 0) {
        close(copy);
        return nullptr;
    }
    FILE* file = fdopen(copy, "r");
    if (file == nullptr) {
        close(copy);
        return nullptr;
    }
    // The stream takes the conversion of the calling thread's locale when it turns wide.
    const locale_t previous = wide != static_cast<locale_t>(nullptr) ? uselocale(wide) : nullptr;
    fwide(file, 1);
    if (previous != static_cast<locale_t>(nullptr)) uselocale(previous);
    return file;
}

}  // namespace device
