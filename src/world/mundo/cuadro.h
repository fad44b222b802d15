// Cuadro: the world scene's per-frame routine, the one place that drives
// what no signal or answer starts: scripted developer input (presses, taps,
// finger steps, the character switch), the camera orbit, the developer
// walk, the offline sample content, the clean and the test screenshots,
// then, once a world is built and the hero exists, held input, walking, the
// ground chunks around the hero, the debug line every 0.25 s and the loading
// screen's wait. Sections are timed with Perfil ("m.caminar", "m.trozos",
// "m.hud") when --perfil is on.
#pragma once
#include <cstdint>

namespace velmora {

class Mundo;

class Cuadro {
public:
    static constexpr double HUD_CADA = 0.25;
    static constexpr int TROZOS_LISTO = 6;
    static constexpr double CARGA_MAX = 25.0;
    static constexpr std::int64_t AUTO_TRAS = 30;  // ready frames before --auto switches the assistant on
    // What a loading frame gives to the 3D view's first draws (shader
    // compiles), ms: the rest wait for the next frames, the loading screen
    // stays alive, and it lets the world be seen once none waits. Each
    // loading frame also pays its own drawing, so a smaller share makes the
    // whole wait longer (at the high level on a cold cache, 40 ms: 71 frames
    // and 17 s; 100 ms: 35 frames and 12 s).
    static constexpr double ESTRENOS_POR_CUADRO_MS = 100.0;

    explicit Cuadro(Mundo& m) : _m(m) {}

    void paso(double dt);

private:
    bool _guion();
    void _foto_limpia();
    void _andar_solo();
    void _esperar_carga(double dt);
    void _vista();

    Mundo& _m;
};

}  // namespace velmora
