// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux side of memory.h. glibc's malloc maps a large block from the system and gives it
// back when it is freed; but the first time it frees one it raises that threshold to the
// block's size, and from then on such blocks come from its heap, whose freed memory it keeps:
// after one F11 on a 3840 x 2160 screen 7 MiB more stayed resident for good. Setting the
// threshold keeps it where it starts. Another C library keeps its own ways.
#include "platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void keepLargeBlocksReturned()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace platform
