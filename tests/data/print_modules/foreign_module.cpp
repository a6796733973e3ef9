// Stand-ins for keza-puzzles' printing module that the tool must refuse: one that says
// it was built as another version, and one without the module's entry.
#include "tools/print/module.h"

#ifdef KEZA_FIXTURE_OTHER_VERSION
extern "C" __attribute__((visibility("default"))) const keza_print::Module* keza_print_module() {
    static const keza_print::Module module = {"0.9.0", nullptr, nullptr};
    return &module;
}
#else
extern "C" __attribute__((visibility("default"))) int keza_print_nothing() { return 0; }
#endif
