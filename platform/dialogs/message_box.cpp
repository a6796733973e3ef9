// Message boxes: their records, their answers and how they are drawn.
// Placeholder reset that lets the rest of the device link while boxes are built.
#include "platform/internal.h"

namespace device {

void ResetDialogs() {}

}  // namespace device
