/*
 * Keeps the state of the shop and vault window, draws its frame and header, and turns taps into
 * actions. mostrar and refrescar fill the rows and the carried zen; al_dibujar then rebuilds the
 * tap areas, _botones and _celdas, from that state. _al_apretar works on what the last drawing
 * left in those lists. Paging, catalogue taps and missing zen are settled here, closing goes out
 * through cerrar_pedido, and the remaining button actions leave through accion_pedida with the
 * selected id.
 */
#include "ui/pantallas/mercado.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/bus.h"
#include "motor/base/cifras.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/iconos.h"
#include "ui/marco/pantalla.h"

namespace velmora {

const Mercado::Acciones& Mercado::ACCIONES(Modo m) {
    static const Acciones tienda{"Tienda", "A la venta", "Tu bolsa", "Comprar", "buy", "Vender", "sell"};
    static const Acciones baul{"Baúl", "Guardado", "Tu bolsa", "Sacar", "withdraw", "Guardar", "deposit"};
    return m == Modo::TIENDA ? tienda : baul;
}

Mercado::Mercado() : VentanaPropia(ORDEN, "Mercado") {
    poner_visible(false);
    poner_proceso(true);
    _fuente = Estilo::fuente();
}

// ------------------------------------------------------------------ numbers

std::string Mercado::miles(std::int64_t n) {
    // The magnitude is taken in unsigned arithmetic, because negating the lowest 64-bit value as
    // signed would overflow.
    std::uint64_t v = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string d = std::to_string(v), r;
    for (std::size_t i = 0; i < d.size(); i++) {
        // A dot goes in where a multiple of three digits is left: 1234567 has 7 digits, so dots
        // fall before i = 1 and i = 4 and give 1.234.567.
        if (i > 0 && (d.size() - i) % 3 == 0) r += '.';
        r += d[i];
    }
    return r;
}

std::int64_t Mercado::por(std::int64_t a, std::int64_t b) { return motor::multiplicar_sat(a, b); }

// ------------------------------------------------------------------ state

void Mercado::_numerar(const motor::Valor& de_ellos) {
    ajenos = ItemRecord::leer_lista(de_ellos);
    // Rows that came without an id are numbered by position, 900000 for the first and 900002 for
    // the third. crudo stays as received, and refrescar numbers such rows anew, so a selected
    // number names the same row only while the list keeps its order.
    for (std::size_t i = 0; i < ajenos.size(); i++)
        if (!ajenos[i].crudo.tiene("id")) ajenos[i].id = ID_CATALOGO + static_cast<std::int64_t>(i);
}

void Mercado::mostrar(Modo que_modo, const motor::Valor& de_ellos, const motor::Valor& de_uno,
                      std::int64_t cuanto_zen) {
    modo = que_modo;
    _numerar(de_ellos);
    mios = ItemRecord::leer_lista(de_uno);
    zen = cuanto_zen;
    _seleccion = SIN_NADA;
    _pag_izq = _pag_bolsa = 0;
    _catalogo.reiniciar();
    _ofertas.clear();
    // The offers are read from sets here and not in refrescar, so sets has to be filled before
    // mostrar is called.
    for (std::size_t i = 0; i < sets.tam(); i++) _ofertas.push_back(CatalogoTienda::Oferta::leer(sets.en(i)));
    _esperando = false;
    _reservado = 0;
    aviso.clear();
    poner_visible(true);
    Pantalla::sonar("abrir", 0.7);
    redibujar();
}

void Mercado::refrescar(const motor::Valor& de_ellos, const motor::Valor& de_uno, std::int64_t cuanto_zen) {
    _numerar(de_ellos);
    mios = ItemRecord::leer_lista(de_uno);
    zen = cuanto_zen;
    // elegida searches the new rows, so this has to come after both lists are replaced.
    if (!elegida()) _seleccion = SIN_NADA;
    // A shorter list may have lost the page being shown. _paginas is at least 1, so the index
    // can't fall below 0.
    _pag_izq = std::min(_pag_izq, _paginas(true) - 1);
    _pag_bolsa = std::min(_pag_bolsa, _paginas(false) - 1);
    redibujar();
}

void Mercado::decir(const std::string& t) {
    aviso = t;
    redibujar();
}

void Mercado::sin_dinero(std::int64_t faltan) {
    const std::string t = "Dinero insuficiente: te faltan " + miles(std::max<std::int64_t>(1, faltan)) + " zen";
    decir(t);
    if (Bus* b = Bus::uno()) b->aviso.emitir(t, "malo");
    Pantalla::sonar("cerrar", 0.8);
}

void Mercado::esperar() {
    _esperando = true;
    aviso = "…";
    redibujar();
}

void Mercado::terminar() {
    _esperando = false;
    _reservado = 0;
    // Only the waiting mark is removed; a message that decir put there during the wait stays.
    if (aviso == "…") aviso.clear();
    redibujar();
}

// With 500 zen carried and 800 reserved this gives 0. The header's repair and deposit buttons test
// this figure, so reserved zen doesn't enable them.
std::int64_t Mercado::zen_mostrado() const { return std::max<std::int64_t>(0, zen - _reservado); }

namespace {
motor::Valor crudos(const std::vector<ItemRecord>& l) {
    motor::Valor r = motor::Valor::nueva_lista();
    for (const ItemRecord& o : l) r.agregar(o.crudo);
    return r;
}
}  // namespace

motor::Valor Mercado::crudos_ajenos() const { return crudos(ajenos); }
motor::Valor Mercado::crudos_mios() const { return crudos(mios); }

const ItemRecord* Mercado::fila(std::int64_t id, bool izquierda) const {
    if (id == SIN_NADA) return nullptr;
    return por_id(izquierda ? ajenos : mios, id);
}

Mercado::Rect Mercado::celda_de(std::int64_t id, bool izquierda) const {
    for (const Celda& c : _celdas)
        if (c.id == id && c.izquierda == izquierda) return c.rect;
    return {};
}

// ------------------------------------------------------------------ paging

int Mercado::_lugar_bolsa(const ItemRecord& o, std::size_t indice) const {
    if (o.puesto()) return -1;
    // A row without a slot field goes by its index in the list; the cap of 2^20 keeps the cast to
    // int in range.
    if (!o.crudo.tiene("slot")) return static_cast<int>(std::min<std::size_t>(indice, 1u << 20));
    return o.slot >= 0 ? o.slot : -1;
}

int Mercado::_paginas(bool izquierda) const {
    std::size_t hasta = 0;  // cells needed
    if (izquierda) {
        hasta = ajenos.size();
    } else {
        for (std::size_t i = 0; i < mios.size(); i++) {
            // The bag counts up to its highest occupied cell, not its number of items: a single
            // item in slot 50 needs 51 cells and so two pages.
            const int c = _lugar_bolsa(mios[i], i);
            if (c >= 0) hasta = std::max(hasta, static_cast<std::size_t>(c) + 1);
        }
    }
    // Rounds up: 48 cells give 95 / 48 = 1 page, 49 give 96 / 48 = 2. An empty half gives 0 and is
    // raised to one page.
    return std::max(1, static_cast<int>((hasta + CELDAS - 1) / CELDAS));
}

void Mercado::_paginar(bool izquierda, int paso) {
    int& p = izquierda ? _pag_izq : _pag_bolsa;
    p = std::clamp(p + paso, 0, _paginas(izquierda) - 1);
    redibujar();
}

// ------------------------------------------------------------------ drawing helpers

void Mercado::_boton(const Rect& r, std::string_view t, std::string_view accion, const Color& c, float tam) {
    if (_lienzo)
        Estilo::boton(*_lienzo, *_fuente, r, t, accion.empty() ? Estilo::GRIS_APAGADO : c, accion, _escala, tam);
    // The area is registered even with an empty action, so a tap on a grey button ends in
    // _al_apretar and doesn't fall through to clear the selection.
    _botones.push_back({r, std::string(accion), {}});
}

void Mercado::_texto(glm::vec2 p, std::string_view t, float tam, const Color& c, bool centrado, float ancho) {
    if (_lienzo) Estilo::texto(*_lienzo, *_fuente, static_cast<int>(tam * _escala), p, t, c, centrado, ancho);
}

void Mercado::al_dibujar(motor::Lienzo& l) {
    _botones.clear();
    _celdas.clear();
    // _boton and _texto draw through this pointer, which is set only during this call.
    _lienzo = &l;
    const Marco m = ventana(l, 920, 640, 52);
    _caja = m.caja;
    _escala = m.escala;
    const float e = _escala, w = _caja.ancho, h = _caja.alto;
    _cabecera(_caja);

    // The notice row is always kept, so the content stays put when a notice comes
    // or goes; its text sits under the title's divider, clear of the ornament.
    float arriba = 52 * e;
    if (!aviso.empty())
        _texto({_caja.x + w / 2, _caja.y + arriba + 21 * e}, aviso, 15, {0.96f, 0.82f, 0.38f}, true, w - 120 * e);
    arriba += 28 * e;
    const float alto = h - arriba - 74 * e;
    const float mitad = (w - 40 * e - 14 * e) / 2;
    // In a 920 × 640 box at scale 1, each half is (920 - 40 - 14) / 2 = 433 wide and ends at 102 +
    // 464 = 566, 8 above the footer.
    _mitad_izq = {_caja.x + 20 * e, _caja.y + arriba + 22 * e, mitad, alto - 22 * e};
    _mitad_der = {_mitad_izq.derecha() + 14 * e, _mitad_izq.y, mitad, _mitad_izq.alto};
    if (modo == Modo::TIENDA)
        _catalogo_en(_mitad_izq);
    else
        _rejilla(_mitad_izq, true);
    _rejilla(_mitad_der, false);
    _pie({_caja.x + 20 * e, _caja.abajo() - 14 * e - 52 * e, w - 40 * e, 52 * e});
    _lienzo = nullptr;
}

void Mercado::_cabecera(const Rect& c) {
    const float e = _escala;
    const Acciones& a = ACCIONES(modo);
    _texto({c.x + 22 * e, c.y + 34 * e}, a.titulo, 26, Estilo::TEXTO);
    const float xt = c.x + 22 * e + motor::medir_texto(*_fuente, a.titulo, static_cast<int>(26 * e)) + 18 * e;
    const Rect cierre{c.derecha() - 50 * e, c.y + 3 * e, 46 * e, 46 * e};
    if (_lienzo) Estilo::boton(*_lienzo, *_fuente, cierre, "", {1, 1, 1}, "cerrar", e);
    _botones.push_back({cierre, "cerrar", {}});
    const std::string z = miles(zen_mostrado()) + " zen";
    // Measured at the same truncated pixel size that _texto draws with, so the amount ends 12
    // units left of the close button.
    const float wz = motor::medir_texto(*_fuente, z, static_cast<int>(18 * e));
    _texto({cierre.x - 12 * e - wz, c.y + 32 * e}, z, 18, Estilo::ORO);

    const float y = c.y + 8 * e, hb = 36 * e;
    const bool libre = !_esperando;
    if (modo == Modo::TIENDA) {
        _boton({xt, y, 230 * e, hb}, "Vender lo que no me sirve", libre ? "bulk" : "", {0.36f, 0.3f, 0.18f}, 13);
        // A negative price hides the button and 0 shows it grey. Otherwise the price is compared
        // with the zen left after a reservation, so a purchase in flight can grey it too.
        if (reparar_zen >= 0) {
            const bool puede = libre && reparar_zen > 0 && zen_mostrado() >= reparar_zen;
            const std::string t =
                reparar_zen > 0 ? "Reparar equipo: " + miles(reparar_zen) + " zen" : "Tu equipo está como nuevo";
            _boton({xt + 238 * e, y, 220 * e, hb}, t, puede ? "reparar" : "", {0.3f, 0.42f, 0.62f}, 13);
        }
    } else {
        _boton({xt, y, 130 * e, hb}, "Guardar zen", libre && zen_mostrado() > 0 ? "zen_in" : "", {0.2f, 0.55f, 0.28f},
               13);
        _boton({xt + 138 * e, y, 130 * e, hb}, "Sacar zen", libre && zen_baul > 0 ? "zen_out" : "",
               {0.3f, 0.42f, 0.62f}, 13);
        _texto({xt + 280 * e, y + 23 * e}, "en el baúl: " + miles(zen_baul), 14, Estilo::TEXTO_SUAVE);
    }
}

// ------------------------------------------------------------------ input

void Mercado::procesar(double /*delta*/) {
    if (visible() && Iconos::cargando()) redibujar();
}

void Mercado::_al_rodar(glm::vec2 p, float dy) {
    if (dy == 0) return;
    // Anywhere outside the right half counts as the left one, header and footer included.
    if (modo == Modo::TIENDA && !_mitad_der.contiene(p)) {
        _catalogo.rueda(dy < 0 ? 1 : -1);
        redibujar();
    } else {
        _paginar(!_mitad_der.contiene(p), dy < 0 ? 1 : -1);
    }
}

void Mercado::_al_apretar(glm::vec2 p) {
    p = Estilo::acertar(_botones, p);
    for (const HitEntry& b : _botones) {
        if (!b.rect.contiene(p)) continue;
        const std::string a = b.accion;  // the action may redraw and rebuild the list
        if (a.empty()) return;
        Pantalla::sonar("clic", 0.6);
        // The catalogue is asked before the prefixes are tried. A number follows each prefix:
        // "sinzen:1500" reports 1500 zen missing, and "pi:-1" turns the left half back a page.
        // Other words go out with _seleccion, which may be SIN_NADA.
        if (a == "cerrar")
            cerrar_pedido.emitir();
        else if (_catalogo.tomar(a))
            redibujar();
        else if (a.rfind("sinzen:", 0) == 0)
            sin_dinero(std::strtoll(a.c_str() + 7, nullptr, 10));
        else if (a.rfind("pi:", 0) == 0)
            _paginar(true, std::atoi(a.c_str() + 3));
        else if (a.rfind("pb:", 0) == 0)
            _paginar(false, std::atoi(a.c_str() + 3));
        else
            accion_pedida.emitir(a, _seleccion);
        return;
    }
    for (const Celda& c : _celdas) {
        if (!c.rect.contiene(p)) continue;
        // Both the id and the half must match, since the same id can occur in both halves. A
        // second tap on the selected cell clears it.
        if (_seleccion == c.id && _sel_izq == c.izquierda) {
            _seleccion = SIN_NADA;
        } else {
            _seleccion = c.id;
            _sel_izq = c.izquierda;
        }
        redibujar();
        return;
    }
    _seleccion = SIN_NADA;
    redibujar();
}

}  // namespace velmora
