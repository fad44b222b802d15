/*
 * Paints the interface icons and writes them as PNG files under ui_iconos/. hacer_iconos walks the
 * name tables, has Pintor run a drawing callback on a canvas for each name, and passes the image
 * to escribir_imagen. Buttons and powers share icono_redondo and differ in disc colour and symbol,
 * while kind icons and potions are built from dibujar_forma. rutas_iconos builds the same paths
 * without drawing, so a change to a name or prefix has to be made in both functions.
 */
#include "generador/medios/iconos.h"

#include <cmath>
#include <map>

#include "core/audio.h"
#include "generador/medios/formas.h"
#include "generador/medios/glifos.h"
#include "generador/medios/pintor.h"
#include "motor/base/log.h"
#include "motor/plataforma/salida_imagen.h"

namespace gen::medios {

namespace {

using motor::Color;

// Linear blend of all four channels, alpha included: t = 0 gives a, t = 1 gives b. t is not
// clamped, so callers keep it within 0 to 1.
Color mezclar(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The disc colour of a round icon, by what it belongs to.
Color color_boton(std::string_view id) {
    // Built once, on the first call. The keys are views of string literals, which last as long as
    // the program; a view of a temporary string would dangle here.
    static const std::map<std::string_view, Color> COLORES = {
        {"atacar", {0.62f, 0.16f, 0.14f}}, {"pk", {0.45f, 0.08f, 0.1f}},     {"guerra", {0.55f, 0.14f, 0.1f}},
        {"duelo", {0.58f, 0.22f, 0.12f}},  {"golpe_mt", {0.6f, 0.34f, 0.1f}}, {"montar", {0.5f, 0.32f, 0.14f}},
        {"poder", {0.36f, 0.2f, 0.62f}},   {"evolucion", {0.4f, 0.2f, 0.6f}}, {"portal", {0.26f, 0.22f, 0.62f}},
        {"juntar", {0.2f, 0.45f, 0.22f}},  {"comida", {0.5f, 0.36f, 0.14f}},  {"auto", {0.16f, 0.42f, 0.5f}},
        {"gente", {0.18f, 0.42f, 0.3f}},   {"amigos", {0.55f, 0.18f, 0.32f}}, {"clan", {0.22f, 0.34f, 0.55f}},
        {"vip", {0.55f, 0.4f, 0.1f}},      {"gemas", {0.12f, 0.42f, 0.5f}},   {"tienda", {0.5f, 0.38f, 0.12f}},
        {"mercado", {0.45f, 0.36f, 0.14f}}, {"ruleta", {0.5f, 0.2f, 0.42f}},  {"publicidad", {0.5f, 0.24f, 0.3f}},
        {"cripta", {0.25f, 0.22f, 0.3f}},  {"asedio", {0.42f, 0.26f, 0.16f}}, {"santuario", {0.5f, 0.44f, 0.2f}},
    };
    auto it = COLORES.find(id);
    // An id without an entry gets this blue, so a new button can be drawn before it has a colour
    // of its own.
    return it != COLORES.end() ? it->second : Color{0.17f, 0.27f, 0.45f};
}

Color color_poder(std::string_view fx) {
    static const std::map<std::string_view, Color> COLORES = {
        {"fire", {0.7f, 0.22f, 0.06f}},  {"meteor", {0.62f, 0.2f, 0.08f}}, {"charge", {0.6f, 0.4f, 0.1f}},
        {"ice", {0.16f, 0.42f, 0.68f}},  {"storm", {0.22f, 0.3f, 0.5f}},   {"rain", {0.14f, 0.32f, 0.55f}},
        {"thunder", {0.3f, 0.26f, 0.55f}}, {"bolt", {0.4f, 0.3f, 0.62f}},  {"nova", {0.45f, 0.2f, 0.6f}},
        {"holy", {0.62f, 0.5f, 0.16f}},  {"buff", {0.2f, 0.5f, 0.28f}},    {"spirit", {0.2f, 0.45f, 0.52f}},
        {"venom", {0.2f, 0.45f, 0.12f}}, {"curse", {0.3f, 0.1f, 0.32f}},   {"slash", {0.45f, 0.45f, 0.5f}},
        {"whirl", {0.36f, 0.4f, 0.48f}}, {"punch", {0.55f, 0.3f, 0.18f}},  {"arrows", {0.3f, 0.42f, 0.2f}},
        {"shot", {0.42f, 0.3f, 0.18f}},  {"quake", {0.42f, 0.3f, 0.16f}},
        {"fireball", {0.74f, 0.3f, 0.05f}}, {"heal", {0.2f, 0.55f, 0.34f}}, {"arcane", {0.5f, 0.24f, 0.7f}},
        {"pierce", {0.4f, 0.42f, 0.46f}}, {"frost", {0.18f, 0.5f, 0.66f}},
    };
    auto it = COLORES.find(fx);
    // The fallback is the same violet that color_boton gives to "poder", matching the fallback
    // symbol used in hacer_iconos.
    return it != COLORES.end() ? it->second : Color{0.36f, 0.2f, 0.62f};
}

// A disc whose colour goes from `arriba` at its top to `abajo` at its bottom.
void disco_degradado(motor::Lienzo& l, glm::vec2 c, float r, const Color& arriba, const Color& abajo) {
    std::vector<glm::vec2> v;
    std::vector<Color> col;
    for (int i = 0; i < 96; ++i) {
        // y grows downwards, so i = 72 (sine -1) is the top and blends to arriba, while i = 24
        // (sine 1) is the bottom and blends to abajo.
        float a = 6.2831853f * i / 96;
        glm::vec2 q = c + r * glm::vec2(std::cos(a), std::sin(a));
        v.push_back(q);
        // One colour per vertex, pushed in step with v; the two lists must keep the same length
        // and order.
        col.push_back(mezclar(arriba, abajo, (std::sin(a) + 1) / 2));
    }
    l.poligono(v, col);
}

// A round icon: shadow, gold rim, a disc lit from above, a soft gloss, and
// the symbol in cream over its own shadow. The circle fills 90% of the side.
void icono_redondo(motor::Lienzo& l, const Color& disco, const std::function<void(const Trazo&)>& simbolo,
                   const Color& tinta = {1.0f, 0.96f, 0.86f}) {
    // Only the width is read and it serves both axes, so the canvas has to be square.
    const float lado = l.tam().x;
    const glm::vec2 c(lado / 2, lado / 2);
    // The radius gives up the shadow's offset, so the shadow still ends inside the margin: on a
    // side of 100, r is 43.8 and the shadow's lowest point is 50 + 1.2 + 43.8 = 95.
    const float r = 0.45f * lado - lado * 0.012f;
    l.disco(c + glm::vec2(0, lado * 0.012f), r, {0, 0, 0, 0.35f}, 96);
    // From here each disc is smaller than the one before and covers its middle, so the order
    // matters: gold stays visible from 0.9 r to r, and a dark groove from 0.87 r to 0.9 r.
    disco_degradado(l, c, r, {1.0f, 0.87f, 0.56f}, {0.42f, 0.28f, 0.1f});
    l.disco(c, r * 0.9f, {0.3f, 0.2f, 0.08f}, 96);
    // A channel of 0.62 becomes 0.734 at the top (30% towards white) and 0.341 at the bottom (45%
    // towards black).
    disco_degradado(l, c, r * 0.87f, mezclar(disco, {1, 1, 1, 1}, 0.3f), mezclar(disco, {0, 0, 0, 1}, 0.45f));
    l.degradado_radial(c + glm::vec2(0, -r * 0.3f), r * 0.55f, {1, 1, 1, 0.16f}, {1, 1, 1, 0}, 64);
    // The rim's inner shadow and the gloss over the upper half.
    l.circulo(c, r * 0.86f, {0, 0, 0, 0.3f}, r * 0.04f, 96, true);
    std::vector<glm::vec2> brillo;
    for (int i = 0; i <= 32; ++i) {
        // Angles from pi to 2 pi have a sine of zero or less, so the points trace the upper half
        // of an ellipse, from 0.22 r to 0.67 r above the centre. The polygon closes along its flat
        // lower side.
        float a = 3.14159265f + 3.14159265f * i / 32;
        brillo.push_back(c + glm::vec2(std::cos(a) * r * 0.7f, std::sin(a) * r * 0.45f - r * 0.22f));
    }
    l.poligono(brillo, {1, 1, 1, 0.09f});
    // The callback runs twice, first in shadow colour and then in ink, so it should draw the same
    // shape each time. At 0.58 r a corner of the unit box lies about 0.82 r from the centre, still
    // on the coloured disc.
    Trazo sombra(l, c + glm::vec2(0, r * 0.05f), r * 0.58f, {0, 0, 0, 0.45f});
    simbolo(sombra);
    Trazo trazo(l, c, r * 0.58f, tinta);
    simbolo(trazo);
}

// The button base: a light, rounded bar whose 20-texel ends are caps and whose
// middle stretches; it is tinted by the button's colour when drawn.
void base_boton(motor::Lienzo& l) {
    // The extra room below is for the shadow: at a height of 64 the bar spans 2 to 60 and its
    // shadow, 3 lower, ends at 63. The 2 texel margin plus the radius of 16 keeps the curve within
    // the 20-texel caps.
    const motor::Rect r{2, 2, l.tam().x - 4, l.tam().y - 6};
    motor::EstiloCaja sombra;
    sombra.fondo = {0, 0, 0, 0.35f};
    sombra.poner_radio(16);
    l.caja({r.x, r.y + 3, r.ancho, r.alto}, sombra);
    motor::EstiloCaja borde;
    borde.fondo = {0.55f, 0.55f, 0.58f};
    borde.poner_radio(16);
    l.caja(r, borde);
    motor::EstiloCaja cuerpo;
    cuerpo.fondo = {0.86f, 0.86f, 0.88f};
    cuerpo.poner_radio(14);
    // The inset leaves borde showing as an outline; the body's radius is 2 smaller to follow the
    // outer curve.
    const motor::Rect adentro = r.crecido(-2);
    l.caja(adentro, cuerpo);
    // Lit from above: a bright upper half, a darker lower edge.
    motor::EstiloCaja luz;
    luz.fondo = {1, 1, 1, 0.55f};
    luz.radio[0] = luz.radio[1] = 12;
    l.caja({adentro.x + 2, adentro.y + 2, adentro.ancho - 4, adentro.alto * 0.42f}, luz);
    // Starting 14 in from each side, the body's own radius, keeps this strip on the straight part
    // of the lower edge.
    l.rect({adentro.x + 14, adentro.abajo() - 5, adentro.ancho - 28, 3}, {0.6f, 0.6f, 0.64f, 0.8f});
}

// "potion_big" and "potion_hp" share the red; pocion tells them apart by size. Unlisted names come
// out orange.
Color color_pocion(std::string_view n) {
    if (n == "potion_big" || n == "potion_hp") return {0.86f, 0.16f, 0.18f};
    if (n == "potion_mp") return {0.2f, 0.4f, 0.92f};
    if (n == "potion_antidote") return {0.3f, 0.8f, 0.34f};
    if (n == "elixir") return {0.7f, 0.3f, 0.9f};
    return {0.95f, 0.6f, 0.18f};
}

void pocion(motor::Lienzo& l, std::string_view n) {
    const float lado = l.tam().x;
    const bool grande = n == "potion_big";
    // On a side of 100, the big potion is 92 wide and the others 76.
    const float m = grande ? 0.04f : 0.12f;
    const motor::Rect r{lado * m, lado * m, lado * (1 - 2 * m), lado * (1 - 2 * m)};
    const Color c = color_pocion(n);
    // Glass, liquid, cork and gleam.
    dibujar_forma(l, "potion", {r.x + 2, r.y + 4, r.ancho, r.alto}, {0, 0, 0, 0.35f}, {0, 0, 0, 0}, {0, 0, 0, 0.35f});
    // Drawn after the offset dark copy, which then shows only where it sticks out to the right and
    // below.
    dibujar_forma(l, "potion", r, c, mezclar(c, {1, 1, 1, 1}, 0.6f), {0.55f, 0.38f, 0.22f});
    l.disco({r.x + r.ancho * 0.5f, r.y + r.alto * 0.62f}, r.ancho * 0.1f, mezclar(c, {1, 1, 1, 1}, 0.3f), 32);
    if (n == "elixir")
        l.disco({r.x + r.ancho * 0.56f, r.y + r.alto * 0.7f}, r.ancho * 0.06f, {1, 0.9f, 0.4f}, 24);
}

}  // namespace

// The names come from the audio table, so an effect added there also gets an icon and a path.
std::vector<std::string> efectos_con_icono() {
    std::vector<std::string> r;
    for (const auto& e : velmora::Audio::POR_EFECTO) r.emplace_back(e.fx);
    return r;
}

std::vector<std::string> poderes_con_icono() {
    std::vector<std::string> r = efectos_con_icono();
    for (std::string_view p : PODERES_SIN_EFECTO) r.emplace_back(p);
    return r;
}

std::vector<std::string> rutas_iconos() {
    std::vector<std::string> r = {"ui_iconos/base_boton.png"};
    for (std::string_view b : BOTONES) r.push_back("ui_iconos/boton_" + std::string(b) + ".png");
    for (const std::string& fx : poderes_con_icono()) r.push_back("ui_iconos/poder_" + fx + ".png");
    for (std::string_view k : TIPOS_ICONO) r.push_back("ui_iconos/obj_" + std::string(k) + ".png");
    for (std::string_view p : POCIONES) r.push_back("ui_iconos/objeto_" + std::string(p) + ".png");
    return r;
}

bool hacer_iconos(const Contexto& c) {
    Pintor* pintor = Pintor::uno();
    // Without a painter nothing is written and the whole family reports failure.
    if (!pintor) return false;
    bool ok = escribir_imagen(c, "ui_iconos/base_boton.png", pintor->pintar(160, 64, base_boton));
    for (std::string_view b : BOTONES) {
        std::string id(b);
        auto img = pintor->pintar(LADO_BOTON, LADO_BOTON, [&](motor::Lienzo& l) {
            icono_redondo(l, color_boton(id), [&](const Trazo& t) {
                // A missing symbol only logs: the disc is still written and ok is unaffected.
                // Since icono_redondo calls this for both shadow and ink, the warning repeats.
                if (!dibujar_glifo(t, id)) motor::avisar("[generador] sin símbolo para boton_" + id);
            });
        });
        // The write stands to the left of && so that it runs even after an earlier failure; with
        // ok first, one failed file would skip all later ones.
        ok = escribir_imagen(c, "ui_iconos/boton_" + id + ".png", img) && ok;
    }
    for (const std::string& fx : poderes_con_icono()) {
        auto img = pintor->pintar(LADO_BOTON, LADO_BOTON, [&](motor::Lienzo& l) {
            icono_redondo(l, color_poder(fx), [&](const Trazo& t) {
                // dibujar_glifo_poder draws nothing when it returns false, so the generic symbol
                // never lands on top of a partial one.
                if (!dibujar_glifo_poder(t, fx)) dibujar_glifo(t, "poder");
            });
        });
        ok = escribir_imagen(c, "ui_iconos/poder_" + fx + ".png", img) && ok;
    }
    // Kind icons are drawn light and grey: the interface tints them with the item's colour.
    for (std::string_view k : TIPOS_ICONO) {
        auto img = pintor->pintar(LADO_OBJETO, LADO_OBJETO, [&](motor::Lienzo& l) {
            const motor::Rect r{0, 0, l.tam().x, l.tam().y};
            // All three parts get the same translucent black, which turns the shape into a plain
            // silhouette for the shadow.
            dibujar_forma(l, k, {r.x + 2, r.y + 3, r.ancho, r.alto}, {0, 0, 0, 0.4f}, {0, 0, 0, 0.4f}, {0, 0, 0, 0.4f});
            dibujar_forma(l, k, r, {0.86f, 0.86f, 0.86f}, {1, 1, 1}, {0.5f, 0.5f, 0.52f});
        });
        ok = escribir_imagen(c, "ui_iconos/obj_" + std::string(k) + ".png", img) && ok;
    }
    for (std::string_view p : POCIONES)
        ok = escribir_imagen(c, "ui_iconos/objeto_" + std::string(p) + ".png",
                         pintor->pintar(LADO_OBJETO, LADO_OBJETO, [&](motor::Lienzo& l) { pocion(l, p); })) &&
             ok;
    return ok;
}

GEN_FAMILIA_GL("iconos", hacer_iconos);

}  // namespace gen::medios
