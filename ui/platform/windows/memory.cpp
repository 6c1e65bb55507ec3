// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of memory.h: nothing to set. The threshold that keeps large blocks from
// coming back is glibc's; the Windows heap has no such setting.
#include "platform/memory.h"

namespace platform {

void keepLargeBlocksReturned() {}

} // namespace platform
