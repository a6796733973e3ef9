// Modal loops: while a modal (a message box, a file dialog) is open the program's
// messages still run, timers and paints included, but taps, keys and answers go to
// the modal. Each open modal has a window record of its own, which GetActiveWindow
// returns and whose title the navigation bar shows.
#include <algorithm>

#include "platform/window/window.h"
#include "platform/window/window_state.h"

namespace device {

namespace {

// Closes the modal's part of the window table however the loop ends, a stopped
// program's unwinding included.
struct OpenModal {
    Modal& modal;
    HWND record;

    OpenModal(Modal& opened) : modal(opened), record(NewModalWindow(opened.title)) {
        Windows().modals.push_back(&modal);
        Windows().modalWindows.push_back(record);
        MarkScreenChanged();
    }

    ~OpenModal() {
        WindowState& windows = Windows();
        auto& modals = windows.modals;
        modals.erase(std::remove(modals.begin(), modals.end(), &modal), modals.end());
        auto& records = windows.modalWindows;
        records.erase(std::remove(records.begin(), records.end(), record), records.end());
        record->alive = false;
        MarkScreenChanged();
    }
};

}  // namespace

void RunModal(Modal& modal) {
    OpenModal open(modal);
    while (!modal.done) {
        MSG message;
        if (NextMessage(message, &modal, true) == Next::Message) DispatchMessageW(&message);
    }
}

bool ModalOpen() { return !Windows().modals.empty(); }

bool BoxWaiting() {
    for (const Modal* modal : Windows().modals) {
        if (!modal->done && modal->waitingForAnswer) return true;
    }
    return false;
}

void DrawModals(Surface& screen) {
    // Outermost first, so that the innermost lies on top.
    for (const Modal* modal : Windows().modals) {
        if (modal->draw) modal->draw(screen);
    }
}

}  // namespace device
