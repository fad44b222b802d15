/*
 * Paints one square PNG per item code into ui_objetos/. codigos_item joins the fixed list with the
 * game's mounts and pets, and hacer_objetos has each code painted by dibujar_item, which picks a
 * painter by the code's prefix and hands what it does not recognise to the food painter. The
 * painters measure in fractions of the canvas width, mostly through a Trazo, whose coordinates run
 * from about -1 to 1 around its centre with y growing downwards. Later strokes cover earlier ones,
 * so glows and shadows come first and highlights last. The canvas is the only thing the painters
 * change.
 */
#include "generador/medios/objetos.h"

#include <algorithm>
#include <cmath>

#include "generador/medios/formas.h"
#include "generador/medios/glifos.h"
#include "generador/medios/pintor.h"
#include "motor/base/log.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/actores/mascota.h"
#include "world/actores/montura.h"

namespace gen::medios {

namespace {

using motor::Color;

// Linear blend of all four channels, alpha included: t = 0 gives a and t = 1 gives b. t is not
// clamped.
Color mezclar(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The white takes c's own alpha, so only the colour moves: a channel of 0.2 becomes 0.2 + 0.8 *
// 0.45 = 0.56. oscuro does the same towards black, which keeps shadow colours as transparent as
// they were.
Color claro(const Color& c) { return mezclar(c, {1, 1, 1, c.a}, 0.45f); }
Color oscuro(const Color& c) { return mezclar(c, {0, 0, 0, c.a}, 0.5f); }

// Reads the tier from the end of a code: "pot_hp_3" gives 3. Without an underscore, or with
// anything but digits after the last one, the result is 0, as for "pot_cure"; callers must accept
// 0 as "no tier".
int numero_final(std::string_view codigo) {
    auto g = codigo.rfind('_');
    if (g == std::string_view::npos) return 0;
    int n = 0;
    for (char ch : codigo.substr(g + 1)) {
        if (ch < '0' || ch > '9') return 0;
        n = n * 10 + (ch - '0');
    }
    return n;
}

// Draws the shape twice, first as a translucent black copy 2 pixels right and 4 down. The offset
// is in pixels and does not grow with the canvas.
void sombra_y_forma(motor::Lienzo& l, std::string_view tipo, const motor::Rect& r, const Color& c) {
    dibujar_forma(l, tipo, {r.x + 2, r.y + 4, r.ancho, r.alto}, {0, 0, 0, 0.35f}, {0, 0, 0, 0}, {0, 0, 0, 0.35f});
    dibujar_forma(l, tipo, r, c, claro(c), oscuro(c));
}

// Scatters n four-pointed sparks. Each turns 2.4 radians on from the last and sits a little
// further from the centre, so they spread out without random numbers and the image is the same on
// each run. Zero or a negative n draws nothing.
void brillos(motor::Lienzo& l, int n, const Color& c) {
    const float w = l.tam().x;
    for (int i = 0; i < n; ++i) {
        float a = 2.4f * i + 0.6f, d = 0.3f + 0.06f * i;
        glm::vec2 p{w * (0.5f + d * std::cos(a)), w * (0.5f + d * std::sin(a))};
        Trazo t(l, p, w * 0.06f, c);
        t.linea(-1, 0, 1, 0, 0.25f);
        t.linea(0, -1, 0, 1, 0.25f);
    }
}

// The colour tells the kind of potion and the size its tier. Codes starting with "pot_" that are
// not named below keep the orange.
void pocion(motor::Lienzo& l, std::string_view codigo) {
    const float w = l.tam().x;
    Color c{0.95f, 0.6f, 0.18f};
    if (codigo.starts_with("pot_hp_")) c = {0.86f, 0.14f, 0.16f};
    else if (codigo.starts_with("pot_mp_")) c = {0.2f, 0.4f, 0.95f};
    else if (codigo == "pot_cure") c = {0.3f, 0.82f, 0.36f};
    else if (codigo == "pot_venom") c = {0.55f, 0.85f, 0.2f};
    const int nivel = numero_final(codigo);
    // Tier 1 fills 0.79 of the width and tier 5 fills 0.99; the cap at 5 keeps higher tiers inside
    // the canvas.
    const float k = 0.74f + 0.05f * std::min(nivel, 5);
    // The top margin takes 0.7 of the free height, so the bottle sits a little low: at k = 0.79
    // there is 0.147 above and 0.063 below.
    const motor::Rect r{w * (1 - k) / 2, w * (1 - k) * 0.7f, w * k, w * k};
    if (nivel >= 4) l.degradado_radial({w / 2, w * 0.58f}, w * 0.48f, {c.r, c.g, c.b, 0.4f}, {c.r, c.g, c.b, 0}, 48);
    sombra_y_forma(l, "potion", r, c);
    // Sparks start at tier 3 with one, and tier 5 has three. The max guards the codes without a
    // tier.
    brillos(l, std::max(0, nivel - 2), {1, 1, 0.85f, 0.9f});
}

// Jewels share one shape and differ only in colour, with gold for codes not listed. The glow is
// painted first so the jewel covers its centre.
void joya(motor::Lienzo& l, std::string_view codigo) {
    const float w = l.tam().x;
    Color c{0.9f, 0.8f, 0.3f};
    if (codigo == "jw_soul") c = {0.6f, 0.35f, 0.95f};
    else if (codigo == "jw_chaos") c = {0.95f, 0.35f, 0.2f};
    else if (codigo == "jw_life") c = {0.3f, 0.9f, 0.5f};
    l.degradado_radial({w / 2, w / 2}, w * 0.48f, {c.r, c.g, c.b, 0.45f}, {c.r, c.g, c.b, 0}, 48);
    sombra_y_forma(l, "jewel", {w * 0.08f, w * 0.08f, w * 0.84f, w * 0.84f}, c);
    brillos(l, 2, {1, 1, 1, 0.9f});
}

void mapa(motor::Lienzo& l) {
    const float w = l.tam().x;
    const motor::Rect r{w * 0.06f, w * 0.06f, w * 0.88f, w * 0.88f};
    sombra_y_forma(l, "scroll", r, {0.9f, 0.8f, 0.55f});
    Trazo t(l, {w / 2, w / 2}, w * 0.3f, {0.55f, 0.3f, 0.15f});
    // The dots of a trail. Odd steps go up and even ones down by half as much per step, so the
    // heights run 0.3, 0.15, 0.45, -0.15, 0.6 while x moves right by 0.25.
    for (int i = 0; i < 5; ++i) t.disco(-0.6f + 0.25f * i, 0.3f - 0.15f * i * (i % 2 ? 1 : -0.5f), 0.05f);
    Trazo x = t.con_color({0.8f, 0.1f, 0.1f});
    x.linea(0.35f, -0.45f, 0.65f, -0.15f, 0.1f);
    x.linea(0.35f, -0.15f, 0.65f, -0.45f, 0.1f);
}

// A round medallion with a symbol: mounts and pets.
void medallon(motor::Lienzo& l, const Color& c, const std::function<void(const Trazo&)>& simbolo) {
    const float w = l.tam().x;
    const glm::vec2 m{w / 2, w / 2};
    // Shadow, gold disc and coloured face are stacked in this order; the gold shows as a rim
    // because the face has a smaller radius.
    l.disco(m + glm::vec2(0, 3), w * 0.44f, {0, 0, 0, 0.35f}, 64);
    l.disco(m, w * 0.44f, {0.85f, 0.65f, 0.3f}, 64);
    l.degradado_radial(m + glm::vec2(0, -w * 0.1f), w * 0.4f, claro(c), oscuro(c), 64);
    // The symbol is drawn twice, as shadow and then in ivory, so it must take its colour from the
    // Trazo it is given; a fixed colour inside it would spoil the shadow.
    simbolo(Trazo(l, m + glm::vec2(0, 3), w * 0.26f, {0, 0, 0, 0.4f}));
    simbolo(Trazo(l, m, w * 0.26f, {1.0f, 0.95f, 0.85f}));
}

void huella(const Trazo& t) {
    t.elipse(0, 0.3f, 0.42f, 0.36f);
    // The two outer toes sit lower than the inner ones, which gives the arc of a paw.
    for (int i = 0; i < 4; ++i) t.elipse(-0.54f + 0.36f * i, i == 0 || i == 3 ? -0.22f : -0.5f, 0.16f, 0.22f);
}

// The disc of a mount's or a pet's medallion: its own colour from the table, deepened.
Color color_de_montura(std::string_view codigo) {
    return mezclar(velmora::Montura::color_de(codigo), {0.1f, 0.06f, 0.04f, 1}, 0.35f);
}

Color color_de_mascota(std::string_view codigo) {
    // A code missing from the pet table gives a null pointer here, and the medallion falls back to
    // grey.
    const velmora::Mascota::Tipo* t = velmora::Mascota::tipo_de(codigo);
    return mezclar(t ? t->color : Color{0.6f, 0.6f, 0.65f}, {0.08f, 0.05f, 0.1f, 1}, 0.45f);
}

// Foods: a loaf, a bowl, a cake, a skewer, a roast, a bottle, fruit, a moon
// biscuit or a laden plate, by the food.
void comida(motor::Lienzo& l, std::string_view codigo) {
    // The lambdas below each draw one kind of dish, and dibujar picks among them by code. It can
    // run twice: once with the shadow's Trazo, 4 pixels lower, and once with the real colours.
    const float w = l.tam().x;
    Trazo t(l, {w / 2, w / 2}, w * 0.4f, {0.85f, 0.6f, 0.3f});
    Trazo sombra(l, {w / 2, w / 2 + 4}, w * 0.4f, {0, 0, 0, 0.35f});
    // Takes its details from the Trazo's own colour, so the cuts in the crust stay black when the
    // loaf is drawn as a shadow.
    auto pan = [](const Trazo& t) {
        t.elipse(0, 0.1f, 0.85f, 0.5f);
        Trazo o = t.con_color(oscuro(t.color()));
        for (float x : {-0.4f, 0.0f, 0.4f}) o.linea(x - 0.12f, -0.1f, x + 0.12f, 0.25f, 0.07f);
    };
    // The broth is painted before the bowl, whose straight top edge then hides the lower half of
    // the ellipse.
    auto cuenco = [](const Trazo& t, const Color& caldo) {
        t.con_color({1, 1, 1, 0.5f}).linea(-0.25f, -0.55f, -0.15f, -0.85f, 0.06f);
        t.con_color({1, 1, 1, 0.5f}).linea(0.2f, -0.55f, 0.3f, -0.85f, 0.06f);
        t.con_color(caldo).elipse(0, -0.1f, 0.85f, 0.22f);
        t.poligono({{-0.9f, -0.1f}, {0.9f, -0.1f}, {0.6f, 0.55f}, {-0.6f, 0.55f}});
        t.con_color(oscuro(t.color())).rect(-0.35f, 0.55f, 0.35f, 0.68f);
    };
    // entero chooses a whole cake with a cherry on top; otherwise it is a slice seen from the
    // side.
    auto pastel = [](const Trazo& t, bool entero) {
        if (entero) {
            t.rect(-0.8f, -0.2f, 0.8f, 0.55f);
            t.con_color({1, 0.95f, 0.9f}).elipse(0, -0.2f, 0.8f, 0.2f);
            t.con_color({0.85f, 0.15f, 0.2f}).disco(0, -0.45f, 0.14f);
        } else {
            t.poligono({{-0.8f, 0.5f}, {0.8f, 0.5f}, {0.8f, -0.1f}, {-0.6f, -0.4f}});
            t.con_color({1, 0.95f, 0.9f}).poligono({{-0.6f, -0.4f}, {0.8f, -0.1f}, {0.8f, 0.05f}, {-0.75f, -0.25f}});
        }
        t.con_color(oscuro(t.color())).rect(-0.8f, 0.15f, 0.8f, 0.25f);
    };
    // The stick and its pieces have fixed colours and ignore the one passed in, which is why the
    // shadow pass leaves the skewer out.
    auto brocheta = [](const Trazo& t) {
        t.con_color({0.7f, 0.55f, 0.35f}).linea(-0.85f, 0.85f, 0.85f, -0.85f, 0.07f);
        const Color trozos[] = {{0.6f, 0.3f, 0.15f}, {0.85f, 0.2f, 0.15f}, {0.6f, 0.3f, 0.15f}, {0.4f, 0.7f, 0.25f}};
        for (int i = 0; i < 4; ++i) t.con_color(trozos[i]).disco(-0.45f + 0.3f * i, 0.45f - 0.3f * i, 0.2f);
    };
    auto fruta = [](const Trazo& t) {
        // The five fruits lean from -0.6 to 0.6 radians, with every other one hanging 0.25 lower,
        // so they fan out as a bunch.
        for (int i = 0; i < 5; ++i) t.elipse(-0.45f + 0.22f * i, 0.1f + (i % 2) * 0.25f, 0.18f, 0.3f, 0.3f * (i - 2));
        t.con_color({0.35f, 0.55f, 0.2f}).linea(-0.1f, -0.4f, 0.2f, -0.75f, 0.08f);
    };
    auto luna = [](const Trazo& t) {
        // A crescent: the outer circle's arc, then back along a smaller circle set off to the upper right.
        std::vector<glm::vec2> v;
        // Both arcs sweep about 279 degrees in 25 points. The second runs backwards, so the
        // outline closes without crossing itself. The points go through t.p because the canvas
        // polygon takes canvas coordinates.
        for (int i = 0; i <= 24; ++i) {
            float a = -0.35f + (3.14159265f * 1.55f) * i / 24;
            v.push_back(t.p(0.75f * std::cos(a), 0.75f * std::sin(a)));
        }
        for (int i = 24; i >= 0; --i) {
            float a = -0.35f + (3.14159265f * 1.55f) * i / 24;
            v.push_back(t.p(0.28f + 0.55f * std::cos(a), -0.22f + 0.55f * std::sin(a)));
        }
        t.lienzo().poligono(v, t.color());
        Trazo o = t.con_color(oscuro(t.color()));
        for (int i = 0; i < 4; ++i) o.disco(-0.45f + 0.12f * i, -0.2f + 0.22f * i, 0.06f);
    };
    // A plate with the same roast glyph that "f_asado" shows on its own; festin adds two
    // garnishes.
    auto plato = [&](const Trazo& t, bool festin) {
        t.con_color({0.92f, 0.92f, 0.95f}).elipse(0, 0.35f, 0.95f, 0.35f);
        dibujar_glifo(t.con_color({0.75f, 0.42f, 0.2f}), "comida");
        if (festin) {
            t.con_color({0.85f, 0.2f, 0.2f}).disco(-0.55f, 0.15f, 0.18f);
            t.con_color({0.4f, 0.75f, 0.25f}).disco(0.6f, 0.2f, 0.16f);
        }
    };
    auto dibujar = [&](const Trazo& x, bool es_sombra) {
        // In the shadow pass this swaps each chosen colour for the shadow's, so one chain of cases
        // serves both passes.
        auto col = [&](const Color& c) { return es_sombra ? x.color() : c; };
        // Picks the dish. A code that matches no case, "f_banquete" among them, ends at the plate,
        // so a new food still gets a picture.
        if (codigo == "f_racion" || codigo == "f_pan") pan(x.con_color(col(codigo == "f_pan" ? Color{0.85f, 0.6f, 0.3f} : Color{0.7f, 0.55f, 0.35f})));
        else if (codigo == "f_guiso" || codigo == "f_sopa" || codigo == "f_estofado")
            cuenco(x.con_color(col({0.6f, 0.4f, 0.25f})), col(codigo == "f_sopa" ? Color{0.9f, 0.7f, 0.3f} : Color{0.6f, 0.3f, 0.15f}));
        else if (codigo == "f_tarta") pastel(x.con_color(col({0.9f, 0.7f, 0.4f})), false);
        else if (codigo == "f_pastel") pastel(x.con_color(col({0.55f, 0.3f, 0.2f})), true);
        else if (codigo == "f_brocheta") brocheta(x);
        else if (codigo == "f_asado") dibujar_glifo(x.con_color(col({0.75f, 0.42f, 0.2f})), "comida");
        else if (codigo == "f_datiles") fruta(x.con_color(col({0.5f, 0.25f, 0.12f})));
        else if (codigo == "f_lunar") luna(x.con_color(col({0.95f, 0.85f, 0.55f})));
        else if (codigo == "f_nectar")
            dibujar_forma(x.lienzo(), "potion", {w * 0.1f, w * 0.1f, w * 0.8f, w * 0.8f}, col({1.0f, 0.75f, 0.2f}),
                          col({1, 0.95f, 0.7f}), col({0.55f, 0.38f, 0.22f}));
        else plato(x, codigo == "f_festin");
        // Comes after the bowl so that the chunks lie on top of the broth. They have a fixed
        // colour, so the shadow pass skips them.
        if (codigo == "f_estofado" && !es_sombra)  // a stew: chunks in the broth
            for (int i = 0; i < 3; ++i) x.con_color({0.5f, 0.25f, 0.12f}).disco(-0.4f + 0.4f * i, -0.12f, 0.13f);
    };
    // These dishes set their own colours, so a shadow pass would paint a second coloured dish 4
    // pixels lower instead of a shadow.
    if (codigo != "f_brocheta" && codigo != "f_festin" && codigo != "f_banquete") dibujar(sombra, true);
    dibujar(t, false);
}

// A gathering plant: a stem with two leaves and its crop on top, in the plant's own colour.
void planta(motor::Lienzo& l, std::string_view codigo) {
    // One row per plant: its code, the crop's colour, and whether the crop is an ear of grains
    // (espiga) or a single round fruit.
    struct Tono {
        std::string_view codigo;
        Color fruto;
        bool espiga;
    };
    static constexpr Tono TONOS[] = {
        {"pl_trigo", {0.93f, 0.76f, 0.3f}, true},   {"pl_baya", {0.62f, 0.16f, 0.42f}, false},
        {"pl_hongo", {0.55f, 0.4f, 0.78f}, false},  {"pl_alga", {0.2f, 0.7f, 0.6f}, true},
        {"pl_lirio", {0.85f, 0.85f, 0.98f}, false}, {"pl_datil", {0.6f, 0.35f, 0.15f}, false},
        {"pl_nube", {0.9f, 0.95f, 1.0f}, false},    {"pl_pimiento", {0.9f, 0.18f, 0.12f}, false},
        {"pl_raiz", {0.62f, 0.8f, 0.95f}, true},    {"pl_vacio", {0.35f, 0.12f, 0.55f}, false},
        {"pl_alba", {1.0f, 0.62f, 0.42f}, false},   {"pl_estrella", {1.0f, 0.92f, 0.45f}, false},
        {"pl_eterna", {0.4f, 0.95f, 0.55f}, true},
    };
    // Starting from the first row means that a plant missing from the table is drawn as wheat.
    Tono tono = TONOS[0];
    for (const Tono& t : TONOS)
        if (t.codigo == codigo) tono = t;
    const float w = l.tam().x;
    l.degradado_radial({w / 2, w * 0.4f}, w * 0.45f, {tono.fruto.r, tono.fruto.g, tono.fruto.b, 0.3f},
                       {tono.fruto.r, tono.fruto.g, tono.fruto.b, 0}, 40);
    const Trazo t(l, {w / 2, w / 2}, w * 0.42f, {0.3f, 0.6f, 0.24f});
    t.con_color({0, 0, 0, 0.3f}).elipse(0, 0.9f, 0.55f, 0.1f);
    t.linea(0, 0.9f, 0, -0.2f, 0.09f);
    // The leaves tilt in opposite directions and sit at different heights on the stem.
    t.elipse(-0.3f, 0.35f, 0.32f, 0.12f, -0.6f);
    t.elipse(0.3f, 0.15f, 0.32f, 0.12f, 0.6f);
    const Trazo f = t.con_color(tono.fruto);
    if (tono.espiga) {
        // Four pairs of grains climb from -0.3 to -0.78, past the stem's end at -0.2, and lean
        // outwards on each side.
        for (int i = 0; i < 4; ++i) {
            f.elipse(-0.14f, -0.3f - 0.16f * i, 0.12f, 0.08f, -0.5f);
            f.elipse(0.14f, -0.3f - 0.16f * i, 0.12f, 0.08f, 0.5f);
        }
    } else {
        f.disco(0, -0.45f, 0.34f);
        t.con_color(claro(tono.fruto)).disco(-0.1f, -0.55f, 0.1f);
    }
}

// One quarter of a treasure map: a torn piece of parchment with its number in dots.
void trozo(motor::Lienzo& l, int n) {
    const float w = l.tam().x;
    Trazo t(l, {w / 2, w / 2}, w * 0.42f, {0.9f, 0.8f, 0.55f});
    Trazo s = t.con_color({0, 0, 0, 0.35f});
    // Quarter turns: piece 1 is not turned, piece 2 turns 90 degrees and piece 4 turns 270.
    // dibujar_item clamps n to 1 to 4 before the call.
    const float a = (n - 1) * 1.5708f;  // each piece torn on another side
    auto girar = [a](float x, float y) { return glm::vec2(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)); };
    // The offset d is added after the rotation, so the shadow falls to the same side whichever way
    // the piece is turned.
    auto pieza = [&](const Trazo& z, glm::vec2 d) {
        const glm::vec2 p0 = girar(-0.85f, -0.85f) + d, p1 = girar(0.85f, -0.85f) + d, p2 = girar(0.6f, -0.2f) + d,
                        p3 = girar(0.8f, 0.3f) + d, p4 = girar(0.2f, 0.85f) + d, p5 = girar(-0.85f, 0.85f) + d;
        z.poligono({p0, p1, p2, p3, p4, p5});
    };
    pieza(s, {0.04f, 0.08f});
    pieza(t, {0, 0});
    const Trazo tinta = t.con_color({0.55f, 0.3f, 0.15f});
    // The dots are not rotated, so the count reads the same way on each piece; four of them span
    // -0.45 to 0.45.
    for (int i = 0; i < n; ++i) tinta.disco(-0.45f + 0.3f * i, -0.35f, 0.1f);
    tinta.linea(-0.5f, 0.2f, 0.1f, 0.45f, 0.06f);
}

// A golden chest: body, lid and lock, with one stud on its front per tier.
void cofre(motor::Lienzo& l, int nivel) {
    const float w = l.tam().x;
    const Color oro{0.95f, 0.75f, 0.25f};
    Trazo t(l, {w / 2, w / 2}, w * 0.42f, oro);
    t.con_color({0, 0, 0, 0.35f}).rect(-0.85f, -0.35f, 0.9f, 0.95f);
    t.con_color(oscuro(oro)).rect(-0.9f, -0.15f, 0.9f, 0.85f);
    t.con_color(claro(oro)).elipse(0, -0.3f, 0.9f, 0.4f);
    t.con_color(oro).rect(-0.9f, -0.3f, 0.9f, -0.1f);
    t.con_color({0.55f, 0.35f, 0.12f}).rect(-0.12f, -0.2f, 0.12f, 0.2f);
    // A chest code without a number reads as tier 0 and still gets one stud; more than six would
    // crowd the front.
    const int tachas = std::clamp(nivel, 1, 6);
    for (int i = 0; i < tachas; ++i) {
        // Spreads the studs evenly from -0.7 to 0.7, so three stand at -0.7, 0 and 0.7. A single
        // stud is centred apart, since the formula would divide by zero.
        const float x = tachas == 1 ? 0.0f : -0.7f + 1.4f * static_cast<float>(i) / static_cast<float>(tachas - 1);
        t.con_color(claro(oro)).elipse(x, 0.6f, 0.09f, 0.09f);
    }
    brillos(l, 3, {1, 1, 0.85f, 0.9f});
}

// A cape: a cloak spread from the shoulders, in the colour of its tier.
void capa(motor::Lienzo& l, int nivel) {
    const float w = l.tam().x;
    static constexpr Color TONOS[5] = {
        {0.55f, 0.4f, 0.25f}, {0.3f, 0.45f, 0.7f}, {0.25f, 0.55f, 0.3f}, {0.7f, 0.15f, 0.15f}, {0.55f, 0.25f, 0.8f}};
    // The clamp keeps the index inside the five colours: no number gives the first, and anything
    // above 5 the last.
    const Color c = TONOS[std::clamp(nivel, 1, 5) - 1];
    Trazo t(l, {w / 2, w / 2}, w * 0.42f, c);
    const std::initializer_list<glm::vec2> forma = {{-0.3f, -0.85f}, {0.3f, -0.85f}, {0.9f, 0.9f}, {-0.9f, 0.9f}};
    // The same outline as forma moved by 0.04 and 0.08, written out by hand, so a change to one
    // has to be repeated in the other.
    t.con_color({0, 0, 0, 0.35f}).poligono({{-0.26f, -0.77f}, {0.34f, -0.77f}, {0.94f, 0.98f}, {-0.86f, 0.98f}});
    t.poligono(forma);
    t.con_color(oscuro(c)).linea(0, -0.8f, 0, 0.85f, 0.06f);
    t.con_color(claro(c)).linea(-0.4f, -0.2f, -0.65f, 0.8f, 0.05f);
    t.con_color({0.95f, 0.8f, 0.3f}).disco(0, -0.8f, 0.14f);
    if (nivel >= 5) brillos(l, 3, {1, 1, 0.85f, 0.9f});
}

// A pair of wings: feathers fanned out from the middle.
void alas(motor::Lienzo& l, bool demonio) {
    const float w = l.tam().x;
    const Color c = demonio ? Color{0.45f, 0.05f, 0.08f} : Color{0.85f, 0.9f, 1.0f};
    if (demonio) l.degradado_radial({w / 2, w / 2}, w * 0.5f, {0.9f, 0.1f, 0.05f, 0.45f}, {0.9f, 0.1f, 0.05f, 0}, 48);
    Trazo t(l, {w / 2, w / 2}, w * 0.45f, c);
    // Draws both wings with the same numbers, s mirroring x around the middle.
    for (int lado : {-1, 1}) {
        const float s = static_cast<float>(lado);
        for (int i = 0; i < 4; ++i) {
            // From top to bottom the feathers shorten from 0.95 to 0.5, and the alternate dark
            // ones keep them apart to the eye.
            const float y = -0.55f + 0.3f * i, largo = 0.95f - 0.15f * i;
            t.con_color(i % 2 ? oscuro(c) : c).poligono({{0.08f * s, y}, {largo * s, y - 0.35f}, {largo * 0.8f * s, y + 0.22f}});
        }
    }
    t.con_color(demonio ? Color{0.95f, 0.4f, 0.1f} : Color{0.95f, 0.8f, 0.3f}).disco(0, -0.1f, 0.12f);
}

// A drop of blood.
void gota(motor::Lienzo& l) {
    const float w = l.tam().x;
    Trazo t(l, {w / 2, w / 2}, w * 0.4f, {0.75f, 0.05f, 0.08f});
    t.con_color({0, 0, 0, 0.35f}).disco(0.05f, 0.4f, 0.55f);
    t.disco(0, 0.35f, 0.55f);
    // The tip's base is 0.48 to each side at y = 0.1, where the disc is about 0.49 wide from its
    // centre, so the two join without a visible step.
    t.poligono({{-0.48f, 0.1f}, {0, -0.9f}, {0.48f, 0.1f}});
    t.con_color({1, 0.6f, 0.6f, 0.8f}).disco(-0.2f, 0.2f, 0.12f);
}

// A fang: a curved ivory tooth.
void colmillo(motor::Lienzo& l) {
    const float w = l.tam().x;
    Trazo t(l, {w / 2, w / 2}, w * 0.42f, {0.95f, 0.92f, 0.8f});
    t.con_color({0, 0, 0, 0.35f}).poligono({{-0.45f, -0.75f}, {0.55f, -0.75f}, {0.15f, 0.95f}});
    // The side points at y = 0.1 and the tip at x = 0.1 lie off the centre line, which bends the
    // tooth.
    t.poligono({{-0.5f, -0.8f}, {0.5f, -0.8f}, {0.3f, 0.1f}, {0.1f, 0.9f}, {-0.05f, 0.1f}});
    t.con_color({0.6f, 0.5f, 0.4f}).linea(-0.5f, -0.8f, 0.5f, -0.8f, 0.1f);
}

// The first matching case wins. Exact codes such as "qt_mapa" have one fixed picture, while
// prefixes cover a series whose number sets the tier or the piece.
void dibujar_item(motor::Lienzo& l, std::string_view codigo) {
    if (codigo.starts_with("pot_")) pocion(l, codigo);
    else if (codigo.starts_with("jw_")) joya(l, codigo);
    else if (codigo == "qt_mapa") mapa(l);
    else if (codigo.starts_with("qt_trozo_")) trozo(l, std::clamp(numero_final(codigo), 1, 4));
    else if (codigo.starts_with("bx_")) cofre(l, numero_final(codigo));
    else if (codigo.starts_with("cp_")) capa(l, numero_final(codigo));
    else if (codigo.starts_with("wg_")) alas(l, codigo == "wg_demonio");
    else if (codigo == "dm_sangre") gota(l);
    else if (codigo == "dm_colmillo") colmillo(l);
    else if (codigo.starts_with("mt_"))
        medallon(l, color_de_montura(codigo), [](const Trazo& t) { dibujar_glifo(t, "montar"); });
    else if (codigo.starts_with("pet_")) medallon(l, color_de_mascota(codigo), huella);
    else if (codigo.starts_with("pl_")) planta(l, codigo);
    else comida(l, codigo);
}

}  // namespace

// Mounts and pets are read from the game's own tables, so one added there gets its icon without a
// change here.
std::vector<std::string> codigos_item() {
    std::vector<std::string> r(CODIGOS_ITEM.begin(), CODIGOS_ITEM.end());
    for (const auto& t : velmora::Montura::tipos()) r.emplace_back(t.codigo);
    for (const auto& t : velmora::Mascota::tipos()) r.emplace_back(t.codigo);
    return r;
}

// Has to build the same paths that hacer_objetos writes; both use the list from codigos_item.
std::vector<std::string> rutas_objetos() {
    std::vector<std::string> r;
    for (const std::string& c : codigos_item()) r.push_back("ui_objetos/" + c + ".png");
    return r;
}

bool hacer_objetos(const Contexto& c) {
    // Without a painter the family fails at once and writes no file. Later on, one failed image
    // does not stop the rest: it only turns the result to false.
    Pintor* pintor = Pintor::uno();
    if (!pintor) return false;
    bool ok = true;
    for (const std::string& codigo : codigos_item())
        ok = escribir_imagen(c, "ui_objetos/" + codigo + ".png",
                     pintor->pintar(LADO_ITEM, LADO_ITEM, [&](motor::Lienzo& l) { dibujar_item(l, codigo); })) &&
             ok;
    return ok;
}

GEN_FAMILIA_GL("objetos", hacer_objetos);

}  // namespace gen::medios
