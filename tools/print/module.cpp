// The module's entry: sheet_files.h's calls, by the version they were built as.
#include "tools/print/module.h"

#include "tools/print/sheet_files.h"

extern "C" __attribute__((visibility("default"))) const keza_print::Module* keza_print_module() {
    static const keza_print::Module module = {KEZA_VERSION, keza_print::CheckWritable, keza_print::WriteSheet};
    return &module;
}
