// The order of a frame's opaque draws. What hides another thing is drawn
// before it, so that the hidden pixels fail the depth test before they are
// shaded (a renderer in software skips them, and pays for every pixel it
// shades twice); and a change of program between two draws costs the driver
// far more than a change of mesh, so the draws of one program stay together
// where the depth allows.
//
// The order: by the material's priority first (lower first, as it always
// was); within a priority, what stands on the ground before the ground (a
// large surface that everything else hides much of, and one of the dearest
// to shade); within each of those, by bands of distance from the camera,
// near to far; within a band, by program, then material, then distance,
// then the order the items were handed in. The bands grow with the distance:
// an item nearer by a factor of RAZON_BANDA (or nearer than BASE_BANDA while
// the other is beyond it) is always drawn first.
//
// Pure and without GL: the renderer sorts its own list with it.
#pragma once
#include <cstdint>

namespace motor {

// Distances below this share the first band (world units).
inline constexpr float BASE_BANDA = 2.0f;
// Each band reaches this many times as far as it starts.
inline constexpr float RAZON_BANDA = 1.5f;

// The band of a distance from the camera: 0 up to BASE_BANDA, then 1, 2, ...
int banda_distancia(float dist);

// What the order looks at in one opaque draw.
struct PuestoOpaco {
    int prioridad = 0;
    bool suelo = false;  // part of the ground the scene stands on
    int banda = 0;       // banda_distancia(dist)
    const void* programa = nullptr;
    const void* material = nullptr;
    float dist = 0.0f;
    std::uint32_t orden = 0;  // the order of collection: the last tie-break
};

// Whether `a` is drawn before `b` (a strict weak order for std::sort).
bool antes_opaco(const PuestoOpaco& a, const PuestoOpaco& b);

}  // namespace motor
