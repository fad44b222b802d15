// The cast styles of the classes other than the knight, by grade, with the
// grades taken from a catalogue served by the loopback game server: the
// spellblade's cross cuts, the warlord's strikes around the caster, the
// rune circles' motes and their turn by class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "apoyo/esperar.h"
#include "apoyo/servidor_juego.h"
#include "core/bus.h"
#include "core/catalogo/catalogo_guia.h"
#include "core/catalogo/elenco.h"
#include "core/cfg.h"
#include "motor/base/arbol.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/material.h"
#include "net/net.h"
#include "world/efectos/efectos.h"

using namespace velmora;
using motor::Valor;

namespace {

class Estilos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(srv.en_marcha());
        // Per class, one power at each slot that starts a grade: 1, 2, 5, 6, 8.
        srv.poner_guia(Valor::desde_json(R"({
            "classes":[{"id":2,"skills":["w_g1","w_g2","w_g3","w_g4","w_g5"]},
                       {"id":4,"skills":["g_g1","g_g2","g_g3","g_g4","g_g5"]},
                       {"id":5,"skills":["l_g1","l_g2","l_g3","l_g4","l_g5"]},
                       {"id":6,"skills":["s_g1","s_g2","s_g3","s_g4","s_g5"]}],
            "skills":{"w_g1":{"slot":1},"w_g2":{"slot":2},"w_g3":{"slot":5},"w_g4":{"slot":6},"w_g5":{"slot":8},
                      "g_g1":{"slot":1},"g_g2":{"slot":2},"g_g3":{"slot":5},"g_g4":{"slot":6},"g_g5":{"slot":8},
                      "l_g1":{"slot":1},"l_g2":{"slot":2},"l_g3":{"slot":5},"l_g4":{"slot":6},"l_g5":{"slot":8},
                      "s_g1":{"slot":1},"s_g2":{"slot":2},"s_g3":{"slot":5},"s_g4":{"slot":6},"s_g5":{"slot":8}}})"));
        cfg.servidor = srv.base();
        net.poner_cfg(&cfg);
        net.poner_bus(&bus);
        Elenco* el = arbol.registrar_global("Elenco", std::make_unique<Elenco>());
        el->guia_juego().poner_pedir(
            [this](std::string_view c, const Valor& d, ReplyCallback cb) { net.pedir(c, d, std::move(cb)); });
        bool listo = false;
        el->guia_juego().bajar_guia([&] { listo = true; });
        ASSERT_TRUE(prueba::esperar_hasta([&] { return listo; }, [&] { net.bombear(); }, 5.0));
        ASSERT_EQ(Efectos::grado_de("l_g5"), 5);
        e = static_cast<Efectos*>(arbol.raiz()->agregar(std::make_unique<Efectos>()));
        ASSERT_TRUE(e->material_base());
        e->sembrar(5);
        e->poner_nivel(Efectos::ALTA);
    }
    void vaciar() {
        for (int i = 0; i < 300; ++i) e->avanzar(0.02);
    }
    // The live layers of a shape, each as its mesh instance.
    std::vector<const Efectos::CapaViva*> con_forma(int forma) const {
        std::vector<const Efectos::CapaViva*> r;
        for (const auto& v : e->capas_vivas())
            if (v.mat->entero("forma", -1) == forma) r.push_back(&v);
        return r;
    }
    int lanzar(const char* id, int nivel, int forma) {
        e->poner_nivel(nivel);
        e->poder_lanzado(id, 1, {0, 0, 0}, {0, 0, -1}, "nova");
        const int n = static_cast<int>(con_forma(forma).size());
        vaciar();
        return n;
    }
    prueba::ServidorJuego srv;
    Cfg cfg;
    Bus bus;
    Net net;
    motor::Arbol arbol;
    Efectos* e = nullptr;
};

}  // namespace

TEST_F(Estilos, CountsOfEachStyleByGradeAndLevel) {
    struct Caso {
        const char* id;
        int nivel, forma, cuantas;
    };
    const Caso casos[] = {
        // cross: two cuts, a third from grade 3, the first alone at low
        {"g_g1", Efectos::ALTA, 8, 2},
        {"g_g2", Efectos::ALTA, 8, 2},
        {"g_g3", Efectos::ALTA, 8, 3},
        {"g_g5", Efectos::BAJA, 8, 1},
        // banner: strikes around the caster from grade 3 (g − 1 of them), none at low
        {"l_g2", Efectos::ALTA, 5, 0},
        {"l_g3", Efectos::ALTA, 5, 2},
        {"l_g5", Efectos::ALTA, 5, 4},
        {"l_g5", Efectos::BAJA, 5, 0},
        // rune: 2 + min(g, 4) motes (the class's sparks from grade 3 are shape 3 too)
        {"w_g1", Efectos::ALTA, 3, 3},
        {"w_g4", Efectos::ALTA, 3, 6 + 6},  // motes and the grade's cast sparks
        {"w_g5", Efectos::ALTA, 3, 6 + 9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.id) + " nivel " + std::to_string(c.nivel));
        EXPECT_EQ(lanzar(c.id, c.nivel, c.forma), c.cuantas);
    }
}

TEST_F(Estilos, TheBannersStrikesStandAtEvenTurnsAroundTheCaster) {
    for (auto [id, esperadas] : {std::pair{"l_g3", 2}, std::pair{"l_g5", 4}}) {
        SCOPED_TRACE(id);
        e->poder_lanzado(id, 1, {3, 0, 3}, {0, 0, -1}, "nova");
        const auto golpes = con_forma(5);
        ASSERT_EQ(static_cast<int>(golpes.size()), esperadas);
        for (std::size_t i = 0; i < golpes.size(); ++i) {
            const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(esperadas);
            const glm::vec3 p = golpes[i]->inst->posicion();
            EXPECT_NEAR(p.x, 3.0f + 1.4f * std::cos(a), 1e-4f);
            EXPECT_NEAR(p.z, 3.0f + 1.4f * std::sin(a), 1e-4f);
            EXPECT_NEAR(golpes[i]->t, -0.06 * static_cast<double>(i), 1e-6);
        }
        vaciar();
    }
}

TEST_F(Estilos, TheWizardsRunesTurnTheOtherWayFromTheSummoners) {
    // At grade 1 the summoner draws no sparks of its own: shape 3 is the motes alone.
    auto giros = [&](const char* id) {
        e->poder_lanzado(id, 1, {0, 0, 0}, {0, 0, -1}, "nova");
        std::vector<float> v;
        for (const auto* c : con_forma(3)) v.push_back(c->vueltas);
        const auto sigilos = con_forma(1);
        EXPECT_EQ(sigilos.size(), 1u);
        v.push_back(sigilos.empty() ? 0.0f : sigilos[0]->mat->real("gira", 0.0f));
        vaciar();
        return v;
    };
    const std::vector<float> mago = giros("w_g1"), invocador = giros("s_g1");
    ASSERT_EQ(mago.size(), 4u);
    ASSERT_EQ(invocador.size(), 4u);
    for (std::size_t i = 0; i < mago.size(); ++i) {
        EXPECT_GT(mago[i], 0.0f) << i;
        EXPECT_FLOAT_EQ(invocador[i], -mago[i]) << i;
    }
}
