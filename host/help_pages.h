// The help pages the host puts beside the program on the device: compiled into the
// host executable from resources/help/ and written to "\Program Files\Keza\" of the
// device root whenever a device starts, so that a device root made by an older
// version gets the current manual. The game only names them; it never sees this.
#pragma once

#include <cstddef>

#include "platform/resources/resource_table.h"

namespace host {

// One entry a page: its device file name as the entry's name, its bytes as data
// (made by cmake/embed_resources_run.cmake from resources/help/help_pages.list).
extern const device::ResourceEntry kHelpPages[];
extern const size_t kHelpPageCount;

// Writes each page whose file is missing or differs, after the device was reset.
// Nothing is followed out of the root: a program folder that leads out of it is
// refused, and a page file that is a symlink is replaced, never written through.
// Returns false, after a line on standard error, when a page could not be written, and
// without one when the device does not hold its root (another program keeps the pages).
bool InstallHelpPages();

}  // namespace host
