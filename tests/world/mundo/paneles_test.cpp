// The panel registry, the request routine and the shared dialog of the world
// scene, with a recording stand-in panel, offline and against the loopback
// game server.
#include "world/mundo/paneles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "apoyo/captura_log.h"
#include "core/textos.h"
#include "escena_mundo.h"
#include "motor/dibujo2d/capa.h"
#include "ui/marco/confirmar.h"
#include "world/mundo/mundo.h"

namespace {

using prueba::CapturaLog;
using prueba::RespuestaPrueba;
using velmora::Paneles;
using velmora::Pantalla;

// A panel that only remembers what it was told.
class PanelDePrueba : public Pantalla {
public:
    PanelDePrueba() : Pantalla("PanelDePrueba") {}
};

// An own-frame panel: a plain layer with its own close request.
class PropiaDePrueba : public motor::Capa {
public:
    PropiaDePrueba() : motor::Capa(1, "PropiaDePrueba") {}
    // A plain layer does not get this signal from Pantalla, so the test hands it to the registry
    // along with the layer.
    motor::Senal<> cerrar_pedido;
};

// Leaves the choice of offline or online to each test, which calls abrir_sin_mapa before it
// touches the registry, since p() goes through the scene m.
class PanelesTest : public prueba::EscenaMundo {
protected:
    Paneles& p() { return m->paneles(); }
    // Replaces the registry's sound hook with a recorder, so a test can tell a close that sounds
    // from a silent hide.
    void grabar_sonidos() {
        p().sonido = [this](const std::string& n, double v) { sonidos.emplace_back(n, v); };
    }
    // Ownership of the new panel passes to the registry. With a name already in use, the pointer
    // that comes back is the earlier panel, not the one made here.
    PanelDePrueba* panel(const std::string& nombre = "canje") {
        return p().nueva(std::make_unique<PanelDePrueba>(), nombre);
    }
    std::vector<std::pair<std::string, double>> sonidos;
};

// Online against the loopback server, with a chosen character, the queue empty.
class PanelesEnLinea : public PanelesTest {
protected:
    // Opening the scene sends requests of its own. They are waited out and then wiped from the
    // record, so that the counts in the tests hold only what the tests asked for and all channels
    // start free.
    void SetUp() override {
        PanelesTest::SetUp();
        abrir_sin_mapa(true);
        cfg->personaje = 77;
        ASSERT_TRUE(
            respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; }));
        srv.limpiar_recibidas();
    }
    // Base request with only endpoint and action set; each test switches on just the options it is
    // about.
    Paneles::Pedido pedido(const std::string& accion) {
        Paneles::Pedido r;
        r.endpoint = "api/canje.php";
        r.accion = accion;
        return r;
    }
    // Waits on the registry's own count rather than on the server's record, because a request is
    // recorded before its answer has reached the handlers.
    bool todas_contestadas() {
        return respuestas([&] { return p().en_vuelo() == 0; });
    }
};

}  // namespace

TEST_F(PanelesTest, UnPanelNuevoQuedaNombradoEscondidoYListado) {
    abrir_sin_mapa(false);
    grabar_sonidos();
    PanelDePrueba* a = panel("canje");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->nombre(), "canje");
    EXPECT_EQ(a->padre(), m);
    EXPECT_FALSE(a->visible());
    EXPECT_EQ(p().nuevas(), std::vector<Pantalla*>{a});
    EXPECT_EQ(p().buscar("canje"), a);

    // The same name again keeps the first panel: no second panel, no second connection.
    CapturaLog log(motor::NivelLog::ERROR);
    EXPECT_EQ(panel("canje"), a);
    EXPECT_EQ(p().nuevas().size(), 1u);
    EXPECT_EQ(log.contar_prefijo("[mundo] canje: el panel ya estaba hecho"), 1);

    a->abrir();
    a->cerrar_pedido.emitir();
    EXPECT_FALSE(a->visible());
    // Exactly one sound for the close request; neither creating nor opening the panel adds any.
    EXPECT_EQ(sonidos, (std::vector<std::pair<std::string, double>>{{"cerrar", 0.7}}));
    EXPECT_EQ(a->padre(), m) << "closing hides, never frees";

    // A toggle hides without a sound.
    a->abrir();
    // The result says whether there was something to hide: true for the open panel, false the
    // second time, which lets a toggle decide whether to open instead.
    EXPECT_TRUE(Paneles::esconder(a));
    EXPECT_FALSE(Paneles::esconder(a));
    EXPECT_EQ(sonidos.size(), 1u);
}

TEST_F(PanelesTest, LasPreguntasDeVentanasAbiertas) {
    abrir_sin_mapa(false);
    m->s.portada_visible = false;
    grabar_sonidos();
    velmora::Confirmar& c = p().confirmar();
    PanelDePrueba* canje = panel("canje");
    auto b = std::make_unique<PropiaDePrueba>();
    // The reference is taken before the pointer is moved. It stays valid because the move hands
    // over the pointer while the panel itself stays where it is on the heap.
    motor::Senal<>& cerrar = b->cerrar_pedido;
    PropiaDePrueba* bolsa = p().propia(std::move(b), "bolsa", cerrar);
    ASSERT_TRUE(bolsa);
    // The two are the shared dialog, listed since confirmar() was called, and canje.
    EXPECT_EQ(p().nuevas().size(), 2u) << "own-frame panels are not listed";
    EXPECT_EQ(p().buscar("bolsa"), bolsa);
    EXPECT_FALSE(bolsa->visible());
    EXPECT_FALSE(p().otra_ventana_abierta());
    EXPECT_FALSE(p().alguna_nueva_abierta());
    EXPECT_FALSE(m->hay_pantalla_encima());

    c.preguntar("¿Sí?", "", {}, "Sí");
    EXPECT_FALSE(p().otra_ventana_abierta()) << "the dialog is no other window";
    // The two questions differ on purpose: the dialog counts as an open listed panel but not as
    // another window, while the own-frame bag below gives the opposite answers.
    // hay_pantalla_encima is true for both.
    EXPECT_TRUE(p().alguna_nueva_abierta());
    EXPECT_TRUE(m->hay_pantalla_encima());
    c.poner_visible(false);

    bolsa->poner_visible(true);
    EXPECT_TRUE(p().otra_ventana_abierta());
    EXPECT_FALSE(p().alguna_nueva_abierta());
    EXPECT_TRUE(m->hay_pantalla_encima());
    // The registry connected this signal in propia, so emitting it hides the layer and plays the
    // close sound, as for a listed panel.
    cerrar.emitir();
    EXPECT_FALSE(bolsa->visible());
    // Hiding the dialog through poner_visible made no sound; the only one comes from the bag's
    // close request.
    EXPECT_EQ(sonidos.size(), 1u);

    canje->abrir();
    EXPECT_TRUE(p().otra_ventana_abierta());
    EXPECT_TRUE(m->hay_pantalla_encima());
}

TEST_F(PanelesTest, UnPanelSinAbridorDejaUnaLinea) {
    abrir_sin_mapa(false);
    CapturaLog log;
    EXPECT_FALSE(p().tiene_abridor("sin_panel"));
    // Without an opener the call returns false and logs one line with the panel's name and the id
    // it was asked with.
    EXPECT_FALSE(p().abrir("sin_panel", "R"));
    EXPECT_EQ(log.contar("[mundo] sin_panel: este panel no está en esta versión (R)"), 1);

    std::vector<Paneles::Apertura> vistas;
    // An opener may take no argument and read the current opening from the registry, or receive it
    // as a parameter as the next one does. Both must see the same data.
    p().poner_abridor("sin_panel", [&] { vistas.push_back(p().apertura()); });
    p().poner_abridor("gente", [&](const Paneles::Apertura& a) { vistas.push_back(a); });
    EXPECT_TRUE(p().abrir("sin_panel", "R"));
    EXPECT_TRUE(p().abrir("gente", Paneles::Apertura{"clan", "", "clan", {}}));
    ASSERT_EQ(vistas.size(), 2u);
    // The plain string given to abrir ends up as the id of the opening.
    EXPECT_EQ(vistas[0].id, "R");
    EXPECT_EQ(vistas[1].solapa, "clan");
    EXPECT_TRUE(p().apertura().id.empty()) << "the opening is only valid inside the opener";
    // Still the single line of the failed attempt: openings that work log nothing.
    EXPECT_EQ(log.contar_prefijo("[mundo] "), 1);
}

// Needs no scene: motivo is called on the class, and the text table comes from a reader that
// serves one JSON string from memory.
TEST(Paneles, ElMotivoDeUnFallo) {
    // err.no_zen is in the table with a different text on purpose, to show that the built-in
    // wording wins over it. err.vacio is there to show that an empty text counts as none.
    const std::string tabla = R"({"err.no_zen": "texto de la tabla", "err.tabla": "Eso no se puede", "err.vacio": ""})";
    velmora::LectorRecursos l;
    l.existe = [](std::string_view r) { return r == velmora::Textos::RUTA; };
    l.leer = [tabla](std::string_view r) -> std::optional<velmora::LectorRecursos::Bytes> {
        if (r != velmora::Textos::RUTA) return std::nullopt;
        return velmora::LectorRecursos::Bytes(tabla.begin(), tabla.end());
    };
    const velmora::Textos t("es", l);
    // Guards the cases below: if the table had not loaded, the ones expecting the fallback would
    // pass for the wrong reason.
    ASSERT_TRUE(t.hay("err.tabla"));
    struct Caso {
        motor::Valor d;
        const char* esperado;
    };
    // The order of preference, from first to last: a non-empty text from the server, the built-in
    // wording for the code, the table's text, and the caller's fallback. An empty error falls
    // through to the code, and an answer with neither key, or a null one, gives the fallback.
    const Caso casos[] = {
        {motor::Valor::de({{"error", "Lo dijo el servidor"}, {"code", "err.no_zen"}}), "Lo dijo el servidor"},
        {motor::Valor::de({{"error", ""}, {"code", "err.no_zen"}}), "Dinero insuficiente"},
        {motor::Valor::de({{"code", "err.red"}}), "Sin conexión"},
        {motor::Valor::de({{"code", "err.formato"}}), "El servidor contestó cualquier cosa"},
        {motor::Valor::de({{"code", "err.session_expired"}}), "Se venció la sesión, entrá de nuevo"},
        {motor::Valor::de({{"code", "err.no_points"}}), "No te quedan puntos"},
        {motor::Valor::de({{"code", "err.too_fast"}}), "Esperá unos segundos"},
        {motor::Valor::de({{"code", "err.tabla"}}), "Eso no se puede"},
        {motor::Valor::de({{"code", "err.vacio"}}), "respaldo"},
        {motor::Valor::de({{"code", "err.no_esta"}}), "respaldo"},
        {motor::Valor::nuevo_dic(), "respaldo"},
        {motor::Valor(), "respaldo"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Paneles::motivo(c.d, "respaldo", &t), c.esperado) << c.d.a_json();
    // A null table is allowed and simply skips that step, so the code that found its text above
    // now gives the fallback.
    EXPECT_EQ(Paneles::motivo(motor::Valor::de({{"code", "err.tabla"}}), "respaldo", nullptr), "respaldo");
}

TEST_F(PanelesTest, SinServidorNoSaleNadaYElPanelLoDice) {
    abrir_sin_mapa(false);
    srv.limpiar_recibidas();
    PanelDePrueba* a = panel();
    a->abrir();
    Paneles::Pedido r;
    r.endpoint = "api/canje.php";
    r.accion = "status";
    r.sin_servidor = "Sin servidor no hay cambista";
    bool llego = false;
    // False means that nothing was sent and no handler will be called; the panel's notice line
    // carries the reason instead.
    EXPECT_FALSE(p().pedir(a, r, [&](const motor::Valor&) { llego = true; }));
    EXPECT_EQ(a->aviso, "Sin servidor no hay cambista");
    // One frame, so that a handler wrongly put off until later would show up before the check.
    arbol.paso(0.016);
    EXPECT_FALSE(llego);
    EXPECT_EQ(srv.cuantas("api/canje.php"), 0u);
}

TEST_F(PanelesEnLinea, ElPedidoLlevaAccionCamposNpcYPersonaje) {
    PanelDePrueba* a = panel();
    a->abrir();
    srv.responder("api/canje.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"zen", 4321}, {"piezas", 3}}));
    });
    std::vector<std::int64_t> zen;
    bus->zen_cambio.conectar([&](std::int64_t z) { zen.push_back(z); });
    // Sets data, npc and zen together, to check that the routine merges them with the action into
    // one form and treats the answer's keys as asked.
    Paneles::Pedido r = pedido("trade");
    r.datos = motor::Valor::de({{"ids", motor::Valor::lista_de({5, 9})}});
    r.npc = "12";
    r.pronto = true;
    r.con_zen = true;
    motor::Valor visto;
    ASSERT_TRUE(p().pedir(a, r, [&](const motor::Valor& d) { visto = d; }));
    r.datos["ids"] = motor::Valor::lista_de({1});  // the routine took a copy
    ASSERT_TRUE(todas_contestadas());
    ASSERT_EQ(srv.cuantas("api/canje.php"), 1u);
    const prueba::PeticionRecibida q = srv.recibidas("api/canje.php")[0];
    EXPECT_EQ(q.metodo, "POST");
    EXPECT_EQ(q.campo("action"), "trade");
    EXPECT_EQ(q.campo("npc"), "12");
    // A list goes out as one indexed field per element. The values are 5 and 9, not 1, because the
    // change made after the call did not touch the request.
    EXPECT_EQ(q.campo("ids[0]"), "5");
    EXPECT_EQ(q.campo("ids[1]"), "9");
    // The test never puts this field in the request: the routine adds the chosen character, 77
    // from the fixture.
    EXPECT_EQ(q.campo("char_id"), "77");
    EXPECT_EQ(visto.ent("piezas"), 3);
    EXPECT_EQ(zen, std::vector<std::int64_t>{4321}) << "the answer's zen reaches Ses";
    EXPECT_TRUE(a->aviso.empty());
}

TEST_F(PanelesEnLinea, UnFalloDiceElMotivoYConservaElRegistro) {
    PanelDePrueba* a = panel();
    a->abrir();
    srv.responder("api/canje.php",
                  [](const prueba::PeticionRecibida&) { return RespuestaPrueba::fallo("err.no_zen"); });
    int oks = 0;
    ASSERT_TRUE(p().pedir(a, pedido("trade"), [&](const motor::Valor&) { ++oks; }));
    ASSERT_TRUE(todas_contestadas());
    EXPECT_EQ(oks, 0);
    // The answer had only a code, so this is the text worked out by motivo, placed on the panel
    // that asked.
    EXPECT_EQ(a->aviso, "Dinero insuficiente");

    // A failure handler of its own takes the text instead of the notice line.
    a->decir("");
    std::string dado;
    // The success handler may be left empty. The failure handler gets the raw answer and the
    // finished text, and from then on showing it is the caller's task: the notice line stays
    // empty.
    ASSERT_TRUE(p().pedir(a, pedido("trade"), {}, [&](const motor::Valor&, const std::string& t) { dado = t; }));
    ASSERT_TRUE(todas_contestadas());
    EXPECT_EQ(dado, "Dinero insuficiente");
    EXPECT_TRUE(a->aviso.empty());

    // An ok answer carrying `err` is a failure where the feature says so.
    srv.responder("api/canje.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"err", "err.too_fast"}}));
    });
    Paneles::Pedido r = pedido("trade");
    // Without this flag an answer with ok set to true would count as a success whatever its err
    // says, so it is set per request.
    r.err_es_fallo = true;
    ASSERT_TRUE(p().pedir(a, r, [&](const motor::Valor&) { ++oks; }));
    ASSERT_TRUE(todas_contestadas());
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(a->aviso, "Esperá unos segundos");
}

TEST_F(PanelesEnLinea, SinElNpcNoSale) {
    PanelDePrueba* a = panel();
    a->abrir();
    Paneles::Pedido r = pedido("status");
    // The npc field is left empty, which is what makes the request stop here.
    r.pide_npc = true;
    r.sin_npc = "Acercate al cambista";
    EXPECT_FALSE(p().pedir(a, r, {}));
    EXPECT_EQ(a->aviso, "Acercate al cambista");
    // A refused request must not be counted as in flight, or the panel would go on waiting for an
    // answer that never comes.
    EXPECT_EQ(p().en_vuelo(), 0u);
}

TEST_F(PanelesEnLinea, ElDobleEnvioSeCuidaSoloDondeSePideYPorElPedidoEntero) {
    PanelDePrueba* a = panel();
    PanelDePrueba* b = panel("tareas");
    a->abrir();
    b->abrir();
    srv.responder("api/canje.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));
    });
    // Answers are held so that the first request is still out while every case is tried; the guard
    // only matters during that time.
    srv.retener(true);
    auto con = [&](const std::string& accion, int fila, bool una_vez) {
        Paneles::Pedido r = pedido(accion);
        r.datos = motor::Valor::de({{"row", fila}});
        r.una_vez = una_vez;
        return r;
    };
    // Each case is asked while the first one (panel a, "retirar" row 1, once) is still out.
    ASSERT_TRUE(p().pedir(a, con("retirar", 1, true), {}));
    // Waiting is kept per panel, so b stays free while a has a request out.
    EXPECT_TRUE(p().esperando(a));
    EXPECT_FALSE(p().esperando(b));
    struct Caso {
        const char* que;
        Pantalla* panel;
        Paneles::Pedido pedido;
        bool sale;
    };
    // The guard compares panel, action and data together, so changing any one of them lets the
    // request through. It also has to be asked for by the new request: the fifth case is identical
    // to the one in flight but goes out because its una_vez is false. Without a panel there is no
    // guard, and the same request goes out twice.
    const Caso casos[] = {
        {"the same request of the same panel", a, con("retirar", 1, true), false},
        {"the same action on another row", a, con("retirar", 2, true), true},
        {"another action", a, con("comprar", 1, true), true},
        {"the same request of another panel", b, con("retirar", 1, true), true},
        {"the same request not asking for the guard", a, con("retirar", 1, false), true},
        {"the same request of no panel", nullptr, con("retirar", 1, true), true},
        {"the same request of no panel, twice", nullptr, con("retirar", 1, true), true},
    };
    // Starts at 1 for the request already out. Six of the seven cases add to it, so the server
    // should see 7 in the end.
    std::size_t salen = 1;
    for (const Caso& c : casos) {
        EXPECT_EQ(p().pedir(c.panel, c.pedido, {}), c.sale) << c.que;
        salen += c.sale;
    }
    // The queue holds the rest while every channel waits on a held answer.
    ASSERT_TRUE(srv.esperar_retenidas(std::min<std::size_t>(salen, velmora::Net::MAX_CANALES)));
    srv.retener(false);  // lets every held one go
    ASSERT_TRUE(todas_contestadas());
    // The refused request was dropped, not put off: the server's count matches those that returned
    // true.
    EXPECT_EQ(srv.cuantas("api/canje.php"), salen);
    EXPECT_FALSE(p().esperando(a)) << "the panel waits only while its request is out";
    EXPECT_TRUE(p().pedir(a, con("retirar", 1, true), {})) << "once answered it may go again";
    ASSERT_TRUE(todas_contestadas());
}

TEST_F(PanelesEnLinea, UnaRespuestaLlegaAunqueElPanelSeHayaCerradoYAbiertoOtraVez) {
    PanelDePrueba* a = panel();
    a->abrir();
    // Each answer names the request it answers.
    srv.responder("api/canje.php", [](const prueba::PeticionRecibida& q) {
        return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"n", std::stoi(q.campo("n"))}}));
    });
    srv.retener(true);
    std::vector<int> puestos;
    auto poner = [&](const motor::Valor& d) { puestos.push_back(d.ent("n")); };
    // lectura marks a request that only reads. That flag decides, further down, whether a late
    // answer may be thrown away.
    auto con = [&](const std::string& accion, int n, bool lectura) {
        Paneles::Pedido r = pedido(accion);
        r.datos = motor::Valor::de({{"n", n}});
        r.lectura = lectura;
        return r;
    };
    ASSERT_TRUE(p().pedir(a, con("trade", 1, false), poner));
    ASSERT_TRUE(p().pedir(a, con("status", 2, true), poner));
    ASSERT_TRUE(srv.esperar_retenidas(2));
    // Close, one frame and reopen while two answers are held: neither the close nor the new
    // opening may cancel them.
    a->cerrar_pedido.emitir();
    arbol.paso(0.016);
    a->abrir();
    ASSERT_TRUE(p().pedir(a, con("status", 3, true), poner));
    ASSERT_TRUE(srv.esperar_retenidas(3));
    for (std::size_t i = 1; i <= 3; ++i) {
        // One answer is released at a time and must be applied before the next one goes, so the
        // order of the results follows the order of release.
        srv.soltar(1);
        ASSERT_TRUE(respuestas([&] { return puestos.size() == i; }));
    }
    ASSERT_TRUE(todas_contestadas());
    // The first two may reach the server in either order; the reopening's status comes last.
    std::sort(puestos.begin(), puestos.end() - 1);
    EXPECT_EQ(puestos, (std::vector<int>{1, 2, 3})) << "one at a time, every answer is applied";

    // A status read answered after a newer one was drawn is not drawn over it;
    // an action of the same panel answered late is applied all the same.
    srv.retener(false);
    // Shared and atomic because the server's handler reads it while the test changes it; the
    // handler keeps its own reference, so the flag lives as long as the handler does.
    auto suelta = std::make_shared<std::atomic<bool>>(false);
    srv.responder("api/canje.php", [suelta](const prueba::PeticionRecibida& q) {
        const int n = std::stoi(q.campo("n"));
        // Requests 4 and 5 wait here, for at most 5 seconds, while 6 is answered at once. That is
        // how the newest read overtakes the older ones.
        if (n < 6) prueba::esperar_hasta([&] { return suelta->load(); }, [] {}, 5.0);
        return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"n", n}}));
    });
    puestos.clear();
    ASSERT_TRUE(p().pedir(a, con("status", 4, true), poner));
    ASSERT_TRUE(p().pedir(a, con("trade", 5, false), poner));
    ASSERT_TRUE(p().pedir(a, con("status", 6, true), poner));
    // Requires exactly {6}: the older answers must still be blocked when the newer one is drawn.
    ASSERT_TRUE(respuestas([&] { return puestos == std::vector<int>{6}; }));
    CapturaLog log;
    suelta->store(true);
    ASSERT_TRUE(todas_contestadas());
    // Of the two late answers, 5 is applied because it is an action, and 4 is dropped because it
    // is a read older than the one already shown.
    EXPECT_EQ(puestos, (std::vector<int>{6, 5}));
    EXPECT_EQ(log.contar("[mundo] canje: \"status\" de un pedido anterior al ya mostrado, descartado"), 1);
}

TEST_F(PanelesEnLinea, SoloLasClavesQueElPedidoNombraSonDelJugador) {
    srv.responder("api/canje.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(motor::Valor::de(
            {{"ok", true},
             {"zen", 50000},
             {"items", motor::Valor::lista_de({motor::Valor::de({{"id", 1}, {"code", "pot_hp_1"}})})}}));
    });
    std::vector<std::int64_t> zen;
    bus->zen_cambio.conectar([&](std::int64_t z) { zen.push_back(z); });
    struct Llegada {
        std::size_t items;
        bool con_zen;
    };
    std::vector<Llegada> llegadas;
    // The signal carries the items and the answer they came in. Whether zen is still in that
    // answer shows if the bag would take it as the player's money.
    p().items_llegaron.conectar([&](const motor::Valor& items, const motor::Valor& d) {
        llegadas.push_back({items.tam(), d.tiene("zen")});
    });
    struct Caso {
        bool items, zen;
        std::size_t llegadas;
        bool zen_a_ses, zen_a_la_bolsa;
    };
    // The adverts status carries the zen prize's size: neither Ses nor the bag takes it.
    const Caso casos[] = {
        {false, false, 0, false, false},
        {true, false, 1, false, false},
        {false, true, 0, true, false},
        {true, true, 1, true, true},
    };
    for (const Caso& c : casos) {
        zen.clear();
        llegadas.clear();
        // Sets a known amount different from 50000, so that the answer's zen is a real change and
        // is announced. The second clear removes the notice this line causes itself.
        ses->poner_zen(1);
        zen.clear();
        Paneles::Pedido r = pedido("status");
        r.con_items = c.items;
        r.con_zen = c.zen;
        ASSERT_TRUE(p().pedir(nullptr, r, {}));
        ASSERT_TRUE(todas_contestadas());
        const std::string que = std::string("items ") + (c.items ? "sí" : "no") + ", zen " + (c.zen ? "sí" : "no");
        EXPECT_EQ(llegadas.size(), c.llegadas) << que;
        if (!llegadas.empty()) {
            EXPECT_EQ(llegadas[0].items, 1u) << que;
            // The server sends zen every time, so with con_zen off the key must have been taken
            // out before the signal was emitted.
            EXPECT_EQ(llegadas[0].con_zen, c.zen_a_la_bolsa) << que;
        }
        EXPECT_EQ(zen, c.zen_a_ses ? std::vector<std::int64_t>{50000} : std::vector<std::int64_t>{}) << que;
    }
}

TEST_F(PanelesEnLinea, UnaAccionQueFallaPideLaFotoSiguiente) {
    srv.responder("api/canje.php", [](const prueba::PeticionRecibida& q) {
        // An empty 500 plays the part of a broken connection: the client cannot know whether the
        // action was carried out.
        if (q.campo("action") == "corte") return RespuestaPrueba{500, "", "text/plain", {}};
        return RespuestaPrueba::fallo("err.no_zen");
    });
    struct Caso {
        const char* accion;
        bool pronto, cambia;
        bool pide_foto;
    };
    // A purchase whose connection broke may have been made: the next snapshot tells.
    const Caso casos[] = {
        {"corte", false, true, true},
        {"trade", false, true, true},
        {"trade", true, false, true},
        {"status", false, false, false},
    };
    for (const Caso& c : casos) {
        // A 2000 poll puts the next snapshot far off before each case, since the case before may
        // have brought it near. The assertion after it confirms there is something to shorten.
        ses->aplicar(motor::Valor::de({{"ok", true}, {"poll", 2000}}));
        ASSERT_GT(ses->espera(), velmora::Ses::PRONTO);
        Paneles::Pedido r = pedido(c.accion);
        r.pronto = c.pronto;
        r.cambia = c.cambia;
        int fallos = 0;
        ASSERT_TRUE(p().pedir(nullptr, r, {}, [&](const motor::Valor&, const std::string&) { ++fallos; }));
        ASSERT_TRUE(todas_contestadas());
        EXPECT_EQ(fallos, 1) << c.accion;
        // Either flag, pronto or cambia, is enough to bring the snapshot forward after a failure.
        // A plain read has neither and leaves the wait as it was.
        EXPECT_EQ(ses->espera() <= velmora::Ses::PRONTO, c.pide_foto) << c.accion << " " << c.pronto << c.cambia;
    }
}

TEST_F(PanelesEnLinea, LaBolsaYElCombateRecibenLosItems) {
    srv.responder("api/inventory.php", [](const prueba::PeticionRecibida&) {
        return RespuestaPrueba::json(motor::Valor::de(
            {{"ok", true}, {"items", motor::Valor::lista_de({motor::Valor::de({{"id", 1}, {"code", "pot_hp_1"}})})}}));
    });
    int llegaron = 0;
    p().items_llegaron.conectar([&](const motor::Valor& items, const motor::Valor&) { llegaron += items.tam(); });
    Paneles::Pedido r;
    r.endpoint = "api/inventory.php";
    r.accion = "use";
    r.con_items = true;
    // Neither a panel nor a success handler is needed: the items reach their listeners through the
    // signal alone.
    ASSERT_TRUE(p().pedir(nullptr, r, {}));
    ASSERT_TRUE(todas_contestadas());
    EXPECT_EQ(llegaron, 1);
}

// ------------------------------------------------------------------ the shared dialog

TEST_F(PanelesTest, UnaPreguntaNuevaTomaElLugarDeLaMostrada) {
    abrir_sin_mapa(false);
    std::vector<std::string> dichas;
    p().preguntar(
        "¿Dejar el castillo?", "Sí, salir", "Me quedo", [&] { dichas.push_back("salir"); },
        [&] { dichas.push_back("quedarse"); });
    velmora::Confirmar& c = p().confirmar();
    ASSERT_TRUE(c.visible());
    EXPECT_EQ(c.titulo, "¿Dejar el castillo?");
    // The dialog is the only listed panel here, and it can be found by name like any other.
    EXPECT_EQ(p().nuevas().size(), 1u);
    EXPECT_EQ(p().buscar("confirmar"), &c);
    p().cartel_aviso("Misión nueva", "Andá a ver al herrero", {"una", "dos"});
    ASSERT_TRUE(c.visible());
    EXPECT_EQ(c.titulo, "Misión nueva") << "the card takes the question's place";
    EXPECT_EQ(c.renglones(), (std::vector<std::string>{"una", "dos"}));
    c.respuesta.emitir(false);  // what a button does after hiding the dialog
    c.respuesta.emitir(true);
    EXPECT_TRUE(dichas.empty()) << "the replaced question's handlers are gone; the card's button only closes it";
    EXPECT_FALSE(p().preguntando());
    c.poner_visible(false);
    // A frame passes because a question kept in a queue could come back only then.
    arbol.paso(0.016);
    EXPECT_FALSE(c.visible()) << "nothing waited behind the card";
}

TEST_F(PanelesTest, CerrarElDialogoNoContestaNada) {
    abrir_sin_mapa(false);
    int si = 0, no = 0;
    p().preguntar(
        "¿Salir del evento?", "Sí, salir", "Me quedo", [&] { ++si; }, [&] { ++no; });
    velmora::Confirmar& c = p().confirmar();
    // Closing is neither yes nor no: the question is dropped at once and neither handler runs.
    c.cerrar_pedido.emitir();
    EXPECT_FALSE(c.visible());
    EXPECT_FALSE(p().preguntando());
    c.respuesta.emitir(true);
    EXPECT_EQ(si + no, 0) << "a closed question answers nothing, even later";

    // The next question answers once, with its own handler.
    p().preguntar("¿Otra?", "Sí", "No", [&] { si += 10; });
    ASSERT_TRUE(c.visible());
    c.respuesta.emitir(true);
    // The second answer finds no question left; si would be 20 if the handler stayed in place
    // after its first use.
    c.respuesta.emitir(true);
    EXPECT_EQ(si, 10);

    // A dialog hidden from the code drops its question at the next frame.
    p().preguntar("¿Tres?", "Sí", "No", [&] { si += 100; });
    c.poner_visible(false);
    // Hiding the dialog directly emits no close request, so the registry notices only when it next
    // runs its frame.
    arbol.paso(0.016);
    EXPECT_FALSE(p().preguntando());
    c.respuesta.emitir(true);
    // Still 10 and not 110: the answer came after the question had been dropped.
    EXPECT_EQ(si, 10);
}

TEST_F(PanelesTest, UnaRespuestaPuedePreguntarOtraVez) {
    abrir_sin_mapa(false);
    velmora::Confirmar& c = p().confirmar();
    std::vector<std::string> orden;
    // The handler asks again while the first answer is still being handled. The old question has
    // to be cleared before its handler runs; clearing it afterwards would wipe out the new one.
    p().preguntar("¿Uno?", "Sí", "No", [&] {
        orden.push_back("uno");
        p().preguntar("¿Seguro?", "Sí", "No", [&] { orden.push_back("seguro"); });
    });
    c.respuesta.emitir(true);
    // The dialog is visible again without a frame in between, now with the second question's
    // title.
    ASSERT_TRUE(c.visible());
    EXPECT_EQ(c.titulo, "¿Seguro?");
    c.respuesta.emitir(true);
    EXPECT_EQ(orden, (std::vector<std::string>{"uno", "seguro"}));
    // Each answer used up its own question, so nothing is left pending after the second one.
    EXPECT_FALSE(p().preguntando());
}
