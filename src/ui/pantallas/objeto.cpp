#include "ui/pantallas/objeto.h"

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

int entero(const motor::Valor& v, std::string_view k, int def) {
    const std::int64_t n = v.entero(k, def);
    return static_cast<int>(
        std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

ItemRecord ItemRecord::leer(const motor::Valor& v) {
    ItemRecord o;
    if (!v.es_dic()) return o;
    o.crudo = v;
    o.id = v.entero("id", -1);
    o.loc = v.texto("loc");
    o.slot = entero(v, "slot", 0);
    o.islot = entero(v, "islot", 0);
    o.kind = v.texto("kind");
    o.code = v.texto("code");
    o.icon = v.texto("icon", "misc");
    if (o.icon.empty()) o.icon = "misc";
    o.name = v.texto("name");
    const std::string color = v.texto("color");
    if (!color.empty() && color[0] == '#') {
        if (auto c = motor::Color::desde_hex(color)) o.color = *c, o.con_color = true;
    }
    o.qty = entero(v, "qty", 1);
    o.stack = entero(v, "stack", 0);
    o.vence = entero(v, "vence", 0);
    o.price = v.entero("price", 0);
    o.pw = entero(v, "pw", 0);
    o.plus = entero(v, "plus", 0);
    o.exc = entero(v, "exc", 0);
    o.add = entero(v, "add", 0);
    o.dmin = entero(v, "dmin", 0);
    o.dmax = entero(v, "dmax", 0);
    o.def = entero(v, "def", 0);
    o.dpct = entero(v, "dpct", 0);
    o.abs = entero(v, "abs", 0);
    o.hhp = entero(v, "hhp", 0);
    o.hmp = entero(v, "hmp", 0);
    o.wear = entero(v, "wear", 0);
    const motor::Valor pet = v.obtener("pet");
    if (pet.es_dic()) {
        o.es_mascota = true;
        o.pet_da = pet.dic("da");
        o.pet_nivel = entero(pet, "nivel", 0);
        o.pet_vida = entero(pet, "vida", 100);
    }
    o.req = entero(v, "req", 0);
    o.sreq = entero(v, "sreq", 0);
    o.areq = entero(v, "areq", 0);
    o.ereq = entero(v, "ereq", 0);
    o.evo = entero(v, "evo", 0);
    o.mask = entero(v, "mask", 0);
    o.pv = entero(v, "pv", 0);
    o.pu = entero(v, "pu", 0);
    o.tier = entero(v, "tier", 0);
    const motor::Valor set = v.obtener("set");
    if (set.es_texto() || set.es_entero()) o.set = set.como_texto();
    return o;
}

std::vector<ItemRecord> ItemRecord::leer_lista(const motor::Valor& lista) {
    std::vector<ItemRecord> r;
    const auto* l = lista.como_lista();
    if (!l) return r;
    r.reserve(l->size());
    for (const auto& v : *l)
        if (v.es_dic()) r.push_back(leer(v));
    return r;
}

const ItemRecord* puesto_en(const std::vector<ItemRecord>& items, int islot) {
    if (islot <= 0) return nullptr;
    for (const auto& o : items)
        if (o.puesto() && o.islot == islot) return &o;
    return nullptr;
}

const ItemRecord* por_id(const std::vector<ItemRecord>& items, std::int64_t id) {
    if (id < 0) return nullptr;
    for (const auto& o : items)
        if (o.id == id) return &o;
    return nullptr;
}

}  // namespace velmora
