// AnimacionesCompartidas: the shared human clips of "models/anim_humano.glb"
// and their re-based copies. Most human-shaped models carry no clips of their
// own and play this one library; the game's monster, boss and modular human
// models (names beginning "mob_", "jefe_" or "persona_") share the bone names
// but not the rest poses and sizes, so each gets, once, a copy re-based onto
// its skeleton: rotations moved from the library's rest pose to the model's,
// positions scaled by the ratio of hip heights, finger tracks dropped (the
// closed-fist pose curls those hands). Elenco holds one for the run
// (Elenco::uno()->animaciones()).
//
// The shared library is a deep copy of the first library holding a clip, in
// the first animation player found in an instance of the shared scene (freed
// once copied); the source skeleton is the first skeleton of a second
// instance kept for the run outside the tree. Both are made on first need;
// a scene without clips stores nothing, so the next request looks again.
// Re-based copies are keyed by model name alone: the skeleton of the first
// figure of a model decides the copy every later figure of it plays.
// Main thread only.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "motor/animacion/animacion.h"

namespace motor {
class Esqueleto;
class Nodo3D;
}  // namespace motor

namespace velmora {

class AnimacionesCompartidas {
public:
    static constexpr std::string_view ESCENA = "models/anim_humano.glb";
    static constexpr std::array<std::string_view, 3> PREFIJOS = {"mob_", "jefe_", "persona_"};
    static constexpr std::array<std::string_view, 5> DEDOS = {"Thumb", "Index", "Middle", "Ring", "Pinky"};
    static constexpr std::string_view CADERA = "Hips";

    // Makes an instance of the shared scene; nullptr when it is missing.
    using Instanciar = std::function<std::unique_ptr<motor::Nodo3D>()>;

    AnimacionesCompartidas();
    ~AnimacionesCompartidas();
    // Another source of the shared scene (tests, tools); empty restores the resource.
    void poner_instanciar(Instanciar f);

    // The library for a model: the shared one, its re-based copy for the
    // three prefixes (with a skeleton), or nullptr when the shared scene is
    // missing or holds no clip.
    motor::BibliotecaPtr biblioteca_para(std::string_view modelo, const motor::Esqueleto* esqueleto);
    // The source skeleton, or nullptr when the shared scene is missing.
    const motor::Esqueleto* esqueleto_fuente();

    // The re-based copy of `biblioteca` from skeleton `fuente` onto `destino`.
    static motor::BibliotecaPtr rebasar(const motor::BibliotecaAnimacion& biblioteca, const motor::Esqueleto& fuente,
                                        const motor::Esqueleto& destino);
    static bool es_dedo(std::string_view hueso);

private:
    motor::BibliotecaPtr _compartida();

    Instanciar _instanciar;
    motor::BibliotecaPtr _biblioteca;
    std::unique_ptr<motor::Nodo3D> _escena_fuente;
    const motor::Esqueleto* _fuente = nullptr;
    std::unordered_map<std::string, motor::BibliotecaPtr> _rebasadas;
};

}  // namespace velmora
