// The invitations, celebrations and welcome-back glue against the loopback
// server: the opening's "estado", "cobrar" with its bag and a visit's zen
// that is not the player's, failures on the notice line, the share menu that
// is the clipboard (and says so, or that it could not copy), the offline
// sample; the milestone events that reach the banner (and those meant for
// someone else), congratulations one at a time; the welcome-back card once
// per record.
#include "world/mundo/compartir_mundo.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "ui/hud/festejo.h"
#include "ui/marco/confirmar.h"
#include "ui/pantallas/compartir.h"
#include "ui/pantallas/tareas.h"
#include "world/mundo/correccion.h"
#include "world/mundo/eventos.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"
#include "world/mundo/tareas_mundo.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;
using velmora::Compartir;
using velmora::CompartirMundo;

class CompartirMundoTest : public prueba::EscenaMundo {
protected:
    // Opens the scene with both endpoints answering, waits for the requests made on opening and
    // forgets them, so that each test counts its own. The notices are connected after that for the
    // same reason.
    void en_linea() {
        srv.responder("api/compartir.php", [this](const prueba::PeticionRecibida& q) {
            // Read on each request, so a test can get a good state first and turn the refusal on
            // later. The error code is empty: what reaches the player is the text.
            if (rechazar) return RespuestaPrueba::fallo("", "Hoy no se puede");
            // Two visits are pending until a claim, whose answer brings 0. The `zen` here is the
            // price of one visit, under the same key that elsewhere could be taken for the
            // player's balance.
            Valor d = Valor::de(
                {{"ok", true}, {"codigo", "VQ2Z8"}, {"cobrar", q.campo("action") == "cobrar" ? 0 : 2}, {"zen", 30000}});
            if (q.campo("action") == "cobrar") {
                // The count of paid visits, from which the panel makes "¡Cobraste 2 visitas!".
                d["premio_dado"] = Valor::de({{"n", 2}});
                d["items"] = Valor::lista_de({Valor::de({{"id", 7}, {"code", "jw_bless"}})});
            }
            return RespuestaPrueba::json(d);
        });
        srv.responder("api/amigos.php", [this](const prueba::PeticionRecibida& q) {
            // Id 13 is the one that is refused; any other id is congratulated and pays 5000.
            if (q.campo("id") == "13") return RespuestaPrueba::fallo("", "Ya lo felicitaste");
            return RespuestaPrueba::json(
                Valor::de({{"ok", true}, {"felicitado", Valor::de({{"n", "Lyra"}, {"zen", 5000}})}}));
        });
        abrir_sin_mapa(true);
        ASSERT_TRUE(quieto());
        srv.limpiar_recibidas();
        bus->aviso.conectar([this](const std::string& t, const std::string& k) { avisos.push_back({t, k}); });
        // Takes the place of the real clipboard: it keeps the text and returns what the test
        // wants, so a failed copy can be tried.
        m->compartir_mundo().copiar = [this](std::string_view t) {
            copiado = std::string(t);
            return portapapeles_ok;
        };
    }
    // Runs the loop until the panels have no request in flight. What an answer changes can be
    // checked after this.
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    // The actions in the order the server received them, so a comparison checks both the order and
    // that nothing extra was sent.
    std::vector<std::string> acciones(const char* endpoint) {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas(endpoint)) r.push_back(q.campo("action"));
        return r;
    }
    Compartir* panel() { return m->compartir_mundo().panel(); }
    // The record of a milestone; evento() wraps it as the snapshot carries it.
    static Valor festejo(std::int64_t fid, Valor pto = Valor()) {
        Valor d = Valor::de({{"key", "ev.festejo"},
                             {"fid", fid},
                             {"n", "Lyra"},
                             {"q", "nivel"},
                             {"x", 400},
                             {"text", "Lyra llegó al nivel 400"}});
        // Without a recipient the key is left out altogether, which is how a broadcast looks; with
        // one, the milestone is for that character id.
        if (!pto.es_nulo()) d["pto"] = pto;
        return d;
    }
    static Valor evento(std::int64_t fid, Valor pto = Valor()) {
        return Valor::de({{"t", "sys"}, {"d", festejo(fid, std::move(pto))}});
    }

    bool rechazar = false;
    bool portapapeles_ok = true;
    std::string copiado;
    std::vector<std::pair<std::string, std::string>> avisos;
};

}  // namespace

TEST_F(CompartirMundoTest, SinServidorLaMuestraYElPortapapeles) {
    // Offline: the panel has to fill itself with a sample, and the server must end the test with
    // no request at all.
    abrir_sin_mapa(false);
    bool ok = true;
    m->compartir_mundo().copiar = [&](std::string_view t) {
        copiado = std::string(t);
        return ok;
    };
    ASSERT_TRUE(m->rutas().menu("compartir"));
    Compartir* c = panel();
    ASSERT_TRUE(c && c->visible());
    EXPECT_EQ(c->datos().texto("codigo").substr(0, 1), "V");
    EXPECT_EQ(c->datos().texto("codigo").size(), 5u);
    // The link is derived from the code and the configured address of `i.php`, so it is compared
    // against those and not against a fixed text.
    EXPECT_EQ(c->datos().texto("enlace"), cfg->url("i.php") + "?c=" + c->datos().texto("codigo"));
    EXPECT_EQ(c->datos().ent("cobrar"), 1);
    EXPECT_EQ(c->datos().ent("zen"), 30000);
    c->pedido.emitir("cobrar", Valor::nuevo_dic());
    EXPECT_EQ(c->datos().ent("cobrar"), 1) << "offline a claim changes nothing";

    // "nativo" asks for the system's share menu. Here it ends in the clipboard, and the notice
    // says there is no such menu; when the copy fails the notice must change, or the player would
    // paste something old.
    c->pedido.emitir("nativo", Valor::de({{"texto", c->mensaje()}}));
    EXPECT_EQ(copiado, c->mensaje());
    EXPECT_EQ(c->aviso, CompartirMundo::SIN_MENU);
    ok = false;
    c->pedido.emitir("nativo", Valor::de({{"texto", c->mensaje()}}));
    EXPECT_EQ(c->aviso, "No se pudo copiar") << "a failed copy is not told as done";
    EXPECT_EQ(srv.cuantas(), 0u);
}

TEST_F(CompartirMundoTest, LasDireccionesParaCompartirSonAjustes) {
    // Both settings are written before the scene opens, so they are in place whenever they are
    // read. The first has a scheme and is used; the second has none.
    cfg->escribir("compartir", "mensajes", std::string("https://mensajes.test"));
    cfg->escribir("compartir", "red", std::string("red.test/sin-esquema"));  // not a web address: the default stays
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->rutas().menu("compartir"));
    Compartir* c = panel();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->direccion_mensajes().starts_with("https://mensajes.test/send?text=")) << c->direccion_mensajes();
    EXPECT_TRUE(c->direccion_red().starts_with(std::string(Compartir::HOST_RED) + "/sharer/sharer.php?u="));
}

TEST_F(CompartirMundoTest, EstadoAlAbrirYCobrarSinTocarElZenDelJugador) {
    en_linea();
    std::vector<std::int64_t> zen;
    // Records each change of the player's zen. It must stay empty: taking the answer's 30000 as a
    // balance would overwrite what the player has.
    bus->zen_cambio.conectar([&](std::int64_t z) { zen.push_back(z); });
    Valor a_la_bolsa;
    // Keeps what is handed on to the bag, to check that the items arrive and that `zen` was taken
    // out on the way.
    m->paneles().items_llegaron.conectar([&](const Valor&, const Valor& d) { a_la_bolsa = d; });

    ASSERT_TRUE(m->rutas().menu("compartir"));
    ASSERT_TRUE(quieto());
    Compartir* c = panel();
    EXPECT_EQ(c->datos().ent("cobrar"), 2);
    // The panel sends an extra field on purpose; the request must carry the action without it.
    c->pedido.emitir("cobrar", Valor::de({{"extra", 1}}));
    ASSERT_TRUE(quieto());
    const auto q = srv.recibidas("api/compartir.php");
    ASSERT_EQ(acciones("api/compartir.php"), (std::vector<std::string>{"estado", "cobrar"}));
    EXPECT_EQ(q[1].campo("extra"), "") << "action only";
    EXPECT_EQ(c->cobro(), "¡Cobraste 2 visitas!");
    EXPECT_EQ(c->datos().ent("cobrar"), 0);
    EXPECT_TRUE(zen.empty()) << "30000 is what a visit pays, not the player's zen";
    ASSERT_TRUE(a_la_bolsa.es_dic()) << "the bag got the items";
    EXPECT_FALSE(a_la_bolsa.tiene("zen"));

    // The next claim is refused. The panel shows the reason and keeps the code it had, instead of
    // being emptied by an answer without data.
    rechazar = true;
    c->pedido.emitir("cobrar", Valor::nuevo_dic());
    ASSERT_TRUE(quieto());
    EXPECT_EQ(c->aviso, "Hoy no se puede");
    EXPECT_EQ(c->datos().texto("codigo"), "VQ2Z8") << "a failure keeps the state";
}

TEST_F(CompartirMundoTest, LasTareasAbrenLaInvitacion) {
    en_linea();
    ASSERT_TRUE(m->rutas().menu("tareas"));
    ASSERT_TRUE(quieto());
    velmora::Tareas* t = m->tareas_mundo().panel();
    ASSERT_TRUE(t);
    // The tasks panel only emits a request; the invitation panel has to open from it as it does
    // from the menu, with a single "estado".
    t->pedido.emitir("compartir", Valor::nuevo_dic());
    ASSERT_TRUE(quieto());
    ASSERT_TRUE(panel() && panel()->visible());
    EXPECT_EQ(acciones("api/compartir.php"), std::vector<std::string>{"estado"});
}

TEST_F(CompartirMundoTest, LosFestejosLleganAlCartelYNoAlChat) {
    en_linea();
    // Milestones travel among the system events, so without their own route they would end up as
    // chat lines. This listener would catch them.
    std::vector<std::string> chat;
    m->chat_aviso.conectar([&](const std::string& t) { chat.push_back(t); });
    const std::int64_t yo = ses->yo.entero("id", 0);
    // The recipient is the player's id plus one, so the milestone is someone else's. The banner is
    // made on first use, and a skipped milestone must not make it.
    m->eventos().procesar(Valor::lista_de({evento(1, Valor(yo + 1))}));
    EXPECT_EQ(m->compartir_mundo().banner(), nullptr) << "meant for another character: skipped, nothing made";
    // A broadcast, one for the player and another broadcast in the same batch: 2 goes on show,
    // while 3 and 4 wait, hence the queue of two below.
    m->eventos().procesar(Valor::lista_de({evento(2), evento(3, Valor(yo)), evento(4)}));
    velmora::Festejo* f = m->compartir_mundo().banner();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->nombre(), CompartirMundo::FESTEJO);
    EXPECT_EQ(f->mostrado().ent("fid"), 2) << "a broadcast without `pto` is shown";
    EXPECT_EQ(f->en_espera(), 2u) << "the own `pto` is shown too";
    EXPECT_TRUE(chat.empty()) << "a milestone is not a chat line";
}

TEST_F(CompartirMundoTest, FelicitarPagaUnoPorVezYLosFallosSonAvisos) {
    en_linea();
    m->compartir_mundo().festejo(festejo(12));
    velmora::Festejo* f = m->compartir_mundo().banner();
    ASSERT_TRUE(f);
    // The first answer is held so that the second congratulation is asked for while the first is
    // still out.
    srv.retener(true);
    f->felicitar.emitir(12);
    f->felicitar.emitir(13);
    ASSERT_TRUE(srv.esperar_retenidas(1));
    srv.retener(false);
    srv.soltar();
    // The request count is needed too: the second leaves after the first is answered, so having
    // nothing in flight does not by itself say that both were made.
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/amigos.php") == 2u && m->paneles().en_vuelo() == 0; }));
    const auto q = srv.recibidas("api/amigos.php");
    EXPECT_EQ(q[0].campo("action"), "felicitar");
    EXPECT_EQ(q[0].campo("id"), "12");
    EXPECT_EQ(q[1].campo("id"), "13") << "the second waited for the first instead of being dropped";
    // The payment is written with a dot for the thousands, 5000 as "5.000". Success is a "bueno"
    // notice and the refusal a "sys" one with the server's own text.
    const std::vector<std::pair<std::string, std::string>> esperados = {{"¡Felicitaste a Lyra! +5.000 zen", "bueno"},
                                                                        {"Ya lo felicitaste", "sys"}};
    // Other notices may reach the same list, so just the two kinds this test is about are kept, in
    // their order.
    std::vector<std::pair<std::string, std::string>> mios;
    for (const auto& a : avisos)
        if (a.second == "bueno" || a.first == "Ya lo felicitaste") mios.push_back(a);
    EXPECT_EQ(mios, esperados);
}

// The card's texts are built by static functions from the record alone, so no scene is needed.
TEST(CompartirBienvenida, LosRenglonesDelCartel) {
    using V = std::vector<std::string>;
    // Closes the card whatever else the record brings, so it is expected last in each list.
    const std::string cierre = "• Mirá las tareas del día y la ruleta: hay premios esperándote.";
    EXPECT_EQ(CompartirMundo::intro_bienvenida(Valor::de({{"dias", 5}})),
              "Hacía 5 días que no venías. Te estábamos esperando:");
    // With neither `min` nor `pct` in the record the line falls back to 60 minutes and 100 %.
    EXPECT_EQ(CompartirMundo::renglones_bienvenida(Valor::de({{"dias", 5}})),
              (V{"• 60 minutos de experiencia +100 %: arrancá a cazar ya.", cierre}));
    EXPECT_EQ(
        CompartirMundo::renglones_bienvenida(Valor::de(
            {{"min", 30}, {"pct", 50}, {"regalos", 1}, {"amigos", Valor::lista_de({"Lyra", "Kaelen"})}, {"piden", 1}})),
        (V{"• 30 minutos de experiencia +50 %: arrancá a cazar ya.", "• Te mandaron 1 regalo: están en tu bolsa.",
           "• Conectados ahora: Lyra, Kaelen (ya les avisamos que volviste).",
           "• 1 pedido de amistad esperando en Amigos.", cierre}));
    // Two of each, for the plurals. The four lines are experience, gifts, requests and the closing
    // one; the empty friends list adds none between the gifts and the requests.
    const V dos = CompartirMundo::renglones_bienvenida(
        Valor::de({{"regalos", 2}, {"piden", 2}, {"amigos", Valor::nueva_lista()}}));
    ASSERT_EQ(dos.size(), 4u) << "an empty friends list gives no line";
    EXPECT_EQ(dos[1], "• Te mandaron 2 regalos: están en tu bolsa.");
    EXPECT_EQ(dos[2], "• 2 pedidos de amistad esperando en Amigos.");
}

TEST_F(CompartirMundoTest, LaBienvenidaUnaVezPorRegistro) {
    abrir_sin_mapa(false);
    const Valor v = Valor::de({{"dias", 5}, {"regalos", 1}});
    // Each pass parses the record anew, as a snapshot would, so the values are equal but distinct
    // objects: the card has to recognise a record by its content.
    for (int i = 0; i < 4; i++) m->compartir_mundo().bienvenida(Valor::desde_json(v.a_json()));
    velmora::Confirmar& caja = m->paneles().confirmar();
    ASSERT_TRUE(caja.visible());
    EXPECT_EQ(caja.titulo, "¡Volviste!");
    EXPECT_EQ(caja.intro(), "Hacía 5 días que no venías. Te estábamos esperando:");
    // The experience line with its defaults, the one gift and the closing line.
    EXPECT_EQ(caja.renglones().size(), 3u);
    velmora::Paneles::esconder(&caja);
    m->compartir_mundo().bienvenida(Valor::desde_json(v.a_json()));
    EXPECT_FALSE(caja.visible()) << "the same record every snapshot: one card";

    // Another record is another card, and it takes the place of a pending question.
    bool salio = false;
    // The question and the card share the same box, so the card that comes after replaces the
    // question together with its callback.
    m->paneles().preguntar("¿Salir del evento?", "Sí, salir", "Me quedo", [&] { salio = true; });
    m->compartir_mundo().bienvenida(Valor::de({{"dias", 6}}));
    ASSERT_TRUE(caja.visible());
    EXPECT_EQ(caja.intro(), "Hacía 6 días que no venías. Te estábamos esperando:");

    // The yes belongs to the card now. If the question's callback were still connected, the player
    // would leave the event by accepting the welcome.
    caja.respuesta.emitir(true);
    EXPECT_FALSE(salio);
    ASSERT_TRUE(m->tareas_mundo().panel() && m->tareas_mundo().panel()->visible()) << "\"Ver las tareas\"";
}

TEST_F(CompartirMundoTest, LasFotosTraenLaBienvenidaYLosFestejos) {
    // The hero starts on the same tile that the snapshots below give, so no position correction
    // gets in the way.
    abrir_sin_mapa(true, {"--pos=20x20"});
    m->armado().arrancar(pasto(40, 40));
    ASSERT_TRUE(m->s.heroe);
    auto foto = [&](std::int64_t fid) {
        return Valor::de({{"me", Valor::de({{"x", 20.0}, {"y", 20.0}})},
                          {"now", 1000000},
                          {"_salio", ahora},
                          {"events", Valor::lista_de({evento(fid)})},
                          {"vuelve", Valor::de({{"dias", 4}, {"piden", 2}})}});
    };
    // Events repeat from one snapshot to the next. 21 goes on show, the first 22 waits and the
    // second 22 is dropped by its `fid`, which leaves one in the queue.
    for (std::int64_t fid : {21, 22, 22}) m->correccion().llego_foto(foto(fid));
    velmora::Confirmar& caja = m->paneles().confirmar();
    EXPECT_TRUE(caja.visible());
    EXPECT_EQ(caja.intro(), "Hacía 4 días que no venías. Te estábamos esperando:");
    velmora::Paneles::esconder(&caja);
    // The card was hidden by hand, and a further snapshot with the same `vuelve` must not bring it
    // back.
    m->correccion().llego_foto(foto(22));
    EXPECT_FALSE(caja.visible()) << "three snapshots, one card";
    ASSERT_TRUE(m->compartir_mundo().banner());
    EXPECT_EQ(m->compartir_mundo().banner()->mostrado().ent("fid"), 21);
    EXPECT_EQ(m->compartir_mundo().banner()->en_espera(), 1u) << "22 waits once";
}
