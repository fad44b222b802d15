// Walking along the route on a controlled clock: 170 ms a tile, long
// frames, arrival, the slow factor, the curve and the server's path.
#include "world/mundo/caminar.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/figura_heroe.h"

using velmora::Caminar;
using velmora::Casillas;

namespace {

// Every test starts offline with the hero standing on tile (5, 5) of a 30 by 30 grass map. Being
// offline matters: the slow factor is not read then, so a tile takes exactly 0.17 s.
class CaminarTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(false, {"--pos=5x5"});
        m->armado().arrancar(pasto(30, 30));
        ASSERT_TRUE(m->s.heroe);
    }
    glm::vec3 pos() const { return m->pos_heroe(); }
    void andar(double segundos, double dt = 0.01) {
        // The 1e-9 absorbs the error that repeated addition leaves in t. Without it andar(0.05)
        // could run a sixth step of 0.01 instead of five.
        for (double t = 0; t < segundos - 1e-9; t += dt) m->caminar().caminar(dt);
    }
};

TEST_F(CaminarTest, UnaCasillaCada170ms) {
    ASSERT_TRUE(m->caminar_a({10, 5}));
    EXPECT_EQ(m->s.camino.size(), 5u);
    // The loop runs 52 steps of 0.01 s, that is 0.52 s. Three tiles take 0.51 s, so the hero is
    // about 0.059 of a tile beyond x = 8, just inside the tolerance of 0.06.
    andar(0.17 * 3 + 0.001, 0.17 / 17);
    EXPECT_NEAR(pos().x, 8.0f, 0.06f);
    EXPECT_NEAR(pos().z, 5.0f, 0.01f);
    EXPECT_EQ(m->s.heroe->animacion(), "correr");
    andar(0.17 * 2 + 0.01, 0.17 / 17);
    EXPECT_TRUE(m->s.camino.empty());
    EXPECT_FLOAT_EQ(pos().x, 10.0f);
    EXPECT_EQ(m->s.heroe->animacion(), "reposo");
}

TEST_F(CaminarTest, UnCuadroLargoDaVariosPasosYQuedaEnLaCurva) {
    ASSERT_TRUE(m->caminar_a({12, 5}));
    m->caminar().caminar(0.17 * 2.5);
    // The tile being entered stays in the route until it is reached: seven tiles minus two
    // finished leaves five.
    EXPECT_EQ(m->s.camino.size(), 5u);  // two steps done, the third half-way
    EXPECT_NEAR(pos().x, 7.5f, 0.1f);
    // A path shorter than the frame ends in the arrival at once.
    m->caminar().caminar(5.0);
    EXPECT_TRUE(m->s.camino.empty());
    EXPECT_FLOAT_EQ(pos().x, 12.0f);
    EXPECT_EQ(m->s.heroe->animacion(), "reposo");
}

TEST_F(CaminarTest, DesdeQuietoFueraDelCentroSinSalto) {
    m->s.heroe->poner_posicion({5.3f, 0.0f, 5.2f});
    ASSERT_TRUE(m->caminar_a({8, 5}));
    m->caminar().caminar(0.001);
    // The first step has to start from where the hero really stands. A start from the centre of
    // (5, 5) would show here as a jump of 0.3 in x.
    EXPECT_NEAR(pos().x, 5.3f, 0.02f);
    EXPECT_NEAR(pos().z, 5.2f, 0.02f);
}

TEST_F(CaminarTest, FactorLentoSoloConServidor) {
    ses->yo["slow"] = 0.2;
    EXPECT_DOUBLE_EQ(m->caminar().segundos_por_casilla(), 0.17);  // offline the factor is not read
    m->s.con_servidor = true;
    // 0.068 is 0.17 * 0.4, not 0.17 * 0.2, so a very small factor is held at a floor. The 2.0
    // below applies in full.
    EXPECT_NEAR(m->caminar().segundos_por_casilla(), 0.068, 1e-9);
    ses->yo["slow"] = 2.0;
    EXPECT_NEAR(m->caminar().segundos_por_casilla(), 0.34, 1e-9);
    m->s.con_servidor = false;
}

TEST_F(CaminarTest, CurvaPasaPorLosCentros) {
    glm::vec3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 0, 1), p3(3, 0, 1);
    EXPECT_EQ(Caminar::curva(p0, p1, p2, p3, 0.0f), p1);
    EXPECT_EQ(Caminar::curva(p0, p1, p2, p3, 1.0f), p2);
    // On a straight run the speed is one tile per step.
    glm::vec3 t = Caminar::tangente({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.3f);
    EXPECT_NEAR(t.x, 1.0f, 1e-5f);
}

TEST_F(CaminarTest, RutaDelServidorCercaSeUneLejosSalta) {
    Casillas cerca = {{6, 7}, {7, 7}, {8, 7}};  // nearest (6, 7): within 3 tiles
    m->caminar().seguir_ruta_del_servidor(cerca);
    EXPECT_FLOAT_EQ(pos().x, 5.0f);
    EXPECT_EQ(m->s.camino, cerca);
    Casillas lejos = {{20, 20}, {21, 20}};
    m->caminar().seguir_ruta_del_servidor(lejos);
    // The first tile is 15 away on both axes, so the hero is placed on it instead of walking
    // there. The route is still kept whole, that first tile included.
    EXPECT_FLOAT_EQ(pos().x, 20.0f);
    EXPECT_FLOAT_EQ(pos().z, 20.0f);
    EXPECT_EQ(m->s.camino, lejos);
}

TEST_F(CaminarTest, UnCaminoNuevoAMitadDePasoConservaLaCasillaQueEntra) {
    ASSERT_TRUE(m->caminar_a({10, 5}));
    andar(0.05);
    // After 0.05 s of 0.17 the hero is on the way into this tile, and the new route must begin
    // with it.
    glm::ivec2 entrando = m->s.camino.front();
    ASSERT_TRUE(m->caminar_a({5, 10}));
    EXPECT_EQ(m->s.camino.front(), entrando);
    glm::vec3 antes = pos();
    m->caminar().caminar(0.01);
    // One step of 0.01 s covers about 0.06 of a tile. Falling back to the centre of (5, 5) would
    // move the hero by roughly 0.29 and break the limit.
    EXPECT_LT(glm::length(pos() - antes), 0.2f);
}

TEST_F(CaminarTest, SinCaminoAUnaMetaInalcanzableNoPasaNada) {
    EXPECT_FALSE(m->caminar_a({5, 5}));  // the hero's own tile
    EXPECT_TRUE(m->s.camino.empty());
}

}  // namespace
