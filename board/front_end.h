// The front end the game's core reports to. Where the core has the screen change or a
// message shown (the guess search's diagnostic display, a new game's paint, a loaded
// puzzle's redraws and its failure message) it calls one of these instead of the
// device's windows, painting and boxes, so that the core links without a screen. The
// core decides what is shown and when; the front end only shows it. The interactive
// game sets its screen front end when it starts (app/front_end.h); until one is set,
// and in programs without a screen, the null front end does nothing.
#pragma once

namespace keza {

struct FrontEnd {
    // The whole board invalidated with erasing and painted in full at once.
    void (*redrawBoard)();
    // The whole board invalidated with erasing; the next paint message paints it.
    void (*invalidateBoard)();
    // String stringId + languageOffset of the string table in a box with OK only.
    void (*showMessage)(int stringId);
    // text in a box with OK only.
    void (*showText)(const wchar_t* text);
};

// Every call does nothing.
extern const FrontEnd nullFrontEnd;

// The front end the core reports to; never null.
extern const FrontEnd* frontEnd;

// From now on the core reports to next, which must stay alive while it is set.
void SetFrontEnd(const FrontEnd& next);

}  // namespace keza
