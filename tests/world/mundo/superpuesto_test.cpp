// The layers over the world in the world scene: what each world build hands
// the minimap (actors, town NPCs, plants), the closed chat over the
// joystick, the overlay as the combat's duel state, and the layers hidden
// under the title screen and in the clean screenshot.
#include "world/mundo/superpuesto.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "escena_mundo.h"
#include "motor/dibujo2d/lienzo.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "ui/hud/cartel.h"
#include "ui/hud/chat.h"
#include "ui/hud/joystick.h"
#include "ui/hud/menu_lateral.h"
#include "ui/hud/minimapa.h"
#include "world/actores/entidades.h"
#include "world/entorno/plantas.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/titulo.h"

namespace {

using velmora::Minimapa;

class SuperpuestoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
        abrir_sin_mapa(false, {"--pos=30x30"});
    }
    velmora::Superpuesto& sp() { return m->superpuesto(); }
};

}  // namespace

TEST_F(SuperpuestoTest, ElMinimapaVeLosActoresYLasPlantas) {
    motor::Valor mapa = pasto(60, 60);
    mapa["npcs"] = motor::Valor::lista_de({motor::Valor::de({{"x", 32}, {"y", 30}, {"role", "smith"}})});
    m->armado().arrancar(mapa);
    Minimapa* mm = sp().minimapa();
    ASSERT_TRUE(mm);
    ASSERT_GT(mm->ancho(), 0) << "the picture of the new terrain";
    ASSERT_TRUE(mm->actores);
    // The offline test world's sample monsters are red or yellow dots at their server positions.
    const std::size_t bichos = m->actores().actores()->lista().size();
    ASSERT_GT(bichos, 0u);
    EXPECT_EQ(mm->actores().size(), bichos);
    // One marker for the map's NPC and one for each live monster (red 2.4, purple 3.0 or yellow 3.4).
    const std::vector<Minimapa::Marcador> l = mm->marcadores();
    const auto monstruos = std::count_if(l.begin(), l.end(), [](const Minimapa::Marcador& k) {
        return k.radio == 2.4f || k.radio == 3.0f || k.radio == 3.4f;
    });
    EXPECT_EQ(static_cast<std::size_t>(monstruos), bichos);
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const Minimapa::Marcador& k) { return k.radio == 3.2f; }), 1);

    // Plants: only those ready to gather.
    velmora::Plantas* pl = m->s.plantas;
    ASSERT_TRUE(pl);
    EXPECT_TRUE(mm->plantas().empty());
    pl->poner(motor::Valor::de({{"code", "hierba"},
                                {"name", "Hierba"},
                                {"pl", motor::Valor::lista_de({motor::Valor::lista_de({1, 20, 21, 0}),
                                                               motor::Valor::lista_de({2, 24, 25, 99999999})})}}),
              1000);
    const auto p = mm->plantas();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const auto& x) { return x.second; }), 1);
}

TEST_F(SuperpuestoTest, ElChatCerradoQuedaSobreElJoystick) {
    m->armado().arrancar(pasto(60, 60));
    velmora::Chat* chat = sp().chat();
    ASSERT_TRUE(chat && m->s.joystick);
    const float alto = m->s.joystick->alto_ocupado();
    ASSERT_GT(alto, 0.0f);
    chat->usar_grabador();
    prueba::grabado(*chat, {1280, 720});
    EXPECT_NEAR(chat->base(), 720.0f - 26.0f * chat->escala() - alto, 0.5f);
}

TEST_F(SuperpuestoTest, ElCombatePreguntaElDueloAlCartel) {
    EXPECT_EQ(m->actores().duelo(), static_cast<velmora::EstadoDuelo*>(sp().cartel()));
    EXPECT_EQ(m->actores().chat(), static_cast<velmora::AvisosChat*>(sp().chat()));
}

TEST_F(SuperpuestoTest, NadaDelJuegoBajoLaPortada) {
    m->armado().arrancar(pasto(60, 60));
    arbol.paso(0.016);
    ASSERT_TRUE(sp().menu()->visible());
    m->titulo().mostrar_portada();
    arbol.paso(0.016);
    EXPECT_FALSE(sp().menu()->visible());
    EXPECT_FALSE(sp().minimapa()->visible());
    EXPECT_FALSE(sp().cartel()->visible());
    EXPECT_FALSE(sp().chat()->visible());
    m->titulo().ocultar_portada();
    arbol.paso(0.016);
    EXPECT_TRUE(sp().menu()->visible());
    EXPECT_TRUE(sp().chat()->visible());
}
