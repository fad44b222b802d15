// Name plates over the snapshot's actors, their speech bubbles, and the
// labels of loot on the ground. Every point is culled (behind the camera,
// off screen, too far) before any text is measured; a label that would meet
// a HUD control, or whose point the world hides, is left out.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "motor/base/cadenas.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/escena3d/camara3d.h"
#include "ui/hud/hud.h"
#include "ui/marco/estilo.h"

namespace velmora {
using motor::Color;
using motor::Lienzo;
using motor::Rect;

namespace {

// The level text of figures that are not monsters, whatever the difference in level.
constexpr Color NIVEL_OTRO{0.72f, 0.86f, 1.0f};

// The level colour of a monster against the own level and resets (worked
// out in reals: the server's numbers may be any whole number).
Color color_nivel_monstruo(int nivel, std::int64_t propio, std::int64_t resets) {
    // Each own reset weighs as 60 levels. With own level 100 and one reset the reference is 160: a
    // level 170 monster gives d = 10 and red, 163 gives 3 and orange, 145 gives -15 and grey, and
    // what lies between -15 and 3 gets the pale last colour. The test for 10 must stay before the
    // one for 3, which would also accept it.
    const double d = static_cast<double>(nivel) - (static_cast<double>(propio) + 60.0 * static_cast<double>(resets));
    if (d >= 10) return {1.0f, 0.38f, 0.32f};
    if (d >= 3) return {1.0f, 0.7f, 0.3f};
    if (d <= -15) return {0.62f, 0.64f, 0.68f};
    return {0.94f, 0.94f, 0.86f};
}

}  // namespace

void Hud::decir_sobre(std::int64_t id, std::string_view texto, double segundos) {
    // One saying per id: a new one replaces the text and the end time of the last. The clock
    // counts milliseconds, so 2.5 seconds add 2500.
    _dichos[id] = {std::string(texto), _ahora() + static_cast<std::int64_t>(segundos * 1000.0)};
}

void Hud::_placas(Lienzo& l, const motor::Camara3D& cam) {
    const std::int64_t ahora = _ahora();
    // Ended sayings go before the early return below, so they are cleared even while `entidades`
    // is unset.
    std::erase_if(_dichos, [&](const auto& d) { return ahora > d.second.fin; });
    if (!entidades) return;
    const float e = _escala;
    const glm::vec3 ojo = cam.posicion_global();
    // Without an own record, monsters are coloured as for level 1 with no resets.
    std::int64_t propio = 1, resets = 0;
    if (const motor::Valor* y = _yo()) {
        propio = y->entero("level", 1);
        resets = y->entero("resets", 0);
    }
    const motor::Fuente& f = *_fuente;
    const std::size_t n = entidades->cuantos();
    ActorHud a;
    for (std::size_t i = 0; i < n; i++) {
        if (!entidades->actor(i, a) || !a.con_figura || !a.visible) continue;
        // The anchor stands over the head and follows the figure's vertical scale: at escala_y 2
        // it is 3.5 units above the position, plus alto_extra.
        const glm::vec3 ancla = a.pos + glm::vec3(0, 1.75f * a.escala_y + a.alto_extra, 0);
        const float dist = glm::length(ancla - ojo);
        if (dist > 46.0f) continue;
        glm::vec2 p;
        if (!_proyectar(cam, ancla, p)) continue;
        // The margin lets a plate slide out over the edge instead of vanishing when its centre
        // leaves the screen.
        if (p.x < -120 || p.x > _tam.x + 120 || p.y < -60 || p.y > _tam.y + 60) continue;
        if (p.x < 250 * e && p.y < 95 * e) continue;  // the own panel's corner
        // Full size up to 24 units, then shrinking in a line: at 35 units 1 - 11/22 = 0.5. From
        // about 38 units on it stays at 0.35, until the cut at 46.
        const float s = std::clamp(1.0f - (dist - 24.0f) / 22.0f, 0.35f, 1.0f);
        const bool elegido = a.id == _blanco;
        const float w = (elegido ? 96.0f : 74.0f) * e * s;
        // The plate with its name and title above the bar.
        const float ancho = std::max(w, 150.0f * e * s);
        if (_sobre_controles({p.x - ancho / 2, p.y - 40.0f * e * s, ancho, 46.0f * e * s})) continue;
        // Asked after the other rejections, so the world is tested just for plates that would
        // otherwise be drawn.
        if (_tapado(ancla)) continue;
        Estilo::barra(l, {p.x - w / 2, p.y, w, 5 * e * s}, std::clamp(a.hp, 0.0f, 1.0f),
                      a.mob ? Estilo::ENEMIGO : Estilo::ALIADO, {0, 0, 0, 0.55f});
        // Drawn before the name test below, so a nameless actor, or one too far for its name, can
        // still be seen speaking.
        if (auto d = _dichos.find(a.id); d != _dichos.end()) _burbuja(l, p, d->second.txt);
        // The selected target keeps its name out to the 46 unit cut; others lose it at 26.
        if (a.nombre.empty() || !(elegido || dist < 26.0f)) continue;
        const int tf = static_cast<int>(std::clamp(13 * e * s, static_cast<float>(Estilo::LETRA_MIN), 20.0f));
        if (!a.titulo.empty() && !a.mob) {
            const std::string nombre = nombre_titulo ? nombre_titulo(a.titulo) : motor::en_palabras(a.titulo);
            const int tt = std::max(Estilo::LETRA_MIN, static_cast<int>(0.85f * static_cast<float>(tf)));
            Estilo::texto(l, f, tt, {p.x, p.y - 5 * e - 1.15f * static_cast<float>(tf)}, "« " + nombre + " »",
                          {1.0f, 0.8f, 0.36f}, true);
        }
        const Color cn = elegido ? Estilo::BORDE_VIVO : Estilo::TEXTO;
        const float y = p.y - 5 * e;
        // No level to show: the name is centred alone.
        if (a.nivel <= 0) {
            Estilo::texto(l, f, tf, {p.x, y}, a.nombre, cn, true);
            continue;
        }
        const std::string nv = motor::fmt("  Nv %d", a.nivel);
        const float wn = motor::medir_texto(f, a.nombre, tf), wv = motor::medir_texto(f, nv, tf);
        // Name and level have different colours, so they are two texts centred as one. Widths 60
        // and 30 around x = 400 start the name at 355 and the level at 415.
        const float x0 = p.x - (wn + wv) / 2;
        Estilo::texto(l, f, tf, {x0, y}, a.nombre, cn);
        Estilo::texto(l, f, tf, {x0 + wn, y}, nv, a.mob ? color_nivel_monstruo(a.nivel, propio, resets) : NIVEL_OTRO);
    }
}

void Hud::_burbuja(Lienzo& l, glm::vec2 p, const std::string& txt) {
    const float e = _escala;
    const motor::Fuente& f = *_fuente;
    const int tf = Estilo::letra(14, e);
    const float limite = 230 * e;
    std::vector<std::string> lineas;
    std::string actual;
    std::size_t i = 0;
    // Greedy wrapping by words. A run of spaces gives j == i and adds nothing, so repeated spaces
    // collapse and a text of spaces alone ends with no lines and no bubble.
    while (i < txt.size()) {
        std::size_t j = txt.find(' ', i);
        if (j == std::string::npos) j = txt.size();
        if (j > i) {
            const std::string_view palabra(txt.data() + i, j - i);
            std::string junta = actual.empty() ? std::string(palabra) : actual + " " + std::string(palabra);
            // The `actual` test keeps an empty line from being pushed when a single word is wider
            // than the limit; that word stays whole and the box grows to fit it.
            if (!actual.empty() && motor::medir_texto(f, junta, tf) > limite) {
                lineas.push_back(std::move(actual));
                actual.assign(palabra);
            } else {
                actual = std::move(junta);
            }
        }
        i = j + 1;
    }
    if (!actual.empty()) lineas.push_back(std::move(actual));
    if (lineas.empty()) return;
    float W = 0;
    for (const std::string& ln : lineas) W = std::max(W, motor::medir_texto(f, ln, tf));
    // Two lines of size 14 at e = 1 need 2 * 14 * 1.25 + 12 = 47 of height.
    const float H = static_cast<float>(lineas.size()) * static_cast<float>(tf) * 1.25f + 12 * e;
    // The box grows upwards: its bottom stays 26 * e over the point however many lines there are,
    // which leaves room for the tail and the name.
    const Rect caja{p.x - W / 2 - 10 * e, p.y - 26 * e - H, W + 20 * e, H};
    if (_sobre_controles(caja)) return;
    const Color fondo{0.98f, 0.96f, 0.9f, 0.94f};
    motor::EstiloCaja c;
    c.fondo = fondo;
    c.poner_radio(std::floor(10 * e));
    c.poner_borde(std::max(1.0f, std::floor(1.5f * e)));
    c.color_borde = {0.55f, 0.42f, 0.22f};
    l.caja(caja, c);
    // The tail's upper side lies on the box's bottom edge and has the same fill, so both read as
    // one shape.
    const glm::vec2 cola[3] = {{p.x - 7 * e, caja.abajo()}, {p.x + 7 * e, caja.abajo()}, {p.x, caja.abajo() + 9 * e}};
    l.poligono(cola, fondo);
    for (std::size_t k = 0; k < lineas.size(); k++)
        Estilo::texto(l, f, tf,
                      {p.x, caja.y + 6 * e + static_cast<float>(tf) * (1 + 1.25f * static_cast<float>(k)) - 2 * e},
                      lineas[k], {0.18f, 0.13f, 0.08f}, true);
}

void Hud::_carteles(Lienzo& l, const motor::Camara3D& cam) {
    if (!carteles) return;
    const std::vector<Botin::Cartel> lista = carteles();
    const float e = _escala;
    const glm::vec3 ojo = cam.posicion_global();
    const motor::Fuente& f = *_fuente;
    for (const Botin::Cartel& c : lista) {
        if (glm::length(c.pos - ojo) > 26.0f) continue;
        glm::vec2 p;
        if (!_proyectar(cam, c.pos, p)) continue;
        if (p.x < -80 || p.x > _tam.x + 80 || p.y < -40 || p.y > _tam.y + 40) continue;
        Color col{0.86f, 0.84f, 0.64f};
        // A colour that does not parse leaves the default in place.
        if (c.col.starts_with("#"))
            if (auto h = Color::desde_hex(c.col)) col = h->mezcla({1, 1, 1, 1}, 0.25f);
        const int tf = static_cast<int>(std::clamp(13 * e, static_cast<float>(Estilo::LETRA_MIN), 18.0f));
        std::string txt = c.txt;
        // A known category goes before the item's own colour and puts its prefix in front. This
        // must happen before the text is measured, or the box would be too narrow.
        if (const Botin::Categoria* cat = c.cat.empty() ? nullptr : Botin::categoria_de(c.cat)) {
            txt = std::string(cat->prefijo) + txt;
            col = cat->color;
        }
        const float w = motor::medir_texto(f, txt, tf);
        const Rect caja{p.x - w / 2 - 6, p.y - static_cast<float>(tf), w + 12, static_cast<float>(tf) + 6};
        if (_sobre_controles(caja) || _sobre_propio(caja) || _tapado(c.pos)) continue;
        l.rect(caja, {0, 0, 0, 0.45f});
        Estilo::texto(l, f, tf, p, txt, col, true);
    }
}

}  // namespace velmora
