/*
 * Holds the state of an exchange panel with three tabs and turns presses into requests. Opening it
 * or changing tab raises _cargando and emits the signal of that tab; the matching poner function
 * stores the reply, lowers the flag and redraws, while fallo lowers it and shows the reason.
 * Barters have a flag of their own, _trocando, which keeps a second one from leaving before the
 * first is answered. Pieces are picked locally and travel together when the trade is confirmed.
 */
#include "ui/pantallas/canje.h"

#include <algorithm>

#include "core/textos.h"

namespace velmora {

namespace {
struct NombreDa {
    const char* clave;
    const char* nombre;
};
// The names are worded to follow a percentage, as in "+10 % de tu golpe (pelea)". A key not listed
// here is shown as it is.
constexpr NombreDa DA_NOMBRE[] = {{"hp", "vida"},     {"mp", "maná"},         {"dmg", "daño"},
                                  {"def", "defensa"}, {"exp", "experiencia"}, {"zen", "zen"},
                                  {"drop", "botín"},  {"crit", "crítico"},    {"ataque", "de tu golpe (pelea)"}};
}  // namespace

const std::vector<Canje::Grupo>& Canje::GRUPOS() {
    static const std::vector<Grupo> g = {{"comida", "Comida"},
                                         {"joyas", "Joyas"},
                                         {"pociones", "Pociones"},
                                         {"materiales", "Materiales"},
                                         {"cofres", "Cofres"}};
    return g;
}

Canje::Canje(const motor::Valor& yo) : Pantalla("Canje"), _yo(yo) {
    titulo = "Cambista";
    ancho_base = 1080;
    alto_base = 660;
    solapas = {"Excelentes", "Mascotas", "Trueques"};
}

// Joins the bonuses in the dictionary's order: hp 10 and crit 2 give "+10 % vida, +2 crítico".
// crit goes without the percent sign, and "aire" is a phrase whose value is not shown. Anything
// but a dictionary gives an empty text.
std::string Canje::da_texto(const motor::Valor& da) {
    std::string r;
    const motor::Dic* d = da.como_dic();
    if (!d) return r;
    for (const auto& [k, v] : *d) {
        if (!r.empty()) r += ", ";
        if (k == "aire") {
            r += "respirar bajo el agua";
            continue;
        }
        std::string nombre = k;
        for (const NombreDa& n : DA_NOMBRE)
            if (k == n.clave) nombre = n.nombre;
        r += "+" + Textos::como_texto(v) + (k == "crit" ? "" : " %") + " " + nombre;
    }
    return r;
}

// Each entry carries both the amount asked (qty) and the amount held (tengo), and a missing number
// counts as 0. With an empty list the zen alone decides.
bool Canje::alcanza(const motor::Valor& pide, std::int64_t zen) const {
    for (std::size_t i = 0; i < pide.tam(); i++)
        if (pide.en(i).entero("tengo", 0) < pide.en(i).entero("qty", 0)) return false;
    return zen_jugador() >= zen;
}

std::int64_t Canje::zen_jugador() const { return _yo.entero("zen", 0); }

// ------------------------------------------------------------------ opening and answers

void Canje::abrir_con() {
    // Raised before the request goes out, so that an answer arriving during the emit can lower it.
    _cargando = true;
    _elegidas.clear();
    _premio = motor::Valor();
    solapa = EXCELENTES;
    abrir();
    pedido.emitir("status", motor::Valor::nueva_lista());
}

void Canje::elegir_solapa(int n, const std::string& grupo) {
    // With three tabs, n is held to 0 … 2. An empty grupo keeps the current group.
    solapa = std::clamp(n, 0, static_cast<int>(solapas.size()) - 1);
    if (!grupo.empty()) _grupo = grupo;
    // Assigning solapa asks for nothing by itself; this call sends the request for the tab.
    _solapa_cambio();
}

void Canje::_solapa_cambio() {
    _cargando = true;
    _desde = 0;
    if (solapa == TRUEQUES)
        pedido_trueque.emitir("trueques", "", 0);
    else if (solapa == MASCOTAS)
        pedido_mascota.emitir("mascotas", "");
    else
        pedido.emitir("status", motor::Valor::nueva_lista());
    redibujar();
}

void Canje::poner(const motor::Valor& d) {
    _piezas = d.lista("piezas");
    // At least 1, and 5 when the reply does not say; _elegir uses it as the limit of the
    // selection.
    _pide = std::max(1, d.ent("pide", 5));
    _cargando = false;
    // A prize means the chosen pieces were traded, so the selection is emptied. A reply without
    // one leaves the last prize in place.
    if (d.obtener("premio").es_dic()) {
        _premio = d.obtener("premio");
        _elegidas.clear();
        _sonar("nivel", 0.9);
    }
    // Needs the new _piezas: a chosen id that is no longer listed is dropped, or it would take up
    // a place and be sent with the next trade.
    std::erase_if(_elegidas, [this](std::int64_t id) {
        for (std::size_t i = 0; i < _piezas.tam(); i++)
            if (_piezas.en(i).entero("id", -1) == id) return false;
        return true;
    });
    redibujar();
}

void Canje::poner_mascotas(const motor::Valor& d) {
    _ofertas = d.lista("mascotas");
    _mia = d.obtener("mia").es_dic() ? d.obtener("mia") : motor::Valor();
    _cargando = false;
    redibujar();
}

void Canje::poner_trueques(const motor::Valor& d) {
    // A reply may bring just the result of a barter; the list already held then stays.
    if (d.obtener("trueques").es_lista()) _trueques_l = d.obtener("trueques");
    if (d.obtener("dado").es_dic()) {
        _dado = d.obtener("dado");
        _sonar("nivel", 0.9);
    }
    _cargando = false;
    _trocando = false;
    redibujar();
}

// Lowers both flags because the call does not say which request failed. The chosen pieces are kept
// for another try.
void Canje::fallo(const std::string& texto) {
    _cargando = false;
    _trocando = false;
    decir(texto);
}

// ------------------------------------------------------------------ actions

void Canje::_elegir(std::int64_t id) {
    // A press on a chosen piece releases it, even when the selection is full. With _pide at 5, a
    // sixth piece changes nothing but the notice.
    const auto it = std::find(_elegidas.begin(), _elegidas.end(), id);
    if (it != _elegidas.end()) {
        _elegidas.erase(it);
    } else if (static_cast<int>(_elegidas.size()) < _pide) {
        _elegidas.push_back(id);
    } else {
        aviso = "Ya elegiste " + std::to_string(_pide) + ". Tocá una elegida para soltarla.";
    }
}

void Canje::_accion(const std::string& accion, const motor::Valor& dato) {
    if (accion == "pieza") {
        _elegir(dato.a_entero(-1));
    } else if (accion == "cambiar_piezas") {
        _cargando = true;
        motor::Valor ids = motor::Valor::nueva_lista();
        for (std::int64_t id : _elegidas) ids.agregar(id);
        pedido.emitir("trade", ids);
    } else if (accion == "oferta") {
        _pet_elegida = dato.a_int();
    } else if (accion == "mat_buy") {
        _cargando = true;
        pedido_mascota.emitir("mat_buy", dato.a_texto());
    } else if (accion == "pet_up") {
        _cargando = true;
        pedido_mascota.emitir("pet_up", "");
    } else if (accion == "grupo") {
        // Changing group sends no request: it goes back to the start of the list and drops the
        // last barter's result.
        _grupo = dato.a_texto();
        _desde = 0;
        _dado = motor::Valor();
    } else if (accion == "trocar" && !_trocando) {
        // Reached just when no barter is out; a press while one is pending falls through to the
        // redraw. The old result is cleared so it is not taken for the new one.
        _dado = motor::Valor();
        _trocando = true;
        pedido_trueque.emitir("trocar", dato.texto("id"), dato.ent("veces", 1));
    }
    redibujar();
}

}  // namespace velmora
