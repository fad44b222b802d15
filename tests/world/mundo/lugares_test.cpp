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
    ses->yo = motor::Valor::de({{"torre", motor::Valor::de({{"p", 2}, {"n", 5}, {"falta", 3}, {"cripta", 1},
                                                             {"esc", motor::Valor::lista_de({12, 6})}})}});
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
