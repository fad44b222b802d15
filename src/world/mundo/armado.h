// Armado: a map becomes a playable world. cargar_mapa asks the server for a
// map record and builds the world only from the answer for the latest id
// asked (answers can come back out of order); a failed answer is asked
// again after 1, 2 and 4 s, and after that the status line tells why and
// offers the way back to the character list. arrancar builds (or, on a map
// change, rebuilds) the world from a record: sky, fog and sun for the
// map's theme, the terrain and its ground, the hero at its start tile, the
// camera, the music, and then lets the loading screen wait for the first
// ground chunks. The offline test map goes through the same path. A map of
// more than LEER_APARTE tiles has its ground read on a worker first, while
// the frames (and the loading screen) go on; the world is built from it
// once read, one step a frame (the ground; the hero; the effects and the
// camera; the places; the actors; the warm-ups; the loading screen's
// handover), and a map asked for meanwhile is built after. From the start
// of a build until the loading screen lets the world be seen it holds the
// renderer's workers, which compile the level's first draws off the main
// thread.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "motor/base/valor.h"

namespace motor {
class EstrenosFondo;
}

namespace velmora {

class Mundo;
class Terreno;

class Armado {
public:
    static constexpr int REINTENTOS_MAPA = 3;
    static constexpr std::int64_t LEER_APARTE = std::int64_t{1} << 20;  // tiles (w × h)
    // The sun on the sky: its glow ends SOL_ANGULO_MAX degrees from it, with
    // the curve SOL_CURVA; the shadow test's normal offset in texels.
    static constexpr float SOL_ANGULO_MAX = 24.0f, SOL_CURVA = 0.08f, SOL_SESGO_NORMAL = 1.1f;

    // How far from the camera an item still casts the sun's shadow, by
    // graphics level (the shadow map costs every caster's pixels again).
    static float alcance_sombras(int nivel) { return nivel >= 2 ? 30.0f : 22.0f; }

    explicit Armado(Mundo& m);
    ~Armado();

    void cargar_mapa(const std::string& id);
    // Builds nothing from a map larger than the largest the terrain takes.
    void arrancar(const motor::Valor& mapa);
    // Whether a map record can be built (false logged once: larger than Terreno::MAX_LADO a side).
    static bool construible(const motor::Valor& mapa);
    // The hero's class number: the developer class offline, else the own
    // record's "class" or "cl", else 1.
    int clase() const;
    // The offline sample look of a class.
    static motor::Valor look_de_prueba(int clase, const std::string& montura, int etapa);
    // The failed first map can go back to the character list.
    bool puede_volver() const { return _puede_volver; }
    void volver_a_lista();
    // A large map's ground is being read (its world is built once read).
    bool leyendo() const { return _leyendo != nullptr || _terminando; }

private:
    void _pedir_mapa();
    void _llego_mapa(const std::string& id, bool ok, const motor::Valor& mapa);
    void _sin_mapa(const std::string& id);  // the map cannot be had: say so, offer the way back
    void _armar_ambiente();
    void _repintar_ambiente();
    // The sun's shadows and the glow follow a change of graphics level at once.
    void _seguir_calidad();
    struct Lectura;
    void _armar(const motor::Valor& mapa, Terreno* leido);
    void _seguir_lectura();
    void _dar_paso();                             // the next step of the build; the one after it on the next frame
    void _precalentar(const motor::Valor& mapa);  // the theme's materials, the sounds and the music
    void _terminar();                             // the loading screen's handover and the signals, once all is in
    void _armar_terreno(Terreno* leido);
    void _armar_heroe();
    void _armar_camara();
    void _armar_efectos();

    Mundo& _m;
    bool _puede_volver = false;
    std::unique_ptr<Lectura> _leyendo;
    bool _terminando = false;                  // a large map's world is being built, a step a frame
    std::deque<std::function<void()>> _pasos;  // what is left of the build
    motor::Valor _siguiente;                   // a map to build once the one being read is built
    std::shared_ptr<motor::EstrenosFondo> _fondo;  // held from a build's start until the world shows
};

}  // namespace velmora
