/*
 * Turns the tile path in s.camino into the hero's position, facing and running speed, one frame at
 * a time. A segment runs from `desde` to the front tile of the path, and paso_t holds the seconds
 * already spent in it; seg_p0 and seg_desde keep the curve's leading point from one frame to the
 * next. caminar() first completes the tiles whose time is up, then lets the NPC talk cut the path
 * short, and draws the curve after both. seguir_ruta_del_servidor() swaps the path and restarts
 * the segment, and the next caminar() goes on from there.
 */
#include "world/mundo/caminar.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "motor/base/log.h"
#include "net/ses.h"
#include "world/entorno/terreno.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/habla.h"
#include "world/mundo/mando.h"
#include "world/mundo/mundo.h"
#include "world/mundo/recoleccion.h"

namespace velmora {
namespace {

// Tile (x, y) lies at world (x, 0, z = y). The curve is worked out flat and the terrain height is
// put in afterwards.
glm::vec3 plano(glm::ivec2 c) { return {static_cast<float>(c.x), 0.0f, static_cast<float>(c.y)}; }
glm::vec3 plano(glm::vec3 p) { return {p.x, 0.0f, p.z}; }

}  // namespace

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 shape the bend. With x = 0, 1, 2, 3 the squared and
// cubed terms cancel and x = 1 + t, so a straight run keeps an even speed.
glm::vec3 Caminar::curva(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The derivative of curva() by t. caminar() takes the hero's facing from it.
glm::vec3 Caminar::tangente(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

// With 170 ms per tile, a slow factor of 2 gives 0.34 s and 0.1 is raised to 0.4, which gives
// 0.068 s. The floor keeps the result above zero, which the step loop and the division in
// caminar() need.
double Caminar::segundos_por_casilla() const {
    double lento = 1.0;
    if (_m.s.con_servidor)
        if (Ses* ses = Ses::uno()) lento = std::max(LENTO_MIN, ses->yo.real("slow", 1.0));
    return EstadoMundo::MS_POR_CASILLA * lento / 1000.0;
}

float Caminar::_altura(float x, float z) const { return _m.s.terreno ? _m.s.terreno->altura(x, z) : 0.0f; }

void Caminar::_poner_heroe(glm::vec3 p) {
    if (_m.s.heroe) _m.s.heroe->poner_posicion(p);
}

void Caminar::caminar(double dt) {
    EstadoMundo& s = _m.s;
    FiguraHeroe* h = s.heroe;
    if (!h) return;
    if (s.op.rastro) {
        s.rastro_t += dt;
        if (s.rastro_t >= RASTRO_CADA) {
            s.rastro_t = 0.0;
            glm::vec3 p = h->posicion();
            motor::imprimir(motor::fmt("[rastro] %.2f %.2f camino %d", p.x, p.z, static_cast<int>(s.camino.size())));
        }
    }
    if (s.camino.empty()) {
        _m.mando().teclado(dt);
        return;
    }
    const double tpc = segundos_por_casilla();
    s.paso_t += dt;
    // The remainder is carried over: at 0.17 s per tile, paso_t = 0.40 completes two tiles and
    // leaves 0.06 s for the third.
    while (s.paso_t >= tpc && !s.camino.empty()) {
        s.paso_t -= tpc;
        // The old start becomes the curve's leading point, so the direction carries on across the
        // tile centre. It has to be saved before `desde` is overwritten.
        s.seg_p0 = plano(s.desde);
        glm::ivec2 c = s.camino.front();
        s.camino.erase(s.camino.begin());
        s.desde = {static_cast<float>(c.x), _altura(static_cast<float>(c.x), static_cast<float>(c.y)),
                   static_cast<float>(c.y)};
        _poner_heroe(s.desde);
        s.seg_desde = s.desde;
    }
    if (s.camino.empty()) {
        _llegar();
        return;
    }
    // In reach of the NPC walked to: the rest of the path goes and the talk starts.
    _m.habla().al_caminar();
    // The talk may have emptied the path, and front() below needs a tile.
    if (s.camino.empty()) return;
    const glm::vec3 a = plano(s.camino.front());
    const float t = static_cast<float>(std::clamp(s.paso_t / tpc, 0.0, 1.0));
    const glm::vec3 p1 = plano(s.desde);
    // The exact comparison works because a completed step copies `desde` into seg_desde; they
    // differ once something else has moved the start. At 7 tiles/s and 0.17 s the step back would
    // be 1.19 tiles, so it is shortened to 1.
    if (s.desde != s.seg_desde) {
        // A step that did not begin by completing one: the leading point comes
        // from the last velocity, at most one tile back.
        glm::vec3 atras = -s.vel_ult * static_cast<float>(tpc);
        if (glm::length(atras) > 1.0f) atras = glm::normalize(atras);
        s.seg_p0 = p1 + atras;
        s.seg_desde = s.desde;
    }
    // On the last tile the end point stands in for the one after it.
    const glm::vec3 p3 = s.camino.size() > 1 ? plano(s.camino[1]) : a;
    const glm::vec3 antes = h->posicion();
    glm::vec3 pos = curva(s.seg_p0, p1, a, p3, t);
    pos.y = _altura(pos.x, pos.z);
    _poner_heroe(pos);
    glm::vec3 mira = tangente(s.seg_p0, p1, a, p3, t);
    // A tangent close to zero has no usable direction, so the hero faces the tile ahead.
    if (mira.x * mira.x + mira.z * mira.z < 0.0001f) mira = a - p1;
    h->mirar_hacia(mira);
    glm::vec3 d = pos - antes;
    d.y = 0.0f;
    // The floor on dt avoids a division by zero; the height was dropped above so that slopes do
    // not change the running pace.
    s.vel_ult = d / static_cast<float>(std::max(dt, 0.001));
    h->animar("correr");
    h->ritmo_paso(glm::length(s.vel_ult));
}

void Caminar::_llegar() {
    EstadoMundo& s = _m.s;
    s.vel_ult = glm::vec3(0.0f);
    s.heroe->animar("reposo");
    // The next guided leg, else the NPC in reach, the item walked to (when it
    // still lies there) and the plant walked to (when near).
    _m.habla().al_llegar();
    // A new leg keeps botin_destino for the arrival that ends it; otherwise it is cleared below,
    // whether or not the item was picked up.
    if (!s.camino.empty()) return;
    if (_m.actores().cerca_del_botin()) _m.actores().juntar(s.botin_destino);
    s.botin_destino = 0;
    _m.recoleccion().al_llegar();
}

void Caminar::seguir_ruta_del_servidor(const Casillas& nueva) {
    EstadoMundo& s = _m.s;
    if (nueva.empty() || !s.heroe) return;
    glm::vec3 p = s.heroe->posicion();
    if (s.op.rastro)
        motor::imprimir(motor::fmt("[rastro] RUTA_SRV desde %.2f %.2f -> %d,%d (%d casillas)", p.x, p.z, nueva.back().x,
                                   nueva.back().y, static_cast<int>(nueva.size())));
    std::size_t cerca = 0;
    float mejor = 1e30f;
    for (std::size_t i = 0; i < nueva.size(); ++i) {
        float dx = static_cast<float>(nueva[i].x) - p.x, dz = static_cast<float>(nueva[i].y) - p.z;
        // On a tie the earlier tile wins.
        if (float d = dx * dx + dz * dz; d < mejor) mejor = d, cerca = i;
    }
    // `mejor` is a squared distance: 9 stands for 3 tiles.
    if (mejor > 9.0f) {
        glm::ivec2 c = nueva[cerca];
        if (s.op.rastro) motor::imprimir(motor::fmt("[rastro] SALTO_RUTA %.2f %.2f -> %d %d", p.x, p.z, c.x, c.y));
        _poner_heroe({static_cast<float>(c.x), _altura(static_cast<float>(c.x), static_cast<float>(c.y)),
                      static_cast<float>(c.y)});
    }
    // Tiles before the nearest are dropped: a hero at x = 10.2 given 9, 10, 11 walks to 10 and 11.
    // `nueva` must be a list other than s.camino, since assign() may not read from its own vector.
    s.camino.assign(nueva.begin() + static_cast<std::ptrdiff_t>(cerca), nueva.end());
    s.paso_t = 0.0;
    // The segment starts where the hero stands, not at a tile centre, so joining the route causes
    // no jump of its own.
    s.desde = s.heroe->posicion();
}

}  // namespace velmora
