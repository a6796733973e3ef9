// The program thread: Start runs a program on a thread of its own and Stop ends it.
// Placeholder definitions that let the rest of the device link while the message
// loop is being built; they keep no program and end none.
#include "platform/control.h"
#include "platform/internal.h"

namespace device {

void Stop() {}

void ResetWindows(const Profile& /*profile*/) {}

}  // namespace device
