/*
 * Builds a figure from four primitive pieces and moves it by code alone. All pieces hang from
 * _cuerpo, and procesar turns, leans and bobs that inner node, leaving the figure's own position
 * to whoever walks it. animar and mirar_hacia only store a name, a lock time and a target angle,
 * which procesar reads on the next frame.
 */
#include "world/mundo/provisional/heroe_sencillo.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"

namespace velmora {
namespace {

// A body colour per class 1 ... 7 (sRGB-ish, linear enough for a stand-in).
constexpr std::array<glm::vec3, 8> COLOR_CLASE = {{{0.6f, 0.6f, 0.6f},
                                                    {0.55f, 0.12f, 0.1f},
                                                    {0.15f, 0.2f, 0.6f},
                                                    {0.15f, 0.45f, 0.15f},
                                                    {0.45f, 0.15f, 0.5f},
                                                    {0.6f, 0.4f, 0.1f},
                                                    {0.1f, 0.45f, 0.5f},
                                                    {0.5f, 0.45f, 0.35f}}};

std::shared_ptr<motor::MaterialEstandar> material(glm::vec3 c, float aspereza = 0.7f) {
    auto m = std::make_shared<motor::MaterialEstandar>();
    m->editar().albedo = glm::vec4(c, 1.0f);
    m->editar().aspereza = aspereza;
    return m;
}

motor::InstanciaMalla* pieza(motor::Nodo3D& padre, motor::ArreglosMalla a, std::shared_ptr<motor::Material> m,
                             glm::vec3 pos) {
    auto* n = padre.crear<motor::InstanciaMalla>("pieza");
    n->poner_malla(motor::Malla::desde(std::move(a), std::move(m)));
    n->poner_posicion(pos);
    return n;
}

// Brings an angle into -pi to pi so turns take the short way: from 3.0 to -3.0 the difference is
// -6.0, which becomes about 0.28.
float angulo_corto(float a) {
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return a;
}

}  // namespace

HeroeSencillo::HeroeSencillo(int clase) : FiguraHeroe("heroe") {
    poner_proceso(true);
    // A class outside 1 to 7 gets the grey of entry 0.
    glm::vec3 c = COLOR_CLASE[static_cast<std::size_t>(clase >= 1 && clase <= 7 ? clase : 0)];
    _cuerpo = crear<motor::Nodo3D>("cuerpo");
    pieza(*_cuerpo, motor::primitivas::cilindro(0.22f, 0.3f, 1.0f, 16), material(c), {0, 0.55f, 0});
    pieza(*_cuerpo, motor::primitivas::esfera(0.2f, 0.4f, 16, 8), material({0.85f, 0.68f, 0.55f}), {0, 1.28f, 0});
    pieza(*_cuerpo, motor::primitivas::caja({0.08f, 0.08f, 0.9f}), material({0.8f, 0.78f, 0.7f}, 0.3f),
          {0.3f, 0.75f, -0.35f});
    pieza(*_cuerpo, motor::primitivas::caja({0.5f, 0.12f, 0.3f}), material(c * 0.6f), {0, 1.02f, 0.05f});
}

void HeroeSencillo::animar(const std::string& nombre, bool forzado, double bloqueo) {
    // An unforced request is dropped while the lock runs or when the name is already playing. A
    // forced one replaces both name and lock, so forcing with bloqueo 0 also ends a lock.
    if (!forzado && (nombre == _anim || _bloqueo > 0.0)) return;
    _anim = nombre;
    _bloqueo = bloqueo;
}

void HeroeSencillo::mirar_hacia(glm::vec3 d) {
    // A nearly zero direction has no angle; the figure keeps facing where it did.
    if (d.x * d.x + d.z * d.z < 0.0001f) return;
    // Forward is -Z, the side the weapon points to: direction (1, 0, 0) gives -pi/2.
    _giro_meta = std::atan2(-d.x, -d.z);
}

void HeroeSencillo::procesar(double delta) {
    _bloqueo = std::max(0.0, _bloqueo - delta);
    float dif = angulo_corto(_giro_meta - _giro);
    _giro = angulo_corto(_giro + dif * static_cast<float>(std::min(1.0, delta * 14.0)));
    bool corre = _anim == "correr" || _anim == "caminar";
    _fase += delta * (corre ? 6.0 + 2.0 * _ritmo : 1.5);
    // The absolute value keeps the running bob at or above the ground, 0 to 0.07; at rest the body
    // sways 0.015 both ways.
    float bote = corre ? 0.07f * static_cast<float>(std::abs(std::sin(_fase * 1.6))) : 0.015f * std::sin(_fase);
    if (_cuerpo) {
        _cuerpo->poner_posicion({0, bote, 0});
        _cuerpo->poner_rotacion_euler({corre ? -0.12f : 0.0f, _giro, 0});
    }
}

}  // namespace velmora
