/*
 * Shows the guide: a column of section buttons and, beside it, the chosen section as a list of
 * blocks. abrir_guia and elegir set solapa, _armar turns it into _bloques through
 * SeccionesGuia::armar, and _cuerpo lays these out from _desde on, asking _alto for a block's
 * height before _dibujar paints it. Pictures are requested while blocks are measured and drawn, so
 * a section's downloads start as its blocks come into view. procesar delivers the finished ones,
 * and their callback asks for a redraw.
 */
#include "ui/pantallas/guia.h"

#include <algorithm>
#include <cmath>

#include "core/catalogo/elenco.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/gpu/textura.h"
#include "ui/pantallas/guia_secciones.h"

namespace velmora {
using motor::Valor;

namespace {
constexpr motor::Color ORO_TITULO{1.0f, 0.86f, 0.46f};
constexpr motor::Color PUNTO{1.0f, 0.78f, 0.36f};
}  // namespace

// The position in this table is the section number used by solapa, elegir, --solapa= and the
// buttons, so reordering rows changes what those numbers open. Each clave must match a branch of
// SeccionesGuia::armar; an unmatched one gives an empty section.
const Guia::Seccion Guia::SECCIONES[SECCIONES_N] = {
    {"inicio", "Primeros pasos"},
    {"novedades", "Novedades"},
    {"camino", "El camino al poder"},
    {"clase", "Tu clase"},
    {"alas", "Alas y capas"},
    {"sets", "Sets"},
    {"cazar", "Dónde cazar"},
    {"npc", "La ciudad"},
    {"mejoras", "Joyas y mejoras"},
    {"eventos", "Eventos"},
    {"asedio", "El Asedio de Derivud"},
    {"pvp", "Duelos y PK"},
    {"vip", "VIP y gemas"},
    {"clanes", "Clanes"},
    {"party", "Party"},
    {"amigos", "Amigos y comercio"},
    {"comida", "Comida y plantas"},
    {"diarios", "Premios de todos los días"},
    {"avisos", "Avisos al celular"},
    {"historia", "Historia"},
};

Guia::Guia() : Pantalla("guia") {
    titulo = "Guía";
    ancho_base = 960;
    alto_base = 680;
    catalogo = [] {
        const Elenco* e = Elenco::uno();
        return e ? e->guia() : Valor::nuevo_dic();
    };
    // The loader is a member and cannot be copied or moved, so the captured this stays the panel
    // that owns it.
    _imagenes.llego = [this] { redibujar(); };
}

void Guia::abrir_guia(const Valor& me) {
    _yo = me.es_dic() ? me : Valor::nuevo_dic();
    int s = 0;
    // The last matching argument wins. The prefix is 9 characters long, hence the + 9;
    // "--solapa=4" gives 4 ("alas"), and text that is not a number gives 0.
    for (const std::string& a : Estilo::dispositivo().argumentos)
        if (a.rfind("--solapa=", 0) == 0) s = std::atoi(a.c_str() + 9);
    // A number that names no section shows the first.
    solapa = (s >= 0 && s < SECCIONES_N) ? s : 0;
    abrir();
    _armar();
}

// Clamps to the nearest section, unlike the start argument: 20 gives 19 ("historia") here, but 0
// in abrir_guia.
void Guia::elegir(int seccion) {
    solapa = std::clamp(seccion, 0, SECCIONES_N - 1);
    _armar();
}

void Guia::_armar() {
    const Valor cat = catalogo ? catalogo() : Valor::nuevo_dic();
    // The blocks are a snapshot of the catalogue and the player record; later changes to either
    // show only after the next _armar.
    _bloques = SeccionesGuia::armar(SECCIONES[std::clamp(solapa, 0, SECCIONES_N - 1)].clave, cat, _yo);
    _desde = 0;
    redibujar();
}

// Leaves solapa alone, so the highlighted button does not change, and the next _armar replaces
// these blocks. Anything but a list shows as an empty section.
void Guia::mostrar_bloques(const Valor& b) {
    _bloques = b.es_lista() ? b : Valor::nueva_lista();
    _desde = 0;
    redibujar();
}

void Guia::_accion(const std::string& accion, const Valor& dato) {
    if (accion == "seccion") {
        elegir(dato.a_int());
    } else if (accion == "abajo_guia") {
        // May step past the end; _cuerpo clamps _desde before using it.
        _desde++;
        redibujar();
    }
}

void Guia::entrada_capa(motor::Evento& e) {
    // The wheel down stops at the last block; the rest is the frame's.
    if (e.tipo == motor::TipoEvento::RUEDA && e.dy < 0 && visible_en_arbol() && !Estilo::eco(e)) {
        _desde = std::min(_desde + 1, std::max(0, static_cast<int>(_bloques.tam()) - 1));
        redibujar();
        e.marcar_manejado();
        return;
    }
    Pantalla::entrada_capa(e);
}

void Guia::procesar(double delta) {
    // Downloads finish while the guide is hidden too.
    _imagenes.bombear();
    Pantalla::procesar(delta);
}

// ------------------------------------------------------------------ drawing

void Guia::_cuerpo(const Rect& r) {
    const float e = _escala;
    // Rows shrink so that all twenty fit the height: at scale 1 and 620 high, 620 / 20 = 31 per
    // row, a button of 25 and a gap of 6.
    const float h = std::min(46 * e, r.alto / SECCIONES_N);
    for (int i = 0; i < SECCIONES_N; i++)
        boton({r.x, r.y + static_cast<float>(i) * h, 200 * e, h - 6 * e}, SECCIONES[i].titulo, "seccion",
              i == solapa ? Color{0.3f, 0.42f, 0.62f} : Color{0.22f, 0.24f, 0.3f}, i, 14);
    const Rect caja_t{r.x + 216 * e, r.y, r.ancho - 216 * e, r.alto};
    caja(caja_t);
    const int n = static_cast<int>(_bloques.tam());
    _desde = std::clamp(_desde, 0, std::max(0, n - 1));
    // The text ends 54 units from the box's right edge and the arrows begin 42 from it, so they
    // never overlap, whether or not the arrows are shown.
    const float x = caja_t.x + 16 * e, ancho = caja_t.ancho - 70 * e, limite = caja_t.abajo() - 10 * e;
    float y = caja_t.y + 10 * e;
    _ultimo = -1;
    for (int i = _desde; i < n; i++) {
        const Valor b = _bloques.en(static_cast<std::size_t>(i));
        const float alto = _alto(b, ancho);
        if (y + alto > limite && i != _desde) break;
        _dibujar(b, x, y, ancho);
        y += alto;
        _ultimo = i;
    }
    // With 12 blocks, _desde 3 and block 7 the last that fits, 7 < 11 offers "▼". An empty section
    // leaves _ultimo at -1 and offers nothing.
    _mas_abajo = _ultimo >= 0 && _ultimo < n - 1;
    if (_desde == 0 && !_mas_abajo) return;
    const Color gris{0.26f, 0.28f, 0.36f};
    const float bx = caja_t.derecha() - 42 * e;
    boton({bx, caja_t.y + 6 * e, 34 * e, 30 * e}, "▲", _desde > 0 ? "arriba" : "", gris);
    boton({bx, caja_t.abajo() - 36 * e, 34 * e, 30 * e}, "▼", _mas_abajo ? "abajo_guia" : "", gris);
}

// Fits the picture to 150 units of height, then to the width if that is too wide: at scale 1 a 300
// × 200 picture becomes 225 × 150, or 180 × 120 in a width of 180. {-1, -1} means there is no
// usable picture, and asking may have started its download.
glm::vec2 Guia::_medida_imagen(const Valor& ref, float ancho) {
    const float e = _escala;
    const auto t = _imagenes.imagen(ref.en(1).a_texto(), ref.en(2).a_texto());
    if (!t || t->ancho() <= 0 || t->alto() <= 0) return {-1, -1};
    const float r = static_cast<float>(t->ancho()) / static_cast<float>(t->alto());
    glm::vec2 m{150 * e * r, 150 * e};
    if (m.x > ancho) m = {ancho, ancho / r};
    return m;
}

float Guia::_alto(const Valor& b, float ancho) {
    const float e = _escala;
    const std::string k = b.en(0).a_texto();
    if (k == "img") {
        const glm::vec2 m = _medida_imagen(b, ancho);
        return m.y < 0 ? 160 * e : m.y + 10 * e;
    }
    if (k == "imgs") {
        const std::size_t n = b.en(1).tam();
        // A row without pictures adds nothing.
        if (n == 0) return 0;
        // Must stay the same formula as in _fila_imagenes, or rows overlap what follows. At scale
        // 1 in a width of 500, four cells are held to 96, while five get (500 - 32) / 5 = 93.6.
        const float s = std::min(96 * e, (ancho - 8 * e * static_cast<float>(n - 1)) / static_cast<float>(n));
        return s + 26 * e;
    }
    const bool vineta = k == "i" || k == "d";
    const float tam = k == "h" ? 20 : 15;
    return alto_parrafo(ancho - (vineta ? 18 * e : 0), b.en(1).a_texto(), tam) + (k == "h" ? 8 : 2) * e;
}

void Guia::_dibujar(const Valor& b, float x, float y, float ancho) {
    const float e = _escala;
    const std::string k = b.en(0).a_texto();
    if (k == "img") {
        const glm::vec2 m = _medida_imagen(b, ancho);
        if (m.y < 0) {
            if (_lienzo) _lienzo->rect({x, y + 4 * e, 210 * e, 150 * e}, {1, 1, 1, 0.04f});
            return;
        }
        if (_lienzo) _lienzo->textura(_imagenes.imagen(b.en(1).a_texto(), b.en(2).a_texto()), {x, y + 4 * e, m.x, m.y});
        return;
    }
    if (k == "imgs") return _fila_imagenes(b.en(1), x, y, ancho);
    const std::string t = b.en(1).a_texto();
    if (k == "h") {
        parrafo(x, y + 6 * e, ancho, t, 20, ORO_TITULO);
        return;
    }
    if (k == "i" || k == "d") {
        const Color c = k == "d" ? Estilo::CURA : Estilo::TEXTO;
        if (_lienzo) _lienzo->disco({x + 6 * e, y + 11 * e}, 3 * e, k == "d" ? Estilo::CURA : PUNTO);
        parrafo(x + 18 * e, y, ancho - 18 * e, t, 15, c);
        return;
    }
    parrafo(x, y, ancho, t, 15, Estilo::TEXTO_SUAVE);
}

void Guia::_fila_imagenes(const Valor& celdas, float x, float y, float ancho) {
    const float e = _escala;
    const std::size_t n = celdas.tam();
    if (n == 0) return;
    const float s = std::min(96 * e, (ancho - 8 * e * static_cast<float>(n - 1)) / static_cast<float>(n));
    for (std::size_t i = 0; i < n; i++) {
        const Valor c = celdas.en(i);
        const Rect celda{x + static_cast<float>(i) * (s + 8 * e), y + 4 * e, s, s};
        if (_lienzo) _lienzo->rect(celda, {0, 0, 0, 0.25f});
        if (const auto t = _imagenes.imagen(c.en(0).a_texto(), c.en(1).a_texto());
            t && _lienzo && t->ancho() > 0 && t->alto() > 0) {
            // Keeps the proportions and centres the picture in the square: 200 × 100 in a cell of
            // 96 becomes 96 × 48, placed 24 lower.
            const float r = static_cast<float>(t->ancho()) / static_cast<float>(t->alto());
            const glm::vec2 m = r >= 1 ? glm::vec2{s, s / r} : glm::vec2{s * r, s};
            _lienzo->textura(t, {celda.x + (s - m.x) / 2, celda.y + (s - m.y) / 2, m.x, m.y});
        }
        const std::string cap = c.en(2).a_texto();
        // A long caption shrinks from size 11 down to 8; at 8 it is drawn even if still wider than
        // the cell.
        int tam = 11;
        while (tam > 8 && motor::medir_texto(*_fuente, cap, static_cast<int>(static_cast<float>(tam) * e)) > s) tam--;
        texto({celda.x + s / 2, celda.y + s + 14 * e}, cap, static_cast<float>(tam), Estilo::TEXTO_SUAVE, true);
    }
}

}  // namespace velmora
