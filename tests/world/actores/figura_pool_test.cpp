// Figures reused through the node pools as the snapshot actors do it: built
// once per model under "fig:<model>", parked switched off, taken back and
// reset, with nothing of the last actor's look, equipment or state left.
#include <gtest/gtest.h>

#include "core/pool.h"
#include "humano_prueba.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/figura.h"

using namespace velmora;
using prueba::OpcionesModelo;

namespace {

class FiguraPool : public ::testing::Test {
protected:
    void SetUp() override {
        OpcionesModelo anim;
        anim.clips = {"reposo", "caminar", "correr", "nadar", "golpe", "dolor"};
        prueba::escribir_modelo(tmp, "models/anim_humano.glb", anim);
        prueba::escribir_modelo(tmp, "models/pj_prueba.glb", OpcionesModelo{});
        OpcionesModelo arma;
        arma.con_piel = false;
        arma.materiales = {"metal_hoja"};
        arma.tamano_caja = 0.2f;
        for (const char* n : {"arma_espada", "ala_pluma", "acc_sombrero"})
            prueba::escribir_modelo(tmp, std::string("models/") + n + ".glb", arma);
        prueba::copiar_shaders(tmp, motor::Recursos::raiz_por_defecto());
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
        motor::Modelo::vaciar_cache();
        BibliotecaHumana::reiniciar();
        pool.registrar("fig:pj_prueba", [this] {
            ++hechas;
            auto f = std::make_unique<Figura>();
            f->montar_nombre("pj_prueba", "criatura");
            for (const char* c : {"reposo", "caminar", "correr", "nadar"}) f->en_bucle(c, true);
            return std::unique_ptr<motor::Nodo>(std::move(f));
        });
    }
    void TearDown() override {
        BibliotecaHumana::reiniciar();
        motor::Modelo::vaciar_cache();
        motor::Recursos::global().usar_raiz("");
    }
    // Takes a figure as the snapshot actors do: under `mundo`, switched on, reset.
    Figura* sacar() {
        auto* f = dynamic_cast<Figura*>(pool.sacar("fig:pj_prueba"));
        if (!f) return nullptr;
        mundo.agregar(f->padre()->soltar(f));
        f->poner_visible(true);
        f->poner_proceso(true);
        f->reiniciar();
        f->tinte(motor::Color(1, 1, 1));
        f->reiniciar_anim();
        f->animar("reposo");
        f->dorar(false);
        return f;
    }
    CarpetaTemporal tmp{"velmora-figura-pool"};
    Pool pool;
    motor::Nodo3D mundo{"mundo"};
    int hechas = 0;
};

TEST_F(FiguraPool, UnaFiguraGuardadaVuelveLimpia) {
    Figura* f = sacar();
    ASSERT_TRUE(f);
    EXPECT_EQ(hechas, 1);
    ASSERT_FALSE(f->materiales().empty());
    const glm::vec4 tinte_limpio = f->materiales()[0]->vec4("tinte");

    // The last actor: armed, winged, with a hat, golden, red, hit, running fast.
    f->equipar("arma", "arma_espada", motor::Color(1, 0, 0));
    f->equipar("alas", "ala_pluma");
    f->poner_accesorio("acc_sombrero", "Head", motor::Color(0, 1, 0));
    f->dorar(true);
    f->tinte(motor::Color(1, 0, 0));
    f->golpear(false);
    f->animar("correr");
    f->ritmo_paso(8.0);
    f->mirar_hacia({1, 0, 0});
    f->procesar(0.05);

    // Parked as a player's figure is: equipment off, then into the bag.
    f->desequipar_todo();
    pool.guardar("fig:pj_prueba", motor::Ref<motor::Nodo>(f));
    EXPECT_EQ(pool.parqueados("fig:pj_prueba"), 1u);
    EXPECT_EQ(f->padre(), pool.guardadero());
    EXPECT_FALSE(f->visible());
    EXPECT_FALSE(f->procesa());

    // The next actor of this model gets the same figure, not a new build.
    Figura* g = sacar();
    EXPECT_EQ(g, f);
    EXPECT_EQ(hechas, 1);
    EXPECT_EQ(pool.parqueados("fig:pj_prueba"), 0u);
    EXPECT_EQ(g->padre(), &mundo);
    for (const char* r : {"arma", "alas", "accesorio", "escudo"}) EXPECT_EQ(g->equipo(r), nullptr) << r;
    EXPECT_EQ(g->anim_actual, "reposo");
    EXPECT_EQ(g->destello_golpe(), 0.0);
    EXPECT_FALSE(g->girando());
    EXPECT_EQ(g->animador->velocidad(), 1.0);
    for (const auto& m : g->materiales()) {
        EXPECT_EQ(m->real("golpe"), 0.0f);
        EXPECT_EQ(m->real("metal"), 0.0f) << "sin dorado";
        EXPECT_EQ(m->real("emision_fuerza"), 0.0f);
    }
    EXPECT_EQ(g->materiales()[0]->vec4("tinte"), tinte_limpio);

    // A second actor while the first is out gets a new figure of its own.
    Figura* h = sacar();
    ASSERT_TRUE(h);
    EXPECT_NE(h, g);
    EXPECT_EQ(hechas, 2);
}

}  // namespace
