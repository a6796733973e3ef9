// The device keza-puzzles' work runs on: the game's code needs one started, with its
// board record reset. Its root is a temporary folder of its own, removed at exit.
#pragma once

#include <string>

namespace keza_tool {

class TemporaryDevice {
public:
    TemporaryDevice();
    ~TemporaryDevice();
    TemporaryDevice(const TemporaryDevice&) = delete;
    TemporaryDevice& operator=(const TemporaryDevice&) = delete;

    // False when no temporary folder could be made: the device did not start.
    bool Ready() const { return !root_.empty(); }

private:
    std::string root_;
};

// Says on standard error that the device could not start; the status to end with.
int DeviceNotStarted();

}  // namespace keza_tool
