// The software renderer (llvmpipe) allocates and frees its working memory for every draw: tessellated patches,
// binned triangles, vertex buffers re-uploaded each frame. With the allocator's defaults, each large request
// first merges every small freed block (a fifth of the final scene's frame, with its patches culled, went
// there), blocks above 128 KiB come fresh from the system and go back to it, and each fresh page costs a page
// fault when first touched.
// These settings trade a higher resident size (memory stays at its peak) for frames that reuse what they free.
#include "app/allocator_settings.hpp"

#include <malloc.h>

namespace {
constexpr int NO_FAST_BINS = 0;                       // small frees go straight to the reusable lists
constexpr int MAP_FROM_SYSTEM_ABOVE = 32 << 20;       // 32 MiB, the largest the allocator accepts
constexpr int RETURN_TO_SYSTEM_ABOVE = 512 << 20;     // free memory kept at the heap's top before trimming
}  // namespace

void KeepFreedMemoryForReuse() {
    mallopt(M_MXFAST, NO_FAST_BINS);
    mallopt(M_MMAP_THRESHOLD, MAP_FROM_SYSTEM_ABOVE);
    mallopt(M_TRIM_THRESHOLD, RETURN_TO_SYSTEM_ABOVE);
}
