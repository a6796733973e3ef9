// The input calls of hosts and tests: each makes the device's input events and hands
// them to the program (see program.cpp), a tap as stylus down and up, a key as key down
// and up.
#include "platform/control.h"
#include "platform/window/window_state.h"

namespace device {

namespace {

InputEvent Event(InputEvent::Kind kind) {
    InputEvent event{kind};
    return event;
}

}  // namespace

void Tap(int x, int y) {
    InputEvent down = Event(InputEvent::TapDown);
    down.x = x;
    down.y = y;
    InputEvent up = down;
    up.kind = InputEvent::TapUp;
    DeliverInput({down, up});
}

void Key(UINT vk, LPARAM lParam) {
    InputEvent down = Event(InputEvent::KeyDown);
    down.code = vk;
    down.data = lParam;
    InputEvent up = down;
    up.kind = InputEvent::KeyUp;
    DeliverInput({down, up});
}

void Advance(DWORD milliseconds) {
    InputEvent event = Event(InputEvent::Advance);
    event.amount = milliseconds;
    DeliverInput({event});
}

void Rotate() { DeliverInput({Event(InputEvent::Rotate)}); }

void TurnTo(int width, int height) {
    InputEvent event = Event(InputEvent::Rotate);
    event.x = width;
    event.y = height;
    DeliverInput({event});
}

void Command(UINT id) {
    InputEvent event = Event(InputEvent::Command);
    event.code = id;
    DeliverInput({event});
}

}  // namespace device
