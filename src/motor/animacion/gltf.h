// The glTF library as this folder uses it: no file system of its own (files
// come through the resources), no picture decoding of its own (pictures go
// through the engine's decoder), no writing. Its implementation is compiled
// once, in tiny_gltf.cpp, which nothing else edits. Only the model reader
// includes this header.
#pragma once
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_FS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop
