/*
 * Surrounds the hero with bubbles, fish schools and light shafts, and builds the seaweed, coral
 * and fish meshes in code. construir creates the child nodes once, with fewer of them at the low
 * graphics level; the node tree owns them and this class keeps plain pointers. avanzar does
 * nothing before construir or without a hero; otherwise it advances the shared clock _tau, moves
 * the emitters and passes the hero's position to the fish and the shafts. Schools and shafts left
 * too far behind are placed anew near the hero, so a few of them suffice wherever he goes.
 */
#include "world/entorno/submarino.h"

#include <cmath>

#include "core/catalogo/arte.h"
#include "core/quality.h"
#include "motor/base/log.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/particulas.h"
#include "motor/escena3d/primitivas.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/textura_gradiente.h"
#include "motor/plataforma/recursos.h"
#include "net/ses.h"
#include "world/actores/figura.h"
#include "world/entorno/materiales_entorno.h"

namespace velmora {

namespace {

constexpr float PI = 3.14159265358979f;

constexpr glm::vec3 COLORES_CARDUMEN[5] = {
    {0.85f, 0.9f, 1.0f}, {1.0f, 0.78f, 0.25f}, {0.4f, 0.8f, 1.0f}, {1.0f, 0.5f, 0.35f}, {0.7f, 1.0f, 0.75f}};

// Flat triangle with its own normal (second − first) × (third − first).
void tri(motor::ArreglosMalla& a, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec4 c0, glm::vec4 c1, glm::vec4 c2) {
    // One normal for the whole face. The corner order decides which side it points to, and the
    // three corners must not lie on one line, or the cross product has no length to normalise.
    const glm::vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
    for (auto [p, c] : {std::pair{p0, c0}, std::pair{p1, c1}, std::pair{p2, c2}}) {
        a.indices.push_back(static_cast<std::uint32_t>(a.posiciones.size()));
        a.posiciones.push_back(p);
        a.normales.push_back(n);
        a.colores.push_back(c);
    }
}

motor::AjustesParticulas burbujas_ambiente(int cantidad) {
    motor::AjustesParticulas a;
    a.cantidad = cantidad;
    a.vida = 7.0f;
    a.prerun = 7.0f;
    a.forma = motor::FormaEmision::CAJA;
    a.semiejes = {14.0f, 0.5f, 14.0f};
    a.direccion = {0, 1, 0};
    a.dispersion = 12.0f;
    a.velocidad_min = 0.35f;
    a.velocidad_max = 0.9f;
    a.gravedad = {0, 0.25f, 0};
    a.tamano = 0.09f;
    a.escala_min = 0.5f;
    a.escala_max = 1.4f;
    a.color = {0.75f, 0.92f, 1.0f, 0.8f};
    a.aditivo = true;
    // Without a GL context no texture can be made and the settings are returned without one. The
    // gradient is strongest at 0.82 of the radius and weak inside, which draws a bubble's rim.
    if (motor::hay_contexto_gl())
        a.textura = motor::textura_gradiente_radial(
            {{0.0f, {1, 1, 1, 0.15f}}, {0.55f, {1, 1, 1, 0.25f}}, {0.82f, {1, 1, 1, 1.0f}}, {1.0f, {1, 1, 1, 0.0f}}}, 32);
    return a;
}

}  // namespace

Submarino::Submarino() : motor::Nodo3D("Submarino") { poner_proceso(true); }

Submarino::~Submarino() = default;

// ------------------------------------------------------------------ meshes

std::shared_ptr<motor::Malla> Submarino::malla_pez() {
    motor::ArreglosMalla a;
    const glm::vec3 nariz(0, 0, -0.17f), cola(0, 0, 0.102f), arriba(0, 0.09f, -0.02f), abajo(0, -0.072f, -0.02f);
    const glm::vec3 izq(-0.035f, 0, -0.03f), der(0.035f, 0, -0.03f);
    auto col = [](glm::vec3 p) { return p.y >= 0 ? glm::vec4(1.0f) : glm::vec4(0.55f, 0.6f, 0.7f, 1.0f); };
    // The corner order makes every normal point outward; swapping two corners of a face would turn
    // its normal into the body.
    const glm::vec3 caras[8][3] = {{nariz, arriba, der}, {nariz, der, abajo}, {nariz, abajo, izq}, {nariz, izq, arriba},
                                   {cola, der, arriba},  {cola, abajo, der},  {cola, izq, abajo},  {cola, arriba, izq}};
    for (const auto& c : caras) tri(a, c[0], c[1], c[2], col(c[0]), col(c[1]), col(c[2]));
    // The tail fin, seen from both sides.
    const glm::vec3 sup(0, 0.081f, 0.21f), inf(0, -0.081f, 0.21f);
    // The second pass swaps the two outer corners, which reverses the winding to match its -x
    // normal.
    for (bool vuelta : {false, true}) {
        const glm::vec3 n(vuelta ? -1.0f : 1.0f, 0, 0);
        const glm::vec3 p[3] = {cola, vuelta ? inf : sup, vuelta ? sup : inf};
        for (const glm::vec3& v : p) {
            a.indices.push_back(static_cast<std::uint32_t>(a.posiciones.size()));
            a.posiciones.push_back(v);
            a.normales.push_back(n);
            a.colores.emplace_back(1.0f);
        }
    }
    return motor::Malla::desde(std::move(a));
}

std::shared_ptr<motor::Malla> Submarino::malla_alga() {
    motor::ArreglosMalla a;
    for (int k = 0; k < 3; ++k) {
        const float ang = 0.3f + PI * static_cast<float>(k) / 3.0f;
        const glm::vec3 s(std::cos(ang), 0, std::sin(ang));
        const float alto = 2.2f + 0.45f * static_cast<float>(k);
        const glm::vec3 b = 0.25f * glm::vec3(-s.z, 0, s.x);
        // Gives the two edge points and the colour of row i, from 0 at the root to 7 at the tip.
        // The sine makes the bow 0 at both ends, and the half width falls from 0.16 to 0.03.
        auto fila = [&](int i, glm::vec3& menos, glm::vec3& mas, glm::vec4& color) {
            const float u = static_cast<float>(i) / 7.0f;
            const glm::vec3 centro = glm::vec3(0, u * alto, 0) + b * std::sin(PI * u);
            const float medio = 0.16f - 0.13f * u;
            menos = centro - s * medio;
            mas = centro + s * medio;
            color = glm::vec4(glm::mix(glm::vec3(0.16f, 0.36f, 0.14f), glm::vec3(0.42f, 0.62f, 0.22f), u), 1.0f);
        };
        for (int i = 0; i < 7; ++i) {
            glm::vec3 am, ap, bm, bp;
            glm::vec4 ca, cb;
            fila(i, am, ap, ca);
            fila(i + 1, bm, bp, cb);
            const glm::vec3 n = glm::normalize(glm::cross(bm - am, ap - am));
            const std::pair<glm::vec3, glm::vec4> v[6] = {{am, ca}, {bm, cb}, {ap, ca}, {ap, ca}, {bm, cb}, {bp, cb}};
            for (const auto& [p, c] : v) {
                a.indices.push_back(static_cast<std::uint32_t>(a.posiciones.size()));
                a.posiciones.push_back(p);
                a.normales.push_back(n);
                a.colores.push_back(c);
            }
        }
    }
    return motor::Malla::desde(std::move(a));
}

std::shared_ptr<motor::Malla> Submarino::malla_coral() {
    constexpr glm::vec3 COLORES[5] = {
        {0.95f, 0.42f, 0.45f}, {1.0f, 0.62f, 0.28f}, {0.72f, 0.42f, 0.9f}, {0.98f, 0.82f, 0.4f}, {0.4f, 0.78f, 0.82f}};
    motor::ArreglosMalla a;
    // A fixed start value instead of _azar: every coral gets the same shape.
    std::int64_t semilla = 7;
    auto vertice = [&a](glm::vec3 p, glm::vec3 n, glm::vec3 c) {
        a.indices.push_back(static_cast<std::uint32_t>(a.posiciones.size()));
        a.posiciones.push_back(p);
        a.normales.push_back(n);
        a.colores.emplace_back(c, 1.0f);
    };
    for (int rama = 0; rama < 8; ++rama) {
        // The product stays below 2^62 and fits the signed 64-bit type. From 7 the first value is
        // 1282168116, whose digits give the first branch 0.116 of a turn, a tilt of 0.25 + 0.68 *
        // 0.6 = 0.658 and a length of 0.45 + 0.21 * 0.55 = 0.566.
        semilla = (semilla * 1103515245 + 12345) & 2147483647;
        const float azimut = static_cast<float>(semilla % 1000) / 1000.0f * 2 * PI;
        const float incl = 0.25f + static_cast<float>((semilla / 1000) % 100) / 100.0f * 0.6f;
        const float largo = 0.45f + static_cast<float>((semilla / 100000) % 100) / 100.0f * 0.55f;
        const glm::vec3 d(std::sin(incl) * std::cos(azimut), std::cos(incl), std::sin(incl) * std::sin(azimut));
        const glm::vec3 c = COLORES[rama % 5], oscuro = c * 0.65f;
        const glm::vec3 base(0.1f * d.x, 0, 0.1f * d.z), punta = base + d * (1.5f * largo);
        // Any axis not parallel to d will do; near x another one is taken, as the cross product of
        // parallel vectors is zero. p and q then span the branch's cross-section.
        const glm::vec3 p = glm::normalize(glm::cross(d, std::abs(d.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, -1)));
        const glm::vec3 q = glm::normalize(glm::cross(d, p));
        for (int i = 0; i < 6; ++i) {
            const float al = 2 * PI * static_cast<float>(i) / 6.0f, be = 2 * PI * static_cast<float>(i + 1) / 6.0f;
            const glm::vec3 na = p * std::cos(al) + q * std::sin(al), nb = p * std::cos(be) + q * std::sin(be);
            const glm::vec3 ba = base + na * 0.12f, bb = base + nb * 0.12f, ta = punta + na * 0.045f, tb = punta + nb * 0.045f;
            vertice(ba, na, oscuro);
            vertice(ta, na, c);
            vertice(bb, nb, oscuro);
            vertice(bb, nb, oscuro);
            vertice(ta, na, c);
            vertice(tb, nb, c);
            vertice(ta, d, c);
            vertice(punta + d * 0.045f, d, c);
            vertice(tb, d, c);
        }
    }
    return motor::Malla::desde(std::move(a));
}

// The names are the ones Siembra::submarino returns. Another name gives nullptr, and each match
// builds a new mesh, so a caller that needs it again should keep the result.
std::shared_ptr<motor::Malla> Submarino::malla_de(const std::string& nombre) {
    if (nombre == "sub_alga") return malla_alga();
    if (nombre == "sub_coral") return malla_coral();
    return nullptr;
}

std::shared_ptr<motor::Material> Submarino::material_alga() {
    // Kept for the run, fallback included, so the warning is given once and the shader is not
    // looked for again.
    static std::shared_ptr<motor::Material> m;
    if (m) return m;
    if (motor::Recursos::global().existe("shaders/alga.glsl")) m = motor::MaterialShader::cargar("alga");
    if (!m) {
        motor::avisar("[submarino] sin shaders/alga: el alga queda quieta");
        auto e = std::make_shared<motor::MaterialEstandar>();
        e->editar().color_vertice = true;
        e->editar().cull = motor::Cara::NINGUNA;
        m = std::move(e);
    }
    return m;
}

// ------------------------------------------------------------------ the ambience

void Submarino::construir() {
    // A second call changes nothing, so a later change of graphics level has no effect on what was
    // built.
    if (_hecho) return;
    _hecho = true;
    const Quality* q = Quality::uno();
    // The callback wins over the Quality object; with neither, the level is 1, which does not
    // count as low.
    _nivel = nivel_grafico ? nivel_grafico() : (q ? q->nivel : 1);
    const bool baja = _nivel <= 0;
    // Bubbles: the water all around, the mouth, the wake.
    const motor::AjustesParticulas amb = burbujas_ambiente(baja ? 24 : 60);
    motor::AjustesParticulas boca = amb, estela = amb;
    boca.cantidad = 10;
    boca.vida = 2.2f;
    boca.prerun = 0.0f;
    boca.semiejes = {0.08f, 0.05f, 0.08f};
    boca.velocidad_min = 0.9f;
    boca.velocidad_max = 1.5f;
    estela.cantidad = baja ? 6 : 12;
    estela.vida = 1.4f;
    estela.prerun = 0.0f;
    estela.semiejes = {0.15f, 0.08f, 0.15f};
    estela.velocidad_min = 0.3f;
    estela.velocidad_max = 0.7f;
    const motor::AjustesParticulas* ajustes[3] = {&amb, &boca, &estela};
    const char* nombres[3] = {"burbujas", "burbujas_boca", "burbujas_estela"};
    for (int i = 0; i < 3; ++i) {
        auto e = std::make_unique<motor::EmisorParticulas>(nombres[i]);
        e->poner_ajustes(*ajustes[i]);
        // The other two wait for avanzar, which addresses the emitters by this order:
        // surroundings, mouth, wake.
        e->poner_emitiendo(i == 0);
        _emisores[i] = static_cast<motor::EmisorParticulas*>(agregar(std::move(e)));
    }
    // Fish schools.
    const int n = baja ? 3 : 5;
    for (int k = 0; k < n; ++k) {
        Cardumen c;
        c.radio = 3.0f + 4.0f * static_cast<float>(_azar.real01());
        c.alto = 1.4f + 2.6f * static_cast<float>(_azar.real01());
        c.velocidad = 0.25f + 0.25f * static_cast<float>(_azar.real01());
        c.fase = 2 * PI * static_cast<float>(_azar.real01());
        // Fish of all schools share one instance list; school 2 starts at 2 * PECES_POR_CARDUMEN,
        // and the colours are appended in the same order.
        c.primero = k * PECES_POR_CARDUMEN;
        _cardumenes.push_back(c);
        for (int i = 0; i < PECES_POR_CARDUMEN; ++i) _colores.emplace_back(COLORES_CARDUMEN[k % 5], 1.0f);
    }
    auto peces = std::make_unique<motor::MallaInstanciada>("peces");
    peces->poner_malla(malla_pez());
    Arte* arte = _arte_propio ? _arte : Arte::uno();
    peces->poner_material(MaterialesEntorno::receta(arte, "pez"));
    peces->poner_cuenta(_colores.size());
    for (std::size_t i = 0; i < _colores.size(); ++i) peces->poner_color_instancia(i, _colores[i]);
    peces->poner_proyecta_sombra(false);
    _peces = static_cast<motor::MallaInstanciada*>(agregar(std::move(peces)));
    // Light shafts.
    if (!baja) {
        const auto tex = motor::hay_contexto_gl()
                             ? motor::textura_gradiente_lineal({{0.0f, {1, 1, 1, 0}}, {0.5f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}}, 32, 4)
                             : nullptr;
        for (int k = 0; k < 5; ++k) {
            const float ancho = 1.6f + 1.8f * static_cast<float>(_azar.real01());
            Rayo r;
            r.fase = 2 * PI * static_cast<float>(_azar.real01());
            r.desvio = {static_cast<float>(_azar.real(-14, 14)), static_cast<float>(_azar.real(-14, 14))};
            // A material of its own per shaft, because _rayos_paso writes a different alpha into
            // each; a shared one would make them pulse together. Alpha starts at 0, so nothing
            // shows before the first step.
            auto m = std::make_shared<motor::MaterialEstandar>();
            auto& p = m->editar();
            p.albedo = {0.55f, 0.85f, 0.95f, 0.0f};
            p.textura_albedo = tex;
            p.sin_sombreado = true;
            p.aditivo = true;
            p.transparencia = motor::Transparencia::ALFA;
            p.cull = motor::Cara::NINGUNA;
            p.cartel = motor::Cartel::EJE_Y;
            p.sombra = false;
            auto nodo = std::make_unique<motor::InstanciaMalla>("rayo");
            nodo->poner_malla(motor::Malla::desde(motor::primitivas::cuadro({ancho, 14.0f})));
            nodo->poner_material(std::move(m));
            nodo->poner_proyecta_sombra(false);
            r.nodo = static_cast<motor::InstanciaMalla*>(agregar(std::move(nodo)));
            _rayos.push_back(r);
        }
    }
}

void Submarino::avanzar(double delta) {
    motor::Nodo3D* h = heroe.get();
    if (!h || !_hecho) return;
    _tau += delta;
    const glm::vec3 c = h->posicion_global();
    // 1. Emitters to their places.
    _emisores[0]->poner_posicion(c + glm::vec3(0, 0.2f, 0));
    _emisores[1]->poner_posicion(c + glm::vec3(0, 1.6f, 0));
    // The hero's z axis serves as backwards. It is normalised because it carries his scale, with
    // +z standing in for a collapsed axis.
    glm::vec3 atras = glm::vec3(h->global()[2]);
    atras = glm::length(atras) > 1e-6f ? glm::normalize(atras) : glm::vec3(0, 0, 1);
    _emisores[2]->poner_posicion(c + atras * 0.6f + glm::vec3(0, 0.75f, 0));
    bool ahogo = false, nado = false;
    // A callback, when set, takes precedence over the session; with neither, the mouth stays
    // quiet. The wake below follows the same pattern with the hero's animation.
    if (ahogandose) {
        ahogo = ahogandose();
    } else if (const Ses* s = Ses::uno()) {
        ahogo = s->yo.ent("ahogo", 0) == 1;
    }
    if (nadando) {
        nado = nadando();
    } else if (const auto* f = dynamic_cast<const Figura*>(h)) {
        nado = f->anim_actual == "nadar";
    }
    if (_emisores[1]->emitiendo() != ahogo) _emisores[1]->poner_emitiendo(ahogo);
    if (_emisores[2]->emitiendo() != nado) _emisores[2]->poner_emitiendo(nado);
    // 2. Fish, 3. shafts.
    _peces_paso(delta, c);
    _rayos_paso(c);
}

void Submarino::_peces_paso(double dt, glm::vec3 c) {
    const float tau = static_cast<float>(_tau);
    std::vector<float> reales(_colores.size() * 12);
    for (Cardumen& k : _cardumenes) {
        // New schools and those more than 26 away are put within 10 of the hero on x and z, at
        // most about 14.1 off, so a school does not jump again at once.
        if (!k.puesto || glm::length(k.centro - c) > 26.0f) {
            k.centro = c + glm::vec3(static_cast<float>(_azar.real(-10, 10)), 0, static_cast<float>(_azar.real(-10, 10)));
            k.puesto = true;
        }
        // The centre closes about 2% of the gap per second: 10 units away, it drifts 0.2 units in
        // a second.
        k.centro += (c - k.centro) * static_cast<float>(0.02 * dt);
        for (int i = 0; i < PECES_POR_CARDUMEN; ++i) {
            const float fi = static_cast<float>(i);
            const float a = tau * k.velocidad + k.fase + 0.19f * fi;
            const glm::vec3 vaiven(0.7f * std::sin(2.3f * fi), 0.35f * std::sin(1.7f * fi + tau), 0.7f * std::cos(3.1f * fi));
            const glm::vec3 p = k.centro + glm::vec3(k.radio * std::cos(a), k.alto, k.radio * std::sin(a)) + vaiven;
            const glm::vec3 rumbo(-std::sin(a), 0, std::cos(a));
            // rumbo is the direction of travel on the circle. Both parts are negated because the
            // mesh has its nose at -z: at a = 0 the fish swims to +z and is turned by half a turn.
            // The sine adds a wiggle of 0.18 radians.
            const float giro = std::atan2(-rumbo.x, -rumbo.z) + 0.18f * std::sin(9.0f * tau + fi);
            // Sizes from 0.55 to just under 0.9, fixed per fish: fish 2 gets 0.55 + 0.04 = 0.59.
            const float e = 0.55f + std::fmod(0.37f * fi, 0.35f);
            const float co = std::cos(giro) * e, si = std::sin(giro) * e;
            const float r[12] = {co, 0, si, p.x, 0, e, 0, p.y, -si, 0, co, p.z};
            std::copy(r, r + 12, reales.begin() + static_cast<std::ptrdiff_t>((k.primero + i) * 12));
        }
    }
    _peces->poner_transformaciones(reales);
    for (std::size_t i = 0; i < _colores.size(); ++i) _peces->poner_color_instancia(i, _colores[i]);
    _peces->poner_caja_propia(motor::CajaEjes(c - glm::vec3(30, 5, 30), c + glm::vec3(30, 15, 30)));
}

void Submarino::_rayos_paso(glm::vec3 c) {
    const float tau = static_cast<float>(_tau);
    for (Rayo& r : _rayos) {
        // b runs between 0 and 1, one swell in about 18 seconds, which fase shifts per shaft;
        // alpha peaks at 0.18.
        const float b = 0.5f + 0.5f * std::sin(0.35f * tau + r.fase);
        if (auto* m = dynamic_cast<motor::MaterialEstandar*>(r.nodo->material().get())) m->editar().albedo.a = 0.18f * b;
        glm::vec3 p = r.nodo->posicion();
        // The distance ignores height. desvio reaches 14 on each axis, so a shaft lands at most
        // 19.8 away, inside the limit of 20, and is not moved again at once.
        if (!r.puesto || glm::length(glm::vec2(p.x - c.x, p.z - c.z)) > 20.0f) {
            p.x = c.x + r.desvio.x;
            p.z = c.z + r.desvio.y;
            r.puesto = true;
        }
        // The height follows the hero at each step, while x and z hold still until the next jump.
        p.y = c.y + 6.5f;
        r.nodo->poner_posicion(p);
    }
}

}  // namespace velmora
