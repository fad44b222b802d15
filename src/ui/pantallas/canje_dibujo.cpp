// The exchange panel's drawing: the pieces grid, the pet materials with the
// worn pet, and the barter rows.
#include <algorithm>

#include "core/textos.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/iconos.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/canje.h"

namespace velmora {

namespace {
}  // namespace

// Every icon of the three tabs goes through here, so the check for a missing canvas is made once
// for all of them. Code that paints on _lienzo directly has to make its own check.
void Canje::_dibujo(const motor::Valor& o, const Rect& q) {
    if (_lienzo) Iconos::dibujar_objeto(*_lienzo, o, q, {1, 1, 1});
}

// While an answer is awaited the body returns before it places a button or a zone, so whichever
// tab is open shows only the waiting text. The last branch also catches values that are neither
// MASCOTAS nor TRUEQUES.
void Canje::_cuerpo(const Rect& r) {
    if (_cargando) {
        texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Un momento…", 18, Estilo::TEXTO_SUAVE, true);
        return;
    }
    if (solapa == MASCOTAS)
        _mascotas(r);
    else if (solapa == TRUEQUES)
        _trueques(r);
    else
        _excelentes(r);
}

// Lays out from the top with y as a cursor (paragraph, prize banner, grid), while the button is
// anchored to the bottom edge. What is drawn above the grid therefore costs it rows, not the
// button its place.
void Canje::_excelentes(const Rect& r) {
    const float e = _escala;
    float y = parrafo(r.x, r.y, r.ancho,
                      "Traeme " + std::to_string(_pide) +
                          " piezas EXCELENTES de set (de cualquier set, se pueden mezclar) y te doy un objeto "
                          "excelente con 2 opciones al azar, para tu clase y del nivel de lo que me des.",
                      14);
    // _premio is a dictionary only when there is a prize to announce. The banner takes 72e: its
    // 64e box and an 8e gap.
    if (_premio.es_dic()) {
        const Rect c{r.x, y, r.ancho, 64 * e};
        caja(c, true);
        _dibujo(_premio, {c.x + 8 * e, c.y + 6 * e, 52 * e, 52 * e});
        texto({c.x + 70 * e, c.y + 26 * e}, "¡Te dio: " + _premio.texto("name") + " excelente!", 16, Estilo::CURA);
        texto({c.x + 70 * e, c.y + 48 * e}, "Con 2 opciones excelentes. Ya está en tu bolsa.", 13, Estilo::TEXTO_SUAVE);
        y += 72 * e;
    }
    // The grid stops 60e above the bottom because the button below starts at 52e, which leaves 8e
    // between them.
    const float abajo = r.abajo() - 60 * e;
    const int total = static_cast<int>(_piezas.tam());
    if (total == 0) {
        texto({r.x + r.ancho / 2, (y + abajo) / 2}, "No tenés piezas excelentes de set en la bolsa.", 15,
              Estilo::TEXTO_SUAVE, true);
    } else {
        // Cells are 92e wide and repeat every 100e. The 8e added to the width makes up for the gap
        // the last column does not need: at 792e, 800 / 100 gives 8 columns, the last ending at
        // 700 + 92 = 792e. The minimum of 1 keeps the divisions by columnas below valid on a
        // narrow panel.
        const int columnas = std::max(1, static_cast<int>((r.ancho + 8 * e) / (100 * e)));
        // The same reckoning for height, with cells of 112e every 124e and 30e held back. With
        // 400e free, 378 / 124 gives 3 rows.
        const int filas = std::max(1, static_cast<int>((abajo - y - 30 * e + 8 * e) / (124 * e)));
        // Rounds up so that a part-filled last row counts: 17 pieces in 8 columns are (17 + 7) / 8
        // = 3 rows.
        const int filas_total = (total + columnas - 1) / columnas;
        flechas({r.x, y, r.ancho, abajo - y - 8 * e}, filas_total, filas);
        for (int k = 0; k < filas * columnas; k++) {
            // _desde counts rows here, not pieces, which is why flechas was given row totals. With
            // 8 columns and _desde at 2 the first cell shows piece 16.
            const int i = _desde * columnas + k;
            if (i >= total) break;
            const motor::Valor p = _piezas.en(static_cast<std::size_t>(i));
            // The choice is kept by piece id and not by position, so the mark follows a piece if
            // the list comes back in another order. The zone below sends the same id.
            const std::int64_t id = p.entero("id", -1);
            const bool elegida = std::find(_elegidas.begin(), _elegidas.end(), id) != _elegidas.end();
            const Rect q{r.x + static_cast<float>(k % columnas) * 100 * e,
                         y + static_cast<float>(k / columnas) * 124 * e, 92 * e, 112 * e};
            caja(q, elegida);
            if (elegida && _lienzo) _lienzo->rect(q, {0.3f, 0.9f, 0.45f, 0.12f});
            _dibujo(p, {q.x + 16 * e, q.y + 10 * e, 60 * e, 60 * e});
            // Shrinks the name one point at a time from 12 until it fits with 3e to spare on each
            // side. It stops at 8, so a very long name can still be wider than its cell, and with
            // no font to measure by it stays at 12.
            int tam = 12;
            while (tam > 8 && _fuente &&
                   motor::medir_texto(*_fuente, p.texto("name"), static_cast<int>(static_cast<float>(tam) * e)) >
                       q.ancho - 6 * e)
                tam--;
            texto({q.x + q.ancho / 2, q.abajo() - 10 * e}, p.texto("name"), static_cast<float>(tam), Estilo::CURA,
                  true);
            if (elegida) texto({q.derecha() - 16 * e, q.y + 16 * e}, "✔", 14, Estilo::CURA);
            zona(q, "pieza", id);
        }
    }
    // The button works only when the count is exactly _pide. With 3 chosen of 5 it turns grey,
    // reports "3 de 5" and carries an empty action; a count above _pide greys it as well.
    const int n = static_cast<int>(_elegidas.size());
    const Rect b{r.x + r.ancho * 0.2f, r.abajo() - 52 * e, r.ancho * 0.6f, 46 * e};
    if (n == _pide)
        boton(b, "Cambiar " + std::to_string(_pide) + " piezas por un excelente", "cambiar_piezas",
              Estilo::BOTON_VERDE);
    else
        boton(b,
              "Elegí " + std::to_string(_pide) + " piezas (" + std::to_string(n) + " de " + std::to_string(_pide) + ")",
              "", Estilo::GRIS_APAGADO);
}

// Draws one 30e line per material and then the zen line, which is there even when zen is 0. It
// returns the y under that last line, so three materials move the cursor by 120e and the caller
// can put its button right there.
float Canje::_lista_mats(float x, float y, float ancho, const motor::Valor& pide, std::int64_t zen) {
    const float e = _escala;
    for (std::size_t i = 0; i < pide.tam(); i++) {
        const motor::Valor m = pide.en(i);
        // Colours this line alone; whether the whole exchange can be done is asked of alcanza by
        // the caller. A material with neither number reads as 0 of 0 and counts as enough.
        const bool basta = m.entero("tengo", 0) >= m.entero("qty", 0);
        _dibujo(m, {x, y + 2 * e, 26 * e, 26 * e});
        texto({x + 32 * e, y + 20 * e},
              std::to_string(m.entero("qty", 0)) + " " + m.texto("name") + "  (tenés " +
                  std::to_string(m.entero("tengo", 0)) + ")",
              13, basta ? Estilo::CURA : Estilo::ROJO_AVISO);
        if (!m.texto("donde").empty())
            texto({x + ancho / 2, y + 20 * e}, "Cae de: " + m.texto("donde"), 12, Estilo::TEXTO_SUAVE, false,
                  ancho / 2);
        y += 30 * e;
    }
    texto({x, y + 20 * e}, Textos::miles(zen) + " zen", 13, zen_jugador() >= zen ? Estilo::ORO : Estilo::ROJO_AVISO);
    return y + 30 * e;
}

// The upper half has two columns, the offers on the left and the price of the chosen one on the
// right, each with its own cursor (yo and yd). The worn pet comes underneath, across the full
// width.
void Canje::_mascotas(const Rect& r) {
    const float e = _escala;
    float y = parrafo(r.x, r.y, r.ancho,
                      "Acá no te doy la mascota: te doy lo que pide la Domadora de Derivud para armarla. Esencias y "
                      "cristales también caen de las bestias de la Noche de bestias (el evento).",
                      14, Estilo::ORO);
    const int n = static_cast<int>(_ofertas.tam());
    // A new answer may hold fewer offers than the one the choice was made on. The check for n
    // matters because std::clamp is undefined when its upper bound, here -1, lies below the lower
    // one.
    if (n > 0) _pet_elegida = std::clamp(_pet_elegida, 0, n - 1);
    float yo = y;
    for (int i = 0; i < n; i++) {
        const motor::Valor o = _ofertas.en(static_cast<std::size_t>(i));
        const Rect q{r.x, yo, 260 * e, 56 * e};
        caja(q, i == _pet_elegida);
        _dibujo(o, {q.x + 6 * e, q.y + 6 * e, 44 * e, 44 * e});
        texto({q.x + 58 * e, q.y + 24 * e}, std::to_string(o.entero("da", 1)) + " × " + o.texto("name"), 14);
        texto({q.x + 58 * e, q.y + 44 * e}, "Tenés " + std::to_string(o.entero("tengo", 0)), 12, Estilo::TEXTO_SUAVE);
        // The zone sends the position in _ofertas, as _pet_elegida is an index and not a code.
        zona(q, "oferta", i);
        yo += 60 * e;
    }
    float yd = y;
    if (n > 0) {
        const motor::Valor o = _ofertas.en(static_cast<std::size_t>(_pet_elegida));
        // The right column starts 16e past the 260e offer cards and takes what is left of the
        // width.
        const float x = r.x + 276 * e, w = r.derecha() - x;
        texto({x, yd + 20 * e}, std::to_string(o.entero("da", 1)) + " × " + o.texto("name"), 17, Estilo::ORO);
        texto({x, yd + 42 * e}, "También caen de " + o.texto("donde"), 13, Estilo::TEXTO_SUAVE, false, w);
        yd = _lista_mats(x, yd + 50 * e, w, o.lista("pide"), o.entero("zen", 0));
        // Asks about the same list and zen that were just painted, so the button agrees with the
        // red and green lines. The offer's code travels with the button, and the grey version has
        // no action.
        if (alcanza(o.lista("pide"), o.entero("zen", 0)))
            boton({x, yd, 200 * e, 40 * e}, "Cambiar", "mat_buy", Estilo::BOTON_VERDE, o.texto("code"));
        else
            boton({x, yd, 200 * e, 40 * e}, "Te faltan materiales", "", Estilo::GRIS_APAGADO);
        yd += 48 * e;
    }
    // Continues below the longer of the two columns, so neither a long offer list nor a long price
    // runs into the pet section.
    y = std::max(yo, yd) + 8 * e;
    if (_lienzo) _lienzo->rect({r.x, y, r.ancho, 1 * e}, {1, 1, 1, 0.15f});
    y += 10 * e;
    // With no worn pet _mia is not a dictionary. The player is told how to get here with one, and
    // nothing below reads _mia.
    if (!_mia.es_dic()) {
        parrafo(
            r.x, y, r.ancho,
            "Para subir de nivel una mascota, ponétela (en tu equipo) y volvé. Cada nivel le suma 1 a cada cosa que "
            "da (6 % pasa a 7 %), hasta el nivel 10.",
            14, Estilo::TEXTO_SUAVE);
        return;
    }
    const std::int64_t nivel = _mia.entero("nivel", 0), max = _mia.entero("max", 10);
    texto({r.x, y + 18 * e},
          "Tu " + _mia.texto("name") + " · nivel " + std::to_string(nivel) + " de " + std::to_string(max), 16,
          Estilo::CURA);
    // The next level is capped at max, so a pet at 10 of 10 is not promised level 11.
    texto({r.x, y + 42 * e},
          "Ahora: " + da_texto(_mia.obtener("da")) + "   →   nivel " + std::to_string(std::min(nivel + 1, max)) + ": " +
              da_texto(_mia.obtener("da_luego")),
          13, Estilo::TEXTO, false, r.ancho);
    // At the top there is no further level to pay for, so the materials and the button are left
    // out.
    if (nivel >= max) {
        texto({r.x, y + 68 * e}, "¡Está en el nivel máximo!", 15, Estilo::ORO);
        return;
    }
    // The returned y is dropped because the button stands beside the list, at 62 % of the width,
    // and not under it.
    _lista_mats(r.x, y + 50 * e, r.ancho * 0.6f, _mia.lista("pide"), _mia.entero("zen", 0));
    const Rect b{r.x + r.ancho * 0.62f, y + 56 * e, 220 * e, 40 * e};
    if (alcanza(_mia.lista("pide"), _mia.entero("zen", 0)))
        boton(b, "Subir al nivel " + std::to_string(nivel + 1), "pet_up", Estilo::BOTON_VERDE);
    else
        boton(b, "Te faltan materiales", "", Estilo::GRIS_APAGADO);
}

// The group buttons share the width evenly with 8e between them: four groups in 824e get (824 -
// 24) / 4 = 200e each. Each sends its clave, the same key that the barters are filtered by below.
void Canje::_trueques(const Rect& r) {
    const float e = _escala;
    const auto& grupos = GRUPOS();
    const float n = static_cast<float>(grupos.size()), wg = (r.ancho - (n - 1) * 8 * e) / n;
    for (std::size_t i = 0; i < grupos.size(); i++)
        boton({r.x + static_cast<float>(i) * (wg + 8 * e), r.y, wg, 36 * e}, grupos[i].texto, "grupo",
              _grupo == grupos[i].clave ? Estilo::BOTON_AZUL : Estilo::GRIS_RELLENO, grupos[i].clave, 14);
    float y = r.y + 46 * e;
    if (_dado.es_dic()) {
        const Rect c{r.x, y, r.ancho, 50 * e};
        caja(c, true);
        _dibujo(_dado, {c.x + 8 * e, c.y + 5 * e, 40 * e, 40 * e});
        texto({c.x + 58 * e, c.y + 31 * e},
              "¡Listo! " + std::to_string(_dado.entero("qty", 1)) + "× " + _dado.texto("name") + " a tu bolsa.", 15,
              Estilo::CURA);
        y += 58 * e;
    }
    // Keeps only the open group's barters, in the order received. _desde counts within this
    // filtered list, not within _trueques_l.
    std::vector<motor::Valor> filas;
    for (std::size_t i = 0; i < _trueques_l.tam(); i++)
        if (_trueques_l.en(i).texto("g") == _grupo) filas.push_back(_trueques_l.en(i));
    if (filas.empty()) {
        texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "No hay trueques de este tipo.", 15, Estilo::TEXTO_SUAVE, true);
        return;
    }
    // Rows are 58e high and repeat every 64e, so 330e of height holds 5. At least one is drawn
    // however little room there is.
    const int caben = std::max(1, static_cast<int>((r.abajo() - y) / (64 * e)));
    const int total = static_cast<int>(filas.size());
    flechas({r.x, y, r.ancho, r.abajo() - y}, total, caben);
    // The rows give up 52e at the right only when the list does not fit whole.
    const float ancho = total > caben ? r.ancho - 52 * e : r.ancho;
    for (int k = 0; k < caben && _desde + k < total; k++)
        _fila_trueque({r.x, y + static_cast<float>(k) * 64 * e, ancho, 58 * e},
                      filas[static_cast<std::size_t>(_desde + k)], 190 * e);
}

// Materials, zen, arrow and the item given are placed left to right by moving x, while the two
// buttons hang from the right edge. The name of the item given absorbs whatever lies between.
void Canje::_fila_trueque(const Rect& q, const motor::Valor& t, float ancho_botones) {
    const float e = _escala;
    // How many times the barter can be done now, as received with it. When missing it reads 0,
    // which leaves the row unlit and both buttons grey.
    const std::int64_t puede = t.entero("puede", 0);
    caja(q, puede > 0);
    float x = q.x + 8 * e;
    const motor::Valor pide = t.lista("pide");
    for (std::size_t i = 0; i < pide.tam(); i++) {
        const motor::Valor m = pide.en(i);
        _dibujo(m, {x, q.y + 6 * e, 30 * e, 30 * e});
        texto({x + 34 * e, q.y + 24 * e}, "×" + std::to_string(m.entero("qty", 0)), 13);
        texto({x, q.y + 50 * e}, "tenés " + std::to_string(m.entero("tengo", 0)), 11,
              m.entero("tengo", 0) >= m.entero("qty", 0) ? Estilo::CURA : Estilo::ROJO_AVISO);
        x += 76 * e;
    }
    const std::int64_t zen = t.entero("zen", 0);
    // Unlike _lista_mats, a barter without zen shows no zen at all and takes no room for it. If
    // the coin texture is missing, the amount still keeps its place.
    if (zen > 0) {
        if (_lienzo)
            if (auto tx = Iconos3D::textura("boton_tienda")) _lienzo->textura(tx, {x, q.y + 12 * e, 26 * e, 26 * e});
        texto({x + 30 * e, q.y + 32 * e}, Textos::miles(zen) + " zen", 13, zen_jugador() >= zen ? Estilo::ORO : Estilo::ROJO_AVISO);
        x += 110 * e;
    }
    texto({x, q.y + 34 * e}, "➜", 18, Estilo::TEXTO_SUAVE);
    x += 28 * e;
    const motor::Valor da = t.obtener("da");
    _dibujo(da, {x, q.y + 6 * e, 40 * e, 40 * e});
    // The name starts at x + 48e, so this leaves 2e before the buttons. In an 800e row with two
    // materials and zen, x is 298e in and 262e remain. Many materials can push the result below
    // zero, hence the floor of 10e where it is used.
    const float resto = q.derecha() - ancho_botones - x - 50 * e;
    texto({x + 48 * e, q.y + 24 * e}, std::to_string(da.entero("qty", 1)) + "× " + da.texto("name"), 14, Estilo::TEXTO,
          false, std::max(10 * e, resto));
    // Joins up to two parts, as in "hoy 1 de 3  · nivel 50", with the separator only when the
    // first is present. A dia of 0 or none shows no daily count.
    std::string nota;
    if (t.entero("dia", 0) > 0)
        nota = "hoy " + std::to_string(t.entero("hoy", 0)) + " de " + std::to_string(t.entero("dia", 0));
    if (t.entero("lv", 0) > 0)
        nota += (nota.empty() ? "" : "  · ") + std::string("nivel ") + std::to_string(t.entero("lv", 0));
    if (!nota.empty()) texto({x + 48 * e, q.y + 46 * e}, nota, 11, Estilo::TEXTO_SUAVE);
    // The second button does up to 5 barters at once: puede 7 gives ×5 and puede 3 gives ×3. With
    // puede 0 or 1 it is grey, and the label is held at ×2 so that it never repeats the single
    // button.
    const std::int64_t veces = std::min<std::int64_t>(5, puede);
    const float bx = q.derecha() - ancho_botones;
    // While a barter awaits its answer _trocando empties the action of both buttons in every row,
    // not just in the one tapped.
    boton({bx, q.y + 9 * e, 104 * e, 40 * e}, "Cambiar", puede >= 1 && !_trocando ? "trocar" : "",
          puede >= 1 && !_trocando ? Estilo::BOTON_VERDE : Estilo::GRIS_APAGADO,
          motor::Valor::de({{"id", t.texto("id")}, {"veces", 1}}), 14);
    boton({bx + 110 * e, q.y + 9 * e, 76 * e, 40 * e}, "×" + std::to_string(std::max<std::int64_t>(2, veces)),
          veces >= 2 && !_trocando ? "trocar" : "",
          veces >= 2 && !_trocando ? Estilo::BOTON_AZUL : Estilo::GRIS_APAGADO,
          motor::Valor::de({{"id", t.texto("id")}, {"veces", veces}}), 14);
}

}  // namespace velmora
