// The bottom bar: the strip at the foot of the screen where the menu bar sits.
// Until the menu bar joins it is an empty dark strip that takes no input.
#include "platform/internal.h"

namespace device {

void ResetShell() {}

}  // namespace device
