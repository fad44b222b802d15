/*
 * Turns the followed node's position and the player's input into a camera position and a look
 * point each frame. Input changes the wanted yaw, tilt and distance; `paso` eases the follow point
 * and the distance toward their goals, and `_colocar` builds the view from the results. `_colocar`
 * shortens the arm for ground, walls and occluders and adds the shake last. Within `paso`,
 * `_mirar_adelante` has to run before the distance is eased, because it sets the lead and the
 * pull-back that the later steps use.
 */
#include "world/entorno/camara_juego.h"

#include <algorithm>
#include <cmath>

#include "core/bus.h"
#include "core/cfg.h"
#include "core/quality.h"
#include "motor/base/azar.h"
#include "motor/base/evento.h"
#include "motor/escena3d/camara3d.h"
#include "motor/plataforma/entrada.h"
#include "world/entorno/terreno.h"

namespace velmora {

const std::array<CameraMode, 5> CamaraJuego::MODOS = {{
    {"Clásica", 34.0f, 12.0f, false},
    {"Cerca, detrás del personaje", 18.0f, 7.5f, false},
    {"Desde arriba", 60.0f, 15.0f, false},
    {"Lejos, para ver más", 42.0f, 19.0f, false},
    {"Tercera persona", 13.0f, 4.6f, true},
}};

namespace {

// The fraction of its gap a smoothed value moves in dt seconds, b being the
// part of the gap left after one second.
float tramo(float b, double dt) { return 1.0f - static_cast<float>(std::pow(b, std::max(0.0, dt))); }

// With b = 0.02 one second closes 98% of the gap, and two half-second steps close exactly as much,
// since 0.02^0.5 applied twice is 0.02.
float suavizar(float de, float a, float b, double dt) { return de + (a - de) * tramo(b, dt); }

float smoothstep(float e0, float e1, float x) {
    const float u = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

float radianes(float g) { return g * 3.14159265358979f / 180.0f; }

// Unit vector from the look point toward the camera: +z when both angles are 0, rising toward +y
// as the tilt grows.
glm::vec3 direccion(float giro, float incl) {
    return {std::sin(giro) * std::cos(incl), std::sin(incl), std::cos(giro) * std::cos(incl)};
}

}  // namespace

CamaraJuego::CamaraJuego(AccesoAjustes& ajustes) : motor::Nodo3D("CamaraJuego"), _ajustes(ajustes) {
    _camara = crear<motor::Camara3D>("Vista");
    _camara->poner_fov(fov);
    _camara->poner_cerca(CERCA);
    _camara->poner_lejos(LEJOS);
    _dist_suave = distancia;
    poner_proceso(true);
    poner_prioridad(PRIORIDAD);
    poner_entrada_sin_manejar(true);
}

CamaraJuego::~CamaraJuego() = default;

void CamaraJuego::al_entrar_arbol() {
    // Snaps the eased distance to the wanted one, which may have been set since construction, so
    // the view doesn't open with a glide.
    _dist_suave = distancia;
    _camara->poner_fov(tercera ? TERCERA_FOV : fov);
    _camara->hacer_actual();
    if (Quality* q = Quality::uno()) q->fov(_camara->fov());
    if (Bus* b = Bus::uno()) {
        b->calidad_cambio.conectar_si_no(this, this, [this](int, double) { aplicar_lejos(); });
    }
    aplicar_lejos();
}

void CamaraJuego::aplicar_lejos() {
    // In third person the far plane follows the view distance: 82 gives 82 * 1.3 + 8 = 114.6. It
    // depends on `tercera`, so it has to be applied again after a mode change.
    _camara->poner_lejos(tercera ? static_cast<float>(_ajustes_vista().distancia * 1.3 + 8.0) : LEJOS);
}

void CamaraJuego::plantar(glm::vec3 en) {
    _seguir = {en.x, en.z};
    _seguir_y = en.y;
    // A full second of easing lets the occlusion tilt nearly settle at the new place. A running
    // fly-in or shake also advances by that second.
    _colocar(1.0);
}

std::string CamaraJuego::poner_modo(int cual, bool suave) {
    // A negative value cycles, so mode 4 is followed by (4 + 1) % 5 = 0; other values are clamped,
    // so 9 gives mode 4.
    modo = cual < 0 ? (modo + 1) % static_cast<int>(MODOS.size())
                    : std::clamp(cual, 0, static_cast<int>(MODOS.size()) - 1);
    const CameraMode& m = MODOS[static_cast<std::size_t>(modo)];
    tercera = m.tercera;
    _camara->poner_fov(tercera ? TERCERA_FOV : fov);
    if (Quality* q = Quality::uno()) q->fov(_camara->fov());
    aplicar_lejos();
    distancia = m.dist;
    // A smooth change leaves the tilt for `paso` to ease. An instant one has to drop any pending
    // goal, or the next frames would pull the tilt toward the earlier mode. The distance is eased
    // through _dist_suave in both cases.
    if (suave) {
        _meta_incl = radianes(m.incl);
    } else {
        inclinacion = radianes(m.incl);
        _meta_incl.reset();
    }
    _ajustes.escribir("camara", "modo", motor::Valor(static_cast<std::int64_t>(modo)));
    _ajustes.escribir("camara", "dist", motor::Valor(static_cast<double>(distancia)));
    return m.n;
}

void CamaraJuego::acercar(float paso) {
    // Third person has a narrower range, so it takes 0.4 of the step: a wheel notch of 1.1 moves
    // the camera 0.44.
    distancia = std::clamp(distancia + paso * (tercera ? 0.4f : 1.0f), dist_min(), dist_max());
    _ajustes.escribir("camara", "dist", motor::Valor(static_cast<double>(distancia)));
}

bool CamaraJuego::_sacudon() const {
    if (const Cfg* c = Cfg::uno()) return c->sacudon;
    return _ajustes.leer("video", "sacudon", motor::Valor(true)).a_logico(true);
}

void CamaraJuego::sacudir(float fuerza) {
    if (!_sacudon()) return;
    // Shakes don't add up; the stronger one wins. A hit of 0.3 during a shake of 1.0 leaves 1.0.
    _sacudida = std::max(_sacudida, std::clamp(fuerza, 0.0f, 1.6f));
    // A random phase, so that successive shakes don't trace the same path.
    _semilla_sacudida = static_cast<float>(motor::Azar::global().real(0.0, 10.0));
}

void CamaraJuego::intro() { _intro = 0.0f; }

void CamaraJuego::girar(float dg, float di) {
    giro += dg;
    inclinacion = std::clamp(inclinacion + di, tercera ? 0.08f : 0.22f, 1.3f);
    // Holds off the automatic turn behind the hero for 1.6 s after the last turn by hand; `paso`
    // counts it down in third person.
    _giro_manual = 1.6f;
}

void CamaraJuego::paso(double dt) {
    motor::Nodo3D* obj = objetivo.get();
    if (!obj) return;
    _tiempo += dt;
    // Held actions.
    const motor::Entrada& en = motor::Entrada::global();
    const float fdt = static_cast<float>(dt);
    if (en.hay_accion("cam_izq") && en.accion_pulsada("cam_izq")) giro += 2.1f * fdt;
    if (en.hay_accion("cam_der") && en.accion_pulsada("cam_der")) giro -= 2.1f * fdt;
    if (en.hay_accion("cam_acercar") && en.accion_pulsada("cam_acercar"))
        distancia = std::clamp(distancia - 9.0f * fdt, dist_min(), dist_max());
    if (en.hay_accion("cam_alejar") && en.accion_pulsada("cam_alejar"))
        distancia = std::clamp(distancia + 9.0f * fdt, dist_min(), dist_max());

    const glm::vec3 p = obj->posicion_global();
    _mirar_adelante(dt, p);
    // Follow point and height.
    _seguir.x = suavizar(_seguir.x, p.x, 0.0022f, dt);
    // _seguir holds world x and z, so its y component follows p.z. The height is eased separately
    // and more slowly (88% of the gap in a second against 99.8%), which softens steps and slopes.
    _seguir.y = suavizar(_seguir.y, p.z, 0.0022f, dt);
    _seguir_y = suavizar(_seguir_y, p.y, 0.12f, dt);
    // Eased tilt of a mode change.
    if (_meta_incl) {
        inclinacion = suavizar(inclinacion, *_meta_incl, 0.01f, dt);
        // Easing only approaches its goal, so within 0.002 rad the goal is taken exactly and
        // dropped. From then on nothing pulls against a tilt set by hand.
        if (std::fabs(inclinacion - *_meta_incl) < 0.002f) {
            inclinacion = *_meta_incl;
            _meta_incl.reset();
        }
    }
    // Third person turns behind the walking hero, unless turned by hand.
    if (tercera) {
        _giro_manual = std::max(0.0f, _giro_manual - fdt);
        if (_giro_manual <= 0.0f && _rapidez >= 0.8f) {
            const glm::vec3 f = obj->adelante();
            // The camera looks along (−sin giro, −cos giro), so the facing is negated to get the
            // yaw that puts the camera behind the hero.
            const float yaw = std::atan2(-f.x, -f.z);
            // Takes the short way round: from giro 3.0 to yaw -3.0 the plain difference is -6.0,
            // but the remainder is about 0.28. It also copes with giro growing past a full turn.
            const float dif = std::remainder(yaw - giro, 2.0f * 3.14159265358979f);
            giro += dif * tramo(0.12f, dt);
        }
    }
    // The pull-back may go beyond the player's own limit: at distance 22 with _atras at 6 the goal
    // is 28, not 22.
    const float meta_dist = std::clamp(distancia + _atras, dist_min(), dist_max() + EXTRA_ATRAS);
    _dist_suave = suavizar(_dist_suave, meta_dist, 0.02f, dt);
    _colocar(dt);
}

void CamaraJuego::_mirar_adelante(double dt, glm::vec3 p) {
    // The speed below divides by dt, so a frame without elapsed time is skipped and _previo keeps
    // its value.
    if (!(dt > 0.0)) return;
    glm::vec3 v(0.0f);
    if (_previo) {
        v = (p - *_previo) / static_cast<float>(dt);
        v.y = 0.0f;
        if (glm::length(v) > 20.0f) v = glm::vec3(0.0f);  // a jump or a teleport
    }
    _previo = p;
    _vel += (v - _vel) * tramo(0.02f, dt);
    _rapidez = glm::length(_vel);
    // Below 0.3 units a second there is no direction, which avoids dividing by a speed near zero
    // and a lead that twitches while the hero stands.
    const glm::vec3 dir = _rapidez > 0.3f ? _vel / _rapidez : glm::vec3(0.0f);
    const float factor = std::clamp(_rapidez / 4.0f, 0.0f, 1.0f);
    if (tercera) {
        // Third person uses neither lead nor pull-back; both ease to zero so that entering the
        // mode doesn't make the view jump.
        _adelanto += (glm::vec3(0.0f) - _adelanto) * tramo(0.05f, dt);
        _atras = suavizar(_atras, 0.0f, 0.05f, dt);
        return;
    }
    _adelanto += (dir * ADELANTO * factor - _adelanto) * tramo(0.25f, dt);
    float meta = 0.0f;
    if (auto_alejar) {
        // Measures how directly the hero walks toward the camera, scaled by speed. Straight at it
        // at 4 units a second gives 1 and the full 6 units of pull-back; at 0.25 or less there is
        // none.
        const float a = std::clamp(glm::dot(dir, glm::vec3(std::sin(giro), 0.0f, std::cos(giro))), 0.0f, 1.0f) * factor;
        meta = EXTRA_ATRAS * smoothstep(0.25f, 0.85f, a);
    }
    // Backing away is quicker than closing in again (b of 0.05 against 0.35), so short turns of
    // the hero don't make the distance pump.
    _atras = suavizar(_atras, meta, meta > _atras ? 0.05f : 0.35f, dt);
}

void CamaraJuego::_colocar(double dt) {
    // Centre and look point.
    glm::vec3 centro(_seguir.x + _adelanto.x, _seguir_y + (tercera ? TERCERA_ALTURA : ALTURA_MIRA),
                     _seguir.y + _adelanto.z);
    glm::vec3 mira = centro;
    if (tercera) {
        const glm::vec3 derecha(std::cos(giro), 0.0f, -std::sin(giro));
        const glm::vec3 adelante(-std::sin(giro), 0.0f, -std::cos(giro));
        // Moving the centre, and not just the look point, makes the arm start at the shoulder, so
        // the obstacle tests below follow the line the camera really uses.
        centro += derecha * TERCERA_HOMBRO;
        mira = centro + adelante * TERCERA_ADELANTE + glm::vec3(0.0f, -0.35f, 0.0f);
    }
    glm::vec3 dir = direccion(giro, inclinacion);
    float d = _dist_suave;
    // Fly-in.
    const bool volando = _intro.has_value();
    if (volando) {
        *_intro += static_cast<float>(dt);
        const float e = smoothstep(0.0f, 1.0f, *_intro / INTRO_S);
        // At e = 0 the camera stands 1.9 rad round from the yaw, at tilt 1.18 and 30 units out. At
        // e = 1 these terms reduce to the live yaw, tilt and distance, so the handover has no
        // jump.
        dir = direccion(giro + (1.0f - e) * 1.9f, 1.18f + (inclinacion - 1.18f) * e);
        d = INTRO_DIST + (d - INTRO_DIST) * e;
        if (*_intro >= INTRO_S) _intro.reset();
    }
    // The minimum wins over the ground and wall tests, so the camera never collapses onto the hero
    // even when every point of the arm is blocked.
    const float minimo = tercera ? 1.6f : 2.2f;
    if (terreno) d = std::max(_acortar(centro, dir, d, false), minimo);
    // The fly-in passes over the town from far out, so only the ground test applies to it; walls
    // and occluders count once it has ended.
    if (!volando) {
        d = std::max(_acortar(centro, dir, d, true), minimo);
        if (tercera) _ocultacion(centro, dir, d, dt);
    }
    glm::vec3 pos = centro + dir * d;
    // Shake.
    if (_sacudida > 0.001f) {
        _sacudida = std::max(0.0f, _sacudida - 3.2f * static_cast<float>(dt));
        const float tau = static_cast<float>(_tiempo) + _semilla_sacudida;
        // Squaring the strength makes the shake die out softly: 1.0 moves each axis by up to 0.3,
        // 0.5 by only 0.075. The look point stays still.
        pos += glm::vec3(std::sin(47.0f * tau), std::cos(39.0f * tau), std::sin(53.0f * tau)) * 0.3f * _sacudida *
               _sacudida;
    }
    _mira = mira;
    _camara->mirar_desde(pos, mira);
}

// Walks the camera in from its far end, a sixth at a time, while the tested
// point is under the ground (or in a wall).
float CamaraJuego::_acortar(glm::vec3 centro, glm::vec3 dir, float d, bool muro) const {
    for (int i = 6; i >= 1; --i) {
        const glm::vec3 p = centro + dir * (d * static_cast<float>(i) / 6.0f);
        const bool dentro = muro ? _muro(p) : (terreno && p.y < terreno->altura(p.x, p.z) + 0.55f);
        if (!dentro) break;
        d = d * static_cast<float>(i - 1) / 6.0f;
    }
    return d;
}

// Keeps the hero visible in third person by raising the tilt first and shortening the arm only for
// what still blocks it. It changes `dir` and `d` in place, while `inclinacion` keeps the player's
// tilt, to which the view eases back once the way is clear.
void CamaraJuego::_ocultacion(glm::vec3 centro, glm::vec3& dir, float& d, double dt) {
    if (ciudad) ciudad->acercar_tapan(centro);
    // When the hero's own spot is covered, no tilt would clear the view, so the tilt is left as it
    // is.
    const bool bajo = _tapa({centro.x, _seguir_y + 0.3f, centro.z}, true);
    float meta = inclinacion;
    if (!bajo) {
        meta = 1.1f;
        // The first tilt with a clear ray wins, and it never lowers the player's tilt; 1.1 remains
        // when all three are blocked.
        for (float t : {inclinacion, 0.62f, 0.9f}) {
            if (_rayo(centro, direccion(giro, t), d, true) >= 0.999f * d) {
                meta = std::max(t, inclinacion);
                break;
            }
        }
    }
    if (!_incl_ocultar) _incl_ocultar = inclinacion;
    *_incl_ocultar = suavizar(*_incl_ocultar, meta, meta > *_incl_ocultar ? 0.004f : 0.3f, dt);
    dir = direccion(giro, *_incl_ocultar);
    // Trees count when choosing the tilt but not here, so a tree alone never pulls the camera in.
    d = _rayo(centro, dir, d, false);
    // Moves in at once, so an obstacle doesn't cover the hero even for a frame, but eases back
    // out, so gaps between houses don't make the distance jump. The initial 99 makes the first
    // frame take `d` directly.
    if (d < _dist_ocultar)
        _dist_ocultar = d;
    else
        _dist_ocultar = suavizar(_dist_ocultar, d, 0.1f, dt);
    d = std::min(d, _dist_ocultar);
}

// Samples ten points outward and gives the last clear one: with d = 8 and the first hit at i = 4
// it gives 2.4. A hit never gives less than 1.
float CamaraJuego::_rayo(glm::vec3 centro, glm::vec3 dir, float d, bool arboles) const {
    for (int i = 1; i <= 10; ++i) {
        if (_tapa(centro + dir * (d * static_cast<float>(i) / 10.0f), arboles))
            return std::max(1.0f, d * static_cast<float>(i - 1) / 10.0f);
    }
    return d;
}

bool CamaraJuego::_tapa(glm::vec3 p, bool arboles) const {
    if (ciudad && ciudad->tapa(p)) return true;
    if (!arboles || !terreno) return false;
    const int x = static_cast<int>(std::floor(p.x)), z = static_cast<int>(std::floor(p.z));
    return terreno->casilla(x, z) == codigo(Casilla::PLANTA) && p.y < terreno->altura(p.x, p.z) + 5.0f;
}

bool CamaraJuego::_muro(glm::vec3 p) const {
    // With an empty grid every position would fail the bounds test below and count as a wall.
    if (!terreno || terreno->ancho() <= 0) return false;
    const int x = static_cast<int>(std::floor(p.x)), z = static_cast<int>(std::floor(p.z));
    if (x < 0 || z < 0 || x >= terreno->ancho() || z >= terreno->alto()) return true;
    const int c = terreno->casilla(x, z);
    const bool solido = c == codigo(Casilla::ROCA) || c == codigo(Casilla::MURALLA) || c == codigo(Casilla::CASA);
    // Solid tiles block only up to 4.5 units above their ground, so a higher camera passes over
    // them.
    return solido && p.y < terreno->altura(p.x, p.z) + 4.5f;
}

// ---- input

void CamaraJuego::_empezar_pellizco() {
    // Takes a new reference spacing and midpoint from the two lowest finger ids after each press
    // or lift, so a change of fingers causes no jump.
    if (_dedos.size() < 2) return;
    auto it = _dedos.begin();
    const glm::vec2 a = it->second, b = std::next(it)->second;
    _separacion = std::max(1.0f, glm::length(a - b));
    _medio = (a + b) * 0.5f;
}

void CamaraJuego::tomar_entrada(motor::Evento& e) {
    using motor::TipoEvento;
    switch (e.tipo) {
        case TipoEvento::RUEDA:
            if (e.dy > 0)
                acercar(-1.1f);
            else if (e.dy < 0)
                acercar(1.1f);
            break;
        case TipoEvento::MOVIMIENTO:
            if (e.boton & 2) girar(-0.006f * e.dx, -0.004f * e.dy);
            break;
        case TipoEvento::TOQUE:
            if (e.pulsado) {
                _dedos[e.dedo] = {e.x, e.y};
            } else {
                _dedos.erase(e.dedo);
                if (_separacion && _dedos.size() < 2) {
                    _separacion.reset();
                    // The distance is saved once when the pinch ends, not on each drag event.
                    _ajustes.escribir("camara", "dist", motor::Valor(static_cast<double>(distancia)));
                }
            }
            _empezar_pellizco();
            break;
        case TipoEvento::ARRASTRE: {
            auto it = _dedos.find(e.dedo);
            if (it == _dedos.end()) break;
            it->second = {e.x, e.y};
            if (_dedos.size() < 2 || !_separacion) break;
            auto p = _dedos.begin();
            const glm::vec2 a = p->second, b = std::next(p)->second;
            const float sep = std::max(1.0f, glm::length(a - b));
            // Spreading the fingers brings the camera closer: from 100 to 200 apart, a distance of
            // 12 becomes 6. Both spacings are at least 1, so the division is sound.
            distancia = std::clamp(distancia * *_separacion / sep, dist_min(), dist_max());
            _separacion = sep;
            const glm::vec2 medio = (a + b) * 0.5f;
            girar(-0.006f * (medio.x - _medio.x), 0.0f);
            _medio = medio;
            // Only a two-finger drag is claimed; a single finger's drag stays unhandled for other
            // nodes.
            e.marcar_manejado();
            break;
        }
        default:
            break;
    }
}

}  // namespace velmora
