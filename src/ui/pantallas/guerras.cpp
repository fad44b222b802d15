/*
 * Shows the last war answer on three tabs and puts a confirmation step between some taps and their
 * requests. poner stores the answer together with the server second and the device second of its
 * arrival, from which falta works out the time left at each drawing. _cuerpo shows the waiting
 * text first, then a pending question, then the current tab. _accion either emits at once or
 * records a question, whose "si" later emits the stored action and datum.
 */
#include "ui/pantallas/guerras.h"

#include <algorithm>

#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"

namespace velmora {
using motor::Valor;

namespace {

constexpr Pantalla::Color TXT_VERDE{0.45f, 0.9f, 0.5f};
constexpr Pantalla::Color TXT_ROJO{0.95f, 0.42f, 0.38f};

// Gives "[tag] name" from the keys `t` and `n`, or "?" when the value is not a dictionary, as with
// a missing `foe`.
std::string clan_de(const Valor& c) {
    if (!c.es_dic()) return "?";
    return motor::fmt("[%s] %s", c.texto("t").c_str(), c.texto("n").c_str());
}

}  // namespace

Guerras::Guerras() : Pantalla("guerras") {
    titulo = "Guerras de clan";
    // The order follows the Solapa enum, whose values _cuerpo compares with `solapa`.
    solapas = {"Ahora", "Declarar", "Anteriores"};
    ancho_base = 780;
    alto_base = 620;
    con_reloj = true;
}

// Both the arrival second and the current second are read here, so their difference comes from a
// single clock.
std::int64_t Guerras::_reloj() const { return reloj_s ? reloj_s() : Pantalla::ahora(); }

// Emits no request: the caller must see that an answer reaches poner, since nothing else clears
// _cargando and the panel would keep its waiting text. `mi_clan` is what _declarar uses to leave
// the player's own clan out.
void Guerras::abrir_guerras(std::int64_t id_clan) {
    mi_clan = id_clan;
    _cargando = true;
    _pregunta_texto.clear();
    solapa = AHORA;
    abrir();
}

void Guerras::poner(const Valor& d) {
    info = d.es_dic() ? d : Valor::nuevo_dic();
    _srv_s = motor::hora_ms(info.entero("now", 0)) / 1000;
    // Must be taken together with _srv_s: the two form the pair that ahora_srv counts from.
    _llegada_s = _reloj();
    _cargando = false;
    // A question still open is dropped along with the answer it was built from.
    _pregunta_texto.clear();
    redibujar();
}

// Only the device's elapsed seconds matter, so a wrongly set device clock does no harm: server
// second 1000 on arrival at device second 50 gives 1015 at device second 65.
std::int64_t Guerras::ahora_srv() const { return motor::hora_corrida(_srv_s, _reloj(), _llegada_s); }

// Turns the deadline into seconds before subtracting: 1 075 000 ms seen at server second 1015
// leaves 60 s.
std::string Guerras::falta(std::int64_t hasta_ms) const {
    return Textos::duracion(std::max<std::int64_t>(0, motor::restar_sat(hasta_ms / 1000, ahora_srv())));
}

// A text that is not empty is what marks a question as pending, so `texto` must never be empty.
// The caller redraws.
void Guerras::_preguntar(const std::string& accion, const Valor& dato, const std::string& texto) {
    _pregunta_accion = accion;
    _pregunta_dato = dato;
    _pregunta_texto = texto;
}

void Guerras::_cuerpo(const Rect& r) {
    const float e = _escala;
    if (_cargando) return texto({r.centro().x, r.centro().y}, "Preguntando…", 18, Estilo::TEXTO_SUAVE, true);
    // The question takes the place of the tab's body, so the buttons that raised it are not drawn
    // until it is answered or dropped.
    if (!_pregunta_texto.empty()) {
        parrafo(r.x + 20 * e, r.y + r.alto * 0.3f, r.ancho - 40 * e, _pregunta_texto, 17);
        boton({r.centro().x - 170 * e, r.y + r.alto * 0.6f, 160 * e, 44 * e}, "No", "no", Estilo::BOTON_GRIS);
        boton({r.centro().x + 10 * e, r.y + r.alto * 0.6f, 160 * e, 44 * e}, "Sí", "si", Estilo::BOTON_ROJO);
        return;
    }
    if (solapa == DECLARAR)
        _declarar(r);
    else if (solapa == ANTERIORES)
        _anteriores(r);
    else
        _ahora(r);
    // Tells lower ranks why the controls are missing; the tab of past wars has none to explain.
    if (solapa != ANTERIORES && !manda())
        texto({r.x, r.abajo() - 8 * e}, Textos::texto("clan.war_officer"), 13, Estilo::TEXTO_SUAVE);
}

void Guerras::_ahora(const Rect& r) {
    const float e = _escala;
    // A running war takes the whole tab, and pending declarations are not drawn beside it.
    if (const Valor g = info.obtener("active"); g.es_dic()) return _guerra(r, g);
    const Valor pend = info.lista("pending");
    if (pend.vacio()) {
        const Valor reglas = info.dic("rules");
        texto({r.x, r.y + 26 * e}, "No hay ninguna guerra en curso ni declaraciones pendientes.", 16);
        parrafo(r.x, r.y + 44 * e, r.ancho,
                Textos::texto("clan.war_intro", Valor::de({{"a", reglas.entero("ask", 0)},
                                                           {"m", reglas.entero("min", 0)},
                                                           {"g", reglas.entero("goal", 0)},
                                                           {"p", reglas.entero("pts", 0)},
                                                           {"f", reglas.entero("foes", 0)},
                                                           {"z", Textos::miles(reglas.entero("zen", 0))},
                                                           {"h", reglas.entero("again", 0)}})),
                14, Estilo::TEXTO_SUAVE);
        return;
    }
    float y = r.y + 6 * e;
    // Stops at the first box that would pass the bottom edge; there are no arrows here, so later
    // declarations are not drawn.
    for (std::size_t i = 0; i < pend.tam() && y + 80 * e <= r.abajo(); ++i) {
        const Valor p = pend.en(i);
        // "a" marks a declaration made by the player's own clan, which can be cancelled; one
        // received can be declined or accepted.
        const bool mia = p.texto("mine") == "a";
        const Rect b{r.x, y, r.ancho, 74 * e};
        caja(b, !mia);
        const Valor c = Valor::de({{"c", clan_de(p.obtener("foe"))}});
        texto({b.x + 14 * e, b.y + 28 * e}, Textos::texto(mia ? "clan.war_out" : "clan.war_in", c), 16);
        texto({b.x + 14 * e, b.y + 54 * e},
              Textos::texto("clan.war_ask_left", Valor::de({{"t", falta(p.entero("ask_until", 0))}})), 13,
              Estilo::TEXTO_SUAVE);
        const Valor id(p.entero("id", 0));
        if (manda() && mia) {
            boton({b.derecha() - 170 * e, b.y + 18 * e, 160 * e, 38 * e}, Textos::texto("clan.war_cancel"), "cancel",
                  Estilo::BOTON_GRIS, id);
        } else if (manda()) {
            boton({b.derecha() - 340 * e, b.y + 18 * e, 160 * e, 38 * e}, Textos::texto("clan.decline"), "decline",
                  Estilo::BOTON_GRIS, id);
            boton({b.derecha() - 170 * e, b.y + 18 * e, 160 * e, 38 * e}, Textos::texto("clan.war_accept"), "accept",
                  Estilo::VERDE_ACCION, id);
        }
        y += 82 * e;
    }
}

void Guerras::_guerra(const Rect& r, const Valor& g) {
    const float e = _escala;
    const Rect b{r.x, r.y, r.ancho, 150 * e};
    caja(b, true);
    texto({b.centro().x, b.y + 30 * e}, Textos::texto("clan.war_vs", Valor::de({{"c", clan_de(g.obtener("foe"))}})), 17,
          Estilo::DANO_RECIBIDO, true);
    texto({b.centro().x, b.y + 88 * e}, motor::fmt("%d  –  %d", g.ent("k", 0), g.ent("fk", 0)), 44, Estilo::ORO,
          true);
    texto({b.centro().x, b.y + 128 * e},
          Textos::texto("clan.war_left", Valor::de({{"g", g.entero("goal", 0)}, {"t", falta(g.entero("end", 0))}})), 14,
          Estilo::TEXTO_SUAVE, true);
    float y = b.abajo() + 30 * e;
    const Valor top = g.lista("top");
    // Shows the first six in the order of the answer; no sorting happens here.
    for (std::size_t i = 0; i < top.tam() && i < 6; ++i) {
        const Valor f = top.en(i);
        texto({r.x + 12 * e, y}, f.texto("n"), 15, f.entero("me", 0) > 0 ? TXT_VERDE : TXT_ROJO);
        texto({r.x + 300 * e, y},
              Textos::texto("clan.war_kd", Valor::de({{"k", f.entero("k", 0)}, {"d", f.entero("d", 0)}})), 14,
              Estilo::TEXTO_SUAVE);
        y += 28 * e;
    }
    if (manda())
        boton({r.derecha() - 220 * e, r.abajo() - 70 * e, 220 * e, 40 * e}, Textos::texto("clan.war_surr"), "rendirse",
              Estilo::BOTON_ROJO);
}

void Guerras::_declarar(const Rect& r) {
    const float e = _escala;
    // The player's own clan is filtered out beforehand so that the arrows and _desde count the
    // rows really shown: ten clans with the own one among them give a total of 9 and no gap in the
    // list.
    Valor clanes = Valor::nueva_lista();
    const Valor todos = info.lista("clans");
    for (std::size_t i = 0; i < todos.tam(); ++i)
        if (todos.en(i).entero("id", 0) != mi_clan) clanes.agregar(todos.en(i));
    if (clanes.vacio()) return texto({r.x, r.y + 26 * e}, Textos::texto("clan.war_nobody"), 15, Estilo::TEXTO_SUAVE);
    const int total = static_cast<int>(clanes.tam());
    // The 26 units held back leave room for the rank notice that _cuerpo writes at the bottom: a
    // height of 506 gives 480 / 48 = 10 rows.
    const int caben = std::max(0, static_cast<int>((r.alto - 26 * e) / (48 * e)));
    flechas(r, total, caben);
    const bool en_guerra = info.obtener("active").es_dic();
    for (int i = _desde; i < std::min(total, _desde + caben); ++i) {
        const Valor c = clanes.en(static_cast<std::size_t>(i));
        const float y = r.y + static_cast<float>(i - _desde) * 48 * e;
        Color col = Estilo::TEXTO;
        // A colour that lacks the "#" or does not parse leaves the normal text colour.
        if (const std::string h = c.texto("c"); h.starts_with("#"))
            if (auto v = Color::desde_hex(h)) col = *v;
        texto({r.x + 8 * e, y + 20 * e}, motor::fmt("%d. %s", c.ent("pos", 0), clan_de(c).c_str()), 15, col);
        texto({r.x + 8 * e, y + 40 * e},
              motor::fmt("%d miembros · %d puntos · %d-%d", c.ent("m", 0), c.ent("p", 0), c.ent("w", 0), c.ent("l", 0)),
              12, Estilo::TEXTO_SUAVE);
        // The datum is the whole clan record, because the question needs its name; _accion cuts it
        // down to the id.
        if (manda() && !en_guerra)
            boton({r.derecha() - 230 * e, y + 6 * e, 170 * e, 36 * e}, Textos::texto("clan.war_declare"), "declarar",
                  Estilo::BOTON_ROJO, c, 14);
    }
}

void Guerras::_anteriores(const Rect& r) {
    const float e = _escala;
    const Valor h = info.lista("history");
    if (h.vacio()) return texto({r.x, r.y + 26 * e}, "Todavía no pelearon ninguna guerra.", 15, Estilo::TEXTO_SUAVE);
    float y = r.y;
    for (std::size_t i = 0; i < h.tam() && y + 30 * e <= r.abajo(); ++i) {
        const Valor w = h.en(i);
        const std::int64_t win = w.entero("win", 0), k = w.entero("k", 0), fk = w.entero("fk", 0);
        std::string res = Textos::texto(win > 0   ? "clan.war_res.win"
                                        : win < 0 ? "clan.war_res.lose"
                                                  : "clan.war_res.draw");
        Color col = win > 0 ? TXT_VERDE : win < 0 ? TXT_ROJO : Estilo::TEXTO;
        // A war that ended 0 – 0 with no winner and `state` 3 or more gets its own result text
        // instead of a draw. State 3 with 2 – 2 stays a draw.
        if (w.entero("state", 0) >= 3 && k == 0 && fk == 0 && win == 0) {
            res = Textos::texto("clan.war_res.no");
            col = Estilo::TEXTO_SUAVE;
        }
        texto({r.x + 8 * e, y + 22 * e}, res, 15, col);
        // The scores are 64-bit while %d takes an int, hence the casts.
        texto({r.x + 200 * e, y + 22 * e},
              motor::fmt("contra %s  ·  %d – %d", clan_de(w.obtener("foe")).c_str(), static_cast<int>(k),
                         static_cast<int>(fk)),
              14);
        y += 34 * e;
    }
}

void Guerras::_accion(const std::string& a, const Valor& dato) {
    if (a == "no") {
        _pregunta_texto.clear();
    } else if (a == "si") {
        // Copies, and the text cleared before emitting: a listener may call poner or otherwise
        // change the stored question during the signal, and the arguments must hold until it
        // returns.
        const std::string accion = _pregunta_accion;
        const Valor d = _pregunta_dato;
        _pregunta_texto.clear();
        pedido.emitir(accion, d);
    } else if (a == "cancel" || a == "decline") {
        pedido.emitir(a, dato);
    } else if (a == "accept") {
        const Valor reglas = info.dic("rules");
        _preguntar("accept", dato,
                   Textos::texto("clan.war_accept_q",
                                 Valor::de({{"m", reglas.entero("min", 0)}, {"g", reglas.entero("goal", 0)}})));
    } else if (a == "rendirse") {
        // Surrendering needs no datum. Button names and request names differ here: "rendirse"
        // becomes "war_surrender", and "declarar" becomes "war_declare".
        _preguntar("war_surrender", Valor(), Textos::texto("clan.war_surr_q"));
    } else if (a == "declarar") {
        // In this text `m` is filled from the rule `ask`, in the accept question from `min`.
        _preguntar("war_declare", Valor(dato.entero("id", 0)),
                   Textos::texto("clan.war_declare_q",
                                 Valor::de({{"cn", clan_de(dato)}, {"m", info.dic("rules").entero("ask", 0)}})));
    }
    redibujar();
}

}  // namespace velmora
