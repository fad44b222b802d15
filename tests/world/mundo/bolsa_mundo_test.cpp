// The bag's glue against the loopback game server: opening (sample offline,
// list online), each action's fields, the answers' texts, held answers (a
// double tap, lists released in reverse, a reply without the bag), failures
// with the bag hidden, and the better-item offer after a pickup.
#include "world/mundo/bolsa_mundo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "escena_mundo.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/aviso_mejor.h"
#include "ui/pantallas/bolsa.h"
#include "world/mundo/mundo.h"
#include "world/mundo/oferta_mundo.h"
#include "world/mundo/paneles.h"

namespace {

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;

// A bag of three rows; `marca` names the list so a test can tell lists apart.
Valor lista(const std::string& marca) {
    // The tests refer to these rows by id: 1 is the worn weapon that carries the mark, 2 the
    // potion to use, 3 the jewel for upgrades.
    return Valor::desde_json(R"([{"id":1,"loc":"equip","islot":1,"kind":"weapon","name":")" + marca +
                             R"(","pw":100},{"id":2,"loc":"inv","slot":0,"kind":"potion","name":"Poción","qty":5},)"
                             R"({"id":3,"loc":"inv","slot":1,"kind":"jewel","code":"jw_bless","name":"Joya"}])");
}

// Requests go through the real glue to the loopback server, whose answers a test sets per action
// in `guion`. Notices sent over the bus are kept apart from the bag's own line, so a test can tell
// where a text came out.
class BolsaMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        // The sound belongs to the class and not to one panel, so TearDown has to take this silent
        // one away again.
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        bus->aviso.conectar([this](const std::string& t, const std::string& tipo) { avisos.emplace_back(t, tipo); });
    }
    void TearDown() override { velmora::Pantalla::poner_sonido(nullptr); }
    velmora::Bolsa* bolsa() { return m->bolsa_mundo().bolsa(); }
    // The server answers the inventory by action with `respuesta` (the list marked "servidor" when it has none).
    void servir() {
        srv.responder("api/inventory.php", [this](const PeticionRecibida& p) {
            // Copied before "ok" is added, so the scripted answer stays as the test wrote it. An
            // answer with its own "ok", such as a refusal, keeps it.
            Valor r = guion.tiene(p.campo("action")) ? guion.obtener(p.campo("action")).copia()
                                                          : Valor::de({{"ok", true}, {"items", lista("servidor")}});
            if (!r.tiene("ok")) r["ok"] = true;
            return RespuestaPrueba::json(r);
        });
    }
    // Leaves one inventory request behind, the opening list, which the counts of later requests
    // have to include unless they are cleared.
    void abrir_en_linea() {
        abrir_sin_mapa(true);
        servir();
        m->paneles().abrir("bolsa", "prueba");
        ASSERT_TRUE(hasta([&] { return bolsa() && bolsa()->visible(); }));
    }
    // The name worn in place 1, which is the mark of the list now shown, or empty when nothing is
    // worn there.
    std::string nombre_puesto() {
        const auto* o = velmora::puesto_en(bolsa()->objetos(), 1);
        return o ? o->name : "";
    }
    Valor guion = Valor::nuevo_dic();  // the answer of each action
    std::vector<std::pair<std::string, std::string>> avisos;
};

}  // namespace

// The bag is closed when the two actions are tried, and both are turned down on the device: the
// destroy as a notice over the bus, the upgrade on the bag's line.
TEST_F(BolsaMundoTest, SinServidorAbreLaMuestraYNadaSale) {
    abrir_sin_mapa(false);
    ASSERT_TRUE(m->paneles().abrir("bolsa", "boton"));
    ASSERT_TRUE(bolsa());
    EXPECT_TRUE(bolsa()->visible());
    EXPECT_EQ(bolsa()->objetos().size(), 12u);
    EXPECT_EQ(bolsa()->zen(), 1284500);
    m->paneles().abrir("bolsa", "boton");
    EXPECT_FALSE(bolsa()->visible()) << "the same button closes it";
    m->bolsa_mundo().accion_bolsa("destroy", 3);
    m->bolsa_mundo().subir_objeto(4, 3);
    EXPECT_EQ(bolsa()->aviso(), "Sin servidor no se puede subir nada");
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos[0], (std::pair<std::string, std::string>{"Sin servidor no se puede destroy", "malo"}));
    EXPECT_EQ(srv.cuantas("api/inventory.php"), 0u);
}

TEST_F(BolsaMundoTest, EnLineaPideLaListaYCadaAccionManda) {
    abrir_en_linea();
    EXPECT_EQ(nombre_puesto(), "servidor");
    struct Caso {
        const char* accion;
        std::int64_t fila;
        const char* row;  // nullptr: nothing is sent
    } casos[] = {{"equip", 2, "2"},     {"unequip", 1, "1"},      {"use", 2, "2"},        {"destroy", 3, "3"},
                 {"compact", -1, "-1"}, {"auto_equip", -1, "-1"}, {"equip", -1, nullptr}, {"use", -1, nullptr}};
    for (const auto& c : casos) {
        srv.limpiar_recibidas();
        m->bolsa_mundo().accion_bolsa(c.accion, c.fila);
        if (!c.row) {
            // The condition cannot be met, so this just runs until its limit and gives an unwanted
            // request time to arrive.
            hasta([] { return false; }, 0.016, 0.1);
            EXPECT_EQ(srv.cuantas("api/inventory.php"), 0u) << c.accion;
            continue;
        }
        // Waits for the answer too: the count alone is met while the bag is still waiting, and a
        // late answer would run into the next case.
        ASSERT_TRUE(hasta([&] { return srv.cuantas("api/inventory.php") == 1 && !bolsa()->esperando(); })) << c.accion;
        const auto q = srv.recibidas("api/inventory.php")[0];
        EXPECT_EQ(q.campo("action"), c.accion);
        EXPECT_EQ(q.campo("row"), c.row);
    }
    srv.limpiar_recibidas();
    // The jewel goes first and the item second, so (3, 1) must arrive as jewel 3 and row 1.
    m->bolsa_mundo().subir_objeto(3, 1);
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/inventory.php") == 1 && !bolsa()->esperando(); }));
    const auto q = srv.recibidas("api/inventory.php")[0];
    EXPECT_EQ(q.campo("action"), "upgrade");
    EXPECT_EQ(q.campo("jewel"), "3");
    EXPECT_EQ(q.campo("row"), "1");
}

TEST_F(BolsaMundoTest, LosTextosDeCadaRespuesta) {
    abrir_en_linea();
    // Amounts are written with dots, so 250000 reads 250.000. An item's text is built from its
    // parts: quantity 3, excellent and plus 7 give "3 × Excelente Espada +7", and an empty name
    // gives no text. A refusal shows its "error" as it came; a code with no text of its own falls
    // back to the action's general one.
    struct Caso {
        const char* accion;
        const char* respuesta;
        const char* aviso;  // the bag's notice line afterwards
    } casos[] = {
        {"compact", R"({"items":[]})", "Bolsa ordenada"},
        {"auto_equip", R"({"equipped":3})", "Te pusiste 3 cosas mejores"},
        {"auto_equip", R"({"equipped":0})", "Ya tenés puesto lo mejor"},
        {"use", R"({"loot":{"zen":250000}})", "¡Te tocó 250.000 zen!"},
        {"use", R"({"loot":{"gems":12}})", "¡Te tocó 12 gemas!"},
        {"use", R"({"loot":{"item":"Espada","exc":1,"plus":7,"qty":3}})", "¡Te tocó 3 × Excelente Espada +7!"},
        {"use", R"({"loot":{"item":""}})", ""},
        {"upgrade", R"({"upgrade":{"success":true,"plus":8}})", "¡Salió! Ahora es +8"},
        {"upgrade", R"({"upgrade":{"success":false,"plus":6,"chance":45}})", "Falló (45% de chance). Quedó en +6"},
        {"equip", R"({"ok":false,"error":"No te entra"})", "No te entra"},
        {"upgrade", R"({"ok":false,"code":"err.zz_sin_texto"})", "No se pudo subir"},
    };
    for (const auto& c : casos) {
        guion = Valor::de({{c.accion, Valor::desde_json(c.respuesta)}});
        // Clears the line, so a case that expects no text is not compared with the one before.
        bolsa()->decir("");
        if (std::string(c.accion) == "upgrade")
            m->bolsa_mundo().subir_objeto(3, 1);
        else
            m->bolsa_mundo().accion_bolsa(c.accion, 2);
        ASSERT_TRUE(hasta([&] { return !bolsa()->esperando(); })) << c.accion;
        EXPECT_EQ(bolsa()->aviso(), c.aviso) << c.respuesta;
    }
    // A power learned from a book joins the player's powers once.
    ses->yo["skills"] = Valor::lista_de({"fuego"});
    guion = Valor::de({{"use", Valor::desde_json(R"({"learned":"hielo"})")}});
    // The same power is learned twice: the list goes from one to two and stays there, but the
    // notice comes out both times.
    for (int i = 0; i < 2; i++) {
        m->bolsa_mundo().accion_bolsa("use", 2);
        ASSERT_TRUE(hasta([&] { return !bolsa()->esperando(); }));
    }
    EXPECT_EQ(ses->yo.lista("skills").tam(), 2u);
    EXPECT_EQ(std::count(avisos.begin(), avisos.end(),
                         std::pair<std::string, std::string>{"¡Aprendiste un poder nuevo!", "bueno"}),
              2);
}

TEST_F(BolsaMundoTest, UnDobleToqueMandaUnSoloPedido) {
    abrir_en_linea();
    srv.retener(true);
    // Taps come in through the panel's signals, and there the waiting state stops the rest,
    // whatever the action. The next test calls accion_bolsa directly, where a second request does
    // go out meanwhile.
    bolsa()->accion_pedida.emitir("use", 2);
    ASSERT_TRUE(srv.esperar_retenidas(1));
    EXPECT_TRUE(bolsa()->esperando());
    bolsa()->accion_pedida.emitir("use", 2);
    bolsa()->accion_pedida.emitir("destroy", 2);
    bolsa()->subir_pedido.emitir(3, 1);
    net->bombear();
    // Time for a second request to reach the server, so that the count would show it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(srv.cuantas("api/inventory.php"), 2u) << "the list and one use";
    // Holding ends before the held answers are let go, so that later ones are not kept back.
    srv.retener(false);
    srv.soltar(srv.retenidas());
    ASSERT_TRUE(respuestas([&] { return !bolsa()->esperando(); }));
}

TEST_F(BolsaMundoTest, DosListasAlReves) {
    abrir_en_linea();
    // The older request's answer is held until the newer one has been applied.
    std::atomic<bool> soltar_vieja{false};
    srv.responder("api/inventory.php", [&soltar_vieja](const PeticionRecibida& p) {
        const bool vieja = p.campo("action") == "compact";
        // The wait is bounded, about 5 s at 1 ms a turn, so a failing test ends instead of
        // hanging.
        for (int i = 0; vieja && !soltar_vieja && i < 5000; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"items", lista(vieja ? "vieja" : "nueva")}}));
    });
    m->bolsa_mundo().accion_bolsa("compact", -1);
    // The opening list and the compact make 2. The newer request leaves only once the older one is
    // at the server, which fixes their order.
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/inventory.php") == 2; }));
    m->bolsa_mundo().accion_bolsa("auto_equip", -1);
    ASSERT_TRUE(hasta([&] { return nombre_puesto() == "nueva"; }));
    soltar_vieja = true;
    ASSERT_TRUE(hasta([&] { return !bolsa()->esperando(); }));
    // A list is applied only if no newer request's list has been applied before it.
    EXPECT_EQ(nombre_puesto(), "nueva");
    EXPECT_EQ(bolsa()->aviso(), "Bolsa ordenada") << "the older answer still tells its outcome";
}

TEST_F(BolsaMundoTest, UnaRespuestaSinLaBolsaLaDejaComoEstaba) {
    abrir_en_linea();
    // The answer has zen but no "items": the amount changes, and the missing list must not be
    // taken for an empty bag.
    guion = Valor::de({{"compact", Valor::de({{"zen", 77}})}});
    m->bolsa_mundo().accion_bolsa("compact", -1);
    ASSERT_TRUE(hasta([&] { return !bolsa()->esperando(); }));
    EXPECT_EQ(bolsa()->objetos().size(), 3u);
    EXPECT_EQ(bolsa()->zen(), 77);
}

TEST_F(BolsaMundoTest, UnFalloConLaBolsaCerradaLlegaComoAviso) {
    abrir_en_linea();
    // The bag is already open, so this closes it and the outcome has no visible line to go to.
    m->paneles().abrir("bolsa", "boton");
    ASSERT_FALSE(bolsa()->visible());
    guion = Valor::de({{"equip", Valor::desde_json(R"({"ok":false,"error":"Nivel insuficiente"})")}});
    m->bolsa_mundo().accion_bolsa("equip", 2);
    ASSERT_TRUE(hasta([&] { return !avisos.empty(); }));
    EXPECT_EQ(avisos.back(), (std::pair<std::string, std::string>{"Nivel insuficiente", "malo"}));
    // With nothing scripted the server answers with success, and that outcome has to come out as a
    // notice as well.
    guion = Valor::nuevo_dic();
    m->bolsa_mundo().accion_bolsa("equip", 2);
    ASSERT_TRUE(hasta([&] { return avisos.size() == 2; }));
    EXPECT_EQ(avisos.back(), (std::pair<std::string, std::string>{"¡Listo, te lo pusiste!", "bueno"}));
}

TEST_F(BolsaMundoTest, LoLevantadoMejorSeOfreceYPonermeloLoPide) {
    abrir_sin_mapa(true);
    servir();
    ses->yo = Valor::desde_json(R"({"class":1,"level":80,"stats":{"str":400}})");
    const Valor items = Valor::desde_json(R"([
        {"id":1,"loc":"equip","islot":1,"kind":"weapon","code":"sw_1","name":"Espada corta","pw":100},
        {"id":7,"loc":"inv","slot":4,"islot":1,"kind":"weapon","code":"sw_8","name":"Filo celestial","mask":1,"pw":400}])");
    // The pickup has no row, only its code; the row to wear is found in the list. Here sw_8 is row
    // 7, for the same place as the worn sword, with 400 against 100.
    m->oferta_mundo().ofrecer_lo_levantado(Valor::de({{"code", "sw_8"}, {"plus", 0}, {"exc", 0}}), items);
    velmora::AvisoMejor* a = m->oferta_mundo().aviso();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->visible());
    EXPECT_EQ(a->texto(), "Mejor que lo puesto: Filo celestial");
    EXPECT_EQ(a->texto_boton(), "Ponérmelo");
    // The toast hands back its own action and row, which become the request's fields. The bag has
    // not been opened in this test.
    a->aceptado.emitir(a->accion(), a->fila());
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/inventory.php") == 1; }));
    const auto q = srv.recibidas("api/inventory.php")[0];
    EXPECT_EQ(q.campo("action"), "equip");
    EXPECT_EQ(q.campo("row"), "7");
    // A name too long for the toast's line shows the short title.
    Valor larga = items.copia();
    larga[1]["name"] = "Filo celestial del guardián de las mil lunas";
    m->oferta_mundo().ofrecer_lo_levantado(Valor::de({{"code", "sw_8"}}), larga);
    EXPECT_EQ(a->texto(), "Mejor que lo puesto");
}
