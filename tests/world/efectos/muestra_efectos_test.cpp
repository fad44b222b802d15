// The developer preview of --fx= and --poderes=: rounds in a row before the
// hero, again and again, and nothing once the hero is gone.
#include "world/efectos/muestra_efectos.h"

#include <gtest/gtest.h>

#include "core/catalogo/elenco.h"
#include "motor/base/arbol.h"
#include "motor/escena3d/instancia_malla.h"
#include "world/efectos/efectos.h"

using namespace velmora;

TEST(MuestraEfectos, RepiteLasRondasEnFilaDelanteDelHeroe) {
    motor::Arbol arbol;
    arbol.registrar_global("Elenco", std::make_unique<Elenco>())->poderes_de_prueba();
    auto* fx = static_cast<Efectos*>(arbol.raiz()->agregar(std::make_unique<Efectos>()));
    ASSERT_TRUE(fx->material_base());
    fx->poner_nivel(Efectos::BAJA);
    auto* heroe = static_cast<motor::Nodo3D*>(arbol.raiz()->agregar(std::make_unique<motor::Nodo3D>("heroe")));
    heroe->poner_posicion({10, 0, 10});
    auto* m = static_cast<MuestraEfectos*>(arbol.raiz()->agregar(std::make_unique<MuestraEfectos>(
        fx, heroe, std::vector<std::string>{"fire", "ice"}, std::vector<std::string>{}, 1)));
    arbol.paso(0.4);
    EXPECT_EQ(m->rondas(), 0);
    arbol.paso(0.2);
    EXPECT_EQ(m->rondas(), 1);
    // At the low level one layer a kind, 2.4 apart, 4 ahead.
    ASSERT_EQ(fx->capas_vivas().size(), 2u);
    EXPECT_NEAR(fx->capas_vivas()[0].inst->posicion().x, 10.0f - 1.2f, 1e-4f);
    EXPECT_NEAR(fx->capas_vivas()[1].inst->posicion().x, 10.0f + 1.2f, 1e-4f);
    EXPECT_NEAR(fx->capas_vivas()[0].inst->posicion().z, 10.0f - 4.0f, 1e-4f);
    for (int i = 0; i < 23; ++i) arbol.paso(0.1);
    EXPECT_EQ(m->rondas(), 2);
    heroe->liberar();
    for (int i = 0; i < 30; ++i) arbol.paso(0.1);
    EXPECT_EQ(m->rondas(), 2);
}

TEST(MuestraEfectos, LosPoderesLanzanEImpactan) {
    motor::Arbol arbol;
    arbol.registrar_global("Elenco", std::make_unique<Elenco>())->poderes_de_prueba();
    auto* fx = static_cast<Efectos*>(arbol.raiz()->agregar(std::make_unique<Efectos>()));
    fx->poner_nivel(Efectos::ALTA);
    motor::Nodo3D heroe("heroe");
    MuestraEfectos m(fx, &heroe, {}, {"k_judgment", "k_vigor"}, 1);
    m.mostrar();
    // k_judgment: cast and impact with its falling beam; k_vigor (a strengthening power): its aura.
    EXPECT_GT(fx->capas_vivas().size(), 20u);
    EXPECT_EQ(m.rondas(), 1);
}
