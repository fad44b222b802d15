// Eventos: the events a snapshot carries ("hit", "fx", "die", "level",
// "emo", "pl", "chat", "sys"), turned into what the player sees and hears,
// once per applied snapshot and in the order of the list: floating numbers
// and camera shake for blows, the own death, level-ups (other players'
// through the effects part), other players' powers and gestures (the HUD's
// bubble; their figures do not play them yet), chat and system lines.
// Events that need a component not built yet (plants) do nothing; any other
// type is ignored.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "motor/base/valor.h"

namespace velmora {

class Mundo;

class Eventos {
public:
    static constexpr float ALTO_CABEZA = 1.85f;
    static constexpr float ALTO_MONSTRUO = 1.5f;  // times the monster figure's vertical scale
    static constexpr float SACUDIDA_GOLPE = 0.55f;
    static constexpr double BLOQUEO_GOLPE_MONSTRUO = 0.6;  // s a striking monster's swing holds

    explicit Eventos(Mundo& m) : _m(m) {}

    void procesar(const motor::Valor& eventos);
    // Where the numbers of an actor appear ("mob" or "char" and its id): over a
    // monster's figure 1.5 times its height scale, over another character's
    // 1.85 plus its riding lift; the own character and anyone without a
    // figure over the hero's head.
    glm::vec3 donde(const std::string& quien, std::int64_t id) const;

private:
    void _golpe(const motor::Valor& d, std::int64_t yo);
    // donde() with the own character's id known (0: none).
    glm::vec3 _donde(std::string_view quien, std::int64_t id, std::int64_t yo) const;
    void _sistema(const motor::Valor& d, std::int64_t yo);
    void _nivel_ajeno(const motor::Valor& d);

    Mundo& _m;
};

}  // namespace velmora
