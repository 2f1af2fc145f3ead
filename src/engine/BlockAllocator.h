#pragma once
// Memory for scene objects and components: fixed-size slots carved from
// large blocks, one pool per slot size, so that objects of one type made one
// after another sit side by side and a pass over them walks memory in order.
// A slot is handed out again only once its object has been deleted; under
// AddressSanitizer a free slot is poisoned, and reused last, so a read of a
// destroyed component is still caught.
#include <cstddef>

namespace engine::blocks {

void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;

}  // namespace engine::blocks
