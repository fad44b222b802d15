// The power and level-up shows and the powers' signature extras: layers by
// class style, grade and graphics level, extras in the right phase, and the
// summons they start. The grades come from the offline test skills of class 1
// (k_strike slot 1 ... k_sun slot 9).
#include <gtest/gtest.h>

#include <set>

#include "core/catalogo/elenco.h"
#include "motor/base/arbol.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/material.h"
#include "world/efectos/efectos.h"
#include "world/efectos/invocaciones.h"

using namespace velmora;

namespace {

class Espectaculos : public ::testing::Test {
protected:
    void SetUp() override {
        arbol.registrar_global("Elenco", std::make_unique<Elenco>())->poderes_de_prueba();
        e = static_cast<Efectos*>(arbol.raiz()->agregar(std::make_unique<Efectos>()));
        ASSERT_TRUE(e->armado());
        ASSERT_TRUE(e->material_base());
        e->sembrar(11);
        e->poner_nivel(Efectos::ALTA);
    }
    void vaciar() {
        for (int i = 0; i < 300; ++i) e->avanzar(0.02);
    }
    int con_forma(int forma) const {
        int n = 0;
        for (const auto& v : e->capas_vivas()) n += v.mat->entero("forma", -1) == forma;
        return n;
    }
    std::size_t capas() const { return e->capas_vivas().size(); }
    motor::Arbol arbol;
    Efectos* e = nullptr;
};

TEST_F(Espectaculos, GradosYClases) {
    EXPECT_EQ(Efectos::grado_de("k_strike"), 1);
    EXPECT_EQ(Efectos::grado_de("k_whirl"), 2);
    EXPECT_EQ(Efectos::grado_de("k_earth"), 3);
    EXPECT_EQ(Efectos::grado_de("k_execute"), 4);
    EXPECT_EQ(Efectos::grado_de("k_sun"), 5);
    EXPECT_EQ(Efectos::grado_de("x_nada"), 1);
    EXPECT_EQ(Efectos::clase_de("s_void", 2), 6);
    EXPECT_EQ(Efectos::clase_de("m_lotus", 2), 7);
    EXPECT_EQ(Efectos::clase_de("zz", 4), 4);
    EXPECT_EQ(Efectos::estilo_de(9).estilo, "medialuna");
    EXPECT_EQ(Efectos::estilo_de(6).estilo, "runa");
}

TEST_F(Espectaculos, ElImpactoCreceConElGrado) {
    // k_sun, grade 5: holy (4 layers, a light), burst and light, second
    // burst, ring, 14 sparks, column, sphere shell.
    e->poder_impacto("k_sun", 1, "holy", {0, 0, 0}, 1.0f, {0, 0, -2}, 0.0f, true);
    EXPECT_EQ(capas(), 23u);
    EXPECT_EQ(con_forma(3), 14);
    EXPECT_EQ(con_forma(6), 1);
    EXPECT_EQ(e->luces_vivas().size(), 2u);
    vaciar();
    e->poner_nivel(Efectos::MEDIA);
    e->poder_impacto("k_sun", 1, "holy", {0, 0, 0}, 1.0f, {0, 0, -2}, 0.0f, true);
    EXPECT_EQ(con_forma(3), 7);
    EXPECT_TRUE(e->luces_vivas().empty());
    vaciar();
    // A power the catalogue lacks: grade 1, the kind's effect, one burst, one light.
    e->poner_nivel(Efectos::ALTA);
    e->poder_impacto("x_nada", 1, "holy", {0, 0, 0}, 1.0f, {0, 0, -2}, 0.0f, true);
    EXPECT_EQ(capas(), 5u);
    EXPECT_EQ(e->luces_vivas().size(), 2u);
    vaciar();
    // Not the first target: the kind's effect alone, grown by the grade.
    e->poder_impacto("k_sun", 1, "holy", {0, 0, 0}, 1.0f, {0, 0, -2}, 0.3f, false);
    EXPECT_EQ(capas(), 4u);
    EXPECT_NEAR(e->capas_vivas()[0].inst->escala().y, 0.75f * 1.4f, 1e-5f);
    EXPECT_NEAR(e->capas_vivas()[0].t, -0.3, 1e-6);
}

TEST_F(Espectaculos, LosCortesDeLaMedialuna) {
    struct Caso {
        const char* id;
        int nivel, estelas;
    };
    const Caso casos[] = {{"k_strike", Efectos::ALTA, 1}, {"k_whirl", Efectos::ALTA, 2}, {"k_whirl", Efectos::BAJA, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        e->poner_nivel(c.nivel);
        e->poder_lanzado(c.id, 1, {0, 0, 0}, {0, 0, -1}, "slash");
        EXPECT_EQ(con_forma(8), c.estelas);
        vaciar();
    }
    // Grade 5 at the medium level: 9 cast sparks halved.
    e->poner_nivel(Efectos::MEDIA);
    e->poder_lanzado("k_sun", 1, {0, 0, 0}, {0, 0, -1}, "holy");
    EXPECT_EQ(con_forma(3), 4);
}

TEST_F(Espectaculos, ElAuraNoDependeDelGrado) {
    e->poder_aura("k_strike", 1, {0, 0, 0});
    const std::size_t uno = capas();
    std::multiset<int> formas_uno;
    for (const auto& v : e->capas_vivas()) formas_uno.insert(v.mat->entero("forma"));
    vaciar();
    e->poder_aura("k_whirl", 1, {0, 0, 0});
    std::multiset<int> formas_dos;
    for (const auto& v : e->capas_vivas()) formas_dos.insert(v.mat->entero("forma"));
    EXPECT_EQ(capas(), uno);
    EXPECT_EQ(formas_uno, formas_dos);
    // 3 rings, shell, 8 sparks, 4 motes, burst.
    EXPECT_EQ(uno, 17u);
}

TEST_F(Espectaculos, SubirDeNivelPorEtapa) {
    auto contar = [&](int evo) {
        e->subir_nivel({0, 0, 0}, evo);
        const std::size_t n = capas();
        vaciar();
        return n;
    };
    EXPECT_EQ(contar(7), contar(3));
    EXPECT_EQ(contar(-1), contar(0));
    e->poner_nivel(Efectos::BAJA);
    // Low: column, ring, 3 rising rings; stage 2: two strikes, orb and halo, ring.
    EXPECT_EQ(contar(2), 10u);
    EXPECT_EQ(contar(1), 9u);
}

TEST_F(Espectaculos, CadaPoderDibujaSusExtrasEnSuFase) {
    e->precalentar(6);
    vaciar();
    const char* ids[] = {"s_spirit",  "s_curse",  "s_drain",  "s_swarm",   "s_pact",   "s_abyss", "s_souls",
                         "s_requiem", "s_void",   "m_dragon", "m_tiger",   "m_kick",   "m_lotus", "m_hundred",
                         "m_heaven",  "l_dragon", "l_legion", "l_emperor", "l_meteor", "k_dawn",  "k_judgment",
                         "k_sun",     "w_comet",  "w_meteor", "w_prism",   "w_cosmos", "w_chain", "w_shield",
                         "a_moon",    "a_stars",  "a_rain",   "a_storm",   "a_hunt",   "a_bless", "g_blades",
                         "g_eclipse", "g_runes",  "g_storm",  "g_void"};
    std::set<std::string> con_extras;
    for (const char* id : ids)
        for (const char* fase : {"lanza", "golpe"}) {
            SCOPED_TRACE(std::string(id) + " " + fase);
            e->tema(id, fase, {0, 0, 0}, {0, 0, -4}, 0.1f);
            const bool algo = capas() > 0 || !e->invocaciones().vivas().empty();
            EXPECT_EQ(algo, Efectos::tiene_tema(id, fase));
            if (algo) con_extras.insert(id);
            vaciar();
        }
    EXPECT_EQ(con_extras.size(), 39u);
    e->tema("k_strike", "lanza", {0, 0, 0}, {0, 0, -4});
    e->tema("k_strike", "golpe", {0, 0, 0}, {0, 0, -4});
    e->tema("s_requiem", "otra", {0, 0, 0}, {0, 0, -4});
    EXPECT_EQ(capas(), 0u);
}

TEST_F(Espectaculos, ExtrasSenalados) {
    e->precalentar(6);
    vaciar();
    // s_requiem: three wolves on the cast, sparks on the impact.
    e->tema("s_requiem", "lanza", {0, 0, 0}, {0, 0, -4});
    EXPECT_EQ(e->invocaciones().vivas().size(), 3u);
    EXPECT_EQ(capas(), 0u);
    vaciar();
    e->tema("s_requiem", "golpe", {0, 0, 0}, {0, 0, -4}, 0.1f);
    EXPECT_EQ(con_forma(3), 12);
    EXPECT_TRUE(e->invocaciones().vivas().empty());
    vaciar();
    // s_void: ravens from below the target back to the caster, 0.2 s late.
    e->tema("s_void", "lanza", {0, 0, 0}, {0, 0, -4});
    ASSERT_EQ(e->invocaciones().vivas().size(), 3u);
    const auto& cuervo = e->invocaciones().vivas()[1];
    EXPECT_NEAR(cuervo.p0.z, -4.0f - 0.4f, 1e-4f);
    EXPECT_NEAR(cuervo.p0.y, -0.5f, 1e-4f);
    EXPECT_NEAR(cuervo.t, -0.27, 1e-6);
    vaciar();
    // w_comet with an impact delay of 0.1: the rain starts at once.
    e->tema("w_comet", "golpe", {0, 0, 0}, {0, 0, -4}, 0.1f);
    ASSERT_EQ(capas(), 6u);
    for (const auto& v : e->capas_vivas()) {
        EXPECT_LE(v.t, 0.0);
        EXPECT_GE(v.t, -0.45);
    }
    vaciar();
    // The aura of a summoning power sends its summon along (0, 0, -1).
    e->poder_aura("a_hunt", 3, {5, 0, 5});
    ASSERT_EQ(e->invocaciones().vivas().size(), 1u);
    EXPECT_NEAR(e->invocaciones().vivas()[0].p1.z, 3.0f, 1e-4f);
    vaciar();
    // Low level: m_hundred 3 blows, s_drain nothing, one copy of a summons.
    e->poner_nivel(Efectos::BAJA);
    e->tema("m_hundred", "golpe", {0, 0, 0}, {0, 0, -4});
    EXPECT_EQ(con_forma(4), 3);
    vaciar();
    e->tema("s_drain", "golpe", {0, 0, 0}, {0, 0, -4});
    EXPECT_EQ(capas(), 0u);
    e->tema("s_swarm", "lanza", {0, 0, 0}, {0, 0, -4});
    EXPECT_EQ(e->invocaciones().vivas().size(), 1u);
}

TEST_F(Espectaculos, ElLanzamientoSinObjetivoApuntaCuatroAdelante) {
    e->precalentar(7);
    vaciar();
    e->poder_lanzado("m_dragon", 7, {1, 0, 1}, {0, 0, 0}, "fire");
    ASSERT_EQ(e->invocaciones().vivas().size(), 1u);
    EXPECT_NEAR(e->invocaciones().vivas()[0].p1.z, 1.0f - 4.0f, 1e-4f);
    EXPECT_NEAR(e->invocaciones().vivas()[0].p1.x, 1.0f, 1e-4f);
}

}  // namespace
