/*
 * Draws the trade window between two players and sends the moves of the local one. poner loads
 * both tables and the bag from the state it receives; _cuerpo draws them and attaches action
 * names, which _accion turns into requests. These leave through _mandar, which lets one out at a
 * time and holds the rest back until poner or fallo answers; cancelling is the exception. A stack
 * takes a detour: tapping it fills _pila, which opens the quantity chooser, and the request goes
 * out from there.
 */
#include "ui/pantallas/comercio.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/pantallas/celda_objeto.h"

namespace velmora {

namespace {
constexpr motor::Color ROJO{0.6f, 0.22f, 0.2f};

struct PasoZen {
    const char* texto;
    const char* clave;
};
constexpr PasoZen PASOS_ZEN[] = {
    {"+10 mil", "10000"}, {"+100 mil", "100000"}, {"+1 millón", "1000000"}, {"Todo", "todo"}, {"Nada", "nada"}};

struct PasoCantidad {
    const char* texto;
    int paso;  // 0: half, 1000: all
};
constexpr PasoCantidad PASOS_CANTIDAD[] = {{"−10", -10}, {"−1", -1},   {"+1", 1},
                                           {"+10", 10},  {"Mitad", 0}, {"Todo", 1000}};

}  // namespace

Comercio::Comercio() : Pantalla("Comercio") {
    titulo = "Comercio";
    ancho_base = 900;
    alto_base = 700;
}

// Decides what the bag offers for trade: the item must be in the bag, with pv not above 0, and
// outside the excluded kinds and code.
bool Comercio::comerciable(const ItemRecord& o) {
    if (!o.en_bolsa() || o.pv > 0) return false;
    if (o.kind == "qmat" || o.kind == "gemmat" || o.kind == "encargo") return false;
    return o.code != "qt_mapa";
}

// Accepts partial states: without "trade" the tables stay as they were, and without "items_mios"
// the bag does. Either way the wait ends and the buttons work again.
void Comercio::poner(const motor::Valor& estado) {
    const motor::Valor t = estado.obtener("trade");
    if (t.es_dic()) {
        _datos = t;
        _mesa_mia = ItemRecord::leer_lista(t.dic("me").lista("items"));
        _mesa_suya = ItemRecord::leer_lista(t.dic("them").lista("items"));
    }
    const motor::Valor l = estado.obtener("items_mios");
    if (l.es_lista()) _bolsa_items = ItemRecord::leer_lista(l);
    titulo = "Comercio con " + _datos.dic("with").texto("n", "?");
    _esperando = false;
    // Only the waiting mark is removed; any other message stays on screen.
    if (aviso == "…") aviso.clear();
    redibujar();
}

void Comercio::fallo(const std::string& texto) {
    // A refusal ends the wait as well, otherwise the player could do nothing but cancel.
    _esperando = false;
    decir(texto);
}

// Compares ids with the player's own table, so an item already offered is not listed in the bag
// too.
std::vector<ItemRecord> Comercio::ofrecibles() const {
    std::vector<ItemRecord> r;
    for (const ItemRecord& o : _bolsa_items)
        if (comerciable(o) && !por_id(_mesa_mia, o.id)) r.push_back(o);
    return r;
}

// Returns the new total to offer, not the step. With 250000 zen and 200000 on the table, "100000"
// gives 250000, because the sum is capped at zen_mio. Text that is not a number parses as 0 and
// leaves the offer unchanged within those limits.
std::int64_t Comercio::zen_paso(const std::string& paso) const {
    if (paso == "todo") return std::max<std::int64_t>(0, zen_mio);
    if (paso == "nada") return 0;
    const std::int64_t n = std::strtoll(paso.c_str(), nullptr, 10);
    return std::max<std::int64_t>(0, std::min(zen_mio, motor::sumar_sat(zen_mesa(), n)));
}

// The tables are searched before the bag, so their copy wins when an id is in both. The pointer
// refers into those lists and must not be kept past the next poner, which replaces them.
const ItemRecord* Comercio::_buscar(std::int64_t id) const {
    for (const auto* l : {&_mesa_mia, &_mesa_suya, &_bolsa_items})
        if (const ItemRecord* o = por_id(*l, id)) return o;
    return nullptr;
}

void Comercio::_mandar(const std::string& accion, motor::Valor campos) {
    if (accion == "cancel") {  // leaving is always possible
        pedido.emitir(accion, campos);
        return;
    }
    if (_esperando) return;
    {
        // Set before emitting: if the answer came back during emit, setting it afterwards would
        // leave the window waiting for an answer already received.
        _esperando = true;
        aviso = "…";
    }
    pedido.emitir(accion, campos);
}

// ------------------------------------------------------------------ drawing

void Comercio::_cuerpo(const Rect& r) {
    const float e = _escala;
    const float wm = r.ancho / 2 - 8 * e, hm = r.alto * 0.42f;
    _mesa({r.x, r.y, wm, hm}, true);
    _mesa({r.x + r.ancho / 2 + 8 * e, r.y, wm, hm}, false);
    float y = r.y + hm + 10 * e;
    _fila_zen({r.x, y, r.ancho, 36 * e});
    y += 46 * e;
    // The chosen item may have left all three lists since the tap; then no name is drawn, but the
    // space is kept.
    if (const ItemRecord* o = _buscar(_elegido)) {
        texto({r.x, y + 14 * e}, Textos::nombre_objeto(o->name, o->excelente(), o->plus), 15,
              o->excelente() ? Estilo::CURA : Estilo::TEXTO);
    }
    y += 22 * e;
    const Rect bolsa{r.x, y, r.ancho, r.abajo() - 56 * e - y};
    _bolsa(bolsa);
    // While a quantity is being chosen, the chooser is drawn over the bag and the bottom buttons
    // are left out, so the trade cannot be accepted halfway.
    if (_pila) {
        _elegidor(bolsa);
        return;
    }
    const float hb = 44 * e, yb = r.abajo() - hb;
    boton({r.x, yb, 200 * e, hb}, "Cancelar", "cancelar", ROJO);
    if (_datos.dic("me").ent("ok", 0) == 1)
        boton({r.derecha() - 260 * e, yb, 260 * e, hb}, "Esperando al otro…", "", Estilo::GRIS_APAGADO);
    else
        boton({r.derecha() - 260 * e, yb, 260 * e, hb}, "Listo, cambiamos", _esperando ? "" : "listo",
              _esperando ? Estilo::GRIS_APAGADO : Estilo::BOTON_VERDE);
}

void Comercio::_mesa(const Rect& r, bool mia) {
    const float e = _escala;
    const motor::Valor lado = _datos.dic(mia ? "me" : "them");
    const bool listo = lado.ent("ok", 0) == 1;
    caja(r, listo);
    texto({r.x + 12 * e, r.y + 24 * e}, mia ? std::string("Vos ponés") : "Pone " + _datos.dic("with").texto("n", "?"),
          16);
    if (listo && _lienzo) {
        const int s = static_cast<int>(14 * e);
        const float w = motor::medir_texto(*_fuente, "LISTO ✓", s);
        texto({r.derecha() - 12 * e - w, r.y + 24 * e}, "LISTO ✓", 14, Estilo::CURA);
    }
    const std::vector<ItemRecord>& items = mia ? _mesa_mia : _mesa_suya;
    // The largest square cell that fits 4 columns and 3 rows. A table of 400 by 280 at scale 1
    // allows 94 across and about 66 down, so 66 is used and the grid is centred.
    const float lado_c = std::min((r.ancho - 24 * e) / 4, (r.alto - 80 * e) / 3);
    const float x0 = r.x + (r.ancho - 4 * lado_c) / 2, y0 = r.y + 36 * e;
    if (items.empty())
        texto({r.x + r.ancho / 2, r.y + r.alto / 2},
              mia ? "Tocá algo de tu bolsa para ponerlo" : "Todavía no puso nada", 14, Estilo::TEXTO_SUAVE, true,
              r.ancho - 20 * e);
    for (std::size_t i = 0; i < items.size() && i < MAX_MESA; i++) {
        const Rect q{x0 + static_cast<float>(i % 4) * lado_c + 2 * e, y0 + static_cast<float>(i / 4) * lado_c + 2 * e,
                     lado_c - 4 * e, lado_c - 4 * e};
        caja(q, items[i].id == _elegido);
        if (_lienzo) CeldaObjeto::dibujar(*_lienzo, *_fuente, items[i], q, e);
        // Tapping an own item takes it back, so it is blocked during a wait; looking at the other
        // player's item sends nothing and stays possible.
        zona(q, mia ? (_esperando ? "" : "sacar") : "ver", items[i].id);
    }
    const std::int64_t z = lado.entero("zen", 0);
    texto({r.x + 12 * e, r.abajo() - 12 * e}, "Zen: " + Textos::miles(z), 15,
          z > 0 ? Estilo::ORO : Estilo::TEXTO_SUAVE);
}

void Comercio::_fila_zen(const Rect& r) {
    const float e = _escala;
    float x = r.x;
    for (const PasoZen& p : PASOS_ZEN) {
        const float w = (p.clave[0] >= '0' && p.clave[0] <= '9' ? 104 : 70) * e;
        boton({x, r.y, w, r.alto}, p.texto, _esperando ? "" : "zen",
              _esperando ? Estilo::GRIS_APAGADO : Estilo::BOTON_AZUL, motor::Valor(p.clave), 13);
        x += w + 6 * e;
    }
    texto({x + 8 * e, r.y + r.alto / 2 + 6 * e}, "tenés " + Textos::miles(zen_mio) + " zen", 14, Estilo::ORO);
}

void Comercio::_bolsa(const Rect& r) {
    const float e = _escala;
    const std::vector<ItemRecord> items = ofrecibles();
    const float lado = std::min((r.ancho - 12 * e) / COLUMNAS_BOLSA, 58 * e);
    const int filas = std::max(1, static_cast<int>(r.alto / lado));
    // Rounds up: if there were 10 columns, 21 items would need (21 + 9) / 10 = 3 rows.
    const int necesarias = (static_cast<int>(items.size()) + COLUMNAS_BOLSA - 1) / COLUMNAS_BOLSA;
    // _desde counts rows here, not items. Clamping it on each pass brings the view back when the
    // bag has shrunk.
    _desde = std::clamp(_desde, 0, std::max(0, necesarias - filas));
    const std::size_t desde = static_cast<std::size_t>(_desde) * COLUMNAS_BOLSA;
    for (std::size_t i = desde; i < items.size() && i < desde + static_cast<std::size_t>(filas) * COLUMNAS_BOLSA; i++) {
        const std::size_t k = i - desde;
        const Rect q{r.x + static_cast<float>(k % COLUMNAS_BOLSA) * lado + 1 * e,
                     r.y + static_cast<float>(k / COLUMNAS_BOLSA) * lado + 1 * e, lado - 2 * e, lado - 2 * e};
        caja(q, items[i].id == _elegido);
        if (_lienzo) CeldaObjeto::dibujar(*_lienzo, *_fuente, items[i], q, e);
        zona(q, _esperando ? "" : "poner", items[i].id);
    }
}

void Comercio::_elegidor(const Rect& area) {
    const float e = _escala;
    const float w = std::min(area.ancho, 560 * e), h = 190 * e;
    const Rect c{area.x + (area.ancho - w) / 2, area.y + (area.alto - h) / 2, w, h};
    if (_lienzo) _lienzo->caja(c, Estilo::panel(true, true));
    zona(c, "");  // the box itself takes the taps that miss its buttons
    texto({c.x + w / 2, c.y + 30 * e}, "¿Cuántos " + _pila->name + " ponés?", 16, Estilo::TEXTO, true, w - 20 * e);
    texto({c.x + w / 2, c.y + 82 * e}, std::to_string(_cuanto) + "  de " + std::to_string(_pila->qty), 34, Estilo::ORO,
          true);
    // Shares the width among the buttons after the margins and gaps: 560 units with six of them
    // gives (560 - 20 - 30) / 6 = 85 each.
    const float n = static_cast<float>(std::size(PASOS_CANTIDAD)), bw = (w - 20 * e - (n - 1) * 6 * e) / n;
    for (std::size_t i = 0; i < std::size(PASOS_CANTIDAD); i++)
        boton({c.x + 10 * e + static_cast<float>(i) * (bw + 6 * e), c.y + 100 * e, bw, 36 * e}, PASOS_CANTIDAD[i].texto,
              "cuanto", Estilo::BOTON_AZUL, PASOS_CANTIDAD[i].paso, 14);
    boton({c.x + 10 * e, c.y + 144 * e, w / 2 - 15 * e, 38 * e}, "Cancelar", "no_poner", ROJO);
    boton({c.x + w / 2 + 5 * e, c.y + 144 * e, w / 2 - 15 * e, 38 * e}, "Poner " + std::to_string(_cuanto),
          _esperando ? "" : "poner_n", Estilo::BOTON_VERDE);
}

// ------------------------------------------------------------------ actions

void Comercio::_accion(const std::string& accion, const motor::Valor& dato) {
    const std::int64_t id = dato.a_entero(-1);
    if (accion == "poner") {
        _elegido = id;
        const ItemRecord* o = por_id(_bolsa_items, id);
        // A stack sends nothing yet; it opens the chooser with the full quantity selected. _pila
        // is a copy, so a poner arriving meanwhile does not pull it away.
        if (o && o->qty > 1) {
            _pila = *o;
            _cuanto = o->qty;
        } else if (o) {
            _mandar("put", motor::Valor::de({{"row", id}}));
        }
    } else if (accion == "sacar") {
        _elegido = id;
        _mandar("take", motor::Valor::de({{"row", id}}));
    } else if (accion == "ver") {
        _elegido = id;
    } else if (accion == "zen") {
        _mandar("zen", motor::Valor::de({{"amount", zen_paso(dato.a_texto())}}));
    } else if (accion == "listo") {
        _mandar("ok", motor::Valor::de({{"ver", ver()}}));
    } else if (accion == "cancelar") {
        _mandar("cancel", motor::Valor::nuevo_dic());
    } else if (accion == "cuanto" && _pila) {
        const int n = std::max(1, _pila->qty), paso = dato.a_int();
        // With a stack of 7, half gives 3, −10 from 7 stops at 1 and +10 from 1 stops at 7. The
        // result stays between 1 and n.
        _cuanto = paso == 0 ? std::max(1, n / 2) : paso == 1000 ? n : std::clamp(_cuanto + paso, 1, n);
    } else if (accion == "no_poner") {
        _pila.reset();
    } else if (accion == "poner_n" && _pila) {
        // The id is copied out first because reset destroys the item it is read from.
        const std::int64_t fila = _pila->id;
        _pila.reset();
        _mandar("put", motor::Valor::de({{"row", fila}, {"qty", _cuanto}}));
    }
    redibujar();
}

}  // namespace velmora
