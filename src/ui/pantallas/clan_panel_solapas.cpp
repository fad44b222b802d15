// The clan window's tabs beyond the members: missions, events, the clan
// table and the treasury.
#include <algorithm>

#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "ui/pantallas/clan_panel.h"

namespace velmora {
using motor::Valor;

namespace {

constexpr Pantalla::Color TXT_VERDE{0.45f, 0.9f, 0.5f};

}  // namespace

// Stacks three blocks from top to bottom: the running mission, the rewards to claim and the list
// of missions. Each moves y down, and the list gets the height that remains.
void ClanPanel::_misiones(const Rect& r) {
    const float e = _escala;
    if (!en_clan()) {
        parrafo(r.x, r.y + 10 * e, r.ancho, Textos::texto("clan.mis_officer"), 15);
        return;
    }
    // Empty means that no usable answer has come yet, since poner also stores an empty record for
    // a value of the wrong kind.
    if (misiones.vacio()) return texto({r.centro().x, r.centro().y}, "Preguntando…", 18, Estilo::TEXTO_SUAVE, true);
    float y = parrafo(r.x, r.y + 4 * e, r.ancho, Textos::texto("clan.mis_intro"), 13, Estilo::TEXTO_SUAVE);
    const Valor lista = misiones.lista("list");
    const Valor cur = misiones.obtener("current");
    // A "current" record that holds the key "none" counts as no mission running.
    const bool corre = cur.es_dic() && !cur.tiene("none");
    if (corre) {
        const Rect b{r.x, y, r.ancho, 86 * e};
        caja(b, true);
        const std::string code = cur.texto("code");
        texto({b.x + 12 * e, b.y + 24 * e},
              Textos::texto("clan.mis_now", Valor::de({{"mi", Textos::texto("cmis." + code)}})), 16);
        // At least 1, because it divides the progress below. 30 of 120 fills a quarter of the bar,
        // and progress beyond the goal is clamped to a full one.
        const std::int64_t meta = std::max<std::int64_t>(1, cur.entero("goal", 1));
        const std::int64_t hecho = cur.entero("progress", 0);
        if (_lienzo)
            Estilo::barra(*_lienzo, {b.x + 12 * e, b.y + 36 * e, b.ancho - 24 * e, 14 * e},
                          std::clamp(static_cast<float>(hecho) / static_cast<float>(meta), 0.0f, 1.0f), Estilo::EXP,
                          Estilo::EXP_FONDO);
        // The running mission's own record is not read for its minimum; it is looked up by code in
        // the list and stays 0 if the code is not there.
        std::int64_t pmin = 0;
        for (std::size_t i = 0; i < lista.tam(); ++i)
            if (lista.en(i).texto("code") == code) pmin = lista.en(i).entero("pmin", 0);
        // Both times come from the same answer, so the device's clock plays no part, and the time
        // left changes only with a new answer. Milliseconds become seconds: a gap of 3600000 gives
        // 3600. A mission past its end is shown as 0.
        const std::int64_t falta = motor::restar_sat(cur.entero("ends_ms", 0), misiones.entero("now", 0)) / 1000;
        texto({b.x + 12 * e, b.y + 72 * e},
              Textos::texto("clan.mis_prog", Valor::de({{"a", Textos::miles(hecho)},
                                                        {"b", Textos::miles(meta)},
                                                        {"t", Textos::duracion(std::max<std::int64_t>(0, falta))}})) +
                  "   ·   " +
                  Textos::texto("clan.mis_mine", Valor::de({{"a", misiones.entero("mine", 0)}, {"b", pmin}})),
              13, Estilo::TEXTO_SUAVE);
        y = b.abajo() + 8 * e;
    }
    const Valor cobros = misiones.lista("claim");
    for (std::size_t i = 0; i < cobros.tam(); ++i) {
        const Valor c = cobros.en(i);
        const Rect b{r.x, y, r.ancho, 44 * e};
        caja(b, true);
        texto({b.x + 12 * e, b.y + 28 * e},
              Textos::texto("clan.claim_title") + ": " + Textos::texto("cmis." + c.texto("code")), 15, TXT_VERDE);
        // One wait covers all the claim rows: while a claim is out, none of them can send another.
        const bool espera = _espera("mission_claim");
        // An empty action name matches no branch of _accion, so the greyed button sends nothing.
        // The id goes along as the value that "cobrar" reads as the mission.
        boton({b.derecha() - 160 * e, b.y + 5 * e, 150 * e, 34 * e}, espera ? "…" : Textos::texto("clan.claim"),
              espera ? "" : "cobrar", Estilo::VERDE_ACCION, c.entero("id", 0), 14);
        y += 50 * e;
    }
    const Rect zona_lista{r.x, y, r.ancho, r.abajo() - y};
    const int total = static_cast<int>(lista.tam());
    // Computed after the blocks above have taken their space, so a running mission or pending
    // claims leave fewer rows. 300 pixels at scale 1 hold 4 rows of 64.
    const int caben = std::max(1, static_cast<int>(zona_lista.alto / (64 * e)));
    flechas(zona_lista, total, caben);
    const float ancho = total > caben ? r.ancho - 50 * e : r.ancho;
    // The rank is taken from the missions answer here, not from estado through rango().
    const bool manda = misiones.ent("rank", 0) >= OFICIAL;
    for (int i = _desde; i < std::min(total, _desde + caben); ++i) {
        const Valor m = lista.en(static_cast<std::size_t>(i));
        const float fy = y + static_cast<float>(i - _desde) * 64 * e;
        texto({r.x + 8 * e, fy + 24 * e}, Textos::texto("cmis." + m.texto("code")), 16);
        texto(
            {r.x + 8 * e, fy + 46 * e},
            Textos::texto(
                "clan.mis_terms",
                Valor::de({{"h", m.entero("hours", 0)}, {"pts", m.entero("points", 0)}, {"p", m.entero("pmin", 0)}})) +
                "  ·  " + Textos::miles(m.entero("zen", 0)) + " zen",
            13, Estilo::TEXTO_SUAVE);
        // A remaining duration in milliseconds, not a moment in time, so no clock is subtracted.
        // While it lasts it takes the place of the start button, which also needs an officer and
        // no mission running.
        const std::int64_t espera = m.entero("wait", 0);
        if (espera > 0)
            texto({r.x + ancho - 160 * e, fy + 34 * e}, Textos::duracion(espera / 1000), 14, Estilo::TEXTO_SUAVE);
        else if (manda && !corre)
            boton({r.x + ancho - 170 * e, fy + 12 * e, 160 * e, 38 * e}, Textos::texto("clan.mis_start"), "empezar",
                  Estilo::BOTON_AZUL, m.texto("code"), 14);
    }
}

// Draws one card per event, as many as fit; this tab has no scroll arrows.
void ClanPanel::_eventos(const Rect& r) {
    const float e = _escala;
    float y =
        parrafo(r.x, r.y + 4 * e, r.ancho, Textos::texto("clan.ev_intro") + " " + Textos::texto("clan.ev_go_herald"),
                13, Estilo::TEXTO_SUAVE);
    if (eventos.vacio()) return texto({r.x, y + 20 * e}, "No hay eventos de clan cargados.", 15, Estilo::TEXTO_SUAVE);
    // Brought down to seconds because "end" and "next" are compared in seconds.
    const std::int64_t ahora = _ahora() / 1000;
    const float alto = 112 * e;
    for (std::size_t i = 0; i < eventos.tam(); ++i) {
        // The first card is drawn even if it is too tall for the space, so the tab does not look
        // empty; later ones stop at the first that would cross the bottom.
        if (i > 0 && y + alto > r.abajo()) break;
        const Valor ev = eventos.en(i);
        const bool activo = ev.ent("active", 0) == 1;
        const Rect b{r.x, y, r.ancho, alto - 8 * e};
        caja(b, activo);
        // The same line counts down to the end of an active event or to the start of the next one.
        // A moment already past gives 0.
        const std::int64_t hasta = activo ? ev.entero("end", 0) : ev.entero("next", 0);
        const std::string cuando = std::string(activo ? "termina en " : "empieza en ") +
                                   Textos::duracion(std::max<std::int64_t>(0, motor::restar_sat(hasta, ahora)));
        texto({b.x + 12 * e, b.y + 24 * e}, Textos::texto("ev." + ev.texto("code")) + "  ·  " + cuando, 16);
        const Valor premios = ev.dic("rewards");
        float py = b.y + 48 * e;
        for (const char* lugar : {"1", "2", "3"}) {
            const Valor p = premios.obtener(lugar);
            // A place without a prize is skipped before py moves, so the remaining lines close up
            // without a gap.
            if (!p.es_dic()) continue;
            texto({b.x + 12 * e, py},
                  Textos::texto("clan.ev_place", Valor::de({{"p", lugar}, {"pts", p.entero("points", 0)}})) + " " +
                      Textos::miles(p.entero("zen", 0)) + " zen",
                  13, Estilo::TEXTO_SUAVE);
            py += 18 * e;
        }
        if (activo)
            texto({b.derecha() - 200 * e, b.y + 24 * e},
                  Textos::texto("clan.ev_mine", Valor::de({{"n", ev.entero("mine", 0)}})), 14, TXT_VERDE);
        y += alto;
    }
}

// Shows the ranking to players with or without a clan; only the latter get the buttons to apply or
// withdraw.
void ClanPanel::_clanes(const Rect& r) {
    const float e = _escala;
    const float y = parrafo(r.x, r.y + 4 * e, r.ancho, Textos::texto("clan.rank_hint"), 13, Estilo::TEXTO_SUAVE);
    if (ranking.vacio()) return texto({r.x, y + 20 * e}, Textos::texto("clan.none_yet"), 15, Estilo::TEXTO_SUAVE);
    const Valor pedidos = estado.lista("applied");
    // Tells whether the player has already applied to a clan. The default of -1 keeps an entry
    // without an id from matching a row whose own id defaulted to 0.
    const auto pedido_a = [&](std::int64_t id) {
        for (std::size_t i = 0; i < pedidos.tam(); ++i)
            if (pedidos.en(i).entero("id", -1) == id) return true;
        return false;
    };
    const Rect lista{r.x, y, r.ancho, r.abajo() - y};
    const int total = static_cast<int>(ranking.tam());
    const int caben = std::max(1, static_cast<int>(lista.alto / (50 * e)));
    flechas(lista, total, caben);
    const float ancho = total > caben ? r.ancho - 50 * e : r.ancho;
    for (int i = _desde; i < std::min(total, _desde + caben); ++i) {
        const Valor c = ranking.en(static_cast<std::size_t>(i));
        const float fy = y + static_cast<float>(i - _desde) * 50 * e;
        const Color col = Color::desde_hex(c.texto("c", "#e0b84f")).value_or(Estilo::ORO);
        // Without a "pos" the number comes from the index in the whole list, so it stays right
        // after scrolling: the row with i = 7 is shown as 8.
        texto({r.x + 8 * e, fy + 22 * e},
              motor::fmt("%d.  [%s] %s", c.ent("pos", i + 1), c.texto("t").c_str(), c.texto("n").c_str()), 16, col);
        texto({r.x + 8 * e, fy + 42 * e},
              Textos::texto("clan.row", Valor::de({{"m", c.entero("m", 0)},
                                                   {"p", Textos::miles(c.entero("p", 0))},
                                                   {"w", c.entero("w", 0)},
                                                   {"l", c.entero("l", 0)}})),
              12, Estilo::TEXTO_SUAVE);
        if (en_clan()) continue;
        const std::int64_t id = c.entero("id", 0);
        // The button flips only when a new status brings a changed "applied" list; the tap itself
        // does not alter it.
        const bool ya = pedido_a(id);
        boton({r.x + ancho - 170 * e, fy + 6 * e, 160 * e, 36 * e}, Textos::texto(ya ? "clan.unapply" : "clan.apply"),
              ya ? "unapply" : "apply", ya ? Estilo::BOTON_GRIS : Estilo::VERDE_ACCION, id, 14);
    }
}

// Any member may donate, so those buttons ignore rank; the blessing and the call require manda.
void ClanPanel::_tesoro(const Rect& r) {
    const float e = _escala;
    if (!en_clan())
        return texto({r.centro().x, r.centro().y}, "Esto es para los que tienen clan.", 17, Estilo::TEXTO_SUAVE, true);
    const Valor c = estado.dic("clan");
    const std::int64_t tesoro = c.entero("tesoro", 0), precio = c.entero("bend_zen", 0);
    const std::int64_t mi_zen = estado.dic("me").entero("zen", 0);
    const bool manda = rango() >= OFICIAL;
    float y = r.y + 24 * e;
    texto({r.x, y}, "Tesoro del clan", 19, Estilo::ORO);
    texto({r.derecha() - 220 * e, y}, Textos::miles(tesoro) + " zen", 18, Estilo::ORO);
    y = parrafo(r.x, y + 8 * e, r.ancho,
                "Cualquiera del clan puede donar zen. Con el tesoro, el líder o un oficial activa la Bendición del "
                "clan: " +
                    motor::fmt("+%d %% de experiencia para todos los del clan durante %d minutos (cuesta %s zen del "
                               "tesoro).",
                               c.ent("bend_pct", 10), c.ent("bend_min", 120), Textos::miles(precio).c_str()),
                14, Estilo::TEXTO_SUAVE);
    // Paired by index with DONACIONES, so a change in the order or amounts of one must be made in
    // the other.
    static constexpr const char* NOMBRES[3] = {"+100 mil", "+1 millón", "+10 millones"};
    const bool espera_don = _espera("donar");
    float x = r.x;
    for (int i = 0; i < 3; ++i) {
        // Each amount is tested on its own: with 1500000 zen the first two buttons work and the
        // third has no action. During a wait all three lose it.
        const bool alcanza = mi_zen >= DONACIONES[i] && !espera_don;
        boton({x, y + 4 * e, 180 * e, 38 * e}, espera_don ? "…" : std::string("Donar ") + NOMBRES[i],
              alcanza ? "donar" : "", Estilo::VERDE_ACCION, DONACIONES[i], 14);
        x += 188 * e;
    }
    // x has moved past the last button by now, so the player's zen lands to the right of the row.
    texto({x + 6 * e, y + 30 * e}, "tenés " + Textos::miles(mi_zen), 14, Estilo::TEXTO_SUAVE);
    y += 56 * e;
    const std::int64_t bend = c.entero("bend", 0), ahora = _ahora();
    // "bend" is the moment the blessing ends, in milliseconds, so it is compared with _ahora()
    // undivided. This line takes 24 units only while the blessing lasts and pushes the rest down.
    if (bend > ahora) {
        texto({r.x, y + 14 * e},
              motor::fmt("Bendición del clan activa: le quedan %d minutos (si la activan de nuevo, se suma).",
                         motor::a_int_sat(motor::restar_sat(bend, ahora) / 60000)),
              14, TXT_VERDE);
        y += 24 * e;
    }
    const bool espera_b = _espera("bendecir");
    // Needs rank, a treasury that covers the price and no request out. A blessing already active
    // does not block it, since activating again adds time.
    boton({r.x, y + 4 * e, 420 * e, 38 * e},
          espera_b ? "…" : motor::fmt("Activar la Bendición del clan (%s)", Textos::miles(precio).c_str()),
          manda && tesoro >= precio && !espera_b ? "bendecir" : "", Estilo::BOTON_AZUL, {}, 14);
    y += 66 * e;
    texto({r.x, y}, "Llamar al clan", 17, Estilo::ORO);
    y = parrafo(r.x, y + 6 * e, r.ancho,
                "Marca dónde estás vos: a todos los del clan les aparece una bandera roja en el minimapa durante 10 "
                "minutos (y abajo del minimapa, si están en otro mapa). Sirve para juntarse a cazar o a pelear.",
                13, Estilo::TEXTO_SUAVE);
    const bool espera_l = _espera("llamar");
    // Calling the clan depends on rank and the wait alone; the treasury is not consulted.
    boton({r.x, y + 2 * e, 260 * e, 38 * e}, espera_l ? "…" : "Llamar al clan acá", manda && !espera_l ? "llamar" : "",
          Estilo::BOTON_AZUL, {}, 14);
    y += 50 * e;
    // Explains to ordinary members why the two buttons above do not respond.
    if (!manda) {
        texto({r.x, y + 10 * e}, "Activar la Bendición y llamar al clan: sólo el líder y los oficiales.", 13,
              Estilo::TEXTO_SUAVE);
        y += 24 * e;
    }
    parrafo(r.x, y + 4 * e, r.ancho,
            motor::fmt("Además, cazar cerca de otro del clan (en el mismo mapa) da +%d %% de experiencia.",
                       c.ent("cerca_pct", 5)),
            13, Estilo::TEXTO_SUAVE);
}

}  // namespace velmora
