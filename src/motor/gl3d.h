// Small GL helpers of the 3D renderer (internal to src/motor; include only
// from .cpp files).
#pragma once
#include <epoxy/gl.h>

#include <cstddef>

namespace motor::gl3d {

// Whether a GL context is current on this thread (GPU objects of a resource
// that outlives its context are simply dropped with the context).
bool hay_contexto();

// Running count of the GPU bytes held by the 3D renderer's buffers and targets.
void sumar_bytes(std::ptrdiff_t d);
std::size_t bytes();

// Whether the context is OpenGL ES (shaders then get "#version 300 es").
bool es_gles();

}  // namespace motor::gl3d
