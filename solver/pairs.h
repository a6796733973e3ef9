// Naked pairs in rows and columns; naked and hidden pairs inside boxes.
#pragma once

namespace keza {

void ApplyNakedPairs();
void ApplyBoxPairs();

}  // namespace keza
