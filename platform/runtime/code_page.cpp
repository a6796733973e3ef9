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

const iconv_t kNoDecoder = reinterpret_cast<iconv_t>(-1);

// kNoDecoder where the C library has no such page: every byte beyond ASCII is then
// U+FFFD.
iconv_t OpenDecoder(int codePage) {
    for (const char* name : codePage == kJapaneseCodePage ? kJapaneseNames : kWesternNames) {
        iconv_t decoder = iconv_open("UTF-8", name);
        if (decoder != kNoDecoder) return decoder;
    }
    return kNoDecoder;
}

bool IsLeadByte932(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool IsTrailByte932(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The bytes of the character that starts at `at`: a lead and trail byte of 932
// together, else the one byte. The page's structure is read here rather than left to
// iconv, as musl's (the web page's) takes a line end or a digit after a lone lead
// byte for a trail byte.
size_t CharacterLength(const std::string& bytes, size_t at, int codePage) {
    if (codePage != kJapaneseCodePage || at + 1 >= bytes.size()) return 1;
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const auto trail = static_cast<unsigned char>(bytes[at + 1]);
    return IsLeadByte932(lead) && IsTrailByte932(trail) ? 2 : 1;
}

// One character's bytes converted onto text, or U+FFFD when they do not convert (or
// there is no decoder).
void AppendCharacter(iconv_t decoder, const char* bytes, size_t length, std::string& text) {
    char converted[8];
    char* in = const_cast<char*>(bytes);  // iconv takes char**; it does not write there
    size_t inLeft = length;
    char* out = converted;
    size_t outLeft = sizeof converted;
    if (decoder != kNoDecoder && iconv(decoder, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) &&
        inLeft == 0 && out > converted) {
        text.append(converted, static_cast<size_t>(out - converted));
        return;
    }
    text += kReplacementUtf8;
    if (decoder != kNoDecoder) iconv(decoder, nullptr, nullptr, nullptr, nullptr);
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
    std::string text;
    text.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[at]);
        if (c < kFirstNonAscii) {  // ASCII is itself in both pages
            text += static_cast<char>(c);
            ++at;
            continue;
        }
        const size_t length = CharacterLength(bytes, at, codePage);
        AppendCharacter(decoder, bytes.data() + at, length, text);
        at += length;
    }
    if (decoder != kNoDecoder) iconv_close(decoder);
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
