// The box-line technique.
#pragma once

namespace keza {

int ApplyLockedCandidates(int reportOnly);

}  // namespace keza
