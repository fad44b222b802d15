// Push notices played by our stand-ins of the phone's plugin and of the web
// page, through the game's own glue and panels against the loopback server:
// switching on through the phone's plugin (permission given, asked and
// granted, refused) and through the web page (subscribed, refused, never
// answering), the one question, the herald's toggles filled from the
// player's preferences and saved, and the share menu of each.
#include "world/mundo/avisos_mundo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "escena_plataforma.h"
#include "motor/plataforma/sistema.h"
#include "ui/marco/confirmar.h"
#include "ui/pantallas/compartir.h"
#include "ui/pantallas/heraldo.h"
#include "world/mundo/compartir_mundo.h"
#include "world/mundo/eventos_mundo.h"
#include "world/mundo/paneles.h"

namespace {

// The server answers "clave" with the key K1 and other actions with the token dev-1, so finding
// dev-1 in the settings shows that a registration's answer was stored. Notices from the bus are
// kept as "tipo: text", the form the tables below compare against.
class AvisosPruebaTest : public PlataformaPruebaTest {
protected:
    void SetUp() override {
        PlataformaPruebaTest::SetUp();
        srv.responder("api/avisos.php", [](const PeticionRecibida& q) {
            if (q.campo("action") == "clave") return RespuestaPrueba::json(Valor::de({{"ok", true}, {"clave", "K1"}}));
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"token", "dev-1"}, {"bits", 63}}));
        });
        bus->aviso.conectar(
            [this](const std::string& t, const std::string& tipo) { avisos.push_back(tipo + ": " + t); });
        // Written before a platform is installed, so a test starts with notices off and no token.
        // The character 77 comes back in the call that the web page receives.
        cfg->escribir(velmora::AvisosMundo::SECCION, "on", false);
        cfg->escribir(velmora::AvisosMundo::SECCION, "token", "");
        cfg->personaje = 77;
    }
    void en(PlataformaPrueba::Tipo t) {
        plataforma = std::make_unique<PlataformaPrueba>(t);
        plataforma->instalar();
        en_linea();
    }
    bool on() const { return cfg->leer(velmora::AvisosMundo::SECCION, "on", false).a_logico(); }
    std::string token() const { return cfg->leer(velmora::AvisosMundo::SECCION, "token", "").a_texto(); }
    // Comparing the whole list checks the kind and the number of requests together; an empty list
    // means that nothing was sent.
    std::vector<std::string> acciones_avisos() {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas("api/avisos.php")) r.push_back(q.campo("action"));
        return r;
    }
    // The reason given in each report to api/diag.php. An empty list means that no failure was
    // reported.
    std::vector<std::string> diags() {
        std::vector<std::string> r;
        for (const auto& q : srv.recibidas("api/diag.php")) r.push_back(q.campo("motivo"));
        return r;
    }
    std::vector<std::string> avisos;
};

}  // namespace

// One scene serves the three cases, so the plugin's permission, its call log, the "on" setting and
// the collected requests and notices are set again in each round. The end of the test goes on from
// the state that the refused case leaves.
TEST_F(AvisosPruebaTest, PrenderEnElTelefono) {
    struct Caso {
        const char* nombre;
        bool con_permiso, da_permiso;
        std::vector<std::string> llamadas;  // of the plugin
        bool on;
        std::vector<std::string> avisos;
        std::vector<std::string> diags;
    };
    const Caso casos[] = {
        {"permission given", true, true, {}, true, {}, {}},
        {"permission asked and granted", false, true, {"pedir_permiso"}, true, {}, {}},
        {"permission refused",
         false,
         false,
         {"pedir_permiso"},
         false,
         {"sys: Sin permiso no podemos avisarte. Se cambia en los ajustes del teléfono."},
         {"sin permiso"}},
    };
    en(PlataformaPrueba::Tipo::TIENDA);
    EXPECT_TRUE(velmora::AvisosMundo::avisos_disponibles());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma->avisos.con_permiso = c.con_permiso;
        plataforma->avisos.da_permiso = c.da_permiso;
        plataforma->avisos.llamadas.clear();
        // Put back because the granted case before the refused one ends switched on, and its
        // leftover would hide what the refusal itself does.
        cfg->escribir(velmora::AvisosMundo::SECCION, "on", false);
        srv.limpiar_recibidas();
        avisos.clear();
        m->avisos_mundo().prender(true);
        // The permission, the request and its answer need time, so nothing is compared before the
        // scene has settled.
        ASSERT_TRUE(quieto());
        // A switch-on that succeeds ends with "configurar", which hands the plugin the server's
        // address and the token just received. It is added here because the address comes from the
        // running loopback server; the table lists only the calls before it.
        std::vector<std::string> llamadas = c.llamadas;
        if (c.on) llamadas.push_back("configurar " + cfg->url("api/avisos.php") + " dev-1");
        EXPECT_EQ(plataforma->avisos.llamadas, llamadas);
        EXPECT_EQ(on(), c.on);
        EXPECT_EQ(avisos, c.avisos);
        EXPECT_EQ(diags(), c.diags);
        if (c.on) {
            const auto q = srv.recibidas("api/avisos.php");
            // Fatal on purpose: the next line reads q[0], which does not exist when no request
            // came.
            ASSERT_EQ(q.size(), 1u);
            EXPECT_EQ(q[0].campo("plat"), "android");
            EXPECT_EQ(token(), "dev-1");
        }
    }
    // Registered again at the next start, without a prompt, with the stored token.
    plataforma->avisos.llamadas.clear();
    srv.limpiar_recibidas();
    cfg->escribir(velmora::AvisosMundo::SECCION, "on", true);
    m->avisos_mundo().al_entrar();
    ASSERT_TRUE(quieto());
    ASSERT_EQ(acciones_avisos(), std::vector<std::string>{"registrar"});
    // The stored token travels in "t", so the server can tell which device is registering.
    EXPECT_EQ(srv.recibidas("api/avisos.php")[0].campo("t"), "dev-1");
    // "limpiar" has to be the first call made to the plugin on entry; what follows it is not fixed
    // here.
    EXPECT_EQ(plataforma->avisos.llamadas.front(), "limpiar");
    // Off: the plugin and the server are told.
    srv.limpiar_recibidas();
    m->avisos_mundo().apagar();
    ASSERT_TRUE(quieto());
    // The plugin's log was not cleared since the entry, so only its last call is looked at.
    EXPECT_EQ(plataforma->avisos.llamadas.back(), "apagar");
    EXPECT_EQ(acciones_avisos(), std::vector<std::string>{"olvidar"});
    EXPECT_FALSE(on());
}

// In the browser the game asks the server for its key, hands it to the page and then polls for the
// page's result. A result "ok:" plus a token switches notices on; another text is a reason that
// goes to the diagnostics as "web: " plus that text.
TEST_F(AvisosPruebaTest, PrenderEnElNavegador) {
    struct Caso {
        const char* nombre;
        std::string resultado;
        // Readings that return nothing before the result appears, so a result after 2 empty ones
        // is picked up by the third.
        int vacias;
        bool on;
        std::string token;
        std::vector<std::string> avisos;
        std::vector<std::string> diags;
    };
    // Only "sin_permiso" has a text for the player; "bloqueado" is just reported, and a page that
    // stays silent gives neither notice nor report. An empty token after "ok:" still counts as
    // subscribed.
    const Caso casos[] = {
        {"subscribed", "ok:web-1", 2, true, "web-1", {"bueno: ¡Listo! Te vamos a avisar en este navegador."}, {}},
        {"empty token", "ok:", 0, true, "", {"bueno: ¡Listo! Te vamos a avisar en este navegador."}, {}},
        {"refused",
         "sin_permiso",
         0,
         false,
         "",
         {"sys: El navegador no dio permiso para avisos."},
         {"web: sin_permiso"}},
        {"other failure", "bloqueado", 0, false, "", {}, {"web: bloqueado"}},
        {"never answers", "ok:tarde", 1000, false, "", {}, {}},
    };
    en(PlataformaPrueba::Tipo::WEB);
    ASSERT_TRUE(motor::Sistema::funciones().web);
    EXPECT_TRUE(velmora::AvisosMundo::avisos_disponibles());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma->pagina.resultado = c.resultado;
        plataforma->pagina.lecturas_vacias = c.vacias;
        plataforma->pagina.llamadas.clear();
        cfg->escribir(velmora::AvisosMundo::SECCION, "on", false);
        // The subscribed case stores web-1, and the cases after it expect an empty token, so a
        // leftover would be compared in its place.
        cfg->escribir(velmora::AvisosMundo::SECCION, "token", "");
        srv.limpiar_recibidas();
        avisos.clear();
        m->avisos_mundo().prender(true);
        ASSERT_TRUE(quieto());
        // So far only the key has been asked for. The page gets what it needs to reach the server
        // by itself: the address, the session's token, the character and the key.
        EXPECT_EQ(acciones_avisos(), std::vector<std::string>{"clave"});
        ASSERT_EQ(plataforma->pagina.llamadas.size(), 1u);
        EXPECT_EQ(plataforma->pagina.llamadas[0], "avisos " + cfg->url("api/avisos.php") + " " + cfg->token + " 77 K1");
        // The page's result is read every 0.5 s, 61 times at most.
        for (int i = 0; i < 70; i++) arbol.paso(0.5);
        ASSERT_TRUE(quieto());
        // With 2 empty readings the count is 3; with 1000 it is min(1001, 61) = 61. The 70 steps
        // go past the limit, so a poll that did not stop would give a higher count.
        EXPECT_EQ(plataforma->pagina.lecturas, std::min(c.vacias + 1, 61));
        EXPECT_EQ(on(), c.on);
        EXPECT_EQ(token(), c.token);
        EXPECT_EQ(avisos, c.avisos);
        EXPECT_EQ(diags(), c.diags);
    }
    // The page's state is changed with the game already running, so the answer has to follow the
    // page and not a value remembered from the start.
    plataforma->pagina.estado = "sin_soporte";
    EXPECT_FALSE(velmora::AvisosMundo::avisos_disponibles());
}

// The question's yes takes the same road as the switch: with the permission already given, it ends
// in one "registrar" and "on" set.
TEST_F(AvisosPruebaTest, LaPreguntaSeHaceUnaVezYElSiPrende) {
    en(PlataformaPrueba::Tipo::TIENDA);
    plataforma->avisos.con_permiso = true;
    m->avisos_mundo().preguntar(false);
    velmora::Confirmar& c = m->paneles().confirmar();
    ASSERT_TRUE(c.visible());
    EXPECT_EQ(c.titulo, "¿Te avisamos?");
    // The mark is stored as soon as the question is shown, before either button is touched.
    EXPECT_TRUE(cfg->leer(velmora::AvisosMundo::SECCION, "preguntado", false).a_logico());
    srv.limpiar_recibidas();
    ASSERT_TRUE(tocar(c, "si"));
    ASSERT_TRUE(quieto());
    EXPECT_EQ(acciones_avisos(), std::vector<std::string>{"registrar"});
    EXPECT_TRUE(on());
    // Never asked again on this device.
    Paneles::esconder(&c);
    // Switched off by hand, so that the question stays away because of the mark and not because
    // notices are already on.
    cfg->escribir(velmora::AvisosMundo::SECCION, "on", false);
    m->avisos_mundo().preguntar(false);
    EXPECT_FALSE(c.visible());
}

// Sharing goes to the phone's plugin or to the web page. Only a page that answers "no" makes the
// game copy the text and say so in the panel's notice line.
TEST_F(AvisosPruebaTest, CompartirPorElTelefonoOElNavegador) {
    struct Caso {
        const char* nombre;
        PlataformaPrueba::Tipo tipo;
        std::string pagina;  // the page's answer
        std::string aviso;   // the panel's notice line
        int copias;
    };
    const Caso casos[] = {
        {"phone", PlataformaPrueba::Tipo::TIENDA, "", "", 0},
        {"browser", PlataformaPrueba::Tipo::WEB, "ok", "", 0},
        {"browser that cannot", PlataformaPrueba::Tipo::WEB, "no", velmora::CompartirMundo::SIN_MENU, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma.reset();
        en(c.tipo);
        plataforma->pagina.al_compartir = c.pagina;
        int copias = 0;
        // Takes the place of the real copy: it counts the calls and reports success, since
        // ++copias is at least 1.
        m->compartir_mundo().copiar = [&copias](std::string_view) { return ++copias > 0; };
        m->compartir_mundo().abrir();
        ASSERT_TRUE(quieto());
        velmora::Compartir* p = m->compartir_mundo().panel();
        ASSERT_TRUE(p);
        // Empties the notice line, so that what is read below comes from the request and not from
        // opening the panel.
        p->decir("");
        m->compartir_mundo().pedido("nativo", Valor::de({{"texto", "Vení a jugar"}}));
        EXPECT_EQ(p->aviso, c.aviso);
        EXPECT_EQ(copias, c.copias);
        // The whole log is compared, so starting the game and opening the panel must not have
        // called the phone or the page on their own.
        const auto& ll =
            c.tipo == PlataformaPrueba::Tipo::TIENDA ? plataforma->avisos.llamadas : plataforma->pagina.llamadas;
        EXPECT_EQ(ll, std::vector<std::string>{"compartir Vení a jugar"});
    }
}

namespace {

// The herald's schedule: a running arena, a boss later, an invasion after it.
RespuestaPrueba horario() {
    // Sent in the reverse of the order in which they come: with "now" at 1000, titan is 500 away,
    // horda 2000, and coliseo is already running. A saved list that reads "coliseo,titan"
    // therefore did not keep the server's order.
    return RespuestaPrueba::json(
        Valor::de({{"ok", true},
                   {"now", 1000},
                   {"events", Valor::lista_de({Valor::de({{"code", "horda"}, {"type", "invasion"}, {"next", 3000}}),
                                               Valor::de({{"code", "titan"}, {"type", "boss"}, {"next", 1500}}),
                                               Valor::de({{"code", "coliseo"}, {"type", "arena"}, {"active", 1}})})}}));
}

std::map<std::string, bool> toggles(const velmora::Heraldo& h) { return h.avisar; }

std::vector<std::string> botones_avisar(velmora::Heraldo& h) {
    // The panel is drawn by hand because its buttons are read right after, with no frame in
    // between.
    h._dibujar_ahora({1280, 720});
    std::vector<std::string> r;
    for (const auto& b : h.botones())
        if (b.accion == "avisar") r.push_back(b.dato.como_texto());
    return r;
}

}  // namespace

// Where notices cannot arrive, the herald draws no toggles and does not even ask for the
// preferences. Where they can, one "pref" request goes out and the three events get a button each.
TEST_F(AvisosPruebaTest, ElHeraldoMuestraSusAvisosSoloDondeLlegan) {
    struct Caso {
        const char* nombre;
        bool con_plataforma;
        PlataformaPrueba::Tipo tipo;
        std::string estado_pagina;
        bool disp;
    };
    const Caso casos[] = {
        {"a normal start", false, PlataformaPrueba::Tipo::TIENDA, "", false},
        {"the store build", true, PlataformaPrueba::Tipo::TIENDA, "", true},
        {"a browser that takes notices", true, PlataformaPrueba::Tipo::WEB, "granted", true},
        {"a browser that does not", true, PlataformaPrueba::Tipo::WEB, "sin_soporte", false},
    };
    srv.responder("api/events.php", [](const PeticionRecibida&) { return horario(); });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        plataforma.reset();
        if (c.con_plataforma) {
            plataforma = std::make_unique<PlataformaPrueba>(c.tipo);
            plataforma->instalar();
            // Set before en_linea(), so the game meets the page already in this state.
            plataforma->pagina.estado = c.estado_pagina;
        }
        en_linea();
        m->eventos_mundo().abrir_heraldo("41");
        ASSERT_TRUE(quieto());
        velmora::Heraldo* h = m->eventos_mundo().heraldo();
        ASSERT_TRUE(h);
        EXPECT_EQ(h->avisos_disp, c.disp);
        EXPECT_EQ(acciones_avisos(), c.disp ? std::vector<std::string>{"pref"} : std::vector<std::string>{});
        EXPECT_EQ(botones_avisar(*h).size(), c.disp ? 3u : 0u);
    }
}

TEST_F(AvisosPruebaTest, LosInterruptoresDelHeraldoVienenDeLasPreferenciasYSeGuardan) {
    // The handler holds its own share of the flag, because the fixture's server outlives this
    // function's locals. It is atomic since the test flips it while the server may be answering.
    auto pref_falla = std::make_shared<std::atomic<bool>>(false);
    srv.responder("api/events.php", [](const PeticionRecibida&) { return horario(); });
    srv.responder("api/avisos.php", [pref_falla](const PeticionRecibida& q) {
        const std::string a = q.campo("action");
        if (a == "pref" && *pref_falla) return RespuestaPrueba::json(Valor::de({{"ok", false}, {"error", "Caído"}}));
        if (a == "pref")
            return RespuestaPrueba::json(Valor::de(
                {{"ok", true},
                 {"eventos", Valor::lista_de({Valor::de({{"code", "coliseo"}, {"on", 1}}),
                                              Valor::de({{"code", "titan"}, {"on", 0}}), Valor("basura")})}}));
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"token", "dev-1"}}));
    });
    en(PlataformaPrueba::Tipo::TIENDA);
    // Without the permission the registration has to ask for it, which the test looks for in the
    // plugin's log.
    plataforma->avisos.con_permiso = false;
    m->eventos_mundo().abrir_heraldo("41");
    ASSERT_TRUE(quieto());
    velmora::Heraldo* h = m->eventos_mundo().heraldo();
    ASSERT_TRUE(h);
    // "basura" is not a dictionary and adds nothing; horda is not in the answer and gets no entry.
    EXPECT_EQ(toggles(*h), (std::map<std::string, bool>{{"coliseo", true}, {"titan", false}}));

    // Switched on while notices are off: the list is saved in the herald's
    // order and the registration starts with the phone's permission prompt.
    srv.limpiar_recibidas();
    ASSERT_TRUE(tocar(*h, "avisar", Valor("titan")));
    ASSERT_TRUE(quieto());
    // Both leave at once and may reach the server in either order.
    std::vector<std::string> a = acciones_avisos();
    std::sort(a.begin(), a.end());
    ASSERT_EQ(a, (std::vector<std::string>{"guardar", "registrar"}));
    for (const auto& q : srv.recibidas("api/avisos.php"))
        if (q.campo("action") == "guardar") {
            // The full list is sent and not just the toggle touched: coliseo was already on from
            // the preferences.
            EXPECT_EQ(q.campo("eventos"), "coliseo,titan");
        }
    const auto& ll = plataforma->avisos.llamadas;
    EXPECT_NE(std::find(ll.begin(), ll.end(), "pedir_permiso"), ll.end());
    EXPECT_TRUE(on());
    EXPECT_EQ(avisos, std::vector<std::string>{"bueno: Te avisamos al celular unos minutos antes de que empiece"});

    // Switched off: only the list is saved.
    srv.limpiar_recibidas();
    avisos.clear();
    ASSERT_TRUE(tocar(*h, "avisar", Valor("coliseo")));
    ASSERT_TRUE(quieto());
    // Turning one event off leaves the registration alone: there is no "olvidar", even though this
    // is the same screen that started it.
    ASSERT_EQ(acciones_avisos(), std::vector<std::string>{"guardar"});
    EXPECT_EQ(srv.recibidas("api/avisos.php")[0].campo("eventos"), "titan");
    EXPECT_TRUE(avisos.empty());

    // Opened again with "pref" failing: the toggles stay and nothing is shown.
    *pref_falla = true;
    Paneles::esconder(h);
    srv.limpiar_recibidas();
    m->eventos_mundo().abrir_heraldo("41");
    ASSERT_TRUE(quieto());
    EXPECT_EQ(acciones_avisos(), std::vector<std::string>{"pref"});
    // These are the values left by the two touches, the opposite of what "pref" answered at first,
    // so they can only have been kept.
    EXPECT_EQ(toggles(*h), (std::map<std::string, bool>{{"coliseo", false}, {"titan", true}}));
    // The answer's "Caído" must reach neither the panel's line nor the bus.
    EXPECT_EQ(h->aviso, "");
    EXPECT_TRUE(avisos.empty());
}
