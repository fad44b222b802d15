// The exchange's glue driving the game's Canje on the recording canvas:
// offline records, the requests of its three tabs, what each failure asks
// again, the pet actions' texts, the player's zen of Ses in the pet tab, and
// the food group and tab switches of an opening.
#include "world/mundo/canje_mundo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "escena_mundo.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/pantallas/canje.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;
using velmora::Canje;
using velmora::CanjeMundo;

// A worn pet as api/canje.php "mascotas" gives it.
Valor mascotas_con(std::int64_t zen) {
    // The material list "pide" is empty, so the zen argument is the only thing that can keep the
    // level-up from being available.
    return Valor::de({{"ok", true},
                      {"mascotas", Valor::nueva_lista()},
                      {"mia", Valor::de({{"name", "Lobo"},
                                         {"nivel", 4},
                                         {"max", 10},
                                         {"da", Valor::de({{"hp", 4}})},
                                         {"da_luego", Valor::de({{"hp", 5}})},
                                         {"pide", Valor::nueva_lista()},
                                         {"zen", zen}})}});
}

// Tests either emit the panel's signals directly, to check what the glue sends, or press the drawn
// controls with pulsar, which also requires the panel to offer them.
class CanjeMundoTest : public prueba::EscenaMundo {
protected:
    Canje* panel() { return dynamic_cast<Canje*>(m->paneles().buscar(CanjeMundo::NOMBRE)); }
    void en_linea(std::vector<std::string> mas = {}) {
        // This answer with nothing but "ok" covers every action. A test that needs more registers
        // its own handler for the same path afterwards, and that one takes over.
        srv.responder("api/canje.php", [](const prueba::PeticionRecibida&) {
            return RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));
        });
        abrir_sin_mapa(true, std::move(mas));
        // The requests made by entering the game must be finished before the record is cleared.
        // Otherwise one of them could land in the list that the test reads by position.
        ASSERT_TRUE(respuestas([&] { return net->en_cola() == 0; }));
        srv.limpiar_recibidas();
    }
    // What api/canje.php was asked, in order.
    std::vector<std::string> acciones() {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas("api/canje.php")) r.push_back(q.campo("action"));
        return r;
    }
    bool quieto() {
        // Waits for the calls made through the panels to be answered. A reload sent because of an
        // answer may need a second wait, which is why some tests call this twice in a row.
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    std::string textos(Canje& c) { return prueba::textos_de(prueba::dibujar_en(c)); }
};

}  // namespace

TEST_F(CanjeMundoTest, SinServidorCadaSolapaRecibeUnRegistroVacio) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("canje"));
    Canje* c = panel();
    ASSERT_TRUE(c);
    ASSERT_EQ(m->canje_mundo().panel(), c);
    c->usar_grabador();
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(c->solapa, Canje::EXCELENTES);
    // With no server no answer will ever arrive, so the empty record has to end the loading state
    // by itself.
    EXPECT_FALSE(c->cargando());
    // The empty record carries no number of pieces, so this 5 is the panel's own default, and the
    // text "0 de 5" below is built with it.
    EXPECT_EQ(c->pide(), 5);
    EXPECT_NE(textos(*c).find("No tenés piezas excelentes de set en la bolsa."), std::string::npos);
    EXPECT_NE(textos(*c).find("Elegí 5 piezas (0 de 5)"), std::string::npos);
    const std::pair<int, const char*> solapas[] = {
        {Canje::MASCOTAS, "Para subir de nivel una mascota"},
        {Canje::TRUEQUES, "No hay trueques de este tipo."},
    };
    for (const auto& [solapa, texto] : solapas) {
        SCOPED_TRACE(solapa);
        ASSERT_TRUE(prueba::pulsar(*c, "solapa", solapa));
        EXPECT_FALSE(c->cargando());
        EXPECT_NE(textos(*c).find(texto), std::string::npos);
    }
    // These signals are emitted without a server. Neither may leave a waiting flag set, because no
    // answer would come to clear it and the panel would stay blocked.
    c->pedido_mascota.emitir("mat_buy", "pm_1");
    c->pedido_trueque.emitir("trocar", "7", 2);
    EXPECT_FALSE(c->cargando());
    EXPECT_FALSE(c->trocando());
    EXPECT_EQ(srv.cuantas("api/canje.php"), 0u);
}

TEST_F(CanjeMundoTest, LosCamposDeCadaAccion) {
    en_linea();
    m->canje_mundo().abrir();
    Canje* c = panel();
    ASSERT_TRUE(c);
    // Each request is answered before the next is emitted. That fixes the order, so q[0] is the
    // opening's status, q[1] the trade, q[2] the purchase, q[3] its reload and q[4] the swap.
    ASSERT_TRUE(quieto());
    c->pedido.emitir("trade", Valor::lista_de({11, 12}));
    ASSERT_TRUE(quieto());
    c->pedido_mascota.emitir("mat_buy", "pm_2");
    ASSERT_TRUE(quieto());
    c->pedido_trueque.emitir("trocar", "b3", 4);
    ASSERT_TRUE(quieto());
    const auto q = srv.recibidas("api/canje.php");
    ASSERT_GE(q.size(), 5u);
    // A list travels as one indexed field per element, so the ids 11 and 12 arrive as ids[0] and
    // ids[1].
    EXPECT_EQ(q[1].campo("ids[0]"), "11");
    EXPECT_EQ(q[1].campo("ids[1]"), "12");
    EXPECT_EQ(q[2].campo("pet"), "pm_2");
    // After a plain "ok" only the purchase asks for its tab again. The trade and the swap are
    // followed by no reload here, unlike when they fail.
    EXPECT_EQ(acciones(), (std::vector<std::string>{"status", "trade", "mat_buy", "mascotas", "trocar"}));
    EXPECT_EQ(q[4].campo("id"), "b3");
    EXPECT_EQ(q[4].campo("veces"), "4");
}

TEST_F(CanjeMundoTest, LoQueCadaFalloVuelveAPedir) {
    en_linea();
    m->canje_mundo().abrir();
    Canje* c = panel();
    ASSERT_TRUE(c);
    ASSERT_TRUE(quieto());
    srv.responder("api/canje.php", [](const prueba::PeticionRecibida& p) {
        // The two reloads "status" and "mascotas" succeed while everything else fails, "trueques"
        // included. The reload after a failed swap therefore fails as well.
        if (p.campo("action") == "status" || p.campo("action") == "mascotas")
            return RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));
        return RespuestaPrueba::fallo("err.no_zen");
    });
    struct Caso {
        const char* nombre;
        std::function<void()> apretar;
        // The complete list of requests expected for the case, beginning with the one that fails.
        std::vector<std::string> luego;
    };
    const Caso casos[] = {
        {"trade", [&] { c->pedido.emitir("trade", motor::Valor::lista_de({1})); }, {"trade", "status"}},
        {"mat_buy", [&] { c->pedido_mascota.emitir("mat_buy", "pm_1"); }, {"mat_buy", "mascotas"}},
        {"trocar", [&] { c->pedido_trueque.emitir("trocar", "1", 1); }, {"trocar", "trueques"}},
        {"trueques", [&] { c->pedido_trueque.emitir("trueques", "", 0); }, {"trueques"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        srv.limpiar_recibidas();
        // The panel is shared by all the cases and they all end in the same text, so a notice left
        // by the previous case would make the check below pass for nothing.
        c->aviso.clear();
        k.apretar();
        // The first wait covers the request that fails, the second the reload it sets off.
        ASSERT_TRUE(quieto());
        ASSERT_TRUE(quieto());
        // The "trueques" case expects a single request: a listing that fails is not asked again,
        // or a server that keeps failing would be asked without end.
        EXPECT_EQ(acciones(), k.luego);
        EXPECT_EQ(c->aviso, "Dinero insuficiente") << "the failure's text stays on the notice line";
        EXPECT_FALSE(c->cargando());
        EXPECT_FALSE(c->trocando());
    }
}

TEST_F(CanjeMundoTest, LoQueSeCompraSeCuentaEnElPanel) {
    en_linea();
    m->canje_mundo().abrir();
    Canje* c = panel();
    ASSERT_TRUE(c);
    c->usar_grabador();
    ASSERT_TRUE(quieto());
    srv.responder("api/canje.php", [](const prueba::PeticionRecibida& p) {
        const std::string a = p.campo("action");
        if (a == "mat_buy")
            return RespuestaPrueba::json(
                motor::Valor::de({{"ok", true}, {"mat", motor::Valor::de({{"qty", 3}, {"name", "Pluma de grifo"}})}}));
        if (a == "pet_up") return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"nivel", 4}}));
        // With zero zen and no materials asked, the level-up is available whatever the player
        // owns, so the press on "pet_up" below can succeed.
        return RespuestaPrueba::json(mascotas_con(0));
    });
    c->elegir_solapa(Canje::MASCOTAS);
    ASSERT_TRUE(quieto());
    srv.limpiar_recibidas();
    c->pedido_mascota.emitir("mat_buy", "pm_1");
    ASSERT_TRUE(quieto());
    ASSERT_TRUE(quieto());
    // The amount and the name both come from the answer's "mat". The reload that follows must not
    // wipe this line, which is why it is read after the second wait.
    EXPECT_EQ(c->aviso, "¡3 Pluma de grifo a tu bolsa! La mascota se arma con la Domadora.");
    // Pressing the control, instead of emitting the signal, works only because the tab already
    // holds the pet from the earlier "mascotas" answer.
    ASSERT_TRUE(prueba::pulsar(*c, "pet_up"));
    ASSERT_TRUE(quieto());
    ASSERT_TRUE(quieto());
    EXPECT_EQ(c->aviso, "¡Tu mascota subió al nivel 4!");
    EXPECT_EQ(acciones(), (std::vector<std::string>{"mat_buy", "mascotas", "pet_up", "mascotas"}));
    // This line is drawn from the reloaded "mascotas" record, which gives level 4 of 10, and not
    // from the level in the "pet_up" answer.
    EXPECT_NE(textos(*c).find("Tu Lobo · nivel 4 de 10"), std::string::npos) << "the tab shows the server's state";
}

// The pet tab weighs the zen asked against the player's zen as Ses holds it now.
TEST_F(CanjeMundoTest, ElZenDelJugadorDeSesHabilitaLaSubida) {
    en_linea();
    // Replaces the plain answer set by en_linea before the panel opens, so the pet's price of
    // 200000 is there from the first load.
    srv.responder("api/canje.php",
                  [](const prueba::PeticionRecibida&) { return RespuestaPrueba::json(mascotas_con(200000)); });
    ses->yo = Valor::de({{"id", 7}, {"name", "Derivud"}, {"zen", 150000}});
    m->canje_mundo().abrir();
    Canje* c = panel();
    ASSERT_TRUE(c);
    c->usar_grabador();
    c->elegir_solapa(Canje::MASCOTAS);
    ASSERT_TRUE(quieto());
    EXPECT_FALSE(prueba::pulsar(*c, "pet_up")) << "150.000 zen of 200.000";
    EXPECT_NE(textos(*c).find("Te faltan materiales"), std::string::npos);
    // Only the session changes here; the panel is neither reopened nor reloaded. A copy of the zen
    // taken at opening would still hold 150000 and refuse the press.
    ses->yo["zen"] = 250000;  // a snapshot brought more
    ASSERT_TRUE(prueba::pulsar(*c, "pet_up"));
    ASSERT_TRUE(quieto());
    const std::vector<std::string> a = acciones();
    ASSERT_GE(a.size(), 2u);
    // Only the last two requests are compared, so the check does not depend on what the opening
    // and the tab change asked before them.
    EXPECT_EQ(std::vector<std::string>(a.end() - 2, a.end()), (std::vector<std::string>{"pet_up", "mascotas"}));
}

TEST_F(CanjeMundoTest, LaComidaYLasSolapasDeLosInterruptores) {
    struct Caso {
        std::vector<std::string> args;
        bool comida;
        int solapa;
        const char* grupo;
        std::vector<std::string> acciones;
    };
    // An explicit tab beats the one the food flag would choose, yet the group stays "comida" and
    // its swaps are still loaded, as the first row shows. In the last row 9 is beyond the tabs and
    // ends on TRUEQUES, with the group "joyas" because the flag is off.
    const Caso casos[] = {
        {{"--solapa=1"}, true, Canje::MASCOTAS, "comida", {"mascotas", "status", "trueques"}},
        {{}, true, Canje::TRUEQUES, "comida", {"status", "trueques"}},
        {{"--solapa=9"}, false, Canje::TRUEQUES, "joyas", {"status", "trueques"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.args.empty() ? "comida" : k.args[0]);
        // Each row opens the game again, since the switches are given as start arguments.
        en_linea(k.args);
        // The flag has to be set before abrir, which uses it up: it reads false right afterwards,
        // so the next opening does not inherit the food group.
        m->canje_mundo().en_comida = k.comida;
        m->canje_mundo().abrir();
        Canje* c = panel();
        ASSERT_TRUE(c);
        EXPECT_FALSE(m->canje_mundo().en_comida);
        EXPECT_EQ(c->solapa, k.solapa);
        EXPECT_EQ(c->grupo(), k.grupo) << "a tab alone keeps the group";
        ASSERT_TRUE(quieto());
        std::vector<std::string> a = acciones();  // the channels answer in any order
        std::sort(a.begin(), a.end());
        EXPECT_EQ(a, k.acciones);
    }
}

TEST_F(CanjeMundoTest, ElCanjeDelJuegoSeAbreDesdeElMenu) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("canje"));
    auto* c = dynamic_cast<velmora::Canje*>(m->paneles().buscar(CanjeMundo::NOMBRE));
    ASSERT_TRUE(c) << "the game's own panel is plugged in";
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(c->solapa, velmora::Canje::EXCELENTES);
    // The test server is running even here, so a request sent by mistake would be counted.
    EXPECT_EQ(srv.cuantas("api/canje.php"), 0u);
}
