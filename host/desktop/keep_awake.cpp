// The keep-awake decision, apart from SDL so that it can be tested on its own.
#include "host/desktop/keep_awake.h"

namespace host {

bool KeepAwake::Update(size_t count, uint32_t now) {
    const bool grew = count > seen;
    seen = count;  // a new device starts again from 0
    if (grew) {
        lastAt = now;
        holding = true;
    } else if (holding && now - lastAt >= kKeepAwakeQuietPeriod) {
        holding = false;
    }
    return holding;
}

}  // namespace host
