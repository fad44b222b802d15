// The guide catalogue against the loopback game server: download and skill
// lists, an answer that is no catalogue, the retries and their give-back,
// lookups with their defaults, and the offline test skills.
#include "core/catalogo/catalogo_guia.h"

#include <gtest/gtest.h>

#include <deque>

#include "apoyo/captura_log.h"
#include "apoyo/esperar.h"
#include "apoyo/servidor_juego.h"
#include "core/bus.h"
#include "core/catalogo/elenco.h"
#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "net/net.h"

using namespace velmora;
using motor::Valor;
using prueba::RespuestaPrueba;

namespace {

// Joins a real Net to the loopback server but takes time away from the guide: its waits are
// recorded and its retries queued, and the clock moves only when a test moves it. Retries that
// would take 20 seconds therefore run at once and their delays can be compared exactly.
class GuiaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(srv.en_marcha());
        cfg.servidor = srv.base();
        net.poner_cfg(&cfg);
        net.poner_bus(&bus);
        guia.poner_pedir([this](std::string_view c, const Valor& d, ReplyCallback cb) { net.pedir(c, d, std::move(cb)); });
        // Nothing here fires by itself. A test has to run the queued function, or the retry never
        // happens.
        guia.poner_esperar([this](double s, std::function<void()> f) {
            esperas.push_back(s);
            pendientes.push_back(std::move(f));
        });
        // Reads the member at each call, so a later change to reloj is seen by the guide.
        guia.poner_reloj([this] { return reloj; });
    }
    bool hasta(const std::function<bool()>& cond) {
        return prueba::esperar_hasta(cond, [&] { net.bombear(); }, 5.0);
    }
    // Lets the queued retries run (as their timers would) until the callbacks settle.
    void reintentar_todo(const int& llamadas, int esperadas) {
        // Ten rounds at most, so a guide that keeps retrying without calling back ends in a failed
        // check and not in a hang.
        for (int vuelta = 0; vuelta < 10 && llamadas < esperadas; ++vuelta) {
            ASSERT_TRUE(hasta([&] { return llamadas >= esperadas || !pendientes.empty(); }));
            while (!pendientes.empty()) {
                // Taken off the queue before it runs, because a retry may queue the next one. The
                // clock jumps by the newest wait, which is this retry's own as long as one is
                // queued at a time.
                auto f = std::move(pendientes.front());
                pendientes.pop_front();
                reloj += esperas.back();
                f();
            }
        }
    }
    prueba::ServidorJuego srv;
    Cfg cfg;
    Bus bus;
    Net net;
    CatalogoGuia guia;
    std::vector<double> esperas;
    std::deque<std::function<void()>> pendientes;
    double reloj = 100.0;
};

}  // namespace

TEST_F(GuiaTest, BajaUnaVezYArmaLasListas) {
    int llamadas = 0;
    guia.bajar_guia([&] { ++llamadas; });
    ASSERT_TRUE(hasta([&] { return llamadas == 1; }));
    ASSERT_TRUE(guia.tiene_guia());
    EXPECT_EQ(srv.recibidas("api/guide.php").front().metodo, "POST");
    const auto& k = guia.poderes_de(1);
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].id, "k_strike");
    EXPECT_EQ(k[0].mp, 8);
    EXPECT_EQ(k[0].cd, 1200);
    EXPECT_EQ(k[0].fx, "slash");
    EXPECT_EQ(k[0].alcance, 2);
    EXPECT_EQ(k[0].tipo, "single");
    EXPECT_EQ(k[1].tipo, "aoe_self");
    EXPECT_EQ(k[1].r, 3);
    EXPECT_EQ(k[1].fx, "nova");  // default
    EXPECT_EQ(k[1].cd, 1000);
    ASSERT_TRUE(guia.poder("w_bolt"));
    EXPECT_EQ(guia.poder("w_bolt")->alcance, 6);
    EXPECT_FALSE(guia.poder("nadie"));
    EXPECT_TRUE(guia.poderes_de(3).empty());
    EXPECT_EQ(guia.constante("HELPER_LEVEL", 3).a_int(), 5);
    // Without a default, a missing constant still reads as 0, so the -1 offered to a_int isn't
    // used.
    EXPECT_EQ(guia.constante("NO_ESTA").a_int(-1), 0);
    EXPECT_EQ(guia.constante("NO_ESTA", "x").a_texto(), "x");
    EXPECT_EQ(guia.mapas().tam(), 1u);
    EXPECT_EQ(guia.clave_de_clase(2), "wizard");
    EXPECT_EQ(guia.clave_de_clase(5), "warlord");  // not in the catalogue: the built-in key
    // Held: the next call answers at once and sends nothing.
    guia.bajar_guia([&] { ++llamadas; });
    // Checked without pumping the network: a held guide runs the callback inside the call.
    EXPECT_EQ(llamadas, 2);
    EXPECT_EQ(srv.cuantas("api/guide.php"), 1u);
    // The test skills change nothing once lists are held.
    guia.poderes_de_prueba();
    EXPECT_EQ(guia.poderes_de(1).size(), 2u);
}

TEST_F(GuiaTest, RespuestaSinClasesSeReintentaHastaCuatroVeces) {
    srv.responder("api/guide.php", [](const prueba::PeticionRecibida&) {
        // The answer says ok but has no classes, so it must count as a failure and not be stored
        // as the guide.
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"skills", Valor::nuevo_dic()}}));
    });
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    int llamadas = 0;
    guia.bajar_guia([&] { ++llamadas; });
    reintentar_todo(llamadas, 1);
    EXPECT_EQ(llamadas, 1);
    // One first request plus four retries. The waits grow by 2 seconds each, 20 in total, which
    // puts the test clock at 120.
    EXPECT_EQ(srv.cuantas("api/guide.php"), 5u);
    EXPECT_EQ(esperas, (std::vector<double>{2.0, 4.0, 6.0, 8.0}));
    EXPECT_FALSE(guia.tiene_guia());
    EXPECT_TRUE(guia.guia().es_dic());
    EXPECT_TRUE(guia.guia().vacio());
    EXPECT_TRUE(guia.mapas().es_lista());
    EXPECT_EQ(guia.constante("HELPER_LEVEL", 5).a_int(), 5);
    EXPECT_EQ(guia.clave_de_clase(2), "wizard");
    EXPECT_TRUE(log.contiene("[elenco] la respuesta de la guía no trae clases"));

    // Soon after, one attempt only; the callback runs whatever the answer.
    esperas.clear();
    // The four retries are still spent at this point, so one request goes out, the sixth, and its
    // failure queues no wait.
    guia.bajar_guia([&] { ++llamadas; });
    ASSERT_TRUE(hasta([&] { return llamadas == 2; }));
    EXPECT_TRUE(esperas.empty());
    EXPECT_EQ(srv.cuantas("api/guide.php"), 6u);

    // A while later the retries are given back: a new outage gets its four again.
    reloj += CatalogoGuia::DEVOLVER_S + 1.0;
    guia.bajar_guia([&] { ++llamadas; });
    reintentar_todo(llamadas, 3);
    EXPECT_EQ(esperas, (std::vector<double>{2.0, 4.0, 6.0, 8.0}));
    // Six requests so far plus a new first attempt and its four retries.
    EXPECT_EQ(srv.cuantas("api/guide.php"), 11u);
}

TEST_F(GuiaTest, FalloDeRedYLuegoExito) {
    int n = 0;
    srv.responder("api/guide.php", [&](const prueba::PeticionRecibida&) {
        // The first two requests fail with status 500 and the third gets the real guide, so two
        // waits are expected.
        return ++n <= 2 ? RespuestaPrueba::fallo("err.caido", "", 500) : RespuestaPrueba::json(prueba::ServidorJuego::guia_de_prueba());
    });
    int llamadas = 0;
    guia.bajar_guia([&] { ++llamadas; });
    reintentar_todo(llamadas, 1);
    EXPECT_EQ(llamadas, 1);
    EXPECT_TRUE(guia.tiene_guia());
    EXPECT_EQ(esperas, (std::vector<double>{2.0, 4.0}));
    EXPECT_EQ(guia.reintentos_gastados(), 0) << "un éxito devuelve los reintentos";
}

TEST_F(GuiaTest, DosPedidosAntesDeLaRespuesta) {
    int a = 0, b = 0;
    guia.bajar_guia([&] { ++a; });
    guia.bajar_guia([&] { ++b; });
    ASSERT_TRUE(hasta([&] { return a == 1 && b == 1; }));
    // Calls made before the first answer aren't merged: both go out and both callbacks run. The
    // second answer rebuilds the lists without doubling the skills.
    EXPECT_EQ(srv.cuantas("api/guide.php"), 2u);
    EXPECT_EQ(guia.poderes_de(1).size(), 2u);
}

TEST_F(GuiaTest, DuenoLiberadoNoSeLlama) {
    int llamadas = 0;
    {
        motor::Nodo panel("panel");
        // The panel owns the callback and dies at the end of this block, before any answer is
        // pumped. The guide must still be stored, and the callback dropped.
        guia.bajar_guia([&] { ++llamadas; }, &panel);
    }
    ASSERT_TRUE(hasta([&] { return guia.tiene_guia(); }));
    // One more pump gives a late callback the chance to show up before the count is checked.
    net.bombear();
    EXPECT_EQ(llamadas, 0);
}

TEST_F(GuiaTest, ListasConIdsNumericosYFaltantes) {
    // Class 3 asks for the number 7, which must match the text key "7", for an unknown id and for
    // an empty record. The last two are dropped, leaving two skills.
    Valor skills = Valor::de({{"7", Valor::de({{"slot", 4}})}, {"vacio", Valor::nuevo_dic()}, {"comun", Valor::de({{"lv", 9}})}});
    Valor clases = Valor::lista_de({
        Valor::de({{"id", 3}, {"skills", Valor::lista_de({7, "nope", "vacio", "comun"})}}),
        Valor::de({{"id", 4}, {"key", "x"}, {"skills", Valor::lista_de({"comun"})}}),
        Valor::de({{"skills", Valor::lista_de({"comun"})}}),
        Valor::de({{"id", 4}, {"key", "y"}, {"skills", Valor::lista_de({"7", "comun"})}}),
    });
    srv.poner_guia(Valor::de({{"classes", clases}, {"skills", skills}, {"maps", Valor::de({{"a", 1}})}, {"c", 3}}));
    bool listo = false;
    guia.bajar_guia([&] { listo = true; });
    ASSERT_TRUE(hasta([&] { return listo; }));
    const auto& tres = guia.poderes_de(3);
    ASSERT_EQ(tres.size(), 2u);
    EXPECT_EQ(tres[0].id, "7");
    EXPECT_EQ(tres[0].slot, 4);
    EXPECT_EQ(tres[1].id, "comun");
    ASSERT_EQ(guia.poderes_de(4).size(), 2u) << "la entrada repetida reemplaza la lista";
    // The entry without an id is filed under class 0.
    EXPECT_EQ(guia.poderes_de(0).size(), 1u);
    // Compares addresses: poder points into a list held by the guide, and the skill stands in more
    // than one of them.
    EXPECT_EQ(guia.poder("comun"), &tres[1]) << "la primera clase armada";
    EXPECT_TRUE(guia.mapas().es_lista());
    EXPECT_TRUE(guia.mapas().vacio());
    EXPECT_EQ(guia.constante("HELPER_LEVEL", 5).a_int(), 5);  // `c` is no record
    EXPECT_EQ(guia.clave_de_clase(3), "") << "la entrada no trae clave";
    // For the repeated class 4 the lists and keys differ: the later skill list wins, but the first
    // key stays.
    EXPECT_EQ(guia.clave_de_clase(4), "x");
    EXPECT_EQ(guia.clave_de_clase(0), "");
    // A class missing from the catalogue gets the built-in key, whereas one present without a key
    // gives an empty text.
    EXPECT_EQ(guia.clave_de_clase(9), "knight");
}

TEST(CatalogoGuia, PoderesDePrueba) {
    CatalogoGuia g;
    EXPECT_EQ(g.clave_de_clase(5), "warlord");
    EXPECT_EQ(g.clave_de_clase(0), "knight");
    EXPECT_EQ(g.clave_de_clase(9), "knight");
    // Needs no server or callbacks. It fills class 1 and leaves class 2 empty.
    g.poderes_de_prueba();
    const auto& l = g.poderes_de(1);
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(l[2].id, "k_vigor");
    EXPECT_EQ(l[2].buff, "hp");
    EXPECT_EQ(l[2].cd, 30000);
    EXPECT_EQ(l[0].buff, "");
    EXPECT_EQ(l[8].evo, 3);
    EXPECT_EQ(l[8].r, 3);
    EXPECT_EQ(g.poder("k_charge")->alcance, 4);
    EXPECT_TRUE(g.poderes_de(2).empty());
}

TEST(CatalogoGuia, ElencoComoServicio) {
    motor::Arbol arbol;
    auto* e = arbol.registrar_global("Elenco", std::make_unique<Elenco>());
    EXPECT_EQ(Elenco::uno(), e);
    e->poderes_de_prueba();
    EXPECT_EQ(Elenco::uno()->poderes_de(1).size(), 9u);
    EXPECT_EQ(Elenco::modelo_de_clase(1), std::string(cuerpos::PALADIN));
}
