// The shifting labyrinth against a loopback server answering
// api/laberinto.php: one request per new phase and never two at once,
// failed and inactive answers changing nothing, the grid rewrite (8 on a
// wall, a former wall back to 5, other codes left), the walls rising and
// sinking over 0.9 s on a controlled clock, the exit marker, the sound and
// shake of later layouts, and the countdown on the server's clock.
#include "world/entorno/laberinto.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "apoyo/esperar.h"
#include "apoyo/servidor_juego.h"
#include "core/bus.h"
#include "core/cfg.h"
#include "net/net.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using prueba::RespuestaPrueba;
using velmora::Laberinto;

namespace {

// A layout record of a 6 × 4 maze.
motor::Valor trazado(int fase, std::vector<std::string> filas, motor::Valor sal = motor::Valor::lista_de({4, 2}),
                     int activo = 1) {
    motor::Valor m = motor::Valor::nueva_lista();
    for (auto& f : filas) m.agregar(motor::Valor(f));
    return motor::Valor::de({{"ok", true}, {"activo", activo}, {"f", fase}, {"sal", sal}, {"muros", m}});
}

class LaberintoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(srv.en_marcha());
        cfg.servidor = srv.base();
        net.poner_cfg(&cfg);
        net.poner_bus(&bus);
        motor::Valor filas = motor::Valor::lista_de({"555555", "585505", "555535", "555555"});
        mapa = motor::Valor::de({{"id", "laberinto"}, {"w", 6}, {"h", 4}, {"theme", "dungeon"}, {"tiles", filas}});
        t.configurar(mapa, velmora::Temas::colores(velmora::Temas::tema("dungeon")));
        lab.terreno = &t;
        lab.poner_net(&net);
        lab.poner_arte(nullptr);
        lab.poner_reloj_srv([this] { return reloj_srv; });
        lab.sombras = [] { return false; };
        lab.distancia = [] { return 60.0; };
        lab.sonar = [this](const std::string& n, double v, double p) {
            sonidos.push_back(n + ":" + std::to_string(v).substr(0, 3) + ":" + std::to_string(p).substr(0, 4));
        };
        lab.sacudir = [this](float f) { sacudidas.push_back(f); };
        lab.cambio.conectar([this](int f) { cambios.push_back(f); });
        srv.responder(Laberinto::CAMINO,
                      [this](const prueba::PeticionRecibida&) { return RespuestaPrueba::json(respuesta); });
    }
    bool hasta(const std::function<bool()>& c) {
        return prueba::esperar_hasta(
            c, [&] { net.bombear(); }, 5.0);
    }
    // One snapshot tick with phase f, and its answer handled.
    void tick(int f, std::int64_t hasta_ms = 0) {
        const std::size_t antes = srv.cuantas(Laberinto::CAMINO);
        lab.actualizar(motor::Valor::de({{"f", f}, {"hasta", hasta_ms}, {"ola", 2}, {"olas", 6}}));
        if (lab.pidiendo()) {
            ASSERT_TRUE(hasta([&] { return !lab.pidiendo(); }));
        }
        (void)antes;
    }

    prueba::ServidorJuego srv;
    velmora::Cfg cfg;
    velmora::Bus bus;
    velmora::Net net;
    motor::Valor mapa;
    velmora::Terreno t;
    Laberinto lab;
    motor::Valor respuesta;
    std::int64_t reloj_srv = 0;
    std::vector<std::string> sonidos;
    std::vector<float> sacudidas;
    std::vector<int> cambios;
};

}  // namespace

TEST_F(LaberintoTest, TheFirstLayoutStandsAtOnceAndRewritesTheGrid) {
    respuesta = trazado(3, {"111111", "100001", "101101"});
    tick(3, 1000);
    EXPECT_EQ(srv.cuantas(Laberinto::CAMINO), 1u);
    EXPECT_EQ(srv.recibidas(Laberinto::CAMINO)[0].metodo, "POST");
    EXPECT_EQ(lab.fase, 3);
    EXPECT_EQ(lab.ola, 2);
    EXPECT_EQ(lab.olas, 6);
    EXPECT_EQ(cambios, std::vector<int>{3});
    EXPECT_TRUE(sonidos.empty());
    EXPECT_TRUE(sacudidas.empty());
    // New walls are 8; the old wall at (1, 1) under a "0" is floor again; the rock at (4, 2) stays.
    EXPECT_EQ(t.casilla(0, 0), 8);
    EXPECT_EQ(t.casilla(1, 1), 5);
    EXPECT_TRUE(t.caminable(1, 1));
    EXPECT_EQ(t.casilla(3, 2), 8);
    EXPECT_EQ(t.casilla(4, 2), 3);  // rock under a "0" stays rock
    // The fourth row came short: left as it was.
    EXPECT_EQ(t.casilla(0, 3), 5);
    ASSERT_NE(lab.muros(), nullptr);
    EXPECT_FLOAT_EQ(lab.muros()->escala().y, 1.0f);
    EXPECT_EQ(lab.cuantos_muros(), 6 + 2 + 4);
    ASSERT_NE(lab.marca_salida(), nullptr);
    EXPECT_TRUE(lab.marca_salida()->visible());
    EXPECT_FLOAT_EQ(lab.marca_salida()->posicion().x, 4.0f);
    EXPECT_FLOAT_EQ(lab.marca_salida()->posicion().z, 2.0f);
}

TEST_F(LaberintoTest, OneRequestPerNewPhaseAndNoneWhileOneIsOut) {
    respuesta = trazado(1, {"000000"});
    tick(1);
    EXPECT_EQ(srv.cuantas(Laberinto::CAMINO), 1u);
    tick(1);  // same phase: nothing sent
    EXPECT_EQ(srv.cuantas(Laberinto::CAMINO), 1u);
    srv.retener(true);
    lab.actualizar(motor::Valor::de({{"f", 2}}));
    lab.actualizar(motor::Valor::de({{"f", 2}}));
    lab.actualizar(motor::Valor::de({{"f", 3}}));
    ASSERT_TRUE(srv.esperar_retenidas(1));
    EXPECT_EQ(srv.cuantas(Laberinto::CAMINO), 2u);
    respuesta = trazado(2, {"000000"}, motor::Valor::lista_de({-1, -1}));
    srv.soltar(1);
    ASSERT_TRUE(hasta([&] { return !lab.pidiendo(); }));
    srv.retener(false);
    EXPECT_EQ(lab.fase, 2);
    EXPECT_FALSE(lab.marca_salida()->visible());  // no exit
}

TEST_F(LaberintoTest, FailedOrInactiveAnswersChangeNothingAndAreAskedAgain) {
    respuesta = trazado(4, {"111111"}, motor::Valor::lista_de({1, 1}), 0);
    tick(4);
    EXPECT_EQ(lab.fase, -1);
    EXPECT_TRUE(cambios.empty());
    EXPECT_EQ(t.casilla(1, 0), 5);
    srv.responder(Laberinto::CAMINO,
                  [](const prueba::PeticionRecibida&) { return RespuestaPrueba::fallo("err.cerrado"); });
    tick(4);
    EXPECT_EQ(lab.fase, -1);
    EXPECT_EQ(srv.cuantas(Laberinto::CAMINO), 2u);
    srv.responder(Laberinto::CAMINO,
                  [this](const prueba::PeticionRecibida&) { return RespuestaPrueba::json(respuesta); });
    respuesta = trazado(4, {"111111"});
    tick(4);
    EXPECT_EQ(lab.fase, 4);
    EXPECT_EQ(t.casilla(1, 0), 8);
}

TEST_F(LaberintoTest, LaterLayoutsRiseWhileTheOldWallsSink) {
    respuesta = trazado(1, {"110000"});
    tick(1);
    motor::Nodo3D* primeros = lab.muros();
    respuesta = trazado(2, {"001100"});
    tick(2);
    EXPECT_EQ(cambios, (std::vector<int>{1, 2}));
    ASSERT_EQ(sonidos.size(), 1u);
    EXPECT_EQ(sonidos[0], "morir:0.6:0.55");
    EXPECT_EQ(sacudidas, std::vector<float>{0.8f});
    EXPECT_EQ(lab.muros_viejos(), primeros);
    EXPECT_NEAR(lab.muros()->escala().y, 0.02f, 1e-6f);
    // The grid follows at once: (0, 0) is floor, (2, 0) wall.
    EXPECT_EQ(t.casilla(0, 0), 5);
    EXPECT_EQ(t.casilla(2, 0), 8);
    // Half way: a = 0.5 for both.
    lab.avanzar(0.45);
    EXPECT_NEAR(lab.muros()->escala().y, 0.5f, 1e-5f);
    EXPECT_NEAR(lab.muros_viejos()->escala().y, 0.5f, 1e-5f);
    // A third layout now frees the first walls at once; the second stand full and sink from there.
    motor::Nodo3D* segundos = lab.muros();
    respuesta = trazado(3, {"000011"});
    tick(3);
    EXPECT_EQ(lab.muros_viejos(), segundos);
    EXPECT_FLOAT_EQ(segundos->escala().y, 1.0f);
    EXPECT_EQ(lab.num_hijos(), 3u);  // two wall roots and the exit
    lab.avanzar(0.9);
    EXPECT_EQ(lab.muros_viejos(), nullptr);
    EXPECT_FLOAT_EQ(lab.muros()->escala().y, 1.0f);
    EXPECT_EQ(lab.num_hijos(), 2u);
}

TEST_F(LaberintoTest, TheCountdownRunsOnTheServerClock) {
    respuesta = trazado(1, {"0"});
    reloj_srv = 1'700'000'000'000;
    tick(1, reloj_srv + 12'900);
    EXPECT_EQ(lab.falta_s(), 12);
    reloj_srv += 13'000;
    EXPECT_EQ(lab.falta_s(), 0);
    reloj_srv = 0;  // no server clock yet
    EXPECT_EQ(lab.falta_s(), 0);
}

TEST_F(LaberintoTest, AnExitBeyondAnyMapAndAFarCountdownStayInRange) {
    respuesta = trazado(1, {"111111"}, motor::Valor::lista_de({2, 2.4e31}));
    tick(1, std::numeric_limits<std::int64_t>::max() / 2);
    EXPECT_EQ(lab.salida, glm::ivec2(2, 10'000'000));
    reloj_srv = 1000;
    EXPECT_EQ(lab.falta_s(), std::numeric_limits<int>::max());
}
