// A sheet of printed boards written to its files: puzzle pages, then answer pages when
// asked, as one PDF, or as one SVG or PNG file a page. The file's extension picks the
// format. A sheet of one page goes to the file named; several SVG or PNG pages go to
// numbered files beside it, "sheet.png" giving "sheet-1.png", "sheet-2.png", ... with
// the numbers padded to one width ("sheet-01.png" ... "sheet-12.png"), so that they
// sort in page order. PNG pages are drawn at kPngDotsPerInch.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/print/sheet.h"

namespace keza_print {

// Whether files can be made where path names, checked before any work.
std::optional<WriteError> CheckWritable(const std::string& path);

// Draws the sheet into its files; the error when one could not be written. The files
// are written under temporary names and take their own names only when every one is
// whole, so a failure leaves no file of the sheet and the files that had those names
// as they were. So does an interrupt, a hang-up or a termination signal while the
// files are written: the temporary files are removed, and then the signal ends the
// process as it would have.
std::optional<WriteError> WriteSheet(const Sheet& sheet, SheetFormat format, const std::string& path,
                                     const std::vector<PrintedBoard>& boards);

}  // namespace keza_print
