// Message boxes: the record of every box shown, the answers queued for the next ones,
// and the box itself, a modal drawn centred on the screen (caption bar, text broken
// at line feeds and wrapped to the box, OK or Yes and No). It closes on a tap on a
// button, Enter (OK, Yes) or Esc (No; OK when it is the only button), or an answer.
// A box that would wait on a thread where no program runs returns 0 at once.
#include <algorithm>
#include <deque>

#include "platform/control.h"
#include "platform/dialogs/dialog_colours.h"
#include "platform/dialogs/dialogs.h"
#include "platform/window/window_state.h"

namespace device {

namespace {

struct QueuedAnswer {
    int answer;
    DWORD afterMs;
};

struct BoxState {
    std::vector<BoxRecord> records;
    std::deque<QueuedAnswer> answers;
};

BoxState& State() {
    static BoxState* state = new BoxState;
    return *state;
}

constexpr UINT kButtonsMask = 0x0F;  // the button kind in a box's type; other kinds show OK

constexpr COLORREF kCaptionColour = RGB(0, 48, 128);
constexpr COLORREF kCaptionTextColour = RGB(255, 255, 255);

// Sizes at scale 1.
constexpr int kScreenMargin = 8;
constexpr int kMaxWidth = 224;
constexpr int kPadding = 8;
constexpr int kCaptionHeight = 20;
constexpr int kLineGap = 4;
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 22;
constexpr int kButtonGap = 12;

struct Button {
    RECT area;
    const wchar_t* label;
    int answer;
};

struct BoxLayout {
    RECT frame;
    RECT caption;
    RECT text;
    int textHeight;
    int lineHeight;
    std::vector<std::wstring> lines;
    std::vector<Button> buttons;
};

bool YesNo(UINT type) { return type == MB_YESNO; }

// What a box of this kind returns for an answer: an OK box has only OK; a Yes/No box
// takes OK as Yes, and anything that is not a yes as No, the choice that does nothing.
int AnswerFor(UINT type, int answer) {
    if (!YesNo(type)) return IDOK;
    return answer == IDYES || answer == IDOK ? IDYES : IDNO;
}

// Greedy wrapping at spaces; a word wider than the line is broken between characters,
// which also wraps text written without spaces.
std::vector<std::wstring> Wrap(const std::wstring& text, int width, int pixelHeight) {
    std::vector<std::wstring> lines;
    auto fits = [&](const std::wstring& line) { return TextWidth(line, pixelHeight) <= width; };
    size_t start = 0;
    for (;;) {
        size_t end = text.find(L'\n', start);
        std::wstring paragraph = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == L'\r') paragraph.pop_back();
        std::wstring line;
        size_t wordStart = 0;
        while (wordStart <= paragraph.size()) {
            size_t wordEnd = paragraph.find(L' ', wordStart);
            if (wordEnd == std::wstring::npos) wordEnd = paragraph.size();
            const std::wstring word = paragraph.substr(wordStart, wordEnd - wordStart);
            wordStart = wordEnd + 1;
            const std::wstring joined = line.empty() ? word : line + L" " + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            line.clear();
            for (wchar_t c : word) {
                if (!line.empty() && !fits(line + c)) {
                    lines.push_back(line);
                    line.clear();
                }
                line += c;
            }
        }
        lines.push_back(line);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return lines;
}

BoxLayout LayOut(const BoxRecord& box) {
    const int s = Scale();
    const int screenWidth = ScreenWidth();
    const int screenHeight = ScreenHeight();
    BoxLayout layout;
    layout.textHeight = FontPixelHeight(nullptr);
    layout.lineHeight = layout.textHeight + kLineGap * s;
    const int width = std::min(screenWidth - 2 * kScreenMargin * s, kMaxWidth * s);
    const int padding = kPadding * s;
    layout.lines = Wrap(box.text, width - 2 * padding, layout.textHeight);
    // Lines that would not fit on the screen are left out.
    const int fixedHeight = kCaptionHeight * s + 3 * padding + kButtonHeight * s;
    const int roomLines = std::max(1, (screenHeight - fixedHeight) / layout.lineHeight);
    if (static_cast<int>(layout.lines.size()) > roomLines) layout.lines.resize(roomLines);
    const int height = fixedHeight + static_cast<int>(layout.lines.size()) * layout.lineHeight;

    const int left = (screenWidth - width) / 2;
    const int top = (screenHeight - height) / 2;
    layout.frame = {left, top, left + width, top + height};
    layout.caption = {left + s, top + s, left + width - s, top + kCaptionHeight * s};
    layout.text = {left + padding, layout.caption.bottom + padding, left + width - padding,
                   layout.caption.bottom + padding + static_cast<int>(layout.lines.size()) * layout.lineHeight};

    std::vector<std::pair<const wchar_t*, int>> kinds;
    if (YesNo(box.type)) {
        kinds = {{L"Yes", IDYES}, {L"No", IDNO}};
    } else {
        kinds = {{L"OK", IDOK}};
    }
    const int count = static_cast<int>(kinds.size());
    const int rowWidth = count * kButtonWidth * s + (count - 1) * kButtonGap * s;
    int x = left + (width - rowWidth) / 2;
    const int y = layout.text.bottom + padding;
    for (const auto& [label, answer] : kinds) {
        layout.buttons.push_back({{x, y, x + kButtonWidth * s, y + kButtonHeight * s}, label, answer});
        x += (kButtonWidth + kButtonGap) * s;
    }
    return layout;
}

void DrawBox(Surface& screen, const BoxRecord& box) {
    const int s = Scale();
    const BoxLayout layout = LayOut(box);
    FillSurface(screen, layout.frame, kFrameColour);
    FillSurface(screen, Inset(layout.frame, s), kBodyColour);
    FillSurface(screen, layout.caption, kCaptionColour);
    DrawTextLine(screen, Inset(layout.caption, kPadding * s / 2), box.caption, layout.textHeight,
                 kCaptionTextColour, Align::Left);
    int y = layout.text.top;
    for (const std::wstring& line : layout.lines) {
        DrawTextLine(screen, {layout.text.left, y, layout.text.right, y + layout.lineHeight}, line,
                     layout.textHeight, kTextColour, Align::Left);
        y += layout.lineHeight;
    }
    for (const Button& button : layout.buttons) {
        FillSurface(screen, button.area, kFrameColour);
        FillSurface(screen, Inset(button.area, s), kButtonColour);
        DrawTextLine(screen, button.area, button.label, layout.textHeight, kTextColour, Align::Centre);
    }
}

// Runs the box as a modal. pending is the queued answer it gives once afterMs of
// device time have passed (0: it waits for input).
int ShowBox(size_t index, int pending, DWORD afterMs) {
    const BoxRecord& shown = State().records[index];
    const UINT type = shown.type;
    Modal modal;
    modal.title = shown.caption;
    if (afterMs > 0) {
        modal.hasDeadline = true;
        modal.closeAt = Now() + std::min(afterMs, kLongestSpan);
    } else {
        modal.waitingForAnswer = true;
    }
    int chosen = 0;
    auto choose = [&](int answer) {
        chosen = answer;
        modal.done = true;
    };
    modal.draw = [index](Surface& screen) {
        if (index < State().records.size()) DrawBox(screen, State().records[index]);
    };
    modal.onInput = [&](const InputEvent& event) {
        switch (event.kind) {
            case InputEvent::Answer:
                if (event.amount == 0) {
                    choose(AnswerFor(type, static_cast<int>(event.code)));
                } else {
                    pending = AnswerFor(type, static_cast<int>(event.code));
                    modal.waitingForAnswer = false;
                    modal.hasDeadline = true;
                    modal.closeAt = Now() + std::min(event.amount, kLongestSpan);
                }
                break;
            case InputEvent::KeyDown:
                if (event.code == VK_RETURN) choose(AnswerFor(type, IDYES));
                if (event.code == VK_ESCAPE) choose(AnswerFor(type, IDNO));
                break;
            case InputEvent::TapDown:
                for (const Button& button : LayOut(State().records[index]).buttons) {
                    if (Contains(button.area, event.x, event.y)) choose(button.answer);
                }
                break;
            default:
                break;
        }
    };
    RunModal(modal);
    if (chosen != 0) return chosen;
    if (modal.hasDeadline && Reached(Now(), modal.closeAt)) return pending;
    return 0;  // given up: a quit message, or nobody to answer
}

}  // namespace

void QueueAnswer(int answer, DWORD afterMs) {
    // A waiting file dialog takes no box answer: it is kept for the next box.
    if (BoxWaiting() && !FileDialogWaiting()) {
        InputEvent event{InputEvent::Answer};
        event.code = static_cast<UINT>(answer);
        event.amount = afterMs;
        DeliverInput({event});
        return;
    }
    State().answers.push_back({answer, afterMs});
}

std::vector<BoxRecord> Boxes() { return State().records; }

void ResetDialogs() { State() = BoxState{}; }

}  // namespace device

int MessageBoxW(HWND /*owner*/, LPCWSTR text, LPCWSTR caption, UINT type) {
    device::BoxState& state = device::State();
    const UINT kind = (type & device::kButtonsMask) == MB_YESNO ? MB_YESNO : MB_OK;
    const size_t index = state.records.size();
    state.records.push_back({text != nullptr ? text : L"", caption != nullptr ? caption : L"", kind, 0});
    device::MarkScreenChanged();
    int answer = 0;
    if (!state.answers.empty()) {
        const device::QueuedAnswer queued = state.answers.front();
        state.answers.pop_front();
        answer = device::AnswerFor(kind, queued.answer);
        if (queued.afterMs > 0) answer = device::ShowBox(index, answer, queued.afterMs);
    } else if (device::OnProgramThread()) {
        answer = device::ShowBox(index, 0, 0);
    }
    // A reset while the box was open leaves no record to complete.
    if (index < state.records.size()) state.records[index].answer = answer;
    device::MarkScreenChanged();
    return answer;
}
