// NPC signs: the role tables (OFICIOS, SIMBOLOS) and, over every shown NPC
// of the town, a gold symbol of its role and, near the camera, a ribbon
// banner with the role's caption.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/escena3d/camara3d.h"
#include "ui/hud/hud.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"

namespace velmora {
using motor::Color;
using motor::Lienzo;
using motor::Rect;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

struct Oficio {
    std::string_view rol, oficio;
    Hud::Simbolo simbolo;
};
constexpr Color SIN_DISCO{0, 0, 0, 0};
// A new role needs a row here and its code in ROLES_TABLA at the same place. The assert below
// compares the lengths only, so order and spelling have to be kept equal by hand.
constexpr Oficio OFICIOS[] = {
    {"smith", "Herrero", {"obj_sword", true, {0.3f, 0.36f, 0.46f}}},
    {"mage", "Tienda de magia", {"obj_staff", true, {0.3f, 0.2f, 0.58f}}},
    {"ranger", "Arquería", {"obj_bow", true, {0.18f, 0.42f, 0.24f}}},
    {"alchemist", "Pociones", {"objeto_potion_hp", true, {0.55f, 0.12f, 0.14f}}},
    {"vault", "Baúl", {"boton_baul", false, SIN_DISCO}},
    {"warp", "Portal", {"boton_portal", false, SIN_DISCO}},
    {"bless", "Bendiciones", {"boton_santuario", false, SIN_DISCO}},
    {"herald", "Heraldo", {"boton_eventos", false, SIN_DISCO}},
    {"gems", "Gemas", {"boton_gemas", false, SIN_DISCO}},
    {"duel", "Duelos", {"boton_duelo", false, SIN_DISCO}},
    {"quest", "Misiones", {"boton_misiones", false, SIN_DISCO}},
    {"sage", "Sabio", {"boton_evolucion", false, SIN_DISCO}},
    {"clan", "Clanes", {"boton_clan", false, SIN_DISCO}},
    {"guide", "Guía", {"boton_guia", false, SIN_DISCO}},
    {"beasts", "Domadora", {"boton_gente", false, SIN_DISCO}},
    {"mounts", "Monturas", {"poder_charge", true, {0.5f, 0.3f, 0.12f}}},
    {"exchange", "Cambista", {"obj_armor5", true, {0.62f, 0.48f, 0.12f}}},
    {"market", "Mercader", {"boton_mercado", false, SIN_DISCO}},
    {"crypt", "Cripta", {"boton_cripta", false, SIN_DISCO}},
    {"siege", "Asedio", {"boton_asedio", false, SIN_DISCO}},
};
constexpr std::string_view ROLES_TABLA[] = {"smith",  "mage",   "ranger",   "alchemist", "vault", "warp", "bless",
                                            "herald", "gems",   "duel",     "quest",     "sage",  "clan", "guide",
                                            "beasts", "mounts", "exchange", "market",    "crypt", "siege"};
static_assert(std::size(ROLES_TABLA) == std::size(OFICIOS));

// The result points into the constant table, so it stays valid for the whole run and callers may
// keep it; an unknown role gives null.
const Oficio* fila(std::string_view rol) {
    for (const Oficio& o : OFICIOS)
        if (o.rol == rol) return &o;
    return nullptr;
}

Color alfa(Color c, float a) {
    c.a = a;
    return c;
}
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// The empty view for an unknown role is what makes _letreros pass over an NPC that has no sign.
std::string_view Hud::oficio(std::string_view rol) {
    const Oficio* o = fila(rol);
    return o ? o->oficio : std::string_view{};
}

const Hud::Simbolo* Hud::simbolo(std::string_view rol) {
    const Oficio* o = fila(rol);
    return o ? &o->simbolo : nullptr;
}

std::span<const std::string_view> Hud::ROLES() { return ROLES_TABLA; }

// Each name is asked of Iconos3D once and then answered from _iconos, which matters because
// _simbolo calls this for every sign at every draw. The key is a string of its own, as the map
// outlives the view passed in.
std::shared_ptr<motor::Textura> Hud::_icono(std::string_view nombre) {
    const std::string clave(nombre);
    if (auto it = _iconos.find(clave); it != _iconos.end()) return it->second;
    auto t = Iconos3D::textura(nombre);  // a missing one is remembered as none
    _iconos.emplace(clave, t);
    return t;
}

void Hud::_letreros(Lienzo& l, const motor::Camara3D& cam) {
    if (!ciudad) return;
    const float e = _escala;
    const glm::vec3 ojo = cam.posicion_global();
    const std::size_t n = ciudad->cuantas();
    FichaHud ficha;
    for (std::size_t i = 0; i < n; i++) {
        if (!ciudad->ficha(i, ficha)) continue;
        std::string_view rotulo = oficio(ficha.rol);
        // This role has no row in the table, so its caption is made here. _simbolo finds no symbol
        // for it and draws nothing, which leaves the ribbon alone, visible only from nearby.
        if (ficha.rol == "escondido") rotulo = ficha.con_nombre ? ficha.nombre : std::string_view("Alguien escondido");
        if (rotulo.empty()) continue;
        const glm::vec3 punto = ficha.pos + glm::vec3(0, 1.95f, 0);
        const float dist = glm::length(punto - ojo);
        // The limit matches the symbol's fade, a_sim, which runs from 1 at distance 60 to 0 at 70.
        // Moving one means moving the other, or signs will vanish abruptly.
        if (dist > 70.0f) continue;
        glm::vec2 p;
        if (!_proyectar(cam, punto, p)) continue;
        // The margins keep a sign whose anchor is just off the canvas, since part of it may still
        // reach inside.
        if (p.x < -100 || p.x > _tam.x + 100 || p.y < -40 || p.y > _tam.y + 40) continue;
        const int tf = static_cast<int>(std::clamp(15.5f * e, 12.0f, 21.0f));
        // The radius shrinks with distance by at most 35 %. At e = 1 it is 26 up to distance 10,
        // 26 * 0.75 = 19.5 at 25, and 16.9 from 31 on; the outer clamp holds it within 15 and 32
        // at any scale.
        const float R = std::clamp(26 * e * (1 - std::clamp((dist - 10) / 60, 0.0f, 0.35f)), 15.0f, 32.0f);
        const float a_sim = clamp01(1 - (dist - 60) / 10);
        // Up to distance 30 the symbol is lifted to leave room for the ribbon under it. Beyond
        // that the ribbon has faded out, so the symbol drops to 0.6 R above the point.
        const float sube = dist <= 30.0f ? static_cast<float>(tf) + R + 6 : 0.6f * R;
        // The symbol's disc above, the ribbon (when near) below it.
        const float medio = std::max(1.42f * R, 0.5f * motor::medir_texto(*_fuente, rotulo, tf) + 1.2f * tf);
        // The box runs from the top of the symbol's glow, 1.42 R above its centre, to 0.6 tf below
        // the anchor. It stands for symbol and ribbon together in the overlap tests, so it has to
        // follow any change to their layout.
        Rect caja{p.x - medio, p.y - sube - 1.42f * R, 2 * medio, sube + 1.42f * R + 0.6f * tf};
        // A sign of an NPC near the top edge comes down into the screen whole, medallion included.
        if (const float baja = 4 * e - caja.y; baja > 0) {
            caja.y += baja;
            // The anchor moves by the same amount as the box, because the drawing below works from
            // p while the tests use caja. With e = 1 and a box top at -10, both come down by 14.
            p.y += baja;
        }
        // The rectangle tests come first, so the world query runs only for signs that pass them.
        // It takes the world point, which the shift on screen does not touch.
        if (_sobre_controles(caja) || _sobre_propio(caja) || _tapado(punto)) continue;
        _simbolo(l, {p.x, p.y - sube}, R, ficha.rol, a_sim);
        // The ribbon is whole up to distance 16, at half alpha at 23 and gone at 30; the 0.05
        // threshold drops it from about 29.3.
        const float a_cinta = clamp01(1 - (dist - 16) / 14);
        if (a_cinta >= 0.05f) _cinta(l, {p.x, p.y - 0.32f * static_cast<float>(tf)}, rotulo, tf, a_cinta);
    }
}

void Hud::_simbolo(Lienzo& l, glm::vec2 c, float R, std::string_view rol, float a) {
    const Simbolo* s = simbolo(rol);
    if (!s || a <= 0) return;
    const auto icono = _icono(s->icono);
    if (!icono) return;
    const float t = static_cast<float>(_ahora());
    // k swings between 0 and 1 about every 3.8 s, taking the glow's alpha from 0.07 to 0.14. The
    // term with c.x shifts the phase, so signs side by side do not pulse in step.
    const float k = 0.5f + 0.5f * std::sin(t / 600.0f + 0.01f * c.x);
    l.disco(c, 1.42f * R, {1.0f, 0.82f, 0.4f, (0.07f + 0.07f * k) * a});
    const glm::vec2 punta[3] = {
        {c.x - 0.32f * R, c.y + 0.8f * R}, {c.x + 0.32f * R, c.y + 0.8f * R}, {c.x, c.y + 1.38f * R}};
    // The pointer is painted before the medallion, whose 1.1 R disc covers its flat top edge and
    // leaves just the tip showing.
    l.poligono(punta, {0.86f, 0.68f, 0.3f, a});
    l.disco(c + glm::vec2(0, 0.12f * R), 1.1f * R, {0, 0, 0, 0.4f * a});
    l.disco(c, 1.1f * R, {0.62f, 0.46f, 0.18f, a});
    l.arco(c, 1.06f * R, 1.05f * PI, 1.95f * PI, 18, {1.0f, 0.92f, 0.62f, 0.9f * a}, std::max(1.5f, 0.07f * R));
    const motor::Color tinte{1, 1, 1, a};
    // These icons fill the medallion's full 2 R by themselves. The others are drawn at 1.24 R to
    // leave the coloured disc and its ring visible around them.
    if (!s->con_disco) {
        l.textura(icono, {c.x - R, c.y - R, 2 * R, 2 * R}, tinte);
        return;
    }
    l.disco(c, R, alfa(s->disco, a));
    l.disco(c - glm::vec2(0, 0.25f * R), 0.72f * R, {1, 1, 1, 0.08f * a});
    l.circulo(c, R - 1.5f, {0.86f, 0.72f, 0.4f, a}, std::max(2.0f, 0.13f * R), 32);
    const float lado = 1.24f * R;
    l.textura(icono, {c.x - lado / 2, c.y - lado / 2, lado, lado}, tinte);
}

void Hud::_cinta(Lienzo& l, glm::vec2 c, std::string_view txt, int tf, float a) {
    const motor::Fuente& f = *_fuente;
    const float t = static_cast<float>(tf);
    const float h = 0.725f * t, arriba = c.y - h, abajo = c.y + h;
    const float ancho = motor::medir_texto(f, txt, tf) + 1.4f * t;
    // The width is the text plus 0.7 t of padding at each side, and q is how far the tails stick
    // out, 38 % of the ribbon's height. With tf = 20, h is 14.5, the padding adds 28 and q is
    // about 11.
    const float x0 = c.x - ancho / 2, x1 = c.x + ancho / 2, q = 0.38f * 2 * h;
    // The points go round from the top left. The third and sixth lie at mid height without the q,
    // which cuts the notch into each end; colores below follows this same order, so the gradient
    // depends on it.
    const glm::vec2 forma[6] = {{x0 - q, arriba}, {x1 + q, arriba}, {x1, c.y},
                                {x1 + q, abajo},  {x0 - q, abajo},  {x0, c.y}};
    glm::vec2 sombra[6];
    for (int i = 0; i < 6; i++) sombra[i] = forma[i] + glm::vec2(0, 2);
    l.poligono(sombra, {0, 0, 0, 0.45f * a});
    const Color alto{0.46f, 0.13f, 0.15f, 0.94f * a}, bajo{0.24f, 0.05f, 0.08f, 0.94f * a};
    const Color medio = alto.mezcla(bajo, 0.5f);
    const Color colores[6] = {alto, alto, medio, bajo, bajo, medio};
    l.poligono(forma, colores);
    const Color oro{0.95f, 0.78f, 0.4f, a};
    l.linea({x0 - 0.6f * q, arriba + 2}, {x1 + 0.6f * q, arriba + 2}, oro, 1.5f);
    l.linea({x0 - 0.6f * q, abajo - 2}, {x1 + 0.6f * q, abajo - 2}, alfa(oro, 0.7f * a), 1.2f);
    Estilo::texto(l, f, tf, {c.x, c.y + 0.36f * t}, txt, {1.0f, 0.92f, 0.72f, a}, true);
}

}  // namespace velmora
