/*
 * Draws the last finder answer as two switches, the join requests and one of two lists, and turns
 * button taps into requests on `pedido`. abrir_grupos and the timer in avanzar ask for data, poner
 * stores the answer in `info`, and _cuerpo draws from `info` alone. The drawing helpers pass a
 * running y downwards, so whatever the upper blocks use is taken from the list's height. A
 * button's action and datum come back through _accion, which emits a request and leaves `info` as
 * it is until the next poner.
 */
#include "ui/pantallas/grupos.h"

#include <algorithm>

#include "core/catalogo/elenco.h"
#include "core/catalogo/mapas.h"
#include "core/textos.h"
#include "motor/base/log.h"

namespace velmora {
using motor::Valor;

namespace {

constexpr Pantalla::Color TXT_VERDE{0.45f, 0.9f, 0.5f};

}  // namespace

Grupos::Grupos() : Pantalla("grupos") {
    titulo = "Buscar grupo";
    // The order follows the Solapa enum: _cuerpo compares `solapa` with JUGADORES (0) to choose
    // the list.
    solapas = {"Jugadores", "Grupos abiertos"};
    ancho_base = 860;
    alto_base = 680;
    con_reloj = true;
}

std::string Grupos::nombre_clase(int clase) {
    // The Spanish names stand in while no text table is loaded (and for a key it lacks).
    static constexpr const char* NOMBRES[] = {"Caballero",          "Mago",      "Arquero", "Espadachín",
                                              "Señor de la guerra", "Invocador", "Monje"};
    // The two tables count differently: CLAVE_CLASE is indexed by the class number itself, NOMBRES
    // from 0. Class 4 takes CLAVE_CLASE[4] and NOMBRES[3], "Espadachín"; class 9 falls to index 1
    // and index 0, "Caballero". With a cast loaded, the number goes to clave_de_clase unchecked.
    const bool conocida = clase >= 1 && clase <= 7;
    const Elenco* e = Elenco::uno();
    const std::string clave = e ? e->clave_de_clase(clase) : Textos::CLAVE_CLASE[conocida ? clase : 1];
    const char* respaldo = NOMBRES[conocida ? clase - 1 : 0];
    const Textos* t = Textos::uno();
    return t ? t->t("class." + clave, motor::Valor(), respaldo) : respaldo;
}

void Grupos::abrir_grupos() {
    // Set before the request leaves, so an answer delivered during emitir still ends with the flag
    // cleared. The periodic refresh does not set it, which keeps the old list on screen while a
    // new one is on its way.
    _cargando = true;
    abrir();
    pedido.emitir("finder", Valor::nuevo_dic());
}

void Grupos::poner(const Valor& d) {
    // Anything but a dictionary becomes an empty one, so a malformed answer ends the wait and
    // shows the empty-list text.
    info = d.es_dic() ? d : Valor::nuevo_dic();
    _cargando = false;
    redibujar();
}

void Grupos::avanzar(double delta) {
    Pantalla::paso(delta);
    if (!visible()) return;
    _t += delta;
    if (_t < CADA) return;
    // Back to zero rather than minus CADA: a 13 s frame sends one request, not two.
    _t = 0;
    pedido.emitir("finder", Valor::nuevo_dic());
}

// A map equal to the player's own reads as nearby, otherwise by its name; two missing maps compare
// equal too.
std::string Grupos::_donde(const std::string& mapa) const {
    return mapa != info.dic("me").texto("map") ? Mapas::nombre_de(mapa) : std::string("acá cerca");
}

void Grupos::_cuerpo(const Rect& r) {
    if (_cargando) return texto({r.centro().x, r.centro().y}, "Buscando…", 18, Estilo::TEXTO_SUAVE, true);
    const float e = _escala;
    float y = _interruptores(r);
    y = _pedidos(r, y);
    const bool jugadores = solapa == JUGADORES;
    const Valor l = info.lista(jugadores ? "people" : "groups");
    if (l.vacio()) {
        texto({r.x, y + 24 * e},
              jugadores ? "No hay nadie conectado ahora."
                        : "Ningún grupo está aceptando gente ahora. Prendé \"Busco grupo\" y te van a ver primero.",
              15, Estilo::TEXTO_SUAVE);
        return;
    }
    const Rect lista{r.x, y, r.ancho, r.abajo() - y};
    const int total = static_cast<int>(l.tam());
    // At scale 1 a list 400 high holds 400 / 52 = 7 rows. One row is the minimum, even when the
    // join requests have used up the height.
    const int caben = std::max(1, static_cast<int>(lista.alto / (FILA * e)));
    flechas(lista, total, caben);
    // With more rows than fit, 50 units on the right are left free for the arrows.
    const float ancho = total > caben ? lista.ancho - 50 * e : lista.ancho;
    for (int i = _desde; i < std::min(total, _desde + caben); ++i) {
        const Rect f{lista.x, lista.y + static_cast<float>(i - _desde) * FILA * e, ancho, FILA * e - 6 * e};
        if (jugadores)
            _jugador(f, l.en(static_cast<std::size_t>(i)));
        else
            _grupo(f, l.en(static_cast<std::size_t>(i)));
    }
}

// Returns the y where the next block starts: 4 above, 40 of button and 10 below make 54. The datum
// of a switch is the state to ask for, the opposite of the one shown: with `lfg` at 1 the button
// carries 0.
float Grupos::_interruptores(const Rect& r) {
    const float e = _escala;
    const Valor me = info.dic("me");
    const bool lfg = me.entero("lfg", 0) == 1, abierto = me.entero("open", 0) == 1;
    const float w = (r.ancho - 10 * e) / 2;
    boton({r.x, r.y + 4 * e, w, 40 * e}, lfg ? "✓ Busco grupo" : "Busco grupo", "lfg", lfg ? Estilo::VERDE_ACCION : Estilo::BOTON_GRIS,
          lfg ? 0 : 1);
    boton({r.x + w + 10 * e, r.y + 4 * e, w, 40 * e}, abierto ? "✓ Mi grupo acepta gente" : "Mi grupo acepta gente",
          "open", abierto ? Estilo::VERDE_ACCION : Estilo::BOTON_GRIS, abierto ? 0 : 1);
    return r.y + 54 * e;
}

// Each request takes 54 units (a 48 box and a 6 gap) and moves the list down, so three requests
// cost it 162. Returns y unchanged when there are none.
float Grupos::_pedidos(const Rect& r, float y) {
    const float e = _escala;
    const Valor reqs = info.lista("reqs");
    for (std::size_t i = 0; i < reqs.tam(); ++i) {
        const Valor q = reqs.en(i);
        const Rect b{r.x, y, r.ancho, 48 * e};
        caja(b, true);
        texto({b.x + 12 * e, b.y + 30 * e},
              motor::fmt("%s (%s, nivel %d) pide entrar a tu grupo", q.texto("n").c_str(),
                         nombre_clase(q.ent("c", 1)).c_str(), q.ent("lv", 1)),
              15, Estilo::ORO);
        const Valor id(q.entero("id", 0));
        boton({b.derecha() - 214 * e, b.y + 6 * e, 104 * e, 36 * e}, "Aceptar", "si", Estilo::VERDE_ACCION, id, 14);
        boton({b.derecha() - 104 * e, b.y + 6 * e, 98 * e, 36 * e}, "No", "no", Estilo::BOTON_ROJO, id, 14);
        y += 54 * e;
    }
    return y;
}

void Grupos::_jugador(const Rect& f, const Valor& p) {
    const float e = _escala;
    const bool busca = p.entero("lfg", 0) == 1;
    caja(f, busca);
    texto({f.x + 12 * e, f.y + 20 * e}, p.texto("n"), 16);
    std::string linea = motor::fmt("%s · nivel %d", nombre_clase(p.ent("c", 1)).c_str(), p.ent("lv", 1));
    if (p.ent("r", 0) > 0) linea += motor::fmt(" · %d resets", p.ent("r", 0));
    const std::string mapa = p.texto("map");
    linea += " · " + _donde(mapa);
    texto({f.x + 12 * e, f.y + 40 * e}, linea, 13, Estilo::TEXTO_SUAVE);
    // Looking for a group wins over being in one: a player with both marks shows just the first.
    if (busca)
        texto({f.x + f.ancho * 0.55f, f.y + 30 * e}, "busca grupo", 13, TXT_VERDE);
    else if (p.entero("pt", 0) > 0)
        texto({f.x + f.ancho * 0.55f, f.y + 30 * e}, "en un grupo", 13, Estilo::TEXTO_SUAVE);
    const Valor id(p.entero("id", 0));
    // An invitation needs a player without a party (`pt` 0 or less), a trade one on the player's
    // own map. Both buttons are drawn either way; the condition decides their action.
    const bool libre = p.entero("pt", 0) <= 0, aca = mapa == info.dic("me").texto("map");
    boton({f.derecha() - 240 * e, f.y + 6 * e, 114 * e, f.alto - 12 * e}, "Invitar", libre ? "invitar" : "",
          Estilo::BOTON_AZUL, id, 14);
    boton({f.derecha() - 120 * e, f.y + 6 * e, 116 * e, f.alto - 12 * e}, "Comerciar", aca ? "comerciar" : "",
          Estilo::BOTON_GRIS, id, 14);
}

void Grupos::_grupo(const Rect& f, const Valor& g) {
    const float e = _escala;
    caja(f, false);
    texto({f.x + 12 * e, f.y + 20 * e},
          motor::fmt("Grupo de %s  (%d/%d)", g.texto("n").c_str(), g.ent("size", 1), g.ent("max", 5)), 16);
    std::string clases;
    const Valor cls = g.lista("cls");
    for (std::size_t i = 0; i < cls.tam(); ++i) {
        if (i) clases += ", ";
        // An entry that is not a number reads as class 1.
        clases += nombre_clase(cls.en(i).a_int(1));
    }
    texto({f.x + 12 * e, f.y + 40 * e},
          motor::fmt("%s · nivel %d · %s", clases.c_str(), g.ent("lv", 1), _donde(g.texto("map")).c_str()), 13,
          Estilo::TEXTO_SUAVE);
    const bool puedo = info.dic("me").entero("pt", 0) == 0;
    // The datum is the leader's id, which identifies the party in the "ask" request.
    boton({f.derecha() - 160 * e, f.y + 6 * e, 156 * e, f.alto - 12 * e}, "Pedir entrar", puedo ? "pedir" : "", Estilo::VERDE_ACCION,
          g.entero("leader", 0), 14);
}

// Translates the button actions into the request names and fields the listener receives. "si" and
// "no" share one request and differ in `yes`, 1 or 0.
void Grupos::_accion(const std::string& a, const Valor& dato) {
    if (a == "lfg" || a == "open") {
        pedido.emitir(a, Valor::de({{"on", dato.a_int(0)}}));
    } else if (a == "invitar") {
        pedido.emitir("invite", Valor::de({{"target", dato.a_entero(0)}}));
    } else if (a == "comerciar") {
        pedido.emitir("comerciar", Valor::de({{"target", dato.a_entero(0)}}));
    } else if (a == "pedir") {
        pedido.emitir("ask", Valor::de({{"leader", dato.a_entero(0)}}));
    } else if (a == "si" || a == "no") {
        pedido.emitir("ask_answer", Valor::de({{"char", dato.a_entero(0)}, {"yes", a == "si" ? 1 : 0}}));
    }
    redibujar();
}

}  // namespace velmora
