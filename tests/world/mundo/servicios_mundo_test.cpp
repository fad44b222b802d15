// The service panels' glue against the loopback server: the adverts' offline
// sample and their waiting retries, the mount master's and pet tamer's
// requests and refusals, and the labyrinth's prize told once.
#include "world/mundo/servicios_mundo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "escena_mundo.h"
#include "motor/dibujo2d/lienzo.h"
#include "net/ses.h"
#include "ui/pantallas/domadora.h"
#include "ui/pantallas/duelos.h"
#include "ui/pantallas/maestro_monturas.h"
#include "ui/pantallas/publicidad.h"
#include "world/mundo/duelos_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"
#include "world/mundo/tareas_mundo.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;
using velmora::ServiciosMundo;

class ServiciosMundoTest : public prueba::EscenaMundo {
protected:
    // Opens the scene with the server and lets its opening requests drain before clearing the
    // record, so the counts in a test start from zero.
    void en_linea() {
        abrir_sin_mapa(true);
        ASSERT_TRUE(respuestas([&] { return net->en_cola() == 0; }));
        srv.limpiar_recibidas();
    }
    ServiciosMundo& sm() { return m->servicios_mundo(); }
    // True once no panel request is in flight, that is, once the answers have been handed to their
    // panels. Notices and records are read after this and not straight after a signal.
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    // Lists the actions in the order the server took them. That order is dependable when a test
    // waits for one answer before the next request, and not when two leave together.
    std::vector<std::string> acciones(const char* endpoint) {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas(endpoint)) r.push_back(q.campo("action"));
        return r;
    }
};

}  // namespace

// The three panels differ when offline: the adverts show a ready sample, the mount master ends its
// wait with a notice, and the pet tamer shows its notice but still counts as loading. None of them
// sends a request.
TEST_F(ServiciosMundoTest, SinServidorMuestrasYTextos) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("publicidad"));
    velmora::Publicidad* p = sm().publicidad();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->estado, velmora::Publicidad::Estado::LISTO);
    EXPECT_EQ(p->info.ent("zen"), 50000);
    ASSERT_TRUE(m->rutas().menu("maestro"));
    ASSERT_TRUE(sm().maestro());
    EXPECT_EQ(sm().maestro()->npc, "v_mounts");
    EXPECT_EQ(sm().maestro()->aviso, ServiciosMundo::SIN_MONTURAS);
    // The refused status ends the wait: the notice says why, no "Preguntando…" stays beside it.
    EXPECT_FALSE(sm().maestro()->cargando());
    // Must come before the drawing: the cast below treats the panel's canvas as a recorder, which
    // holds just when one was installed.
    sm().maestro()->usar_grabador();
    sm().maestro()->_dibujar_ahora({1280, 720});
    const auto& l = static_cast<const motor::LienzoGrabador&>(sm().maestro()->lienzo());
    EXPECT_EQ(l.buscar_texto("Preguntando…"), nullptr);
    EXPECT_NE(l.buscar_texto(ServiciosMundo::SIN_MONTURAS), nullptr);
    EXPECT_EQ(l.buscar_texto("No tenés una montura puesta"), nullptr) << "nothing is known of the worn mount";
    ASSERT_TRUE(m->rutas().menu("domadora"));
    ASSERT_TRUE(sm().domadora());
    EXPECT_EQ(sm().domadora()->aviso, ServiciosMundo::SIN_MASCOTAS);
    EXPECT_TRUE(sm().domadora()->cargando());
    EXPECT_EQ(srv.cuantas(), 0u);
}

TEST_F(ServiciosMundoTest, EsperarSeReintentaDiezVecesAntesDelRechazo) {
    srv.responder("api/anuncios.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::fallo(ServiciosMundo::ESPERA, "Esperá un momento");
    });
    en_linea();
    sm().abrir_publicidad();
    velmora::Publicidad* p = sm().publicidad();
    // One first request and ten retries make 11. The wait also asks for nothing in flight, so that
    // the last refusal has reached the panel and no twelfth request is on its way.
    ASSERT_TRUE(
        hasta([&] { return srv.cuantas("api/anuncios.php") == 11 && m->paneles().en_vuelo() == 0; }, 0.1, 30.0));
    const auto q = srv.recibidas("api/anuncios.php");
    ASSERT_EQ(q.size(), 11u);
    // The first request carries no attempt number; the retries count from 1 to 10.
    EXPECT_FALSE(q[0].tiene_campo("intento"));
    for (int i = 1; i <= 10; i++) EXPECT_EQ(q[static_cast<std::size_t>(i)].campo("intento"), std::to_string(i));
    for (const auto& r : q) EXPECT_EQ(r.campo("action"), "status");
    EXPECT_EQ(p->aviso, "Esperá un momento");
    EXPECT_EQ(p->estado, velmora::Publicidad::Estado::SIN);
    // Another refusal reaches the panel at once.
    srv.responder("api/anuncios.php",
                  [](const prueba::PeticionRecibida&) { return RespuestaPrueba::fallo("err.otro", "Otro"); });
    // Cleared so the count of one below belongs to this opening alone: a refusal other than
    // `ESPERA` goes to the panel without a retry.
    srv.limpiar_recibidas();
    sm().abrir_publicidad();
    ASSERT_TRUE(quieto());
    EXPECT_EQ(srv.cuantas("api/anuncios.php"), 1u);
    EXPECT_EQ(p->aviso, "Otro");
}

// The adverts status carries the zen prize's size, not the player's zen:
// opening "Premios" and the video places asked by the other panels leave it.
TEST_F(ServiciosMundoTest, ElZenDelPremioNoEsElDelJugador) {
    srv.responder("api/anuncios.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"quedan", 3}, {"zen", 50000}, {"segundos", 15}}));
    });
    en_linea();
    // Set once the opening requests are done. 1234 differs from the prize's 50000, so a mix-up of
    // the two fields would show in the session or in the signal.
    ses->yo = Valor::de({{"id", 7}, {"zen", 1234}});
    std::vector<std::int64_t> zen;
    bus->zen_cambio.conectar([&](std::int64_t z) { zen.push_back(z); });
    sm().abrir_publicidad();
    ASSERT_TRUE(quieto());
    ASSERT_TRUE(sm().publicidad());
    EXPECT_EQ(sm().publicidad()->info.ent("zen"), 50000) << "the panel shows the prize";
    int lugares = 0;
    // Reads the same status endpoint without opening the panel, the second way in which the
    // prize's `zen` could reach the session. The count of two requests proves that this call
    // really asked.
    m->tareas_mundo().lugares_video([&](const Valor&) { ++lugares; });
    ASSERT_TRUE(quieto());
    EXPECT_EQ(lugares, 1);
    EXPECT_EQ(srv.cuantas("api/anuncios.php"), 2u);
    EXPECT_EQ(ses->yo.entero("zen", 0), 1234);
    EXPECT_TRUE(zen.empty());
}

TEST_F(ServiciosMundoTest, ElMaestroPideArmaUnaVezYSusRechazos) {
    // Refuses "evo_start" alone; any other action gets the same record, whose `etapa` 2 ends up in
    // the closing notice.
    srv.responder("api/monturas.php", [](const prueba::PeticionRecibida& q) {
        if (q.campo("action") == "evo_start") return RespuestaPrueba::fallo("err.x", "Primero montá");
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"etapa", 2}, {"evo_pj", 1}}));
    });
    en_linea();
    sm().abrir_maestro("77");
    ASSERT_TRUE(quieto());
    velmora::MaestroMonturas* mm = sm().maestro();
    EXPECT_FALSE(mm->cargando());
    // However fast "Armar" is pressed, one craft leaves.
    for (int i = 0; i < 3; i++) mm->pedido.emitir("craft", Valor::de({{"code", "mt_lobo"}, {"npc", "77"}}));
    ASSERT_TRUE(quieto());
    // "status" comes from the opening. The three emits leave a single "craft", since the later two
    // arrive while the first is still unanswered.
    EXPECT_EQ(acciones("api/monturas.php"), (std::vector<std::string>{"status", "craft"}));
    EXPECT_EQ(srv.recibidas("api/monturas.php")[1].campo("code"), "mt_lobo");
    EXPECT_EQ(srv.recibidas("api/monturas.php")[1].campo("npc"), "77");
    EXPECT_EQ(mm->aviso, "¡Lista tu montura! Está en tu bolsa: equipala en el hueco de montura.");
    mm->pedido.emitir("evo_start", Valor::de({{"npc", "77"}}));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(mm->aviso, "Primero montá");
    // The 1 arrived with an earlier answer. The refused request must leave it there, or the panel
    // would lose what it knew of the evolution.
    EXPECT_EQ(mm->info.ent("evo_pj"), 1) << "a refusal keeps the record";
    mm->pedido.emitir("evo_finish", Valor::de({{"npc", "77"}}));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(mm->aviso, "¡Tu montura llegó a la etapa 2!");
}

TEST_F(ServiciosMundoTest, LaDomadoraDevuelveSuRegistroAlRechazar) {
    srv.responder("api/mascotas.php", [](const prueba::PeticionRecibida& q) {
        if (q.campo("action") == "curar") return RespuestaPrueba::fallo("err.x", "Te falta zen");
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"por_muerte", 3}}));
    });
    en_linea();
    sm().abrir_domadora("12");
    ASSERT_TRUE(quieto());
    velmora::Domadora* d = sm().domadora();
    EXPECT_EQ(d->info.ent("por_muerte"), 3);
    // Asks for something the server refuses. Afterwards the panel must have stopped waiting and
    // still hold the `por_muerte` of 3 that the opening "list" brought.
    d->pedido.emitir("curar", Valor::de({{"npc", "12"}, {"con", "zen"}}));
    ASSERT_TRUE(quieto());
    EXPECT_FALSE(d->cargando());
    EXPECT_EQ(d->info.ent("por_muerte"), 3);
    EXPECT_EQ(d->aviso, "Te falta zen");
    d->pedido.emitir("craft", Valor::de({{"code", "pm_zorro"}, {"npc", "12"}}));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(acciones("api/mascotas.php"), (std::vector<std::string>{"list", "curar", "craft"}));
    EXPECT_EQ(srv.recibidas("api/mascotas.php")[1].campo("npc"), "12");
    EXPECT_EQ(d->aviso, "¡Nació tu mascota! Está en tu bolsa: equipala en el hueco de mascota.");
}

TEST_F(ServiciosMundoTest, ElPremioDelLaberintoSeDiceUnaVez) {
    abrir_sin_mapa(false);
    std::vector<std::string> avisos, chat;
    bus->aviso.conectar([&](const std::string& t, const std::string& k) { avisos.push_back(k + "|" + t); });
    m->chat_aviso.conectar([&](const std::string& t) { chat.push_back(t); });
    const Valor labp = Valor::de({{"items", Valor::lista_de({Valor::de({{"name", "Espada"}, {"exc", 1}, {"qty", 2}}),
                                                             Valor::de({{"name", "Joya"}})})},
                                  {"zen", 1500}});
    const Valor con = Valor::de({{"labp", labp}}), sin = Valor::de({{"hp", 10}});
    // The same prize comes in three snapshots running and is told at the first. The one without
    // `labp` ends that prize, so the fifth counts as new: two notices, and two rounds of three
    // chat lines.
    for (const Valor& me : {con, con, con, sin, con}) sm().foto(me);
    EXPECT_EQ(avisos, (std::vector<std::string>{"bueno|¡Encontraste la salida del Laberinto!",
                                                "bueno|¡Encontraste la salida del Laberinto!"}));
    ASSERT_EQ(chat.size(), 6u);
    // `exc` adds the word in front and a `qty` of 2 adds "x2". The second item has neither field
    // and is told by its bare name.
    EXPECT_EQ(chat[0], "Premio: Excelente Espada x2");
    EXPECT_EQ(chat[1], "Premio: Joya");
    EXPECT_EQ(chat[2], "Premio: 1.500 zen");
}

TEST_F(ServiciosMundoTest, UnDueloSumadoRefrescaLosDuelosAunqueElVideoLosTape) {
    en_linea();
    srv.responder("api/pvp.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    m->duelos_mundo().abrir();
    ASSERT_TRUE(quieto());
    // Opens the adverts from the duels, which is where the panel fetched on the next line comes
    // from.
    m->duelos_mundo().pvp("video");
    velmora::Publicidad* p = sm().publicidad();
    ASSERT_NE(p, nullptr);
    velmora::Paneles::esconder(m->duelos_mundo().panel());
    srv.limpiar_recibidas();
    // Hands the panel a reward answer directly, without playing a video. Its `duelo_extra` is what
    // must make the hidden duels panel ask for its data again.
    p->poner("reward", Valor::de({{"ok", true}, {"duelo_extra", 1}}));
    ASSERT_TRUE(quieto());
    // Both go out at once, on two channels: the server may take them in either order.
    std::vector<std::string> hechas = acciones("api/pvp.php");
    std::sort(hechas.begin(), hechas.end());
    EXPECT_EQ(hechas, (std::vector<std::string>{"semana", "status"}));
    EXPECT_FALSE(m->duelos_mundo().panel()->visible()) << "refreshed, not opened";
}
