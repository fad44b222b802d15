// sustituto: a stand-in game server on loopback for playing the client by
// hand against a known ground. It serves one scene until Ctrl-C, prints its
// base address first and then one line per request it gets.
//
//   build/asan/sustituto [--escena=asedio|caida|evento|poderes|gente|cuenta|tienda|charla] [--sin-verificar=N]
//   MUNDO_CLAVE=clave build/asan/velmora -- --sin-actualizar --usuario=sitio
//       --servidor=http://127.0.0.1:<port>/ [switches]     (one line)
//
// Scenes (the user is "sitio", its password "clave"):
// - asedio: the siege ground of the whole-game test (tests/apoyo/sitio_asedio.h):
//   the first wave of four wolves, two crossbows at the north gate. Try it with
//   --asedio-norte --asedio-ya --rastro-asedio --foto-festejo.
// - caida: the same ground without turrets or heroes, with monsters that run
//   and hit the keep for 200 out of 5: the keep falls in the first wave. Try
//   it with --asedio-norte --asedio-ya --rastro-asedio --foto-fin.
// - evento: the siege map's record has an `event`; the first wave comes after
//   18 s; "info" and "comprar" answer from the stand-in's own shields and
//   upgrades, so a hire shows in the run at once.
// - poderes: no turrets or heroes and a keep that lasts; four slow wolves come
//   after 15 s. Try it with --asedio-norte, walk the hero to the north exit
//   and meet them with the attack and power buttons.
// - gente: a grass map "prado_t" with another player, "Seren", two tiles east
//   of the hero: a tap on her opens her card.
// - cuenta: the account's side on the grass map: two characters ("Prueba" and
//   "Ceniza"), reports kept and listed back, a character deletion (its name
//   and the password "clave") that takes it off the list, and look changes
//   at 10 gems each out of 50, the bought look carried by the snapshots.
// - tienda: the grass map with what a store build buys and watches: the gem
//   shop's two packs sold through the store (api/play_compra.php: purchases
//   open, each credit of 100 gems raises the balance), and rewarded videos
//   (api/anuncios.php: three left today, every place open, a ticket per
//   start and a paid reward). Try it with the client's --plataforma=tienda
//   and --gemas (its "Comprar" tab), --tareas, --asedio, --publicidad or
//   --eventos; the client's --resultados= plays the other endings (a failed
//   advert: --resultados=carga:falla:3). With --sin-verificar=N
//   the first N credits answer "not verified yet" (err.play_verify), so the
//   client's retries are seen before the purchase is credited. The events
//   herald (--eventos) lists an arena, a boss and an invasion; the player's
//   notice preferences (api/avisos.php "pref") warn for the boss, and a
//   toggle saved ("guardar") is kept for the next "pref".
// - charla: the grass map with a smith (NPC 7) three tiles west of the hero
//   and a talk quest for him. The first talk finishes the camera quest (the
//   view chooser opens), the second gives a hunting quest (the go-there
//   question), the third finishes a quest whose card takes that question's
//   place on the one dialog, and from the fourth on the snapshots carry one
//   level more. Try it with --apretar=npc:7@300 (and again later) and --foto=N.
// The hero knows the knight's two powers and carries life and mana potions.
// Every endpoint the scene does not know answers {"ok": true}.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "apoyo/servidor_juego.h"
#include "apoyo/sitio_asedio.h"
#include "world/mundo/muestras.h"

namespace {

using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using prueba::ServidorJuego;
using V = motor::Valor;

std::atomic<bool> g_seguir{true};

void parar(int) { g_seguir = false; }

// The shields and upgrades of the "evento" scene, changed by its purchases.
struct Tesoro {
    std::mutex m;
    int escudos = 600;
    V mejoras = prueba::sitio::plan().dic("mejoras").copia();

    V info() {
        std::lock_guard<std::mutex> l(m);
        V r = velmora::Muestras::asedio();
        r.poner("ok", true);
        r.poner("adentro", 1);
        r.poner("escudos", escudos);
        r.poner("mejoras", mejoras.copia());
        return r;
    }
    V comprar(const PeticionRecibida& p) {
        std::lock_guard<std::mutex> l(m);
        const int lugar = std::atoi(p.campo("lugar").c_str());
        if (p.campo("que") != "heroe" || lugar < 0 || lugar > 3)
            return V::de({{"ok", false}, {"code", "err.nada"}, {"error", "El sustituto solo contrata héroes"}});
        if (escudos < 150) return V::de({{"ok", false}, {"code", "err.escudos"}, {"error", "Te faltan escudos"}});
        escudos -= 150;
        mejoras["heroes"][lugar] = V::de({{"k", p.campo("tipo")}, {"lv", 1}});
        return V::de({{"ok", true}, {"escudos", escudos}, {"mejoras", mejoras.copia()}});
    }
};

// The hero's record with its tile: a walk order ("path[i][0]", "path[i][1]")
// moves it to the order's last tile.
struct Donde {
    std::mutex m;
    V registro;
    explicit Donde(const V& yo) : registro(yo.copia()) {}
    void mover(const PeticionRecibida& p) {
        std::string x, y;
        for (int i = 0;; ++i) {
            const std::string k = "path[" + std::to_string(i) + "]";
            if (!p.tiene_campo(k + "[0]")) break;
            x = p.campo(k + "[0]");
            y = p.campo(k + "[1]");
        }
        if (x.empty() || y.empty()) return;
        std::lock_guard<std::mutex> l(m);
        registro.poner("x", std::atoi(x.c_str()));
        registro.poner("y", std::atoi(y.c_str()));
    }
    V yo() {
        std::lock_guard<std::mutex> l(m);
        return registro.copia();
    }
};

V reglas_de_cuatro(V plan) {
    for (const char* k : {"guardian", "arquera", "hechicera", "sacerdotisa"})
        if (!plan["reglas"]["heroes"].tiene(k)) plan["reglas"]["heroes"].poner(k, V::nuevo_dic());
    return plan;
}

void asedio(ServidorJuego& srv, const std::string& escena, Tesoro& tesoro) {
    V plan = escena == "caida"     ? prueba::sitio::plan_caida()
             : escena == "poderes" ? prueba::sitio::plan_poderes()
             : escena == "evento"  ? reglas_de_cuatro(prueba::sitio::plan_pausa(18.0))
                                   : prueba::sitio::plan();
    if (escena == "evento") plan.poner("escudos", tesoro.escudos);
    srv.poner_mapa("asedio_t", prueba::sitio::mapa_asedio(escena == "evento" ? "asedio" : ""));
    srv.responder("api/asedio.php", [plan, escena, &tesoro](const PeticionRecibida& p) {
        const std::string a = p.campo("action");
        if (a == "estado") return RespuestaPrueba::json(plan);
        if (a == "ola") return RespuestaPrueba::json(prueba::sitio::pagada(std::atoi(p.campo("n").c_str())));
        if (a == "fin") return RespuestaPrueba::json(V::de({{"ok", true}, {"record", 3}, {"escudos", 40}}));
        if (a == "info" && escena == "evento") return RespuestaPrueba::json(tesoro.info());
        if (a == "comprar" && escena == "evento") return RespuestaPrueba::json(tesoro.comprar(p));
        return RespuestaPrueba::json(V::de({{"ok", true}}));
    });
}

void gente(ServidorJuego& srv) {
    srv.poner_mapa("prado_t", prueba::sitio::pasto("prado_t", 40, 40));
    srv.responder("api/party.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(V::de({{"ok", true}, {"people", V::nueva_lista()}}));
    });
}

void avisos_eventos(ServidorJuego& srv);

// The "tienda" scene: store purchases and rewarded videos.
void tienda(ServidorJuego& srv, int sin_verificar) {
    auto gemas = std::make_shared<std::atomic<int>>(50);
    auto por_verificar = std::make_shared<std::atomic<int>>(sin_verificar);
    auto packs = [] {
        return V::de({{"g100", V::de({{"gems", 100}, {"bonus", 0}, {"price", 10000}})},
                      {"g550", V::de({{"gems", 500}, {"bonus", 50}, {"price", 45000}})}});
    };
    srv.responder("api/premium.php", [gemas, packs](const PeticionRecibida&) {
        return RespuestaPrueba::json(V::de({{"ok", true},
                                            {"gems", gemas->load()},
                                            {"pay", 1},
                                            {"plans", V::nuevo_dic()},
                                            {"items", V::nueva_lista()},
                                            {"packs", packs()}}));
    });
    srv.responder("api/play_compra.php", [gemas, packs, por_verificar](const PeticionRecibida& p) {
        if (p.campo("action") == "info")
            return RespuestaPrueba::json(V::de({{"ok", true}, {"on", 1}, {"cuenta", "sitio-1"}, {"packs", packs()}}));
        if (por_verificar->fetch_sub(1) > 0)
            return RespuestaPrueba::fallo("err.play_verify", "Google todavía no confirmó la compra");
        const int total = gemas->fetch_add(100) + 100;
        return RespuestaPrueba::json(V::de({{"ok", true}, {"gems", 100}, {"total", total}}));
    });
    auto lugares = [] { return V::de({{"tarea", 1}, {"cofre", 1}, {"temporada", 1}, {"ruleta", 1}, {"asedio", 1}}); };
    srv.responder("api/anuncios.php", [lugares](const PeticionRecibida& p) {
        const std::string a = p.campo("action");
        if (a == "start") return RespuestaPrueba::json(V::de({{"ok", true}, {"ticket", "boleto-1"}}));
        if (a == "reward")
            return RespuestaPrueba::json(
                V::de({{"ok", true}, {"zen_ganado", 50000}, {"quedan", 2}, {"lugares", lugares()}}));
        return RespuestaPrueba::json(V::de(
            {{"ok", true}, {"quedan", 3}, {"por_dia", 5}, {"zen", 50000}, {"prueba", 1}, {"lugares", lugares()}}));
    });
    srv.responder("api/enganche.php", [](const PeticionRecibida&) {
        const V tarea = V::de({{"t", "cazar"}, {"n", 80}, {"k", 0}, {"c", 0}});
        return RespuestaPrueba::json(
            V::de({{"ok", true}, {"premio", 20000}, {"cambio", 1}, {"tareas", V::lista_de({tarea, tarea, tarea})}}));
    });
    avisos_eventos(srv);
}

// The herald's schedule and the player's notice preferences of the "tienda" scene.
void avisos_eventos(ServidorJuego& srv) {
    srv.responder("api/events.php", [](const PeticionRecibida&) {
        const std::int64_t ahora = std::time(nullptr);
        return RespuestaPrueba::json(V::de({{"ok", true},
                                            {"now", ahora},
                                            {"events", V::lista_de({V::de({{"code", "coliseo"},
                                                                           {"type", "arena"},
                                                                           {"active", 1},
                                                                           {"open", 1},
                                                                           {"end", ahora + 900},
                                                                           {"entry_zen", 100000},
                                                                           {"maps", V::lista_de({"coliseo"})},
                                                                           {"min_level", 30}}),
                                                                    V::de({{"code", "titan"},
                                                                           {"type", "boss"},
                                                                           {"next", ahora + 5400},
                                                                           {"maps", V::lista_de({"karsh"})},
                                                                           {"dur", 25}}),
                                                                    V::de({{"code", "golden"},
                                                                           {"type", "invasion"},
                                                                           {"next", ahora + 9000},
                                                                           {"maps", V::lista_de({"derivud"})},
                                                                           {"dur", 20}})})}}));
    });
    auto guardados = std::make_shared<std::mutex>();
    auto lista = std::make_shared<std::string>("titan");
    srv.responder("api/avisos.php", [guardados, lista](const PeticionRecibida& p) {
        const std::string a = p.campo("action");
        std::lock_guard<std::mutex> l(*guardados);
        if (a == "guardar" && !p.campo("eventos").empty()) *lista = p.campo("eventos");
        if (a == "guardar" && p.campo("eventos").empty() && p.campo("bits").empty()) lista->clear();
        if (a == "registrar")
            return RespuestaPrueba::json(V::de({{"ok", true}, {"token", "sitio-aviso"}, {"bits", 63}}));
        V eventos = V::nueva_lista();
        for (const char* c : {"coliseo", "titan", "golden"})
            eventos.agregar(
                V::de({{"code", c},
                       {"on", (',' + *lista + ',').find(std::string(",") + c + ",") != std::string::npos ? 1 : 0}}));
        return RespuestaPrueba::json(V::de({{"ok", true}, {"eventos", eventos}, {"bits", 63}}));
    });
}

// The "charla" scene: the smith's talks, counted, and the level they lead to.
struct Charlas {
    std::atomic<int> n{0};
    std::atomic<bool> subio{false};  // the level-up event went out
    static V activas() {
        return V::desde_json(R"([{"id":"q_lobos","type":"kill","n":10,"mn":"Lobos","state":1},
                                 {"id":"q_osos","type":"kill","n":5,"mn":"Osos","state":1},
                                 {"id":"t_herrero","type":"talk","npc":"smith"}])");
    }
    V hablar() {
        const int k = ++n;
        V r = V::de({{"ok", true}, {"active", activas()}});
        if (k == 1) r.poner("done", V::desde_json(R"([{"id":"t_vista","d":"Te muestra las cámaras."}])"));
        if (k == 2) r.poner("favor", V::lista_de({"q_lobos"}));
        if (k == 3) r.poner("done", V::desde_json(R"([{"id":"o_herrero","d":"Arregla armas y armaduras."}])"));
        return r;
    }
};

void charla(ServidorJuego& srv, Charlas& c) {
    V mapa = prueba::sitio::pasto("prado_t", 40, 40);
    mapa.poner("npcs", V::lista_de({V::de({{"id", 7}, {"x", 17}, {"y", 20}, {"type", "npc"}, {"role", "smith"}})}));
    srv.poner_mapa("prado_t", mapa);
    srv.responder("api/quests.php", [&c](const PeticionRecibida& p) {
        if (p.campo("action") == "talk") return RespuestaPrueba::json(c.hablar());
        return RespuestaPrueba::json(V::de({{"ok", true}, {"active", Charlas::activas()}}));
    });
}

// The "cuenta" scene's account: its characters, reports, gems and look.
struct Cuenta {
    std::mutex m;
    V personajes;
    V reportes = V::nueva_lista();
    int gemas = 50;

    explicit Cuenta(V yo) {
        V otra = prueba::sitio::yo("prado_t", 22, 20);
        otra.poner("id", 8);
        otra.poner("name", "Ceniza");
        otra.poner("class", 2);
        personajes = V::lista_de({yo, otra});
    }
    V yo() {
        std::lock_guard<std::mutex> l(m);
        return personajes.tam() > 0 ? personajes.en(0).copia() : V::nuevo_dic();
    }
    V personaje(const PeticionRecibida& p) {
        std::lock_guard<std::mutex> l(m);
        const std::string a = p.campo("action");
        if (a == "delete") return borrar(p);
        if (a == "look2_info") return V::de({{"ok", true}, {"gems", gemas}, {"owned", V::nueva_lista()}});
        if (a == "look2") {
            if (gemas < 10) return V::de({{"ok", false}, {"code", "err.gemas"}, {"error", "Te faltan gemas"}});
            gemas -= 10;
            V look = V::de({{"ax", p.campo("ax")}});
            if (personajes.tam() > 0) personajes[0]["look"] = look.copia();
            return V::de({{"ok", true}, {"gems", gemas}, {"look", look}});
        }
        return V::de({{"ok", true}, {"characters", personajes.copia()}});
    }
    V borrar(const PeticionRecibida& p) {
        if (p.campo("password") != "clave")
            return V::de({{"ok", false}, {"code", "err.clave"}, {"error", "Esa no es tu clave"}});
        V quedan = V::nueva_lista();
        bool borrado = false;
        for (std::size_t i = 0; i < personajes.tam(); ++i) {
            if (!borrado && personajes.en(i).texto("name") == p.campo("confirm_name")) {
                borrado = true;
                continue;
            }
            quedan.agregar(personajes.en(i));
        }
        if (!borrado)
            return V::de({{"ok", false}, {"code", "err.nombre"}, {"error", "No hay un personaje con ese nombre"}});
        personajes = quedan;
        return V::de({{"ok", true}});
    }
    V reporte(const PeticionRecibida& p) {
        std::lock_guard<std::mutex> l(m);
        if (p.campo("action") == "mandar")
            reportes.agregar(V::de({{"tx", p.campo("texto")}, {"e", 0}, {"r", ""}, {"p", 0}, {"nuevo", 0}}));
        return V::de({{"ok", true}, {"fundador", 1}, {"lista", reportes.copia()}});
    }
};

void cuenta(ServidorJuego& srv, Cuenta& c, const std::shared_ptr<Donde>& donde) {
    srv.responder("api/chars.php", [&c](const PeticionRecibida& p) { return RespuestaPrueba::json(c.personaje(p)); });
    srv.responder("api/reportes.php", [&c](const PeticionRecibida& p) { return RespuestaPrueba::json(c.reporte(p)); });
    srv.responder("api/state.php", [&c, donde](const PeticionRecibida&) {
        V yo = donde->yo();
        if (V look = c.yo().obtener("look"); look.es_dic()) yo.poner("look", look);
        return RespuestaPrueba::json(
            V::de({{"ok", true}, {"me", yo}, {"players", V::nueva_lista()}, {"since", 1}, {"poll", 400}}));
    });
}

std::string linea(const PeticionRecibida& p) {
    std::string r = p.metodo + " " + p.camino;
    for (const auto& [k, v] : p.campos)
        if (k != "token") r += " " + k + "=" + v;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::string escena = "asedio";
    int sin_verificar = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--escena=", 0) == 0) escena = a.substr(9);
        if (a.rfind("--sin-verificar=", 0) == 0) sin_verificar = std::atoi(a.c_str() + 16);
    }
    if (escena != "asedio" && escena != "caida" && escena != "evento" && escena != "poderes" && escena != "gente" &&
        escena != "cuenta" && escena != "tienda" && escena != "charla") {
        std::fprintf(stderr,
                     "[sustituto] escena desconocida: %s (asedio, caida, evento, poderes, gente, cuenta, tienda o "
                     "charla)\n",
                     escena.c_str());
        return 2;
    }
    ServidorJuego srv;
    if (!srv.en_marcha()) {
        std::fprintf(stderr, "[sustituto] no pude escuchar en 127.0.0.1\n");
        return 1;
    }
    srv.agregar_usuario("sitio", "clave");
    const bool es_gente = escena == "gente" || escena == "cuenta" || escena == "tienda" || escena == "charla";
    V yo = es_gente ? prueba::sitio::yo("prado_t", 20, 20) : prueba::sitio::yo();
    // The knight's two powers of the stand-in's guide are known, and the bag holds potions.
    yo.poner("skills", V::lista_de({"k_strike", "k_whirl"}));
    srv.responder("api/inventory.php", [](const PeticionRecibida&) {
        auto pocion = [](int id, const char* code, const char* name, const char* cura, int cuanto) {
            return V::de({{"id", id},
                          {"loc", "inv"},
                          {"kind", "potion"},
                          {"code", code},
                          {"name", name},
                          {"qty", 5},
                          {cura, cuanto}});
        };
        return RespuestaPrueba::json(
            V::de({{"ok", true},
                   {"items", V::lista_de({pocion(1, "pot_hp_3", "Poción grande", "hhp", 400),
                                          pocion(2, "pot_mp_1", "Poción de maná", "hmp", 80)})}}));
    });
    srv.responder("api/chars.php", [yo](const PeticionRecibida&) {
        return RespuestaPrueba::json(V::de({{"ok", true}, {"characters", V::lista_de({yo})}}));
    });
    const V otros =
        es_gente
            ? V::lista_de({V::de({{"id", 42}, {"n", "Seren"}, {"c", 2}, {"lv", 90}, {"x", 22}, {"y", 20}, {"hp", 1}})})
            : V::nueva_lista();
    // The hero stands where its last walk order ends, as the game server keeps it.
    auto donde = std::make_shared<Donde>(yo);
    srv.responder("api/move.php", [donde](const PeticionRecibida& p) {
        donde->mover(p);
        return RespuestaPrueba::json(V::de({{"ok", true}}));
    });
    Charlas charlas;
    srv.responder("api/state.php", [donde, otros, &charlas, escena](const PeticionRecibida&) {
        V me = donde->yo();
        V r = V::de({{"ok", true}, {"players", otros}, {"since", 1}, {"poll", 400}});
        if (charlas.n >= 4) {
            me.poner("level", me.ent("level", 1) + 1);
            if (!charlas.subio.exchange(true))
                r.poner("events",
                        V::lista_de({V::de(
                            {{"t", "level"}, {"d", V::de({{"id", me.entero("id")}, {"level", me.ent("level")}})}})}));
        }
        // The hero's companion walks beside it, to speak on the level-up.
        if (escena == "charla")
            r.poner("comps", V::lista_de({V::de({{"k", "reri"}, {"o", me.entero("id")}, {"x", 19}, {"y", 21}})}));
        r.poner("me", me);
        return RespuestaPrueba::json(r);
    });
    Tesoro tesoro;
    Cuenta cuentas(yo);
    if (es_gente) gente(srv);
    if (escena == "cuenta") cuenta(srv, cuentas, donde);  // over the grass map's own answers
    if (escena == "tienda") tienda(srv, sin_verificar);
    if (escena == "charla") charla(srv, charlas);
    if (!es_gente) asedio(srv, escena, tesoro);
    srv.responder_resto([](const PeticionRecibida&) { return RespuestaPrueba::json(V::de({{"ok", true}})); });

    signal(SIGINT, parar);
    signal(SIGTERM, parar);
    std::printf("[sustituto] %s escena=%s\n", srv.base().c_str(), escena.c_str());
    std::fflush(stdout);
    std::size_t vistas = 0;
    while (g_seguir) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto r = srv.recibidas();
        for (; vistas < r.size(); ++vistas) std::printf("[sustituto] %s\n", linea(r[vistas]).c_str());
        std::fflush(stdout);
    }
    return 0;
}
