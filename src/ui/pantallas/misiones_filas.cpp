// One row of the quests panel: its box, lines, progress and buttons.
#include <algorithm>
#include <cmath>

#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/pantallas/comparar.h"
#include "ui/pantallas/misiones.h"

namespace velmora {
using motor::Color;
using motor::Valor;

namespace {
// Draws one quest row and registers its buttons in the same pass, so what is seen and what can be
// tapped come from the same rectangles. _fila lays out the texts and the progress bar, then hands
// the row to _botones_fila, which asks principal for the one main button that fits the quest's
// state. The sentences come from the static text functions of Misiones. Nothing is kept between
// rows: offsets are multiplied by the scale _e and start from the row rectangle passed in.
constexpr Color ORO_PALIDO{0.94f, 0.86f, 0.6f};
constexpr Color CELESTE{0.56f, 0.78f, 1.0f};
constexpr Color VERDE{0.24f, 0.62f, 0.32f};
constexpr Color AZUL{0.24f, 0.42f, 0.72f};
constexpr Color VIOLETA{0.5f, 0.3f, 0.72f};
constexpr Color ORO_VIVO{0.86f, 0.66f, 0.22f};
constexpr Color ORO_APAGADO{0.56f, 0.46f, 0.26f};

// The types whose where-line is a paragraph under the reward line.
bool donde_arriba(const std::string& tipo) {
    return tipo == "talk" || tipo == "encargo" || tipo == "cadena" || tipo == "tesoro";
}

// accion is the word registered with the button's rectangle. Captions that only inform, such as
// "Terminada" or "En 5 min", leave it empty and keep the default colour.
struct Boton {
    std::string texto, accion;
    Color color = AZUL;
};

// The row's main button, by the first case that applies; `dejar` when "Dejarla" goes under it.
Boton principal(const Valor& q, const std::string& mapa_actual, bool& dejar) {
    const std::string tipo = q.texto("type");
    const int st = q.ent("state", 0);
    dejar = st == 1;
    // This test comes before the cases by type, so a finished errand offers "Entregar" instead of
    // its clues. A treasure map is never ready by this rule and always falls to its own case
    // below.
    if (Misiones::lista_para_entregar(q)) return {"Entregar", "entregar", VERDE};
    if (st == 1) {
        if (tipo == "tesoro") {
            const Valor t = q.dic("tesoro");
            // armado is tested before juntos, so an assembled map wins whatever the piece count
            // says. With armado 0, 3 pieces give "Ver trozos" and 4 give "Armar el mapa".
            if (t.ent("armado", 0) == 1) return {"Ir al tesoro", "guiar", ORO_APAGADO};
            if (t.ent("juntos", 0) >= 4) return {"Armar el mapa", "guiar", ORO_VIVO};
            return {"Ver trozos", "guiar", ORO_APAGADO};
        }
        if (tipo == "encargo" || tipo == "cadena") return {"Ver pistas", "guiar", AZUL};
        if (tipo == "reliquia") return {"Dónde cae", "guiar", AZUL};
        // A quest without a map counts as being on the current one, and an empty mapa_actual is
        // never far, so both read "Llevarme" and not "Viajar".
        const std::string mapa = q.dic("where").texto("map", mapa_actual);
        const bool lejos = !mapa_actual.empty() && mapa != mapa_actual;
        const bool guia = !Misiones::donde(q).empty() || tipo == "talk";
        return {lejos ? "Viajar" : "Llevarme", guia ? "guiar" : "", lejos ? VIOLETA : AZUL};
    }
    if (st == 2 && q.entero("again", 0) > 0) {
        // again is in milliseconds and is rounded up, so the wait never reads as 0: 1 ms gives 1
        // min and 90000 ms gives 2 min.
        const auto min = static_cast<long long>(std::ceil(static_cast<double>(q.entero("again", 0)) / 60000.0));
        return {motor::fmt("En %lld min", min), ""};
    }
    if (q.tiene("block") && !q.obtener("block").es_nulo()) return {Misiones::_traba(q), ""};
    if (st == 2) return {"Terminada", ""};
    return {"Aceptar", "aceptar", AZUL};
}

}  // namespace

void Misiones::_fila(motor::Lienzo& l, const Valor& q, const Rect& r) {
    const float e = _e;
    const bool lista_ya = lista_para_entregar(q);
    l.caja(r, Estilo::panel(lista_ya, false));
    // Loaned trial equipment is outlined in the one trial colour of every screen.
    if (!q.texto("prueba").empty()) l.rect_borde(r, COLOR_PRUEBA, 2 * e);
    // The texts end 168 units before the row's right edge and the buttons begin at 150, which
    // leaves a gap of 18.
    const float x = r.x + 12 * e, ancho = r.ancho - 180 * e;
    const std::string tipo = q.texto("type");
    Estilo::texto(l, *_fuente, static_cast<int>(17 * e), {x, r.y + 22 * e}, que_hacer(q), Estilo::TEXTO, false, ancho);
    if (const std::string p = premio(q); !p.empty())
        Estilo::texto(l, *_fuente, static_cast<int>(12 * e), {x, r.y + 40 * e}, p, ORO_PALIDO, false, ancho);
    if (const std::string d = donde(q); !d.empty()) {
        const int tam = static_cast<int>(12 * e);
        if (donde_arriba(tipo)) {
            // At most two lines, under the reward line.
            const auto lineas = motor::envolver_texto(*_fuente, d, tam, ancho);
            for (std::size_t i = 0; i < std::min<std::size_t>(2, lineas.size()); i++)
                Estilo::texto(l, *_fuente, tam, {x, r.y + (56 + 15 * static_cast<float>(i)) * e},
                              std::string_view(d).substr(lineas[i].inicio, lineas[i].fin - lineas[i].inicio), CELESTE,
                              false, ancho);
        } else {
            Estilo::texto(l, *_fuente, tam, {x, r.abajo() - 8 * e}, "Dónde: " + d, CELESTE, false, ancho);
        }
    }
    // The bar fills 48 to 57 units down the row, where the paragraph of the donde_arriba types has
    // its first line at 56, so those types go without it.
    if (q.ent("state", 0) == 1 && !donde_arriba(tipo)) {
        const int p = q.ent("p", 0), n = q.ent("n", 1);
        const Rect barra{x, r.y + 48 * e, 0.42f * r.ancho, 9 * e};
        // max(1, n) avoids dividing by zero, and the clamp keeps the bar inside its frame. The
        // label shows the raw numbers: p 7 of n 5 is a full bar with "7 de 5".
        Estilo::barra(l, barra, std::clamp(static_cast<float>(p) / static_cast<float>(std::max(1, n)), 0.0f, 1.0f),
                      Estilo::EXP, Estilo::EXP_FONDO);
        Estilo::texto(l, *_fuente, static_cast<int>(12 * e), {barra.derecha() + 8 * e, r.y + 57 * e},
                      motor::fmt("%d de %d", p, n), Estilo::TEXTO_SUAVE);
    }
    _botones_fila(l, q, r);
}

void Misiones::_botones_fila(motor::Lienzo& l, const Valor& q, const Rect& r) {
    const float e = _e;
    bool dejar = false;
    const Boton b = principal(q, mapa_actual, dejar);
    const std::string id = q.texto("id");
    const Rect rp{r.derecha() - 150 * e, r.y + 8 * e, 142 * e, 30 * e};
    Estilo::boton(l, *_fuente, rp, b.texto, b.color, b.accion, e, 14);
    _registrar_fila(rp, b.accion, id);
    if (!dejar) return;
    const Rect rd{r.derecha() - 150 * e, r.abajo() - 28 * e, 142 * e, 22 * e};
    Estilo::boton(l, *_fuente, rd, "Dejarla", {0.42f, 0.22f, 0.22f}, "dejar", e, 12);
    _registrar_fila(rd, "dejar", id);
}

}  // namespace velmora
