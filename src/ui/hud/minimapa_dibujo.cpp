// The minimap's drawing: the small map turned with the camera, what stands
// around it, and the full map north up.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/textura.h"
#include "net/ses.h"
#include "ui/hud/minimapa.h"
#include "ui/marco/estilo.h"

namespace velmora {
using motor::Color;
using motor::Valor;

namespace {
// The same values as VERDE in minimapa.cpp, so a party member's badge matches that player's
// marker; change the two together.
constexpr Color VERDE_GRUPO{0.3f, 0.92f, 0.4f};
constexpr Color LILA_CLAN{0.82f, 0.66f, 1.0f};
constexpr Color ORO{1.0f, 0.84f, 0.3f};
constexpr Color VERDE_PLANTA{0.35f, 1.0f, 0.45f};
constexpr float PI = std::numbers::pi_v<float>;

// Screen y grows downwards, so a positive angle turns clockwise: (0, -1) turned by pi / 2 becomes
// (1, 0), which puts north on the right. en_pequeno() uses the same formula.
glm::vec2 girar(glm::vec2 v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Cuts whole UTF-8 characters, because half of one would not draw as a letter. The first byte
// tells the length: "ñandú" starts with 0xC3 and gives two bytes. Only ASCII is put in upper case,
// so "ana" gives "A" but "ñandú" stays "ñ".
std::string inicial(const std::string& n) {
    if (n.empty()) return "?";
    const unsigned char c = static_cast<unsigned char>(n[0]);
    if (c < 0x80) return std::string(1, static_cast<char>(std::toupper(c)));
    std::size_t largo = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : 2;
    return n.substr(0, std::min(largo, n.size()));
}
}  // namespace

// The offset moved onto the square's edge: scaled so its larger coordinate is the limit.
glm::vec2 Minimapa::_al_borde(glm::vec2 off, float limite) const {
    // Both coordinates shrink by one factor, which keeps the direction: (164, 41) with a limit of
    // 82 becomes (82, 20.5). An offset already inside comes back unchanged, so callers need not
    // test first.
    const float m = std::max(std::abs(off.x), std::abs(off.y));
    return m > limite && m > 0 ? off * (limite / m) : off;
}

void Minimapa::al_dibujar(motor::Lienzo& l) {
    // The canvas has the last word on the size: the squares are worked out again before anything
    // is placed by them.
    if (l.tam() != _tam && l.tam().x > 0 && l.tam().y > 0) medir(l.tam());
    poner_orden(_grande ? ORDEN_GRANDE : ORDEN_PEQUENO);
    if (_bytes.empty()) return;
    // Until a GL context exists the flag stays set and the upload is tried again on the next
    // drawing. Nearest filtering keeps each tile a sharp block instead of blending it with its
    // neighbours.
    if ((_textura_vieja || !_textura) && motor::hay_contexto_gl()) {
        motor::OpcionesTextura op;
        op.filtro = motor::FiltroTextura::CERCANO;
        _textura = motor::Textura::desde_bytes(_ancho, _alto, motor::FormatoPixel::RGB8, _bytes.data(), op);
        _textura_vieja = false;
    }
    if (_grande) {
        _dibujar_grande(l);
        return;
    }
    // The small map is centred on the hero and has no centre without one. The full map above does
    // not need the hero and just leaves out the arrow.
    if (!heroe.get()) return;
    // The surroundings go first: their panel reaches under the square and would cover the picture
    // if drawn after it. They also lie outside the square, so they must be drawn without its clip.
    _alrededor(l);
    _dibujar_pequeno(l);
}

void Minimapa::_dibujar_pequeno(motor::Lienzo& l) {
    const float s = _s, lado = LADO * s, k = lado / CASILLAS_VISTAS, a = giro();
    const glm::vec2 c = _pequeno.centro(), p = _pos_heroe();
    l.recortar(_pequeno);
    l.rect(_pequeno, {0.02f, 0.03f, 0.04f, 1});
    // The picture within 33 tiles of the hero, drawn in tile units around it.
    const float r = 0.75f * CASILLAS_VISTAS;
    // Cut to the map's own tiles: a hero at x = 10 on a wide map gets columns 0 to 43. Beyond the
    // map the dark background shows, and a hero far outside leaves an empty range, which the test
    // below skips.
    const float x0 = std::max(0.0f, p.x - r), y0 = std::max(0.0f, p.y - r);
    const float x1 = std::min(static_cast<float>(_ancho), p.x + r), y1 = std::min(static_cast<float>(_alto), p.y + r);
    if (x1 > x0 && y1 > y0) {
        // With the origin at the square's centre and one unit a tile, the target rectangle is the
        // source rectangle minus the hero's position, so the hero's own point falls on the centre.
        l.poner_transformacion(c, a, {k, k});
        l.textura_region(_textura, {x0 - p.x, y0 - p.y, x1 - x0, y1 - y0}, {x0, y0, x1 - x0, y1 - y0});
        l.quitar_transformacion();
    }
    const float medio = lado / 2;
    for (const Marcador& m : marcadores()) {
        const glm::vec2 off = en_pequeno(m.p) - c;
        // A marker within 3 * s of the side or beyond it is dropped, unless it is the hidden one,
        // which slides to the edge and still shows its direction.
        const bool fuera = std::abs(off.x) > medio - 3 * s || std::abs(off.y) > medio - 3 * s;
        if (fuera && !m.escondido) continue;
        l.disco(c + (fuera ? _al_borde(off, medio - 3 * s) : off), m.radio * s, m.color);
    }
    // (-1, -1) means no destination. A far one is held at the edge as a pointer, so the star is
    // always in view while a destination is set.
    if (destino.x != -1 || destino.y != -1) _estrella(l, c + _al_borde(en_pequeno(destino) - c, medio - 6 * s), 6 * s);
    _brujula(l, {_pequeno.derecha() - 21 * s, _pequeno.y + 21 * s}, 9 * s, a);
    if (plantas)
        for (const auto& [t, lista] : plantas()) {
            if (!lista) continue;
            const glm::vec2 off = en_pequeno(glm::vec2(t)) - c;
            if (std::abs(off.x) > medio - 4 * s || std::abs(off.y) > medio - 4 * s) continue;
            Estilo::_rombo(l, c + off, 2.6f * s, VERDE_PLANTA);
        }
    for (const Miembro& m : miembros()) {
        if (m.mapa != mapa_actual) continue;
        const glm::vec2 off = en_pequeno(m.p) - c;
        // The 9 * s left free is the length of the pointer drawn beyond the badge, so its tip
        // reaches the square's side at most and is not clipped.
        const float lim = medio - 9 * s;
        if (std::abs(off.x) > lim || std::abs(off.y) > lim) {
            const glm::vec2 b = _al_borde(off, lim);
            // The floor on the length avoids a division by zero.
            const glm::vec2 d = off / std::max(1e-3f, std::sqrt(off.x * off.x + off.y * off.y));
            const glm::vec2 lado_d{-d.y, d.x};
            const glm::vec2 punta = b + d * (9 * s);
            // The base lies 5 * s from the badge's centre and the badge, drawn afterwards, covers
            // it; only the tip sticks out.
            const glm::vec2 tri[3] = {c + punta, c + b + d * (5 * s) + lado_d * (3 * s),
                                      c + b + d * (5 * s) - lado_d * (3 * s)};
            l.poligono(tri, m.grupo ? VERDE_GRUPO : LILA_CLAN);
            _miembro(l, c + b, 5.5f * s, m);
        } else {
            _miembro(l, c + off, 5.5f * s, m);
        }
    }
    const Valor llamado = _yo().dic("clan").dic("call");
    if (!llamado.vacio() && llamado.texto("map") == mapa_actual) {
        const glm::vec2 q{static_cast<float>(llamado.entero("x", 0)) + 0.5f,
                          static_cast<float>(llamado.entero("y", 0)) + 0.5f};
        _bandera(l, c + _al_borde(en_pequeno(q) - c, medio - 6 * s) + glm::vec2{0, 6 * s}, 7 * s);
    }
    // The facing is turned by the same angle as the picture, so the arrow agrees with the ground
    // under it. Coming last, it stays above the badges.
    _flecha(l, c, 8 * s, girar(_frente_heroe(), a));
    l.quitar_recorte();
}

void Minimapa::_alrededor(motor::Lienzo& l) {
    const float s = _s;
    l.caja(_pequeno.crecido(4 * s), Estilo::panel(false, false));
    // The hook comes first, then the running session; with neither the count is 0 and the line is
    // left out.
    const std::int64_t n = conectados ? conectados() : (Ses::uno() ? Ses::uno()->conectados : 0);
    if (n > 0) {
        const std::string t = std::to_string(n) + " en línea";
        const int tam = static_cast<int>(15 * s);
        const float w = motor::medir_texto(*_fuente, t, tam);
        const glm::vec2 pos{_pequeno.derecha() - w, _pequeno.y - 8 * s};
        l.disco({pos.x - 8 * s, pos.y - 5 * s}, 4 * s, {0.3f, 0.9f, 0.4f});
        Estilo::texto(l, *_fuente, tam, pos, t, Estilo::TEXTO);
    }
    float y = _pequeno.abajo() + 22 * s;
    const int tam = static_cast<int>(12 * s);
    const Valor llamado = _yo().dic("clan").dic("call");
    if (!llamado.vacio() && llamado.texto("map") != mapa_actual) {
        _bandera(l, {_pequeno.x + 5 * s, y - 4 * s}, 5 * s);
        Estilo::texto(l, *_fuente, tam, {_pequeno.x + 14 * s, y},
                      "Llamado del clan: " + _nombre_mapa(llamado.texto("map")), Estilo::TEXTO, false,
                      _pequeno.ancho - 14 * s);
        y += 17 * s;
    }
    int puestos = 0;
    for (const Miembro& m : miembros()) {
        // The complement of the test in _dibujar_pequeno(): a member gets either a badge on the
        // map or a row here. Rows stop at four, and a call from another map takes the first place
        // and pushes them down by 17 * s.
        if (m.mapa == mapa_actual || puestos >= 4) continue;
        l.disco({_pequeno.x + 5 * s, y - 4 * s}, 3.5f * s, m.grupo ? VERDE_GRUPO : LILA_CLAN);
        Estilo::texto(l, *_fuente, tam, {_pequeno.x + 14 * s, y}, m.nombre + " · " + _nombre_mapa(m.mapa),
                      Estilo::TEXTO, false, _pequeno.ancho - 14 * s);
        y += 17 * s;
        puestos++;
    }
}

void Minimapa::_dibujar_grande(motor::Lienzo& l) {
    const float s = _s;
    l.rect({0, 0, _tam.x, _tam.y}, {0, 0, 0, 0.55f});
    const Rect img = rect_imagen();
    const float k = k_grande();
    l.caja(img.crecido(8 * s), Estilo::panel(false, true));
    l.textura_region(_textura, img, {0, 0, static_cast<float>(_ancho), static_cast<float>(_alto)});
    const glm::vec2 o{img.x, img.y};
    // Tile to screen is o + p * k, the inverse of what tomar() does with a press; the two must
    // change together. The floor of 2 pixels keeps dots visible at small scales. Nothing is moved
    // to an edge, since the whole map is in view.
    for (const Marcador& m : marcadores()) l.disco(o + m.p * k, std::max(2.0f, m.radio * s), m.color);
    if (destino.x != -1 || destino.y != -1) _estrella(l, o + destino * k, 9 * s);
    if (heroe.get()) _flecha(l, o + _pos_heroe() * k, 11 * s, _frente_heroe());
    _brujula(l, {img.derecha() - 34 * s, img.y + 34 * s}, 26 * s, 0);
    for (const Miembro& m : miembros()) {
        if (m.mapa != mapa_actual) continue;
        const glm::vec2 c = o + m.p * k;
        _miembro(l, c, 7 * s, m);
        Estilo::texto(l, *_fuente, static_cast<int>(13 * s), {c.x, c.y - 11 * s}, m.nombre, Estilo::TEXTO, true);
    }
    const Valor llamado = _yo().dic("clan").dic("call");
    if (!llamado.vacio() && llamado.texto("map") == mapa_actual)
        _bandera(l,
                 o + glm::vec2{static_cast<float>(llamado.entero("x", 0)) + 0.5f,
                               static_cast<float>(llamado.entero("y", 0)) + 0.5f} *
                         k,
                 12 * s);
    Estilo::texto(l, *_fuente, static_cast<int>(15 * s), {_tam.x / 2, img.abajo() + 30 * s},
                  "Tocá un lugar del mapa para ir caminando · tocá afuera para cerrar", Estilo::TEXTO_SUAVE, true);
}

// ------------------------------------------------------------------ shapes

void Minimapa::_brujula(motor::Lienzo& l, glm::vec2 c, float r, float a) {
    l.disco(c, r, {0.06f, 0.07f, 0.09f, 0.88f});
    l.circulo(c, r, ORO, std::max(1.0f, 0.14f * r), 24, true);
    // The angle is the one the map is drawn with, so the needle keeps pointing to the map's north;
    // the full map passes 0.
    const glm::vec2 norte = girar({0, -1}, a), lado = girar({1, 0}, a);
    const glm::vec2 n[3] = {c + norte * (0.82f * r), c + lado * (0.24f * r), c - lado * (0.24f * r)};
    const glm::vec2 sur[3] = {c - norte * (0.82f * r), c - lado * (0.24f * r), c + lado * (0.24f * r)};
    l.poligono(n, Color{0.92f, 0.2f, 0.16f});
    l.poligono(sur, Color{0.85f, 0.85f, 0.8f});
    const int tam = std::max(6, static_cast<int>(0.9f * r));
    const struct {
        const char* letra;
        glm::vec2 dir;
        Color color;
    } letras[4] = {{"N", {0, -1}, {1.0f, 0.3f, 0.25f}},
                   {"S", {0, 1}, Estilo::TEXTO},
                   {"E", {1, 0}, Estilo::TEXTO},
                   {"O", {-1, 0}, Estilo::TEXTO}};
    for (const auto& le : letras) {
        // Only the letters' places turn around the disc; the letters stay upright. The 0.36 * tam
        // shift sets them vertically about their point.
        const glm::vec2 p = c + girar(le.dir, a) * (1.62f * r);
        Estilo::texto(l, *_fuente, tam, {p.x, p.y + 0.36f * static_cast<float>(tam)}, le.letra, le.color, true);
    }
}

void Minimapa::_flecha(motor::Lienzo& l, glm::vec2 c, float tam, glm::vec2 dir) {
    const float largo = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // A facing with almost no horizontal part has no usable direction, and dividing by its length
    // could give NaN; the arrow then points up.
    dir = largo < 1e-3f ? glm::vec2{0, -1} : dir / largo;
    const glm::vec2 lado{-dir.y, dir.x};
    // Tip, right wing, notch, left wing. With tam = 10 and dir = (0, -1) these are (0, -10), (7.5,
    // 7), (0, 3) and (-7.5, 7) from c. Scaling them by 1.3 gives the dark outline, which is drawn
    // first so that the white lies on top.
    const glm::vec2 p[4] = {c + dir * tam, c - dir * (0.7f * tam) + lado * (0.75f * tam), c - dir * (0.3f * tam),
                            c - dir * (0.7f * tam) - lado * (0.75f * tam)};
    glm::vec2 borde[4];
    for (int i = 0; i < 4; i++) borde[i] = c + (p[i] - c) * 1.3f;
    l.poligono(borde, Color{0.05f, 0.05f, 0.07f, 0.9f});
    l.poligono(p, Color{1, 1, 1});
}

void Minimapa::_estrella(motor::Lienzo& l, glm::vec2 c, float r) {
    glm::vec2 p[10];
    for (int i = 0; i < 10; i++) {
        // Ten points, 36 degrees apart, starting at the top. Even ones lie on the full radius and
        // odd ones at 0.45 of it, which makes five tips.
        const float ang = -PI / 2 + static_cast<float>(i) * PI / 5;
        const float rr = i % 2 == 0 ? r : 0.45f * r;
        p[i] = c + glm::vec2{std::cos(ang), std::sin(ang)} * rr;
    }
    l.poligono(p, ORO);
}

void Minimapa::_bandera(motor::Lienzo& l, glm::vec2 c, float tam) {
    // The pulse is squeezed into 0.5 to 1, so the halo never vanishes: its radius runs from 1.35
    // to 1.6 times tam and its opacity from 0.28 to 0.38.
    const float halo = static_cast<float>(0.5 + 0.5 * _pulso());
    l.disco(c, tam * (1.1f + 0.5f * halo), {1.0f, 0.2f, 0.15f, 0.18f + 0.2f * halo});
    l.linea(c + glm::vec2{-0.4f * tam, 0.8f * tam}, c + glm::vec2{-0.4f * tam, -0.9f * tam}, {0.9f, 0.88f, 0.8f},
            std::max(1.0f, 0.16f * tam));
    const glm::vec2 tela[3] = {c + glm::vec2{-0.4f * tam, -0.9f * tam}, c + glm::vec2{0.7f * tam, -0.55f * tam},
                               c + glm::vec2{-0.4f * tam, -0.2f * tam}};
    l.poligono(tela, Color{0.95f, 0.18f, 0.14f});
}

void Minimapa::_miembro(motor::Lienzo& l, glm::vec2 c, float r, const Miembro& m) {
    // The white rim adds 0.3 * r, at least one pixel, so a badge is wider than r: 5.5 becomes
    // 7.15.
    l.disco(c, r + std::max(1.0f, 0.3f * r), {1, 1, 1, 0.95f});
    l.disco(c, r, m.grupo ? VERDE_GRUPO : LILA_CLAN);
    const int tam = std::max(6, static_cast<int>(1.3f * r));
    Estilo::texto(l, *_fuente, tam, {c.x, c.y + 0.36f * static_cast<float>(tam)}, inicial(m.nombre),
                  {0.05f, 0.05f, 0.07f}, true);
}

}  // namespace velmora
