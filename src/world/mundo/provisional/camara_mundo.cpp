/*
 * Keeps a camera behind a moving target by easing a few stored values each frame and rebuilding
 * the eye position from them. Modes, zoom keys and the wheel change the distance or the tilt goal;
 * procesar then glides the tilt and the looked-at point, adds the entry move and the shake, and
 * places the inner Camara3D. Mode and distance are written to the settings when they change
 * through poner_modo or acercar.
 */
#include "world/mundo/provisional/camara_mundo.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "core/cfg.h"
#include "motor/base/evento.h"
#include "motor/escena3d/camara3d.h"
#include "motor/plataforma/entrada.h"
#include "world/entorno/terreno.h"

namespace velmora {

const std::array<CamaraMundo::Modo, 5> CamaraMundo::MODOS = {{{"Clásica", 34.0f, 12.0f},
                                                              {"Cerca, detrás del personaje", 18.0f, 7.5f},
                                                              {"Desde arriba", 60.0f, 15.0f},
                                                              {"Lejos, para ver más", 42.0f, 19.0f},
                                                              {"Tercera persona", 13.0f, 4.6f}}};

CamaraMundo::CamaraMundo() : motor::Nodo3D("camara") {
    poner_proceso(true);
    poner_prioridad(PRIORIDAD);
    poner_entrada_sin_manejar(true);
    _cam = crear<motor::Camara3D>("camara3d");
    _cam->poner_fov(38.0f);
    _cam->poner_cerca(0.2f);
    _cam->poner_lejos(600.0f);
    _cam->hacer_actual();
}

void CamaraMundo::_guardar(const char* clave, double v) const {
    if (Cfg* cfg = Cfg::uno()) cfg->escribir("camara", clave, motor::Valor(v));
}

std::string CamaraMundo::poner_modo(int modo, bool suave) {
    // A negative mode steps on and wraps from 4 to 0; others are clamped to 0 to 4.
    _modo = modo < 0 ? (_modo + 1) % static_cast<int>(MODOS.size()) : std::clamp(modo, 0, 4);
    const Modo& m = MODOS[static_cast<std::size_t>(_modo)];
    _incl_meta = glm::radians(m.inclinacion_grados);
    // Only the tilt glides, through procesar; the distance changes at once even with suave.
    if (!suave) inclinacion = _incl_meta;
    distancia = m.distancia;
    if (Cfg* cfg = Cfg::uno()) cfg->escribir("camara", "modo", motor::Valor(_modo));
    _guardar("dist", distancia);
    return m.nombre;
}

void CamaraMundo::acercar(float paso) {
    distancia = std::clamp(distancia + paso * (_modo == MODO_TERCERA ? 0.4f : 1.0f), DIST_MIN, DIST_MAX);
    _guardar("dist", distancia);
}

glm::vec3 CamaraMundo::punto_de_vista(glm::vec3 mira) const {
    float d = distancia + dist_extra;
    // At distance 12 and a tilt of 34 degrees the eye stands about 6.7 above the target and 9.9
    // away from it on the ground plane.
    glm::vec3 p = mira + glm::vec3(std::sin(giro) * std::cos(inclinacion), std::sin(inclinacion),
                                   std::cos(giro) * std::cos(inclinacion)) * d;
    if (terreno) p.y = std::max(p.y, terreno->altura(p.x, p.z) + 0.6f);
    return p;
}

void CamaraMundo::plantar(glm::vec3 punto) {
    _mira = punto + glm::vec3(0, 1.2f, 0);
    // Drops any tilt glide still under way, so the view stays as planted.
    _incl_meta = inclinacion;
    _cam->mirar_desde(punto_de_vista(_mira), _mira);
}

void CamaraMundo::intro() { _intro_t = 0.0; }

void CamaraMundo::sacudir(float fuerza) {
    if (Cfg* cfg = Cfg::uno(); cfg && !cfg->sacudon) return;
    // Shakes do not add up: the stronger one wins, up to 1.6.
    _sacudida = std::min(1.6f, std::max(_sacudida, fuerza));
}

void CamaraMundo::procesar(double delta) {
    _t += delta;
    auto& en = motor::Entrada::global();
    float girar = en.eje("cam_izq", "cam_der");
    giro += girar * static_cast<float>(delta) * 1.8f;
    if (en.accion_pulsada("cam_acercar")) acercar(-static_cast<float>(delta) * 8.0f);
    if (en.accion_pulsada("cam_alejar")) acercar(static_cast<float>(delta) * 8.0f);
    inclinacion += (_incl_meta - inclinacion) * static_cast<float>(std::min(1.0, delta * 6.0));

    glm::vec3 meta = objetivo ? objetivo->posicion_global() + glm::vec3(0, 1.2f, 0) : _mira;
    // The cap at 1 stops the glide from overshooting on long frames; from 0.1 s on, the point
    // lands on the target.
    _mira += (meta - _mira) * static_cast<float>(std::min(1.0, delta * 10.0));
    float extra = 0.0f;
    if (_intro_t >= 0.0) {
        _intro_t += delta;
        // Falls from 10 extra units to none over 1.6 s, fast at first: at 0.8 s, k is 0.5 and 2.5
        // units remain. A negative _intro_t means no entry move.
        double k = std::clamp(1.0 - _intro_t / 1.6, 0.0, 1.0);
        extra = static_cast<float>(k * k * 10.0);
        if (_intro_t > 1.6) _intro_t = -1.0;
    }
    dist_extra += (extra - dist_extra) * 0.5f;
    glm::vec3 p = punto_de_vista(_mira);
    if (_sacudida > 0.0f) {
        float s = _sacudida * 0.25f;
        // Only the eye is displaced, not the looked-at point. Three unrelated frequencies keep the
        // motion from looking like a plain swing.
        p += glm::vec3(std::sin(_t * 53.0) * s, std::sin(_t * 41.0) * s * 0.6f, std::cos(_t * 47.0) * s);
        _sacudida = std::max(0.0f, _sacudida - static_cast<float>(delta) * 3.0f);
    }
    _cam->mirar_desde(p, _mira);
}

void CamaraMundo::entrada_sin_manejar(motor::Evento& e) {
    if (e.tipo != motor::TipoEvento::RUEDA || e.dy == 0.0f) return;
    acercar(-e.dy * 1.2f);
    e.marcar_manejado();
}

}  // namespace velmora
