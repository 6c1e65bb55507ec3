// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the C library's allocator is to treat the large blocks the program draws in.
namespace platform {

// The memory the controls draw on at a zoom (zoom::Canvas) and the pictures they keep are up
// to a few MiB each in full screen on a large screen, and are freed as they are drawn anew:
// such blocks go back to the system when they are freed, rather than staying resident.
void keepLargeBlocksReturned();

} // namespace platform
