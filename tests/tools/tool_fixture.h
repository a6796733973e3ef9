// Running the built keza-puzzles as a user would: a folder of its own for each test
// (input, output, the tool's temporary folder and data home), a shell command line with
// the tool's path, and a run with standard error on a pseudo-terminal for the progress
// line.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/read_file.h"
#include "tests/support/temp_root_fixture.h"

namespace tool_test {

namespace fs = std::filesystem;

using test_support::ReadFile;

inline std::string ToolPath() {
    const char* dir = std::getenv("KEZA_BINARY_DIR");
    return std::string(dir != nullptr ? dir : KEZA_BINARY_DIR) + "/keza-puzzles";
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// What a terminal showed of a run's standard error.
struct TerminalRun {
    std::string shown;
    bool found = false;  // the awaited text appeared
};

// Each test has a folder of its own for the tool's input, output and environment.
class ToolTest : public test_support::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        fs::create_directories(folder / "tmp");
        fs::create_directories(folder / "data");
    }

    std::string Environment() const {
        return "TMPDIR='" + (folder / "tmp").string() + "' XDG_DATA_HOME='" +
               (folder / "data").string() + "' ";
    }

    // Runs the tool with the arguments (already quoted as needed) and the input text.
    ToolRun Tool(const std::string& arguments, const std::string& input = "",
                 const std::string& name = "run") const {
        const fs::path in = folder / (name + ".in");
        std::ofstream(in) << input;
        return Shell("'" + ToolPath() + "' " + arguments + " < '" + in.string() + "'", name);
    }

    // Runs a shell command in which "$TOOL" names the tool (for pipelines), in the
    // test's folder, with its standard output and error kept.
    ToolRun Shell(const std::string& command, const std::string& name = "run") const {
        const fs::path out = folder / (name + ".out");
        const fs::path err = folder / (name + ".err");
        // In the test's folder, so that a pipeline's own files stay there.
        const std::string line = "cd '" + folder.string() + "' && " + Environment() + "TOOL='" +
                                 ToolPath() + "' sh -c '" + Escaped(command) + "' > '" +
                                 out.string() + "' 2> '" + err.string() + "'";
        ToolRun run;
        const int raw = std::system(line.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadFile(out);
        run.err = ReadFile(err);
        return run;
    }

    // Runs the tool with standard error on a pseudo-terminal, standard output to a file
    // and the input given, until the terminal shows awaited or the time runs out; a
    // tool still running then is ended.
    TerminalRun OnTerminal(const std::vector<std::string>& arguments, const std::string& awaited,
                           std::chrono::milliseconds limit) const {
        TerminalRun run;
        int terminal = -1;
        int screen = -1;
        if (openpty(&terminal, &screen, nullptr, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return run;
        }
        const std::string out = (folder / "terminal.out").string();
        const std::string tmp = (folder / "tmp").string();
        const std::string data = (folder / "data").string();
        const std::string tool = ToolPath();
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(tool.c_str()));
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            setenv("TMPDIR", tmp.c_str(), 1);
            setenv("XDG_DATA_HOME", data.c_str(), 1);
            const int input = open("/dev/null", O_RDONLY);
            const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(input, STDIN_FILENO);
            dup2(output, STDOUT_FILENO);
            dup2(screen, STDERR_FILENO);
            close(terminal);
            execv(tool.c_str(), argv.data());
            _exit(127);
        }
        close(screen);
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!run.found && std::chrono::steady_clock::now() < end) {
            pollfd polled{terminal, POLLIN, 0};
            if (poll(&polled, 1, 50) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(terminal, chunk, sizeof chunk);
            if (n <= 0) break;  // the tool has ended
            run.shown.append(chunk, static_cast<size_t>(n));
            run.found = run.shown.find(awaited) != std::string::npos;
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(terminal);
        return run;
    }

    static std::string Escaped(const std::string& command) {
        std::string escaped;
        for (const char c : command) {
            if (c == '\'') {
                escaped += "'\\''";
            } else {
                escaped += c;
            }
        }
        return escaped;
    }
};

}  // namespace tool_test
