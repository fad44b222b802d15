// EstadoHistoria: what the welcome story's parts share frame to frame — the
// screen and scale, the clocks, the black level, bars, flash and shake, the
// fire rectangle, the embers, the stars, the lightning, the pictures and
// fonts, and the hooks for sounds and random draws. Bienvenida owns one and
// hands it to the shared means (MediosHistoria), the scenes (EscenasInicio,
// EscenasFinal) and the card (CartelBienvenida); none of them keeps state of
// its own. Plain data, main thread only.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/azar.h"
#include "motor/base/color.h"
#include "motor/base/rect.h"
#include "motor/dibujo2d/fuente.h"

namespace motor {
class Textura;
}

namespace velmora {

struct Brasa {
    glm::vec2 pos{0.0f}, vel{0.0f};
    float edad = 0, vida = 1, tam = 1;
    motor::Color color{1, 1, 1, 1};
    bool cae = false;
};

struct Estrella {
    float x = 0, y = 0, tam = 1, fase = 0, vel = 1;
};

struct EstadoHistoria {
    static constexpr int TOPE_BRASAS = 320;
    static constexpr int ESTRELLAS = 140;

    // ---- screen and clocks
    float W = 1280, H = 720, e = 1;
    double t = 0;          // seconds in the scene (or the card)
    double T = 0;          // seconds since the story began
    double dt = 0;         // this frame's step
    double duracion = 6;   // of the scene
    float B = 1;           // the fade factor
    bool en_historia = false;
    std::string id;        // the scene's id
    bool baja = false;     // the low graphics level

    // ---- levels
    float negro = 1, barras = 0, flash = 0, sacudida = 0;

    // ---- the fire rectangle
    bool fuego = false;
    float fuerza = 0, ancho_fuego = 1;
    motor::Rect rect_fuego{};

    // ---- embers, stars, lightning
    std::vector<Brasa> brasas;
    std::vector<Estrella> estrellas;
    double rayo_t = 0;
    std::vector<glm::vec2> rayo;
    bool golpe_dado = false;  // the blow of "h2" has come in this scene

    // ---- the hero
    std::string nombre;
    int clase = 1;
    std::string nombre_clase;

    // ---- pictures (null when missing) and fonts
    std::shared_ptr<motor::Textura> corona, dragon;
    std::array<std::shared_ptr<motor::Textura>, 7> clases{};
    std::array<std::shared_ptr<motor::Textura>, 6> jefes{};
    std::array<std::string, 7> nombres_clase{};
    motor::FuentePtr titulo, ligera, cuerpo;

    // ---- hooks
    std::function<void(const std::string& nombre, double volumen, double tono)> sonar;
    std::function<std::string(std::string_view clave)> txt;
    motor::Azar* azar = nullptr;

    double uniforme(double a, double b) { return azar ? azar->real(a, b) : motor::Azar::global().real(a, b); }
    bool prob(double p) { return uniforme(0, 1) < p; }
    void sonido(const std::string& n, double v, double tono = 1.0) {
        if (sonar) sonar(n, v, tono);
    }
    glm::vec2 P() const { return {0.5f * W, 0.88f * H}; }
    float A() const { return 0.62f * H; }
    float D() const { return 0.62f * A(); }
    glm::vec2 C() const { return {0.5f * W, 0.62f * H}; }
    // True in the frame in which the scene time passes `m`.
    bool pasa(double m) const { return t - dt < m && t >= m; }
};

// Text helpers of the story and the card.
struct TextoHistoria {
    // Characters (code points) of a UTF-8 text.
    static int largo(std::string_view s);
    // Its first n characters.
    static std::string primeros(std::string_view s, int n);
    // Upper case (Spanish and Portuguese letters too) with a blank between every two characters.
    static std::string espaciado(std::string_view s);
    // Words added to a line while it fits the width; a word wider than the width stands alone.
    static std::vector<std::string> cortar(std::string_view s, const motor::Fuente& f, int tam, float ancho);
};

inline float clamp01(double v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : static_cast<float>(v)); }
inline motor::Color con_alfa(motor::Color c, float a) { return {c.r, c.g, c.b, a}; }
inline motor::Color aclarar(motor::Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

}  // namespace velmora
