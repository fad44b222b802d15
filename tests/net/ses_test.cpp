// Sign-in and snapshot polling against the loopback game server, with the
// poll timer driven by hand and a controlled clock.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

#include "apoyo/captura_log.h"
#include "apoyo/compuerta.h"
#include "apoyo/esperar.h"
#include "apoyo/servidor_juego.h"
#include "core/acceso_ajustes.h"
#include "core/actualizador.h"
#include "core/bus.h"
#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "motor/base/cifras.h"
#include "net/net.h"
#include "net/ses.h"

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using prueba::ServidorJuego;
using velmora::ApiReply;
using velmora::Ses;

namespace {

// Fixture that joins real Cfg, Bus, Net and Ses objects to one loopback server. Each bus signal is
// written as a string into one list, so a test can compare which events came and in what order.
// Time moves only when a test calls avanzar or changes ahora, and replies are handled while hasta
// pumps the network.
class SesTest : public ::testing::Test {
protected:
    // The server has to be running before its address is read into cfg. A failed ASSERT here ends
    // the set-up, and gtest then skips the test body.
    void SetUp() override {
        ASSERT_TRUE(srv.en_marcha());
        cfg.servidor = srv.base();
        net.poner_cfg(&cfg);
        net.poner_bus(&bus);
        ses.poner_net(&net);
        ses.poner_cfg(&cfg);
        ses.poner_bus(&bus);
        // The lambda reads ahora at each call, so a test moves the session's clock just by adding
        // milliseconds to the member.
        ses.poner_reloj([this] { return ahora; });
        bus.mapa_cambio.conectar([this](const std::string& m) { eventos.push_back("mapa_cambio:" + m); });
        bus.personaje_listo.conectar([this](const Valor&) { eventos.push_back("personaje_listo"); });
        bus.vida_cambio.conectar([this](int hp, int mhp, int mp, int mmp) {
            eventos.push_back("vida_cambio:" + std::to_string(hp) + "/" + std::to_string(mhp) + "," + std::to_string(mp) +
                              "/" + std::to_string(mmp));
        });
        bus.nivel_subio.conectar([this](int n) { eventos.push_back("nivel_subio:" + std::to_string(n)); });
        bus.exp_cambio.conectar([this](std::int64_t e, std::int64_t n) {
            eventos.push_back("exp_cambio:" + std::to_string(e) + "/" + std::to_string(n));
        });
        bus.zen_cambio.conectar([this](std::int64_t z) { eventos.push_back("zen_cambio:" + std::to_string(z)); });
        // Copies yo while the signal is being delivered. Reading ses.yo after the poll would not
        // show whether listeners already saw the new values.
        bus.foto_nueva.conectar([this](const Valor& f) {
            eventos.push_back("foto_nueva");
            ultima_foto = f;
            yo_en_foto_nueva = ses.yo.copia();
        });
        bus.entro.conectar([this](const Valor&) { eventos.push_back("entro"); });
        bus.salio.conectar([this] { eventos.push_back("salio"); });
    }

    // Pumps the network until cond holds and gives false when the time runs out. Callbacks run
    // inside this loop, so locals they capture by reference must outlive it.
    bool hasta(const std::function<bool()>& cond, double segundos = 5.0) {
        return prueba::esperar_hasta(cond, [&] { net.bombear(); }, segundos);
    }
    // Lets the poll timer run `dt` seconds; when a poll leaves, waits for its answer.
    void paso(double dt) {
        // If dt is shorter than the wait left, no poll leaves, the condition already holds and the
        // call returns without a request. Tests use this to show that nothing was sent.
        ses.avanzar(dt);
        ASSERT_TRUE(hasta([&] { return !ses.sondeo_en_vuelo(); }));
    }
    // A poll now: the timer runs out and the answer is handled.
    void sondeo() {
        std::size_t antes = srv.cuantas("api/state.php");
        // The extra microsecond carries the timer past zero in spite of floating-point rounding.
        // The count taken before then proves that exactly one request went out.
        paso(ses.espera() + 1e-6);
        ASSERT_EQ(srv.cuantas("api/state.php"), antes + 1);
    }
    // Builds a character record in which mp, the maxima and exp_need are fixed. Between two
    // records only the arguments differ, so each event a test sees comes from a value it passed.
    // With hp 30 the event reads "vida_cambio:30/50,10/20".
    static Valor me(std::string mapa, int hp, std::int64_t exp, std::int64_t zen, int nivel = 1) {
        return Valor::de({{"map", mapa},
                          {"hp", hp},
                          {"mp", 10},
                          {"level", nivel},
                          {"exp", exp},
                          {"exp_need", 100},
                          {"zen", zen},
                          {"stats", Valor::de({{"max_hp", 50}, {"max_mp", 20}})}});
    }

    // Members are destroyed in reverse order, so ses goes before the net, bus and cfg it was given
    // pointers to, and the server goes after them all. Keep this order when adding services.
    ServidorJuego srv;
    velmora::Cfg cfg;
    velmora::Bus bus;
    velmora::Net net;
    Ses ses;
    // Milliseconds. Time differences in the tests are written in the same unit, so 2500 is 2.5
    // seconds.
    std::int64_t ahora = 10000;
    std::vector<std::string> eventos;
    Valor ultima_foto;
    Valor yo_en_foto_nueva;
};

// A refused sign-in must leave no trace: token and account stay empty, and the event list at the
// end holds a single "entro" although there were two attempts.
TEST_F(SesTest, EntrarGuardaElTokenYLaCuenta) {
    srv.agregar_usuario("ana", "clave");
    bool llego = false, ok = false;
    ses.entrar("ana", "mala", [&](bool k, const ApiReply& r) {
        llego = true;
        ok = k;
        EXPECT_EQ(r.texto("code"), "err.bad_login");
    });
    // llego is separate from ok because a refused sign-in also ends with ok false. Waiting on ok
    // alone could not tell a refusal from no answer.
    ASSERT_TRUE(hasta([&] { return llego; }));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(cfg.token.empty());
    EXPECT_TRUE(ses.cuenta.vacio());

    llego = false;
    ses.entrar("ana", "clave", [&](bool k, const ApiReply&) {
        llego = true;
        ok = k;
    });
    ASSERT_TRUE(hasta([&] { return llego; }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(cfg.token, srv.token_de("ana"));
    EXPECT_FALSE(cfg.token.empty());
    EXPECT_EQ(ses.cuenta.texto("username"), "ana");
    EXPECT_EQ(eventos, std::vector<std::string>{"entro"});
    auto login = srv.recibidas("api/login.php").back();
    EXPECT_EQ(login.campo("username"), "ana");
    EXPECT_EQ(login.campo("password"), "clave");
}

TEST_F(SesTest, CrearPersonajeEligeAlNuevo) {
    srv.agregar_usuario("ana", "clave");
    bool listo = false;
    ses.entrar("ana", "clave", [&](bool, const ApiReply&) { listo = true; });
    ASSERT_TRUE(hasta([&] { return listo; }));

    bool ok = false;
    listo = false;
    // Creating a character also selects it. The check inside the callback fixes the order: polling
    // is already on when the caller is told, so the caller need not call elegir itself.
    ses.crear_personaje("Lía", 3, "", [&](bool k, const ApiReply&) {
        ok = k;
        listo = true;
        EXPECT_TRUE(ses.sondeando()) << "chosen before the caller hears of it";
    });
    ASSERT_TRUE(hasta([&] { return listo; }));
    ASSERT_TRUE(ok);
    auto pedido = srv.recibidas("api/chars.php").back();
    EXPECT_EQ(pedido.campo("action"), "create");
    EXPECT_EQ(pedido.campo("name"), "Lía");
    EXPECT_EQ(pedido.campo("class"), "3");
    // An empty look string leaves the ax field out of the request altogether instead of sending it
    // empty.
    EXPECT_FALSE(pedido.tiene_campo("ax"));
    EXPECT_GT(cfg.personaje, 0);

    // With a look string, and then the list.
    listo = false;
    ses.crear_personaje("Bo", 1, "h1.c2", [&](bool, const ApiReply&) { listo = true; });
    ASSERT_TRUE(hasta([&] { return listo; }));
    EXPECT_EQ(srv.recibidas("api/chars.php").back().campo("ax"), "h1.c2");
    Valor lista;
    listo = false;
    ses.personajes([&](bool, const ApiReply& r) {
        lista = r.lista("characters");
        listo = true;
    });
    ASSERT_TRUE(hasta([&] { return listo; }));
    // Lía and Bo, both created above through the same session.
    EXPECT_EQ(lista.tam(), 2u);
    EXPECT_EQ(srv.recibidas("api/chars.php").back().campo("action"), "list");
}

// The reply is HTTP 200 with ok true, but the character has no id to select. The session turns it
// into a failure with its own code, and neither saves a character nor starts polling.
TEST_F(SesTest, PersonajeCreadoSinIdEsUnFallo) {
    srv.responder("api/chars.php", 200, R"({"ok": true, "char": {"name": "X"}})");
    // ok starts as true so that the test fails if the callback does not overwrite it.
    bool ok = true, listo = false;
    Valor respuesta;
    ses.crear_personaje("X", 1, "", [&](bool k, const ApiReply& r) {
        ok = k;
        respuesta = r.copia();
        listo = true;
    });
    ASSERT_TRUE(hasta([&] { return listo; }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(respuesta.texto("code"), "err.servidor");
    EXPECT_EQ(cfg.personaje, 0);
    EXPECT_FALSE(ses.sondeando());
}

// A map record always comes out with every key and the right kind of value, so readers can walk
// the lists and look into the dictionaries without checking first. Here the input has none of
// those keys.
TEST_F(SesTest, RegistroDeMapa) {
    Valor vacio = Ses::armar_mapa(Valor::de({{"ok", true}}));
    EXPECT_EQ(vacio.texto("id"), "");
    EXPECT_EQ(vacio.entero("w"), 0);
    EXPECT_EQ(vacio.entero("h"), 0);
    // The seed formula is w × 7919 + h. With no size given the seed is that of a 100 by 100 map,
    // 791900 + 100, even though w and h themselves read 0.
    EXPECT_EQ(vacio.entero("seed"), 792000);
    EXPECT_EQ(vacio.texto("theme"), "meadow");
    EXPECT_TRUE(vacio.obtener("fountain").es_nulo());
    for (const char* k : {"tiles", "npcs", "mobs", "houses", "deco"}) EXPECT_TRUE(vacio.obtener(k).es_lista()) << k;
    for (const char* k : {"safe", "fort"}) EXPECT_TRUE(vacio.obtener(k).es_dic()) << k;
    for (const char* k : {"look", "event"}) EXPECT_TRUE(vacio.obtener(k).es_texto()) << k;

    // Wrong kinds are replaced, not passed on: a null look or event becomes empty text, and a fort
    // given as a list becomes an empty dictionary. The seed is 256 × 7919 + 256 = 2027520.
    Valor m = Ses::armar_mapa(Valor::desde_json(R"({"id": "derivud", "w": 256, "h": 256, "look": null, "event": null,
        "fort": [1, 2], "rows": ["0129", "9:/"], "theme": "desert", "fountain": {"x": 3}})"));
    EXPECT_EQ(m.entero("seed"), 2027520);
    EXPECT_EQ(m.texto("look"), "");
    EXPECT_EQ(m.texto("event"), "");
    EXPECT_TRUE(m.obtener("fort").es_dic());
    EXPECT_TRUE(m.obtener("fort").vacio());
    EXPECT_EQ(m.texto("theme"), "desert");
    EXPECT_EQ(m.dic("fountain").entero("x"), 3);
    auto tiles = m.lista("tiles");
    ASSERT_EQ(tiles.tam(), 2u);
    EXPECT_EQ(tiles.en(0).a_json(), "[0,1,2,9]");
    // Rows keep their own length; a non-digit gives its code minus 48 in one byte.
    EXPECT_EQ(tiles.en(1).a_json(), "[9,10,255]");
}

// Sizes at the 64-bit edges are cut to ten million tiles where they are read,
// so the seed (w × 7919 + h) never overflows (the sanitizer build aborts on it).
TEST_F(SesTest, TamanosEnLosBordesDeSesentaYCuatroBits) {
    struct Caso {
        const char* json;
        std::int64_t w, h;
    };
    // The rows cover the largest and smallest integers, a number that arrives as floating point, a
    // size one above the limit, and one that passes untouched. The second row gives the lowest
    // seed, -10,000,000 × 7919 + 10,000,000 = -79,180,000,000, well inside 64 bits.
    const Caso casos[] = {
        {R"({"w": 9223372036854775807, "h": 48})", 10'000'000, 48},
        {R"({"w": -9223372036854775808, "h": 9223372036854775807})", -10'000'000, 10'000'000},
        {R"({"w": 9.0e18, "h": 10000001})", 10'000'000, 10'000'000},
        {R"({"w": 4096, "h": 4097})", 4096, 4097},
    };
    for (const Caso& c : casos) {
        Valor m = Ses::armar_mapa(Valor::desde_json(c.json));
        EXPECT_EQ(m.entero("w"), c.w) << c.json;
        EXPECT_EQ(m.entero("h"), c.h) << c.json;
        // The expected seed is worked out from the cut sizes, so cutting after computing the seed
        // would fail here.
        EXPECT_EQ(m.entero("seed"), c.w * 7919 + c.h) << c.json;
    }
}

// Lists of a map record are cut to sane sizes where they are read, each cut
// told in one line: nothing downstream builds 100,000 NPCs or reads rows
// longer than the widest map.
TEST_F(SesTest, ListasDelMapaAcotadas) {
    Valor r = Valor::nuevo_dic();
    Valor npcs = Valor::nueva_lista(), casas = Valor::nueva_lista(), filas = Valor::nueva_lista();
    for (int i = 0; i < 10000; ++i) npcs.agregar(Valor::de({{"id", i}, {"x", i}, {"y", 0}, {"role", "smith"}}));
    for (int i = 0; i < 2000; ++i) casas.agregar(Valor::lista_de({i, 0}));
    // The first row is 6000 tiles wide and the rest 3, so one input tests both the number of rows
    // and the length of a row.
    for (int i = 0; i < 5000; ++i) filas.agregar(Valor(std::string(i == 0 ? 6000 : 3, '0')));
    r["npcs"] = npcs;
    r["houses"] = casas;
    r["rows"] = filas;
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    Valor m = Ses::armar_mapa(r);
    EXPECT_EQ(m.lista("npcs").tam(), Ses::MAX_NPCS);
    // The cut keeps the front of the list in its order: with 64 taken, the last one kept has id
    // 63.
    EXPECT_EQ(m.lista("npcs").en(Ses::MAX_NPCS - 1).entero("id"), static_cast<std::int64_t>(Ses::MAX_NPCS) - 1);
    EXPECT_EQ(m.lista("houses").tam(), Ses::MAX_PIEZAS);
    EXPECT_EQ(m.lista("tiles").tam(), Ses::MAX_FILAS);
    // The same limit serves for the number of rows and for the length of each, while shorter rows
    // are not padded.
    EXPECT_EQ(m.lista("tiles").en(0).tam(), Ses::MAX_FILAS);
    EXPECT_EQ(m.lista("tiles").en(1).tam(), 3u);
    EXPECT_EQ(log.lineas().size(), 3u);
    EXPECT_TRUE(log.contiene("[ses] el mapa trae 10000 en 'npcs'; se toman 64"));
}

TEST_F(SesTest, PedirMapa) {
    srv.poner_mapa("derivud", Valor::de({{"id", "derivud"}, {"w", 10}, {"h", 12}}));
    bool ok = false, listo = false;
    Valor mapa;
    // One callback serves both requests. It overwrites mapa each time, so the empty result of the
    // second shows that the first map did not linger.
    auto al_llegar = [&](bool k, const ApiReply& r) {
        ok = k;
        mapa = r;
        listo = true;
    };
    ses.mapa("derivud", al_llegar);
    ASSERT_TRUE(hasta([&] { return listo; }));
    ASSERT_TRUE(ok);
    EXPECT_EQ(mapa.texto("id"), "derivud");
    EXPECT_EQ(mapa.entero("seed"), 10 * 7919 + 12);
    // The caller gets the finished map record, with its seed (10 × 7919 + 12 = 79202), and not the
    // raw reply with its ok flag.
    EXPECT_FALSE(mapa.tiene("ok"));

    listo = false;
    ses.mapa("nada", al_llegar);
    ASSERT_TRUE(hasta([&] { return listo; }));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(mapa.vacio()) << "the error key does not reach this caller";
}

TEST_F(SesTest, ElSondeoLlevaCursorClienteYReclamo) {
    ses.elegir(5);
    EXPECT_EQ(cfg.personaje, 5);
    EXPECT_EQ(ses.cliente_id.size(), 10u);
    // Lower-case letters and digits need no escaping in a form body, which lets the test compare
    // the whole body as plain text below.
    for (char c : ses.cliente_id) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
    srv.encolar_foto(Valor::de({{"since", 77}, {"poll", 400}}));
    sondeo();
    auto p = srv.recibidas("api/state.php")[0];
    // The first poll starts from cursor 0 and claims the session. The since value of its answer,
    // 77, becomes the cursor of the next poll, and the claim is dropped once a poll has succeeded.
    EXPECT_EQ(p.cuerpo, "since=0&client=" + ses.cliente_id + "&claim=1&char_id=5");
    EXPECT_EQ(ses.cursor(), 77);
    sondeo();
    p = srv.recibidas("api/state.php")[1];
    EXPECT_EQ(p.cuerpo, "since=77&client=" + ses.cliente_id + "&char_id=5") << "no claim after a success";
}

// Every panel endpoint late (eight requests, more than the queue has
// channels): each poll still leaves when its timer runs out and is answered,
// so the period holds and no failure stretches it.
TEST_F(SesTest, SondeoConservaSuPeriodoConPanelesLentos) {
    ses.elegir(1);
    auto lento = prueba::Compuerta::en(srv, "api/tienda.php");
    int respondidas = 0;
    for (int i = 0; i < 8; ++i)
        net.pedir("api/tienda.php", Valor::nuevo_dic(), [&](bool, const ApiReply&) { ++respondidas; });
    // Four requests fill the queue's channels and the other four wait behind them. The polls below
    // must therefore get through without one of those channels.
    ASSERT_TRUE(srv.esperar(4));
    for (int i = 0; i < 10; ++i) {
        srv.encolar_foto(Valor::de({{"since", i + 1}, {"poll", 400}}));
        sondeo();
        EXPECT_DOUBLE_EQ(ses.espera(), 0.4) << "poll " << i;
    }
    EXPECT_EQ(ses.cursor(), 10);
    // Nothing from the shop endpoint has been answered yet, so no poll got through because a
    // channel had come free.
    EXPECT_EQ(respondidas, 0);
    lento->abrir();
    EXPECT_TRUE(hasta([&] { return respondidas == 8; }));
}

TEST_F(SesTest, IntervaloPropuestoAcotado) {
    struct Caso {
        // Proposed times are in milliseconds and are held between 0.22 and 1.6 seconds: 100 is
        // raised, 5000 is lowered and 750 is taken as it is. With no proposal the interval is 0.4.
        Valor poll;
        double intervalo;
    } casos[] = {{Valor(100), 0.22}, {Valor(5000), 1.6}, {Valor(), 0.4}, {Valor(750), 0.75}};
    ses.elegir(1);
    for (auto& c : casos) {
        Valor f = Valor::de({{"since", 1}});
        // A null case leaves the key out of the snapshot, which is different from sending a null
        // value.
        if (!c.poll.es_nulo()) f["poll"] = c.poll;
        srv.encolar_foto(f);
        sondeo();
        EXPECT_DOUBLE_EQ(ses.intervalo(), c.intervalo) << c.poll.a_json();
        EXPECT_DOUBLE_EQ(ses.espera(), c.intervalo);
    }
    // The next poll leaves after the interval, not before.
    std::size_t n = srv.cuantas("api/state.php");
    // The last case left a wait of 0.75 seconds. After 0.74 nothing has gone, and 0.02 more passes
    // the mark.
    paso(0.74);
    EXPECT_EQ(srv.cuantas("api/state.php"), n);
    paso(0.02);
    EXPECT_EQ(srv.cuantas("api/state.php"), n + 1);
}

TEST_F(SesTest, EsperaCreceTrasFallos) {
    ses.elegir(1);
    srv.encolar_foto(Valor::de({{"poll", 400}}));
    sondeo();
    ASSERT_DOUBLE_EQ(ses.espera(), 0.4);
    // Answers every state request with an error until olvidar removes it. Only then are queued
    // snapshots served again.
    srv.responder("api/state.php", [](const PeticionRecibida&) { return RespuestaPrueba::fallo("err.db", "", 500); });
    // Each failure multiplies the wait by 1.8 up to a ceiling of 3.2 seconds: 0.4, 0.72, 1.296,
    // 2.3328, and then 4.199 is cut to 3.2. One good snapshot brings back the server's interval.
    for (double esperada : {0.72, 1.296, 2.3328, 3.2, 3.2}) {
        sondeo();
        EXPECT_NEAR(ses.espera(), esperada, 1e-9);
    }
    EXPECT_TRUE(ses.sondeando()) << "polling never stops on its own";
    srv.olvidar("api/state.php");
    srv.encolar_foto(Valor::de({{"poll", 500}}));
    sondeo();
    EXPECT_DOUBLE_EQ(ses.espera(), 0.5);
}

TEST_F(SesTest, OtraSesionReclamaDeNuevo) {
    ses.elegir(1);
    srv.encolar_foto(Valor::de({{"poll", 600}}));
    sondeo();
    EXPECT_FALSE(ses.reclamando());
    // Losing the session to another client is not treated as an ordinary failure. The wait is set
    // to 0.4 seconds instead of growing to 0.6 × 1.8 = 1.08, and the next poll claims the session
    // again.
    srv.encolar_foto(Valor::de({{"ok", false}, {"code", "err.other_session"}}));
    sondeo();
    EXPECT_TRUE(ses.reclamando());
    EXPECT_DOUBLE_EQ(ses.espera(), 0.4);
    EXPECT_DOUBLE_EQ(ses.intervalo(), 0.6) << "the interval is not changed";
    sondeo();
    EXPECT_EQ(srv.recibidas("api/state.php").back().campo("claim"), "1");
}

TEST_F(SesTest, OrdenDeEventosDeUnaFoto) {
    ses.elegir(1);
    srv.encolar_foto(Valor::de({{"me", me("derivud", 40, 5, 100)}}));
    sondeo();
    // The first snapshot has no earlier yo to compare with, so it raises personaje_listo and no
    // change events for life, experience or zen.
    EXPECT_EQ(eventos, (std::vector<std::string>{"mapa_cambio:derivud", "personaje_listo", "foto_nueva"}));
    EXPECT_EQ(ses.mapa_actual, "derivud");

    eventos.clear();
    srv.encolar_foto(Valor::de({{"me", me("derivud", 30, 9, 120)}}));
    sondeo();
    EXPECT_EQ(eventos, (std::vector<std::string>{"vida_cambio:30/50,10/20", "exp_cambio:9/100", "zen_cambio:120",
                                                 "foto_nueva"}));
    EXPECT_EQ(yo_en_foto_nueva.entero("hp"), 30) << "listeners of foto_nueva see yo updated";

    eventos.clear();
    srv.encolar_foto(Valor::de({{"me", me("laberinto", 30, 9, 120, 2)}}));
    sondeo();
    // Life, experience and zen equal the previous snapshot's, so only the map and the level speak.
    // The map comes first and foto_nueva closes the list.
    EXPECT_EQ(eventos, (std::vector<std::string>{"mapa_cambio:laberinto", "nivel_subio:2", "foto_nueva"}));

    eventos.clear();
    // A snapshot without "me" still counts as a snapshot, but raises no character events.
    srv.encolar_foto(Valor::de({{"on", 12}}));
    sondeo();
    EXPECT_EQ(eventos, std::vector<std::string>{"foto_nueva"});
    EXPECT_EQ(ses.yo.entero("level"), 2) << "yo keeps its value";
    EXPECT_EQ(ses.conectados, 12);
    EXPECT_TRUE(ultima_foto.tiene("_salio"));
}

TEST_F(SesTest, ValoresQueFaltanEnLosEventos) {
    ses.elegir(1);
    srv.encolar_foto(Valor::de({{"me", Valor::de({{"hp", 5}})}}));
    sondeo();
    eventos.clear();
    srv.encolar_foto(Valor::de({{"me", Valor::de({{"hp", 4}, {"exp", 3}})}}));
    sondeo();
    // Absent values are filled in for the event: 1 for max_hp, max_mp and exp_need, and 0 for mp.
    // Zen is in neither snapshot, so it has not changed and raises nothing.
    EXPECT_EQ(eventos, (std::vector<std::string>{"vida_cambio:4/1,0/1", "exp_cambio:3/1", "foto_nueva"}));
}

TEST_F(SesTest, PisarYoAntesDeComparar) {
    ses.elegir(1);
    // The hook edits the incoming record before it is compared with yo. Both snapshots end up with
    // 999, so the fall from 40 to 10 raises no vida_cambio. Run after the comparison, it would let
    // that event out.
    ses.pisar_yo = [](Valor& m) { m["hp"] = 999; };
    srv.encolar_foto(Valor::de({{"me", me("a", 40, 0, 0)}}));
    sondeo();
    srv.encolar_foto(Valor::de({{"me", me("a", 10, 0, 0)}}));
    eventos.clear();
    sondeo();
    EXPECT_EQ(ses.yo.entero("hp"), 999);
    EXPECT_EQ(eventos, std::vector<std::string>{"foto_nueva"});
}

// A snapshot requested before a purchase may carry the old zen and arrive after it. The session
// compares the time the poll left with the time of poner_zen to decide which value holds.
TEST_F(SesTest, ZenDeUnaCompraNoVuelveAtras) {
    ses.elegir(1);
    srv.encolar_foto(Valor::de({{"me", me("a", 40, 0, 300)}}));
    sondeo();
    eventos.clear();

    // A poll leaves, then a purchase answers with the new zen.
    srv.retener(true);
    srv.encolar_foto(Valor::de({{"me", me("a", 40, 0, 480)}}));
    // Calls avanzar directly because sondeo waits for the answer, which the server is holding
    // back. Waiting for the held request makes sure the poll left at 10000, before the clock moves
    // on to 10050.
    ses.avanzar(ses.espera() + 1e-6);
    ASSERT_TRUE(srv.esperar_retenidas(1));
    ahora += 50;
    ses.poner_zen(500);
    EXPECT_EQ(eventos, std::vector<std::string>{"zen_cambio:500"});
    ses.poner_zen(500);
    EXPECT_EQ(eventos.size(), 1u) << "no change, no event";
    srv.retener(false);
    ASSERT_TRUE(hasta([&] { return !ses.sondeo_en_vuelo(); }));
    // The snapshot says 480 but left 50 ms before the purchase, so its zen is dropped and raises
    // no event. The rest of it is handled and foto_nueva still comes.
    EXPECT_EQ(ses.yo.entero("zen"), 500);
    EXPECT_EQ(eventos, (std::vector<std::string>{"zen_cambio:500", "foto_nueva"}));

    // The next poll left after the purchase: the server's value holds.
    ahora += 50;
    srv.encolar_foto(Valor::de({{"me", me("a", 40, 0, 480)}}));
    sondeo();
    EXPECT_EQ(ses.yo.entero("zen"), 480);
    // Index 2 is the first event of this last poll, after the purchase's zen_cambio and the
    // earlier foto_nueva.
    EXPECT_EQ(eventos[2], "zen_cambio:480");
}

TEST_F(SesTest, Pronto) {
    ses.elegir(1);
    srv.encolar_foto(Valor::de({{"poll", 1600}}));
    sondeo();
    paso(0.4);
    EXPECT_NEAR(ses.espera(), 1.2, 1e-9);
    std::size_t n = srv.cuantas("api/state.php");
    // Shortens the 1.2 seconds left to about 0.06: nothing has left after 0.059, and the poll is
    // out at 0.061.
    ses.pronto();
    paso(0.059);
    EXPECT_EQ(srv.cuantas("api/state.php"), n);
    paso(0.002);
    EXPECT_EQ(srv.cuantas("api/state.php"), n + 1);

    // While a poll is in flight, the answer's interval replaces pronto.
    srv.retener(true);
    srv.encolar_foto(Valor::de({{"poll", 900}}));
    ses.avanzar(ses.espera() + 1e-6);
    ASSERT_TRUE(srv.esperar_retenidas(1));
    ses.pronto();
    srv.retener(false);
    ASSERT_TRUE(hasta([&] { return !ses.sondeo_en_vuelo(); }));
    EXPECT_DOUBLE_EQ(ses.espera(), 0.9);
}

TEST_F(SesTest, RelojDelServidor) {
    ses.elegir(1);
    EXPECT_EQ(ses.ahora_srv(), 0);
    srv.encolar_foto(Valor::de({{"now", 0}}));
    sondeo();
    // A now of 0 counts as no time, so the server clock stays unset and reads 0.
    EXPECT_EQ(ses.ahora_srv(), 0);
    srv.encolar_foto(Valor::de({{"now", 1000000}}));
    sondeo();
    ahora += 2500;
    // The server clock is the last now received plus the local time passed since: 1000000 + 2500.
    EXPECT_EQ(ses.ahora_srv(), 1002500);
}

// A snapshot's `now` at the 64-bit edges: the clock holds to year 9999 or
// keeps the last sane time, and a negative count of players reads as none.
TEST_F(SesTest, RelojDelServidorEnLosBordes) {
    ses.elegir(1);
    struct Caso {
        Valor now;
        std::int64_t esperado;  // ahora_srv() 2.5 s later
    };
    // The order of the rows matters because they share one session. The third and fourth bring no
    // usable time, so the clock runs on from the second row's 1,000,000 and gains 2500 in each.
    const Caso casos[] = {
        {Valor(std::numeric_limits<std::int64_t>::max()), motor::MAX_HORA_MS},
        {Valor(1'000'000), 1'002'500},
        {Valor(std::numeric_limits<std::int64_t>::min()), 1'005'000},  // no time: the last one runs on
        {Valor(1e300), 1'007'500},
    };
    for (const Caso& c : casos) {
        srv.encolar_foto(Valor::de({{"now", c.now}, {"on", -5}}));
        sondeo();
        ahora += 2500;
        EXPECT_EQ(ses.ahora_srv(), c.esperado) << c.now.a_json();
        EXPECT_EQ(ses.conectados, 0);
    }
}

// The saved character is kept only while the account's list holds it.
TEST_F(SesTest, ElPersonajeGuardadoSoloSiLaListaLoTiene) {
    srv.agregar_usuario("ana", "clave");
    bool listo = false;
    ses.entrar("ana", "clave", [&](bool, const ApiReply&) { listo = true; });
    ASSERT_TRUE(hasta([&] { return listo; }));
    listo = false;
    ses.crear_personaje("Lía", 3, "", [&](bool, const ApiReply&) { listo = true; });
    ASSERT_TRUE(hasta([&] { return listo; }));
    const std::int64_t propio = cfg.personaje;
    ASSERT_GT(propio, 0);
    // The account owns one character, so the largest integer and the id just above its own are
    // both strangers and are reset to 0. The owned id stays.
    const std::pair<std::int64_t, std::int64_t> casos[] = {
        {std::numeric_limits<std::int64_t>::max(), 0}, {propio + 1, 0}, {propio, propio}};
    for (const auto& [guardado, queda] : casos) {
        cfg.personaje = guardado;
        listo = false;
        ses.personajes([&](bool, const ApiReply&) {
            EXPECT_EQ(cfg.personaje, queda) << "forgotten before the caller reads the list";
            listo = true;
        });
        ASSERT_TRUE(hasta([&] { return listo; }));
        EXPECT_EQ(cfg.personaje, queda) << guardado;
    }
}

TEST_F(SesTest, SalioConLaHoraDeSalida) {
    ses.elegir(1);
    ahora = 123456;
    srv.encolar_foto(Valor::de({{"since", 3}}));
    sondeo();
    // Each snapshot is stamped with the local clock at the moment its poll left, under a key the
    // server did not send.
    EXPECT_EQ(ultima_foto.entero("_salio"), 123456);
}

TEST_F(SesTest, SalirLlevaElTokenQueTenia) {
    srv.agregar_usuario("ana", "clave");
    bool listo = false;
    ses.entrar("ana", "clave", [&](bool, const ApiReply&) { listo = true; });
    ASSERT_TRUE(hasta([&] { return listo; }));
    // Copied first because salir clears cfg.token at once.
    std::string token = cfg.token;
    ses.elegir(1);

    // Every channel busy: the logout waits in the queue.
    srv.retener(true);
    // Four held requests take up every channel. The logout can only be sent after the token is
    // gone from cfg, which is the case under test.
    for (int i = 0; i < 4; ++i) net.pedir("api/chars.php", Valor::de({{"action", "list"}}), nullptr);
    ASSERT_TRUE(srv.esperar_retenidas(4));
    eventos.clear();
    ses.salir();
    // Signing out takes effect locally before the server has heard of it: token, account,
    // character and polling are all gone when salir returns.
    EXPECT_TRUE(cfg.token.empty());
    EXPECT_FALSE(ses.sondeando());
    EXPECT_TRUE(ses.cuenta.vacio());
    EXPECT_TRUE(ses.yo.vacio());
    EXPECT_EQ(eventos, std::vector<std::string>{"salio"});
    srv.retener(false);
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/logout.php") == 1; }));
    // The token was fixed when the logout was queued. Read at sending time it would be empty and
    // the server session would stay open.
    EXPECT_EQ(srv.recibidas("api/logout.php")[0].cabecera("X-Token"), token);
    // All four channels free means the logout has been answered too, so the server's token can be
    // checked.
    ASSERT_TRUE(hasta([&] { return net.canales_libres() == 4; }));
    EXPECT_FALSE(srv.token_valido(token)) << "the server session ended";
}

}  // namespace

namespace {

// The services as the game runs them: globals of a running tree, found by
// name, driven by the frame step (no window).
TEST(ServiciosEnElArbol, ElPasoDelArbolSondeaYCerrarCorta) {
    // Declared before the tree, so the server outlives the services that talk to it.
    ServidorJuego srv;
    motor::Arbol arbol;
    arbol.poner_salir_al_cerrar(false);
    // The tree takes ownership and hands back a plain pointer. None of the poner_ calls of the
    // fixture are made here, so the services have to find one another through the tree.
    auto* cfg = arbol.registrar_global("Cfg", std::make_unique<velmora::Cfg>());
    auto* bus = arbol.registrar_global("Bus", std::make_unique<velmora::Bus>());
    auto* net = arbol.registrar_global("Net", std::make_unique<velmora::Net>());
    auto* ses = arbol.registrar_global("Ses", std::make_unique<Ses>());
    EXPECT_TRUE(cfg->iniciado());
    EXPECT_EQ(velmora::Net::uno(), net);
    EXPECT_EQ(Ses::uno(), ses);
    EXPECT_EQ(velmora::Cfg::uno(), cfg);
    // Set before elegir starts the polling, since the first request already needs the address and
    // the language.
    cfg->servidor = srv.base();
    cfg->idioma = "en";
    EXPECT_EQ(velmora::AccesoAjustes::del_juego().idioma(), "en");

    int fotos = 0;
    bus->foto_nueva.conectar([&](const Valor&) { ++fotos; });
    srv.encolar_foto(Valor::de({{"poll", 300}, {"me", Valor::de({{"map", "derivud"}})}}));
    ses->elegir(3);
    arbol.poner_pausa(true);  // the game's pause does not stop the server's world
    // Each turn runs one 16 ms frame, and that step alone has to drive both the poll timer and the
    // network. The loop ends at the first snapshot, so the count below is exactly 1.
    prueba::esperar_hasta([&] { return fotos != 0; }, [&] { arbol.paso(0.016); }, 5.0, std::chrono::milliseconds(2));
    EXPECT_EQ(fotos, 1);
    EXPECT_EQ(ses->mapa_actual, "derivud");
    auto sondeo = srv.recibidas("api/state.php").at(0);
    EXPECT_EQ(sondeo.campo("char_id"), "3");
    EXPECT_EQ(sondeo.cabecera("X-Locale"), "en");
    EXPECT_EQ(sondeo.cabecera("X-Ver"), velmora::Actualizador::BASE);

    // The window asks to close: the queue stops for good.
    arbol.pedir_cierre();
    EXPECT_TRUE(net->cerrada());
}

}  // namespace
