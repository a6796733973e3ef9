// What the runner refuses: each malformed or not-yet-possible line ends the run with
// status 2 and a message naming its line, and nothing after it runs; the host's own
// options are checked the same way, and without --headless a desktop window that
// cannot open ends the program with 1 and says why.
#include <string>
#include <vector>

#include "host/text/line_reader.h"
#include "tests/host/host_fixture.h"

namespace {

using host_test::HostTest;

// Runs keza on faulty scripts and command lines and judges it by exit status and stderr text. The
// rows of kBadLines go through one loop that puts each line at a known line number and follows it
// with a dump, whose absent file proves that the run stopped there; the other tests build their
// own input for escaping, line length, comments, output files, options and the display. Status 2
// stands for refused input, 1 for an output file or window that could not be opened, and 0 for a
// run that ended well.
struct BadLine {
    const char* line;
    bool afterStart;    // the line comes after start (else right at the top)
    const char* words;  // part of the message
};

// Many rows sit just past the end of a range: 4294967296 is 2^32, 65536 needs a 17th bit, key 256
// does not fit a byte, and tap 240 is one past the last column, 239, of the default 240x320
// screen. The words tie each row to its own message, so a row cannot pass on some other error.
constexpr BadLine kBadLines[] = {
    {"bogus", false, "unknown command"},
    {"device screen=10x10", false, "screen=10x10"},
    {"device screen=240x", false, "screen=240x"},
    {"device colour=red", false, "colour=red"},
    {"device ticks=-1", false, "ticks=-1"},
    {"device ticks=4294967296", false, "ticks="},
    {"device ticks=hosts", false, "ticks=hosts"},
    {"device time=2024-02-30T10:00:00", false, "time="},
    {"device locale=fr", false, "locale=fr"},
    {"device exe=a\\b", false, "exe="},
    {"device exe=a/b", false, "exe="},
    {"device dpi=0", false, "dpi=0"},
    {"device screen", false, "key=value"},
    {"tap 10 10", false, "after start"},
    {"dump x.json", false, "after start"},
    {"start now", false, "no arguments"},
    {"start", true, "once"},
    {"device screen=480x640", true, "before start"},
    {"tap 10", true, "tap X Y"},
    {"tap 240 10", true, "240x320"},
    {"tap 10 -1", true, "240x320"},
    {"tap 1e2 10", true, "tap X Y"},
    {"key", true, "key VK"},
    {"key 256", true, "key VK"},
    {"key 0x1G", true, "key VK"},
    {"key 49 12 3", true, "key VK"},
    {"command 65536", true, "command ID"},
    {"command", true, "command ID"},
    {"wait soon", true, "wait MS"},
    {"wait -5", true, "wait MS"},
    {"wait 4294967296", true, "wait MS, MS 0..4294967295"},
    {"answer maybe", true, "answer ok|yes|no"},
    {"answer yes later", true, "answer ok|yes|no"},
    {"answer yes after=-1", true, "answer ok|yes|no"},
    {"answer yes after=2147483648", true, "MS 0..2147483647"},
    {"rotate twice", true, "no arguments"},
    {"softkey middle", true, "softkey left|right"},
    {"softkey left", false, "after start"},
    {"menu 12345", true, "menu 12345 cannot be chosen"},
    {"menu", true, "menu ID"},
    {"choose", true, "choose PATH|cancel"},
    {"screenshot", true, "screenshot FILE"},
};

TEST_F(HostTest, MalformedLinesEndTheRunWithTwoNamingTheLine) {
    for (const BadLine& bad : kBadLines) {
        const std::string after = File("after.json");
        // The checks in this loop do not stop it, so a dump written by a row that was wrongly
        // accepted must not make the rows after it fail as well.
        std::filesystem::remove(after);
        // The lead is four lines long, counting its comment and its blank line, so the bad line is
        // the fifth; without a lead it is the first.
        const std::string lead = bad.afterStart ? "# set-up\ndevice ticks=5\n\nstart\n" : "";
        const int number = bad.afterStart ? 5 : 1;
        const std::string script =
            ScriptText("bad.txt", lead + bad.line + "\nstart\ndump " + after + "\n");
        const host_test::RunResult result = RunScript(script);
        EXPECT_EQ(result.status, 2) << bad.line;
        EXPECT_NE(result.errors.find("line " + std::to_string(number) + ":"), std::string::npos)
            << bad.line << ": " << result.errors;
        EXPECT_NE(result.errors.find(bad.words), std::string::npos) << bad.line << ": " << result.errors;
        EXPECT_FALSE(std::filesystem::exists(after)) << bad.line;
    }
}

TEST_F(HostTest, ControlCharactersInAQuotedLineAreEscaped) {
    const host_test::RunResult result = RunScript(ScriptText("control.txt", "bo\rg\x1b[2Jus\x7f\n"));
    EXPECT_EQ(result.status, 2);
    // The carriage return sits inside the word, so it is quoted and not trimmed as a line ending.
    // Only the control bytes turn into \x and two capital hex digits; the printable [2J after the
    // escape byte stays, and a terminal no longer acts on it.
    EXPECT_EQ(result.errors, "keza: line 1: unknown command \"bo\\x0Dg\\x1B[2Jus\\x7F\"\n");
}

TEST_F(HostTest, EveryByteOutsidePrintableAsciiInAQuotedLineIsEscaped) {
    // The length 8 is given because the text holds a NUL: built from the bare literal, the string
    // would end after "bo". The three bytes after the g are one UTF-8 character and are escaped
    // byte by byte.
    const host_test::RunResult line =
        RunScript(ScriptText("bytes.txt", std::string("bo\0g\xe6\x97\xa5\n", 8)));
    EXPECT_EQ(line.status, 2);
    EXPECT_EQ(line.errors, "keza: line 1: unknown command \"bo\\x00g\\xE6\\x97\\xA5\"\n");
    // The command line's words too: the error is one line, then the usage.
    const host_test::RunResult option = Run({"--bo\ngus\x1b"});
    EXPECT_EQ(option.status, 2);
    // Had the newline in the option been printed raw, this first line would end at "--bo" and the
    // comparison would fail.
    EXPECT_EQ(option.errors.substr(0, option.errors.find('\n')), "keza: unknown option --bo\\x0Agus\\x1B");
}

TEST_F(HostTest, ALineOverTheLimitEndsTheRunWithOneShortLine) {
    const std::string after = File("after.json");
    const std::string script = ScriptText(
        "long.txt", "start\n" + std::string(host::kMaxLineLength + 1, 'x') + "\ndump " + after + "\n");
    const host_test::RunResult result = RunScript(script);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors, "keza: line 2: the line is longer than 1048576 bytes\n");
    EXPECT_FALSE(std::filesystem::exists(after));
    // A line of exactly the limit is read as any other (here: an unknown command).
    const host_test::RunResult longest =
        RunScript(ScriptText("longest.txt", std::string(host::kMaxLineLength, 'y') + "\n"));
    EXPECT_EQ(longest.status, 2);
    // rfind with position 0 can only match at the very start, so this is a prefix check; the rest
    // of the message is the long quoted line.
    EXPECT_EQ(longest.errors.rfind("keza: line 1: unknown command \"yyy", 0), 0u);
}

TEST_F(HostTest, CommentsBlankLinesAndCarriageReturnsAreTaken) {
    const std::string dump = File("dump#1.json");
    // The # in 0x10 # hex follows a blank and starts a comment, while the one in dump#1.json
    // belongs to the path. The carriage return must go too, or the dump would land in a file whose
    // name ends in it and Json would not find it.
    const std::string script = ScriptText(
        "good.txt",
        "# only comments\r\n\r\n   \t\ndevice ticks=0x10 # hex\r\nstart\r\ndump " + dump + "\r\n");
    const host_test::RunResult result = RunScript(script);
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(Json("dump#1.json").at("device").at("ticks"), 16) << "a # inside a word is no comment";
}

TEST_F(HostTest, UnwritableOutputEndsTheRunWithOne) {
    const std::string script =
        Script("out.txt", {"start", "dump " + File("missing-folder/x.json"), "dump " + File("x.json")});
    const host_test::RunResult result = RunScript(script);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("line 2:"), std::string::npos) << result.errors;
    EXPECT_FALSE(std::filesystem::exists(File("x.json")));
}

TEST_F(HostTest, MissingScriptAndBadOptionsAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string words;
    };
    // An empty script is valid and starts nothing, so the row that uses it with good options ends
    // with 0, and the refused rows fail for their options alone.
    const std::string script = Script("empty.txt", {});
    // A plain file where the device root should be: no folder can be made there.
    const std::string notAFolder = ScriptText("not-a-folder", "x\n");
    // The last two rows differ in when the root is made: without --headless the error names no
    // script line, while a headless run reports it at the start line of its script.
    const Case cases[] = {
        {{"--headless", "--script", File("nowhere.txt")}, 2, "cannot read"},
        {{"--headless", "--script", folder.string()}, 2, "cannot read the script"},
        {{"--headless"}, 2, "--headless needs --script"},
        {{"--script", script}, 2, "only with --headless"},
        {{"--bogus"}, 2, "unknown option --bogus"},
        {{"--screen", "wide", "--headless", "--script", script}, 2, "--screen"},
        {{"--zoom", "0", "--headless", "--script", script}, 2, "--zoom"},
        {{"--locale", "de", "--headless", "--script", script}, 2, "--locale"},
        {{"--headless", "--script"}, 2, "needs a value"},
        {{"--headless", "--script", script, "--root", root}, 0, ""},
        {{"--root", notAFolder}, 2, "cannot make the device root " + notAFolder},
        {{"--root", notAFolder + "/below", "--headless", "--script", Script("start.txt", {"start"})}, 2,
         "line 1: cannot make the device root"},
    };
    for (const Case& c : cases) {
        const host_test::RunResult result = Run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.words;
        EXPECT_NE(result.errors.find(c.words), std::string::npos) << c.words << ": " << result.errors;
    }
}

TEST_F(HostTest, DesktopWindowThatCannotOpenEndsWithOne) {
    // A video driver that does not exist stands for a machine without a display.
    const host_test::RunResult result =
        Run({"SDL_VIDEODRIVER=keza-no-such-driver", host_test::KezaBinary(), "--root", root}, "env");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("cannot open a window"), std::string::npos) << result.errors;
}

TEST_F(HostTest, DesktopWindowWithoutDisplayIsRefusedInsteadOfRunningUnseen) {
    // Without a display SDL would fall back to a driver that shows nothing.
    const host_test::RunResult result = Run({"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                                             host_test::KezaBinary(), "--root", root},
                                            "env");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("no display"), std::string::npos) << result.errors;
}

}  // namespace
