// The world overlay's top of the screen: event pills, the status line, the
// duel scoreboard and the arena table.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/hud/cartel.h"
#include "ui/marco/estilo.h"

namespace velmora {
using motor::Valor;

namespace {

// The text parameters of an event record when no events herald is there to
// give them: the same names and rules.
Valor variables_propias(const Valor& ev, const std::function<std::string(const std::string&)>& nombre_mapa) {
    Valor v = Valor::nuevo_dic();
    v["lv"] = ev.entero("min_level", 0);
    v["z"] = Textos::miles(ev.entero("entry_zen", 0));
    const Valor mapas = ev.lista("maps");
    std::string mapa;
    if (!mapas.vacio()) {
        const std::string id = mapas.en(0).a_texto();
        // Without the hook the bare id is shown. Only the first map of the list is named, and an
        // event with no maps gets an empty text.
        mapa = nombre_mapa ? nombre_mapa(id) : id;
    }
    v["map"] = mapa;
    v["x"] = ev.entero("exp_pct", 0);
    // These keys pass through under their own names, with 0 for a missing one, so a text that uses
    // them still gets a number.
    for (const char* k : {"dur", "bp", "bm", "be", "bd", "n", "p0", "m0"}) v[k] = ev.entero(k, 0);
    return v;
}

// Rounds up so that a countdown does not reach 0 early: 2001 ms gives 3, 2000 gives 2.
std::int64_t techo_s(std::int64_t ms) { return static_cast<std::int64_t>(std::ceil(static_cast<double>(ms) / 1000.0)); }

}  // namespace

void Cartel::_eventos(motor::Lienzo& l, float& y) {
    const float e = _e, cx = _tam.x / 2;
    // Event times are compared in whole seconds here, while the duel's `start` and `end` are
    // compared in milliseconds.
    const std::int64_t ahora = srv_s();
    const std::size_t n = std::min<std::size_t>(_activos.tam(), 2);
    for (std::size_t i = 0; i < n; i++) {
        const Valor ev = _activos.en(i);
        const std::string code = ev.texto("code");
        Valor vars = variables_evento ? variables_evento(ev) : variables_propias(ev, nombre_mapa);
        // The keys below are written into this value, so a hook result that is not a dictionary is
        // replaced by an empty one.
        if (!vars.es_dic()) vars = Valor::nuevo_dic();
        // Set after the hook has run, so `t`, `m` and `mob` replace values it gave under those
        // names.
        vars["t"] = Textos::duracion(motor::restar_sat(hora(ev, "end"), ahora));
        vars["m"] = _nombre_mapa(ev.texto("map"));
        vars["mob"] = ev.texto("mob", "un monstruo");
        if (const Valor zona = ev.obtener("zone"); zona.es_dic()) {
            const std::string d = zona.texto("d");
            // A zone record takes over `z`, which variables_propias fills with the entry cost. A
            // direction without a text of its own is shown as its raw code.
            vars["z"] = _hay("dir." + d) ? _t("dir." + d) : d;
        }
        const std::string clave = "ev." + code + ".banner";
        // A code "x" looks for "ev.x.banner" with the variables; without that text the plain name
        // "ev.x" is shown, with no time left.
        const std::string linea = _hay(clave) ? _t(clave, vars) : _t("ev." + code);
        const Rect r = _pildora(l, cx, y, linea, AMBAR, i == 0 ? 16.0f : 13.0f);
        _toques.push_back({r, "evento", false, 0, {}});
        y += r.alto + 4 * e;
    }
    // The coming event appears only while nothing is running, and just the first of the list is
    // looked at.
    if (n > 0 || _pronto.vacio()) return;
    const Valor ev = _pronto.en(0);
    const std::int64_t inicio = hora(ev, "start");
    // Once its start has passed, the pill goes away without waiting for a new snapshot.
    if (inicio <= ahora) return;
    const std::string linea =
        _t("ev." + ev.texto("code")) + " empieza en " + Textos::duracion(motor::restar_sat(inicio, ahora));
    const Rect r = _pildora(l, cx, y, linea, Estilo::TEXTO_SUAVE, 13.0f);
    _toques.push_back({r, "evento", false, 0, {}});
    y += r.alto + 4 * e;
}

void Cartel::_linea_extra(motor::Lienzo& l, float& y) {
    if (linea_extra.empty()) return;
    // Adds no entry to the hit list, so a tap on this line passes through.
    const Rect r = _pildora(l, _tam.x / 2, y, linea_extra, VERDE_CLARO, 17.0f);
    y += r.alto + 4 * _e;
}

void Cartel::_marcador_duelo(motor::Lienzo& l, float& y) {
    const float e = _e, cx = _tam.x / 2;
    const Valor& d = _duelo;
    const std::string a = d.dic("a").texto("n", "?"), b = d.dic("b").texto("n", "?");
    y += _pildora(l, cx, y, a + "  contra  " + b, Estilo::TEXTO, 18.0f).alto + 4 * e;

    const std::int64_t ahora = srv_ms();
    const std::int64_t st = d.entero("st", 0), inicio = hora(d, "start"), fin = d.entero("fin", 0);
    std::string estado;
    Color color = Estilo::TEXTO_SUAVE;
    // `st` 0 keeps the countdown up even after `start` has passed on this clock, and the floor of
    // 1 holds the number there. With 2500 ms left it shows 3; 300 ms past the start it still shows
    // 1.
    if (st == 0 || ahora < inicio) {
        estado = _t("pvp.countdown",
                    Valor::de({{"n", std::max<std::int64_t>(1, techo_s(motor::restar_sat(inicio, ahora)))}}));
        color = AMBAR;
    } else if (fin > 0) {
        const bool gane = d.entero("win", 0) == _mi_id;
        estado = _t(gane ? "pvp.win" : "pvp.lose");
        // The change in points is shown only to the winner, and only when `fr` is 0.
        if (gane && d.entero("fr", 0) == 0) {
            const std::int64_t delta = d.entero("delta", 0);
            // A negative number brings its own sign, so only zero and above get one added: 12
            // becomes "+12" and 0 becomes "+0".
            const std::string signo = (delta >= 0 ? "+" : "") + std::to_string(delta);
            estado += "  ·  " + _t("pvp.delta", Valor::de({{"d", signo}}));
        }
        color = gane ? Estilo::CURA : Estilo::DANO_RECIBIDO;
    } else {
        // Whole-number division cuts the fraction, so 1999 ms left counts as 1 s, unlike the
        // countdown, which rounds up.
        const std::int64_t queda = motor::restar_sat(hora(d, "end"), ahora) / 1000;
        estado = _t("pvp.time", Valor::de({{"t", Textos::duracion(queda)}}));
    }
    y += _pildora(l, cx, y, estado, color, 16.0f).alto + 4 * e;

    const double fd = d.real("fd", 0);
    if (st != 0 && fd > 0 && fin == 0) {
        const double x = factor_furia();
        // Below this threshold the fury has not visibly begun and the warning branch still
        // applies. At 0.04 per second it is crossed about a quarter of a second after `fd`.
        if (x > 1.01) {
            // Swings between 0 and 1 about once a second, moving colour and size together. It
            // looks smooth because paso asks for a redraw every frame while the duel is undecided.
            const float pulso = 0.5f + 0.5f * static_cast<float>(std::sin(_mono() * 1000.0 / 160.0));
            char texto[96];
            std::snprintf(texto, sizeof texto, "🔥 ¡FURIA! los golpes pegan x%.1f", x);
            const Color rojo{1.0f, 0.25f, 0.2f}, naranja = NARANJA;
            y += _pildora(l, cx, y, texto, rojo.mezcla(naranja, pulso), 18.0f + 2.0f * pulso).alto + 4 * e;
        } else if (const double pasado = _pasado_duelo(); pasado > fd - 10000) {
            // With `fd` 60000 and 52500 ms gone, 7.5 s remain and 8 is shown. The lower limit of 1
            // covers the short moment after `fd` when the factor is still under the threshold.
            const double queda = std::clamp(std::ceil((fd - pasado) / 1000.0), 1.0, 1e9);
            const auto s = static_cast<std::int64_t>(queda);
            y += _pildora(l, cx, y, "La furia empieza en " + std::to_string(s) + " s", NARANJA, 15.0f).alto + 4 * e;
        }
    }
    // Exactly when the countdown branch above was not taken and no result is in, so there is no
    // forfeit to tap before the start or after the end.
    if (st != 0 && ahora >= inicio && fin == 0) {
        const Rect r = _pildora(l, cx, y, _t("pvp.forfeit"), ROJO_CLARO, 14.0f);
        _toques.push_back({r, "rendirse", false, 0, {}});
        y += r.alto + 4 * e;
    }
}

void Cartel::_tabla_arena(motor::Lienzo& l) {
    const float e = _e;
    const Valor top = _arena.lista("top");
    const float x = 14 * e, arriba = 0.3f * _tam.y, ancho = 250 * e;
    // Rows that fit above 80 % of the screen; the rest are counted in a last "+N" row.
    const std::size_t caben =
        static_cast<std::size_t>(std::max(1.0f, std::floor((0.8f * _tam.y - arriba - 30 * e) / (20 * e))));
    std::size_t filas = top.tam(), mostradas = top.tam();
    // At scale 1 on a screen 1000 high, the table starts at 300 and (800 - 300 - 30) / 20 leaves
    // 23 rows. With 30 entries, 22 are drawn and the last row says "+8". If only one row fits, it
    // is the "+N" row alone.
    if (filas > caben) {
        mostradas = caben - 1;
        filas = caben;
    }
    // The tracker below moves down by the entries; an empty table still shows its one line.
    _filas_arena = static_cast<float>(filas);
    l.caja({x, arriba, ancho, (30 + 20 * std::max(1.0f, _filas_arena)) * e}, Estilo::panel(false, false));
    const std::string nombre = _t("ev." + _arena.texto("code"));
    const std::string cabeza = nombre + " · " + Textos::duracion(hora(_arena, "end") - srv_s());
    Estilo::texto(l, *_fuente, static_cast<int>(14 * e), {x + 10 * e, arriba + 20 * e}, cabeza, AMBAR, false,
                  ancho - 20 * e);
    const int s = static_cast<int>(13 * e);
    if (top.vacio()) {
        Estilo::texto(l, *_fuente, s, {x + 10 * e, arriba + 42 * e}, "Todavía nadie sumó puntos", Estilo::TEXTO_SUAVE);
        return;
    }
    // The rank is just the position in the list as received; nothing is sorted here. Baselines
    // start at 42, which is 12 into the first row under the 30 of heading, and step by 20 to match
    // the height of the box.
    for (std::size_t i = 0; i < mostradas; i++) {
        const Valor f = top.en(i);
        const float yb = arriba + (42 + 20 * static_cast<float>(i)) * e;
        Estilo::texto(l, *_fuente, s, {x + 10 * e, yb}, std::to_string(i + 1) + ". " + f.texto("n", "?"), Estilo::TEXTO,
                      false, ancho - 80 * e);
        const std::string pts = std::to_string(f.entero("s", 0));
        // Measured first so that the points end at the right margin; the name's width limit of 80
        // less than the table leaves room for them.
        Estilo::texto(l, *_fuente, s, {x + ancho - 10 * e - motor::medir_texto(*_fuente, pts, s), yb}, pts, AMBAR);
    }
    if (mostradas < top.tam()) {
        const float yb = arriba + (42 + 20 * static_cast<float>(mostradas)) * e;
        Estilo::texto(l, *_fuente, s, {x + 10 * e, yb}, "+" + std::to_string(top.tam() - mostradas),
                      Estilo::TEXTO_SUAVE);
    }
}

}  // namespace velmora
