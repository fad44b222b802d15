// The special places in the world scene: the town dressed on every build
// with its occluders handed to the camera, the labyrinth and the tower
// stairs made only on their maps and freed at the next build, snapshots
// feeding them, and a press on a town NPC walking to it.
#include "world/mundo/lugares.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "motor/escena3d/camara3d.h"
#include "world/actores/figura.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/ciudad.h"
#include "world/entorno/laberinto.h"
#include "world/entorno/plantas.h"
#include "world/entorno/torre.h"
#include "world/mundo/acceso.h"
#include "world/mundo/armado.h"

namespace {

class LugaresTest : public prueba::EscenaMundo {};

}  // namespace

TEST_F(LugaresTest, TheTownIsBuiltOnEveryMapAndTheSpecialPlacesOnTheirOwn) {
    abrir_sin_mapa(false, {"--pos=10x10"});
    m->armado().arrancar(pasto(40, 40));
    ASSERT_NE(m->s.ciudad, nullptr);
    velmora::Ciudad* ciudad = m->s.ciudad;
    ASSERT_NE(m->s.camara, nullptr);
    EXPECT_EQ(m->s.camara->ciudad, ciudad);
    EXPECT_EQ(m->s.laberinto, nullptr);
    EXPECT_EQ(m->s.torre, nullptr);
    m->armado().arrancar(pasto(40, 40, "laberinto"));
    EXPECT_EQ(m->s.ciudad, ciudad);  // one town for the run
    ASSERT_NE(m->s.laberinto, nullptr);
    m->armado().arrancar(pasto(40, 40, "cripta_2"));
    EXPECT_EQ(m->s.laberinto, nullptr);
    ASSERT_NE(m->s.torre, nullptr);
    // A snapshot's own record reaches the stairs.
    ses->yo = motor::Valor::de(
        {{"torre", motor::Valor::de(
                       {{"p", 2}, {"n", 5}, {"falta", 3}, {"cripta", 1}, {"esc", motor::Valor::lista_de({12, 6})}})}});
    velmora::Lugares::foto(*m);
    EXPECT_EQ(m->s.torre->linea(), "Cripta de Ónix · sala 2 de 4 · maten 3 más entre todos para abrir la escalera");
    EXPECT_TRUE(m->s.torre->visible());
}

TEST_F(LugaresTest, APressOnATownNpcWalksToIt) {
    abrir_sin_mapa(false, {"--pos=10x10"});
    motor::Valor mapa = pasto(40, 40);
    mapa["npcs"] = motor::Valor::lista_de({motor::Valor::de({{"id", 7}, {"x", 13}, {"y", 8}, {"role", "smith"}})});
    m->armado().arrancar(mapa);
    ASSERT_NE(m->s.ciudad, nullptr);
    if (m->s.ciudad->figuras().empty()) GTEST_SKIP() << "sin modelos de NPC generados";
    const motor::Camara3D* cam = m->s.camara->camara();
    ASSERT_NE(cam, nullptr);
    const glm::vec2 tam = m->acceso().tam_vista();
    const glm::vec3 p = m->s.ciudad->figuras()[0]->posicion_global() + glm::vec3(0, 0.9f, 0);
    ASSERT_FALSE(cam->esta_detras(p));
    EXPECT_TRUE(velmora::Lugares::apuntar(*m, cam->proyectar(p, tam)));
    EXPECT_EQ(m->s.npc_destino, "7");
    EXPECT_FALSE(m->s.camino.empty());
    // Far from every NPC: nothing picked.
    m->s.npc_destino.clear();
    EXPECT_FALSE(velmora::Lugares::apuntar(*m, cam->proyectar(p, tam) + glm::vec2(200, 0)));
    EXPECT_EQ(m->s.npc_destino, "");
}

namespace {

motor::Valor trazado(int fase, const std::vector<std::string>& filas) {
    motor::Valor muros = motor::Valor::nueva_lista();
    for (const std::string& f : filas) muros.agregar(f);
    return motor::Valor::de(
        {{"ok", true}, {"activo", 1}, {"f", fase}, {"sal", motor::Valor::lista_de({5, 5})}, {"muros", muros}});
}

}  // namespace

TEST_F(LugaresTest, TheLabyrinthsLineAndItsChangesInTheScene) {
    abrir_sin_mapa(false, {"--pos=10x10"});
    std::vector<std::string> chat;
    m->chat_aviso.conectar(m, [&chat](const std::string& t) { chat.push_back(t); });
    m->armado().arrancar(pasto(40, 40, "laberinto"));
    velmora::Laberinto* lab = m->s.laberinto;
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(velmora::Lugares::linea(*m), "") << "nothing until the first layout";

    lab->poner_reloj_srv([] { return std::int64_t{1'000'000}; });
    lab->hasta_ms = 1'000'000 + 42'500;
    lab->ola = 2;
    const std::string libre(40, '0');
    std::vector<std::string> filas(40, libre);
    lab->aplicar(trazado(0, filas));
    EXPECT_EQ(velmora::Lugares::linea(*m), "Laberinto · cambia en 42 s · tanda 2 de 5 · la salida está del lado este");
    EXPECT_TRUE(chat.empty()) << "the first layout is not told";

    // A walk east along row 10; the next layout raises a wall across column
    // 13 with one gap at row 9: the walk is planned anew to the same goal.
    ASSERT_TRUE(m->caminar_a({15, 10}));
    ASSERT_EQ(m->s.camino.back(), glm::ivec2(15, 10));
    for (int y = 0; y < 40; ++y)
        if (y != 9) filas[static_cast<std::size_t>(y)][13] = '1';
    lab->aplicar(trazado(1, filas));
    ASSERT_FALSE(m->s.camino.empty());
    EXPECT_EQ(m->s.camino.back(), glm::ivec2(15, 10));
    bool por_el_hueco = false;
    for (glm::ivec2 c : m->s.camino) {
        if (c.x == 13) {
            EXPECT_EQ(c.y, 9) << "through a new wall";
        }
        por_el_hueco = por_el_hueco || (c.x == 13 && c.y == 9);
    }
    EXPECT_TRUE(por_el_hueco);
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0], "¡El laberinto cambió! Los muros y la salida se movieron.");
}

TEST_F(LugaresTest, OnATowerFloorTheLineIsTheStairs) {
    abrir_sin_mapa(false, {"--pos=10x10"});
    m->armado().arrancar(pasto(40, 40, "torre_3"));
    ASSERT_NE(m->s.torre, nullptr);
    m->s.torre->actualizar(motor::Valor::de({{"p", 3}, {"n", 10}, {"falta", 4}}));
    EXPECT_EQ(velmora::Lugares::linea(*m),
              "Torre de la Gloria · piso 3 de 10 · matá 4 más para abrir la escalera (al norte)");
    m->armado().arrancar(pasto(40, 40));
    EXPECT_EQ(velmora::Lugares::linea(*m), "");
}

TEST_F(LugaresTest, ThePlantListIsAskedOnEveryBuildAndTakenOnlyForTheMapShown) {
    // The server answers with the plants of the map the test names.
    auto plantas_de = [this](const std::string& para) {
        srv.responder("api/plantas.php", 200,
                      motor::Valor::de({{"ok", true},
                                        {"map", para},
                                        {"code", "flor_luna"},
                                        {"tier", 3},
                                        {"pl", motor::Valor::lista_de({motor::Valor::lista_de({0, 12, 12, 0}),
                                                                       motor::Valor::lista_de({1, 14, 12, 0})})}})
                          .a_json());
    };
    plantas_de("prueba");
    abrir_sin_mapa(true, {"--pos=10x10"});
    auto calma = [&] {
        return respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; });
    };
    m->armado().arrancar(pasto(40, 40));
    ASSERT_TRUE(calma());
    ASSERT_NE(m->s.plantas, nullptr);
    const auto pedidos = srv.recibidas("api/plantas.php");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].campo("action"), "lista");
    EXPECT_TRUE(m->s.plantas->lista());
    EXPECT_EQ(m->s.plantas->plantas().size(), 2u);
    EXPECT_EQ(m->s.plantas->casilla_de(1), glm::ivec2(14, 12));

    // A new map clears the layer; an answer for another map is not taken.
    plantas_de("viejo");
    m->armado().arrancar(pasto(40, 40, "nuevo"));
    EXPECT_FALSE(m->s.plantas->lista()) << "cleared at the build";
    ASSERT_TRUE(calma());
    EXPECT_EQ(srv.recibidas("api/plantas.php").size(), 2u);
    EXPECT_FALSE(m->s.plantas->lista());

    // A map of an event asks for nothing.
    motor::Valor evento = pasto(40, 40, "evento_1");
    evento["event"] = motor::Valor::de({{"k", "caza"}});
    m->armado().arrancar(evento);
    ASSERT_TRUE(calma());
    EXPECT_EQ(srv.recibidas("api/plantas.php").size(), 2u);
}

TEST_F(LugaresTest, WhileShownTheHiddenNpcIsPickedBeforeTheActorsWithinFiftyFivePixels) {
    abrir_sin_mapa(false, {"--pos=10x10"});
    motor::Valor mapa = pasto(40, 40);
    mapa["npcs"] = motor::Valor::lista_de({motor::Valor::de({{"id", 7}, {"x", 12}, {"y", 6}, {"role", "smith"}})});
    m->armado().arrancar(mapa);
    velmora::Ciudad& c = *m->s.ciudad;
    c.poner_escondido("31:0", "Tobías", 15, 7);
    if (c.figuras().size() < 2) GTEST_SKIP() << "sin modelos de NPC generados";
    ASSERT_GE(c.ver_escondido(m->pos_heroe()), 0.0f);
    const motor::Camara3D* cam = m->s.camara->camara();
    const glm::vec2 tam = m->acceso().tam_vista();
    auto en_pantalla = [&](const velmora::Figura* f) {
        const glm::vec3 p = f->posicion_global() + glm::vec3(0, 0.9f, 0);
        EXPECT_FALSE(cam->esta_detras(p));
        return cam->proyectar(p, tam);
    };
    const glm::vec2 herrero = en_pantalla(c.figuras()[0].get()), escondido = en_pantalla(c.figuras()[1].get());
    ASSERT_GT(glm::length(herrero - escondido), 140.0f);
    // The part before the actors takes the hidden NPC, not the smith.
    EXPECT_FALSE(velmora::Lugares::apuntar_antes(*m, herrero));
    EXPECT_TRUE(velmora::Lugares::apuntar_antes(*m, escondido + glm::vec2(0, 50)));
    EXPECT_EQ(m->s.npc_destino, "escondido");
    EXPECT_FALSE(m->s.camino.empty());
    // 60 pixels away it is only found with the other NPCs, after the actors.
    m->s.npc_destino.clear();
    EXPECT_FALSE(velmora::Lugares::apuntar_antes(*m, escondido + glm::vec2(0, 60)));
    EXPECT_TRUE(velmora::Lugares::apuntar(*m, escondido + glm::vec2(0, 60)));
    EXPECT_EQ(m->s.npc_destino, "escondido");
    // Once it is out of sight nothing comes before the actors.
    c.ver_escondido({15.0f, 0.0f, 60.0f});
    EXPECT_FALSE(velmora::Lugares::apuntar_antes(*m, escondido));
}
