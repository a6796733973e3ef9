// A front end for the tests of the game's core (board/front_end.h) that shows nothing
// and keeps a record of every call instead: which call, its string number or text,
// and the cells grid as it stood at the call (81 digits, row 1 first), so that a test
// sees what the core asked for, in what order, and on which board. Core-level and free
// of GoogleTest: it links with no screen.
#pragma once

#include <string>
#include <vector>

#include "board/board_state.h"
#include "board/front_end.h"

namespace test_support {

struct FrontEndCall {
    std::wstring call;  // "redraw", "invalidate", "message NNNNN" or "text " + the text
    std::string cells;  // board.cells when it was made

    bool operator==(const FrontEndCall&) const = default;
};

// While it lives the core reports to it; the front end before it is set again after.
class RecordingFrontEnd {
public:
    RecordingFrontEnd() : previous_(*keza::frontEnd) {
        Calls().clear();
        keza::SetFrontEnd(kRecording);
    }
    ~RecordingFrontEnd() { keza::SetFrontEnd(previous_); }
    RecordingFrontEnd(const RecordingFrontEnd&) = delete;
    RecordingFrontEnd& operator=(const RecordingFrontEnd&) = delete;

    // The calls since it was made, first first.
    const std::vector<FrontEndCall>& Made() const { return Calls(); }
    // The call kinds and texts alone.
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (const FrontEndCall& call : Calls()) names.push_back(call.call);
        return names;
    }

private:
    static std::vector<FrontEndCall>& Calls() {
        static std::vector<FrontEndCall> calls;
        return calls;
    }
    static std::string Cells() {
        std::string text;
        for (int y = 1; y <= 9; ++y) {
            for (int x = 1; x <= 9; ++x) text += static_cast<char>('0' + keza::board.cells[x][y]);
        }
        return text;
    }
    static void Record(const std::wstring& call) { Calls().push_back({call, Cells()}); }

    static constexpr keza::FrontEnd kRecording = {
        [] { Record(L"redraw"); },
        [] { Record(L"invalidate"); },
        [](int stringId) { Record(L"message " + std::to_wstring(stringId)); },
        [](const wchar_t* text) { Record(L"text " + std::wstring(text)); },
    };

    const keza::FrontEnd& previous_;
};

}  // namespace test_support
