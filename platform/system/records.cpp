// What the device records of the program's calls for its hosts and tests: synthetic
// mouse events, the input panel's state and the processes it asked to start.
// The program's thread writes and a host's thread may read, so one lock guards them.
#include <mutex>
#include <vector>

#include "platform/base_internal.h"
#include "platform/system/system.h"
#include "platform/system/system_state.h"

namespace device {

namespace {

std::mutex guard;
std::vector<MouseEventRecord> mouseEvents;
bool sipShown = false;
std::vector<ProcessRecord> processes;

}  // namespace

void ResetRecords() {
    std::lock_guard<std::mutex> lock(guard);
    mouseEvents.clear();
    sipShown = false;
    processes.clear();
}

void RecordSip(bool shown) {
    std::lock_guard<std::mutex> lock(guard);
    sipShown = shown;
}

void RecordProcess(const std::wstring& application, const std::wstring& commandLine) {
    std::lock_guard<std::mutex> lock(guard);
    processes.push_back({application, commandLine});
}

std::vector<MouseEventRecord> MouseEvents() {
    std::lock_guard<std::mutex> lock(guard);
    return mouseEvents;
}

size_t MouseEventCount() {
    std::lock_guard<std::mutex> lock(guard);
    return mouseEvents.size();
}

bool SipShown() {
    std::lock_guard<std::mutex> lock(guard);
    return sipShown;
}

std::vector<ProcessRecord> Processes() {
    std::lock_guard<std::mutex> lock(guard);
    return processes;
}

}  // namespace device

// The host's pointer never moves: the event is only recorded, and a host that sees
// the count grow treats it as user activity (its screen saver stays off).
void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, uintptr_t /*extraInfo*/) {
    std::lock_guard<std::mutex> lock(device::guard);
    device::mouseEvents.push_back({flags, dx, dy, data});
}
