// The PNG decoder's implementation (JPEG goes through libjpeg-turbo), in a file of its own: no edit of ours
// rebuilds it, and it is built without the null-argument check of the
// sanitizers (it copies zero bytes from a null buffer on empty PNG chunks,
// which is harmless and would stop every fuzzing run).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
