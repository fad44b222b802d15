// The siege's records as the server sends them: the rules of the mode, the
// monster types of a run, the next wave, the player's upgrades. Each reader
// takes a record (or anything else) and gives a struct with a value for every
// key: a missing or mistyped key takes its default, so a partial answer never
// fails. The run and the siege panel read the same rules through this one
// reader (the panel's prices, locks and shown names included) and take a
// hero's stage by the one rule of SiegeRules::etapa. Pure data, no
// services; any thread.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "motor/base/valor.h"

namespace velmora {

// A real as a whole number for a record, a text or a signal: NaN is 0 and
// anything past the bounds is held at them (a cast of a larger value is undefined).
inline long long entero_de(double v, double limite = 1e15) {
    if (!(v == v)) return 0;
    return static_cast<long long>(std::clamp(v, -limite, limite));
}
inline int int_de(double v) { return static_cast<int>(entero_de(v, 2e9)); }

// A value at level 1 and a step per further level: at L it is a + b × (L − 1).
struct ParNivel {
    double a = 0.0, b = 0.0;
    double en(int nivel) const { return a + b * (nivel - 1); }
    static ParNivel leer(const motor::Valor& v, ParNivel def);
};

struct RolAsedio {
    double hp = 1.0, vel = 1.0, dmg = 1.0, torre = 1.0;
    bool pasa = false;
};

// A value that grows by a step each level, priced from level lv: a + b × lv.
inline long long precio_de(const ParNivel& p, int lv) { return entero_de(p.a + p.b * lv); }

// What the siege panel shows of a turret or gate kind: its name, lock and
// price, and the curves the rules hold (only those are shown).
struct FichaDefensa {
    std::string n;
    int desde = 0, costo = 20;
    std::optional<ParNivel> dmg, dps, lento, hp;
    std::optional<double> rng;
};

struct ReglasHeroe {
    std::string n;  // the kind's title (default: the kind key)
    int desde = 0;  // the best wave needed before the kind can be hired
    std::array<std::string, 2> ramas;  // the two specialisations' names
    int cl = 1;
    double atk = 1000, rng = 1.4, area = 0;
    ParNivel hp{1.0, 0.1}, dmg{0.3, 0.05}, cura{0.0, 0.0};
};

struct ReglasTorre {
    ParNivel dmg{0.3, 0.05}, lento{0, 0}, cura{0, 0};
    double atk = 1000, rng = 7, area = 0;
    FichaDefensa ficha;
};

struct ReglasPuerta {
    ParNivel hp{0, 0}, dps{0, 0}, lento{0, 0};
    FichaDefensa ficha;
};

// One castle upgrade's name, top level and price.
struct ReglasCastillo {
    std::string n;
    int max = 10;
    ParNivel costo{20, 14};
};

// `costos` of the rules: what hiring and raising cost.
struct CostosAsedio {
    std::array<int, 4> heroe{15, 60, 150, 300};  // the hire price of each slot
    ParNivel heroe_subir{8, 4}, torre_subir{12, 9}, puerta_subir{12, 9};
    int rama = 40, rama_nivel = 10;
};

// `reglas` of a plan.
struct SiegeRules {
    // sim
    double torre_hp = 1000, mob_hp = 3.0, mob_vel = 1.5, mob_pj = 0.045, mob_torre = 10, mob_atk = 1400;
    std::map<std::string, RolAsedio> roles;
    double pausa_s = 12, pj_regen = 0.015, revive_s = 6, heroe_revive_s = 9;
    // castillo
    double muro_pct = 15, campana_regen = 1.2, estandarte_pct = 7;
    // kinds listed by the rules (a kind missing here leaves its slot empty)
    std::map<std::string, ReglasHeroe> heroes;
    std::map<std::string, ReglasTorre> torres;
    std::map<std::string, ReglasPuerta> puertas;
    ReglasCastillo muro{"muro"}, campana{"campana"}, estandarte{"estandarte"};
    // costos
    CostosAsedio costos;
    int evo0 = 20, evo1 = 30;

    const RolAsedio& rol(const std::string& nombre) const;
    // The rules of a kind, the defaults (named by the key) for a kind the rules lack.
    ReglasHeroe heroe(const std::string& k) const;
    FichaDefensa torre(const std::string& k) const;
    FichaDefensa puerta(const std::string& k) const;
    // The stage of a hero of level lv and specialisation r: 3 Leyenda from
    // evo1, 2 Veterano from evo0, 1 Especialista with a specialisation, else 0.
    int etapa(int lv, int r) const { return lv >= evo1 ? 3 : lv >= evo0 ? 2 : r > 0 ? 1 : 0; }
    static SiegeRules leer(const motor::Valor& v);
};

struct SiegeMonsterType {
    std::string rol = "normal", n = "Monstruo", s, c, col;
    int lv = 1, sz = 10;
    static SiegeMonsterType leer(const motor::Valor& v);
};

// `siguiente` of a plan or a pay. `vacio` when the server sent none.
struct WavePlan {
    bool vacio = true;
    int n = 0;
    bool jefe = false;
    std::vector<int> orden;
    int cada_ms = 1000;
    double hp = 1.0, dmg = 1.0;
    static WavePlan leer(const motor::Valor& v);
};

struct EntradaMejora {
    std::string k;
    int lv = 1, r = 0;
};

// `mejoras`: one optional entry per hero slot, turret spot and gate.
struct SiegeUpgrades {
    std::array<std::optional<EntradaMejora>, 4> heroes;
    std::array<std::optional<EntradaMejora>, 8> torres;
    std::array<std::optional<EntradaMejora>, 4> puertas;
    int muro = 0, campana = 0, estandarte = 0;
    static SiegeUpgrades leer(const motor::Valor& v);
};

// A monster of the live table.
struct SiegeMonster {
    std::int64_t id = 0;
    int t = 0;
    std::string rol;
    double x = 0, z = 0, hp = 1, max = 1, vel = 1, pj = 1, torre = 1, atk = 1.4, t_atk = 0;
    std::int64_t blanco = 0;
    double lento = 0, lento_hasta = 0, quema = 0, quema_hasta = 0, aturdido = 0, off = 0;
    bool pasa = false, jefe = false;
    bool fuera = false;  // dead: leaves the table at the end of the step
    int sig_x = -1, sig_y = -1;
};

}  // namespace velmora
