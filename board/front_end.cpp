// The null front end and the one the core reports to, the null one until the game
// sets its own.
#include "board/front_end.h"

namespace keza {

namespace {

void DoNothing() {}
void ShowNoMessage(int) {}
void ShowNoText(const wchar_t*) {}

}  // namespace

constexpr FrontEnd nullFrontEnd = {DoNothing, DoNothing, ShowNoMessage, ShowNoText};

// Constant-initialised, so that it is set before any code of any file runs.
constinit const FrontEnd* frontEnd = &nullFrontEnd;

void SetFrontEnd(const FrontEnd& next) { frontEnd = &next; }

}  // namespace keza
