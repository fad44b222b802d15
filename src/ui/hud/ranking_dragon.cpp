/*
 * Keeps the latest boss record and turns it into a board with an eased life bar, a damage ranking
 * and a button. A changed record sets the life to reach and starts the per-frame step, which moves
 * the shown life toward it and asks for redraws until the time runs out. Each redraw lays the
 * whole board out again and leaves the button's rectangle behind, and presses are tested against
 * that rectangle. A press therefore counts only after a redraw that had both a record and a font.
 */
#include "ui/hud/ranking_dragon.h"

#include <algorithm>
#include <cstdio>

#include "core/audio.h"
#include "core/bus.h"
#include "core/textos.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/estilo.h"

namespace velmora {

using motor::Color;
using motor::Rect;
using motor::Valor;

namespace {

constexpr Color VIOLETA{0.72f, 0.34f, 1.0f};
constexpr Color VIOLETA_OSCURO{0.16f, 0.07f, 0.24f, 0.95f};
constexpr Color CIAN{0.7f, 0.95f, 1.0f};
constexpr Color VERDE{0.5f, 0.92f, 0.5f};
constexpr Color DORADO{1.0f, 0.84f, 0.4f};

}  // namespace

RankingDragon::RankingDragon() : motor::Capa(ORDEN, "ranking_dragon") {
    if (Bus* bus = Bus::uno()) bus->foto_nueva.conectar(this, [this](const Valor& f) { foto(f); });
}

void RankingDragon::foto(const Valor& f) {
    const Valor v = f.obtener("jm");
    // Anything but a dictionary under `jm` becomes an empty one, so vacio() is the one test for no
    // boss.
    const Valor jm = v.es_dic() ? v.copia() : Valor::nuevo_dic();
    if (jm.vacio() && _jm.vacio()) return;
    if (jm == _jm) return;  // nothing changed: nothing to ease or redraw
    const double antes = _real;
    _jm = jm;
    // The divisor is at least 1, so a `max` of 0 cannot divide by zero; 300 of 1200 gives 0.25. A
    // cleared record goes back to 1.0, the starting value, which the first-sight test below relies
    // on.
    _real = _jm.vacio() ? 1.0
                        : _jm.real("hp", 0) / std::max(1.0, _jm.real("max", 1));
    // The first sight of the boss (or a boss at full life) shows its life at once.
    if (antes == 1.0 && _mostrada == 1.0) _mostrada = _real;
    _falta = EASE;
    poner_proceso(true);
    redibujar();
}

void RankingDragon::paso(double dt) {
    if (_falta <= 0) {
        poner_proceso(false);
        return;
    }
    _falta -= dt;
    // Closes a share of the gap: with dt 0.1 a gap of 0.5 becomes 0.35. The cap at 1 keeps a step
    // longer than a third of a second from overshooting.
    _mostrada += (_real - _mostrada) * std::min(1.0, 3 * dt);
    if (_falta <= 0) {
        // The steps above only approach the target, so the end of the time sets it exactly before
        // the per-frame work stops.
        _falta = 0;
        _mostrada = _real;
        poner_proceso(false);
    }
    redibujar();
}

void RankingDragon::al_dibujar(motor::Lienzo& l) {
    // Cleared before the early returns, so a redraw without a record leaves no button for tomar()
    // to hit.
    _boton = {};
    _caja = {};
    if (_jm.vacio()) return;
    const float e = Estilo::escala_ui(l.tam().y, 0.6f, 1.4f);
    const motor::FuentePtr fp = Estilo::fuente();
    if (!fp) return;
    const motor::Fuente& f = *fp;
    const Valor top = _jm.lista("top");
    const float filas = static_cast<float>(std::max<std::size_t>(1, top.tam()));
    // At scale 1 with three rows the height is 92 + 51 + 34 = 177: rows from 70 to 121, own place
    // on baseline 135, button from 145.
    const float alto = (92 + FILA * filas + 34) * e, ancho = ANCHO * e;
    const Rect caja{10 * e, (l.tam().y - alto) / 2, ancho, alto};
    _caja = caja;
    l.caja(caja, Estilo::panel(true, true));
    const float bajo = caja.alto * 0.45f;
    l.degradado({caja.x + 3 * e, caja.abajo() - bajo, caja.ancho - 6 * e, bajo - 3 * e}, {0.4f, 0.15f, 0.6f, 0.0f},
                {0.4f, 0.15f, 0.6f, 0.35f});
    Estilo::adornar(l, caja, e);

    const float x = caja.x + 12 * e, w = caja.ancho - 24 * e;
    Estilo::texto(l, f, static_cast<int>(15 * e), {caja.centro().x, caja.y + 24 * e},
                  _jm.texto("n", "Dragón del Sur"), CIAN, true, w);
    _barra(l, {x, caja.y + 32 * e, w, 14 * e}, e);
    const float y_rotulo = caja.y + 63 * e;  // baselines from here on
    const int chica = static_cast<int>(12 * e);
    Estilo::texto(l, f, chica, {x, y_rotulo}, Textos::texto("jm.ranking", Valor(), "Daño al dragón"), Estilo::TEXTO);
    const std::string gente = Textos::texto("jm.gente", Valor::de({{"n", _jm.entero("cuantos", 0)}}), "{n} peleando");
    Estilo::texto(l, f, chica, {x + w - motor::medir_texto(f, gente, chica), y_rotulo}, gente, VERDE);
    _filas(l, x, caja.y + 70 * e, w, e);

    const std::int64_t yo = _jm.entero("yo", 0);
    // Place 0 means none. Places 1 to 5 add no line, yet its room stays reserved.
    if (yo > 5) {
        const std::string linea = Textos::texto(
            "jm.yo", Valor::de({{"p", yo}, {"d", Textos::miles(_jm.entero("mio", 0))}}), "Vos: {p}.º · {d}");
        Estilo::texto(l, f, chica, {x, caja.y + (84 + FILA * filas) * e}, linea, DORADO, false, w);
    }
    _boton = {x, caja.abajo() - 32 * e, w, 24 * e};
    Estilo::boton(l, f, _boton, Textos::texto("jm.ir", Valor(), "Ir al dragón"), VIOLETA, "ir", e, 13);
}

// The fill follows the eased life while the percentage is the real one, so after a hit the number
// changes at once and the bar catches up.
void RankingDragon::_barra(motor::Lienzo& l, const Rect& r, float e) {
    l.rect(r, VIOLETA_OSCURO);
    const float lleno = static_cast<float>(std::clamp(_mostrada, 0.0, 1.0));
    const float rastro = std::min(1.0f, lleno + 0.02f);
    l.rect({r.x, r.y, r.ancho * rastro, r.alto}, {VIOLETA.r, VIOLETA.g, VIOLETA.b, 0.3f});
    l.rect({r.x, r.y, r.ancho * lleno, r.alto}, VIOLETA);
    for (int i = 1; i < 10; ++i) {
        const float mx = r.x + r.ancho * static_cast<float>(i) / 10;
        l.linea({mx, r.y}, {mx, r.abajo()}, {0, 0, 0, 0.45f}, std::max(1.0f, e));
    }
    char pct[32];
    std::snprintf(pct, sizeof pct, "%.1f %%", 100.0 * _real);
    if (const motor::FuentePtr f = Estilo::fuente())
        Estilo::texto(l, *f, static_cast<int>(11 * e), {r.centro().x, r.y + 11 * e}, pct, Estilo::TEXTO, true);
}

// Needs a font: al_dibujar() has already returned if there is none, and the pointer is not tested
// again here.
void RankingDragon::_filas(motor::Lienzo& l, float x, float y, float ancho, float e) {
    const motor::FuentePtr fp = Estilo::fuente();
    const motor::Fuente& f = *fp;
    const Valor top = _jm.lista("top");
    const int tam = static_cast<int>(12 * e);
    if (top.vacio()) {
        Estilo::texto(l, f, tam, {x, y + 12 * e}, Textos::texto("jm.nadie", Valor(), "Pegale para entrar al ranking"),
                      {0.75f, 0.75f, 0.8f}, false, ancho);
        return;
    }
    const std::int64_t yo = _jm.entero("yo", 0);
    for (std::size_t i = 0; i < top.tam(); ++i) {
        const Valor fila = top.en(i);
        const float fy = y + FILA * e * static_cast<float>(i);
        const std::int64_t puesto = static_cast<std::int64_t>(i) + 1;
        // Places start at 1, so an own place of 0 marks no row.
        if (puesto == yo) l.rect({x - 4 * e, fy - 1 * e, ancho + 8 * e, FILA * e}, {1.0f, 0.82f, 0.3f, 0.16f});
        const bool medalla = puesto <= 3;
        const Color color = medalla ? MEDALLA[puesto - 1] : Estilo::TEXTO;
        const glm::vec2 c{x + 7 * e, fy + 7 * e};
        const std::string n = std::to_string(puesto);
        if (medalla) {
            l.disco(c, 7 * e, color);
            Estilo::texto(l, f, static_cast<int>(10 * e), {c.x, fy + 10.5f * e}, n, {0.15f, 0.1f, 0.05f}, true);
        } else {
            Estilo::texto(l, f, tam, {c.x, fy + 12 * e}, n, Estilo::TEXTO, true);
        }
        // At scale 1 the name may take 122 units from 20 on, which leaves 66 of the 208 for the
        // damage at the right.
        Estilo::texto(l, f, tam, {x + 20 * e, fy + 12 * e}, fila.texto("n"), color, false, ANCHO * e - 110 * e);
        const std::string d = Textos::miles(fila.entero("d", 0));
        Estilo::texto(l, f, tam, {x + ancho - motor::medir_texto(f, d, tam), fy + 12 * e}, d, Estilo::TEXTO);
    }
}

void RankingDragon::tomar(motor::Evento& e) {
    if (Estilo::eco(e) || e.manejado || _boton.ancho <= 0 || !visible_en_arbol()) return;
    const bool toque = e.tipo == motor::TipoEvento::TOQUE;
    const bool raton = e.tipo == motor::TipoEvento::BOTON_RATON;
    if (!e.pulsado || (!toque && !raton) || (raton && e.boton != 1)) return;
    // Must be the scale al_dibujar() uses, or the margin would not match the drawn button.
    const float esc = Estilo::escala_ui(lienzo().tam().y, 0.6f, 1.4f);
    if (!_boton.crecido(4 * esc).contiene({e.x, e.y})) return;
    if (sonar)
        sonar("clic", 0.5);
    else if (Audio* a = Audio::uno())
        a->sonar("clic", 0.5);
    e.marcar_manejado();
    ir.emitir({static_cast<int>(_jm.entero("x", 0)), static_cast<int>(_jm.entero("y", 0)) - 3});
}

}  // namespace velmora
