// The siege part of the world scene: a run on every siege map and none
// elsewhere, its plan from "estado", a failed plan told to the player, and
// the player's fight handed to the run while it is active.
#include "world/mundo/asedio_mundo.h"

#include "escena_mundo.h"
#include "world/actores/combate.h"
#include "world/asedio/asedio.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"

namespace prueba {
namespace {

using V = motor::Valor;

// Loads siege and plain maps into a world scene and checks the run that appears, through
// asedio_mundo for the run itself and through actores for the fight handed to it. Loading the map
// is what asks the server for the plan, so a test that expects an answer registers it before
// calling arrancar. The run exists from the load on, in "cargando", and moves to "pausa" once the
// plan has been taken in.
class AsedioMundoPrueba : public EscenaMundo {
protected:
    V mapa_asedio() {
        V r = pasto(63, 63, "asedio_t");
        r.poner("fort", V::de({{"gates", V::lista_de({V::de({{"side", "n"}})})}}));
        return r;
    }
    // Adds each comparison as 0 or 1, so requests to the same address with another action are left
    // out.
    std::size_t estados() const {
        std::size_t n = 0;
        for (const auto& p : srv.recibidas("api/asedio.php")) n += p.campo("action") == "estado";
        return n;
    }
};

TEST_F(AsedioMundoPrueba, UnaCorridaPorMapaDeAsedioConSuPlan) {
    srv.responder("api/asedio.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(V::de({{"ok", true},
                                            {"ola", 0},
                                            {"siguiente", V::de({{"n", 1}, {"orden", V::lista_de({0})}})},
                                            {"tipos", V::lista_de({V::de({{"n", "Lobo"}})})}}));
    });
    abrir_sin_mapa(true, {"--asedio-ya"});
    m->armado().arrancar(mapa_asedio());
    velmora::Asedio* a = m->asedio_mundo().asedio();
    ASSERT_NE(a, nullptr);
    // Read before the scene takes a step, so the plan can't have been handled yet: there is a run,
    // but no fight for the actors.
    EXPECT_EQ(a->s.fase, "cargando");
    EXPECT_FALSE(m->asedio_mundo().en_pelea());
    EXPECT_EQ(m->actores().asedio(), nullptr);
    ASSERT_TRUE(hasta([&] { return a->s.fase == "pausa"; }));
    EXPECT_EQ(estados(), 1u);
    // The answer above carries no pause length, so this 1.5 is set on the client's side.
    EXPECT_DOUBLE_EQ(a->s.pausa, 1.5);
    EXPECT_TRUE(m->asedio_mundo().en_pelea());
    EXPECT_EQ(m->actores().asedio(), a);
    // Another map frees the run; a siege map again makes a new one.
    m->armado().arrancar(pasto(30, 30, "pradera"));
    // From here on the pointer a must not be read, since its run is gone.
    arbol.paso(0.016);
    EXPECT_EQ(m->asedio_mundo().asedio(), nullptr);
    EXPECT_EQ(m->actores().asedio(), nullptr);
    m->armado().arrancar(mapa_asedio());
    velmora::Asedio* b = m->asedio_mundo().asedio();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(hasta([&] { return b->s.fase == "pausa"; }));
    // The second request proves the run is new; comparing b with a would not, as freed memory can
    // be handed out again.
    EXPECT_EQ(estados(), 2u);
}

TEST_F(AsedioMundoPrueba, UnEstadoFallidoSeAvisaYElFuerteQuedaQuieto) {
    srv.responder("api/asedio.php",
                  [](const PeticionRecibida&) { return RespuestaPrueba::fallo("err.nada", "Sin corridas hoy"); });
    std::vector<std::pair<std::string, std::string>> avisos;
    // Connected before the map loads, so a notice sent early is kept too.
    bus->aviso.conectar([&](const std::string& t, const std::string& k) { avisos.push_back({t, k}); });
    abrir_sin_mapa(true);
    m->armado().arrancar(mapa_asedio());
    ASSERT_TRUE(hasta([&] { return estados() == 1 && net->en_cola() == 0 && !avisos.empty(); }));
    // The player gets the server's message, not its "err.nada" code.
    EXPECT_EQ(avisos.back(), (std::pair<std::string, std::string>{"Sin corridas hoy", "malo"}));
    EXPECT_EQ(m->asedio_mundo().asedio()->s.fase, "cargando");
}

TEST_F(AsedioMundoPrueba, SinServidorNoSePidePlan) {
    abrir_sin_mapa(false);
    m->armado().arrancar(mapa_asedio());
    ASSERT_NE(m->asedio_mundo().asedio(), nullptr);
    // Twenty steps of 0.1 make 2 s of scene time in which a request could have gone out.
    for (int i = 0; i < 20; ++i) arbol.paso(0.1);
    EXPECT_EQ(srv.cuantas("api/asedio.php"), 0u);
    EXPECT_EQ(m->asedio_mundo().asedio()->s.fase, "cargando");
}

}  // namespace
}  // namespace prueba
