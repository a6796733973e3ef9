// The state dump: the board state and what the device recorded, as JSON.
// Handles are written as whether they are set, never as addresses, so that two runs
// of the same script give byte-identical dumps.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace host {

// Fields in a fixed order: the board's as the record declares them, then the device's.
nlohmann::ordered_json StateDump();
// Writes StateDump() to a host file; false when the file cannot be written.
bool WriteDump(const std::string& hostPath);

}  // namespace host
