// Shared set-up for the tests of the keza executable: a temporary folder per test
// holding the scripts, the device root and the files the runs write; running the
// executable built beside the tests and collecting its exit status and error text.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/read_file.h"
#include "tests/support/temp_root_fixture.h"

namespace host_test {

using test_support::ReadFile;

inline std::string KezaBinary() { return std::string(KEZA_BINARY_DIR) + "/keza"; }

struct RunResult {
    int status = -1;  // the exit status, or -1 when the process did not exit normally
    std::string errors;
};

class HostTest : public test_support::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        root = (folder / "root").string();
    }

    // A script file of these lines in the test folder.
    std::string Script(const std::string& name, std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return ScriptText(name, text);
    }
    std::string ScriptText(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string File(const std::string& name) const { return (folder / name).string(); }

    // Runs the program with these arguments (each passed as one word).
    RunResult Run(const std::vector<std::string>& arguments, const std::string& program = KezaBinary()) {
        std::string command = Quote(program);
        for (const std::string& argument : arguments) command += " " + Quote(argument);
        const std::filesystem::path errors = folder / "stderr.txt";
        command += " >/dev/null 2>" + Quote(errors.string()) + " </dev/null";
        const int raw = std::system(command.c_str());
        RunResult result;
        result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.errors = ReadFile(errors);
        return result;
    }
    RunResult RunScript(const std::string& script) {
        return Run({"--headless", "--script", script, "--root", root});
    }

    nlohmann::json Json(const std::string& name) const {
        return nlohmann::json::parse(ReadFile(File(name)), nullptr, false);
    }

    static std::string Quote(const std::string& word) {
        std::string quoted = "'";
        for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

    std::string root;
};

}  // namespace host_test
