// The layer check (keza_check_layers) run on small trees of its own: two parts, "low"
// below "high", with a table that gives low the standard headers and a short calls
// list. Each test plants one thing in the tree and reads what the check says of it:
// includes it must refuse or must see through (comments, strings, raw strings, digit
// separators), calls it must refuse in compiled objects, and tables it cannot use.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/read_file.h"
#include "tests/support/temp_root_fixture.h"

namespace {

namespace fs = std::filesystem;

// low is held to both lists, while high may include any header outside the tree and has no calls
// line. Apart from memcpy, the entries of [calls low] are names that compiled C++ refers to by
// itself, for exceptions, static objects and position-independent code. The star stands for the
// rest of a name, so __cxa_* covers the whole family.
constexpr const char* kTable = R"(# two parts, low below high
[part low]
holds = low/
system = std
calls = low

[part high]
holds = high/
uses = low
system = any

[headers std]
cstdio cstdlib cstring vector

[calls low]
memcpy
__cxa_*
__gxx_personality_v0
_Unwind_Resume
_GLOBAL_OFFSET_TABLE_
)";

using test_support::ReadFile;

// The single quotes keep the shell from splitting a path at a space. They hold for paths that
// contain no single quote themselves.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

struct CheckRun {
    // Stays -1 unless the command exited normally, a value that no test expects.
    int status = -1;
    std::string errors;  // what the check wrote on standard error
};

class LayersTest : public test_support::TempFolderTest {
protected:
    // The base goes first because it provides the folder that Write puts files in. The tree
    // written here keeps to the table: high includes and calls low, low nothing of high, and
    // <unistd.h> is used just in high. A test that plants one thing therefore knows what caused a
    // refusal.
    void SetUp() override {
        TempFolderTest::SetUp();
        Write("layers.txt", kTable);
        Write("low/low.h", "// low's header\n#pragma once\n#include <vector>\nint Low();\n");
        Write("low/low.cpp", "#include \"low/low.h\"\nint Low() { return 1; }\n");
        Write("high/high.h", "#pragma once\n#include \"low/low.h\"\nint High();\n");
        Write("high/high.cpp", "#include \"high/high.h\"\n#include <unistd.h>\nint High() { return Low() + 1; }\n");
    }

    void Write(const std::string& file, const std::string& text) const {
        fs::create_directories((folder / file).parent_path());
        // Opening the stream empties an existing file, which is how a test replaces layers.txt.
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // compiler or the check reads it.
        std::ofstream(folder / file) << text;
    }

    // Compiles a file of the tree where a CMake build puts its object.
    fs::path Compile(const std::string& source, const std::string& flags = "-O0") const {
        // For low/calls.cpp this gives build/CMakeFiles/fixture.dir/low/calls.cpp.o. The source's
        // path stays readable in the object's, and the check's messages about calls name the
        // source.
        const fs::path object = folder / "build/CMakeFiles/fixture.dir" / (source + ".o");
        fs::create_directories(object.parent_path());
        // -c stops before linking, so a call to a function of another file stays in the object as
        // an undefined symbol, which is what nm lists. -I makes the root of the tree the place
        // that includes such as "low/low.h" start from.
        const std::string command = std::string(KEZA_CXX_COMPILER) + " -std=c++20 " + flags + " -c -I " +
                                    Quoted(folder) + " " + Quoted(folder / source) + " -o " + Quoted(object);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a path. After a failed compile the test goes on, with the command in its output.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return object;
    }

    CheckRun Check(const std::vector<fs::path>& objects = {}) const {
        // The environment variable wins over the macro of the same name, so the test can be
        // pointed at another build folder without compiling it again.
        const char* binaries = std::getenv("KEZA_BINARY_DIR");
        std::string command = Quoted(fs::path(binaries != nullptr ? binaries : KEZA_BINARY_DIR) / "keza_check_layers") +
                              " --table " + Quoted(folder / "layers.txt") + " --root " + Quoted(folder) + " --build " +
                              Quoted(folder / "build") + " --nm " + Quoted(KEZA_NM) + " --stamp " +
                              Quoted(folder / "stamp") + " --depfile " + Quoted(folder / "stamp.d");
        // With no objects the command ends at the depfile, and the run judges just the table and
        // the includes.
        for (const fs::path& object : objects) command += " " + Quoted(object);
        command += " 2> " + Quoted(folder / "errors");
        CheckRun run;
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 1 comes back
        // as 256, and WEXITSTATUS turns it into 1 again.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.errors = ReadFile(folder / "errors");
        return run;
    }
};

TEST_F(LayersTest, TheTreeAsWrittenPassesAndItsFilesBecomeTheStampsDependencies) {
    const CheckRun run = Check({Compile("low/low.cpp"), Compile("high/high.cpp")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(fs::exists(folder / "stamp"));
    const std::string depfile = ReadFile(folder / "stamp.d");
    // The table is among the dependencies as well as the sources, so a change to layers.txt also
    // makes the stamp out of date.
    for (const char* read : {"layers.txt", "low/low.h", "low/low.cpp", "high/high.cpp"}) {
        EXPECT_NE(depfile.find((folder / read).string()), std::string::npos) << read << " in\n" << depfile;
    }
}

struct IncludeCase {
    // Also becomes the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* text;      // of low/planted.cpp
    const char* refusal;   // the line the check writes, after the file's name; nullptr: none
};

class PlantedIncludes : public LayersTest, public ::testing::WithParamInterface<IncludeCase> {};

TEST_P(PlantedIncludes, AreRefusedOrSeenThrough) {
    const IncludeCase& planted = GetParam();
    Write("low/planted.cpp", planted.text);
    const CheckRun run = Check();
    if (planted.refusal == nullptr) {
        // Both are checked so that a message written by a passing run fails the test too.
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors, "");
    } else {
        EXPECT_EQ(run.status, 1);
        // The text begins with the line number and may stop early: "2: error: "high/high.h"
        // belongs to high" also matches the full message that goes on to say what low may include.
        EXPECT_NE(run.errors.find(std::string("low/planted.cpp:") + planted.refusal), std::string::npos)
            << "wanted low/planted.cpp:" << planted.refusal << "\ngot:\n" << run.errors;
        // A stamp left here would let a build take the failed check as done.
        EXPECT_TRUE(fs::exists(folder / "stamp") == false) << "no stamp for a tree that fails";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Includes, PlantedIncludes,
    ::testing::Values(
        IncludeCase{"AnUpwardInclude", "int a;\n#include \"high/high.h\"\n",
                    "2: error: \"high/high.h\" belongs to high, which low may not include; it may include none"},
        IncludeCase{"AHeaderOfItsOwnPart", "#include \"low/low.h\"\n", nullptr},
        IncludeCase{"ALineComment", "// #include \"high/high.h\"\n", nullptr},
        IncludeCase{"ABlockComment", "/* an old include:\n#include \"high/high.h\"\n*/\n", nullptr},
        IncludeCase{"ALineCommentGoingOnPastABackslash", "// the line goes on \\\n#include \"high/high.h\"\n",
                    nullptr},
        IncludeCase{"ACommentOpenerInAString", "const char* s = \"/*\";\n#include \"high/high.h\"\n",
                    "2: error: \"high/high.h\" belongs to high"},
        IncludeCase{"ACommentOpenerInACharacter", "char c = '/'; char d = '*';\n#include \"high/high.h\"\n",
                    "2: error: \"high/high.h\" belongs to high"},
        IncludeCase{"ARawString", "const char* s = R\"x(\n#include \"high/high.h\"\n)x\";\n", nullptr},
        IncludeCase{"ADigitSeparatorBeforeAComment", "int n = 1'2; /*'\n#include \"high/high.h\"\n*/\n", nullptr},
        IncludeCase{"AnIncludeAfterAComment", "/* first */ #include \"high/high.h\"\n",
                    "1: error: \"high/high.h\" belongs to high"},
        IncludeCase{"ADirectiveSplicedOverTwoLines", "#include \\\n  \"high/high.h\"\n",
                    "1: error: \"high/high.h\" belongs to high"},
        IncludeCase{"AHeaderTheHostGives", "#include <vector>\n#include <thread>\n",
                    "2: error: <thread> is not among the headers outside the tree that low may include"},
        IncludeCase{"ASystemHeaderInQuotes", "#include \"unistd.h\"\n",
                    "1: error: \"unistd.h\" is no file of the tree"},
        IncludeCase{"ATreeHeaderInAngleBrackets", "#include <high/high.h>\n",
                    "1: error: <high/high.h> belongs to high"},
        IncludeCase{"AHeaderNamedFromTheFile", "#include \"low.h\"\n",
                    "1: error: \"low.h\" is named from the including file"},
        IncludeCase{"AHeaderThroughAMacro", "#define HEADER \"high/high.h\"\n#include HEADER\n",
                    "2: error: this include names its header through a macro"}),
    [](const ::testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

TEST_F(LayersTest, AHeaderOfNoPartIsRefused) {
    Write("other/other.h", "#pragma once\n");
    // Planted in high, whose system = any admits every header outside the tree. The refusal shows
    // that this does not stretch to a file inside the tree that no part holds.
    Write("high/planted.cpp", "#include \"other/other.h\"\n");
    const CheckRun run = Check();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("high/planted.cpp:1: error: \"other/other.h\" belongs to no part of the layer table"),
              std::string::npos)
        << run.errors;
}

TEST_F(LayersTest, CallsOutsideTheListAndUpwardCallsAreRefused) {
    Write("low/calls.cpp", R"(#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "low/low.h"
int High();  // declared by hand: no include of high's header shows the call
void* Copy(void* to, const void* from, std::size_t size) { return std::memcpy(to, from, size); }
int Calls() {
    std::FILE* file = std::fopen("/nowhere", "r");
    return Low() + High() + (std::getenv("HOME") != nullptr) + (file != nullptr);
}
)");
    // The objects of low.cpp and high.cpp are needed for their definitions: they tell the check
    // that Low() is low's own and that High() belongs to high. Without high.cpp's object, High()
    // would be a name that none of the objects defines.
    const CheckRun run =
        Check({Compile("low/low.cpp"), Compile("low/calls.cpp"), Compile("high/high.cpp")});
    EXPECT_EQ(run.status, 1);
    // C++ names appear in readable form, High() and not the mangled symbol, while C functions such
    // as fopen carry no parentheses.
    const char* const refused[] = {
        "low/calls.cpp: error: calls fopen, which no part of the tree defines and which is not on low's list [calls low]",
        "low/calls.cpp: error: calls getenv, which no part of the tree defines",
        "low/calls.cpp: error: calls High(), which high defines; low may call only the parts below it",
    };
    for (const char* line : refused) EXPECT_NE(run.errors.find(line), std::string::npos) << line << "\n" << run.errors;
    // The summary line and one line each: memcpy (on the list) and Low() (low's own) pass.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 4) << run.errors;
}

TEST_F(LayersTest, AFortifiedBuildsCheckedCallsAreTheCallsTheyCheck) {
    // Debian's package build compiles with -O2 -D_FORTIFY_SOURCE=2: memcpy into a buffer
    // of known size becomes __memcpy_chk, which passes as memcpy; __printf_chk does not,
    // since printf is not on the list.
    Write("low/fortified.cpp", R"(#include <cstdio>
#include <cstring>
#include "low/low.h"
char buffer[8];
void Copy(const char* from, std::size_t size) { std::memcpy(buffer, from, size); }
void Say(const char* text) { std::printf("%s %d\n", text, Low()); }
)");
    // These flags replace the default -O0, since fortified calls need optimisation. The array's
    // size of 8 is known when compiling but the count is not, so the copy has to be checked at run
    // time and the object refers to __memcpy_chk.
    const CheckRun run = Check({Compile("low/low.cpp"), Compile("low/fortified.cpp", "-O2 -D_FORTIFY_SOURCE=2"),
                                Compile("high/high.cpp")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("low/fortified.cpp: error: calls __printf_chk, which no part of the tree defines"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.errors.find("__memcpy_chk"), std::string::npos) << run.errors;
    // The summary line and the one for __printf_chk. Low() is low's own and adds none.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 2) << run.errors;
}

struct TableCase {
    const char* name;
    const char* table;
    const char* refusal;  // after "layers.txt:"
};

class BrokenTables : public LayersTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(BrokenTables, StopTheCheck) {
    // Replaces the good table that SetUp wrote, while the tree's files stay as they are.
    Write("layers.txt", GetParam().table);
    const CheckRun run = Check();
    // A table that cannot be used ends with 2, which sets it apart from 1, a tree that breaks a
    // good table.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find(std::string("layers.txt:") + GetParam().refusal), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenTables,
    ::testing::Values(
        TableCase{"PartsInACycle", "[part low]\nholds = low/\nuses = high\n[part high]\nholds = high/\nuses = low\n",
                  "1: error: low comes below itself"},
        TableCase{"AnUnknownPart", "[part low]\nholds = low/\nuses = middle\n",
                  "1: error: low names middle, which is no part of the table"},
        TableCase{"AMissingList", "[part low]\nholds = low/\nsystem = strict\n",
                  "1: error: low: there is no [headers strict] list"},
        TableCase{"AMissingFolder", "[part low]\nholds = lower/\n",
                  "1: error: low holds lower/, which is no folder of the tree"},
        TableCase{"AnUnknownKey", "[part low]\nholds = low/\nneeds = high\n",
                  "3: error: a part has no key \"needs\""},
        TableCase{"AFolderHeldTwice", "[part low]\nholds = low/\n[part high]\nholds = low/\n",
                  "3: error: low/ is held by low and high"}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

}  // namespace
