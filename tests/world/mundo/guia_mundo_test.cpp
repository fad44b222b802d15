// The guide's and the town directory's openers in the scene: offline the
// guide opens at once with the sample record; the directory lists the map's
// NPCs from the hero, and its choice closes it.
#include <gtest/gtest.h>

#include "tests/world/mundo/escena_mundo.h"
#include "ui/pantallas/guia.h"
#include "ui/pantallas/lugares_ciudad.h"
#include "world/mundo/armado.h"
#include "world/mundo/guia_mundo.h"
#include "world/mundo/paneles.h"

using motor::Valor;

namespace {

class GuiaMundoTest : public prueba::EscenaMundo {};

TEST_F(GuiaMundoTest, GuiaYDirectorioSinServidor) {
    abrir_sin_mapa(false);
    Valor mapa = pasto(40, 40, "valle");
    mapa["npcs"] = Valor::desde_json(R"([{"id": 7, "role": "smith", "type": "shop", "x": 30, "y": 30},
                                         {"id": 8, "role": "warp", "type": "warp", "x": 12, "y": 12}])");
    m->armado().arrancar(mapa);
    ASSERT_TRUE(m->paneles().abrir("guia", "guia"));
    velmora::Guia* g = m->guia_mundo().guia();
    ASSERT_TRUE(g && g->visible());
    EXPECT_EQ(g->yo().ent("level"), 80);
    EXPECT_EQ(g->yo().ent("resets"), 2);
    velmora::Paneles::esconder(g);

    ASSERT_TRUE(m->paneles().abrir("lugares", "ciudad"));
    // The directory is one panel, whichever part opened it first.
    auto* l = dynamic_cast<velmora::LugaresCiudad*>(m->paneles().buscar("lugares"));
    ASSERT_TRUE(l && l->visible());
    ASSERT_GE(l->filas().size(), 2u + 18u) << "two here, the capital's other eighteen far";
    EXPECT_EQ(l->filas()[0].npc.ent("id"), 8) << "the nearest first";
    l->ir_pedido.emitir(l->filas()[0].npc);
    EXPECT_FALSE(l->visible());
    EXPECT_EQ(m->s.npc_destino, "8");
}

}  // namespace
