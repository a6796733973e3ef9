/* What the web page's C library declares but leaves out: memfd_create fails as where
   the kernel has none, so the device's file reads take their in-memory copy through
   tmpfile instead (the worker's /tmp is in memory anyway). */
#include <errno.h>

int memfd_create(const char* name, unsigned int flags) {
    (void)name;
    (void)flags;
    errno = ENOSYS;
    return -1;
}
