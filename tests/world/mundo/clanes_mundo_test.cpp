// The founding form's and the wars panel's glue against the loopback game
// server: the status asked first from the side menu, the clan NPC the
// founding needs, one founding at a time, and the wars reloaded after an action.
#include "world/mundo/clanes_mundo.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "motor/dibujo2d/campo_texto.h"
#include "ui/pantallas/clan_nuevo.h"
#include "ui/pantallas/guerras.h"
#include "world/mundo/muestras.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;

class ClanesMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        // Status is the sample clan with its own requirements and id, wars is a bare list, and any
        // other action gets the member respuesta, read at the time of the request, so a test can
        // change it after SetUp.
        srv.responder("api/clan.php", [this](const prueba::PeticionRecibida& p) {
            if (p.campo("action") == "status") {
                Valor c = velmora::Muestras::clan();
                // These differ from the 1 and 500000 the form shows by default, so a form that had
                // asked the server would be noticed.
                c["req"] = Valor::de({{"create_resets", 3}, {"create_zen", 700000}});
                c["clan"]["id"] = 6;
                c["ok"] = true;
                return RespuestaPrueba::json(c);
            }
            if (p.campo("action") == "wars") return RespuestaPrueba::json(Valor::de({{"ok", true}, {"rank", 2}}));
            return RespuestaPrueba::json(respuesta);
        });
        abrir_en_linea();
        srv.limpiar_recibidas();
    }
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    std::vector<std::string> acciones() {
        std::vector<std::string> r;
        for (const auto& p : srv.recibidas("api/clan.php")) r.push_back(p.campo("action"));
        return r;
    }
    Valor respuesta = Valor::de({{"ok", true}});
};

TEST_F(ClanesMundoTest, FundarDesdeElMenuMuestraLosRequisitosDeSiempre) {
    ASSERT_TRUE(m->rutas().menu("fundar"));
    velmora::ClanNuevo* f = m->clanes_mundo().fundar();
    // Checked before any answer is waited for: the form may not depend on a request to appear.
    ASSERT_TRUE(f && f->visible()) << "at once, without asking";
    EXPECT_EQ(f->resets_pide, 1);
    EXPECT_EQ(f->zen_pide, 500000);
    ASSERT_TRUE(quieto());
    EXPECT_TRUE(acciones().empty());
}

TEST_F(ClanesMundoTest, SinNpcDelClanNoSeMandaNada) {
    m->clanes_mundo().abrir_fundar(Valor::nuevo_dic());
    velmora::ClanNuevo* f = m->clanes_mundo().fundar();
    f->fundar_pedido.emitir("Lobos", "LOB", "#e0b84f");
    // With no clan NPC to found at, the form explains where to go and the request is dropped
    // before it reaches the server.
    EXPECT_TRUE(acciones().empty());
    EXPECT_EQ(f->aviso, velmora::Textos::uno()->t("clan.create_where"));

    const glm::vec3 h = m->pos_heroe();
    // The NPC is placed three tiles from the hero, wherever the hero stands. Its id, 31, is what
    // the founding must send as "npc".
    m->s.mapa["npcs"] =
        Valor::lista_de({Valor::de({{"id", 31}, {"x", h.x + 3}, {"y", h.z}, {"role", "clan"}, {"type", "clan"}})});
    srv.retener(true);
    f->fundar_pedido.emitir("Lobos", "LOB", "#e0b84f");
    // The first founding is still held by the server, so this one has to be ignored; otherwise two
    // requests would arrive.
    f->fundar_pedido.emitir("Lobos", "LOB", "#e0b84f");
    EXPECT_TRUE(f->esperando());
    ASSERT_TRUE(respuestas([&] { return srv.retenidas() == 1; }));
    // Stop holding first, then release the one answer, so nothing sent afterwards gets stuck.
    srv.retener(false);
    srv.soltar(1);
    ASSERT_TRUE(quieto());
    const auto r = srv.recibidas("api/clan.php");
    ASSERT_EQ(r.size(), 1u) << "one founding, however many taps";
    EXPECT_EQ(r[0].campo("action"), "create");
    EXPECT_EQ(r[0].campo("name"), "Lobos");
    EXPECT_EQ(r[0].campo("tag"), "LOB");
    EXPECT_EQ(r[0].campo("color"), "#e0b84f");
    EXPECT_EQ(r[0].campo("npc"), "31");
    // Success closes the form and also ends the waiting state, so it can be used again when it is
    // next opened.
    EXPECT_FALSE(f->visible());
    EXPECT_FALSE(f->esperando());
}

TEST_F(ClanesMundoTest, GuerrasDesdeElMenuConElIdDelClanYRecargaTrasDeclarar) {
    ASSERT_TRUE(m->rutas().menu("guerras"));
    ASSERT_TRUE(quieto());
    velmora::Guerras* g = m->clanes_mundo().guerras();
    ASSERT_TRUE(g && g->visible());
    // The 6 can only come from the status answer, because the "wars" answer carries no clan id.
    // That is why the opening needs both requests.
    EXPECT_EQ(g->mi_clan, 6);
    EXPECT_FALSE(g->cargando());
    srv.limpiar_recibidas();
    g->pedido.emitir("war_declare", Valor(2));
    ASSERT_TRUE(quieto());
    // The declaration's own answer has no list of wars, so the panel asks for them again to show
    // the new one.
    EXPECT_EQ(acciones(), (std::vector<std::string>{"war_declare", "wars"}));
    EXPECT_EQ(srv.recibidas("api/clan.php")[0].campo("clan"), "2");
    srv.limpiar_recibidas();
    g->pedido.emitir("cancel", Valor(8));
    ASSERT_TRUE(quieto());
    // A cancel sends its name in "how" and the number as "war", whereas a declaration sends its
    // number as "clan". Mixing them up would point the action at the wrong thing.
    EXPECT_EQ(srv.recibidas("api/clan.php")[0].campo("how"), "cancel");
    EXPECT_EQ(srv.recibidas("api/clan.php")[0].campo("war"), "8");
}

}  // namespace
