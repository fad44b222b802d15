// Eventos: the events a snapshot carries ("hit", "fx", "die", "level",
// "emo", "pl", "chat", "sys"), turned into what the player sees and hears,
// once per applied snapshot and in the order of the list: floating numbers
// and camera shake for blows, the own death, level-ups (other players'
// through the effects part), other players' powers, chat and system lines.
// Events that need a component not built yet (plants, gestures) do nothing;
// any other type is ignored.
#pragma once
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;

class Eventos {
public:
    static constexpr float ALTO_CABEZA = 1.85f;
    static constexpr float SACUDIDA_GOLPE = 0.55f;

    explicit Eventos(Mundo& m) : _m(m) {}

    void procesar(const motor::Valor& eventos);
    // Where the numbers of an actor appear: over its figure, or the hero's head.
    glm::vec3 donde(const std::string& quien, std::int64_t id) const;
    // The level-up show of the hero.
    void subi_de_nivel(int nivel);

private:
    void _golpe(const motor::Valor& d, std::int64_t yo);
    void _sistema(const motor::Valor& d, std::int64_t yo);

    Mundo& _m;
};

}  // namespace velmora
