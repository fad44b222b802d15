// The underwater ambience: the sea floor's meshes, counts by graphics tier,
// nothing moving without a hero, schools jumping back near a hero that
// swam away, the fish's scales, and the mouth and wake bubbles following
// the drowning and swimming state.
#include "world/entorno/submarino.h"

#include <gtest/gtest.h>

#include <memory>

#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/particulas.h"

using velmora::Submarino;

namespace {

std::size_t triangulos(const motor::Malla& m) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < m.num_superficies(); ++i) n += m.arreglos(i).num_triangulos();
    return n;
}

struct Mar {
    motor::Nodo3D raiz{"raiz"};
    motor::Nodo3D* heroe = raiz.crear<motor::Nodo3D>("heroe");
    Submarino* s = nullptr;
    bool ahogo = false, nado = false;
    explicit Mar(int nivel) {
        auto sub = std::make_unique<Submarino>();
        sub->nivel_grafico = [nivel] { return nivel; };
        sub->poner_arte(nullptr);
        sub->ahogandose = [this] { return ahogo; };
        sub->nadando = [this] { return nado; };
        sub->heroe = motor::Ref<motor::Nodo3D>(heroe);
        s = static_cast<Submarino*>(raiz.agregar(std::move(sub)));
        s->construir();
    }
};

float escala(const motor::MallaInstanciada& m, std::size_t i) {
    return glm::length(glm::vec3(m.transformacion_instancia(i)[1]));
}

}  // namespace

TEST(Submarino, TheSeaFloorMeshes) {
    EXPECT_EQ(triangulos(*Submarino::malla_pez()), 10u);     // eight body faces, the fin twice
    EXPECT_EQ(triangulos(*Submarino::malla_alga()), 42u);    // three ribbons of seven segments
    EXPECT_EQ(triangulos(*Submarino::malla_coral()), 144u);  // eight tubes of six sides, three triangles a side
    const motor::CajaEjes c = Submarino::malla_alga()->arreglos(0).caja();
    EXPECT_NEAR(c.max.y, 2.2f + 0.9f, 1e-4f);
    EXPECT_NEAR(c.min.y, 0.0f, 1e-4f);
    EXPECT_EQ(Submarino::malla_de("sub_coral") != nullptr, true);
    EXPECT_EQ(Submarino::malla_de("sub_otra"), nullptr);
    EXPECT_EQ(Submarino::material_alga(), Submarino::material_alga());
}

TEST(Submarino, CountsByTier) {
    Mar baja(0), alta(2);
    EXPECT_EQ(baja.s->cardumenes().size(), 3u);
    EXPECT_EQ(baja.s->peces()->cuenta(), 33u);
    EXPECT_TRUE(baja.s->rayos().empty());
    EXPECT_EQ(baja.s->burbujas(0)->ajustes().cantidad, 24);
    EXPECT_EQ(alta.s->cardumenes().size(), 5u);
    EXPECT_EQ(alta.s->peces()->cuenta(), 55u);
    EXPECT_EQ(alta.s->rayos().size(), 5u);
    EXPECT_EQ(alta.s->burbujas(0)->ajustes().cantidad, 60);
    EXPECT_EQ(alta.s->burbujas(2)->ajustes().cantidad, 12);
}

TEST(Submarino, FishFollowTheHeroAndNothingMovesWithoutOne) {
    Mar m(1);
    m.s->avanzar(0.1);
    for (const auto& k : m.s->cardumenes()) {
        EXPECT_TRUE(k.puesto);
        EXPECT_LE(glm::length(k.centro - m.heroe->posicion()), 10.0f * 1.4143f + 0.01f);
    }
    EXPECT_NEAR(escala(*m.s->peces(), 0), 0.55f, 1e-4f);
    EXPECT_NEAR(escala(*m.s->peces(), 10), 0.75f, 1e-4f);
    // The hero is moved far away: every school reappears within 10 units of it.
    m.heroe->poner_posicion({200, 0, 200});
    m.s->avanzar(0.1);
    for (const auto& k : m.s->cardumenes()) {
        EXPECT_LE(std::abs(k.centro.x - 200.0f), 10.01f);
        EXPECT_LE(std::abs(k.centro.z - 200.0f), 10.01f);
    }
    EXPECT_NEAR(m.s->burbujas(0)->posicion().x, 200.0f, 1e-4f);
    // Without a hero nothing moves.
    const glm::vec3 antes = m.s->cardumenes()[0].centro;
    m.raiz.soltar(m.heroe);
    m.s->avanzar(1.0);
    EXPECT_EQ(m.s->cardumenes()[0].centro, antes);
}

TEST(Submarino, MouthAndWakeBubblesFollowTheHerosState) {
    Mar m(1);
    m.s->avanzar(0.1);
    EXPECT_TRUE(m.s->burbujas(0)->emitiendo());
    EXPECT_FALSE(m.s->burbujas(1)->emitiendo());
    EXPECT_FALSE(m.s->burbujas(2)->emitiendo());
    m.ahogo = true;
    m.s->avanzar(0.1);
    EXPECT_TRUE(m.s->burbujas(1)->emitiendo());
    m.ahogo = false;
    m.nado = true;
    m.s->avanzar(0.1);
    EXPECT_FALSE(m.s->burbujas(1)->emitiendo());
    EXPECT_TRUE(m.s->burbujas(2)->emitiendo());
    EXPECT_NEAR(m.s->burbujas(1)->posicion().y, m.heroe->posicion().y + 1.6f, 1e-5f);
}
