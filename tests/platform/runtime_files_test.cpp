// Wide text files on device paths through the host library's calls: what the
// program writes is LF-ended ASCII and reads back the same, CRLF files read as LF,
// fgetws cuts long lines, and modes and paths the device does not offer give nullptr.
#include <gtest/gtest.h>

#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "tests/platform/system_test_root.h"
#include "tests/support/read_file.h"

namespace {

// Moves text between the host's view of a file and the program's view of it. The helpers write and
// read raw bytes under the fixture's root, while _wfopen and the wide calls reach the same files
// through device paths, so each side can check what the other did. Line ends show the difference:
// a CR before an LF is visible in the host's bytes but not in the wide reads. A file must be
// closed before the other side looks at it, because written text may still sit in the stream's
// buffer.
class RuntimeFiles : public device_test::DeviceRootTest {
protected:
    std::string HostFile(const std::string& relative) { return root + "/" + relative; }

    void WriteHostFile(const std::string& relative, const std::string& bytes) {
        std::ofstream(HostFile(relative), std::ios::binary) << bytes;
    }

    std::string ReadHostFile(const std::string& relative) { return test_support::ReadFile(HostFile(relative)); }

    // Every piece fgetws gives with that limit, until the end of the file.
    std::vector<std::wstring> ReadPieces(const wchar_t* path, int limit) {
        std::vector<std::wstring> pieces;
        FILE* file = _wfopen(path, L"r");
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the null check below keeps fgetws away from a null stream.
        EXPECT_NE(file, nullptr);
        if (file == nullptr) return pieces;
        // The limit includes the terminator, so one piece carries at most limit - 1 characters.
        std::vector<wchar_t> buffer(limit);
        while (fgetws(buffer.data(), limit, file) != nullptr) pieces.emplace_back(buffer.data());
        fclose(file);
        return pieces;
    }
};

TEST_F(RuntimeFiles, WrittenSettingsReadBackLineByLine) {
    FILE* file = _wfopen(L"\\Program Files\\Keza\\keza.txt", L"w");
    ASSERT_NE(file, nullptr);
    fwprintf(file, L"%d\n", 1);
    fwprintf(file, L"%d\n", 0);
    fwprintf(file, L"%d\n", 9);
    for (int i = 0; i < 7; ++i) fputws(L"\n", file);
    fwprintf(file, L"%d%d%d\n", 5, 3, 0);
    fputws(L"<PlayData>\n", file);
    EXPECT_EQ(fclose(file), 0);

    // The host's bytes are compared as well, because a CR written before each LF would vanish
    // again when the file is read back below.
    EXPECT_EQ(ReadHostFile("Program Files/Keza/keza.txt"), "1\n0\n9\n\n\n\n\n\n\n\n530\n<PlayData>\n");
    const std::vector<std::wstring> expected = {L"1\n", L"0\n", L"9\n", L"\n", L"\n", L"\n", L"\n",
                                                L"\n",  L"\n",  L"\n",  L"530\n", L"<PlayData>\n"};
    EXPECT_EQ(ReadPieces(L"\\Program Files\\Keza\\keza.txt", 256), expected);
}

TEST_F(RuntimeFiles, CrlfReadsAsLf) {
    // Only a CR directly before an LF is dropped. The one inside "lone\rcr" and the one that ends
    // the file have no LF after them, so both stay in the text.
    WriteHostFile("My Documents/dos.kez", "530070000\r\n<PlayData>\r\n\r\n12\r\nlone\rcr\r\nend\r");
    const std::vector<std::wstring> expected = {L"530070000\n", L"<PlayData>\n", L"\n", L"12\n",
                                                L"lone\rcr\n", L"end\r"};
    EXPECT_EQ(ReadPieces(L"\\My Documents\\dos.kez", 256), expected);
}

TEST_F(RuntimeFiles, LongLineComesInPiecesOf30) {
    const std::string line(40, '7');
    WriteHostFile("Program Files/Keza/KEZCOL1.ini", line + "\n4\n");
    const std::vector<std::wstring> expected = {std::wstring(30, L'7'), std::wstring(10, L'7') + L"\n", L"4\n"};
    // With a limit of 31 the 40 digits come as 30 and then 10 with the line feed. The next line
    // starts a piece of its own and is not joined to the remainder.
    EXPECT_EQ(ReadPieces(L"\\Program Files\\Keza\\KEZCOL1.ini", 31), expected);
}

TEST_F(RuntimeFiles, AppendKeepsWhatWasThereAndWriteTruncates) {
    // The order matters: wt starts the file, then a and ab each add a line to it, which makes
    // three lines in all.
    for (const wchar_t* mode : {L"wt", L"a", L"ab"}) {
        FILE* file = _wfopen(L"\\My Documents\\log.txt", mode);
        ASSERT_NE(file, nullptr) << mode;
        fputws(L"x\n", file);
        fclose(file);
    }
    EXPECT_EQ(ReadHostFile("My Documents/log.txt"), "x\nx\nx\n");
    FILE* file = _wfopen(L"\\My Documents\\log.txt", L"w");
    ASSERT_NE(file, nullptr);
    fputws(L"y\n", file);
    fclose(file);
    EXPECT_EQ(ReadHostFile("My Documents/log.txt"), "y\n") << "w starts the file again";
}

TEST_F(RuntimeFiles, ModesAndPathsThatGiveNoFile) {
    // The file exists and is readable, so in the rows that name it correctly the mode alone is the
    // reason for getting no file.
    WriteHostFile("My Documents/a.kez", "1\n");
    struct Case {
        const wchar_t* path;
        const wchar_t* mode;
    } cases[] = {
        {L"\\My Documents\\a.kez", L"r+"},
        {L"\\My Documents\\a.kez", L"x"},
        {L"\\My Documents\\a.kez", L""},
        {L"\\My Documents\\a.kez", nullptr},
        {L"\\My Documents\\missing.kez", L"r"},
        {L"\\My Documents", L"r"},                  // a folder is no text file
        {L"\\No Such Folder\\a.kez", L"w"},
        {L"My Documents\\a.kez", L"r"},             // device paths start at the root
        {L"\\..\\..\\etc\\passwd", L"r"},
        {L"\\My Documents\\..\\..\\a.kez", L"w"},
    };
    for (const Case& c : cases) {
        FILE* file = _wfopen(c.path, c.mode);
        EXPECT_EQ(file, nullptr) << c.path << " mode " << (c.mode ? c.mode : L"(null)");
        if (file != nullptr) fclose(file);
    }
    // A null path is checked apart from the table, since the loop's message streams the path as
    // text.
    EXPECT_EQ(_wfopen(nullptr, L"r"), nullptr);
    // The last row climbs from My Documents to the root and then one folder higher. Mode w would
    // create the file there, so its absence is checked besides the null result.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(root).parent_path() / "a.kez"));
}

TEST_F(RuntimeFiles, ReadAndTextModesAreTheSame) {
    WriteHostFile("My Documents/b.kez", "123\r\n");
    // The b makes no difference to line ends: even with rb the CR of "123\r\n" is dropped.
    for (const wchar_t* mode : {L"r", L"rt", L"rb"}) {
        FILE* file = _wfopen(L"\\My Documents\\b.kez", mode);
        ASSERT_NE(file, nullptr) << mode;
        wchar_t line[31];
        ASSERT_NE(fgetws(line, 31, file), nullptr);
        EXPECT_STREQ(line, L"123\n");
        fclose(file);
    }
}

}  // namespace
