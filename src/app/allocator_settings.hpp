// How the C library's allocator treats memory the software renderer frees and asks for again every frame.
#pragma once

// Keeps freed memory in the process for reuse instead of consolidating small blocks and returning large
// ones to the system. Call once, before the window and its GL context exist.
void KeepFreedMemoryForReuse();
