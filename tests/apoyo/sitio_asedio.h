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
// - mapa_asedio(evento): the siege map's answer, with that `event` when not empty.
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

inline V mapa_asedio(const std::string& evento = "") {
    V mapa = pasto("asedio_t", 63, 63);
    mapa.poner("fort", fuerte());
    if (!evento.empty()) mapa.poner("event", evento);
    return mapa;
}

}  // namespace prueba::sitio
