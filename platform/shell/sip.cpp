// The soft input panel: the device shows none, it only records whether the program
// asked for it to be shown.
#include "platform/internal.h"
#include "platform/shell/shell.h"

BOOL SipShowIM(DWORD flags) {
    device::RecordSip((flags & SIPF_ON) != 0);
    return TRUE;
}
