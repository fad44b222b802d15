// The effects' primitives: trails, bursts, flames, orbs, and the spark family
// (sprays, rain, orbiting motes, souls). Every size and height is in world
// units; callers fold their own scale into `escala`.
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "motor/escena3d/material.h"
#include "world/efectos/efectos.h"

namespace velmora {

namespace {
constexpr float PI = glm::pi<float>();
}

// Only the ground part of `dir` matters and its length does not, so callers may pass an
// unnormalized vector. The colours and sizes are copied into one recipe, which `_capa` receives
// with a scale of 1 because `escala` already travels inside it.
void Efectos::estela(glm::vec3 donde, glm::vec3 dir, Rgb c, Rgb c2, float escala, float alto, float retraso, float arco,
                     float inclina, bool espejo, float dura) {
    glm::vec3 d(dir.x, 0.0f, dir.z);
    // A vertical or near-zero direction leaves no heading to turn towards, so it is replaced by
    // -z, which gives a base yaw of 0.
    if (glm::dot(d, d) <= 0.0001f) d = glm::vec3(0.0f, 0.0f, -1.0f);
    // -z along the way (so +z against it), turned so that the arc's middle lies on it.
    const float giro = PI * arco - PI / 2.0f;
    // An arc of 0.5 needs no correction. At 0.65 `giro` is 0.15 * PI, about 0.47 radians, and a
    // mirrored trail sweeps the other way, so the same correction is subtracted.
    const float yaw = std::atan2(-d.x, -d.z) + (espejo ? -giro : giro);
    LayerRecipe r;
    r.malla = MallaEfecto::PLANO;
    r.forma = 8;
    r.c = c;
    r.c2 = c2;
    r.crece = 1.1f;
    r.fuerza = 1.3f;
    r.desvanece = 1.3f;
    r.nucleo = 1.0f;
    r.escala = escala;
    r.alto = alto;
    r.dura = dura;
    r.arco = arco;
    r.inclina = inclina;
    r.espejo = espejo;
    r.yaw = yaw;
    _capa(r, donde, 1.0f, glm::vec3(0.0f), retraso);
}

void Efectos::estallido(glm::vec3 donde, Rgb c, Rgb c2, float escala, float retraso, float rayos, float alto,
                        float dura) {
    LayerRecipe r;
    r.forma = 9;
    r.c = c;
    r.c2 = c2;
    r.crece = 1.7f;
    r.fuerza = 1.15f;
    r.desvanece = 1.6f;
    r.camara = true;
    r.nucleo = 1.2f;
    r.rayos = rayos;
    r.escala = escala;
    r.alto = alto;
    r.dura = dura;
    _capa(r, donde, 1.0f, glm::vec3(0.0f), retraso);
}

// The height is fixed at 0.55 here, so a caller who wants the flame higher has to raise `donde`.
void Efectos::llama(glm::vec3 donde, Rgb c, Rgb c2, float escala, float retraso, float dura, glm::vec3 corre) {
    LayerRecipe r;
    r.forma = 10;
    r.c = c;
    r.c2 = c2;
    r.crece = 1.25f;
    r.sube = 0.5f;
    r.fuerza = 1.05f;
    r.alto = 0.55f;
    r.desvanece = 1.2f;
    r.camara = true;
    r.disuelve = 1.1f;
    r.nucleo = 1.0f;
    r.escala = escala;
    r.dura = dura;
    r.corre = corre;
    _capa(r, donde, 1.0f, glm::vec3(0.0f), retraso);
}

// An orb and its halo are two separate layers sharing height and duration. The halo is 1.3 times
// as large, grows more and gets a delay 0.05 longer, so a change of timing or height must be made
// to both.
void Efectos::_astro(glm::vec3 donde, Rgb c, Rgb c2, float alto, float tam, float dura, float retraso) {
    LayerRecipe orbe;
    orbe.malla = MallaEfecto::ESFERA;
    orbe.forma = 6;
    orbe.c = c;
    orbe.c2 = c2;
    orbe.crece = 1.25f;
    orbe.fuerza = 1.1f;
    orbe.escala = tam;
    orbe.desvanece = 1.4f;
    orbe.alto = alto;
    orbe.dura = dura;
    _capa(orbe, donde, 1.0f, glm::vec3(0.0f), retraso);
    LayerRecipe halo;
    halo.forma = 4;
    halo.c = c;
    halo.c2 = c2;
    halo.crece = 1.6f;
    halo.fuerza = 0.9f;
    halo.escala = 1.3f * tam;
    halo.desvanece = 1.6f;
    halo.camara = true;
    halo.alto = alto;
    halo.dura = dura;
    _capa(halo, donde, 1.0f, glm::vec3(0.0f), retraso + 0.05f);
}

void Efectos::chispas(int n, glm::vec3 centro, Rgb c, Rgb c2, float radio, float alto, float dura, float tam,
                      float retraso, float caida) {
    // The count is adjusted before the loop so that the angles below are divided among the sparks
    // really requested, leaving no empty sector.
    n = _chispas_segun_calidad(n);
    for (int i = 0; i < n; ++i) {
        const glm::vec3 a = centro + glm::vec3(0.0f, alto, 0.0f);
        // Each spark owns one slice of the circle. With n at 8 a slice is 45 degrees, and the 0.6
        // factor turns a draw of 1 into 27 degrees, short of the next slice.
        const float ang =
            2.0f * PI * (static_cast<float>(i) + 0.6f * _u(0.0f, 1.0f)) / static_cast<float>(std::max(1, n));
        const glm::vec3 b = a + glm::vec3(std::cos(ang), _u(0.2f, 1.1f), std::sin(ang)) * radio * _u(0.7f, 1.15f);
        const float t = tam * _u(0.7f, 1.3f);
        const float r = retraso + _u(0.0f, 0.06f);
        const float v = dura * _u(0.8f, 1.2f);
        CapaViva* s = _chispa(a, c, c2, 1.1f, 1.6f, t, std::nullopt, r, v);
        // No layer came back, so the remaining sparks are dropped too; those already made stay
        // alive.
        if (!s) return;
        s->mov = Movimiento::DERIVA;
        s->a = a;
        s->b = b;
        s->caida = caida;
    }
}

void Efectos::lluvia(int n, glm::vec3 centro, Rgb c, Rgb c2, float radio, float retraso, float tam) {
    n = _chispas_segun_calidad(n);
    for (int i = 0; i < n; ++i) {
        // x and z are drawn separately, so the drops land over a square around `centro`, not a
        // disc.
        const glm::vec3 suelo = centro + glm::vec3(_u(-1.0f, 1.0f) * radio, 0.15f, _u(-1.0f, 1.0f) * radio);
        const glm::vec3 cielo = suelo + glm::vec3(_u(-0.8f, 0.8f), 6.5f, _u(-0.8f, 0.8f));
        const float t = tam * _u(0.8f, 1.3f);
        const float r = retraso + _u(0.0f, 0.45f);
        const float v = _u(0.35f, 0.5f);
        CapaViva* s = _chispa(cielo, c, c2, 1.2f, 0.8f, t, std::nullopt, r, v);
        if (!s) return;
        s->mov = Movimiento::DERIVA;
        s->a = cielo;
        s->b = suelo;
        s->caida = 0.0f;
    }
}

void Efectos::orbitas(int n, glm::vec3 centro, Rgb c, Rgb c2, float radio, float alto, float dura, float vueltas,
                      float tam, float retraso) {
    n = _chispas_segun_calidad(n);
    for (int i = 0; i < n; ++i) {
        // Even spacing over the adjusted count: four motes start a quarter turn apart. A count of
        // zero never enters the loop, so the division is sound.
        const float fase = 2.0f * PI * static_cast<float>(i) / static_cast<float>(n);
        const glm::vec3 p = centro + glm::vec3(std::cos(fase) * radio, alto, std::sin(fase) * radio);
        CapaViva* s = _chispa(p, c, c2, 1.25f, 1.5f, tam, 1.4f, retraso, dura);
        if (!s) return;
        s->mov = Movimiento::ORBITA;
        // The orbit keeps its centre here, not `p`; radius, height and phase together give back
        // the same starting point.
        s->a = centro;
        s->radio = radio;
        s->alto = alto;
        s->vueltas = vueltas;
        s->fase = fase;
    }
}

// The end point is scattered in x and y only, so several souls sent to one target do not share an
// exact path end.
void Efectos::_alma(glm::vec3 desde, glm::vec3 hasta, float retraso) {
    const glm::vec3 fin = hasta + glm::vec3(_u(-0.3f, 0.3f), _u(-0.2f, 0.3f), 0.0f);
    CapaViva* s =
        _chispa(desde, Rgb(0.6f, 1.0f, 0.8f), Rgb(0.6f, 0.3f, 1.0f), 1.2f, 0.8f, 0.3f, std::nullopt, retraso, 0.5f);
    if (!s) return;
    s->mov = Movimiento::DERIVA;
    s->a = desde;
    s->b = fin;
    s->caida = -0.6f;
}

}  // namespace velmora
