// The engagement window's glue against the loopback server: the opening's two
// requests, the fields of each action, failures on the notice line, the
// video places that never reach a device without adverts, the actions that
// are not posted, one claim at a time, the tab switch, the offline sample and
// the wheel's requests.
#include "world/mundo/tareas_mundo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "escena_mundo.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/pantallas/publicidad.h"
#include "ui/pantallas/ruleta.h"
#include "ui/pantallas/tareas.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"
#include "world/mundo/servicios_mundo.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;
using velmora::Tareas;
using velmora::TareasMundo;

// The fixture joins a loopback server with canned answers to a real game scene. A test opens the
// window, emits on its `pedido` signal as a button would, waits with quieto(), and then checks two
// sides: what the server received and what the window now holds.
class TareasMundoTest : public prueba::EscenaMundo {
protected:
    // Registers the three endpoints before the scene opens, so nothing sent during the start goes
    // without its answer. Those first requests are then waited for and cleared, which lets each
    // test count from zero. `mas` holds extra command-line switches for the scene.
    void en_linea(std::vector<std::string> mas = {}) {
        // `titulo` is the one action refused here; whatever else is posted succeeds with the
        // current `premio`. The handler captures `this`, so a test can change `premio` between two
        // requests and see the new figure in the next answer.
        srv.responder("api/enganche.php", [this](const prueba::PeticionRecibida& q) {
            if (q.campo("action") == "titulo") return RespuestaPrueba::fallo("", "Ese título no es tuyo");
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"premio", premio}, {"cofre", 1}}));
        });
        srv.responder("api/anuncios.php", [](const prueba::PeticionRecibida&) {
            return RespuestaPrueba::json(
                Valor::de({{"ok", true}, {"lugares", Valor::de({{"tarea", 1}, {"cofre", 1}, {"temporada", 1}})}}));
        });
        srv.responder("api/compartir.php", [](const prueba::PeticionRecibida&) {
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"giros", 1}}));
        });
        abrir_sin_mapa(true, std::move(mas));
        ASSERT_TRUE(quieto());
        srv.limpiar_recibidas();
    }
    // Runs the scene until no panel request is in flight. Without this wait a check could read the
    // window before its answer has been applied.
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    // Lists the `action` field of each request in the order the server received them. Requests on
    // separate channels may arrive in either order, so a test that mixes channels has to sort the
    // list first.
    std::vector<std::string> acciones(const char* endpoint) {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas(endpoint)) r.push_back(q.campo("action"));
        return r;
    }
    Tareas* panel() { return m->tareas_mundo().panel(); }
    // Sent back in the answers of the tasks endpoint that succeed.
    int premio = 20000;
};

}  // namespace

// Offline, the window opens on a built-in sample of three tasks, and a claim leaves it as it was:
// the first task's `c` stays 0, the window is not left waiting, and the server has counted no
// request at all.
TEST_F(TareasMundoTest, SinServidorLaMuestraDespuesDeCadaAccion) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("tareas"));
    Tareas* t = panel();
    ASSERT_TRUE(t && t->visible());
    EXPECT_EQ(t->datos().lista("tareas").tam(), 3u);
    EXPECT_EQ(t->datos().dic("temporada").ent("pts"), 160);
    EXPECT_EQ(t->datos().dic("padrino").texto("codigo").substr(0, 1), "V");
    t->pedido.emitir("cobrar", Valor::de({{"i", 0}}));
    EXPECT_EQ(t->datos().lista("tareas").en(0).ent("c"), 0) << "a claim changes nothing offline";
    EXPECT_FALSE(t->esperando());
    EXPECT_EQ(srv.cuantas(), 0u);
}

TEST_F(TareasMundoTest, AbrirPideElEstadoYLuegoLosLugares) {
    en_linea();
    ASSERT_TRUE(m->rutas().menu("tareas"));
    ASSERT_TRUE(quieto());
    // One opening costs exactly one request to each endpoint: the state from the tasks endpoint
    // and the status from the adverts endpoint.
    EXPECT_EQ(acciones("api/enganche.php"), std::vector<std::string>{"estado"});
    EXPECT_EQ(acciones("api/anuncios.php"), std::vector<std::string>{"status"});
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->datos().ent("premio"), 20000);
    EXPECT_TRUE(panel()->lugares().vacio()) << "no adverts on this device: no video, whatever the server says";

    // The hook is replaced between two openings of the same window. The server's answer is the
    // same both times, so the places that now appear, `temporada` 1 among them, come from the
    // device's own answer and not from new data.
    m->tareas_mundo().hay_anuncios = [] { return true; };
    m->tareas_mundo().abrir();
    ASSERT_TRUE(quieto());
    EXPECT_EQ(panel()->lugares().ent("temporada"), 1);
}

TEST_F(TareasMundoTest, LosCamposDeCadaAccionYSusFallos) {
    en_linea();
    m->tareas_mundo().abrir();
    ASSERT_TRUE(quieto());
    srv.limpiar_recibidas();
    Tareas* t = panel();
    // Each pair is an action and the fields emitted with it. The order matters, because the checks
    // below index the received requests by position: `cobrar` is q[0] and `bestiario` is q[5].
    const std::pair<const char*, Valor> envios[] = {
        {"cobrar", Valor::de({{"i", 2}})},           {"cambiar", Valor::de({{"i", 1}})},
        {"temp", Valor::de({{"vip", 1}})},           {"canjear", Valor::de({{"que", "m3"}})},
        {"padrino", Valor::de({{"code", "VAB12"}})}, {"bestiario", Valor::nuevo_dic()},
    };
    // Each action is finished before the next is emitted. The window takes one claim at a time, so
    // emitting them all at once could drop some and shift the positions checked below.
    for (const auto& [accion, datos] : envios) {
        t->pedido.emitir(accion, datos);
        ASSERT_TRUE(quieto());
    }
    const auto q = srv.recibidas("api/enganche.php");
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q[0].campo("action"), "cobrar");
    // Fields reach the server as text, so the number 2 emitted as `i` is compared with "2".
    EXPECT_EQ(q[0].campo("i"), "2");
    EXPECT_EQ(q[1].campo("i"), "1");
    EXPECT_EQ(q[2].campo("vip"), "1");
    EXPECT_EQ(q[3].campo("que"), "m3");
    EXPECT_EQ(q[4].campo("code"), "VAB12");
    EXPECT_EQ(q[5].campo("action"), "bestiario");

    // A refusal puts the server's own text on the notice line and also ends the wait; otherwise
    // the next claim could not be sent.
    t->pedido.emitir("titulo", Valor::de({{"code", "duelista"}}));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(t->aviso, "Ese título no es tuyo");
    EXPECT_FALSE(t->esperando());
    // The opening already filled the window with 20000. Changing the figure to 30000 proves that
    // the value read below came from this claim's answer.
    premio = 30000;
    t->pedido.emitir("cobrar", Valor::de({{"i", 0}}));
    ASSERT_TRUE(quieto());
    EXPECT_TRUE(t->aviso.empty()) << "a success clears the notice";
    EXPECT_EQ(t->datos().ent("premio"), 30000);
}

// Covers two ways in which an emitted action does not become a post to the tasks endpoint: it
// belongs to another panel, or an equal one is still waiting for its answer.
TEST_F(TareasMundoTest, LoQueNoSeMandaYUnDobleToque) {
    en_linea();
    m->tareas_mundo().abrir();
    ASSERT_TRUE(quieto());
    srv.limpiar_recibidas();
    Tareas* t = panel();
    t->pedido.emitir("video", Valor::de({{"premio", "tarea"}}));
    t->pedido.emitir("compartir", Valor::nuevo_dic());
    t->pedido.emitir("ruleta", Valor::nuevo_dic());
    ASSERT_TRUE(quieto());
    // The video opens the adverts panel for the task's prize; nothing goes to the tasks endpoint. The
    // invitations and the wheel open, each asking only its own opening's state.
    EXPECT_EQ(srv.cuantas("api/enganche.php"), 0u) << "video, invitations and the wheel post nothing here";
    // The adverts panel has to know which prize the video is for, so the `premio` field emitted by
    // the tasks window must arrive there unchanged.
    const velmora::Publicidad* pub = m->servicios_mundo().publicidad();
    ASSERT_TRUE(pub && pub->visible());
    EXPECT_EQ(pub->premio, "tarea");
    std::vector<std::string> propias = acciones("api/compartir.php");
    std::sort(propias.begin(), propias.end());  // two panels' requests, on channels of their own
    EXPECT_EQ(propias, (std::vector<std::string>{"estado", "ruleta"}));
    for (const char* nombre : {"compartir", "ruleta"}) {
        const motor::Nodo* p = m->paneles().buscar(nombre);
        EXPECT_TRUE(p && p->visible()) << nombre;
    }

    // Answers are held back so that the first claim is surely still pending when the second is
    // emitted. With a quick server the first could finish in between, and two posts would then be
    // correct.
    srv.retener(true);
    t->pedido.emitir("cobrar", Valor::de({{"i", 0}}));
    t->pedido.emitir("cobrar", Valor::de({{"i", 0}}));
    // Waits until the first claim has reached the server before anything is released; releasing
    // earlier would find nothing held.
    ASSERT_TRUE(srv.esperar_retenidas(1));
    srv.retener(false);
    srv.soltar();
    ASSERT_TRUE(quieto());
    // The count was 0 before the two taps, so 1 means that only the first was posted.
    EXPECT_EQ(srv.cuantas("api/enganche.php"), 1u);
    EXPECT_FALSE(t->esperando());
}

// The switch chooses the first tab by number: 1 gives TEMPORADA, while 9 is out of range and falls
// back to HOY. The scene is opened anew for the second value, as the switches are handed over at
// its start.
TEST_F(TareasMundoTest, LaSolapaDelInterruptor) {
    en_linea({"--solapa=1"});
    ASSERT_TRUE(m->rutas().menu("tareas"));
    EXPECT_EQ(panel()->solapa, Tareas::TEMPORADA);
    en_linea({"--solapa=9"});
    ASSERT_TRUE(m->rutas().menu("tareas"));
    EXPECT_EQ(panel()->solapa, Tareas::HOY) << "a tab outside 0..6 is ignored";
}

// The wheel's record as the server sends it: eight sectors, the free spin there.
static Valor rueda() {
    // Builds an item sector with its code and quantity; the other sectors are plain amounts of zen
    // or gems.
    auto objeto = [](const char* code, int q) {
        return Valor::de({{"item", Valor::de({{"code", code}, {"icon", "jewel"}, {"q", q}})}});
    };
    return Valor::de(
        {{"sectores", Valor::lista_de({Valor::de({{"zen", 5000}}), objeto("jw_bless", 1), Valor::de({{"zen", 20000}}),
                                       Valor::de({{"gems", 1}}), objeto("jw_soul", 2), Valor::de({{"zen", 1000}}),
                                       objeto("jw_chaos", 1), Valor::de({{"zen", 50000}})})},
         {"gratis", 1}});
}

TEST_F(TareasMundoTest, LaRuleta) {
    en_linea();
    // Takes the place of the answer set by en_linea(). The `ruleta` action gets the full record
    // and any other action gets a spin result, with `ok` added to both.
    srv.responder("api/compartir.php", [](const prueba::PeticionRecibida& q) {
        Valor d = q.campo("action") == "ruleta" ? rueda() : Valor::de({{"giro", Valor::de({{"i", 2}})}});
        d["ok"] = true;
        return RespuestaPrueba::json(d);
    });
    ASSERT_TRUE(m->rutas().menu("ruleta"));
    ASSERT_TRUE(quieto());
    // The cast gives null if the registry holds some other panel under this name, so the assertion
    // below checks the type as well as the presence.
    auto* r = dynamic_cast<velmora::Ruleta*>(m->paneles().buscar(TareasMundo::RULETA));
    ASSERT_TRUE(r && r->visible());
    EXPECT_EQ(m->tareas_mundo().ruleta(), r);
    EXPECT_EQ(r->sectores.tam(), 8u) << "the opening's \"ruleta\"";
    EXPECT_TRUE(r->lugares.vacio()) << "no video places on a device without adverts";
    // The window emits `extra`, but the glue posts the bare action. The server therefore reads an
    // empty text for that field below.
    r->pedido.emitir("girar", Valor::de({{"extra", 1}}));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(acciones("api/compartir.php"), (std::vector<std::string>{"ruleta", "girar"}));
    EXPECT_EQ(srv.recibidas("api/compartir.php")[1].campo("extra"), "") << "the wheel's fields are not sent";
    EXPECT_TRUE(r->girando()) << "the answer's spin";
    EXPECT_EQ(r->resultado().ent("i"), 2);
}

// A spin bought with a video: the adverts panel's reward reaches the wheel.
TEST_F(TareasMundoTest, ElPremioDelVideoLlegaALaRuleta) {
    en_linea();
    // The status answer carries no places. Only the `reward` answer brings the spin in `dado` and
    // the places left.
    srv.responder("api/anuncios.php", [](const prueba::PeticionRecibida& q) {
        if (q.campo("action") != "reward") return RespuestaPrueba::json(Valor::de({{"ok", true}}));
        return RespuestaPrueba::json(Valor::de(
            {{"ok", true}, {"dado", Valor::de({{"i", 4}, {"zen", 5000}})}, {"lugares", Valor::de({{"ruleta", 0}})}}));
    });
    ASSERT_TRUE(m->rutas().menu("ruleta"));
    ASSERT_TRUE(quieto());
    auto* r = m->tareas_mundo().ruleta();
    ASSERT_TRUE(r);
    r->pedido.emitir("video", Valor::de({{"premio", "ruleta"}}));
    velmora::Publicidad* pub = m->servicios_mundo().publicidad();
    ASSERT_TRUE(pub);
    EXPECT_TRUE(pub->visible());
    EXPECT_EQ(pub->premio, "ruleta") << "opened for the wheel's prize";
    // Emitted by hand in place of a finished video; the ticket and the origin are the fields the
    // panel would give.
    pub->pedido.emitir("reward", Valor::de({{"ticket", "t1"}, {"origen", "admob"}}));
    ASSERT_TRUE(quieto());
    EXPECT_FALSE(pub->visible()) << "the adverts panel gives way to the wheel";
    EXPECT_TRUE(r->girando());
    EXPECT_EQ(r->resultado().ent("i"), 4);
    // The default of -1 tells a missing entry from a real 0, so this proves that the places in the
    // reward's answer reached the wheel.
    EXPECT_EQ(r->lugares.ent("ruleta", -1), 0);
    // A second video for the wheel: the prize arrives once (one connection for the run).
    r->pedido.emitir("video", Valor::de({{"premio", "ruleta"}}));
    int premios = 0;
    // Connected after the first reward, so it counts the second one alone.
    pub->premio_cobrado.conectar([&](const std::string&, const Valor&) { ++premios; });
    pub->pedido.emitir("reward", Valor::de({{"ticket", "t2"}, {"origen", "admob"}}));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(premios, 1);
    // The single `status` shows that the second video did not ask for the places again.
    EXPECT_EQ(acciones("api/anuncios.php"), (std::vector<std::string>{"status", "reward", "reward"}));
}

// Another panel's prize reaches the adverts panel through the registry's opener too.
TEST_F(TareasMundoTest, ElAbridorDeLaPublicidadConUnPremio) {
    en_linea();
    // Opens by the registered name, with the prize inside the opening's data, instead of through
    // the tasks window's signal.
    ASSERT_TRUE(m->paneles().abrir("publicidad",
                                   velmora::Paneles::Apertura{"video", {}, {}, Valor::de({{"premio", "cofre"}})}));
    velmora::Publicidad* pub = m->servicios_mundo().publicidad();
    ASSERT_TRUE(pub && pub->visible());
    EXPECT_EQ(pub->premio, "cofre");
}

// Unlike the tasks window, the wheel has no offline sample: it opens with no sectors, shows the
// waiting text and offers no spin button to press.
TEST_F(TareasMundoTest, LaRuletaSinServidorNoMuestraNada) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("ruleta"));
    auto* r = dynamic_cast<velmora::Ruleta*>(m->paneles().buscar(TareasMundo::RULETA));
    ASSERT_TRUE(r && r->visible()) << "the game's wheel is plugged in";
    EXPECT_EQ(r->sectores.tam(), 0u);
    // Set before drawing, so that the drawn texts can be searched and the buttons pressed by name.
    r->usar_grabador();
    EXPECT_NE(prueba::dibujar_en(*r).buscar_texto("Un momento…"), nullptr);
    EXPECT_FALSE(prueba::pulsar(*r, "girar")) << "no wheel, no spin";
    EXPECT_EQ(srv.cuantas(), 0u);
}
