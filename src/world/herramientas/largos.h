// largos: the timing of the shared human attack clips. For each clip of the
// list, its length and the moments when the arm bones and the leg bones turn
// fastest (the summed turning speed of the set's rotation tracks, stepped at
// 1/30 s): "golpe largo=0.93 brazo=[0.43, 12.3] pierna=[0.5, 3.1]", or the
// clip's name and " FALTA" when the library lacks it.
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Animacion;
class BibliotecaAnimacion;
}  // namespace motor

namespace velmora {

struct PicoGiro {
    float tiempo = 0.0f;     // s
    float velocidad = 0.0f;  // radians per second
};

class Largos {
public:
    static constexpr double PASO = 1.0 / 30.0;
    static const std::array<std::string_view, 9> CLIPS;
    static const std::array<std::string_view, 5> BRAZO;
    static const std::array<std::string_view, 2> PIERNA;

    // The fastest moment of the bones' rotation tracks (the first on ties).
    static PicoGiro pico(const motor::Animacion& a, std::span<const std::string_view> huesos);
    static std::string linea(std::string_view nombre, const motor::Animacion* a);
    static std::vector<std::string> lineas(const motor::BibliotecaAnimacion& b);
};

}  // namespace velmora
