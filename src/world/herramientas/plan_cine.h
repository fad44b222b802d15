// PlanCine: the plan of the cinematic recorder, read from a JSON file with a
// default for every key, and the plan's geometry: offsets from the hero's
// place turned by the plan's angle, the camera's ease and the frame count
// of a shot. Plain data and pure functions, tested alone.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "motor/base/color.h"
#include "motor/base/valor.h"

namespace velmora {

// An offset [x, z] or [x, h, z] from the base point; with two numbers the
// point stands on the ground, with three `alto` is its height above it.
struct Desvio {
    float x = 0.0f, z = 0.0f, alto = 0.0f;
    bool con_alto = false;
    static Desvio de(const motor::Valor& v);
    static Desvio de(const motor::Valor& v, Desvio si_no);
};

struct PuntoCamara {
    Desvio en{0.0f, 5.0f, 1.6f, true};
    Desvio mira{0.0f, 0.0f, 1.2f, true};
};

struct ActorCine {
    std::string m = "persona_h";
    std::optional<double> esc;  // none: the model's own scale
    Desvio en;
    double giro = 0.0;  // degrees, added to the plan's turn
    motor::Valor look;
    std::string alas;
    std::string anim = "reposo";
    bool bucle = false;
    std::optional<motor::Color> tinte;
    std::optional<Desvio> va;
    bool vuela = false;
    std::string anim_andar = "caminar";
    std::vector<std::pair<double, std::string>> anims;  // in order of time
};

struct EfectoCine {
    double t = 0.0;
    std::string tipo;
    int actor = 0;
    int evo = 3;
    std::string id;
    std::optional<Desvio> a;
    std::string anim;
    std::string fx = "slash";
};

struct TomaCine {
    std::string id = "toma";
    double dur = 3.0;
    bool foto = false;
    PuntoCamara desde, hasta;
    float fov = 38.0f;
    bool suave = true;
    std::vector<ActorCine> actores;
    std::vector<EfectoCine> fx;  // in order of time

    int cuadros() const;
};

struct PlanCine {
    bool sol = true;
    double sol_desvio = 25.0;  // degrees
    int ancho = 1920, alto = 1080;
    double relleno = 0.75;
    std::vector<TomaCine> tomas;

    // Nothing when the text is not a JSON object. Shots whose id could name a
    // path outside their folder are left out, with a line each.
    static std::optional<PlanCine> leer(std::string_view json);
    static bool id_valido(std::string_view id);

    // The plan's turn from the direction the sun shines along (radians).
    double giro(std::optional<glm::vec3> dir_sol) const;
};

// The smoothstep of the camera ("suave"), or k itself.
float suavizar(float k, bool suave);
// The world point of an offset: base turned by g (radians); `suelo` the ground height there.
glm::vec3 punto_plano(glm::vec3 base, double g, const Desvio& d);

}  // namespace velmora
