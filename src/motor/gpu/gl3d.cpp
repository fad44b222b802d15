/*
 * Keeps one atomic signed tally of bytes, which callers raise or lower and readers see clamped at
 * zero.
 */
#include "motor/gpu/gl3d.h"

#include <atomic>

namespace motor::gl3d {

namespace {
std::atomic<std::ptrdiff_t> g_bytes{0};
}

void sumar_bytes(std::ptrdiff_t d) { g_bytes += d; }
std::size_t bytes() {
    std::ptrdiff_t b = g_bytes.load();
    return b > 0 ? static_cast<std::size_t>(b) : 0;
}

}  // namespace motor::gl3d
