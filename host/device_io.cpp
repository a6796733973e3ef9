// Key messages and the open box's text, shared by the hosts.
#include "host/device_io.h"

#include <vector>

namespace host {

device::InputEvent KeyEvent(UINT vk, bool down, bool repeat) {
    device::InputEvent event{down ? device::InputEvent::KeyDown : device::InputEvent::KeyUp};
    event.code = vk;
    event.data = device::KeyData(vk);
    if (!down) {
        event.data |= LPARAM{KF_REPEAT | KF_UP} << 16;
    } else if (repeat) {
        event.data |= LPARAM{KF_REPEAT} << 16;
    }
    return event;
}

std::wstring OpenBoxText() {
    std::wstring text;
    for (const device::BoxRecord& box : device::Boxes()) {
        if (box.answer == 0) text = box.text;
    }
    return text;
}

}  // namespace host
