// The file dialogs. Not built yet: every dialog reports a cancel.
#include "platform/dialogs/dialogs.h"
#include "platform/internal.h"

BOOL GetOpenFileNameW(OPENFILENAMEW* /*record*/) { return FALSE; }
BOOL GetSaveFileNameW(OPENFILENAMEW* /*record*/) { return FALSE; }

namespace device {

void QueueFileChoice(const std::wstring& /*devicePath*/) {}
void QueueFileCancel() {}
std::vector<DialogRecord> Dialogs() { return {}; }
void TypeChar(wchar_t /*character*/) {}

}  // namespace device
