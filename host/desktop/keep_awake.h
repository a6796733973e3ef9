// Keep-awake: the game's mouse_event calls count as user activity, so while they keep
// arriving the desktop's screen saver and idle blanking stay off; once none has come
// for a quiet period the desktop may blank as usual again. The pointer never moves.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

// Longer than the game's one-second clock ticks, far shorter than any blanking delay.
constexpr uint32_t kKeepAwakeQuietPeriod = 5000;

struct KeepAwake {
    size_t seen = 0;        // mouse events counted when last looked at
    uint32_t lastAt = 0;    // host milliseconds when the count last grew
    bool holding = false;   // the screen saver is held off

    // Takes the device's mouse event count at host time now (milliseconds); true
    // when the screen saver must be held off from now on.
    bool Update(size_t count, uint32_t now);
};

}  // namespace host
