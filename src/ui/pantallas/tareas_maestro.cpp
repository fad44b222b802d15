// The engagement window's Bestiario, Maestro and Padrino tabs.
#include <algorithm>

#include "core/textos.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/misiones.h"
#include "ui/pantallas/tareas.h"

namespace velmora {

using motor::Valor;

namespace {
// Draws three tabs: the kills and stars for each monster of a map, the mentor's points with their
// shop, and the invitation code with the players who used it. The first reads _bestiario, which
// can still be null when the tab is drawn; the other two read their own dictionaries inside
// _datos. Each tab stacks its blocks downwards by moving y on, and step cards are added only where
// enough height is left. _padrino ends by passing its y to _ahijados, and both word the milestones
// through hito.
constexpr motor::Color GRIS_ESTRELLA{0.35f, 0.36f, 0.42f};

std::string hito(const Valor& h) {
    // Level 0 marks the first reset, and a milestone without "lv" reads the same way; 150 gives
    // "nivel 150".
    return h.ent("lv", 0) == 0 ? std::string("su primer reset") : "nivel " + std::to_string(h.ent("lv", 0));
}
}  // namespace

// ------------------------------------------------------------------ Bestiario

void Tareas::_bestiario_tab(const Rect& r) {
    const float e = _escala;
    // Null means that the data is still awaited. An empty list is a different case: it shows the
    // paragraph and stops at the check for zero maps.
    if (_bestiario.es_nulo()) {
        texto(r.centro(), "Un momento…", 18, Estilo::TEXTO_SUAVE, true);
        return;
    }
    float y = parrafo(r.x, r.y, r.ancho,
                      "Cuántos de cada monstruo cazaste. A los 100, 1.000 y 10.000 ganás una estrella: +1 % de daño "
                      "contra ese monstruo cada una. Con 100 de cada uno de un mapa, el título de Cazador.",
                      14, Estilo::TEXTO_SUAVE);
    const int mapas = static_cast<int>(_bestiario.tam());
    if (mapas == 0) return;
    // The map index outlives a single draw, so it is brought back into the current list before it
    // is used. The return above guarantees at least one map, which keeps the upper bound from
    // falling below 0.
    _mapa_b = std::clamp(_mapa_b, 0, mapas - 1);
    const Valor mapa = _bestiario.en(static_cast<std::size_t>(_mapa_b));
    const Valor mobs = mapa.lista("mobs");
    // Counts monsters with at least one star, not the stars: monsters with 3, 1 and 0 stars give
    // 2.
    int con_estrella = 0;
    for (std::size_t i = 0; i < mobs.tam(); i++)
        if (mobs.en(i).ent("s", 0) > 0) con_estrella++;
    // The value -1 or 1 is the step between maps. On the first or last map that side's button gets
    // an empty action.
    boton({r.x, y, 44 * e, 38 * e}, "◀", _mapa_b > 0 ? "mapa_b" : "", Estilo::BOTON_GRIS, -1);
    boton({r.derecha() - 44 * e, y, 44 * e, 38 * e}, "▶", _mapa_b < mapas - 1 ? "mapa_b" : "", Estilo::BOTON_GRIS, 1);
    texto({r.x + r.ancho / 2, y + 25 * e},
          Misiones::nombre_mapa(mapa.texto("map")) + " · " + std::to_string(con_estrella) + " de " +
              std::to_string(mobs.tam()) + " con estrella",
          16, Estilo::ORO, true);
    y += 48 * e;
    const float fila = 46 * e;
    // One row is kept even in a space lower than 46, so the page size is never 0.
    const int filas = std::max(1, static_cast<int>((r.abajo() - y) / fila));
    flechas({r.x, y, r.ancho, r.abajo() - y}, static_cast<int>(mobs.tam()), filas * 2);
    const float ancho = (r.ancho - 56 * e) / 2;
    for (int k = 0; k < filas * 2; k++) {
        const int i = _desde + k;
        if (i >= static_cast<int>(mobs.tam())) break;
        const Valor m = mobs.en(static_cast<std::size_t>(i));
        const int s = std::clamp(m.ent("s", 0), 0, 3);
        const std::int64_t k_ = m.entero("k", 0);
        // The goal follows the stars in the data, not the count: with one star and 250 kills the
        // bar stands at 250 / 1000, a quarter. With three stars the bar is full and the goal is
        // not shown.
        const std::int64_t meta = s == 0 ? 100 : s == 1 ? 1000 : 10000;
        const Rect q{r.x + static_cast<float>(k % 2) * (ancho + 8 * e), y + static_cast<float>(k / 2) * fila, ancho,
                     fila - 6 * e};
        caja(q, s == 3);
        texto({q.x + 10 * e, q.y + 17 * e}, m.texto("n") + " · nivel " + std::to_string(m.ent("lv", 1)), 13,
              k_ > 0 ? Estilo::TEXTO : Estilo::TEXTO_SUAVE, false, q.ancho * 0.6f);
        const Rect b{q.x + 10 * e, q.y + 24 * e, q.ancho * 0.55f, 8 * e};
        if (_lienzo)
            Estilo::barra(*_lienzo, b,
                          s == 3 ? 1.0f : static_cast<float>(static_cast<double>(k_) / static_cast<double>(meta)),
                          Estilo::EXP, Estilo::EXP_FONDO);
        texto({b.derecha() + 8 * e, q.y + 34 * e},
              s == 3 ? Textos::miles(k_) : Textos::miles(k_) + " / " + Textos::miles(meta), 11, Estilo::TEXTO_SUAVE);
        // The first s stars are gold, so s = 2 gives two gold and one grey.
        for (int j = 0; j < 3; j++)
            texto({q.derecha() - 62 * e + static_cast<float>(j) * 18 * e, q.y + 24 * e}, "★", 16,
                  j < s ? Estilo::ORO : GRIS_ESTRELLA);
    }
}

// ------------------------------------------------------------------ Maestro

void Tareas::_maestro(const Rect& r) {
    const float e = _escala;
    const Valor ma = _datos.dic("maestro");
    // The numbers after the keys apply when the data lacks them. The paragraph and the step cards
    // at the bottom use these same variables, so both state the same rule.
    const int nivel = ma.ent("nivel", 200), aprendiz = ma.ent("aprendiz", 100), pct = ma.ent("pct", 10);
    float y = parrafo(r.x, r.y, r.ancho,
                      "Si sos nivel " + std::to_string(nivel) +
                          " o más (o tenés un reset) y cazás en grupo con alguien de menos de nivel " +
                          std::to_string(aprendiz) + ", sos su maestro: juntás un punto por minuto (hasta " +
                          std::to_string(ma.ent("dia", 60)) + " por día) y tu aprendiz gana +" + std::to_string(pct) +
                          " % de experiencia. Los puntos se cambian acá.",
                      14, Estilo::TEXTO_SUAVE);
    const Rect caja_p{r.x, y, r.ancho, 70 * e};
    caja(caja_p, true);
    if (_lienzo)
        Iconos3D::dibujar(*_lienzo, Iconos3D::textura("boton_gente"), {caja_p.x + 38 * e, caja_p.y + 35 * e}, 24 * e);
    const std::int64_t pts = ma.entero("pts", 0);
    texto({caja_p.x + 76 * e, caja_p.y + 32 * e}, std::to_string(pts) + " puntos de maestro", 22, Estilo::ORO);
    texto({caja_p.x + 76 * e, caja_p.y + 56 * e},
          "Hoy: " + std::to_string(ma.ent("hoy", 0)) + " de " + std::to_string(ma.ent("dia", 60)) +
              " · en total: " + std::to_string(ma.ent("total", 0)),
          13, Estilo::TEXTO_SUAVE);
    y += 80 * e;
    const Valor tienda = ma.lista("tienda");
    const int n = static_cast<int>(tienda.tam());
    if (n > 0) {
        // n cards leave n - 1 gaps of 10: at scale 1, four cards in a width of 830 get (830 - 30)
        // / 4 = 200 each. The check for n > 0 also protects this division.
        const float w = (r.ancho - 10 * e * static_cast<float>(n - 1)) / static_cast<float>(n);
        const float alto = std::min(200 * e, r.abajo() - y);
        for (int i = 0; i < n; i++) {
            const Valor t = tienda.en(static_cast<std::size_t>(i));
            // Having exactly the price is enough. The result lights the card and decides which
            // button it gets.
            const bool alcanza = pts >= t.entero("pts", 0);
            const Rect q{r.x + static_cast<float>(i) * (w + 10 * e), y, w, alto};
            caja(q, alcanza);
            // Keeps 90 of the height for the margin, the name and the button. A card 120 high
            // leaves an icon of 30; one 80 high gives -10, and the icon is skipped.
            const float lado = std::min(64 * e, q.alto - 90 * e);
            if (_lienzo && lado > 0)
                Iconos::dibujar_objeto(*_lienzo, Valor::de({{"code", t.texto("code")}}),
                                       {q.x + (q.ancho - lado) / 2, q.y + 10 * e, lado, lado}, {1, 1, 1});
            texto({q.x + q.ancho / 2, q.abajo() - 56 * e},
                  std::to_string(t.entero("q", 1)) + "× " + t.texto("n"), 13, Estilo::TEXTO, true, q.ancho - 8 * e);
            const Rect b{q.x + 8 * e, q.abajo() - 44 * e, q.ancho - 16 * e, 36 * e};
            const std::string precio = std::to_string(t.entero("pts", 0)) + " puntos";
            // Only an affordable row sends its "id" with "canjear"; otherwise the price stays
            // readable on a button without an action.
            if (alcanza)
                _boton_espera(b, precio, "canjear", Estilo::BOTON_VERDE, t.obtener("id"), 14);
            else
                boton(b, precio, "", Estilo::GRIS_APAGADO, {}, 14);
        }
        y += alto + 10 * e;
    }
    // The cards take what is left under the shop, up to 150, and are dropped when no more than 110
    // remains.
    if (r.abajo() - y > 110 * e)
        pasos(*this, {r.x, y, r.ancho, std::min(150 * e, r.abajo() - y)},
              {{"boton_gente", "Armá un grupo",
                "Vos nivel " + std::to_string(nivel) + " o más; él, menos de " + std::to_string(aprendiz)},
               {"boton_atacar", "Cacen juntos",
                "Un punto por minuto para vos, +" + std::to_string(pct) + " % de experiencia para él"},
               {"boton_tienda", "Cambiá los puntos", "Joyas y pociones. Con 300 en total, el título de Maestro"}});
}

// ------------------------------------------------------------------ Padrino

void Tareas::_padrino(const Rect& r) {
    const float e = _escala;
    const Valor pa = _datos.dic("padrino");
    const Rect c{r.x, r.y, r.ancho, 96 * e};
    caja(c, true);
    texto({c.x + 16 * e, c.y + 24 * e}, "Tu código de padrino", 14, Estilo::TEXTO_SUAVE);
    texto({c.x + 16 * e, c.y + 70 * e}, pa.texto("codigo"), 36, Estilo::EXP);
    boton({c.derecha() - 276 * e, c.y + 28 * e, 260 * e, 42 * e}, "Compartir mi invitación", "compartir",
          Estilo::BOTON_AZUL);
    const Valor hitos = pa.lista("hitos");
    std::string lista;
    // Builds a list such as "nivel 50: 5 gemas, su primer reset: 9 gemas", with the comma placed
    // before each entry but the first.
    for (std::size_t i = 0; i < hitos.tam(); i++)
        lista += (i ? ", " : "") + hito(hitos.en(i)) + ": " + std::to_string(hitos.en(i).ent("g", 0)) + " gemas";
    // Without milestones there is nothing to name after "cuando sube".
    float y = parrafo(r.x, c.abajo() + 8 * e, r.ancho,
                      std::string("Invitá a alguien nuevo: pone tu código en sus primeros 7 días, quedan amigos y "
                                  "empieza con pociones y zen.") +
                          (lista.empty() ? "" : " Vos cobrás cuando sube: " + lista + "."),
                      13, Estilo::TEXTO_SUAVE);
    // Entering a code takes precedence over the note that a padrino is already set. When neither
    // flag is 1 nothing is drawn and y stays, so the list below moves up.
    if (pa.ent("puede", 0) == 1) {
        texto({r.x, y + 26 * e}, "¿Te invitó alguien? Poné su código:", 15);
        const Rect campo{r.x + 300 * e, y, 180 * e, 40 * e};
        // The text field is a control of its own that has to follow the drawn layout. Its
        // rectangle and font are set only when they differ, not on each draw. The size is compared
        // after the same cut to int that is used to set it: at scale 1.3, 23.4 becomes 23 on both
        // sides, where comparing with 23.4 would differ every time.
        if (_campo && visible() && _lienzo) {
            _campo->poner_visible(true);
            if (!(_campo->rect() == campo)) _campo->poner_rect(campo);
            if (_campo->tam_letra() != static_cast<int>(18 * e)) _campo->poner_fuente(_fuente, static_cast<int>(18 * e));
        }
        // Sends an empty value: the typed code does not travel with the button.
        _boton_espera({campo.derecha() + 10 * e, y, 100 * e, 40 * e}, "Poner", "padrino", Estilo::BOTON_VERDE, {});
        y += 50 * e;
    } else if (pa.ent("tengo", 0) == 1) {
        texto({r.x, y + 22 * e}, "✔ Ya tenés padrino.", 15, Estilo::CURA);
        y += 34 * e;
    }
    _ahijados(r, y, pa);
}

// Draws the heading and then one page of rows, or an invitation to share when there are none. The
// y returned is where the rows or step cards begin, not where they end, and _padrino does not use
// it.
float Tareas::_ahijados(const Rect& r, float y, const Valor& pa) {
    const float e = _escala;
    const Valor ah = pa.lista("ahijados"), hitos = pa.lista("hitos");
    texto({r.x, y + 20 * e}, "Tus ahijados (" + std::to_string(ah.tam()) + ")", 16, Estilo::ORO);
    y += 30 * e;
    if (ah.vacio()) {
        texto({r.x + r.ancho / 2, y + 18 * e}, "Todavía ninguno. ¡Compartí tu invitación!", 14, Estilo::TEXTO_SUAVE,
              true);
        y += 30 * e;
        if (r.abajo() - y > 140 * e)
            pasos(*this, {r.x, y, r.ancho, std::min(150 * e, r.abajo() - y)},
                  {{"boton_compartir", "Compartí tu código", "Por WhatsApp, Facebook o como quieras"},
                   {"boton_amigos", "Tu amigo lo pone", "Empieza con regalo y quedan amigos"},
                   {"boton_gemas", "Cobrás gemas", "Cuando llega a nivel 50, 150 y a su primer reset"}});
        return y;
    }
    const float fila = 44 * e;
    const int filas = std::max(1, static_cast<int>((r.abajo() - y) / fila));
    // One column here, so the page size is filas and not twice that as in the bestiary.
    flechas({r.x, y, r.ancho, r.abajo() - y}, static_cast<int>(ah.tam()), filas);
    for (int k = 0; k < filas; k++) {
        const int i = _desde + k;
        if (i >= static_cast<int>(ah.tam())) break;
        const Valor a = ah.en(static_cast<std::size_t>(i));
        const Rect q{r.x, y + static_cast<float>(k) * fila, r.ancho - 56 * e, fila - 6 * e};
        caja(q, false);
        texto({q.x + 10 * e, q.y + 24 * e}, a.texto("n") + " · nivel " + std::to_string(a.ent("lv", 1)), 14);
        // A set of bits, one per milestone in the order of "hitos": h = 5 has bits 0 and 2 set, so
        // the first and third are ticked. Changing the order of that list would change what the
        // bits mean.
        const std::int64_t h = a.entero("h", 0);
        for (std::size_t j = 0; j < hitos.tam(); j++) {
            // Stops before bit 63, the sign bit, and before shifts of 64 or more, which C++ leaves
            // undefined.
            const bool ok = j < 63 && ((h >> j) & 1) != 0;
            // Milestones start at 0.45, 0.62 and 0.79 of the row's width, to the right of the
            // name.
            texto({q.x + q.ancho * (0.45f + 0.17f * static_cast<float>(j)), q.y + 24 * e},
                  (ok ? "✔ " : "· ") + hito(hitos.en(j)), 12, ok ? Estilo::CURA : Estilo::TEXTO_SUAVE);
        }
    }
    return y;
}

}  // namespace velmora
