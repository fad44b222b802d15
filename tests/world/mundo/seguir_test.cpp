// Following another player in the headless world: the walk to 1.5 tiles
// short of a player more than 2.6 away, staying put within that, the end
// when the figure leaves, and the hand-over by a tap on open ground.
#include "world/mundo/seguir.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "escena_mundo.h"
#include "world/actores/entidades.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/mando.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

using motor::Valor;

namespace {

class SeguirTest : public prueba::EscenaMundo {
protected:
    // Both globals are registered before `escena` opens the world, so they are already in the tree
    // when it builds its actors.
    void SetUp() override {
        EscenaMundo::SetUp();
        arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    }
    void escena() {
        abrir_sin_mapa(false, {"--pos=20x20"});
        m->armado().arrancar(pasto(80, 80));
        // Connected after the world is built, so notices from the building itself are not
        // recorded. Entries are stored as "kind|text".
        bus->aviso.conectar(m, [this](const std::string& t, const std::string& k) { avisos.push_back(k + "|" + t); });
        arbol.paso(0.016);
    }
    // Applies a snapshot holding just player 9. Calling it again with other coordinates places the
    // same player elsewhere.
    void jugador_en(int x, int y) {
        m->actores().actores()->aplicar_foto(Valor::de(
            {{"players", Valor::lista_de({Valor::de({{"id", 9}, {"n", "Otra"}, {"c", 2}, {"x", x}, {"y", y}, {"hp", 1}})})}}));
        ASSERT_TRUE(m->actores().actores()->figura(9));
    }
    std::vector<std::string> avisos;
};

TEST_F(SeguirTest, CaminaHastaUnPocoAntesDelOtroYCercaSeQueda) {
    escena();
    jugador_en(32, 20);
    m->paneles().abrir("seguir", velmora::Paneles::Apertura{"tarjeta", {}, {}, Valor::de({{"id", 9}, {"n", "Otra"}})});
    ASSERT_TRUE(m->seguir().siguiendo());
    EXPECT_EQ(avisos.back(), "sys|Seguís a Otra (movete para dejar de seguirlo)");
    // Emptied so that a path found after the next step must have been planned by the following
    // itself.
    m->s.camino.clear();
    arbol.paso(0.016);
    ASSERT_FALSE(m->s.camino.empty());
    // The hero is at 20 and the other at 32, 12 tiles away and well over 2.6. Stopping 1.5 short
    // means 30.5, which falls on tile 30 or 31, hence a gap of 1 or 2.
    const glm::ivec2 meta = m->s.camino.back();
    EXPECT_EQ(meta.y, 20);
    EXPECT_GE(32 - meta.x, 1);
    EXPECT_LE(32 - meta.x, 2);

    // Near enough: the next steps plan nothing.
    jugador_en(static_cast<int>(std::lround(m->pos_heroe().x)) + 2, 20);
    // The player was put 2 tiles from the hero's rounded x. Rounding adds at most 0.5, so the gap
    // is at most 2.5 and stays under 2.6.
    m->s.camino.clear();
    for (int i = 0; i < 50; ++i) arbol.paso(0.016);
    EXPECT_TRUE(m->seguir().siguiendo());
    EXPECT_TRUE(m->s.camino.empty());
}

TEST_F(SeguirTest, SiElOtroSeVaTerminaConUnAviso) {
    escena();
    jugador_en(30, 20);
    m->seguir().seguir(9, "Otra");
    arbol.paso(0.016);
    ASSERT_TRUE(m->actores().actores()->figura(9));
    m->actores().actores()->aplicar_foto(Valor::de({{"players", Valor::nueva_lista()}}));
    // The end need not come on the first step after the figure is gone, so up to 50 steps of 0.016
    // s, or 0.8 s, are allowed.
    for (int i = 0; i < 50 && m->seguir().siguiendo(); ++i) arbol.paso(0.016);
    EXPECT_FALSE(m->seguir().siguiendo());
    EXPECT_EQ(avisos.back(), "sys|Otra se fue del mapa");
}

TEST_F(SeguirTest, TomarAlHeroeConLaManoLoDejaUnaSolaVez) {
    escena();
    jugador_en(30, 20);
    m->seguir().seguir(9, "Otra");
    m->mando().joystick_empezo();  // the stick is taken
    // Two calls in a row that can each end the following. The count of one shows that whichever
    // comes second finds nothing to end and says nothing.
    m->seguir().dejar_de_seguir();
    EXPECT_FALSE(m->seguir().siguiendo());
    EXPECT_EQ(std::count(avisos.begin(), avisos.end(), "sys|Dejaste de seguir a Otra"), 1);
}

}  // namespace
