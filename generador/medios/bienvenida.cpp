/*
 * Paints the welcome story's pictures and writes them into the output folder. hacer_bienvenida
 * gets a Pintor, gives it a drawing function per picture and passes the result to escribir_imagen.
 * Figures go through retrato, which prefers a rendered model and falls back to busto; the crown,
 * the bosses and the dragon are always painted by code. The drawing functions place shapes through
 * a Trazo, in units around a centre with y growing downwards, and later shapes cover earlier ones,
 * so the order of the calls is part of the picture.
 */
#include "generador/medios/bienvenida.h"

#include <cmath>
#include <functional>

#include "core/catalogo/elenco.h"
#include "generador/medios/glifos.h"
#include "generador/medios/pintor.h"
#include "generador/medios/retrato3d.h"
#include "motor/base/log.h"
#include "motor/plataforma/salida_imagen.h"

namespace gen::medios {

namespace {

using motor::Color;
constexpr float PI = 3.14159265f;

Color mezclar(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// What a portrait wears and carries.
struct Retrato {
    // The portraits below are filled by position, so the order of these fields is a contract. The
    // first four share one type: swapping two of them would still compile and silently exchange,
    // say, skin and hair. This one has no colour of its own here, so each portrait has to give it.
    Color ropa;
    Color piel{0.93f, 0.76f, 0.62f};
    // Also the cloth of the pointed hat and of the hood, which busto draws with the hair's stroke.
    Color pelo{0.3f, 0.2f, 0.12f};
    // It tints the band down the chest and the hat's ribbon too, and is the one field retrato
    // still uses when a model was rendered.
    Color brillo{1, 0.85f, 0.4f};  // the glow behind the figure
    enum class Cabeza { PELO, CASCO, SOMBRERO, CAPUCHA, CUERNOS, CALVA, TRICORNIO } cabeza = Cabeza::PELO;
    enum class Objeto { NADA, ESPADA, BASTON, ARCO, HACHA, ORBES, PUNOS, PERGAMINO } objeto = Objeto::NADA;
};

// A bust on a canvas of side s: glow, shoulders and chest, neck, head, the
// headgear, and the prop in front of a shoulder.
void busto(motor::Lienzo& l, const Retrato& r) {
    // Taken from the width alone, so the canvas has to be square.
    const float s = l.tam().x;
    // Local units: (0, 0) is the centre of the canvas and ±1 its edges. With s = 512 the shoulder
    // corner (-0.85, 1.0) lands at x = 256 - 0.85 * 256 = 38.4, on the bottom edge.
    Trazo t(l, {s * 0.5f, s * 0.5f}, s * 0.5f, r.ropa);
    // The glow goes first because everything after it is painted on top. Both ends share the same
    // RGB and differ in alpha, so it fades out without shifting its hue.
    l.degradado_radial({s * 0.5f, s * 0.36f}, s * 0.48f, {r.brillo.r, r.brillo.g, r.brillo.b, 0.5f},
                       {r.brillo.r, r.brillo.g, r.brillo.b, 0}, 64);
    // Shoulders and chest, with a collar.
    t.poligono({{-0.85f, 1.0f}, {-0.78f, 0.35f}, {-0.5f, 0.12f}, {-0.12f, 0.02f}, {0.12f, 0.02f}, {0.5f, 0.12f},
                {0.78f, 0.35f}, {0.85f, 1.0f}});
    // The light comes from the left: this side of the collar is blended 25% towards white and the
    // opposite one 35% towards black.
    t.con_color(mezclar(r.ropa, {1, 1, 1, 1}, 0.25f)).poligono({{-0.5f, 0.12f}, {-0.2f, 0.04f}, {0, 0.3f}, {-0.35f, 0.4f}});
    t.con_color(mezclar(r.ropa, {0, 0, 0, 1}, 0.35f)).poligono({{0.5f, 0.12f}, {0.2f, 0.04f}, {0, 0.3f}, {0.35f, 0.4f}});
    t.con_color(mezclar(r.ropa, r.brillo, 0.5f)).rect(-0.05f, 0.3f, 0.05f, 1.0f);
    // Neck and head.
    Trazo piel = t.con_color(r.piel);
    piel.rect(-0.1f, -0.12f, 0.1f, 0.08f);
    piel.elipse(0, -0.36f, 0.2f, 0.26f);
    // The shading is a dark ellipse on the right of the face, mostly covered again by the smaller
    // skin ellipse that follows. At mid height the shade reaches x = 0.19 and the new skin about
    // 0.16, which leaves a thin dark crescent along the cheek. Drawn in another order, it would be
    // a blot or vanish.
    Trazo sombra_piel = t.con_color(mezclar(r.piel, {0.3f, 0.15f, 0.1f, 1}, 0.3f));
    sombra_piel.elipse(0.1f, -0.32f, 0.09f, 0.2f);
    piel.elipse(0, -0.36f, 0.16f, 0.24f);
    Trazo ojos = t.con_color({0.12f, 0.08f, 0.06f});
    ojos.elipse(-0.075f, -0.38f, 0.03f, 0.02f);
    ojos.elipse(0.075f, -0.38f, 0.03f, 0.02f);
    t.con_color(mezclar(r.piel, {0.5f, 0.2f, 0.2f, 1}, 0.4f)).elipse(0, -0.22f, 0.05f, 0.015f);
    Trazo pelo = t.con_color(r.pelo);
    using C = Retrato::Cabeza;
    // Headgear comes after the face so it can overlap the forehead. There is no default case: a
    // new Cabeza value without its own case would give a bare head.
    switch (r.cabeza) {
        case C::PELO:
            pelo.poligono({{-0.22f, -0.3f}, {-0.24f, -0.52f}, {-0.12f, -0.64f}, {0.1f, -0.65f}, {0.24f, -0.52f},
                           {0.22f, -0.3f}, {0.15f, -0.5f}, {-0.15f, -0.5f}});
            pelo.poligono({{-0.22f, -0.35f}, {-0.3f, 0.05f}, {-0.16f, 0.0f}, {-0.18f, -0.3f}});
            pelo.poligono({{0.22f, -0.35f}, {0.3f, 0.05f}, {0.16f, 0.0f}, {0.18f, -0.3f}});
            break;
        case C::CASCO: {
            Trazo m = t.con_color({0.7f, 0.72f, 0.78f});
            // A concave outline: round the shell, then back along the brow at y = -0.44 between x
            // = -0.16 and 0.16. The eyes at y = -0.38 stay in the opening; lowering the brow would
            // cover them.
            m.poligono({{-0.24f, -0.2f}, {-0.25f, -0.5f}, {-0.12f, -0.66f}, {0.12f, -0.66f}, {0.25f, -0.5f}, {0.24f, -0.2f},
                        {0.16f, -0.3f}, {0.16f, -0.44f}, {-0.16f, -0.44f}, {-0.16f, -0.3f}});
            m.con_color({0.85f, 0.2f, 0.2f}).poligono({{-0.03f, -0.66f}, {0.03f, -0.66f}, {0.15f, -0.85f}, {-0.1f, -0.8f}});
            break;
        }
        case C::SOMBRERO:
            pelo.poligono({{-0.4f, -0.5f}, {0.4f, -0.5f}, {0.2f, -0.58f}, {0.05f, -0.98f}, {-0.2f, -0.6f}});
            // con_color yields a stroke in another colour and leaves `pelo` as it was, which is
            // why a base stroke can go on being used after a coloured detail.
            pelo.con_color(r.brillo).rect(-0.2f, -0.58f, 0.22f, -0.53f);
            break;
        case C::CAPUCHA:
            pelo.poligono({{-0.3f, 0.05f}, {-0.28f, -0.45f}, {0, -0.72f}, {0.28f, -0.45f}, {0.3f, 0.05f}, {0.2f, -0.1f},
                           {0.19f, -0.42f}, {0, -0.6f}, {-0.19f, -0.42f}, {-0.2f, -0.1f}});
            break;
        case C::CUERNOS: {
            Trazo m = t.con_color({0.35f, 0.3f, 0.3f});
            // The brow sits at -0.42 here, just above the top of the eyes at -0.40.
            m.poligono({{-0.24f, -0.25f}, {-0.25f, -0.5f}, {-0.12f, -0.66f}, {0.12f, -0.66f}, {0.25f, -0.5f}, {0.24f, -0.25f},
                        {0.16f, -0.42f}, {-0.16f, -0.42f}});
            Trazo cuerno = t.con_color({0.92f, 0.88f, 0.78f});
            cuerno.poligono({{-0.22f, -0.52f}, {-0.45f, -0.68f}, {-0.5f, -0.9f}, {-0.36f, -0.7f}, {-0.18f, -0.62f}});
            cuerno.poligono({{0.22f, -0.52f}, {0.45f, -0.68f}, {0.5f, -0.9f}, {0.36f, -0.7f}, {0.18f, -0.62f}});
            break;
        }
        case C::CALVA:
            // No hair is drawn for this head; the gold ring lies round the neck and over the chest
            // instead.
            t.con_color({0.95f, 0.85f, 0.4f}).anillo(0, 0.18f, 0.3f, 0.05f);
            break;
        case C::TRICORNIO:
            pelo.poligono({{-0.22f, -0.35f}, {-0.3f, 0.0f}, {-0.16f, -0.05f}, {-0.18f, -0.3f}});
            pelo.poligono({{0.22f, -0.35f}, {0.3f, 0.0f}, {0.16f, -0.05f}, {0.18f, -0.3f}});
            t.con_color({0.15f, 0.1f, 0.08f}).poligono({{-0.45f, -0.5f}, {0, -0.58f}, {0.45f, -0.5f}, {0.25f, -0.72f},
                                                        {0, -0.68f}, {-0.25f, -0.72f}});
            t.con_color({0.95f, 0.85f, 0.4f}).rect(-0.35f, -0.54f, 0.35f, -0.5f);
            break;
    }
    using O = Retrato::Objeto;
    // Same centre and scale as `t`, with a steel colour as the base. The sword's blade and the
    // axe's head use it directly, the other props replace it.
    Trazo o(l, {s * 0.5f, s * 0.5f}, s * 0.5f, {0.85f, 0.86f, 0.9f});
    switch (r.objeto) {
        case O::NADA: break;
        case O::ESPADA:
            o.poligono({{0.62f, -0.7f}, {0.7f, -0.85f}, {0.78f, -0.7f}, {0.76f, 0.4f}, {0.64f, 0.4f}});
            o.con_color({0.85f, 0.65f, 0.25f}).rect(0.5f, 0.38f, 0.9f, 0.46f);
            break;
        case O::BASTON:
            o.con_color({0.45f, 0.3f, 0.18f}).rect(0.64f, -0.6f, 0.72f, 1.0f);
            o.con_color({0.5f, 0.7f, 1.0f}).disco(0.68f, -0.7f, 0.12f);
            o.con_color({1, 1, 1, 0.8f}).disco(0.65f, -0.74f, 0.04f);
            break;
        case O::ARCO:
            o.con_color({0.55f, 0.35f, 0.18f}).arco(0.4f, 0.1f, 0.7f, -PI * 0.35f, PI * 0.35f, 0.06f);
            // The string's ends are computed from the bow's own centre, radius and angles, so they
            // meet its tips, at about (0.72, -0.52) and (0.72, 0.72). Change the arc and these
            // numbers together.
            o.con_color({0.9f, 0.9f, 0.85f}).linea(0.4f + 0.7f * std::cos(-PI * 0.35f), 0.1f + 0.7f * std::sin(-PI * 0.35f),
                                                 0.4f + 0.7f * std::cos(PI * 0.35f), 0.1f + 0.7f * std::sin(PI * 0.35f), 0.012f);
            break;
        case O::HACHA:
            o.con_color({0.4f, 0.28f, 0.18f}).rect(0.66f, -0.7f, 0.73f, 1.0f);
            o.poligono({{0.72f, -0.65f}, {0.98f, -0.8f}, {0.98f, -0.25f}, {0.72f, -0.4f}});
            break;
        case O::ORBES:
            for (int i = 0; i < 3; ++i) {
                // Three points on an ellipse 0.6 wide and 0.35 high around (0, -0.3). The step of
                // 2.1 radians is close to a third of a turn, so one orb floats above the head at
                // (0, -0.65) and the others at either side, near (±0.52, -0.12).
                glm::vec2 p{0.6f * std::cos(-PI * 0.5f + i * 2.1f), -0.3f + 0.35f * std::sin(-PI * 0.5f + i * 2.1f)};
                // The gradient is painted on the canvas and not through the Trazo, so the local
                // point is converted by hand: (0, -0.65) becomes (0.5 s, 0.175 s).
                l.degradado_radial({s * (0.5f + 0.5f * p.x), s * (0.5f + 0.5f * p.y)}, s * 0.08f, {0.8f, 0.6f, 1.0f, 1},
                                   {0.5f, 0.2f, 0.9f, 0}, 32);
            }
            break;
        case O::PUNOS:
            o.con_color(r.piel).disco(-0.62f, 0.62f, 0.14f);
            o.con_color(r.piel).disco(0.62f, 0.62f, 0.14f);
            o.con_color({0.85f, 0.7f, 0.3f}).rect(-0.75f, 0.7f, -0.49f, 0.76f);
            o.con_color({0.85f, 0.7f, 0.3f}).rect(0.49f, 0.7f, 0.75f, 0.76f);
            break;
        case O::PERGAMINO:
            o.con_color({0.92f, 0.85f, 0.62f}).rect(0.45f, 0.35f, 0.8f, 0.8f);
            o.con_color({0.6f, 0.45f, 0.25f}).rect(0.42f, 0.3f, 0.83f, 0.37f);
            break;
    }
}

// Gives the look of a class by its key. The colours are, in order, clothes, skin, hair and glow.
// When the class has a model that renders, just the glow of this look reaches the picture.
Retrato retrato_de_clase(std::string_view clave) {
    using C = Retrato::Cabeza;
    using O = Retrato::Objeto;
    if (clave == "wizard") return {{0.25f, 0.25f, 0.6f}, {0.93f, 0.76f, 0.62f}, {0.22f, 0.2f, 0.5f}, {0.55f, 0.62f, 1}, C::SOMBRERO, O::BASTON};
    if (clave == "archer") return {{0.2f, 0.45f, 0.25f}, {0.95f, 0.8f, 0.66f}, {0.16f, 0.32f, 0.16f}, {0.45f, 0.9f, 0.6f}, C::CAPUCHA, O::ARCO};
    if (clave == "spellblade") return {{0.55f, 0.15f, 0.3f}, {0.9f, 0.74f, 0.62f}, {0.12f, 0.1f, 0.12f}, {1, 0.48f, 0.63f}, C::PELO, O::ESPADA};
    if (clave == "warlord") return {{0.45f, 0.2f, 0.1f}, {0.8f, 0.62f, 0.5f}, {0.3f, 0.2f, 0.1f}, {1, 0.54f, 0.24f}, C::CUERNOS, O::HACHA};
    if (clave == "summoner") return {{0.35f, 0.15f, 0.5f}, {0.95f, 0.82f, 0.72f}, {0.3f, 0.12f, 0.4f}, {0.75f, 0.48f, 1}, C::CAPUCHA, O::ORBES};
    if (clave == "monk") return {{0.75f, 0.45f, 0.12f}, {0.85f, 0.66f, 0.5f}, {0.2f, 0.15f, 0.1f}, {0.31f, 0.9f, 0.84f}, C::CALVA, O::PUNOS};
    // Any key not listed above ends here, with helmet and sword, so a new class gets a generic
    // portrait and no error.
    return {{0.5f, 0.52f, 0.6f}, {0.93f, 0.76f, 0.62f}, {0.4f, 0.3f, 0.15f}, {0.95f, 0.82f, 0.48f}, C::CASCO, O::ESPADA};
}

// Paints the crown on a canvas wider than it is high. Both axes use the same unit, 0.42 of the
// width, so the shape keeps its proportions if the height changes.
void corona(motor::Lienzo& l) {
    const float w = l.tam().x, h = l.tam().y;
    Trazo t(l, {w * 0.5f, h * 0.55f}, w * 0.42f, {0.95f, 0.72f, 0.25f});
    l.degradado_radial({w * 0.5f, h * 0.55f}, w * 0.48f, {1, 0.8f, 0.4f, 0.35f}, {1, 0.8f, 0.4f, 0}, 64);
    t.poligono({{-0.9f, 0.45f}, {-1.0f, -0.45f}, {-0.5f, -0.05f}, {0, -0.75f}, {0.5f, -0.05f}, {1.0f, -0.45f}, {0.9f, 0.45f}});
    // The highlight stops at x = 0, leaving the right half in the darker gold as if lit from the
    // left.
    t.con_color({1, 0.9f, 0.55f}).poligono({{-0.88f, 0.3f}, {-0.93f, -0.3f}, {-0.5f, 0.05f}, {0, -0.6f}, {0, 0.3f}});
    t.con_color({0.75f, 0.5f, 0.15f}).rect(-0.92f, 0.42f, 0.92f, 0.62f);
    const Color gemas[] = {{0.85f, 0.1f, 0.15f}, {0.15f, 0.4f, 0.9f}, {0.1f, 0.75f, 0.35f}};
    // Five gems from -0.7 to 0.7 along the middle of the band. With three colours taken in turn
    // they come out red, blue, green, red, blue.
    for (int i = 0; i < 5; ++i) t.con_color(gemas[i % 3]).disco(-0.7f + 0.35f * i, 0.52f, 0.07f);
    // A ball on each tip. The middle tip is higher (-0.75 against -0.45), hence the two heights;
    // comparing with 0 is exact because x comes from the literal list.
    for (float x : {-1.0f, 0.0f, 1.0f}) t.con_color({1, 0.95f, 0.8f}).disco(x, x == 0 ? -0.78f : -0.48f, 0.08f);
}

// Paints one boss, chosen by name. Each branch lays down its glow and figure and picks the eye
// colour; the eyes themselves are painted once at the end, so a new branch has to leave its face
// around (±0.12, -0.38). A name without a branch falls to the last one and comes out as the
// kraken.
void jefe(motor::Lienzo& l, std::string_view n) {
    const float s = l.tam().x;
    // The centre is at 0.55 of the height and the unit is 0.45, so y = 1 is exactly the bottom
    // edge and the robes that end there leave no gap below.
    Trazo t(l, {s * 0.5f, s * 0.55f}, s * 0.45f, {0.1f, 0.06f, 0.1f});
    Color ojos{1, 0.3f, 0.1f};
    if (n == "first_king") {
        l.degradado_radial({s * 0.5f, s * 0.45f}, s * 0.5f, {0.9f, 0.7f, 0.3f, 0.5f}, {0.9f, 0.7f, 0.3f, 0}, 64);
        t.con_color({0.85f, 0.82f, 0.72f}).elipse(0, -0.35f, 0.3f, 0.35f);
        t.con_color({0.3f, 0.1f, 0.1f}).poligono({{-1, 1}, {-0.8f, 0.1f}, {0, -0.05f}, {0.8f, 0.1f}, {1, 1}});
        t.con_color({0.95f, 0.75f, 0.25f}).poligono({{-0.32f, -0.55f}, {-0.36f, -0.9f}, {-0.15f, -0.7f}, {0, -0.95f},
                                                     {0.15f, -0.7f}, {0.36f, -0.9f}, {0.32f, -0.55f}});
        Trazo cuencas = t.con_color({0.1f, 0.05f, 0.05f});
        cuencas.disco(-0.12f, -0.38f, 0.08f);
        cuencas.disco(0.12f, -0.38f, 0.08f);
        ojos = {1, 0.8f, 0.3f};
    } else if (n == "void_emperor") {
        l.degradado_radial({s * 0.5f, s * 0.45f}, s * 0.5f, {0.6f, 0.25f, 1, 0.6f}, {0.6f, 0.25f, 1, 0}, 64);
        t.con_color({0.15f, 0.05f, 0.25f}).poligono({{-1, 1}, {-0.5f, -0.2f}, {-0.3f, -0.75f}, {0, -0.95f}, {0.3f, -0.75f},
                                                     {0.5f, -0.2f}, {1, 1}});
        ojos = {0.8f, 0.5f, 1};
    } else if (n == "titan") {
        l.degradado_radial({s * 0.5f, s * 0.5f}, s * 0.5f, {0.9f, 0.5f, 0.2f, 0.45f}, {0.9f, 0.5f, 0.2f, 0}, 64);
        t.con_color({0.4f, 0.36f, 0.32f}).poligono({{-1, 1}, {-0.95f, 0.0f}, {-0.6f, -0.2f}, {-0.3f, -0.25f}, {-0.32f, -0.75f},
                                                    {0.32f, -0.75f}, {0.3f, -0.25f}, {0.6f, -0.2f}, {0.95f, 0.0f}, {1, 1}});
        t.con_color({1, 0.55f, 0.15f}).linea(-0.5f, 0.2f, -0.1f, 0.6f, 0.04f);
        t.con_color({1, 0.55f, 0.15f}).linea(0.3f, 0.0f, 0.55f, 0.5f, 0.04f);
        ojos = {1, 0.6f, 0.1f};
    } else if (n == "ice_queen") {
        l.degradado_radial({s * 0.5f, s * 0.45f}, s * 0.5f, {0.6f, 0.85f, 1, 0.6f}, {0.6f, 0.85f, 1, 0}, 64);
        t.con_color({0.6f, 0.75f, 0.95f}).poligono({{-1, 1}, {-0.7f, 0.1f}, {0, -0.05f}, {0.7f, 0.1f}, {1, 1}});
        t.con_color({0.9f, 0.85f, 0.9f}).elipse(0, -0.38f, 0.26f, 0.32f);
        Trazo hielo = t.con_color({0.8f, 0.95f, 1});
        for (int i = 0; i < 5; ++i) {
            float x = -0.4f + 0.2f * i;
            // The ice spikes are tallest in the middle: the tips are at -0.75, -0.85, -0.95, -0.85
            // and -0.75 for i from 0 to 4.
            hielo.poligono({{x - 0.07f, -0.62f}, {x, -0.95f + 0.1f * std::abs(i - 2)}, {x + 0.07f, -0.62f}});
        }
        ojos = {0.4f, 0.8f, 1};
    } else if (n == "lich") {
        l.degradado_radial({s * 0.5f, s * 0.45f}, s * 0.5f, {0.4f, 1, 0.5f, 0.45f}, {0.4f, 1, 0.5f, 0}, 64);
        t.con_color({0.12f, 0.14f, 0.12f}).poligono({{-1, 1}, {-0.55f, -0.2f}, {-0.35f, -0.7f}, {0, -0.9f}, {0.35f, -0.7f},
                                                     {0.55f, -0.2f}, {1, 1}});
        t.con_color({0.85f, 0.85f, 0.75f}).elipse(0, -0.35f, 0.22f, 0.27f);
        Trazo c = t.con_color({0.1f, 0.1f, 0.08f});
        c.disco(-0.09f, -0.38f, 0.07f);
        c.disco(0.09f, -0.38f, 0.07f);
        ojos = {0.4f, 1, 0.5f};
    } else {  // the kraken
        l.degradado_radial({s * 0.5f, s * 0.5f}, s * 0.5f, {0.2f, 0.6f, 0.8f, 0.5f}, {0.2f, 0.6f, 0.8f, 0}, 64);
        Trazo k = t.con_color({0.45f, 0.15f, 0.3f});
        for (int i = 0; i < 6; ++i) {
            float x0 = -0.8f + 0.32f * i;
            for (int j = 0; j < 8; ++j) {
                // Each tentacle is a column of eight discs, climbing from y = 0.9 to -0.29 while
                // the radius shrinks from 0.11 to 0.04. Adding i to the phase makes neighbours
                // bend differently.
                float y = 0.9f - 0.17f * j, x = x0 + 0.15f * std::sin(j * 0.9f + i);
                k.disco(x, y, 0.11f - 0.01f * j);
            }
        }
        // After the tentacles, so that the head covers the upper ends of the middle ones.
        k.elipse(0, -0.35f, 0.45f, 0.4f);
        ojos = {1, 0.85f, 0.2f};
    }
    // Painted last, over sockets and hoods. t.p turns the local point into canvas coordinates,
    // which the gradient needs.
    for (float x : {-0.12f, 0.12f})
        l.degradado_radial(t.p(x, -0.38f), s * 0.05f, ojos, {ojos.r, ojos.g, ojos.b, 0}, 24);
}

// One frame of the dragon's flight: `fase` from 0 to 1 over the wingbeat.
void dragon(motor::Lienzo& l, float fase) {
    const float w = l.tam().x, h = l.tam().y;
    // The motion enters through sines of a full turn, so phase 1 would repeat phase 0 and the
    // strip can loop.
    const float ala = std::sin(fase * 2 * PI);  // 1 up, -1 down
    // With a frame 256 wide the body spans from about x = 15 at the tail to 233 at the snout, so
    // it stays inside its own slot of the strip.
    Trazo t(l, {w * 0.52f, h * 0.55f}, w * 0.46f, {0.12f, 0.05f, 0.08f});
    // Tail, body, neck and head, to the right.
    t.poligono({{-1.0f, 0.1f + 0.05f * ala}, {-0.55f, -0.02f}, {-0.2f, -0.08f}, {-0.2f, 0.1f}, {-0.55f, 0.08f}});
    t.elipse(0, 0, 0.3f, 0.12f);
    t.poligono({{0.2f, -0.06f}, {0.55f, -0.25f}, {0.62f, -0.18f}, {0.3f, 0.08f}});
    t.poligono({{0.55f, -0.28f}, {0.8f, -0.22f}, {0.85f, -0.16f}, {0.6f, -0.13f}});
    t.poligono({{0.58f, -0.27f}, {0.55f, -0.38f}, {0.63f, -0.28f}});
    t.con_color({1, 0.5f, 0.1f}).disco(0.7f, -0.22f, 0.015f);
    // The wings, the far one first: each an arm (shoulder, elbow, tip) with a
    // scalloped membrane back to the body; the tips rise and fall with the beat.
    for (int lado = 0; lado < 2; ++lado) {
        // Height of the wing tip, negative being up: at phase 0.25 the near wing is at -0.85. The
        // far wing runs 0.4 radians behind, at about -0.78 then, so the pair does not move as one
        // flat shape.
        const float yt = -0.85f * (lado == 0 ? std::sin(fase * 2 * PI - 0.4f) : ala);
        const Trazo m = t.con_color(lado == 0 ? Color{0.28f, 0.1f, 0.14f} : Color{0.2f, 0.07f, 0.1f});
        // Shifts the far wing towards the head so that it shows beside the near one.
        const float dx = lado == 0 ? 0.08f : 0.0f;
        m.poligono({{0.12f + dx, -0.05f}, {0.05f + dx, yt * 0.55f - 0.05f}, {-0.55f + dx, yt}, {-0.45f + dx, yt * 0.55f},
                    {-0.4f + dx, yt * 0.25f + 0.02f}, {-0.22f + dx, yt * 0.3f}, {-0.15f + dx, 0.0f}});
        // The arm reuses the first three corners of the membrane (shoulder, elbow, tip); if those
        // move, these two lines have to follow.
        m.con_color({0.08f, 0.03f, 0.05f}).linea(0.12f + dx, -0.05f, 0.05f + dx, yt * 0.55f - 0.05f, 0.025f);
        m.con_color({0.08f, 0.03f, 0.05f}).linea(0.05f + dx, yt * 0.55f - 0.05f, -0.55f + dx, yt, 0.02f);
    }
}

// A portrait: the figure's model rendered over the painted glow when the
// model is there, else the painted bust.
std::optional<motor::Imagen> retrato(Pintor& p, const std::string& modelo, const Retrato& r) {
    // An empty model name skips the render and goes straight to the painted bust.
    auto figura = modelo.empty() ? std::nullopt : retrato_de_modelo(modelo, LADO_RETRATO);
    if (!figura) return p.pintar(LADO_RETRATO, LADO_RETRATO, [&](motor::Lienzo& l) { busto(l, r); });
    auto fondo = p.pintar(LADO_RETRATO, LADO_RETRATO, [&](motor::Lienzo& l) {
        const float s = l.tam().x;
        l.degradado_radial({s * 0.5f, s * 0.36f}, s * 0.48f, {r.brillo.r, r.brillo.g, r.brillo.b, 0.55f},
                           {r.brillo.r, r.brillo.g, r.brillo.b, 0}, 64);
    });
    // Without the background the figure is still worth keeping, so it is returned without its
    // glow.
    if (!fondo) return figura;
    // Both images were asked for with side LADO_RETRATO, so the figure falls on the glow without
    // any offset.
    componer_encima(*fondo, *figura);
    return fondo;
}

}  // namespace

// The paths are spelled again in hacer_bienvenida, so a picture added or renamed there has to
// change here as well.
std::vector<std::string> rutas_bienvenida() {
    std::vector<std::string> r = {"ui_bienvenida/corona.webp", "ui_bienvenida/elara.webp", "ui_bienvenida/capitana.webp",
                                  "ui_bienvenida/dragon_vuelo.png"};
    for (std::string_view k : velmora::Elenco::CLAVE_CLASE) r.push_back("ui_bienvenida/clase_" + std::string(k) + ".webp");
    for (std::string_view j : JEFES_HISTORIA) r.push_back("ui_bienvenida/jefe_" + std::string(j) + ".webp");
    return r;
}

// Returns false when there is no Pintor or when any picture failed; main counts that as a failed
// family and exits with 1.
bool hacer_bienvenida(const Contexto& c) {
    Pintor* pintor = Pintor::uno();
    if (!pintor) return false;
    bool ok = escribir_imagen(c, "ui_bienvenida/corona.webp", pintor->pintar(512, 320, corona));
    using Cab = Retrato::Cabeza;
    using Obj = Retrato::Objeto;
    const Retrato elara{{0.2f, 0.5f, 0.35f}, {0.96f, 0.82f, 0.7f}, {0.85f, 0.7f, 0.35f}, {0.6f, 1, 0.7f}, Cab::PELO, Obj::PERGAMINO};
    const Retrato capitana{{0.65f, 0.12f, 0.12f}, {0.9f, 0.72f, 0.58f}, {0.25f, 0.12f, 0.08f}, {1, 0.7f, 0.4f}, Cab::TRICORNIO, Obj::ESPADA};
    // The call stands to the left of `&& ok` on purpose: it runs even after an earlier failure, so
    // one bad picture does not stop the others. The other way round, short-circuiting would skip
    // them.
    ok = escribir_imagen(c, "ui_bienvenida/elara.webp", retrato(*pintor, velmora::Elenco::modelo_de_npc("guide"), elara)) && ok;
    ok = escribir_imagen(c, "ui_bienvenida/capitana.webp", retrato(*pintor, velmora::Elenco::modelo_de_npc("quest"), capitana)) &&
         ok;
    // Class numbers start at 1 and include CLASES_N.
    for (int clase = 1; clase <= velmora::Elenco::CLASES_N; ++clase) {
        const std::string_view k = velmora::Elenco::clave_clase(clase);
        ok = escribir_imagen(c, "ui_bienvenida/clase_" + std::string(k) + ".webp",
                     retrato(*pintor, velmora::Elenco::modelo_de_clase(clase), retrato_de_clase(k))) &&
             ok;
    }
    for (std::string_view j : JEFES_HISTORIA)
        ok = escribir_imagen(c, "ui_bienvenida/jefe_" + std::string(j) + ".webp",
                     pintor->pintar(LADO_RETRATO, LADO_RETRATO, [&](motor::Lienzo& l) { jefe(l, j); })) && ok;
    // The dragon: every frame drawn in its own slot of one strip.
    auto tira = pintor->pintar(ANCHO_CUADRO_DRAGON * DRAGON_CUADROS, ALTO_DRAGON, [](motor::Lienzo& l) {
        // The strip's real size is kept to be put back once the frames are drawn.
        const glm::vec2 tam = l.tam();
        // dragon lays itself out from l.tam(), so the canvas has to report the size of one frame;
        // otherwise it would draw a dragon as wide as the whole strip.
        l.poner_tam({static_cast<float>(ANCHO_CUADRO_DRAGON), static_cast<float>(ALTO_DRAGON)});
        for (int i = 0; i < DRAGON_CUADROS; ++i) {
            // The offset counts from the strip's left edge: frame 3 starts at x = 768 and is drawn
            // with phase 3/8 = 0.375.
            l.poner_transformacion(glm::vec2(static_cast<float>(ANCHO_CUADRO_DRAGON * i), 0.0f));
            // Divided by the number of frames, not by one less: the last phase is 0.875 and the
            // loop returns to 0 without showing the same pose twice.
            dragon(l, static_cast<float>(i) / DRAGON_CUADROS);
        }
        l.poner_tam(tam);
        l.quitar_transformacion();
    });
    ok = escribir_imagen(c, "ui_bienvenida/dragon_vuelo.png", tira) && ok;
    return ok;
}

// The name is the one that --solo compares, as in --solo=bienvenida.
GEN_FAMILIA_GL("bienvenida", hacer_bienvenida);

}  // namespace gen::medios
