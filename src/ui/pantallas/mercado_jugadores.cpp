/*
 * Runs the logic of the player market panel: what each tab asks for, what an answer changes, and
 * how price, fee and quantity are worked out. A tap reaches _accion, which changes the selection
 * or the price and, where needed, emits pedido, mostly through _mandar. The answer comes back
 * through poner, which merges whatever parts it carries, or through fallo. _esperando ties the two
 * ends together: buying and publishing set it, and a bought or published answer, fallo or
 * abrir_con clears it.
 */
#include "ui/pantallas/mercado_jugadores.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/textos.h"
#include "motor/base/cadenas.h"
#include "motor/base/cifras.h"
#include "motor/dibujo2d/campo_texto.h"
#include "net/ses.h"

namespace velmora {

namespace {
// The two arrays pair by position, so a new key needs its default at the same index. poner merges
// only the settings named here.
constexpr const char* AJUSTES[] = {"gemas", "comision", "horas", "max", "nivel", "precio_max", "puede"};
constexpr std::int64_t POR_DEFECTO[] = {0, 10, 72, 8, 30, 50000, 1};

}  // namespace

const std::vector<MercadoJugadores::Grupo>& MercadoJugadores::GRUPOS() {
    static const std::vector<Grupo> g = {
        {"", "Todo"},       {"armas", "Armas"},       {"armaduras", "Armaduras"},   {"alas", "Alas y capas"},
        {"joyas", "Joyas"}, {"mascotas", "Mascotas"}, {"materiales", "Materiales"}, {"consumibles", "Consumibles"}};
    return g;
}

bool MercadoJugadores::vendible(const ItemRecord& o) {
    return o.en_bolsa() && o.vence == 0 && o.kind != "qmat" && o.kind != "gemmat" && o.kind != "encargo";
}

MercadoJugadores::MercadoJugadores() : Pantalla("MercadoJugadores") {
    titulo = "Mercado";
    ancho_base = 1040;
    alto_base = 680;
    solapas = {"Comprar", "Vender", "Mis ventas"};
    con_reloj = true;
    _campo = crear<motor::CampoTexto>(ORDEN + 1, "busqueda");
    _campo->poner_marcador("Buscar por nombre…");
    _campo->poner_max_caracteres(30);
    _campo->estilo = Estilo::panel(false, true);
    _campo->estilo_foco = Estilo::panel(true, true);
    _campo->poner_visible(false);
    _campo->enviado.conectar(this, [this](const std::string&) {
        _desde = 0;
        _mandar("lista", campos_lista(), false);
    });
}

std::string MercadoJugadores::busqueda() const { return _campo ? motor::recortar(_campo->texto()) : std::string(); }

std::int64_t MercadoJugadores::ajuste(const char* clave) const {
    for (std::size_t i = 0; i < std::size(AJUSTES); i++)
        if (std::string_view(AJUSTES[i]) == clave) return _info.entero(clave, POR_DEFECTO[i]);
    return _info.entero(clave, 0);
}

motor::Valor MercadoJugadores::campos_lista() const {
    return motor::Valor::de({{"grupo", _grupo}, {"q", busqueda()}, {"orden", _orden}});
}

std::string MercadoJugadores::nombre_de(const motor::Valor& f) {
    return Textos::nombre_objeto(f.texto("name"), f.entero("exc", 0) > 0, f.entero("plus", 0));
}

std::string MercadoJugadores::gemas_txt(std::int64_t n) { return Textos::miles(n) + (n == 1 ? " gema" : " gemas"); }

std::int64_t MercadoJugadores::total_sugerido() const {
    return motor::multiplicar_sat(_sugerido.entero("unidad", 1), std::max(1, _cantidad));
}

std::int64_t MercadoJugadores::acotar(std::int64_t p) const {
    // The upper bound is raised to at least 2 because std::clamp needs low <= high. With the
    // default cap, 60000 becomes 50000 and 1 becomes 2.
    return std::clamp<std::int64_t>(p, 2, std::max<std::int64_t>(2, ajuste("precio_max")));
}

std::int64_t MercadoJugadores::comision_de(std::int64_t p) const {
    const std::int64_t pct = std::max<std::int64_t>(0, ajuste("comision"));
    const std::int64_t base = motor::multiplicar_sat(p, pct);
    // At 10 %, a price of 25 gives base 250, so 2 plus 1 for the remainder makes 3. Testing the
    // remainder avoids adding to a base that may already be saturated. The fee is at least 1, even
    // at 0 %.
    return std::max<std::int64_t>(1, base / 100 + (base % 100 != 0 ? 1 : 0));  // rounded up
}

bool MercadoJugadores::bloqueado() const {
    if (ajuste("puede") == 0) return true;
    // Until the first settings arrive, or without a nivel_jugador function, the level isn't tested
    // and the panel stays open.
    if (_info.vacio() || !nivel_jugador) return false;
    return nivel_jugador() < ajuste("nivel");
}

std::vector<ItemRecord> MercadoJugadores::vendibles() const {
    std::vector<ItemRecord> r;
    for (const ItemRecord& o : _bolsa)
        if (vendible(o)) r.push_back(o);
    return r;
}

// ------------------------------------------------------------------ opening and answers

void MercadoJugadores::abrir_con(const std::string& npc_id) {
    _npc = npc_id;
    solapa = _npc.empty() ? COMPRAR : VENDER;
    _sel = motor::Valor();
    _esperando = false;
    // _solapa_cambio reads visible() to decide on the search field, so it comes after abrir().
    abrir();
    _solapa_cambio();
}

void MercadoJugadores::_solapa_cambio() {
    _sel = motor::Valor();
    _confirmando = false;
    _desde = 0;
    if (_campo) _campo->poner_visible(visible() && solapa == COMPRAR);
    _pedir_tab();
}

void MercadoJugadores::_pedir_tab() {
    if (solapa == COMPRAR)
        _mandar("lista", campos_lista(), false);
    else if (solapa == VENDER)
        _mandar("bolsa", motor::Valor::nuevo_dic(), false);
    else
        _mandar("mias", motor::Valor::nuevo_dic(), false);
}

void MercadoJugadores::_mandar(const std::string& accion, const motor::Valor& campos, bool espera) {
    if (espera) {
        // A second tap during the wait is dropped before anything is emitted.
        if (_esperando) return;
        _esperando = true;
        aviso = "…";
    }
    // The wait is set before emitting, so a handler that answers at once through poner or fallo
    // can end it.
    pedido.emitir(accion, campos);
    redibujar();
}

void MercadoJugadores::fallo(const std::string& texto) {
    _esperando = false;
    decir(texto);
}

void MercadoJugadores::poner(const motor::Valor& d, std::int64_t fila_sugerida) {
    // Answers may be partial: settings that d doesn't carry keep their last value.
    for (const char* k : AJUSTES)
        if (d.tiene(k)) _info.poner(k, d.obtener(k));
    if (d.obtener("lista").es_lista()) {
        _lista = d.obtener("lista");
        if (solapa == COMPRAR && _sel.es_dic()) {
            // The selected listing is taken again from the new list (its price may have changed).
            const std::int64_t id = _sel.entero("id", -1);
            motor::Valor nueva;
            // The defaults -1 and -2 differ so that two rows without an id never match. If the
            // listing is gone, nueva stays null and the selection is dropped.
            for (std::size_t i = 0; i < _lista.tam(); i++)
                if (_lista.en(i).entero("id", -2) == id) nueva = _lista.en(i);
            _sel = nueva;
            _confirmando = false;
        }
    }
    if (d.obtener("mias").es_lista()) _mias_l = d.obtener("mias");
    if (d.obtener("items").es_lista()) {
        _bolsa = ItemRecord::leer_lista(d.obtener("items"));
        if (solapa == VENDER && _sel.es_dic()) {
            const ItemRecord* o = por_id(_bolsa, _sel.entero("id", -1));
            _sel = o ? o->crudo : motor::Valor();
        }
        if (elegir_solo && solapa == VENDER && !_sel.es_dic() && !_npc.empty())
            for (const ItemRecord& o : _bolsa)
                if (o.en_bolsa() && o.kind == "weapon" && vendible(o)) {
                    _elegir_bolsa(o);
                    break;
                }
    }
    const motor::Valor comprado = d.obtener("comprado");
    if (comprado.es_dic()) {
        _esperando = false;
        _toast = "¡Compraste " + comprado.texto("name") + "! Ya está en tu bolsa.";
        _toast_queda = TOAST_S;
        // This runs after the list part, so a listing taken again above is still dropped once
        // bought.
        _sel = motor::Valor();
        _confirmando = false;
        _sonar("nivel", 0.9);
    }
    const motor::Valor sug = d.obtener("sugerido");
    // A suggestion that arrives after the player chose another row or tab is ignored. One that
    // fits replaces the price, even one changed by hand.
    if (sug.es_dic() && solapa == VENDER && _sel.es_dic() && _sel.entero("id", -1) == fila_sugerida) {
        _sugerido = sug;
        _precio = acotar(total_sugerido());
    }
    if (d.obtener("publicado").es_dic()) {
        _esperando = false;
        _toast = "¡Publicado! Te avisamos cuando se venda.";
        _toast_queda = TOAST_S;
        _sel = motor::Valor();
        _sonar("nivel", 0.8);
    }
    if (d.tiene("ok") && aviso == "…") aviso.clear();
    redibujar();
}

void MercadoJugadores::_elegir_bolsa(const ItemRecord& o) {
    _sel = o.crudo;
    // Selling starts with the whole stack.
    _cantidad = std::max(1, o.qty);
    // The old suggestion is dropped so that it can't price the new row; _precio keeps its value
    // until the answer for this row comes.
    _sugerido = motor::Valor();
    // Emitted directly, without the redraw of _mandar; both callers redraw at their end.
    pedido.emitir("sugerir", motor::Valor::de({{"row", o.id}}));
}

// ------------------------------------------------------------------ per frame and actions

void MercadoJugadores::procesar(double delta) {
    Pantalla::procesar(delta);
    // Set again on each frame, because the selection and the gate change in several places and the
    // field is a layer of its own.
    if (_campo) _campo->poner_visible(visible() && solapa == COMPRAR && !_sel.es_dic() && !bloqueado());
    // The countdown runs only while the panel is visible, so a toast keeps its remaining time
    // while hidden.
    if (_toast_queda <= 0 || !visible()) return;
    _toast_queda -= delta;
    _toast_reloj += delta;
    // The second test forces a last redraw when the time is up, so the toast doesn't linger until
    // the next change.
    if (_toast_reloj >= TOAST_PASO || _toast_queda <= 0) {
        _toast_reloj = 0;
        redibujar();
    }
}

void MercadoJugadores::_accion(const std::string& accion, const motor::Valor& dato) {
    if (accion == "grupo" || accion == "orden") {
        (accion == "grupo" ? _grupo : _orden) = dato.a_texto();
        _sel = motor::Valor();
        _confirmando = false;
        _desde = 0;
        _mandar("lista", campos_lista(), false);
    } else if (accion == "buscar") {
        _desde = 0;
        _mandar("lista", campos_lista(), false);
    } else if (accion == "listado") {
        for (std::size_t i = 0; i < _lista.tam(); i++)
            if (_lista.en(i).entero("id", -2) == dato.a_entero(-1)) _sel = _lista.en(i);
        // A confirmation given for one listing must not carry over to another.
        _confirmando = false;
    } else if (accion == "confirmar") {
        _confirmando = true;
    } else if (accion == "comprar" && _sel.es_dic()) {
        _confirmando = false;
        _mandar("comprar", motor::Valor::de({{"id", _sel.entero("id", 0)}}), true);
    } else if (accion == "elegir") {
        if (const ItemRecord* o = por_id(_bolsa, dato.a_entero(-1))) _elegir_bolsa(*o);
    } else if (accion == "cuantos" && _sel.es_dic()) {
        const int tope = std::max(1, _sel.ent("qty", 1)), paso = dato.a_int();
        // A step of 0 means the whole stack. With 10 in the stack and 4 chosen, a step of 20 gives
        // 10 and -20 gives 1.
        _cantidad = paso == 0 ? tope : std::clamp(_cantidad + paso, 1, tope);
        // A new quantity is priced from the suggested unit price, which overwrites a price set by
        // hand; without a suggestion the price stays.
        if (_sugerido.es_dic()) _precio = acotar(total_sugerido());
    } else if (accion == "sugerido" && _sugerido.es_dic()) {
        _precio = acotar(total_sugerido());
    } else if (accion == "precio") {
        _precio = acotar(_precio + dato.a_entero(0));
    } else if (accion == "publicar" && _sel.es_dic()) {
        // The price is clamped again because an answer may have changed the cap since it was set.
        _mandar("publicar",
                motor::Valor::de(
                    {{"row", _sel.entero("id", 0)}, {"qty", _cantidad}, {"precio", acotar(_precio)}, {"npc", _npc}}),
                true);
    } else if (accion == "retirar") {
        // Withdrawing doesn't use the wait, so it goes out even while a purchase is pending.
        _mandar("retirar", motor::Valor::de({{"id", dato.a_entero(0)}}), false);
    } else if (accion == "ir_npc") {
        pedido.emitir("ir_npc", motor::Valor::nuevo_dic());
    }
    redibujar();
}

}  // namespace velmora
