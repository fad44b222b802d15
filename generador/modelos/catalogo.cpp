/*
 * Gathers the model names from the game's tables and sorts them into groups by name prefix. armar
 * first pours the names into one ordered set, which removes repeats, and then walks that set once
 * to fill the group lists, so each list comes out in alphabetical order. catalogo keeps the single
 * result for the whole run.
 */
#include "generador/modelos/catalogo.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "core/catalogo/aspecto.h"
#include "core/catalogo/elenco.h"
#include "world/actores/mascota.h"
#include "world/actores/montura.h"
#include "world/efectos/invocaciones.h"

namespace gen::modelos {

namespace {

using velmora::Aspecto;
using velmora::Elenco;

Catalogo armar() {
    std::set<std::string> n;
    // Empty table entries mean no model and are dropped here, so the loops below can pass whatever
    // a row holds.
    auto poner = [&](std::string_view s) {
        if (!s.empty()) n.insert(std::string(s));
    };
    for (const auto& fila : Elenco::CLASES)
        for (auto m : fila) poner(m);
    for (auto m : Elenco::ALAS_CLASE) poner(m);
    for (auto m : Elenco::ALAS_FINAL) poner(m);
    poner(Elenco::ALA_COMUN);
    poner(Elenco::ALA_DEMONIO);
    poner(Elenco::NPC_POR_DEFECTO);
    for (const auto& p : Elenco::NPCS) poner(p.valor);
    for (auto m : Elenco::NPCS_FLOJO) poner(m);
    for (const auto& p : Elenco::JEFES) poner(p.valor);
    for (const auto& p : Elenco::ALAS_JEFE) poner(p.valor);
    for (const auto& p : Elenco::FESTIVAL) poner(p.valor);
    for (const auto& p : Elenco::POR_CODIGO) poner(p.valor);
    for (const auto& p : Elenco::MONSTRUOS) poner(p.valor);
    poner(Elenco::MONSTRUO_POR_DEFECTO);
    for (const auto& p : Elenco::TAMANO) poner(p.modelo);
    for (const auto& p : Elenco::FLOTA) poner(p.modelo);
    poner(Elenco::DRAGON_SUR);
    for (auto m : Elenco::DE_ESPALDAS) poner(m);
    for (const auto& a : Elenco::ALIAS_ANIM) poner(a.modelo);
    // The keyword rules of the monster lookup name these models too.
    for (std::string_view m : {"fa_leon", "fa_tigre", "fa_jabali"}) poner(m);
    // Tiers start at 1 and include the maximum: with a maximum of 3, a prefix "x" gives wp_x_1,
    // wp_x_2 and wp_x_3.
    for (const auto& p : Elenco::PREFIJO_ARMA)
        for (int t = 1; t <= Elenco::TIER_ARMA_MAX; ++t) poner("wp_" + std::string(p.valor) + "_" + std::to_string(t));
    for (int t = 1; t <= Elenco::TIER_ESCUDO_MAX; ++t) poner("wp_sh_" + std::to_string(t));
    poner(Elenco::ESCUDO_GENERICO);
    for (const auto& g : Elenco::ARMA_GRANDE)
        for (auto m : g.modelos) poner(m);
    for (const auto& p : Elenco::ARMAS) poner(p.valor);
    // Mount bodies and their wings, and the pets' bodies, from their own tables.
    for (const auto& t : velmora::Montura::tipos()) {
        poner(t.modelo);
        poner(t.alas);
    }
    for (const auto& t : velmora::Mascota::tipos()) poner(t.modelo);
    // The ghost animals of the summoning powers.
    for (const auto& m : velmora::Invocaciones::MODELOS()) poner(m.nombre);
    for (const auto& e : Aspecto::ESTILOS)
        if (!e.base) poner(e.m);
    for (const auto& k : Aspecto::KITS)
        for (const auto& p : k.p) poner(p.modelo);
    for (const auto& a : Aspecto::ACCESORIOS) poner(a.m);
    for (const auto& p : Aspecto::PEINADOS) poner(p.m);

    Catalogo c;
    for (const auto& s : n) {
        std::string_view v = s;
        auto empieza = [&](std::string_view p) { return v.starts_with(p); };
        if (empieza("wp_") || empieza("arma_")) c.armas.push_back(s);
        else if (empieza("ala_")) c.alas.push_back(s);
        else if (empieza("kit_") || empieza("acc_") || empieza("pei_")) c.colgados.push_back(s);
        else if (empieza("pj_") || empieza("jefe_") || (empieza("mob_") && !mob_criatura(s))) c.humanos.push_back(s);
        else if (empieza("persona_")) continue;
        else c.criaturas.push_back(s);
        c.todos.push_back(s);
    }
    return c;
}

}  // namespace

// A new creature with a mob_ name has to be added here, or armar files it with the human bodies.
bool mob_criatura(const std::string& nombre) {
    return nombre == "mob_gomita" || nombre == "mob_arania";
}

// Built on the first call and kept until the program ends, so the reference stays valid; C++ makes
// this first initialisation safe across threads.
const Catalogo& catalogo() {
    static const Catalogo c = armar();
    return c;
}

}  // namespace gen::modelos
