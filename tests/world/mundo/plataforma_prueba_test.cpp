// The phone app's plugins played by our stand-ins, through the game's own
// panels and glue against the loopback server: a rewarded advert asked by
// the tasks panel's video button, in every outcome the advert plugin can
// give (rewarded, closed early, failed to load with each code, never
// loaded, failed while shown), the unit switch of a sample account, the
// video offers that appear only where the plugin is, and a normal start that
// installs no plugin at all. Store purchases: a pack tapped in the gem shop
// goes through the store's stand-in to a credit of the server, the balance
// and the notice, in every ending of the purchase flow, with the server's
// retries of an unverified purchase and a pending purchase credited later.
// The outcomes a developer's text chooses (the switch --resultados=).
// Push notices are in avisos_mundo_test.cpp.
#include "world/mundo/plataforma_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "escena_plataforma.h"
#include "motor/plataforma/sistema.h"
#include "ui/pantallas/gemas.h"
#include "ui/pantallas/pagos_play.h"
#include "ui/pantallas/publicidad.h"
#include "ui/pantallas/tareas.h"
#include "world/mundo/gemas_mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/servicios_mundo.h"
#include "world/mundo/tareas_mundo.h"

TEST_F(PlataformaPruebaTest, UnaPartidaNormalNoTieneNingunPlugin) {
    en_linea();
    EXPECT_EQ(velmora::PluginAnuncios::buscar(), nullptr);
    EXPECT_FALSE(motor::Sistema::funciones().tienda);
    EXPECT_FALSE(motor::Sistema::funciones().web);
    EXPECT_FALSE(motor::Sistema::funciones().exportado);
    m->tareas_mundo().abrir();
    ASSERT_TRUE(quieto());
    ASSERT_TRUE(m->tareas_mundo().panel());
    EXPECT_TRUE(m->tareas_mundo().panel()->lugares().vacio()) << "no video is offered without the plugin";
    // The panel offers no video here, so the route behind its button is called directly: it must
    // refuse with a notice and send nothing, leaving the single request made when the panel
    // opened.
    m->tareas_mundo().video_para("tarea");
    ASSERT_TRUE(quieto());
    EXPECT_EQ(m->servicios_mundo().publicidad()->aviso, Publicidad::SOLO_ANDROID);
    EXPECT_EQ(srv.cuantas("api/anuncios.php"), 1u) << "only the places' status";
}

TEST_F(PlataformaPruebaTest, LaTiendaPoneSusHechosYSeLosLleva) {
    {
        PlataformaPrueba p(PlataformaPrueba::Tipo::TIENDA);
        p.instalar();
        EXPECT_EQ(velmora::PluginAnuncios::buscar(), &p.anuncios);
        EXPECT_TRUE(motor::Sistema::funciones().tienda);
        EXPECT_TRUE(motor::Sistema::funciones().exportado);
    }
    EXPECT_EQ(velmora::PluginAnuncios::buscar(), nullptr);
    EXPECT_FALSE(motor::Sistema::funciones().tienda);
    // tipo_de tells by its return value whether the word names a type and writes the type here, so
    // t means something only after a true.
    PlataformaPrueba::Tipo t;
    EXPECT_TRUE(PlataformaPrueba::tipo_de("web", t));
    EXPECT_EQ(t, PlataformaPrueba::Tipo::WEB);
    EXPECT_FALSE(PlataformaPrueba::tipo_de("consola", t));
}

// The tasks panel's video button, through every ending of the advert.
TEST_F(PlataformaPruebaTest, CadaFinalDelVideoDeUnaTarea) {
    using C = AnunciosPrueba::Carga;
    using W = AnunciosPrueba::Vista;
    struct Caso {
        const char* nombre;
        C carga;
        int codigo;
        W vista;
        std::vector<std::string> enviadas;  // to api/anuncios.php after the button
        Publicidad::Estado estado;
        std::string aviso;
    };
    // The text for endings that have no wording of their own: a load code such as 9, and a failure
    // while the video is shown.
    const std::string sin_video = Publicidad::SIN_VIDEO;
    // A load that fails sends only fallo and never asks for a ticket. A video that loads sends
    // start first; reward follows only when it was watched to the end, and closing it early sends
    // nothing more, not even fallo.
    const Caso casos[] = {
        {"premiado", C::CARGA, 0, W::PREMIO, {"start", "reward", "status"}, Publicidad::Estado::FIN, ""},
        {"cerrado antes",
         C::CARGA,
         0,
         W::CERRADO_ANTES,
         {"start"},
         Publicidad::Estado::LISTO,
         Publicidad::CERRADO_ANTES},
        {"sin conexión",
         C::FALLA,
         2,
         W::PREMIO,
         {"fallo"},
         Publicidad::Estado::LISTO,
         "No hay conexión para bajar el video. Probá de nuevo. (código 2)"},
        {"sin videos",
         C::FALLA,
         3,
         W::PREMIO,
         {"fallo"},
         Publicidad::Estado::LISTO,
         "Google no tiene videos para darte en este momento. Probá en un rato. (código 3)"},
        {"pedido malo",
         C::FALLA,
         1,
         W::PREMIO,
         {"fallo"},
         Publicidad::Estado::LISTO,
         "No se pudo pedir el video a Google. Probá en un rato. (código 1)"},
        {"otro código", C::FALLA, 9, W::PREMIO, {"fallo"}, Publicidad::Estado::LISTO, sin_video},
        {"falla al mostrarse", C::CARGA, 0, W::FALLA, {"start", "fallo"}, Publicidad::Estado::LISTO, sin_video},
    };
    con_tienda();
    en_linea();
    m->tareas_mundo().abrir();
    ASSERT_TRUE(quieto());
    velmora::Tareas* t = m->tareas_mundo().panel();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->lugares().ent("tarea"), 1) << "the server's places reach the panel where adverts play";
    // The endings run one after another in the same world, so each row also shows that the one
    // before it left the button usable.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        anuncios().carga = c.carga;
        anuncios().codigo = c.codigo;
        anuncios().vista = c.vista;
        anuncios().llamadas.clear();
        srv.limpiar_recibidas();
        // The advert window of the previous row is hidden so that the visible check below proves
        // this tap showed it. In the first row there may be no window yet, hence the null test.
        if (Publicidad* pub = m->servicios_mundo().publicidad()) Paneles::esconder(pub);
        ASSERT_TRUE(tocar(*t, "video", Valor("tarea")));
        ASSERT_TRUE(quieto());
        Publicidad* pub = m->servicios_mundo().publicidad();
        ASSERT_TRUE(pub && pub->visible());
        EXPECT_EQ(pub->premio, "tarea");
        EXPECT_EQ(acciones(), c.enviadas);
        EXPECT_EQ(pub->estado, c.estado);
        EXPECT_EQ(pub->aviso, c.aviso);
        // Rows that send neither reward nor fallo pass through this loop unchecked; the comparison
        // of acciones above has already fixed which requests there must be.
        for (const auto& q : srv.recibidas("api/anuncios.php")) {
            if (q.campo("action") == "reward") {
                EXPECT_EQ(q.campo("ticket"), "T42");
                EXPECT_EQ(q.campo("origen"), "admob");
            }
            if (q.campo("action") == "fallo") {
                // The report must carry some motivo and some ver, but their exact text is not
                // fixed here.
                EXPECT_NE(q.campo("motivo"), "");
                EXPECT_NE(q.campo("ver"), "");
            }
        }
        // Rows whose load fails have no video to show, so the mostrar call is looked for only in
        // the rows that load.
        if (c.carga == C::CARGA) {
            const auto& ll = anuncios().llamadas;
            EXPECT_NE(std::find(ll.begin(), ll.end(), "mostrar T42 77"), ll.end())
                << "the ticket and the character go to the plugin";
        }
        // Only a paid prize makes the tasks panel ask its state again.
        EXPECT_EQ(srv.cuantas("api/enganche.php"), c.estado == Publicidad::Estado::FIN ? 1u : 0u);
    }
}

TEST_F(PlataformaPruebaTest, SinVideoEnVeinteSegundosSeRinde) {
    con_tienda();
    // NADA neither loads nor fails, so only the panel's own clock can end the search.
    anuncios().carga = AnunciosPrueba::Carga::NADA;
    en_linea();
    m->tareas_mundo().video_para("cofre");
    ASSERT_TRUE(quieto());
    Publicidad* pub = m->servicios_mundo().publicidad();
    ASSERT_TRUE(pub);
    EXPECT_EQ(pub->estado, Publicidad::Estado::BUSCANDO);
    // Shown time adds up to 19.9 + 0.2 = 20.1 s, just past the limit of 20. The 5 s in between
    // pass while hidden; had they counted, the wait would have ended at 24.9 s and the next check
    // of BUSCANDO would fail.
    pub->avanzar(19.9);
    EXPECT_EQ(pub->estado, Publicidad::Estado::BUSCANDO);
    Paneles::esconder(pub);
    pub->avanzar(5.0);
    EXPECT_EQ(pub->estado, Publicidad::Estado::BUSCANDO) << "the wait counts only while shown";
    pub->poner_visible(true);
    pub->avanzar(0.2);
    EXPECT_EQ(pub->estado, Publicidad::Estado::LISTO);
    EXPECT_EQ(pub->aviso, Publicidad::SIN_VIDEO);
    EXPECT_TRUE(srv.recibidas("api/anuncios.php").empty()) << "no ticket is asked without an advert";
}

TEST_F(PlataformaPruebaTest, ElPluginArrancaUnaVezYUnaCuentaDePruebaCambiaDeUnidad) {
    con_tienda();
    prueba_cuenta = 1;
    en_linea();
#ifdef NDEBUG
    // The unit the plugin starts with depends on the build, so the expected one is chosen by the
    // same NDEBUG switch.
    const std::string unidad = Publicidad::UNIDAD;
#else
    const std::string unidad = Publicidad::UNIDAD_PRUEBA;
#endif
    ASSERT_FALSE(anuncios().llamadas.empty());
    EXPECT_EQ(anuncios().llamadas.front(), "iniciar " + unidad);
    // Opened twice on purpose: the second opening must neither start the plugin again nor repeat
    // the change of unit, so one iniciar and one unidad are expected in the whole list.
    m->servicios_mundo().abrir_publicidad();
    ASSERT_TRUE(quieto());
    m->servicios_mundo().abrir_publicidad();
    ASSERT_TRUE(quieto());
    std::vector<std::string> unidades, inicios;
    for (const auto& l : anuncios().llamadas) {
        if (l.starts_with("unidad ")) unidades.push_back(l);
        if (l.starts_with("iniciar ")) inicios.push_back(l);
    }
    EXPECT_EQ(inicios.size(), 1u);
    EXPECT_EQ(unidades, std::vector<std::string>{std::string("unidad ") + Publicidad::UNIDAD_PRUEBA});
    EXPECT_TRUE(m->servicios_mundo().publicidad()->es_prueba());
    // The chooser's zen button plays the preloaded advert and claims it.
    srv.limpiar_recibidas();
    Publicidad* pub = m->servicios_mundo().publicidad();
    ASSERT_TRUE(tocar(*pub, "ver_zen"));
    ASSERT_TRUE(quieto());
    // No status follows the reward here, unlike the video started from the tasks panel, whose list
    // of requests ends with one.
    EXPECT_EQ(acciones(), (std::vector<std::string>{"start", "reward"}));
    EXPECT_EQ(pub->estado, Publicidad::Estado::FIN);
}

// The code is the number that follows the word carga, wherever it stands in the reason: "red:
// carga 0 (interna)" gives code 0. With no number after it, a number too long for an integer or an
// empty reason, the answer is the general text without a code.
TEST(TextoFalloAnuncio, PorElCodigoDeCarga) {
    const std::pair<const char*, std::string> casos[] = {
        {"carga 2", "No hay conexión para bajar el video. Probá de nuevo. (código 2)"},
        {"red: carga 0 (interna)", "No se pudo pedir el video a Google. Probá en un rato. (código 0)"},
        {"carga 3", "Google no tiene videos para darte en este momento. Probá en un rato. (código 3)"},
        {"carga x", Publicidad::SIN_VIDEO},
        {"carga 99999999999999999999", Publicidad::SIN_VIDEO},
        {"", Publicidad::SIN_VIDEO},
    };
    for (const auto& [motivo, texto] : casos) EXPECT_EQ(Publicidad::texto_fallo(motivo), texto) << motivo;
}

// ------------------------------------------------------------------ store purchases

namespace {

// Adds a scripted shop to the plugin fixture: the packs on sale, the answers to a credit request
// and a log of notices. Each notice is kept with its kind in front, so one comparison checks both
// the kind and the text.
class TiendaPruebaTest : public PlataformaPruebaTest {
protected:
    void SetUp() override {
        PlataformaPruebaTest::SetUp();
        srv.responder("api/premium.php", [](const PeticionRecibida&) {
            return RespuestaPrueba::json(Valor::de(
                {{"ok", true},
                 {"gems", 50},
                 {"pay", 1},
                 {"plans", Valor::nuevo_dic()},
                 {"items", Valor::nueva_lista()},
                 {"packs", Valor::de({{"g100", Valor::de({{"gems", 100}, {"bonus", 0}, {"price", 10000}})},
                                      {"g550", Valor::de({{"gems", 500}, {"bonus", 50}, {"price", 45000}})}})}}));
        });
        srv.responder("api/play_compra.php", [this](const PeticionRecibida& q) {
            // info is answered before the counter is looked at, so it never uses up a refusal. Its
            // cuenta, c-9, is the value expected later in the store's comprar call.
            if (q.campo("action") == "info")
                return RespuestaPrueba::json(Valor::de(
                    {{"ok", true}, {"on", 1}, {"cuenta", "c-9"}, {"packs", Valor::de({{"g100", 1}, {"g550", 1}})}}));
            // Each credit request takes one refusal off the count: with 2, the first and second
            // are refused and the third gets the gems.
            if (sin_verificar > 0) {
                sin_verificar--;
                return RespuestaPrueba::fallo("err.play_verify", "Google todavía no confirmó la compra");
            }
            // The answer is the same for whichever pack was bought: g550 is also credited as 100
            // gems with a total of 150, so the tests expect these numbers and not the size of the
            // pack.
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"gems", 100}, {"total", 150}}));
        });
        bus->aviso.conectar(
            [this](const std::string& t, const std::string& tipo) { avisos.push_back(tipo + ": " + t); });
    }
    // The store build's world with the shop on its purchase tab, the store's list in.
    velmora::Gemas& tienda() {
        // The plugins must be in place before the world starts, and iniciar must have brought the
        // store's products before a pack can be tapped; the quieto below lets both the list and
        // the shop's own data arrive.
        con_tienda();
        en_linea();
        velmora::PagosPlay::uno().iniciar();  // as a chosen character does
        m->gemas_mundo().abrir("5");
        // ASSERT macros leave with a plain return, which a function that returns a reference
        // cannot use, so these checks are EXPECT.
        EXPECT_TRUE(quieto());
        velmora::Gemas* g = m->gemas_mundo().panel();
        EXPECT_TRUE(g);
        return *g;
    }
    // Turns each request into a line of action, product and token. A field the request lacks comes
    // out empty, which is why an info request reads as the word followed by two spaces.
    std::vector<std::string> compras() {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas("api/play_compra.php"))
            r.push_back(q.campo("action") + " " + q.campo("product") + " " + q.campo("token"));
        return r;
    }
    int sin_verificar = 0;
    std::vector<std::string> avisos;
};

}  // namespace

TEST_F(TiendaPruebaTest, ElPaqueteTocadoSeCompraEnLaTiendaYSeAcredita) {
    velmora::Gemas& g = tienda();
    // The order is part of the check: the store is started, asked for the products, and then asked
    // for purchases still waiting from before.
    EXPECT_EQ(pagos().llamadas, (std::vector<std::string>{"iniciar", "productos g100,g550", "pendientes"}));
    // The server lists this pack at 45000, so getting the store's own text shows that precio
    // answers from the store and not from the server.
    EXPECT_EQ(velmora::PagosPlay::uno().precio("g550"), "$ 4.500");
    srv.limpiar_recibidas();
    ASSERT_TRUE(tocar(g, "pack_play", Valor("g100"))) << "the pack shows the store's price and can be tapped";
    ASSERT_TRUE(quieto());
    EXPECT_EQ(pagos().llamadas.back(), "comprar g100 c-9");
    EXPECT_EQ(compras(), std::vector<std::string>{"acreditar g100 prueba-1"});
    EXPECT_EQ(g.gemas(), 150) << "the shown shop takes the new balance";
    EXPECT_EQ(avisos, std::vector<std::string>{"bueno: ¡Se acreditaron 100 gemas!"});
    // The shop's own line still holds the verifying text, because the good news goes out through
    // the bus.
    EXPECT_EQ(g.aviso, "Verificando la compra con Google…");
    EXPECT_EQ(srv.cuantas("api/pay.php"), 0u) << "the store build never opens the payment page";
}

TEST_F(TiendaPruebaTest, CadaFinalDeLaCompra) {
    using C = velmora::PagosPrueba::Compra;
    struct Caso {
        const char* nombre;
        C compra;
        int sin_verificar;  // credit answers "not verified yet" before the good one
        // Credit requests expected in all, the first try included: two refusals and the good
        // answer make 3.
        std::size_t acreditar;
        std::string aviso;  // the shop's notice line at the end
        std::int64_t gemas;
    };
    // With 99 refusals the game gives up first: one try and five retries make 6 requests, and the
    // balance stays at 50.
    const Caso casos[] = {
        {"cancelada", C::CANCELADA, 0, 0, "Compra cancelada", 50},
        {"falla de la tienda", C::FALLA, 0, 0, "La tienda no pudo cobrar", 50},
        {"verificada al tercer intento", C::PAGADA, 2, 3, "Verificando la compra con Google…", 150},
        {"nunca verificada", C::PAGADA, 99, 6, "Google todavía no confirmó la compra", 50},
    };
    velmora::Gemas& g = tienda();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pagos().compra = c.compra;
        sin_verificar = c.sin_verificar;
        // The same shop serves all the rows, so the balance a credited row left at 150 is put back
        // to 50 by hand, and both records are emptied.
        g.poner(Valor::de({{"gems", 50}}));
        srv.limpiar_recibidas();
        avisos.clear();
        ASSERT_TRUE(tocar(g, "pack_play", Valor("g100")));
        // The retries wait 3, 6, 9, 12 and 15 s of the game's clock.
        ASSERT_TRUE(hasta(
            [&] {
                // Between two retries the queue is empty and nothing is in flight, so stillness
                // alone would end the wait too early; the number of credit requests has to be
                // reached as well.
                return !plataforma->atender() && m->paneles().en_vuelo() == 0 && net->en_cola() == 0 &&
                       compras().size() >= c.acreditar;
            },
            0.5, 30.0));
        // 100 steps of 0.5 s make 50 s, longer than the 45 s of all the waits together, so one
        // request too many or a late credit would show up in the counts below.
        for (int i = 0; i < 100; i++) arbol.paso(0.5);  // nothing more comes
        ASSERT_TRUE(quieto());
        EXPECT_EQ(compras().size(), c.acreditar);
        EXPECT_EQ(g.aviso, c.aviso);
        EXPECT_EQ(g.gemas(), c.gemas);
        // Only the credited row ends at 150, and it must raise exactly one notice on the bus; the
        // other endings are told in the shop's line alone.
        EXPECT_EQ(avisos.size(), c.gemas == 150 ? 1u : 0u);
    }
}

TEST_F(TiendaPruebaTest, UnaCompraPendienteSeAcreditaCuandoLaTiendaVuelve) {
    velmora::Gemas& g = tienda();
    // While the purchase is pending nothing may be sent to the server, since there is no payment
    // to credit yet.
    pagos().compra = velmora::PagosPrueba::Compra::PENDIENTE;
    srv.limpiar_recibidas();
    ASSERT_TRUE(tocar(g, "pack_play", Valor("g550")));
    ASSERT_TRUE(quieto());
    EXPECT_TRUE(compras().empty());
    Paneles::esconder(&g);
    pagos().reconectar();
    ASSERT_TRUE(quieto());
    // When the store comes back, the game asks for info again and then credits the product that
    // was left pending, g550.
    EXPECT_EQ(compras(), (std::vector<std::string>{"info  ", "acreditar g550 prueba-1"}));
    EXPECT_EQ(avisos,
              (std::vector<std::string>{"sys: Verificando la compra con Google…", "bueno: ¡Se acreditaron 100 gemas!"}))
        << "with the shop hidden its notices are short notices";
}

TEST_F(TiendaPruebaTest, UnaCompraPendienteElegidaVuelveSolaAlRatoElegido) {
    velmora::Gemas& g = tienda();
    // elegir gives back the pieces it did not understand, so an empty result means the whole text
    // was taken. The 5 is the number of seconds before the store returns the purchase.
    ASSERT_TRUE(plataforma->elegir("compra:pendiente:5").empty());
    srv.limpiar_recibidas();
    ASSERT_TRUE(tocar(g, "pack_play", Valor("g100")));
    ASSERT_TRUE(quieto());
    plataforma->atender(4.0);
    ASSERT_TRUE(quieto());
    EXPECT_TRUE(compras().empty()) << "still pending after 4 s";
    plataforma->atender(1.5);
    ASSERT_TRUE(quieto());
    EXPECT_EQ(compras(), (std::vector<std::string>{"info  ", "acreditar g100 prueba-1"}));
    EXPECT_EQ(g.gemas(), 150);
    EXPECT_EQ(avisos.back(), "bueno: ¡Se acreditaron 100 gemas!");
    plataforma->atender(60.0);
    ASSERT_TRUE(quieto());
    EXPECT_EQ(compras().size(), 2u) << "the store comes back once";
}

TEST(PlataformaPruebaElegir, CadaResultadoDelTexto) {
    using P = PlataformaPrueba;
    // Pairs a text with a check of the field it must have set.
    struct Caso {
        const char* texto;
        std::function<bool(const P&)> puesto;
    };
    // Some texts take an optional last part: carga:falla:7 sets code 7, while carga:falla alone
    // gives 3. In the same way compra:pendiente without seconds leaves vuelve_tras below zero, so
    // no time is set for the return.
    const Caso casos[] = {
        {"carga:falla:7",
         [](const P& p) { return p.anuncios.carga == AnunciosPrueba::Carga::FALLA && p.anuncios.codigo == 7; }},
        {"carga:falla",
         [](const P& p) { return p.anuncios.carga == AnunciosPrueba::Carga::FALLA && p.anuncios.codigo == 3; }},
        {"carga:nunca", [](const P& p) { return p.anuncios.carga == AnunciosPrueba::Carga::NADA; }},
        {"video:cerrado", [](const P& p) { return p.anuncios.vista == AnunciosPrueba::Vista::CERRADO_ANTES; }},
        {"video:falla", [](const P& p) { return p.anuncios.vista == AnunciosPrueba::Vista::FALLA; }},
        {"unidad:no", [](const P& p) { return !p.anuncios.con_unidad; }},
        {"compra:pendiente",
         [](const P& p) {
             return p.pagos.compra == velmora::PagosPrueba::Compra::PENDIENTE && p.pagos.vuelve_tras < 0;
         }},
        {"compra:pendiente:12", [](const P& p) { return p.pagos.vuelve_tras == 12; }},
        {"compra:cancelada", [](const P& p) { return p.pagos.compra == velmora::PagosPrueba::Compra::CANCELADA; }},
        {"compra:falla", [](const P& p) { return p.pagos.compra == velmora::PagosPrueba::Compra::FALLA; }},
        {"revision:nueva:120",
         [](const P& p) {
             return p.actualizar.revision == velmora::ActualizarPrueba::Revision::NUEVA && p.actualizar.codigo == 120;
         }},
        {"revision:falla",
         [](const P& p) { return p.actualizar.revision == velmora::ActualizarPrueba::Revision::FALLA; }},
        {"actualizar:nunca", [](const P& p) { return p.actualizar.final == velmora::ActualizarPrueba::Final::NADA; }},
        {"google:cancelada", [](const P& p) { return p.google.final == velmora::GooglePrueba::Final::CANCELADA; }},
        {"permiso:ya", [](const P& p) { return p.avisos.con_permiso; }},
        {"permiso:no", [](const P& p) { return !p.avisos.con_permiso && !p.avisos.da_permiso; }},
        {"pagina:sin_soporte", [](const P& p) { return p.pagina.estado == "sin_soporte"; }},
        {"suscripcion:ok:web-9", [](const P& p) { return p.pagina.resultado == "ok:web-9"; }},
        {"suscripcion:sin_permiso", [](const P& p) { return p.pagina.resultado == "sin_permiso"; }},
        {"suscripcion:nunca", [](const P& p) { return p.pagina.lecturas_vacias > 1000; }},
        {"compartir:cancelado", [](const P& p) { return p.pagina.al_compartir == "cancelado"; }},
        // several at once, the last of a kind winning
        {"video:cerrado,carga:falla:2,video:premio",
         [](const P& p) { return p.anuncios.vista == AnunciosPrueba::Vista::PREMIO && p.anuncios.codigo == 2; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        P p(P::Tipo::TIENDA);
        EXPECT_TRUE(p.elegir(c.texto).empty());
        EXPECT_TRUE(c.puesto(p));
    }
    // What is not understood changes nothing and comes back, the rest is taken.
    P p(P::Tipo::TIENDA);
    // The text is split at commas and each piece is judged alone. A code that is no number, an
    // unknown result or kind, a kind without a result, a part too many and negative seconds all
    // come back in the order given. The empty piece between two commas is dropped without being
    // reported.
    EXPECT_EQ(p.elegir("carga:falla:tres,compra:luego,nada:x,video,carga:lista:1,,compra:pendiente:-4,video:cerrado"),
              (std::vector<std::string>{"carga:falla:tres", "compra:luego", "nada:x", "video", "carga:lista:1",
                                        "compra:pendiente:-4"}));
    // A refused piece must not be half applied: after carga:falla:tres the load is still CARGA and
    // the code still 3, and compra:pendiente:-4 leaves the purchase at PAGADA.
    EXPECT_EQ(p.anuncios.carga, AnunciosPrueba::Carga::CARGA);
    EXPECT_EQ(p.anuncios.codigo, 3);
    EXPECT_EQ(p.pagos.compra, velmora::PagosPrueba::Compra::PAGADA);
    EXPECT_EQ(p.anuncios.vista, AnunciosPrueba::Vista::CERRADO_ANTES);
}
