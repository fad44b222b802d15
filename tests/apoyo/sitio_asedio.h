// The siege ground of the whole-game runs: the character "Prueba" (level 40,
// knight) on a 63×63 grass map "asedio_t" with a fort of four gates and
// eight turret places, and the run's plan of "estado": a guardian and an
// archer hired, two level-3 crossbows at the north gate whose reach covers
// the north exit, and the first wave of four wolves. One place for it, read
// by the whole-game test and by the stand-in server program.
// - plan_caida(): the plan with monsters that run (mob_vel 20), walk past
//   the heroes ("normal" pasa 1), hit the keep for 200 and a keep of 5, and
//   no turrets or heroes (the crossbows would kill the wave at the exit):
//   the keep falls in the first wave.
// - plan_pausa(s): the first wave arrives after a pause of `s` seconds.
// - plan_poderes(): no turrets or heroes, a keep that lasts, and four slow
//   wolves that hit softly after a 15 s pause: time to walk to the north exit
//   and meet them with the hero's own attacks and powers.
// - pagada(n): the answer of the pay of wave n: the run's totals so far and
//   the next wave's plan.
// - pasto(id, w, h): the map answer of an open grass map.
// - mapa_asedio(evento): the siege map's answer, walled with four open gates,
//   with that `event` when not empty.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "motor/base/valor.h"

namespace prueba::sitio {

using V = motor::Valor;

inline V fuerte() {
    V gates = V::nueva_lista();
    for (const char* l : {"n", "s", "w", "e"}) gates.agregar(V::de({{"side", l}, {"a", 29}, {"b", 32}}));
    V t = V::nueva_lista();
    for (int i = 0; i < 4; ++i) t.agregar(V::lista_de({0, 0}));
    const std::vector<std::pair<int, int>> sitios = {{27, 19}, {35, 19}, {27, 43}, {35, 43},
                                                     {19, 27}, {19, 35}, {43, 27}, {43, 35}};
    for (const auto& xy : sitios) t.agregar(V::lista_de({xy.first, xy.second}));
    return V::de({{"x1", 19}, {"y1", 19}, {"x2", 43}, {"y2", 43}, {"gates", gates}, {"towers", t}});
}

inline V yo(const std::string& mapa = "asedio_t", int x = 31, int y = 36) {
    return V::de({{"id", 7},
                  {"name", "Prueba"},
                  {"class", 1},
                  {"level", 40},
                  {"map", mapa},
                  {"x", x},
                  {"y", y},
                  {"hp", 900},
                  {"mp", 100},
                  {"stats", V::de({{"max_hp", 900}, {"max_mp", 100}, {"dmg_min", 30}, {"dmg_max", 40}})}});
}

inline V plan() {
    V torres = V::lista_de({V::de({{"k", "ballesta"}, {"lv", 3}}), V::de({{"k", "ballesta"}, {"lv", 3}})});
    V heroes = V::lista_de({V::de({{"k", "guardian"}, {"lv", 5}}), V(), V(), V::de({{"k", "arquera"}, {"lv", 5}})});
    return V::de(
        {{"ok", true},
         {"reglas",
          V::de({{"sim", V::nuevo_dic()},
                 {"heroes", V::de({{"guardian", V::nuevo_dic()}, {"arquera", V::nuevo_dic()}})},
                 {"torres", V::de({{"ballesta", V::de({{"dmg", V::lista_de({3.0, 0.1})}, {"rng", 21.0}})}})}})},
         {"tipos", V::lista_de({V::de({{"n", "Lobo"}, {"s", "wolf"}, {"lv", 30}})})},
         {"siguiente", V::de({{"n", 1}, {"orden", V::lista_de({0, 0, 0, 0})}, {"cada_ms", 200}})},
         {"mejoras", V::de({{"heroes", heroes}, {"torres", torres}})}});
}

inline V plan_caida() {
    V p = plan();
    p["reglas"]["sim"].poner("mob_vel", 20.0);
    p["reglas"]["sim"].poner("roles", V::de({{"normal", V::de({{"pasa", 1}})}}));
    p["siguiente"].poner("dmg", 200.0);
    p.poner("castillo", 5);
    p.poner("mejoras", V::nuevo_dic());
    return p;
}

inline V plan_pausa(double segundos) {
    V p = plan();
    p["reglas"]["sim"].poner("pausa_s", segundos);
    p.poner("ola", 0);
    return p;
}

inline V plan_poderes() {
    V p = plan_pausa(15.0);
    p["reglas"]["sim"].poner("mob_vel", 0.6);
    p["reglas"]["sim"].poner("torre_hp", 100000.0);
    p["siguiente"].poner("dmg", 0.2);
    p["siguiente"].poner("cada_ms", 1500);
    p.poner("castillo", 100);
    p.poner("mejoras", V::nuevo_dic());
    return p;
}

inline V pagada(int n) {
    return V::de({{"ok", true},
                  {"ola", n},
                  {"escudos", 12},
                  {"puntos_run", 4 * n},
                  {"exp_run", 500 * n},
                  {"zen_run", 90 * n},
                  {"siguiente", V::de({{"n", n + 1}, {"orden", V::lista_de({0, 0, 0, 0})}, {"cada_ms", 200}})},
                  {"premio", V::de({{"exp", 500}, {"zen", 90}, {"escudos", 4}})}});
}

// The answer of api/map.php for an open grass map of w × h: the rows are
// texts, one tile code a character, as the game server sends them.
inline V pasto(const std::string& id, int w, int h) {
    V filas = V::nueva_lista();
    for (int y = 0; y < h; ++y) filas.agregar(std::string(static_cast<std::size_t>(w), '0'));
    return V::de({{"ok", true}, {"id", id}, {"w", w}, {"h", h}, {"theme", "meadow"}, {"rows", filas}});
}

// The siege map: grass with the fort's walls (tile code 8) around the fort
// rectangle, open at each gate, so the monsters come in through the gates.
inline V mapa_asedio(const std::string& evento = "") {
    V mapa = pasto("asedio_t", 63, 63);
    const V f = fuerte();
    const int x1 = f.ent("x1"), y1 = f.ent("y1"), x2 = f.ent("x2"), y2 = f.ent("y2");
    std::vector<std::string> filas(63, std::string(63, '0'));
    auto en = [&](int x, int y) -> char& { return filas[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; };
    for (int k = x1; k <= x2; ++k) en(k, y1) = en(k, y2) = '8';
    for (int k = y1; k <= y2; ++k) en(x1, k) = en(x2, k) = '8';
    for (std::size_t i = 0; i < f.lista("gates").tam(); ++i) {
        const V g = f.lista("gates").en(i);
        const std::string lado = g.texto("side");
        for (int k = g.ent("a"); k <= g.ent("b"); ++k) {
            if (lado == "n") en(k, y1) = '0';
            if (lado == "s") en(k, y2) = '0';
            if (lado == "w") en(x1, k) = '0';
            if (lado == "e") en(x2, k) = '0';
        }
    }
    V rows = V::nueva_lista();
    for (const std::string& r : filas) rows.agregar(r);
    mapa.poner("rows", rows);
    mapa.poner("fort", f);
    if (!evento.empty()) mapa.poner("event", evento);
    return mapa;
}

}  // namespace prueba::sitio
