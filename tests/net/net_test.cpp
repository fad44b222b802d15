// The request queue against a game server on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apoyo/captura_log.h"
#include "apoyo/compuerta.h"
#include "apoyo/esperar.h"
#include "apoyo/servidor_juego.h"
#include "core/bus.h"
#include "core/cfg.h"
#include "motor/plataforma/sistema.h"
#include "net/net.h"

using motor::Valor;
using prueba::RespuestaPrueba;
using prueba::ServidorJuego;
using velmora::ApiReply;
using velmora::Net;

namespace {

// The outcome of one request. With llego a request that failed can be told from one that was not
// answered at all.
struct Respuesta {
    bool llego = false;
    bool ok = false;
    Valor r;
};

// Records every call of a callback (a callback must be called at most once).
struct Anotador {
    // Kept as a list and not as a flag, so a second call for the same request shows up in the
    // size.
    std::vector<std::pair<bool, Valor>> llamadas;
    // The callback holds a pointer to this object, which must therefore outlive the requests or
    // see the queue closed first. The record is copied so that it can be read after the callback
    // has returned.
    velmora::ReplyCallback cb() {
        return [this](bool ok, const ApiReply& r) { llamadas.emplace_back(ok, r.copia()); };
    }
};

// Joins a Net to a loopback server and records what it announces on the bus. Tests ask for
// something, pump the queue with hasta, then compare what the server received with what the
// callbacks and signals said.
class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(srv.en_marcha());
        cfg.servidor = srv.base();
        // Routes without an answer of their own get a plain success, so a test only sets up the
        // ones it cares about.
        srv.responder_resto([](const prueba::PeticionRecibida&) { return RespuestaPrueba::json(Valor::de({{"ok", true}})); });
        net.poner_cfg(&cfg);
        net.poner_bus(&bus);
        net.poner_version([] { return std::string("1.2.3"); });
        // Failures are kept as key and detail, in the order announced.
        bus.red_error.conectar([this](const std::string& k, const std::string& d) { errores.emplace_back(k, d); });
        bus.red_estado.conectar([this](bool c, int) { estados.push_back(c); });
    }

    // Pumps the queue (as the frame loop does) until the condition holds.
    bool hasta(const std::function<bool()>& cond, double segundos = 5.0) {
        // Answers are handed to their callbacks from bombear, on the test's own thread, so a wait
        // that did not pump would not see them. Returns false when the time runs out.
        return prueba::esperar_hasta(cond, [&] { net.bombear(); }, segundos);
    }
    // The condition is never met, so this pumps for the whole time. It is used to show that
    // something does not happen.
    void pumpar_durante(double segundos) { hasta([] { return false; }, segundos); }

    // One request, waited for.
    Respuesta una(std::string camino, const Valor& datos = Valor::nuevo_dic(), bool post = true) {
        // The callback writes into this local by reference, which is why the function waits for
        // the answer before returning.
        Respuesta res;
        net.pedir(camino, datos, [&](bool ok, const ApiReply& r) {
            res.llego = true;
            res.ok = ok;
            res.r = r.copia();
        }, post);
        // Not an ASSERT, because those can only be used in functions returning void. On a timeout
        // the caller gets a result with llego still false.
        EXPECT_TRUE(hasta([&] { return res.llego; })) << camino;
        return res;
    }

    // Members are destroyed from last to first, so net goes before the bus and the cfg whose
    // addresses it holds. Keep this order.
    ServidorJuego srv;
    velmora::Cfg cfg;
    velmora::Bus bus;
    Net net;
    std::vector<std::pair<std::string, std::string>> errores;
    std::vector<bool> estados;
};

TEST_F(NetTest, CincoPeticionesCuatroCanales) {
    // With the answers held back the channels stay busy, so the limit can be observed without
    // racing the server.
    srv.retener(true);
    Anotador a;
    for (int i = 0; i < 5; ++i) net.pedir("api/p" + std::to_string(i) + ".php", Valor::nuevo_dic(), a.cb());
    ASSERT_TRUE(srv.esperar_retenidas(4));
    // Gives the fifth request time to leave by mistake; without it the count of four would prove
    // little.
    pumpar_durante(0.15);
    EXPECT_EQ(srv.cuantas(), 4u);
    EXPECT_EQ(net.en_cola(), 1u);
    EXPECT_EQ(net.canales_libres(), 0);

    srv.soltar(1);
    ASSERT_TRUE(hasta([&] { return a.llamadas.size() == 1; }));
    // The freed channel takes the fifth request at once.
    EXPECT_EQ(net.en_cola(), 0u);
    ASSERT_TRUE(srv.esperar(5));
    // Only the fifth place is checked, since the first four travel at once and may arrive in a
    // different order.
    EXPECT_EQ(srv.recibidas()[4].camino, "api/p4.php");

    srv.retener(false);
    ASSERT_TRUE(hasta([&] { return a.llamadas.size() == 5; }));
    EXPECT_EQ(net.canales_libres(), 4);
}

TEST_F(NetTest, OrdenDeMarchaSaleAntesQueLasDemas) {
    srv.retener(true);
    Anotador a;
    // Fills the four channels, so what is asked next has to queue and its order can be seen.
    for (int i = 0; i < 4; ++i) net.pedir("api/lleno.php", Valor::nuevo_dic(), a.cb());
    net.pedir("api/panel.php", Valor::nuevo_dic(), a.cb());
    net.pedir("api/otro.php", Valor::nuevo_dic(), a.cb());
    // The last argument puts the request at the front. The queue becomes move, panel, otro
    // although move was asked last.
    net.pedir("api/move.php", Valor::de({{"path", Valor::lista_de({Valor::lista_de({1, 2})})}}), a.cb(), true, true);
    ASSERT_TRUE(srv.esperar_retenidas(4));
    // One answer at a time: each freed channel takes the front of the queue.
    for (std::size_t n = 5; n <= 7; ++n) {
        srv.soltar(1);
        // Waiting for the arrival before freeing the next channel keeps one request moving at a
        // time, so the order at the server is the order of the queue.
        ASSERT_TRUE(hasta([&] { return srv.cuantas() == n; }));
    }
    auto todas = srv.recibidas();
    EXPECT_EQ(todas[4].camino, "api/move.php");
    EXPECT_EQ(todas[5].camino, "api/panel.php");
    EXPECT_EQ(todas[6].camino, "api/otro.php");
    srv.retener(false);
    ASSERT_TRUE(hasta([&] { return a.llamadas.size() == 7; }));
}

// Panel requests to an endpoint that does not answer hold the queue's four
// channels; the session's path goes on through its own channel, one request
// after another, while the panels leave later in the order they were asked.
TEST_F(NetTest, PanelesLentosNoDetienenElCaminoDeLaSesion) {
    // Holds back this route alone; the others go on being answered, unlike with retener.
    auto lento = prueba::Compuerta::en(srv, "api/tienda.php");
    Anotador paneles;
    for (int i = 0; i < 6; ++i) net.pedir("api/tienda.php", Valor::de({{"n", i}}), paneles.cb());
    ASSERT_TRUE(srv.esperar(4));
    // Six were asked and four hold the channels, which leaves two.
    EXPECT_EQ(net.en_cola(), 2u);
    for (const char* camino :
         {"api/state.php", "api/login.php", "api/register.php", "api/chars.php", "api/map.php", "api/oauth/poll.php"})
        EXPECT_TRUE(una(camino).llego) << camino;
    // Two at once: the oldest takes the session's channel, the other waits for it.
    Anotador sesion;
    net.pedir("api/state.php", Valor::de({{"n", 1}}), sesion.cb());
    net.pedir("api/state.php", Valor::de({{"n", 2}}), sesion.cb());
    // Both finish while the four shop requests are still held, so neither used a channel of the
    // queue.
    ASSERT_TRUE(hasta([&] { return sesion.llamadas.size() == 2; }));
    auto sondeos = srv.recibidas("api/state.php");
    // Index 0 is the request to this route made in the loop above, so the pair starts at 1.
    EXPECT_EQ(sondeos.at(1).campo("n"), "1");
    EXPECT_EQ(sondeos.at(2).campo("n"), "2");
    // Any other route waits for a channel of the queue, behind the panels.
    net.pedir("api/otro.php", Valor::nuevo_dic(), paneles.cb());
    pumpar_durante(0.1);
    EXPECT_EQ(srv.cuantas("api/otro.php"), 0u);
    EXPECT_EQ(srv.cuantas("api/tienda.php"), 4u);
    EXPECT_TRUE(paneles.llamadas.empty());

    lento->abrir();
    // The six shop requests plus the one to api/otro.php.
    ASSERT_TRUE(hasta([&] { return paneles.llamadas.size() == 7; }));
    auto tienda = srv.recibidas("api/tienda.php");
    ASSERT_EQ(tienda.size(), 6u);
    // The two waiting ones leave together once the gate opens, on two freed
    // channels: the server may take them in either order.
    std::vector<std::string> despues = {tienda[4].campo("n"), tienda[5].campo("n")};
    std::sort(despues.begin(), despues.end());
    EXPECT_EQ(despues, (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(net.canales_libres(), Net::MAX_CANALES);
}

TEST_F(NetTest, DosOrdenesAlFrenteSalenLaMasNuevaPrimero) {
    srv.retener(true);
    Anotador a;
    for (int i = 0; i < 4; ++i) net.pedir("api/lleno.php", Valor::nuevo_dic(), a.cb());
    // Each one is put at the head of the queue, so the second lands before the first and leaves
    // sooner.
    net.pedir("api/move.php", Valor::de({{"n", 1}}), a.cb(), true, true);
    net.pedir("api/move.php", Valor::de({{"n", 2}}), a.cb(), true, true);
    ASSERT_TRUE(srv.esperar_retenidas(4));
    for (std::size_t n = 5; n <= 6; ++n) {
        srv.soltar(1);
        ASSERT_TRUE(hasta([&] { return srv.cuantas() == n; }));
    }
    srv.retener(false);
    ASSERT_TRUE(hasta([&] { return a.llamadas.size() == 6; }));
    auto todas = srv.recibidas();
    // Places 0 to 3 belong to the requests that filled the channels, so the two orders are at 4
    // and 5.
    EXPECT_EQ(todas[4].campo("n"), "2");
    EXPECT_EQ(todas[5].campo("n"), "1");
}

TEST_F(NetTest, CharIdSeAgregaOSeRespeta) {
    // The chosen character is added to requests that do not name one themselves.
    cfg.personaje = 7;
    Valor datos = Valor::de({{"since", 0}});
    una("api/state.php", datos);
    EXPECT_FALSE(datos.tiene("char_id")) << "the caller's record is never changed";
    una("api/state.php", Valor::de({{"since", 0}, {"char_id", 3}}));
    auto r = srv.recibidas();
    ASSERT_EQ(r.size(), 2u);
    // The added field goes last, after the caller's own. In the second request the caller's 3 wins
    // over the configured 7 and the field is not repeated.
    EXPECT_EQ(r[0].cuerpo, "since=0&char_id=7");
    EXPECT_EQ(r[1].cuerpo, "since=0&char_id=3");
}

// Nested values are spelled with brackets in the key, and the brackets stay as they are while the
// key inside them is escaped. Booleans become 1 and 0, a float keeps its decimal (2.0, not 2), a
// space is %20 and not a plus sign, and other text is escaped byte by byte, so á gives %C3%A1. An
// empty list produces no field at all.
TEST_F(NetTest, CodificacionDeFormulario) {
    struct Caso {
        Valor datos;
        const char* esperado;
    } casos[] = {
        {Valor::de({{"a", Valor::lista_de({1, 2})}}), "a[0]=1&a[1]=2"},
        {Valor::de({{"m", Valor::de({{"k", true}})}}), "m[k]=1"},
        {Valor::de({{"b", false}, {"c", true}}), "b=0&c=1"},
        {Valor::de({{"t", "a bá"}}), "t=a%20b%C3%A1"},
        {Valor::de({{"r", 2.0}, {"e", 2}, {"x", 0.5}}), "r=2.0&e=2&x=0.5"},
        {Valor::de({{"u", "-_.~!*'()&=+/?"}}), "u=-_.~%21%2A%27%28%29%26%3D%2B%2F%3F"},
        {Valor::de({{"a b", 1}, {"m", Valor::de({{"k k", "v"}})}}), "a%20b=1&m[k%20k]=v"},
        {Valor::de({{"path", Valor::lista_de({Valor::lista_de({3, 4}), Valor::lista_de({5, 6})})}}),
         "path[0][0]=3&path[0][1]=4&path[1][0]=5&path[1][1]=6"},
        {Valor::de({{"vacia", Valor::nueva_lista()}, {"z", 1}}), "z=1"},
        {Valor::nuevo_dic(), ""},
    };
    for (auto& c : casos) EXPECT_EQ(Net::codificar(c.datos), c.esperado) << c.datos.a_json();
}

// The round trip of the encoding: the receiving side finds list items under names such as
// lista[0], with accents, spaces and the ampersand restored.
TEST_F(NetTest, ElServidorLeeLosCamposCodificados) {
    una("api/eco.php", Valor::de({{"nombre", "Ñandú & co"}, {"lista", Valor::lista_de({"x y", 2.5})}}));
    auto r = srv.recibidas()[0];
    EXPECT_EQ(r.campo("nombre"), "Ñandú & co");
    EXPECT_EQ(r.campo("lista[0]"), "x y");
    EXPECT_EQ(r.campo("lista[1]"), "2.5");
}

TEST_F(NetTest, GetSinCamposNoLlevaInterrogacion) {
    // The leading slash is deliberate: with or without it the request arrives at the same address.
    // The last argument asks for GET, which moves the fields into the query.
    una("/api/guide.php", Valor::nuevo_dic(), false);
    una("api/guide.php", Valor::de({{"v", 3}}), false);
    auto r = srv.recibidas();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].metodo, "GET");
    EXPECT_EQ(r[0].objetivo, "/api/guide.php");
    EXPECT_TRUE(r[0].cuerpo.empty());
    // There is no body, so nothing announces its type.
    EXPECT_FALSE(r[0].tiene_cabecera("Content-Type"));
    EXPECT_EQ(r[1].objetivo, "/api/guide.php?v=3");
}

TEST_F(NetTest, CabecerasEnOrden) {
    cfg.token = "tok123";
    cfg.idioma = "pt";
    // Compared as a whole list, so a header that is moved, added or lost fails the test.
    std::vector<std::string> esperadas = {"Accept: application/json", "X-Locale: pt",
                                          "Content-Type: application/x-www-form-urlencoded", "X-Token: tok123",
                                          "X-Ver: 1.2.3"};
    EXPECT_EQ(net.cabeceras(true, cfg.token), esperadas);
    // Without a body and with an empty token both lines are left out, instead of being sent with
    // no value.
    EXPECT_EQ(net.cabeceras(false, ""), (std::vector<std::string>{"Accept: application/json", "X-Locale: pt", "X-Ver: 1.2.3"}));

    una("api/x.php");
    auto r = srv.recibidas()[0];
    EXPECT_EQ(r.cabecera("X-Token"), "tok123");
    EXPECT_EQ(r.cabecera("X-Locale"), "pt");
    EXPECT_EQ(r.cabecera("X-Ver"), "1.2.3");
    EXPECT_FALSE(r.tiene_cabecera("X-App"));
    EXPECT_NE(r.cabecera("Accept-Encoding").find("gzip"), std::string::npos);
}

TEST_F(NetTest, CabeceraDeTiendaSoloEnLaBuildDeTienda) {
    motor::FuncionesBuild f;
    f.tienda = true;
    motor::Sistema::poner_funciones(f);
    auto h = net.cabeceras(true, "t");
    // Restored before the assertions: a failed ASSERT leaves the test at once, and the shop
    // setting is global and would reach the tests that follow.
    motor::Sistema::restaurar_funciones();
    ASSERT_EQ(h.size(), 6u);
    // Its place is between the token and the version, which moves to the sixth.
    EXPECT_EQ(h[4], "X-App: play");
}

TEST_F(NetTest, ValoresConControlesNoViajanEnCabeceras) {
    // A line break inside a value would end the header and start another one chosen by whoever
    // wrote the value.
    cfg.token = "abc\r\nX-Admin: 1";
    cfg.idioma = "es\r\nX: y";
    net.poner_version([] { return std::string("1.0\n"); });
    auto h = net.cabeceras(true, cfg.token);
    // The token and the version are dropped whole and the language comes out as plain es. The
    // request itself is still sent, as the next lines show.
    EXPECT_EQ(h, (std::vector<std::string>{"Accept: application/json", "X-Locale: es",
                                           "Content-Type: application/x-www-form-urlencoded"}));
    Respuesta r = una("api/x.php");
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(srv.recibidas()[0].tiene_cabecera("X-Admin"));
}

TEST_F(NetTest, Http500ConCodigo) {
    // An error status with a readable record counts as an answer from the server: its code and
    // text are used, and the connection is considered up.
    srv.responder("api/attack.php", 500, R"({"ok": false, "code": "err.too_fast", "error": "Despacio", "wait": 2})");
    Respuesta r = una("api/attack.php");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.r.texto("code"), "err.too_fast");
    EXPECT_EQ(r.r.entero("wait"), 2) << "the server's record is passed along";
    EXPECT_TRUE(net.conectado);
    EXPECT_EQ(estados, std::vector<bool>{true});
    ASSERT_EQ(errores.size(), 1u);
    // The signal carries the server's code as the key and its error text as the detail.
    EXPECT_EQ(errores[0], (std::pair<std::string, std::string>{"err.too_fast", "Despacio"}));
}

TEST_F(NetTest, PaginaHtmlEsErrFormato) {
    // The state is announced when it changes, so there has to be a connection before its loss can
    // be seen in estados.
    una("api/ok.php");  // connected first
    std::string pagina = "<html><body>" + std::string(400, 'x') + "ñ</body></html>";
    srv.responder("api/x.php", 200, pagina, "text/html");
    Respuesta r = una("api/x.php");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.r.texto("code"), "err.formato");
    EXPECT_EQ(r.r.tam(), 1u) << "only code";
    EXPECT_FALSE(net.conectado);
    EXPECT_EQ(estados, (std::vector<bool>{true, false}));
    ASSERT_EQ(errores.size(), 1u);
    std::string prefijo = "respuesta rara de api/x.php: ";
    ASSERT_EQ(errores[0].second.rfind(prefijo, 0), 0u);
    // The cut falls inside the run of x, where a byte is a character: 12 of markup and 168 of x
    // make 180.
    EXPECT_EQ(errores[0].second.substr(prefijo.size()), pagina.substr(0, 180));

    // 180 characters, not bytes: a multi-byte character is never cut in half.
    std::string acentos;
    for (int i = 0; i < 200; ++i) acentos += "á";
    srv.responder("api/y.php", 200, acentos, "text/plain");
    una("api/y.php");
    std::string detalle = errores.back().second.substr(std::string("respuesta rara de api/y.php: ").size());
    // Of the 200 letters 180 remain, at two bytes each.
    EXPECT_EQ(detalle.size(), 360u);
    // A JSON value that is not an object is not an answer either.
    srv.responder("api/z.php", 200, "[1, 2]");
    EXPECT_EQ(una("api/z.php").r.texto("code"), "err.formato");
}

// An unreadable answer is quoted in the log, but never a secret: the account
// routes' bodies not at all, and in the others the values of secret keys are
// masked, whether the value is whole, cut short or bare.
TEST_F(NetTest, RespuestaRaraNoLlevaSecretosAlLog) {
    const std::string token = "9f8e7d6c5b4a39281706f5e4d3c2b1a0";
    prueba::CapturaLog log;
    for (std::string camino :
         {"api/login.php", "api/register.php", "api/account.php", "api/oauth/poll.php", "api/oauth/google_id.php"}) {
        // The body stops 20 characters into the token, with no closing quote or brace, so it
        // cannot be read as JSON and takes the path that quotes answers in the log.
        srv.responder(camino, 200, R"({"ok":true,"token":")" + token.substr(0, 20), "application/json");
        EXPECT_EQ(una(camino).r.texto("code"), "err.formato") << camino;
    }
    // What the server sends and what may remain of it in the log. Only the value is replaced by
    // ***; the key, the quotes and the fields around it stay, so the line is still useful. A word
    // such as token that is not followed by a value is left alone.
    struct Caso {
        std::string cuerpo, queda;
    };
    const Caso casos[] = {
        {R"({"ok":true,"token":")" + token + R"(","name":"Ana")", R"({"ok":true,"token":"***","name":"Ana")"},
        {R"({"ok":true, "Password" : ")" + token.substr(0, 9), R"({"ok":true, "Password" : "***")"},
        {R"({"clave":)" + token.substr(0, 12) + R"(,"x":1)", R"({"clave":***,"x":1)"},
        {R"({"id_token":"a\"b)" + token + R"(","n":2)", R"({"id_token":"***","n":2)"},
        {R"(["token", "nada"])", R"(["token", "nada"])"},
        // Keys as a hostile or broken server may write them: escaped, single-quoted, bare, any case.
        {R"({"tok\u0065n":")" + token + R"(","n":1)", R"({"tok\u0065n":"***","n":1)"},
        {"{'token': '" + token + "', 'n': 1}", "{'token': '***', 'n': 1}"},
        {"{token: " + token + ", x: 1}", "{token: ***, x: 1}"},
        {R"({"Auth":")" + token + R"(",)", R"({"Auth":"***",)"},
        {R"({"SESSION_ID":")" + token + R"(",)", R"({"SESSION_ID":"***",)"},
        {R"({"client_secret":)" + token.substr(0, 10), R"({"client_secret":***)"},
        {"it's {\"token\":\"" + token + "\"}", "it's {\"token\":\"***\"}"},
        // In an address or a form: the value up to the next field.
        {R"(<a href="https://x/cb?code=1&token=)" + token + R"(&n=2">)",
         R"(<a href="https://x/cb?code=1&token=***&n=2">)"},
        {"tok%65n=" + token + "&n=2", "tok%65n=***&n=2"},
        {"Authorization: Bearer " + token, "Authorization: ***"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // A route for each case, so that the log line looked for below can only come from this
        // one.
        std::string camino = "api/c" + std::to_string(n++) + ".php";
        srv.responder(camino, 200, c.cuerpo, "text/plain");
        una(camino);
        EXPECT_TRUE(log.contiene("respuesta rara de " + camino + ": " + c.queda)) << c.cuerpo;
    }
    // Looks for the first 8 characters and not the whole token, because the shortest piece sent
    // above has 9 and a partial leak has to be caught too.
    EXPECT_FALSE(log.contiene(token.substr(0, 8))) << "the token reached the log";
    // The details sent over the bus are held to the same rule as the log.
    for (const auto& [clave, detalle] : errores) EXPECT_EQ(detalle.find(token.substr(0, 8)), std::string::npos);
    EXPECT_TRUE(log.contiene("respuesta rara de api/login.php: (")) << "the line still says which route failed";
}

// Nothing a server writes reaches the log raw: the unreadable body, the
// error key and the error text are escaped and bounded, one line each.
TEST_F(NetTest, LoQueDiceElServidorLlegaAlLogEscapado) {
    prueba::CapturaLog log;
    srv.responder("api/basura.php", 200, "<p>\x1b[2J\x1b]0;t\x07\n[net] forjada\r\n\xff\xfe</p>", "text/html");
    una("api/basura.php");
    srv.responder("api/error.php", 200,
                  R"({"ok":false,"code":"err.x\n[net] falsa","error":"\u001b[31mrojo\notra\u2028)" +
                      std::string(5000, 'e') + R"("})");
    una("api/error.php");
    const auto lineas = log.lineas();
    // Two requests, two lines: the line breaks inside the server's text did not start new ones.
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0],
              "[net] err.formato respuesta rara de api/basura.php: "
              "<p>\\u{001B}[2J\\u{001B}]0;t\\u{0007}\\n[net] forjada\\r\\n\\xFF\\xFE</p>");
    EXPECT_EQ(lineas[1].rfind("[net] err.x\\n[net] falsa \\u{001B}[31mrojo\\notra\\u{2028}eee", 0), 0u) << lineas[1];
    // The error text alone has 5000 letters, so this shows that it was cut.
    EXPECT_LT(lineas[1].size(), 500u);
    for (const std::string& l : lineas)
        for (char c : l) EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << l;
    // The callback and the signal still get the server's own words.
    EXPECT_EQ(errores.back().first, "err.x\n[net] falsa");
}

// Where the password and the sign-in token may go.
TEST(NetDireccion, SoloHttpsOEstaMaquinaSonSeguras) {
    struct Caso {
        const char* url;
        bool segura;
    } casos[] = {
        {"https://juego.example/api/x.php", true},
        {"HTTPS://juego.example/", true},
        {"http://127.0.0.1:8080/api/x.php", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:9000/", true},
        {"http://[::1]/a", true},
        {"http://juego.example/", false},
        {"http://127.0.0.1.juego.example/", false},
        {"http://localhost@juego.example/", false},
        {"http://[::1]x/", false},
        {"ftp://127.0.0.1/", false},
        {"https://", false},
        {"", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(Net::direccion_segura(c.url), c.segura) << c.url;
}

// An address that is not safe (here written so that only this machine is
// reached): the sign-in and anything with a password are not sent, with a
// line saying why; the rest goes without the token, said once per address.
TEST_F(NetTest, SinDireccionSeguraNoViajanClaveNiToken) {
    cfg.token = "tk-0123456789abcdef";
    una("api/a.php");
    // The starting point: with an accepted address the token does travel, so its absence below is
    // due to the address.
    ASSERT_EQ(srv.recibidas("api/a.php").at(0).cabecera("X-Token"), cfg.token);

    // 127.1 is a short way of writing 127.0.0.1. It reaches the test server but is not one of the
    // spellings direccion_segura accepts, so the refusal can be tested without leaving the
    // machine.
    cfg.servidor = "http://127.1:" + std::to_string(srv.puerto()) + "/";
    ASSERT_FALSE(Net::direccion_segura(cfg.servidor));
    prueba::CapturaLog log;
    for (auto [camino, datos] : {std::pair{"api/login.php", Valor::de({{"username", "ana"}, {"password", "x"}})},
                                 std::pair{"api/chars.php", Valor::de({{"action", "delete"}, {"password", "x"}})},
                                 std::pair{"api/oauth/poll.php", Valor::de({{"code", "c"}})}}) {
        Anotador a;
        net.pedir(camino, datos, a.cb());
        // No pumping before this check: the refusal is delivered inside pedir.
        ASSERT_EQ(a.llamadas.size(), 1u) << camino;
        EXPECT_EQ(a.llamadas[0].second.texto("code"), "err.inseguro") << camino;
        EXPECT_EQ(srv.cuantas(camino), 0u) << camino;
    }
    EXPECT_TRUE(log.contiene("no es https ni esta máquina: no se mandan la clave ni la sesión"));
    // Asked twice so that a notice repeated for the same address would be counted below.
    for (int i = 0; i < 2; ++i) {
        Respuesta r = una("api/b.php");
        EXPECT_TRUE(r.ok);
    }
    auto b = srv.recibidas("api/b.php");
    ASSERT_EQ(b.size(), 2u);
    for (const auto& p : b) EXPECT_FALSE(p.tiene_cabecera("X-Token"));
    // One line for each of the three refused requests.
    EXPECT_EQ(log.contar_prefijo("[net] err.inseguro http://127.1:"), 3);
    EXPECT_EQ(log.contar_prefijo("[net] http://127.1:"), 1) << "said once for the address";
    EXPECT_FALSE(log.contiene(cfg.token));
}

// A wide answer (more keys than are read in place, a repeated key, lists of
// thousands) read on a worker reaches its callback whole, success or failure.
TEST_F(NetTest, RespuestaAnchaLlegaEntera) {
    std::string lista;
    for (int i = 0; i < 30000; ++i) lista += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + "}";
    std::string claves;
    for (int i = 0; i < 40; ++i) claves += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
    for (bool ok : {true, false}) {
        // The key k5 appears twice, first as the number 5 among the forty and later as text.
        const std::string cuerpo = std::string("{\"ok\":") + (ok ? "true" : "false") + claves +
                                   R"(,"code":"err.uno","k5":"otra","items":[)" + lista + "]}";
        // Guards the test itself: a body under this size would be read at once and the worker
        // would not be exercised.
        ASSERT_GT(cuerpo.size(), Net::LECTURA_APARTE);
        srv.responder("api/ancha.php", 200, cuerpo);
        Anotador a;
        net.pedir("api/ancha.php", Valor::nuevo_dic(), a.cb());
        ASSERT_TRUE(hasta([&] { return !a.llamadas.empty(); }));
        const Valor& r = a.llamadas[0].second;
        EXPECT_EQ(a.llamadas[0].first, ok);
        EXPECT_EQ(r.texto("code"), "err.uno");
        EXPECT_EQ(r.texto("k5"), "otra") << "the last of a repeated key";
        EXPECT_EQ(r.entero("k39"), 39);
        EXPECT_EQ(r.lista("items").tam(), 30000u);
        EXPECT_EQ(r.lista("items").en(29999).entero("id"), 29999);
    }
}

// Three readable records that are not a success: without ok, with ok as the number 1 instead of
// true, and with ok true under a 404. None brings a code, so a general one is given, and the
// connection is still considered up.
TEST_F(NetTest, SinOkEsErrServidor) {
    srv.responder("api/a.php", 200, R"({"datos": 1})");
    srv.responder("api/b.php", 200, R"({"ok": 1})");
    srv.responder("api/c.php", 404, R"({"ok": true})");
    for (const char* c : {"api/a.php", "api/b.php", "api/c.php"}) {
        Respuesta r = una(c);
        EXPECT_FALSE(r.ok) << c;
        EXPECT_EQ(r.r.texto("code"), "err.servidor") << c;
    }
    EXPECT_TRUE(net.conectado);
}

TEST_F(NetTest, RespuestaComprimida) {
    Valor lista = Valor::nueva_lista();
    for (int i = 0; i < 2000; ++i) lista.agregar(Valor::de({{"id", i}, {"name", "monstruo"}}));
    Valor grande = Valor::de({{"ok", true}, {"monsters", lista}});
    // The record is captured by reference, so it has to live until the request has been answered.
    srv.responder("api/state.php", [&](const prueba::PeticionRecibida&) { return RespuestaPrueba::json(grande); });
    Respuesta r = una("api/state.php");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.r.lista("monsters").tam(), 2000u);
}

// A hostile answer nested 200,000 levels deep, cut short or well closed, is
// no record: err.formato, and the client goes on.
TEST_F(NetTest, RespuestaDemasiadoHondaEsErrFormato) {
    for (std::size_t n : {std::size_t{1000}, std::size_t{200000}}) {  // read at once, and on a worker
        for (bool cerrada : {false, true}) {
            // Unclosed for the first round, balanced for the second, so both a cut text and a
            // well-formed one meet the depth limit.
            srv.responder("api/hondo.php", 200, std::string(n, '[') + std::string(cerrada ? n : 0, ']'));
            Respuesta r = una("api/hondo.php");
            EXPECT_FALSE(r.ok) << n << " " << cerrada;
            EXPECT_EQ(r.r.texto("code"), "err.formato") << n << " " << cerrada;
        }
    }
    EXPECT_TRUE(una("api/ok.php").ok);
}

// Big answers are read off the main thread, and still reach their callback
// once, in order with what the records say.
TEST_F(NetTest, RespuestaGrandeSeLeeAparte) {
    Valor lista = Valor::nueva_lista();
    for (int i = 0; i < 20000; ++i) lista.agregar(Valor::de({{"id", i}, {"name", "monstruo"}}));
    Valor grande = Valor::de({{"ok", true}, {"monsters", lista}});
    // Makes sure that the answer is big enough to be read on a worker.
    ASSERT_GT(grande.a_json().size(), Net::LECTURA_APARTE);
    srv.responder("api/state.php", [&](const prueba::PeticionRecibida&) { return RespuestaPrueba::json(grande); });
    Anotador a;
    net.pedir("api/state.php", Valor::nuevo_dic(), a.cb());
    ASSERT_TRUE(hasta([&] { return !a.llamadas.empty(); }));
    ASSERT_TRUE(a.llamadas[0].first);
    EXPECT_EQ(a.llamadas[0].second.lista("monsters").tam(), 20000u);
    EXPECT_EQ(a.llamadas[0].second.lista("monsters").en(19999).entero("id"), 19999);
    // Pumps on after the answer has arrived, so that a second delivery would be noticed.
    pumpar_durante(0.1);
    EXPECT_EQ(a.llamadas.size(), 1u);
    EXPECT_EQ(net.leyendo(), 0u);

    // Closed while reading: the answer is dropped.
    Anotador b;
    net.pedir("api/state.php", Valor::nuevo_dic(), b.cb());
    // Waits until the worker has the answer, so that cerrar falls in the middle of the reading.
    ASSERT_TRUE(hasta([&] { return net.leyendo() > 0 || !b.llamadas.empty(); }));
    net.cerrar();
    // Leaves the worker time to finish; its result must find nobody to go to.
    pumpar_durante(0.3);
    EXPECT_TRUE(b.llamadas.empty());
}

TEST_F(NetTest, PeticionQueNoPuedeEmpezarFallaAntesDeVolver) {
    // A scheme the client will not start a request with, so the failure comes before anything is
    // sent.
    cfg.servidor = "ftp://127.0.0.1/";
    Anotador a;
    net.pedir("api/x.php", Valor::nuevo_dic(), a.cb());
    // Checked without pumping: the callback has already run when pedir returns. A caller must be
    // ready for that.
    ASSERT_EQ(a.llamadas.size(), 1u);
    EXPECT_FALSE(a.llamadas[0].first);
    EXPECT_EQ(a.llamadas[0].second.texto("code"), "err.red");
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(errores[0].second, "no se pudo pedir api/x.php");
    // The channel taken for the attempt has been given back.
    EXPECT_EQ(net.canales_libres(), 4);
    EXPECT_TRUE(estados.empty()) << "connection state unchanged";
}

TEST_F(NetTest, SinConexionEsErrRed) {
    una("api/ok.php");
    cfg.servidor = "http://127.0.0.1:1/";
    Respuesta r = una("api/x.php");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.r.texto("code"), "err.red");
    EXPECT_FALSE(net.conectado);
    ASSERT_EQ(errores.size(), 1u);
    // The number tells the kinds of transport failure apart: 7 here, with nobody listening, and 28
    // in the test of the time limit below.
    EXPECT_EQ(errores[0].second, "sin respuesta (7) en api/x.php");
}

TEST_F(NetTest, TiempoAgotadoEsErrRed) {
    // Well under the five seconds that una waits, so the limit of the request is what ends it.
    net.poner_tiempo_limite(0.3);
    srv.retener(true);
    Respuesta r = una("api/lento.php");
    EXPECT_EQ(r.r.texto("code"), "err.red");
    EXPECT_EQ(errores.at(0).second, "sin respuesta (28) en api/lento.php");
    srv.retener(false);
}

TEST_F(NetTest, DuenoLiberadoEnVuelo) {
    srv.retener(true);
    auto dueno = std::make_unique<motor::ConVida>();
    bool llamado = false;
    // The callback is tied to an owner, and is dropped when that owner is destroyed.
    net.pedir("api/x.php", Valor::nuevo_dic(),
              velmora::ReplyCallback(dueno.get(), [&](bool, const ApiReply&) { llamado = true; }));
    ASSERT_TRUE(srv.esperar_retenidas(1));
    // The request has reached the server and is waiting for its answer when the owner goes.
    dueno.reset();
    srv.retener(false);
    // With no callback to wait for, the freed channels are the sign that the answer was processed.
    ASSERT_TRUE(hasta([&] { return net.canales_libres() == 4; }));
    pumpar_durante(0.05);
    EXPECT_FALSE(llamado);
    // Not even the signals are sent: an answer without an owner leaves no trace besides the free
    // channel.
    EXPECT_TRUE(errores.empty());
    EXPECT_TRUE(estados.empty());
    // The channel works for the next request.
    EXPECT_TRUE(una("api/y.php").ok);
}

TEST_F(NetTest, CerrarDescartaTodo) {
    srv.retener(true);
    Anotador a;
    // Four go out and two stay in the queue, so closing has to deal with both kinds.
    for (int i = 0; i < 6; ++i) net.pedir("api/x.php", Valor::nuevo_dic(), a.cb());
    ASSERT_TRUE(srv.esperar_retenidas(4));
    net.cerrar();
    EXPECT_TRUE(net.cerrada());
    EXPECT_EQ(net.en_cola(), 0u);
    EXPECT_EQ(net.canales_libres(), 4);
    // Lets the late answers out, to check that closing is not undone by something arriving
    // afterwards.
    srv.retener(false);
    pumpar_durante(0.3);
    EXPECT_TRUE(a.llamadas.empty());
    EXPECT_TRUE(errores.empty());
    // Sent after closing: its answer is dropped too.
    net.pedir("api/x.php", Valor::nuevo_dic(), a.cb());
    pumpar_durante(0.3);
    EXPECT_TRUE(a.llamadas.empty());
    // One that cannot even start after closing is not answered either.
    cfg.servidor = "ftp://127.0.0.1/";
    net.pedir("api/x.php", Valor::nuevo_dic(), a.cb());
    // The same address calls back at once when the queue is open, as
    // PeticionQueNoPuedeEmpezarFallaAntesDeVolver shows; closed, it stays silent.
    EXPECT_TRUE(a.llamadas.empty());
    EXPECT_TRUE(errores.empty());
    EXPECT_EQ(net.canales_libres(), 4);
}

TEST_F(NetTest, LaRespuestaPuedePedirOtraEnSuCallback) {
    Respuesta segunda;
    net.pedir("api/a.php", Valor::nuevo_dic(), [&](bool, const ApiReply&) {
        // Asks again from inside the delivery of the first answer, so the queue must allow pedir
        // to be called while bombear is running.
        net.pedir("api/b.php", Valor::nuevo_dic(), [&](bool ok, const ApiReply&) {
            segunda.llego = true;
            segunda.ok = ok;
        });
    });
    ASSERT_TRUE(hasta([&] { return segunda.llego; }));
    EXPECT_TRUE(segunda.ok);
    EXPECT_EQ(net.canales_libres(), 4);
}

TEST_F(NetTest, DemoraDePruebaConRelojControlado) {
    std::int64_t ahora = 1000;
    // The queue takes the time from here, so the delay moves only when the test changes ahora.
    net.poner_reloj([&] { return ahora; });
    net.demora_prueba_ms = 200;
    Respuesta r;
    net.pedir("api/x.php", Valor::nuevo_dic(), [&](bool ok, const ApiReply&) {
        r.llego = true;
        r.ok = ok;
    });
    ASSERT_TRUE(srv.esperar(1));
    // Real time goes by but the controlled clock stays at 1000, so the delay does not advance.
    pumpar_durante(0.2);  // the answer is in, held back
    EXPECT_FALSE(r.llego);
    EXPECT_EQ(net.canales_libres(), 3) << "the channel is held during the delay";
    // The clock reads 1099, still too early for a delay of 200.
    ahora += 99;
    pumpar_durante(0.02);
    EXPECT_FALSE(r.llego);
    ahora += 301;
    net.bombear();
    EXPECT_TRUE(r.llego);
    EXPECT_TRUE(r.ok);
    // Measured on the same clock from the request to its delivery: 1400 - 1000.
    EXPECT_EQ(net.demora_ms, 400);
}

TEST_F(NetTest, FallosDePruebaSoloEnSondeoMarchaYAtaque) {
    std::int64_t ahora = 0;
    net.poner_reloj([&] { return ahora; });
    // The failure rate alone changes nothing.
    net.fallos_prueba = 100;
    EXPECT_TRUE(una("api/state.php").ok);

    // With a delay set the failure rate comes into force.
    net.demora_prueba_ms = 10;
    auto tras_demora = [&](const char* camino) {
        Respuesta r;
        net.pedir(camino, Valor::nuevo_dic(), [&](bool ok, const ApiReply& v) {
            r.llego = true;
            r.ok = ok;
            r.r = v.copia();
        });
        // The clock is moved 5 ms at each look; if it stood still the held answer would not be
        // delivered and the wait would run out.
        EXPECT_TRUE(hasta([&] {
            ahora += 5;
            return r.llego;
        }));
        return r;
    };
    for (const char* c : {"api/state.php", "api/move.php", "api/attack.php"}) {
        Respuesta r = tras_demora(c);
        EXPECT_FALSE(r.ok) << c;
        EXPECT_EQ(r.r.texto("code"), "err.red") << c;
    }
    // Even at a rate of 100 this route is spared, since simulated failures touch the three above
    // and not the rest of the game.
    EXPECT_TRUE(tras_demora("api/inventory.php").ok);
}

}  // namespace
