// The duels window's Semana tab: the weekly or half-month ranking with the
// time to its payout, the rules, the three prize boxes, the own standing,
// the day line, the top rows and last period's prize.
#include <algorithm>

#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/iconos.h"
#include "ui/pantallas/duelos.h"

namespace velmora {

namespace {
// Indexed by place minus one; _premios also indexes it by box, which is why it draws at most
// three.
constexpr motor::Color MEDALLAS[3] = {{1.0f, 0.82f, 0.25f}, {0.8f, 0.84f, 0.92f}, {0.86f, 0.55f, 0.3f}};

constexpr const char* REGLAS_SEMANA =
    "Cada victoria suma 3 puntos y cada derrota 1. El lunes a las 0 los tres primeros cobran su premio y el "
    "ranking vuelve a cero.";
constexpr const char* REGLAS_QUINCENA =
    "Los mismos puntos, sumados del 1 al 15 y del 16 a fin de mes. Al terminar la quincena los tres primeros "
    "cobran un premio más grande.";

// The range check guards the index: places 1 to 3 read entries 0 to 2, while 0, negative or later
// places get `otro`.
motor::Color medalla(int pos, const motor::Color& otro) { return pos >= 1 && pos <= 3 ? MEDALLAS[pos - 1] : otro; }
}  // namespace

// Draws from top to bottom with y as the cursor, each block returning where the next begins. The
// prize line and the fight button hang from the bottom edge instead, and _top gets the room left
// between them.
void Duelos::_semana_solapa(const Rect& r) {
    if (_semana.vacio()) {
        texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Preguntando…", 18, Estilo::TEXTO_SUAVE, true);
        return;
    }
    const float e = _escala;
    const bool quincena = _periodo == 1;
    // One answer holds both periods: the weekly fields at its top level and the half-month ones
    // under "quincena". Everything below reads p, so the same code draws either.
    const motor::Valor p = quincena ? _semana.dic("quincena") : _semana;
    float y = r.y;
    // Both buttons send "periodo" and differ in their datum, 0 or 1, the value _periodo is
    // compared with; the blue one is the period shown.
    boton({r.x, y, 130 * e, 34 * e}, "Semanal", "periodo", quincena ? Estilo::GRIS_RELLENO : Estilo::BOTON_AZUL, 0, 14);
    boton({r.x + 138 * e, y, 130 * e, 34 * e}, "Quincenal", "periodo", quincena ? Estilo::BOTON_AZUL : Estilo::GRIS_RELLENO, 1, 14);
    y += 62 * e;
    texto({r.x, y}, motor::fmt("🏆 Ranking %s de duelos", quincena ? "de la quincena" : "semanal"), 20, Estilo::ORO);
    const std::string reparte = reparte_en(motor::restar_sat(p.entero("fin", 0), _ahora()));
    // Measured at the size it is drawn with, so that subtracting the width makes the text end at
    // the right edge.
    const float ancho = _fuente ? motor::medir_texto(*_fuente, reparte, static_cast<int>(14 * e)) : 0;
    texto({r.derecha() - ancho, y}, reparte, 14, Estilo::TEXTO_SUAVE);
    y = parrafo(r.x, y + 8 * e, r.ancho, quincena ? REGLAS_QUINCENA : REGLAS_SEMANA, 13, Estilo::TEXTO_SUAVE);
    y = _premios(r, y + 4 * e, p.lista("premios"));

    // Without an own standing in the answer the line becomes an invitation to play, in the softer
    // colour.
    const motor::Valor yo = p.obtener("yo");
    const std::string mio = yo.es_dic() ? motor::fmt("Vas %dº con %d puntos (%d victorias, %d derrotas)",
                                                     yo.ent("pos"), yo.ent("pts"), yo.ent("w"), yo.ent("l"))
                                        : std::string("Todavía no jugaste en este ranking: ¡entrá!");
    y = parrafo(r.x, y, r.ancho, mio, 15, yo.es_dic() ? Estilo::TEXTO : Estilo::TEXTO_SUAVE);
    y = _linea_dia(r.x, y, r.ancho, _estado.obtener("hoy"));
    // The rows must end 52 * e above the bottom, which leaves 8 * e over the button, whose top is
    // at 44 * e.
    _top(r, y + 4 * e, r.abajo() - 52 * e, p.lista("top"));

    const motor::Valor premio = p.obtener("premio_mio");
    // A prize record without a place is not announced. The text width leaves out 230 * e: the 210
    // * e button and a gap of 20.
    if (premio.es_dic() && premio.tiene("pos"))
        texto({r.x, r.abajo() - 18 * e},
              motor::fmt("¡Saliste %dº %s! Tu premio ya está en tu bolsa.", premio.ent("pos"),
                         quincena ? "la quincena pasada" : "la semana pasada"),
              15, Estilo::CURA, false, r.ancho - 230 * e);
    boton({r.derecha() - 210 * e, r.abajo() - 44 * e, 210 * e, 42 * e}, "Ir a pelear", "ir_a_pelear",
          Estilo::BOTON_VERDE);
}

// Up to three boxes side by side, tinted by medal; gives the y below them.
float Duelos::_premios(const Rect& r, float y, const motor::Valor& premios) {
    const std::size_t n = std::min<std::size_t>(3, premios.tam());
    // Without prizes y comes back unchanged, so the block leaves no gap.
    if (n == 0) return y;
    const float e = _escala, hueco = 12 * e, alto = 112 * e;
    // The width is a third even with fewer prizes, so the boxes keep their size. At scale 1 a
    // width of 624 gives (624 - 24) / 3 = 200, with boxes at 0, 212 and 424.
    const float ancho = (r.ancho - 2 * hueco) / 3;
    for (std::size_t i = 0; i < n; ++i) {
        const motor::Valor pr = premios.en(i);
        const motor::Color& c = MEDALLAS[i];
        const Rect q{r.x + static_cast<float>(i) * (ancho + hueco), y, ancho, alto};
        caja(q, i == 0);
        if (_lienzo) _lienzo->rect(q, {c.r, c.g, c.b, i == 0 ? 0.16f : 0.09f});
        texto({q.x + 12 * e, q.y + 24 * e}, motor::fmt("%dº puesto", static_cast<int>(i) + 1), 16, c);
        const motor::Valor items = pr.lista("items");
        for (std::size_t k = 0; k < items.tam(); ++k) {
            const float x = q.x + 12 * e + static_cast<float>(k) * 52 * e;
            // Stops at the first item that would cross the box's right edge. In a box 200 wide at
            // scale 1 items start at 12, 64 and 116; a fourth at 168 would end at 212, so three
            // are drawn.
            if (x + 44 * e > q.derecha()) break;
            const motor::Valor it = items.en(k);
            const Rect dibujo{x, q.y + 34 * e, 44 * e, 44 * e};
            // An item without a picture leaves its place empty.
            if (auto tex = Iconos::textura_objeto(it.texto("code"), it.texto("icon")).first; tex && _lienzo)
                _lienzo->textura(tex, dibujo);
            // The quantity is drawn even when the picture is missing; without "qty" it reads ×1.
            texto({dibujo.derecha(), dibujo.abajo()}, motor::fmt("×%d", it.ent("qty", 1)), 12, Estilo::TEXTO);
        }
        texto({q.x + 12 * e, q.abajo() - 10 * e},
              motor::fmt("%d gemas · %s zen", pr.ent("gems"), Textos::miles(pr.entero("zen", 0)).c_str()), 13,
              Estilo::TEXTO, false, q.ancho - 20 * e);
    }
    return y + alto + 10 * e;
}

// As many top rows as fit between y and `abajo` (at least one), without scrolling.
void Duelos::_top(const Rect& r, float y, float abajo, const motor::Valor& top) {
    const float e = _escala, fila = FILA_TOP * e;
    if (top.vacio()) {
        texto({r.x + r.ancho / 2, y + 24 * e}, "Nadie jugó todavía. ¡El primer puesto está libre!", 15,
              Estilo::TEXTO_SUAVE, true);
        return;
    }
    // The limit is applied while the value is still a float: the text above can push y past
    // `abajo`, and converting a negative float to an unsigned type is undefined. 100 px with rows
    // of 30 gives 3.
    const std::size_t caben = static_cast<std::size_t>(std::max(1.0f, (abajo - y) / fila));
    for (std::size_t i = 0; i < std::min(caben, top.tam()); ++i) {
        const motor::Valor f = top.en(i);
        const Rect q{r.x, y + static_cast<float>(i) * fila, r.ancho, fila - 2 * e};
        // Id 0 never counts as the own one, since rows without an id read as 0.
        if (f.entero("id", 0) == _mi_id && _mi_id != 0) caja(q, true);
        const int pos = f.ent("pos", static_cast<int>(i) + 1);
        const motor::Color c = medalla(pos, Estilo::TEXTO);
        const float base = q.y + 18 * e;
        texto({q.x + 10 * e, base}, motor::fmt("%d. %s", pos, f.texto("n", "?").c_str()), 14, c, false,
              r.ancho * 0.55f);
        texto({q.x + r.ancho * 0.62f, base}, motor::fmt("%d pts", f.ent("pts")), 14, c);
        texto({q.x + r.ancho * 0.82f, base}, motor::fmt("%d-%d", f.ent("w"), f.ent("l")), 14, Estilo::TEXTO_SUAVE);
    }
}

}  // namespace velmora
