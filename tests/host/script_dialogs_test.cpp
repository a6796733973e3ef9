// The runner's file-dialog lines, run in-process with a small program in the game's
// place that opens a dialog on each of two commands: choose lines queued before start
// or after it answer the next dialogs in order, the dump lists every dialog, and a
// dialog left waiting, unanswered or with its choice refused, ends the run with
// status 3.
#include <string>

#include "host/headless/script.h"
#include "platform/dialogs/dialogs.h"
#include "tests/host/host_fixture.h"
#include "tests/platform/window_fixture.h"

namespace {

// Plays short scripts through host::RunScript with DialogProgram in the game's place and judges
// them by the returned status, the text on stderr and the JSON dump. Run writes the lines to a
// file and keeps the captured stderr in errors; a command line in the script reaches the
// WM_COMMAND handler, whose dialog call takes its answer from the choose lines. The device and
// window_test::Record() outlive a single test, so TearDown resets both.
constexpr UINT kOpenCommand = 100;
constexpr UINT kSaveCommand = 101;
constexpr wchar_t kProposed[] = L"けざ20240307_090503";

// The program: command 100 shows the open dialog, 101 the save dialog, with the record
// the game fills.
int DialogProgram(HINSTANCE instance) {
    // Replacing the whole record drops the handlers of an earlier run, so it has to come before
    // the new handler is set.
    window_test::Record() = window_test::Recorder{};
    window_test::Record().handlers[WM_COMMAND] = [](HWND window, WPARAM wParam, LPARAM) -> LRESULT {
        const UINT id = LOWORD(wParam);
        if (id != kOpenCommand && id != kSaveCommand) return 0;
        static wchar_t buffer[512];
        // The dialog writes the chosen path into this same buffer, so the proposal is copied in
        // anew for each command; otherwise a second dialog could propose the first one's answer.
        std::wcscpy(buffer, kProposed);
        OPENFILENAMEW record{};
        record.lStructSize = 76;
        record.hwndOwner = window;
        // Label and pattern each end in a NUL, and the literal's own terminator adds the second
        // NUL that closes the list.
        record.lpstrFilter = L"Kezaファイル(*.kez)\0*.kez\0";
        record.nFilterIndex = 1;
        record.lpstrFile = buffer;
        record.nMaxFile = 512;
        record.lpstrTitle = L"Keza";
        record.Flags = 0x00081804;
        record.lpstrDefExt = L"kez";
        if (id == kSaveCommand) {
            GetSaveFileNameW(&record);
        } else {
            GetOpenFileNameW(&record);
        }
        return 0;
    };
    return window_test::TestProgram(instance);
}

class ScriptDialogs : public host_test::HostTest {
protected:
    void TearDown() override {
        device::Reset(device::Profile{.root = root});
        window_test::Record() = window_test::Recorder{};
        HostTest::TearDown();
    }

    int Run(std::initializer_list<std::string> lines) {
        const std::string script = Script("dialogs.txt", lines);
        device::Profile profile;
        profile.root = root;
        ::testing::internal::CaptureStderr();
        const int status = host::RunScript(script, profile, DialogProgram);
        errors = ::testing::internal::GetCapturedStderr();
        return status;
    }

    std::string errors;
};

TEST_F(ScriptDialogs, ChooseLinesAnswerTheNextDialogsAndTheDumpListsThem) {
    std::filesystem::create_directories(std::filesystem::path(root) / "My Documents");
    // An open dialog refuses a name with no file behind it, so this one must exist; the save
    // dialog's my game.kez need not.
    std::ofstream(std::filesystem::path(root) / "My Documents" / "old.kez") << "x\n";
    // The answer queued before start goes to the save dialog of command 101; cancel and old then
    // go to the two open dialogs in turn. The short name old comes out as \My Documents\old.kez,
    // with folder and extension filled in.
    const int status = Run({"choose \\My Documents\\my game.kez  # blanks inside the path are kept",
                            "start",
                            "command 101",
                            "choose cancel",
                            "choose old",
                            "command 100",
                            "command 100",
                            "dump " + File("dump.json")});
    ASSERT_EQ(status, 0) << errors;
    const nlohmann::json dump = Json("dump.json");
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"kind": "save", "proposed": "けざ20240307_090503", "answer": "\\My Documents\\my game.kez"},
        {"kind": "open", "proposed": "けざ20240307_090503", "answer": "cancel"},
        {"kind": "open", "proposed": "けざ20240307_090503", "answer": "\\My Documents\\old.kez"}])");
    EXPECT_EQ(dump["device"]["dialogs"], expected);
}

TEST_F(ScriptDialogs, AnUnansweredDialogEndsTheRunWithStatus3) {
    const int status = Run({"start", "command 101", "dump " + File("dump.json")});
    EXPECT_EQ(status, host::kStatusBoxWaiting);
    EXPECT_NE(errors.find("line 2: a file dialog (save) was waiting with no answer queued"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("\\My Documents\nけざ20240307_090503"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(File("dump.json"))) << "nothing after that line runs";
}

TEST_F(ScriptDialogs, ARefusedChoiceLeavesTheDialogWaitingAndSaysWhy) {
    const int status = Run({"choose \\My Documents\\missing.kez", "start", "command 100", "dump " + File("dump.json")});
    EXPECT_EQ(status, host::kStatusBoxWaiting);
    EXPECT_NE(errors.find("line 3: a file dialog (open) was waiting with no answer queued (the name was refused: "
                          "The file does not exist.)"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(std::filesystem::exists(File("dump.json")));
}

TEST_F(ScriptDialogs, AChooseLineNeedsAPathOrCancel) {
    // The comment is cut off before the argument is looked at, so choose is left with nothing and
    // the line is malformed although no dialog is open.
    EXPECT_EQ(Run({"start", "choose   # nothing but a comment"}), host::kStatusMalformed);
    EXPECT_NE(errors.find("line 2: expected choose PATH|cancel"), std::string::npos) << errors;
}

}  // namespace
