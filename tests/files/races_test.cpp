// Saves and opens raced as an attacker inside the device root would race them: a
// thread swaps symlinks to files outside the root, and FIFOs, in at the names the
// game uses while the game saves or opens in a loop. Nothing outside the root is ever
// written or read, the player's file is always a whole game in a regular file, and
// no save or open hangs: a loop that stops moving for two seconds is counted as a
// hang, and every FIFO in the folder is opened from both ends to let it go.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "tests/files/files_fixture.h"

namespace {

using files_test::FilesTest;
using files_test::PathBuffer;
using keza::board;
namespace fs = std::filesystem;

constexpr int kSaves = 200;
constexpr int kOpens = 300;
constexpr auto kStall = std::chrono::seconds(2);

bool EndsWithTmp(const std::string& name) {
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".tmp";
}

// A thread that runs step over and over until it is stopped, and watches the loop
// under attack: when progress does not move for kStall, it counts a hang and opens
// every FIFO of the folder from both ends, which lets a blocked open go.
class Attacker {
public:
    Attacker(const fs::path& folder, std::function<void(int)> step) : folder_(folder), step_(std::move(step)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~Attacker() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    void Progress() { ++progress_; }
    int Hangs() const { return hangs_; }
    int Steps() const { return steps_; }

private:
    void Run() {
        int seen = progress_;
        auto since = std::chrono::steady_clock::now();
        while (!stop_) {
            step_(steps_++);
            if (progress_ != seen) {
                seen = progress_;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > kStall) {
                ++hangs_;
                ReleaseFifos();
                since = std::chrono::steady_clock::now();
            }
        }
    }
    void ReleaseFifos() {
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (!fs::is_fifo(fs::symlink_status(entry.path()))) continue;
            for (int mode : {O_RDONLY, O_WRONLY}) {
                const int end = open(entry.path().c_str(), mode | O_NONBLOCK);
                if (end >= 0) close(end);
            }
        }
    }

    fs::path folder_;
    std::function<void(int)> step_;
    std::atomic<bool> stop_{false};
    std::atomic<int> progress_{0};
    std::atomic<int> hangs_{0};
    std::atomic<int> steps_{0};
    std::thread thread_;
};

class Races : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        outside = test_support::MakeTempFolder();
        ASSERT_FALSE(outside.empty());
        WriteVictim("outside\n");
    }
    void WriteVictim(const std::string& bytes) {
        victim = bytes;
        files_test::WriteBytes(outside / "victim.kez", victim);
    }
    void TearDown() override {
        test_support::RemoveFolder(outside);
        FilesTest::TearDown();
    }
    // Puts a symlink to the outside file, or a FIFO, at the folder's name in one step.
    void SwapIn(const std::string& name, int step, bool fifo) {
        const fs::path made = Documents() / (".swap" + std::to_string(step));
        const bool ready = fifo ? mkfifo(made.c_str(), 0644) == 0
                                : symlink((outside / "victim.kez").c_str(), made.c_str()) == 0;
        if (ready && rename(made.c_str(), (Documents() / name).c_str()) != 0) unlink(made.c_str());
    }
    // Nothing outside the root was made or written.
    void ExpectOutsideUntouched() {
        EXPECT_EQ(files_test::FolderNames(outside), std::set<std::string>{"victim.kez"});
        EXPECT_EQ(files_test::ReadFile(outside / "victim.kez"), victim);
    }

    fs::path outside;
    std::string victim;
};

TEST_F(Races, TemporariesSwappedForLinksOrFifosWhileSavingNeverLeadOut) {
    StartGame();
    PathBuffer first(DevicePath("race.kez"));
    ASSERT_TRUE(keza::SavePuzzleFile(first.text));
    Attacker attacker(Documents(), [&](int step) {
        DIR* folder = opendir(Documents().c_str());
        if (folder == nullptr) return;
        std::vector<std::string> temporaries;
        while (const dirent* entry = readdir(folder)) {
            if (entry->d_name[0] != '.' && EndsWithTmp(entry->d_name)) temporaries.push_back(entry->d_name);
        }
        closedir(folder);
        for (const std::string& name : temporaries) SwapIn(name, step, step % 2 == 1);
    });
    int saved = 0;
    int displaced = 0;
    std::string whole = files_test::ReadFile(Document("race.kez"));
    for (int run = 1; run <= kSaves; ++run) {
        board.elapsedSeconds = run;
        PathBuffer path(DevicePath("race.kez"));
        const bool ok = keza::SavePuzzleFile(path.text);
        attacker.Progress();
        saved += ok ? 1 : 0;
        // A save that succeeded left this game in a regular file. One that failed left
        // the last game saved, unless the attacker, who may rename in the folder, put
        // something of its own there at the moment the old file was set aside: that is
        // put right for the next run.
        const bool regular = fs::is_regular_file(fs::symlink_status(Document("race.kez")));
        if (ok) {
            ASSERT_TRUE(regular) << "run " << run;
            whole = files_test::ReadFile(Document("race.kez"));
            EXPECT_EQ(whole.substr(whole.find("<PlayData>\n") + 11, std::to_string(run).size() + 1),
                      std::to_string(run) + "\n");
        } else if (regular) {
            EXPECT_EQ(files_test::ReadFile(Document("race.kez")), whole) << "run " << run;
        } else {
            ++displaced;
            fs::remove(Document("race.kez"));
            files_test::WriteBytes(Document("race.kez"), whole);
        }
    }
    attacker.Stop();
    EXPECT_EQ(attacker.Hangs(), 0);
    EXPECT_GT(saved, 0);
    ExpectOutsideUntouched();
    RecordProperty("saves", kSaves);
    RecordProperty("saved", saved);
    RecordProperty("displaced", displaced);
    RecordProperty("swaps", attacker.Steps());
}

TEST_F(Races, AFileSwappedForALinkOrAFifoWhileOpeningIsNeverReadOutside) {
    StartGame();
    const std::string inside = files_test::Joined(files_test::FileLines(files_test::kClues));
    // Another game, outside: the solution with every third cell open.
    std::string away = files_test::kSolution;
    for (size_t i = 0; i < away.size(); i += 3) away[i] = '.';
    WriteVictim(files_test::Joined(files_test::FileLines(away)));
    WriteDocument(".inside", inside);
    WriteDocument("race.kez", inside);
    Attacker attacker(Documents(), [&](int step) {
        if (step % 2 == 0) {
            SwapIn("race.kez", step, step % 4 == 2);
        } else {
            const fs::path link = Documents() / (".back" + std::to_string(step));
            if (::link((Documents() / ".inside").c_str(), link.c_str()) == 0 &&
                rename(link.c_str(), Document("race.kez").c_str()) != 0) {
                unlink(link.c_str());
            }
        }
    });
    int loaded = 0;
    int escaped = 0;
    for (int run = 0; run < kOpens; ++run) {
        PathBuffer path(DevicePath("race.kez"));
        keza::LoadPuzzleFile(path.text, 2);
        attacker.Progress();
        const std::string clues = keza::GridText(board.givens);
        loaded += clues == files_test::Zeros(files_test::kClues) ? 1 : 0;
        escaped += clues == files_test::Zeros(away) ? 1 : 0;
    }
    attacker.Stop();
    EXPECT_EQ(escaped, 0);
    EXPECT_EQ(attacker.Hangs(), 0);
    EXPECT_GT(loaded, 0) << "the file itself still opens";
    RecordProperty("opens", kOpens);
    RecordProperty("loaded", loaded);
    ExpectOutsideUntouched();
}

}  // namespace
