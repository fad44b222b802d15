// The powers panel's glue in the real scene: every way in opens its tab over
// the scene's combat component, the online opening waits for the catalogue,
// and the assistant's save reaches the loopback server with its fields.
#include "world/mundo/poderes_mundo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "motor/base/log.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "tests/world/mundo/escena_mundo.h"
#include "ui/pantallas/poderes.h"
#include "world/actores/combate.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/paneles.h"
#include "world/mundo/partes_hud.h"
#include "world/mundo/rutas.h"

using motor::Valor;
using prueba::RespuestaPrueba;
using velmora::Poderes;

namespace {

// Opens the powers panel by its different routes and checks that the right tab shows over the
// scene's own combat component. The fixture registers the Pool and Elenco globals before any scene
// is opened; each test then opens its own, offline or against the server. The panel is looked up
// by name every time, because it does not exist until the first opening, and abierto joins the
// conditions that make an opening good.
class PoderesMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        elenco = arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    }
    // Gives null when the window found is of another type as well as when there is none, so
    // callers test the result before using it.
    Poderes* panel() { return dynamic_cast<Poderes*>(m->paneles().buscar(velmora::PoderesMundo::NOMBRE)); }
    bool abierto(int solapa) {
        Poderes* p = panel();
        return p && p->visible() && p->solapa == solapa && p->combate() == m->actores().combate();
    }
    velmora::Elenco* elenco = nullptr;
};

}  // namespace

TEST_F(PoderesMundoTest, CadaEntradaAbreSuSolapaSinServidor) {
    abrir_sin_mapa(false);
    m->armado().arrancar(pasto(40, 40));
    velmora::Combate* c = m->actores().combate();
    ASSERT_TRUE(c);
    struct Caso {
        const char* que;
        std::function<void()> hacer;
        int solapa;
    } casos[] = {
        {"menu ayudante", [&] { m->rutas().menu("ayudante"); }, Poderes::AYUDANTE},
        {"menu poderes", [&] { m->rutas().menu("poderes"); }, Poderes::PODERES},
        {"the bar's button", [&] { m->rutas().boton("poderes"); }, Poderes::PODERES},
        {"an empty power button",
         [&] {
             // The buttons are stored from 0 but pressed by a number that starts at 1: emptying
             // index 1 and pressing 2 is the same button.
             c->botones[1].clear();
             c->poder_de_boton(2);
         },
         Poderes::PODERES},
    };
    for (const Caso& k : casos) {
        if (panel()) {
            velmora::Paneles::esconder(panel());
            // Leaves the panel hidden and on the other tab, so only this row's entry can put both
            // right. 1 - solapa swaps the two tabs because they are numbered 0 and 1.
            panel()->solapa = 1 - k.solapa;
        }
        k.hacer();
        EXPECT_TRUE(abierto(k.solapa)) << k.que;
    }
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->lista().size(), 9u) << "offline, the sample powers of the hero's class";
    const auto& nuevas = m->paneles().nuevas();
    EXPECT_EQ(std::count(nuevas.begin(), nuevas.end(), panel()), 1) << "made once and kept";
}

TEST_F(PoderesMundoTest, ConServidorEsperaElCatalogoYGuardaEnElServidor) {
    srv.responder("api/options.php",
                  [](const prueba::PeticionRecibida&) { return RespuestaPrueba::json(Valor::de({{"ok", true}})); });
    abrir_en_linea();
    ASSERT_TRUE(m->rutas().menu("ayudante"));
    Poderes* p = panel();
    ASSERT_TRUE(p);
    EXPECT_TRUE(abierto(Poderes::AYUDANTE)) << "open at once, catalogue or not";
    ASSERT_TRUE(respuestas([&] { return !p->lista().empty(); }));
    EXPECT_GE(srv.cuantas("api/guide.php"), 1u);
    EXPECT_EQ(p->lista().size(), 2u) << "the server's catalogue: two powers of class 1";

    ses->yo["level"] = 50;
    p->usar_grabador();
    // Read before the press so that the expected value can be worked out: one more, held at 12.
    // From 3 the server must get 4, and from 12 it gets 12 again.
    const int r = p->ajustes().ent("r", 3);
    ASSERT_TRUE(prueba::pulsar(*p, "mas", Valor("r")));
    ASSERT_TRUE(prueba::pulsar(*p, "guardar"));
    // Without this check the wait below would also pass for a save that never began.
    EXPECT_TRUE(p->guardando());
    ASSERT_TRUE(respuestas([&] { return !p->guardando(); }));
    ASSERT_EQ(srv.cuantas("api/options.php"), 1u);
    const prueba::PeticionRecibida q = srv.recibidas("api/options.php")[0];
    EXPECT_EQ(q.campo("helper[r]"), std::to_string(std::min(12, r + 1)));
    const Valor sk = p->ajustes().lista("sk");
    // The entries travel as helper[sk][0], helper[sk][1] and so on; after the loop the next index
    // is looked for, to show that none too many was sent.
    for (std::size_t i = 0; i < sk.tam(); i++)
        EXPECT_EQ(q.campo(motor::fmt("helper[sk][%zu]", i)), sk.en(i).como_texto());
    EXPECT_FALSE(q.tiene_campo(motor::fmt("helper[sk][%zu]", sk.tam())));
    EXPECT_EQ(p->aviso, "Ajustes del asistente guardados");

    // Setting the address again replaces the good answer, so the second save is refused and the
    // server's text becomes the panel's notice.
    srv.responder("api/options.php",
                  [](const prueba::PeticionRecibida&) { return RespuestaPrueba::fallo("", "Probá en un rato"); });
    ASSERT_TRUE(prueba::pulsar(*p, "guardar"));
    ASSERT_TRUE(respuestas([&] { return !p->guardando(); }));
    EXPECT_EQ(p->aviso, "Probá en un rato");
    EXPECT_EQ(m->actores().combate()->ajustes_en_vigor().ent("r"), std::min(12, r + 1))
        << "a failed save keeps the settings for this run";
}
