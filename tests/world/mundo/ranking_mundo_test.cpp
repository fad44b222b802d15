// The ranking's glue driving the game's Ranking on the recording canvas: the
// toggling opener, the offline sample, the request and its failure.
#include "world/mundo/ranking_mundo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "escena_mundo.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/pantallas/ranking.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using prueba::RespuestaPrueba;
using velmora::Ranking;

class RankingMundoTest : public prueba::EscenaMundo {
protected:
    // The base scene is set up first, then the sound recorder is made anew for each test, so that
    // aperturas() starts from zero. TearDown lets the recorder go before the next test makes its
    // own.
    void SetUp() override {
        EscenaMundo::SetUp();
        sonidos_panel.emplace();
    }
    void TearDown() override { sonidos_panel.reset(); }
    // Looked up by name at each call and cast to the type, so it is null until the opener has made
    // the panel. The first test relies on that null.
    Ranking* panel() { return dynamic_cast<Ranking*>(m->paneles().buscar(velmora::RankingMundo::NOMBRE)); }
    void oir() {
        m->paneles().sonido = [this](const std::string& n, double) { sonidos.push_back(n); };
    }
    // Counts by the sound's name alone, the first of each recorded pair, so a closing sound or any
    // other does not raise the number.
    int aperturas() const {
        return static_cast<int>(std::count_if(sonidos_panel->oidos.begin(), sonidos_panel->oidos.end(),
                                              [](const auto& o) { return o.first == "abrir"; }));
    }
    std::optional<prueba::SonidosPanel> sonidos_panel;  // the panel's own sounds
    std::vector<std::string> sonidos;                   // the registry's
};

}  // namespace

TEST_F(RankingMundoTest, SinServidorMuestraLaTablaDePruebaYSeCierraConLaMismaTecla) {
    abrir_sin_mapa(false);
    oir();
    EXPECT_FALSE(panel()) << "made on first opening";
    ASSERT_TRUE(m->rutas().menu("ranking"));
    Ranking* r = panel();
    ASSERT_TRUE(r);
    EXPECT_EQ(m->ranking_mundo().panel(), r);
    EXPECT_TRUE(r->visible());
    EXPECT_EQ(r->mi_nombre(), "Derivud");
    EXPECT_FALSE(r->cargando());
    EXPECT_EQ(r->filas().tam(), 12u);
    EXPECT_TRUE(m->paneles().otra_ventana_abierta());
    EXPECT_TRUE(m->paneles().nuevas().empty()) << "an own-frame panel";

    // The opener toggles: the second press hides it without a sound.
    ASSERT_TRUE(m->rutas().menu("ranking"));
    EXPECT_FALSE(r->visible());
    // Still one after two presses: the first opened the panel and sounded, the second hid it. The
    // third press brings the count to two.
    EXPECT_EQ(aperturas(), 1);
    EXPECT_TRUE(sonidos.empty());
    ASSERT_TRUE(m->rutas().menu("ranking"));
    EXPECT_EQ(aperturas(), 2);
    EXPECT_EQ(panel(), r) << "one panel for the scene";
    // Closing by the panel's own signal, unlike the toggle, does sound, and through the registry:
    // this is the one entry expected in sonidos.
    r->cerrar_pedido.emitir();
    EXPECT_FALSE(r->visible());
    EXPECT_EQ(sonidos, std::vector<std::string>{"cerrar"});
    EXPECT_EQ(srv.cuantas("api/ranking.php"), 0u);
}

TEST_F(RankingMundoTest, EnLineaPideLaTablaYUnFalloLaDejaVaciaConSuMotivo) {
    abrir_sin_mapa(true);
    // Character and name are set before opening, because the request's char_id and the panel's own
    // name are expected to come from them.
    cfg->personaje = 31;
    ses->yo["name"] = "Nimue";
    srv.responder("api/ranking.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(motor::Valor::de(
            {{"ok", true},
             {"ranking", motor::Valor::lista_de({motor::Valor::de({{"name", "Nimue"}, {"lv", 400}, {"c", 2}})})},
             {"online", 9}}));
    });
    m->ranking_mundo().abrir();
    Ranking* r = panel();
    ASSERT_TRUE(r);
    r->usar_grabador();
    EXPECT_EQ(r->mi_nombre(), "Nimue");
    // The answer needs the scene to run, so straight after abrir() the panel must still say it is
    // loading. The wait below lets it arrive.
    EXPECT_TRUE(r->cargando());
    ASSERT_TRUE(hasta([&] { return !r->cargando(); }));
    EXPECT_EQ(r->conectados(), 9);
    ASSERT_EQ(r->filas().tam(), 1u);
    const auto q = srv.recibidas("api/ranking.php");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FALSE(q[0].tiene_campo("action")) << "no fields of its own";
    EXPECT_EQ(q[0].campo("char_id"), "31");

    srv.responder("api/ranking.php",
                  [](const prueba::PeticionRecibida&) { return RespuestaPrueba::fallo("err.too_fast"); });
    m->ranking_mundo().abrir();  // hides
    // The panel was still visible from the first opening, so one call hides it and this one shows
    // it again and sends the second request, now answered with a failure.
    m->ranking_mundo().abrir();
    ASSERT_TRUE(hasta([&] { return !r->cargando(); }));
    // The first answer left one row and 9 connected. Both must be gone here, otherwise the old
    // table would stand beside the error text.
    EXPECT_EQ(r->filas().tam(), 0u) << "no old table under the failure";
    EXPECT_EQ(r->conectados(), 0);
    EXPECT_NE(prueba::textos_de(prueba::dibujar_en(*r)).find("Esperá unos segundos"), std::string::npos);
}
