/*
 * Keeps the gem shop's data and sends its requests. Answers enter through poner, which sorts them
 * by the keys they carry into _info with _objetos, or _exc with _excelentes; planes and
 * sets_propios read the plans and sets out of _info. Actions go through _accion, which either
 * picks an item or emits pedido. The excelentes list is asked for when its tab is opened and none
 * is held yet.
 */
#include "ui/pantallas/gemas.h"

#include <algorithm>
#include <cmath>

#include "core/textos.h"
#include "motor/base/reloj.h"

namespace velmora {

std::string Gemas::vip_nombre(std::int64_t tier) {
    switch (tier) {
        case 1:
            return "VIP Bronce";
        case 2:
            return "VIP Plata";
        case 3:
            return "VIP Oro";
        default:
            return "VIP";
    }
}

Gemas::Gemas() : Pantalla("Gemas") {
    titulo = "Gemas";
    ancho_base = 860;
    alto_base = 640;
    solapas = {"VIP", "Objetos", "Excelentes", "Sets", "Juntar", "Comprar"};
    con_reloj = true;
}

std::int64_t Gemas::ahora_s() const { return reloj_srv ? reloj_srv() : Pantalla::ahora(); }

std::int64_t Gemas::precio_de(const ItemRecord& o) {
    // The first key present decides, even at 0: gems 0 with gem 50 costs 0. A negative price is
    // raised to 0.
    for (const char* k : {"gems", "gem", "gem_price"})
        if (o.crudo.tiene(k)) return std::max<std::int64_t>(0, o.crudo.entero(k, 0));
    return 0;
}

void Gemas::abrir_gemas(const motor::Valor& me) {
    _yo = me.es_dic() ? me : motor::Valor::nuevo_dic();
    _cargando = true;
    _elegido = -1;
    abrir();
    // Opened straight on Excelentes with no list held: it is asked now.
    if (solapa == EXCELENTES && !_exc.es_dic()) pedido.emitir("exc_list", motor::Valor::nuevo_dic());
}

void Gemas::_solapa_cambio() {
    if (solapa == EXCELENTES && !_exc.es_dic()) pedido.emitir("exc_list", motor::Valor::nuevo_dic());
}

void Gemas::poner(const motor::Valor& d) {
    // The p2 test comes first because both kinds of answer carry items. A p2 answer leaves _info
    // standing apart from the gem balance, one with plans replaces _info whole, and a bare gems
    // updates the balance.
    if (d.tiene("p2") && d.obtener("items").es_lista()) {
        _exc = d;
        _excelentes = ItemRecord::leer_lista(d.obtener("items"));
        if (d.tiene("gems")) _info.poner("gems", d.obtener("gems"));
    } else if (d.obtener("items").es_lista() && d.tiene("plans")) {
        _info = d;
        _objetos = ItemRecord::leer_lista(d.obtener("items"));
    } else if (d.tiene("gems")) {
        _info.poner("gems", d.obtener("gems"));
    }
    if (d.tiene("junta_until")) _info.poner("junta_until", d.obtener("junta_until"));
    _cargando = false;
    // Clears the waiting mark and no other notice, so a real message stays.
    if (aviso == "…") aviso.clear();
    redibujar();
}

std::vector<std::pair<int, motor::Valor>> Gemas::planes() const {
    std::vector<std::pair<int, motor::Valor>> r;
    const motor::Valor p = _info.dic("plans");
    for (int t = 1; t <= 3; t++) {
        const motor::Valor plan = p.dic(std::to_string(t));
        // A tier without a dictionary is skipped: plans 1 and 3 give two pairs, so go by the
        // number in the pair, not by its position.
        if (p.obtener(std::to_string(t)).es_dic()) r.push_back({t, plan});
    }
    return r;
}

std::vector<std::string> Gemas::lineas_plan(const motor::Valor& plan) const {
    auto como = [](const motor::Valor& v, const char* def) {
        if (v.es_nulo()) return std::string(def);
        return Textos::como_texto(v);
    };
    std::vector<std::string> l = {
        "· Experiencia x" + como(plan.obtener("exp"), "1"),
        "· Botín x" + como(plan.obtener("drop"), "1"),
        "· Zen x" + como(plan.obtener("zen"), "1"),
        "· Reset desde nivel " + std::to_string(plan.entero("reset_level", 400)),
        "· Reset al " + std::to_string(std::lround(plan.real("reset_cost", 1.0) * 100)) + "% del costo",
        "· Juntar solo: levanta lo que cae (incluido)",
        "· Premio diario VIP (una fila más)",
        "· " + std::to_string(plan.entero("vault", 0)) + " casillas más en el baúl",
    };
    if (plan.logico("free_warp")) l.push_back("· Portal gratis");
    if (plan.logico("pk_half")) l.push_back("· Asesino: se limpia en la mitad de tiempo");
    // pk_gems is the share still paid. For 0.8, (1 - 0.8) * 100 comes out just under 20 in
    // floating point; lround gives 20 where a plain cast would cut it to 19.
    if (plan.real("pk_gems", 1.0) < 1.0)
        l.push_back("· Limpiar el asesino con gemas: " +
                    std::to_string(std::lround((1 - plan.real("pk_gems", 1.0)) * 100)) + "% menos");
    if (plan.entero("points", 5) > 5)
        l.push_back("· " + std::to_string(plan.entero("points", 5)) + " puntos por nivel (en vez de 5)");
    return l;
}

std::vector<motor::Valor> Gemas::sets_propios() const {
    std::vector<motor::Valor> r;
    const motor::Valor s = _info.lista("sets");
    // Bit class - 1 of mask says whether the set is for the class: class 3 gives 4, so mask 6
    // passes and mask 3 doesn't. A shift of 30 or more falls back to bit 0.
    const std::int64_t bit = std::int64_t{1} << (_clase() - 1 < 30 ? _clase() - 1 : 0);
    for (std::size_t i = 0; i < s.tam(); i++)
        if ((s.en(i).entero("mask", 0) & bit) != 0) r.push_back(s.en(i));
    return r;
}

// Picking an item stays local, with a separate selection for the excelentes tab. check and
// pack_play get their payload built here; other names go out unchanged, with an empty dictionary
// when dato isn't one.
void Gemas::_accion(const std::string& accion, const motor::Valor& dato) {
    if (accion == "item") {
        (solapa == EXCELENTES ? _elegido_exc : _elegido) = dato.a_int();
    } else if (accion == "check") {
        pedido.emitir("check", motor::Valor::de({{"ref", orden}}));
    } else if (accion == "pack_play") {
        decir("Abriendo Google Play…");
        pedido.emitir("pack", motor::Valor::de({{"pack", dato.a_texto()}}));
    } else if (!accion.empty()) {
        pedido.emitir(accion, dato.es_dic() ? dato : motor::Valor::nuevo_dic());
    }
    redibujar();
}

}  // namespace velmora
