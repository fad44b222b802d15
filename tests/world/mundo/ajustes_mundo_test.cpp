// The world scene's side of the settings panel, against the loopback game
// server: reports, the party choice, both deletions (and where their
// password may go), the view switch, the character switch and the sign-out,
// the push-notice requests, and riding with the mount buttons.
#include <gtest/gtest.h>

#include "apoyo/captura_log.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "tests/world/mundo/escena_mundo.h"
#include "ui/hud/botonera.h"
#include "ui/pantallas/ajustes.h"
#include "world/mundo/acceso.h"
#include "motor/plataforma/sistema.h"
#include "world/mundo/ajustes_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/avisos_mundo.h"
#include "world/mundo/montura_mundo.h"
#include "world/mundo/muestras.h"
#include "world/mundo/paneles.h"

using motor::Valor;
using prueba::CapturaLog;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using velmora::Ajustes;
using velmora::AjustesMundo;

namespace {

// Fixture for a signed-in player standing on a small grass map with the settings panel open. Tests
// call pedido() with the action names and data the panel would send, then check four places: the
// panel's fields through p, the stored settings in cfg, the session in ses, and the requests the
// loopback server recorded.
class AjustesEnLinea : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        // These three are written before the scene opens, so that it starts as character 7 with a
        // stored token. Later tests compare against them to tell what a deletion or a sign-out
        // forgets and what it keeps.
        cfg->personaje = 7;
        cfg->ultimo_usuario = "lucia";
        cfg->token = "tok-1";
        abrir_sin_mapa(true, {"--pos=5x5"});
        m->armado().arrancar(pasto(40, 40));
        // An empty queue is not enough, since a request may already have left it and still hold a
        // channel. Waiting for both means the scene's own opening requests are recorded before
        // they are wiped below; a late one would upset the tests that count requests or read the
        // first one.
        ASSERT_TRUE(
            respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; }));
        srv.limpiar_recibidas();
        // Replaced before the panel opens, because the panel takes the character's name from here.
        // The level comes back in the report test as "nv 12", and evolution 1 is what riding asks
        // for.
        ses->yo = Valor::de({{"name", "Brisa"}, {"level", 12}, {"evo", 1}});
        m->paneles().abrir("ajustes", "prueba");
        p = m->ajustes_mundo().panel();
        ASSERT_NE(p, nullptr);
    }
    void pedir(const std::string& accion, const Valor& datos = Valor::nuevo_dic()) {
        m->ajustes_mundo().pedido(accion, datos);
    }
    // Waits until the path has n requests and the queue is empty. The answer may still be on its
    // way then, so this suits checks on what was sent; checks on what an answer changed wait for
    // the changed field instead.
    bool llego(const std::string& camino, std::size_t n = 1) {
        return respuestas([&] { return srv.cuantas(camino) >= n && net->en_cola() == 0; });
    }
    Ajustes* p = nullptr;
};

}  // namespace

TEST_F(AjustesEnLinea, ElPanelSeAbreConElNombreDelPersonaje) {
    EXPECT_TRUE(p->visible());
    EXPECT_EQ(p->nombre_personaje, "Brisa");
}

TEST_F(AjustesEnLinea, LosReportesPropiosYUnoNuevo) {
    srv.responder("api/reportes.php", [](const PeticionRecibida& q) {
        // The list arrives as a text instead of a list. The panel must still end up with an empty
        // list, which the two checks after the wait confirm.
        if (q.campo("action") == "mios")
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"fundador", 0}, {"lista", "no es lista"}}));
        // Sending a report answers with the text just received as its single entry, so finding
        // that text in rep_lista shows that the panel took its list from the answer.
        return RespuestaPrueba::json(
            Valor::de({{"ok", true}, {"lista", Valor::lista_de({Valor::de({{"tx", q.campo("texto")}, {"e", 0}})})}}));
    });
    pedir("reportes");
    ASSERT_TRUE(respuestas([&] { return !p->rep_fundador; }));
    EXPECT_TRUE(p->rep_lista.es_lista());
    EXPECT_TRUE(p->rep_lista.vacio());

    // Set by hand because pedido() is called directly, without the press on the panel's button.
    // Its return to false is then the sign that the answer has been handled.
    p->rep_mandando = true;
    pedir("reporte", Valor::de({{"tipo", "error"}, {"texto", "Se traba en la torre"}}));
    ASSERT_TRUE(respuestas([&] { return !p->rep_mandando; }));
    const PeticionRecibida q = srv.recibidas("api/reportes.php").back();
    EXPECT_EQ(q.campo("action"), "mandar");
    EXPECT_EQ(q.campo("tipo"), "error");
    EXPECT_EQ(q.campo("texto"), "Se traba en la torre");
    // The data line is added by the scene, not by the caller, who passes just the type and the
    // text. Its start, its end and two pieces in the middle are checked, since the rest depends on
    // the machine running the test.
    EXPECT_TRUE(q.campo("datos").starts_with("v")) << q.campo("datos");
    EXPECT_NE(q.campo("datos").find("calidad "), std::string::npos);
    EXPECT_TRUE(q.campo("datos").ends_with("· nv 12")) << q.campo("datos");
    // The system and the machine's own model ("?" where the firmware names none).
    const std::string equipo = motor::Sistema::modelo();
    EXPECT_NE(q.campo("datos").find(" · Linux " + (equipo.empty() ? std::string("?") : equipo) + " · "),
              std::string::npos)
        << q.campo("datos");
    ASSERT_EQ(p->rep_lista.tam(), 1u);
    EXPECT_EQ(p->rep_lista.en(0).texto("tx"), "Se traba en la torre");
}

TEST_F(AjustesEnLinea, UnReporteQueFallaDevuelveElBotonConElMotivo) {
    // This failure has a code and no text, so the panel shows its own general message. When the
    // server sends a text, as in the failed character deletion, that text is shown as it stands.
    srv.responder("api/reportes.php", [](const PeticionRecibida&) { return RespuestaPrueba::fallo("err.raro"); });
    p->rep_mandando = true;
    pedir("reporte", Valor::de({{"tipo", "idea"}, {"texto", "Más mapas de nieve"}}));
    ASSERT_TRUE(respuestas([&] { return !p->rep_mandando; }));
    EXPECT_EQ(p->aviso, "No se pudo mandar. Probá de nuevo en un rato.");
}

TEST_F(AjustesEnLinea, LaPreferenciaDeGrupo) {
    // The number 2 is compared as the text "2" because the fields of a request reach the server as
    // text.
    pedir("grupo_pref", Valor::de({{"gp", 2}}));
    ASSERT_TRUE(llego("api/options.php"));
    EXPECT_EQ(srv.recibidas("api/options.php").at(0).campo("gp"), "2");
}

TEST_F(AjustesEnLinea, BorrarElPersonajeQueFallaNoCambiaNada) {
    srv.responder("api/chars.php",
                  [](const PeticionRecibida&) { return RespuestaPrueba::fallo("err.clave", "La clave no es esa"); });
    // The spaces around the password are deliberate: they are part of it and must reach the server
    // untrimmed.
    pedir("borrar_pj", Valor::de({{"nombre", "Brisa"}, {"password", " mi clave "}}));
    ASSERT_TRUE(respuestas([&] { return !p->aviso.empty(); }));
    const PeticionRecibida q = srv.recibidas("api/chars.php").at(0);
    EXPECT_EQ(q.campo("action"), "delete");
    EXPECT_EQ(q.campo("confirm_name"), "Brisa");
    EXPECT_EQ(q.campo("password"), " mi clave ");
    EXPECT_EQ(p->aviso, "La clave no es esa");
    // A refused deletion leaves the scene running and the chosen character in place, so the player
    // can correct the password and try again.
    EXPECT_FALSE(m->s.rearmando);
    EXPECT_EQ(cfg->personaje, 7);
}

TEST_F(AjustesEnLinea, BorrarElPersonajeVuelveALaLista) {
    srv.responder("api/chars.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    pedir("borrar_pj", Valor::de({{"nombre", "Brisa"}, {"password", "x"}}));
    // The scene starts to reload once the server has said yes, so this flag marks the end of the
    // deletion. The character is forgotten and the list is asked for, but the token stays: the
    // account is still signed in.
    ASSERT_TRUE(respuestas([&] { return m->s.rearmando; }));
    EXPECT_EQ(cfg->personaje, 0);
    EXPECT_TRUE(ses->volver_a_lista);
    EXPECT_EQ(cfg->token, "tok-1");
}

// As a player on the "Cuenta" tab: the name and the password typed, two
// presses on the button; one deletion reaches the server (which then lists
// the character no more) and the scene goes back to the character list.
TEST_F(AjustesEnLinea, BorrarElPersonajeConDosToquesDesdeElPanel) {
    std::vector<std::string> personajes = {"Brisa", "Ceniza"};
    srv.responder("api/chars.php", [&personajes](const PeticionRecibida& q) {
        // The answer is ok whatever arrives, but the name leaves the list just when action, name
        // and password all match. The check on personajes at the end therefore proves that the
        // typed texts reached the server in the right fields.
        if (q.campo("action") == "delete" && q.campo("confirm_name") == "Brisa" && q.campo("password") == "clave1")
            std::erase(personajes, q.campo("confirm_name"));
        return RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    // Types as a player would: the field takes the focus first, then the whole text arrives in one
    // event.
    auto escribir = [](motor::ControlTexto& c, const std::string& t) {
        c.enfocar();
        motor::Evento e;
        e.tipo = motor::TipoEvento::TEXTO;
        e.texto = t;
        c._recibir(e);
    };
    // Presses the centre of the first button with this action and, if given, this datum:
    // tocar("solapa", 5) picks the tab button that carries 5 among those sharing the action. It
    // draws first so that the button list matches the panel's present state, and returns right
    // after the press, because handling it may change the list being walked. False means no such
    // button was there.
    auto tocar = [&](const std::string& accion, const Valor& dato = {}) {
        p->_dibujar_ahora({1280, 720});
        for (const auto& b : p->botones())
            if (b.accion == accion && (dato.es_nulo() || b.dato == dato)) {
                motor::Evento e;
                e.tipo = motor::TipoEvento::TOQUE;
                e.pulsado = true;
                e.x = b.rect.centro().x, e.y = b.rect.centro().y;
                p->_recibir(e);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(tocar("solapa", 5));
    escribir(p->campo_clave(), "clave1");
    escribir(p->campo_nombre(), "Brisa");
    ASSERT_TRUE(tocar("borrar_pj"));
    EXPECT_TRUE(p->armado_pj());
    EXPECT_EQ(srv.cuantas("api/chars.php"), 0u) << "the first press only arms";
    ASSERT_TRUE(tocar("borrar_pj"));
    ASSERT_TRUE(respuestas([&] { return m->s.rearmando; }));
    // Two presses, one request: the first press armed the button and the second sent the deletion.
    ASSERT_EQ(srv.cuantas("api/chars.php"), 1u);
    EXPECT_EQ(personajes, std::vector<std::string>{"Ceniza"});
    EXPECT_TRUE(ses->volver_a_lista);
    EXPECT_EQ(cfg->personaje, 0);
}

TEST_F(AjustesEnLinea, BorrarLaCuentaOlvidaLaEntrada) {
    srv.responder("api/account.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    pedir("borrar", Valor::de({{"password", "secreta"}}));
    // Unlike deleting a character, this also clears the token and the last user name, so nothing
    // of the deleted account is left to sign in with.
    ASSERT_TRUE(respuestas([&] { return m->s.rearmando; }));
    const PeticionRecibida q = srv.recibidas("api/account.php").at(0);
    EXPECT_EQ(q.campo("action"), "delete");
    EXPECT_EQ(q.campo("password"), "secreta");
    EXPECT_TRUE(cfg->token.empty());
    EXPECT_EQ(cfg->personaje, 0);
    EXPECT_TRUE(cfg->ultimo_usuario.empty());
}

TEST_F(AjustesEnLinea, LaClaveNoVaAUnServidorSinSeguridad) {
    // Changed after the scene has connected, so the refusal has to come from looking at the
    // address when the password is about to be sent. The log capture starts before both requests,
    // to catch a password written while refusing.
    cfg->servidor = "http://velmora.example/";
    CapturaLog log;
    pedir("borrar", Valor::de({{"password", "secreta"}}));
    pedir("borrar_pj", Valor::de({{"nombre", "Brisa"}, {"password", "secreta"}}));
    // Checked with no frames or waiting in between: the refusal happens inside pedido() itself.
    EXPECT_EQ(p->aviso, AjustesMundo::SIN_SEGURIDAD);
    EXPECT_EQ(net->en_cola(), 0u);
    EXPECT_FALSE(m->s.rearmando);
    EXPECT_FALSE(log.contiene("secreta"));
}

TEST_F(AjustesEnLinea, LaVistaVuelveAEntrarConElMismoPersonaje) {
    // Changing the view reloads the scene, but reentrar carries character 7 across, so the player
    // returns to the world without passing through the list.
    pedir("vista", Valor::de({{"anime", true}}));
    EXPECT_TRUE(m->s.rearmando);
    EXPECT_FALSE(ses->volver_a_lista);
    EXPECT_EQ(ses->reentrar, 7);
    EXPECT_EQ(ses->aviso_vista, "Ahora ves el juego en la vista anime ✦. Se cambia cuando quieras en Ajustes.");
}

TEST_F(AjustesEnLinea, CambiarDePersonajeYSalirDeLaCuenta) {
    pedir("personaje");
    EXPECT_TRUE(m->s.rearmando);
    EXPECT_EQ(cfg->personaje, 0);
    EXPECT_TRUE(ses->volver_a_lista);
    // A second Cfg loaded from storage shows that the cleared character was saved, not just
    // changed in memory.
    velmora::Cfg c2;
    c2.cargar();
    EXPECT_EQ(c2.personaje, 0);
}

TEST_F(AjustesEnLinea, SalirAvisaAlServidorYOlvidaElToken) {
    pedir("salir");
    // These two hold before the logout request is waited for: leaving does not depend on the
    // server's answer. The request still has to go out although the token is already cleared.
    EXPECT_TRUE(m->s.rearmando);
    EXPECT_TRUE(cfg->token.empty());
    EXPECT_TRUE(llego("api/logout.php"));
}

TEST_F(AjustesEnLinea, LosTiposDeAvisoSinBitsMandanTodos) {
    srv.responder("api/avisos.php", [](const PeticionRecibida&) {
        // The answer's 5 differs from the 63 that is sent, so seeing 5 in avisos_info shows that
        // the panel keeps what the server replied.
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"bits", 5}}));
    });
    pedir("avisos_bits", Valor::nuevo_dic());
    ASSERT_TRUE(respuestas([&] { return p->avisos_info.ent("bits") == 5; }));
    const PeticionRecibida q = srv.recibidas("api/avisos.php").at(0);
    EXPECT_EQ(q.campo("action"), "guardar");
    // With no bits in the request all six are sent as set: 63 is 111111 in binary.
    EXPECT_EQ(q.campo("bits"), "63");
    EXPECT_FALSE(p->avisos_disp);
}

TEST_F(AjustesEnLinea, AvisosNadaAlEntrarYOlvidarSoloConToken) {
    m->avisos_mundo().al_entrar();
    m->avisos_mundo().preguntar(true);
    m->avisos_mundo().prender(true);
    pedir("avisos_off");  // no token stored: nothing is sent
    // This wait is meant to run out: 0.3 s pass without a single request.
    EXPECT_FALSE(respuestas([&] { return srv.cuantas("api/avisos.php") > 0; }, 0.3));
    // Read with true as the default, so false can come just from a stored value: notices were
    // switched off on the device even though nothing could be sent.
    EXPECT_FALSE(cfg->leer("avisos", "on", true).a_logico(true));
    cfg->escribir("avisos", "token", "t-99");
    pedir("avisos_off");
    ASSERT_TRUE(llego("api/avisos.php"));
    const PeticionRecibida q = srv.recibidas("api/avisos.php").at(0);
    EXPECT_EQ(q.campo("action"), "olvidar");
    EXPECT_EQ(q.campo("t"), "t-99");
    EXPECT_EQ(cfg->leer("avisos", "token").a_texto(), "t-99");  // kept for a later registration
}

TEST_F(AjustesEnLinea, MontarSegunEvolucionYMontura) {
    CapturaLog log;
    // The two refusals are set up one at a time: first a mount without the evolution, then the
    // evolution without a mount. Each must log its own reason once, and neither may queue a
    // request.
    ses->yo = Valor::de({{"evo", 0}, {"look", Valor::de({{"mt", "mt_corcel"}})}});
    m->montura_mundo().montar();
    EXPECT_EQ(log.contar(std::string("[mundo] ") + velmora::MonturaMundo::SIN_EVOLUCION), 1);
    ses->yo = Valor::de({{"evo", 1}, {"look", Valor::nuevo_dic()}});
    m->montura_mundo().montar();
    EXPECT_EQ(log.contar(std::string("[mundo] ") + velmora::MonturaMundo::SIN_MONTURA), 1);
    EXPECT_EQ(net->en_cola(), 0u);
    srv.responder("api/monturas.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}}));
    });
    // "mon" at 1 means the hero is already riding, which is why the request below carries on = 0.
    ses->yo = Valor::de({{"evo", 1}, {"look", Valor::de({{"mt", "mt_corcel"}, {"mon", 1}})}});
    m->paneles().abrir("montar", "montar");  // the button; riding: the toggle dismounts
    ASSERT_TRUE(llego("api/monturas.php"));
    const PeticionRecibida q = srv.recibidas("api/monturas.php").at(0);
    EXPECT_EQ(q.campo("action"), "ride");
    EXPECT_EQ(q.campo("on"), "0");
}

TEST_F(AjustesEnLinea, LosBotonesDeLaMonturaSiguenAlLook) {
    velmora::Botonera* b = m->s.botonera;
    ASSERT_NE(b, nullptr);
    ses->yo = Valor::de({{"evo", 1}, {"look", Valor::de({{"mt", "mt_corcel"}, {"mon", 1}})}});
    // The buttons follow the session on the next frame, not at the moment it changes, so each new
    // look needs a step before its checks.
    arbol.paso(0.016);
    EXPECT_FALSE(b->oculto["montar"]);
    EXPECT_FALSE(b->oculto["golpe_mt"]);
    EXPECT_TRUE(b->prendido["montar"]);
    EXPECT_TRUE(b->es_puede("montar"));
    EXPECT_EQ(m->montura_mundo().clave(), "mt_corcel|1|1");
    ses->yo = Valor::de({{"evo", 1}, {"look", Valor::nuevo_dic()}});
    arbol.paso(0.016);
    EXPECT_TRUE(b->oculto["montar"]);
    EXPECT_TRUE(b->oculto["golpe_mt"]);
    // A mount without the evolution is a different case from having no mount: the button cannot be
    // used, and it gives its reason.
    ses->yo = Valor::de({{"evo", 0}, {"look", Valor::de({{"mt", "mt_corcel"}})}});
    arbol.paso(0.016);
    EXPECT_FALSE(b->es_puede("montar"));
    EXPECT_EQ(b->motivo["montar"], "evolución 1");
}

namespace {

// Fixture for the scene without a server, with the panel opened by the start switches on tab 4,
// which is OPINAR. The panel is fetched one frame after loading ends, and the tests check it for
// null before using it.
class AjustesSinServidor : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir({"--prueba", "--ajustes", "--solapa=4", "--montura=mt_corcel"});
        ASSERT_TRUE(hasta([&] { return !m->s.cargando; }));
        arbol.paso(0.016);
        p = m->ajustes_mundo().panel();
    }
    Ajustes* p = nullptr;
};

}  // namespace

TEST_F(AjustesSinServidor, SinServidorNadaSaleYTodoContesta) {
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->visible());
    EXPECT_EQ(p->solapa, Ajustes::OPINAR);
    // Every opening comes back to the switch's tab.
    p->solapa = Ajustes::CUENTA;
    // Setting solapa alone does not go through what a tab press sets off, so the tests call this
    // after it.
    p->solapa_elegida();
    p->cerrar_pedido.emitir();
    arbol.paso(0.016);
    ASSERT_FALSE(p->visible());
    m->paneles().abrir("ajustes", "prueba");
    EXPECT_TRUE(p->visible());
    EXPECT_EQ(p->solapa, Ajustes::OPINAR);
    p->rep_mandando = true;
    m->ajustes_mundo().pedido("reporte", Valor::de({{"tipo", "idea"}, {"texto", "Más mapas"}}));
    EXPECT_FALSE(p->rep_mandando);  // at once, not sent
    m->ajustes_mundo().pedido("borrar_pj", Valor::de({{"nombre", "x"}, {"password", "y"}}));
    EXPECT_EQ(p->aviso, "Sin servidor no hay personajes");
    m->ajustes_mundo().pedido("borrar", Valor::de({{"password", "y"}}));
    EXPECT_EQ(p->aviso, "Sin servidor no hay cuenta");
    m->montura_mundo().montar();
    // Without a path this counts requests to every address, so nothing left during the opening or
    // during the calls above.
    EXPECT_EQ(srv.cuantas(), 0u);
    EXPECT_EQ(m->montura_mundo().clave(), "mt_corcel|1|1");
    EXPECT_TRUE(m->s.botonera->prendido["montar"]);
}

// Offline the account tab names the last account signed in on this device,
// and no character: the sample hero is nobody's, so its deletion cannot be armed.
TEST_F(AjustesSinServidor, LaCuentaEsLaUltimaDelDispositivo) {
    ASSERT_NE(p, nullptr);
    // Set after the panel has opened, so the account line must be read when the tab is chosen or
    // drawn.
    cfg->ultimo_usuario = "lucia";
    EXPECT_EQ(p->nombre_personaje, "");
    p->solapa = Ajustes::CUENTA;
    p->solapa_elegida();
    // Must come before the drawing: the recorder keeps the texts that are searched below, and the
    // cast is valid only while the canvas is a LienzoGrabador.
    p->usar_grabador();
    p->_dibujar_ahora({1280, 720});
    const auto& g = static_cast<const motor::LienzoGrabador&>(p->lienzo());
    EXPECT_NE(g.buscar_texto("Cuenta: lucia"), nullptr);
    EXPECT_NE(g.buscar_texto("Borrar este personaje: escribí «»"), nullptr);
    // Even the sample hero's own name does not enable the deletion, because the panel holds an
    // empty character name.
    p->campo_nombre().poner_texto(velmora::Muestras::yo().texto("name"));
    EXPECT_FALSE(p->puede_borrar_pj());
}

namespace {
// Kept apart from the fixture above, whose SetUp already opens the scene with a valid tab.
class AjustesEntrada : public prueba::EscenaMundo {};
}  // namespace

TEST_F(AjustesEntrada, UnaSolapaQueNoExisteSeIgnora) {
    abrir({"--prueba", "--ajustes", "--solapa=9"});
    ASSERT_TRUE(hasta([&] { return !m->s.cargando; }));
    arbol.paso(0.016);
    Ajustes* p = m->ajustes_mundo().panel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->solapa, 0);
}
