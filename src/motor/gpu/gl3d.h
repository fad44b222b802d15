// Small GL helpers of the 3D renderer (internal to src/motor; include only
// from .cpp files).
#pragma once
#include <epoxy/gl.h>

#include <cstddef>

namespace motor::gl3d {

// Running count of the GPU bytes held by the 3D renderer's buffers and targets.
void sumar_bytes(std::ptrdiff_t d);
std::size_t bytes();

}  // namespace motor::gl3d
