// ItemRecord: one item as every item screen reads it (bag and equipment,
// shop and vault, market, trade, gifts, quest rewards). The server sends
// items as records whose keys are all optional; leer() reads each key with
// its default once, so a screen never meets a missing or mistyped key: a
// wrong type reads as the default, whole numbers are clamped to the int
// range, `color` counts only when it is "#" and hexadecimal digits.
//
// The record as received stays in `crudo` (shared, not copied) for the keys
// that only one screen reads and for the icon painter, which takes records.
// A default ItemRecord (vacio()) stands for "no item".
//
// Plain data; any thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "motor/base/color.h"
#include "motor/base/valor.h"

namespace velmora {

struct ItemRecord {
    // The tint of names and icons when the record carries none.
    static constexpr motor::Color GRIS{0.72f, 0.73f, 0.76f};

    std::int64_t id = -1;  // the `row` of every item request; -1 matches no row
    std::string loc;       // "inv" bag grid, "eq"/"equip" worn, others per screen
    int slot = 0;          // bag cell 0 … 63, row by row, 8 a row
    int islot = 0;         // equipment slot 1 … 12 it goes into; 0: not wearable
    std::string kind;
    std::string code;
    std::string icon = "misc";
    std::string name;
    motor::Color color = GRIS;
    bool con_color = false;  // `color` was given as "#rrggbb"
    int qty = 1;
    int stack = 0;
    int vence = 0;
    std::int64_t price = 0;
    int pw = 0;  // power score; the only whole-item ranking
    int plus = 0;
    int exc = 0;
    int add = 0;
    int dmin = 0, dmax = 0, def = 0, dpct = 0, abs = 0;
    int hhp = 0, hmp = 0, wear = 0;
    bool es_mascota = false;  // `pet` present
    motor::Valor pet_da;      // bonus key -> amount
    int pet_nivel = 0;
    int pet_vida = 100;
    int req = 0, sreq = 0, areq = 0, ereq = 0, evo = 0;
    int mask = 0;
    int pv = 0;       // trial: seconds of loan left when answered (> 0 marks a trial item)
    int pu = 0;       // trial: seconds already used
    int tier = 0;     // shop catalogue rows: grade within the kind
    std::string set;  // shop catalogue rows: armour set code, "" for none
    motor::Valor crudo;

    static ItemRecord leer(const motor::Valor& v);
    // Every record of a list, in order (entries that are not records are skipped).
    static std::vector<ItemRecord> leer_lista(const motor::Valor& lista);

    bool vacio() const { return !crudo.es_dic(); }
    bool puesto() const { return loc == "eq" || loc == "equip"; }
    bool en_bolsa() const { return loc == "inv"; }
    bool excelente() const { return (exc & 7) != 0; }
    // Weapons and pendants count as attack pieces; everything else as defence.
    bool de_ataque() const { return islot == 1 || islot == 9; }
};

// The piece worn in an equipment slot: the first worn row for that slot, or
// null. Every screen that compares with "what is worn" asks this one rule.
const ItemRecord* puesto_en(const std::vector<ItemRecord>& items, int islot);
// The row with this id, or null (-1 finds nothing).
const ItemRecord* por_id(const std::vector<ItemRecord>& items, std::int64_t id);

}  // namespace velmora
