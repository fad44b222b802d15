// The duels window's Duelo tab: the own rating, record, rank, streak and
// bracket, the day line and the rules, the last result while it is recent,
// and the one bottom button that fits the status.
#include <algorithm>
#include <cstdlib>

#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/duelos.h"

namespace velmora {

namespace {
constexpr motor::Color ROJO_BOTON{0.7f, 0.2f, 0.18f};
constexpr motor::Color VIDEO{0.52f, 0.3f, 0.66f};
constexpr motor::Color ORO{1.0f, 0.82f, 0.25f};
constexpr motor::Color VERDE{0.45f, 0.9f, 0.5f};
}  // namespace

// The heading lines sit at fixed offsets to the right of the icon. From there on y is a cursor:
// each optional paragraph returns the y below it, so a missing streak or bracket takes no room and
// what follows moves up.
void Duelos::_duelo_solapa(const Rect& r) {
    const float e = _escala;
    const motor::Valor yo = _estado.dic("me");
    if (_lienzo) Iconos3D::dibujar(*_lienzo, Iconos3D::textura("boton_duelo"), {r.x + 44 * e, r.y + 48 * e}, 38 * e);
    const float x = r.x + 104 * e, ancho = r.ancho - 104 * e;
    // An answer without a rating shows 1000.
    texto({x, r.y + 36 * e}, _t("pvp.rating") + " " + std::to_string(yo.entero("rating", 1000)), 30, ORO);
    texto({x, r.y + 64 * e}, _t("pvp.record", motor::Valor::de({{"w", yo.ent("wins")}, {"l", yo.ent("losses")}})),
          16);
    // Read raw, not as an integer, so a missing rank reads as unranked instead of as place 0.
    const motor::Valor rango = yo.obtener("rank");
    texto({x, r.y + 88 * e},
          rango.es_numero() ? _t("pvp.rank", motor::Valor::de({{"n", rango.a_entero()}})) : _t("pvp.unranked"), 16,
          Estilo::TEXTO_SUAVE);
    float y = r.y + 100 * e;
    const int racha = yo.ent("streak");
    // The sign tells wins from losses: 3 shows the winning text in green, -3 the losing text in
    // red, both with n = 3. Values from -1 to 1 draw nothing.
    if (racha >= 2 || racha <= -2) {
        const bool gana = racha > 0;
        y = parrafo(x, y, ancho, _t(gana ? "pvp.streak_w" : "pvp.streak_l", motor::Valor::de({{"n", std::abs(racha)}})),
                    15, gana ? VERDE : Estilo::ROJO_AVISO);
    }
    const motor::Valor rango_rivales = yo.obtener("bracket");
    if (rango_rivales.es_dic()) {
        const bool resets = rango_rivales.texto("type") == "resets";
        y = parrafo(x, y, ancho,
                    _t(resets ? "pvp.bracket_resets" : "pvp.bracket_level",
                       motor::Valor::de({{"a", rango_rivales.ent("min")}, {"b", rango_rivales.ent("max")}})),
                    15, Estilo::TEXTO_SUAVE);
    }
    // With neither paragraph y is still r.y + 100 * e; the maximum lifts it to 104, so the day
    // line starts at 110 * e at the earliest.
    y = std::max(y, r.y + 104 * e) + 6 * e;
    y = _linea_dia(r.x, y, r.ancho, _estado.obtener("hoy"));
    y = parrafo(r.x, y + 4 * e, r.ancho, _t("pvp.rules"), 14, Estilo::TEXTO_SUAVE);
    _ultimo(r, y + 8 * e, _estado.obtener("last"));
    _boton_abajo(r);
}

// The last duel's line while it finished less than ULTIMO_DUELO_S ago; gives the next y.
float Duelos::_ultimo(const Rect& r, float y, const motor::Valor& last) {
    // The age test is strict: a duel exactly ULTIMO_DUELO_S old is already dropped. A missing "at"
    // counts as 0, which makes the duel look far too old and hides it too.
    if (!last.es_dic() || motor::restar_sat(_ahora(), last.entero("at", 0)) >= ULTIMO_DUELO_S) return y;
    const bool gano = last.ent("win") > 0;
    // %+d keeps the sign of the rating change, so a gain reads +12 and a loss -8.
    std::string t = motor::fmt("%s contra %s · %s %+d", _t(gano ? "pvp.win" : "pvp.lose").c_str(),
                               last.texto("opp", "?").c_str(), _t("pvp.rating").c_str(), last.ent("delta"));
    if (const std::int64_t zen = last.entero("zen", 0); zen > 0)
        t += " · " + _t("pvp.zen", motor::Valor::de({{"z", Textos::miles(zen)}}));
    return parrafo(r.x, y, r.ancho, t, 16, gano ? VERDE : Estilo::ROJO_AVISO);
}

// The first case that applies: too low, a rival found, in the queue, the day spent, else search.
void Duelos::_boton_abajo(const Rect& r) {
    const float e = _escala;
    const Rect b{r.x + (r.ancho - 300 * e) / 2, r.abajo() - 52 * e, 300 * e, 44 * e};
    const motor::Valor yo = _estado.dic("me");
    // "can" defaults to true, so a state that lacks it does not block the button.
    if (!yo.logico("can", true)) {
        boton(b, _t("pvp.min_level", motor::Valor::de({{"n", yo.ent("min_level")}})), "", Estilo::GRIS_APAGADO);
        return;
    }
    // Tested before the queue, so a found rival replaces the search text and its cancel button
    // even if a queue entry is still held.
    if (_estado.obtener("match").es_dic()) {
        texto({b.x + b.ancho / 2, b.y + 28 * e}, _t("pvp.found"), 20, ORO, true);
        return;
    }
    if (_estado.obtener("queue").es_dic()) {
        texto({b.x + b.ancho / 2, b.y - 14 * e},
              _t("pvp.searching", motor::Valor::de({{"t", Textos::duracion(espera_s())}})), 16, Estilo::TEXTO, true);
        boton(b, _t("pvp.cancel"), "leave", ROJO_BOTON);
        return;
    }
    const motor::Valor hoy = _estado.obtener("hoy");
    // Both a missing day record and a missing "quedan" count as duels left, and the search button
    // below is drawn.
    if (hoy.es_dic() && hoy.ent("quedan", 1) <= 0) {
        // hay_video is a callback that may be unset, so it is tested before it is called. With
        // extra_max 3, an extra of 2 still offers the video and an extra of 3 gives the grey
        // button.
        if (hay_video && hay_video() && hoy.ent("extra", 0) < hoy.ent("extra_max", 3))
            boton(b, "▶  Ver un video: +1 duelo", "video", VIDEO);
        else
            boton(b, "Ya jugaste todos los duelos de hoy", "", Estilo::GRIS_APAGADO, {}, 14);
        return;
    }
    boton(b, _t("pvp.search"), "join", Estilo::BOTON_AZUL);
}

}  // namespace velmora
