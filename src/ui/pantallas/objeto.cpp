/*
 * Converts the server's item records into ItemRecord values and searches lists of them. leer_lista
 * passes each entry that is a record to leer, and puesto_en and por_id then walk the resulting
 * vector. The pointers they return lead into that vector, so they hold only until it is changed or
 * destroyed.
 */
#include "ui/pantallas/objeto.h"

namespace velmora {

ItemRecord ItemRecord::leer(const motor::Valor& v) {
    ItemRecord o;
    if (!v.es_dic()) return o;
    // Set only after the type test, since vacio() looks at crudo: a record without any keys still
    // counts as an item.
    o.crudo = v;
    o.id = v.entero("id", -1);
    o.loc = v.texto("loc");
    o.slot = v.ent("slot", 0);
    o.islot = v.ent("islot", 0);
    o.kind = v.texto("kind");
    o.code = v.texto("code");
    o.icon = v.texto("icon", "misc");
    if (o.icon.empty()) o.icon = "misc";
    o.name = v.texto("name");
    const std::string color = v.texto("color");
    if (!color.empty() && color[0] == '#') {
        if (auto c = motor::Color::desde_hex(color)) o.color = *c, o.con_color = true;
    }
    o.qty = v.ent("qty", 1);
    o.stack = v.ent("stack", 0);
    o.vence = v.ent("vence", 0);
    o.price = v.entero("price", 0);
    o.pw = v.ent("pw", 0);
    o.plus = v.ent("plus", 0);
    o.exc = v.ent("exc", 0);
    o.add = v.ent("add", 0);
    o.dmin = v.ent("dmin", 0);
    o.dmax = v.ent("dmax", 0);
    o.def = v.ent("def", 0);
    o.dpct = v.ent("dpct", 0);
    o.abs = v.ent("abs", 0);
    o.hhp = v.ent("hhp", 0);
    o.hmp = v.ent("hmp", 0);
    o.wear = v.ent("wear", 0);
    const motor::Valor pet = v.obtener("pet");
    if (pet.es_dic()) {
        o.es_mascota = true;
        o.pet_da = pet.dic("da");
        o.pet_nivel = pet.ent("nivel", 0);
        o.pet_vida = pet.ent("vida", 100);
    }
    o.req = v.ent("req", 0);
    o.sreq = v.ent("sreq", 0);
    o.areq = v.ent("areq", 0);
    o.ereq = v.ent("ereq", 0);
    o.evo = v.ent("evo", 0);
    o.mask = v.ent("mask", 0);
    o.pv = v.ent("pv", 0);
    o.pu = v.ent("pu", 0);
    o.tier = v.ent("tier", 0);
    const motor::Valor set = v.obtener("set");
    // The set code may arrive as text or as a whole number; both are stored as text, and other
    // types leave it empty.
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
    // Slot 0 means "not wearable", so it must not match a row.
    if (islot <= 0) return nullptr;
    for (const auto& o : items)
        if (o.puesto() && o.islot == islot) return &o;
    return nullptr;
}

const ItemRecord* por_id(const std::vector<ItemRecord>& items, std::int64_t id) {
    // Records that came without an id hold -1, and a search for it would return the first of them.
    if (id < 0) return nullptr;
    for (const auto& o : items)
        if (o.id == id) return &o;
    return nullptr;
}

}  // namespace velmora
