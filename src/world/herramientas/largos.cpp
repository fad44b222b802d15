/*
 * Samples the rotation tracks of chosen bones at fixed steps to find when they turn fastest
 * together, and prints that per clip. `lineas` walks the clip names, `linea` formats one, and
 * `pico` does the measuring.
 */
#include "world/herramientas/largos.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "motor/animacion/animacion.h"
#include "world/herramientas/formato.h"

namespace velmora {

const std::array<std::string_view, 9> Largos::CLIPS = {"golpe",    "golpe2", "patada", "disparar", "conjuro",
                                                       "conjuro2", "dolor",  "morir",  "bloquear"};
const std::array<std::string_view, 5> Largos::BRAZO = {"RightArm", "RightForeArm", "RightHand", "LeftArm",
                                                       "LeftForeArm"};
const std::array<std::string_view, 2> Largos::PIERNA = {"RightUpLeg", "RightLeg"};

namespace {

// The angle of the turn from one rotation to the other, 0 … π.
double angulo(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
    // rounding above 1 from making `acos` return NaN.
    const double d = std::min(1.0, std::abs(static_cast<double>(glm::dot(glm::normalize(a), glm::normalize(b)))));
    return 2.0 * std::acos(d);
}

}  // namespace

PicoGiro Largos::pico(const motor::Animacion& a, std::span<const std::string_view> huesos) {
    std::vector<int> pistas;
    for (int i = 0; i < a.num_pistas(); ++i) {
        const motor::PistaAnimacion& p = a.pista(i);
        // Only rotation tracks whose path has a colon part are matched against the bone names.
        if (p.tipo != motor::TipoPista::ROTACION || p.ruta.find(':') == std::string::npos) continue;
        if (std::find(huesos.begin(), huesos.end(), p.objetivo()) != huesos.end()) pistas.push_back(i);
    }
    PicoGiro mejor;
    // Each step is compared with the one before, so k starts at 1 and the time kept is the step's
    // end. A clip no longer than one step gives 0 and 0.
    for (int k = 1; k * PASO < a.duracion(); ++k) {
        const float t = static_cast<float>(k * PASO), antes = static_cast<float>((k - 1) * PASO);
        double v = 0.0;
        // Speeds add up over the bones: two that each turn 0.1 in a step give 6 radians per
        // second.
        for (int i : pistas) v += angulo(a.muestrear_rotacion(i, antes), a.muestrear_rotacion(i, t)) / PASO;
        // Equal speeds are ties whatever the rounding of the turns: the first one stays.
        if (v > mejor.velocidad * (1.0 + 1e-4) + 1e-6) mejor = {t, static_cast<float>(v)};
    }
    return mejor;
}

std::string Largos::linea(std::string_view nombre, const motor::Animacion* a) {
    if (!a) return std::string(nombre) + " FALTA";
    auto pico_txt = [&](std::span<const std::string_view> huesos) {
        PicoGiro p = pico(*a, huesos);
        return formato::lista({formato::redondear(p.tiempo, 0.01), formato::redondear(p.velocidad, 0.1)});
    };
    return std::string(nombre) + " largo=" + formato::real(formato::redondear(a->duracion(), 0.01)) +
           " brazo=" + pico_txt(BRAZO) + " pierna=" + pico_txt(PIERNA);
}

std::vector<std::string> Largos::lineas(const motor::BibliotecaAnimacion& b) {
    std::vector<std::string> r;
    for (std::string_view n : CLIPS) {
        motor::AnimacionPtr a = b.obtener(n);
        r.push_back(linea(n, a.get()));
    }
    return r;
}

}  // namespace velmora
