// Test support for puzzle files, Open and Save and the settings file: a started game
// on a device root of its own (tests/app/game_fixture.h), host files below the root,
// puzzle files built line by line, writable path buffers, and two real ways for a
// write to fail: a file-size limit (which holds for root too) and a read-only folder.
// Grids are written as 81 characters, row 1 first, '.' or '0' for an open cell.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "files/clues.h"
#include "files/puzzle_file.h"
#include "tests/app/game_fixture.h"
#include "tests/support/read_file.h"

namespace files_test {

using keza::board;

// A puzzle with one solution that the loader solves at level 2, and that solution.
constexpr const char* kClues =
    ".5..83.17...1..4..3.4..56.8....3...9.9.8245....6....7...9....5...729..861.36.72.4";
constexpr const char* kSolution =
    "652483917978162435314975628825736149791824563436519872269348751547291386183657294";

// Seven clues with many solutions that the guess search cannot finish at any level:
// (1, 1) keeps the candidates 8 and 9, every other open cell more, and placing 9
// there gives no cell two candidates either.
inline std::string SearchCannotFinish() {
    return "...1234.." + std::string(18, '.') + "5........" + "6........" + "7........" +
           std::string(27, '.');
}

// A writable 512-character path buffer, as the dialogs and currentFilePath are.
struct PathBuffer {
    explicit PathBuffer(const std::wstring& path) {
        std::fill(std::begin(text), std::end(text), L'\0');
        path.copy(text, std::min(path.size(), static_cast<size_t>(keza::kPathCapacity - 1)));
    }
    std::wstring Text() const { return text; }
    wchar_t text[keza::kPathCapacity];
};

inline std::string RowOf(const std::string& grid, int y) {
    std::string row = grid.substr(static_cast<size_t>(9 * (y - 1)), 9);
    std::replace(row.begin(), row.end(), '.', '0');
    return row;
}

inline std::string Zeros(const std::string& grid) {
    std::string text = grid;
    std::replace(text.begin(), text.end(), '.', '0');
    return text;
}

// The lines of a puzzle file as the program writes one: clues, the marker, clock,
// running flag, cells (the clues when none given) and 81 note lines, all "000000000".
inline std::vector<std::string> FileLines(const std::string& clues, const std::string& elapsed = "0",
                                          const std::string& running = "1", std::string cells = "") {
    if (cells.empty()) cells = clues;
    std::vector<std::string> lines;
    for (int y = 1; y <= 9; ++y) lines.push_back(RowOf(clues, y));
    lines.push_back("<PlayData>");
    lines.push_back(elapsed);
    lines.push_back(running);
    for (int y = 1; y <= 9; ++y) lines.push_back(RowOf(cells, y));
    for (int i = 0; i < 81; ++i) lines.push_back("000000000");
    return lines;
}

// Line of the notes of cell (x, y), 0-based in FileLines' list (file line 22 + 9(x-1) + (y-1)).
inline size_t NotesLine(int x, int y) { return static_cast<size_t>(21 + 9 * (x - 1) + (y - 1)); }

inline std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

using test_support::ReadFile;

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a host folder.
inline std::set<std::string> FolderNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// While it lives, no file of this process may grow past `bytes`: writes beyond it fail
// with EFBIG (SIGXFSZ is ignored meanwhile). Root is held to it as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Active() const { return active_; }

private:
    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
    bool active_ = false;
};

// Makes a host folder read-only while it lives. For root, whom file modes do not
// stop, the calling thread also gives up its override of them (capabilities are
// per thread, and the saves under test run on this one) until the folder is
// unlocked. Effective() is false only where neither stops this thread from
// creating files there.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
        chmod(folder_.c_str(), 0555);
        DropModeOverride();
        const std::filesystem::path probe = folder_ / "probe";
        FILE* file = fopen(probe.c_str(), "w");
        effective_ = file == nullptr;
        if (file != nullptr) {
            fclose(file);
            unlink(probe.c_str());
        }
    }
    ~ReadOnlyFolder() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
        chmod(folder_.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool Effective() const { return effective_; }

private:
    void DropModeOverride() {
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        const unsigned overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        if ((reduced[0].effective & overrides) == 0) return;
        reduced[0].effective &= ~overrides;
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }

    std::filesystem::path folder_;
    bool effective_ = false;
    bool dropped_ = false;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

// A started game; puzzle files live in \My Documents.
class FilesTest : public app_test::GameTest {
protected:
    std::filesystem::path Documents() const { return std::filesystem::path(root) / "My Documents"; }
    std::filesystem::path Document(const std::string& name) const { return Documents() / name; }
    static std::wstring DevicePath(const std::string& name) {
        return L"\\My Documents\\" + std::wstring(name.begin(), name.end());
    }
    void WriteDocument(const std::string& name, const std::string& bytes) {
        WriteBytes(Document(name), bytes);
    }

    // The file opened as Open opens it (OpenPuzzleFile), and what LoadPuzzleFile gives
    // at each level it tried, in order: kPuzzleNotSolvedAtLevel for every level but the
    // last, kPuzzleLoaded for the last (loaded, or ended in a new game).
    std::vector<int> LoadAtEveryLevel(const std::string& name) {
        PathBuffer path(DevicePath(name));
        int levelsTried = 0;
        keza::OpenPuzzleFile(path.text, &levelsTried);
        std::vector<int> results(static_cast<size_t>(std::max(levelsTried - 1, 0)),
                                 keza::kPuzzleNotSolvedAtLevel);
        results.push_back(keza::kPuzzleLoaded);
        return results;
    }

    // The board holds a new normal game started by the loader: a fresh puzzle of 21 to
    // 37 clues that is not the file's, only its clues standing, and no current file.
    void ExpectNewGameInsteadOf(const std::string& fileClues) {
        int clues = 0;
        for (int x = 1; x <= 9; ++x) {
            for (int y = 1; y <= 9; ++y) clues += board.givens[x][y] != 0 ? 1 : 0;
        }
        EXPECT_GE(clues, 21);
        EXPECT_LE(clues, 37);
        EXPECT_NE(keza::GridText(board.givens), Zeros(fileClues));
        EXPECT_EQ(keza::GridText(board.cells), keza::GridText(board.givens));
        EXPECT_EQ(board.elapsedSeconds, 0);
        EXPECT_EQ(board.timerRunning, 1);
        EXPECT_EQ(board.currentFilePath[0], L'\0');
    }
};

}  // namespace files_test
