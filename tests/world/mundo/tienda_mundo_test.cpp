// The shop and vault glue against the loopback game server: what an opening
// asks and in which order, a purchase beyond the zen carried, a failed
// purchase while a snapshot moved the zen, a double tap, a late answer of an
// earlier opening, a sale from the bag's second page, the junk sale.
#include "world/mundo/tienda_mundo.h"

#include <algorithm>

#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "tests/world/mundo/escena_mundo.h"
#include "ui/pantallas/mercado.h"
#include "ui/pantallas/vender_junk.h"
#include "world/mundo/paneles.h"

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using velmora::Mercado;

namespace {

// Two rows chosen around the 10000 zen carried: the first, at 2500, can be paid, and the second,
// at 90000, cannot. The tests address them as ID_CATALOGO and ID_CATALOGO + 1, by their position
// in this list.
Valor catalogo() {
    return Valor::lista_de({Valor::de({{"name", "Yelmo"}, {"code", "x_1"}, {"price", 2500}}),
                            Valor::de({{"name", "Espada"}, {"code", "x_2"}, {"price", 90000}})});
}

// Runs the shop and vault windows against canned endpoints. Tests pick a row with elegir(), emit
// `accion_pedida` as the footer would, and often hold the server's answers to look at the window
// while a request is out.
class TiendaMundo : public prueba::EscenaMundo {
protected:
    // The base is set up first, since the handlers and the scene rely on it. The shop's handler
    // captures `this`, so `zen` and `compra` are read at each request and a test may change them
    // after the scene has opened.
    void SetUp() override {
        EscenaMundo::SetUp();
        srv.responder("api/shop.php", [this](const PeticionRecibida& p) {
            const std::string a = p.campo("action");
            if (a == "list")
                return RespuestaPrueba::json(Valor::de({{"ok", true}, {"items", catalogo()}, {"zen", zen}}));
            // Two categories with different counts, so a test can tell which one it is reading.
            if (a == "venta_cuenta")
                return RespuestaPrueba::json(
                    Valor::de({{"ok", true},
                               {"cats", Valor::de({{"otra", Valor::de({{"n", 2}, {"zen", 50}})},
                                                   {"mia_esp", Valor::de({{"n", 1}, {"zen", 70}})}})}}));
            // Carries the gain but no `zen`, which makes the window work out its new total itself.
            if (a == "venta") return RespuestaPrueba::json(Valor::de({{"ok", true}, {"sold", 3}, {"zen_gain", 120}}));
            // Whatever is not listed above, such as `buy` or `sell`, goes to the test's `compra`
            // if it is set; otherwise it succeeds and leaves the zen as it was.
            return compra ? compra(p) : RespuestaPrueba::json(Valor::de({{"ok", true}, {"zen", zen}}));
        });
        // The bag holds one object, in slot 50, which is beyond the first page of the bag.
        srv.responder("api/inventory.php", [](const PeticionRecibida&) {
            return RespuestaPrueba::json(Valor::de(
                {{"ok", true},
                 {"items",
                  Valor::lista_de({Valor::de({{"id", 50}, {"slot", 50}, {"loc", "inv"}, {"name", "Anillo"}})})}}));
        });
        srv.responder("api/reparar.php", [](const PeticionRecibida&) {
            return RespuestaPrueba::json(Valor::de({{"ok", true}, {"total", 5000}}));
        });
        abrir_sin_mapa(true);
    }
    velmora::TiendaMundo& t() { return m->tienda(); }
    // Dereferences the window, so it may be used only once an opening has created it. abierta()
    // tests the pointer first for that reason.
    Mercado& w() { return *t().mercado(); }
    bool abierta() {
        return hasta([&] { return t().mercado() && w().visible(); });
    }
    // Gives "action:npc" for each request in the order received. A request without an `npc` field
    // would end in a bare colon.
    std::vector<std::string> acciones(std::string_view camino) const {
        std::vector<std::string> r;
        for (const auto& p : srv.recibidas(camino)) r.push_back(p.campo("action") + ":" + p.campo("npc"));
        return r;
    }
    // Taps a row's cell and then the footer's button.
    void elegir(std::int64_t id, bool izquierda) {
        // Cell positions come from the last drawing, so the window is drawn before the cell is
        // looked up. This also brings the layout up to date after a change of page.
        w()._dibujar_ahora({1920, 1080});
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = true;
        // `izquierda` picks the side: true for the shop's rows, false for the bag's. The touch
        // only selects the row; the caller then emits or presses the action.
        const glm::vec2 c = w().celda_de(id, izquierda).centro();
        e.x = c.x, e.y = c.y;
        w()._recibir(e);
    }
    std::int64_t zen = 10000;
    // Empty unless a test sets it, in which case the default answer above is used.
    std::function<RespuestaPrueba(const PeticionRecibida&)> compra;
};

TEST_F(TiendaMundo, AbrirUnHerreroPideLaListaLaBolsaYLaReparacion) {
    t().abrir_mercado(Mercado::Modo::TIENDA, "3_smith");
    ASSERT_TRUE(abierta());
    // The repair price comes in an answer of its own, so the window may already be visible without
    // it.
    ASSERT_TRUE(hasta([&] { return w().reparar_zen == 5000; }));
    EXPECT_EQ(acciones("api/shop.php"), std::vector<std::string>{"list:3_smith"});
    EXPECT_EQ(acciones("api/reparar.php"), std::vector<std::string>{"status:3_smith"});
    ASSERT_EQ(srv.cuantas("api/inventory.php"), 1u);
    // The bag belongs to the player and not to a shop, so its request names no npc, unlike the
    // other two.
    EXPECT_FALSE(srv.recibidas("api/inventory.php")[0].tiene_campo("npc"));
    EXPECT_EQ(w().ajenos.size(), 2u);
    EXPECT_EQ(w().mios.size(), 1u);

    // Another shop, not a smith: no repair button.
    t().abrir_mercado(Mercado::Modo::TIENDA, "4");
    // Checked at once, before any answer: the opening itself resets the price, so the smith's 5000
    // does not linger in the next shop.
    EXPECT_EQ(w().reparar_zen, -1);
    // Waiting for the second bag request lets this opening get past its list before the repair
    // requests are counted.
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/inventory.php") == 2; }));
    EXPECT_EQ(srv.cuantas("api/reparar.php"), 1u);
}

TEST_F(TiendaMundo, UnaCompraMasCaraQueElZenNoSeMandaYUnDobleToqueMandaUna) {
    t().abrir_mercado(Mercado::Modo::TIENDA, "4");
    ASSERT_TRUE(abierta());
    elegir(Mercado::ID_CATALOGO + 1, true);
    w().accion_pedida.emitir("buy", Mercado::ID_CATALOGO + 1);
    // 90000 minus the 10000 carried leaves 80000 short, written with a dot for the thousands. The
    // check is made in the window, so the only request so far is still the opening's list.
    EXPECT_EQ(w().aviso, "Dinero insuficiente: te faltan 80.000 zen");
    EXPECT_EQ(acciones("api/shop.php"), std::vector<std::string>{"list:4"});

    // With the answer held back, the second tap surely falls while the first purchase is pending.
    srv.retener(true);
    elegir(Mercado::ID_CATALOGO, true);
    w().accion_pedida.emitir("buy", Mercado::ID_CATALOGO);
    w().accion_pedida.emitir("buy", Mercado::ID_CATALOGO);
    ASSERT_TRUE(srv.esperar_retenidas(1));
    // The price is taken off on screen before the server answers: 10000 - 2500 = 7500.
    EXPECT_EQ(w().zen_mostrado(), 7500);
    // One more step of the tree gives a wrongly queued second purchase the chance to go out before
    // the held requests are counted.
    arbol.paso(0.05);
    EXPECT_EQ(srv.retenidas(), 1u);
    srv.retener(false);
    srv.soltar(5);
    ASSERT_TRUE(hasta([&] { return !w().esperando(); }));
    const auto compras = srv.recibidas("api/shop.php");
    // The opening's list and one purchase.
    ASSERT_EQ(compras.size(), 2u);
    // A purchase names its row both by number and by code.
    EXPECT_EQ(compras[1].campo("row"), std::to_string(Mercado::ID_CATALOGO));
    EXPECT_EQ(compras[1].campo("code"), "x_1");
}

TEST_F(TiendaMundo, UnaCompraFallidaTerminaEnElZenDelServidor) {
    t().abrir_mercado(Mercado::Modo::TIENDA, "4");
    ASSERT_TRUE(abierta());
    // The refusal comes with `ok` true and the reason in `err` and `error`, so success cannot be
    // judged by `ok` alone.
    compra = [](const PeticionRecibida&) {
        return RespuestaPrueba::json(
            Valor::de({{"ok", true}, {"err", "sin lugar"}, {"error", "No hay lugar en la bolsa"}}));
    };
    srv.retener(true);
    elegir(Mercado::ID_CATALOGO, true);
    w().accion_pedida.emitir("buy", Mercado::ID_CATALOGO);
    ASSERT_TRUE(srv.esperar_retenidas(1));
    ses->poner_zen(12000);  // a snapshot lands while the purchase is out
    // The pending price is taken off the newest figure, not the one at the time of the tap: 12000
    // - 2500 = 9500.
    EXPECT_EQ(w().zen_mostrado(), 9500);
    srv.retener(false);
    srv.soltar(1);
    ASSERT_TRUE(hasta([&] { return !w().esperando(); }));
    EXPECT_EQ(w().aviso, "No hay lugar en la bolsa");
    // Once refused, only the pending price is given back. Restoring the figure from before the tap
    // would show 10000 and lose the snapshot's change.
    EXPECT_EQ(w().zen_mostrado(), 12000);
    EXPECT_EQ(ses->yo.entero("zen", 12000), 12000);
}

TEST_F(TiendaMundo, LaRespuestaTardiaDeUnaAperturaAnteriorNoLlenaLaVentana) {
    // Keeps the shop's list unanswered while another window is opened over it.
    srv.retener(true);
    t().abrir_mercado(Mercado::Modo::TIENDA, "4");
    ASSERT_TRUE(srv.esperar_retenidas(1));
    // Stops the holding for new requests only; the one already held stays until soltar(), so the
    // vault can be answered first.
    srv.retener(false);
    t().abrir_mercado(Mercado::Modo::BAUL, "9");
    srv.responder("api/vault.php", [](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"vault", Valor::nueva_lista()}, {"vault_zen", 7}}));
    });
    ASSERT_TRUE(abierta());
    srv.soltar(1);  // the shop's list of the first opening
    // The condition is never true, so this simply runs the scene for 0.3 seconds in steps of
    // 0.016, which gives the late answer time to arrive and be dropped.
    hasta([] { return false; }, 0.016, 0.3);
    EXPECT_EQ(w().modo, Mercado::Modo::BAUL);
    EXPECT_EQ(w().zen_baul, 7);
    // In a shop the bag is asked for after the list. No such request means that the late list did
    // not carry on the abandoned opening either.
    EXPECT_EQ(srv.cuantas("api/inventory.php"), 0u);
}

// A purchase answered after the window was closed and opened again: the bag
// and the zen carried take the answer once, and nothing is sent twice. A
// purchase whose connection broke asks for the next snapshot (the server may
// have made it) and frees the window.
TEST_F(TiendaMundo, UnaCompraContestadaTrasCerrarYAbrirLlegaUnaVez) {
    ses->yo = Valor::de({{"id", 7}, {"zen", zen}});
    t().abrir_mercado(Mercado::Modo::TIENDA, "4");
    ASSERT_TRUE(abierta());
    // Three objects, while the bag endpoint returns one: the sizes tell which answer a bag came
    // from.
    const Valor bolsa = Valor::lista_de({Valor::de({{"id", 50}, {"slot", 50}, {"loc", "inv"}, {"name", "Anillo"}}),
                                         Valor::de({{"id", 51}, {"slot", 51}, {"loc", "inv"}, {"code", "x_1"}}),
                                         Valor::de({{"id", 52}, {"slot", 52}, {"loc", "inv"}, {"code", "x_1"}})});
    compra = [bolsa](const PeticionRecibida&) {
        return RespuestaPrueba::json(Valor::de({{"ok", true}, {"zen", 7400}, {"items", bolsa}}));
    };
    std::vector<std::int64_t> zen;
    // Records each zen change announced on the bus, so a value applied twice would show up as two
    // equal entries.
    bus->zen_cambio.conectar([&](std::int64_t z) { zen.push_back(z); });
    std::vector<std::size_t> bolsas;
    m->paneles().items_llegaron.conectar([&](const Valor& items, const Valor&) { bolsas.push_back(items.tam()); });
    srv.limpiar_recibidas();
    srv.retener(true);
    elegir(Mercado::ID_CATALOGO, true);
    w().accion_pedida.emitir("buy", Mercado::ID_CATALOGO);
    ASSERT_TRUE(srv.esperar_retenidas(1));
    // Closes the window while its purchase is still out; the step after it lets the closing take
    // effect before the window is opened again.
    w().cerrar_pedido.emitir();
    arbol.paso(0.016);
    srv.retener(false);
    t().abrir_mercado(Mercado::Modo::TIENDA, "4");
    ASSERT_TRUE(abierta());
    // Both conditions are needed: the window must be free of the purchase, and the reopening's own
    // requests must have finished.
    ASSERT_TRUE(hasta([&] { return !w().esperando() && m->paneles().en_vuelo() == 0; }));
    EXPECT_EQ(acciones("api/shop.php"), (std::vector<std::string>{"buy:4", "list:4"}));
    // The server's 7400 differs from the window's own estimate of 10000 - 2500 = 7500, so finding
    // it proves that the answer was used.
    EXPECT_EQ(std::count(zen.begin(), zen.end(), 7400), 1) << "the zen carried after the purchase reaches Ses once";
    EXPECT_EQ(ses->yo.entero("zen", 0), 7400);
    // The purchase's bag and the reopening's bag list, once each: the catalogue
    // (two rows) is never taken for the bag.
    std::sort(bolsas.begin(), bolsas.end());
    // After sorting, 1 is the list of the reopening and 3 the bag of the purchase. A size of 2
    // would be the catalogue taken by mistake.
    EXPECT_EQ(bolsas, (std::vector<std::size_t>{1, 3}));

    compra = [](const PeticionRecibida&) { return RespuestaPrueba{500, "", "text/plain", {}}; };
    // Sets a long wait between snapshots. Without it the wait could already be short, and the last
    // check would prove nothing.
    ses->aplicar(Valor::de({{"ok", true}, {"poll", 2000}}));
    ASSERT_GT(ses->espera(), velmora::Ses::PRONTO);
    elegir(Mercado::ID_CATALOGO, true);
    w().accion_pedida.emitir("buy", Mercado::ID_CATALOGO);
    ASSERT_TRUE(respuestas([&] { return !w().esperando(); }));
    // The failed purchase has cut the wait to PRONTO or less, so the true zen and bag arrive soon.
    EXPECT_LE(ses->espera(), velmora::Ses::PRONTO);
}

TEST_F(TiendaMundo, LaCelda50SeVendeDesdeLaSegundaPagina) {
    t().abrir_mercado(Mercado::Modo::TIENDA, "4");
    ASSERT_TRUE(abierta());
    w().accion_pedida.emitir("pb:1", Mercado::SIN_NADA);  // not an action: paging is the window's
    // A width of zero means that the cell is not on the page being shown.
    EXPECT_EQ(w().celda_de(50, false).ancho, 0.0f);
    motor::Evento e;
    w()._dibujar_ahora({1920, 1080});
    // Finds the page button among those just drawn and taps its centre, the way a player changes
    // page.
    for (const auto& h : w().botones())
        if (h.accion == "pb:1") {
            e.tipo = motor::TipoEvento::TOQUE;
            e.pulsado = true;
            e.x = h.rect.centro().x, e.y = h.rect.centro().y;
            w()._recibir(e);
        }
    elegir(50, false);
    ASSERT_EQ(w().seleccion(), 50);
    w().accion_pedida.emitir("sell", 50);
    // The opening's list was the first request, so the second is the sale.
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/shop.php") == 2; }));
    EXPECT_EQ(srv.recibidas("api/shop.php")[1].campo("row"), "50");
}

TEST_F(TiendaMundo, LaVentaDeLoQueNoSirveMandaLasClavesEnOrden) {
    t().abrir_mercado(Mercado::Modo::TIENDA, "4");
    ASSERT_TRUE(abierta());
    w().accion_pedida.emitir("bulk", Mercado::SIN_NADA);
    velmora::VenderJunk* j = t().vender_junk();
    ASSERT_NE(j, nullptr);
    // The panel shows this text at once and fills in the amounts when the count arrives.
    EXPECT_EQ(j->aviso, "Contando…");
    ASSERT_TRUE(hasta([&] { return j->cuantos("otra") == 2; }));
    j->usar_grabador();
    // `otra` starts out marked, so marking `mia_esp` adds to it and both keys are sent, joined by
    // a comma.
    ASSERT_TRUE(prueba::pulsar(*j, "marcar", "mia_esp"));
    ASSERT_TRUE(prueba::pulsar(*j, "vender"));
    // The panel closes itself when the sale is answered, so the request and the notice can be read
    // after this.
    ASSERT_TRUE(hasta([&] { return !j->visible(); }));
    const auto v = srv.recibidas("api/shop.php");
    EXPECT_EQ(v.back().campo("action"), "venta");
    EXPECT_EQ(v.back().campo("cats"), "otra,mia_esp");
    EXPECT_EQ(v.back().campo("npc"), "4");
    EXPECT_EQ(w().aviso, "Vendiste 3 objetos: +120 zen");
    EXPECT_EQ(w().zen, 10120);  // no `zen` in the answer: the window's plus the gain
}

TEST_F(TiendaMundo, SinServidorAbreLasMuestrasYNoMandaNada) {
    // Replaces the online scene from SetUp() with one that has no server.
    abrir_sin_mapa(false);
    t().abrir_mercado(Mercado::Modo::TIENDA, "");
    ASSERT_TRUE(w().visible());
    EXPECT_EQ(w().ajenos.size(), 18u);
    EXPECT_EQ(w().zen, 1284500);
    w().accion_pedida.emitir("buy", Mercado::ID_CATALOGO);
    // The text carries the action's own name, so `buy` and `bulk` give different notices.
    EXPECT_EQ(w().aviso, "Sin servidor no se puede buy");
    w().accion_pedida.emitir("bulk", Mercado::SIN_NADA);
    EXPECT_EQ(w().aviso, "Sin servidor no se puede bulk");
    EXPECT_EQ(srv.cuantas("api/shop.php"), 0u);
}

TEST_F(TiendaMundo, SinServidorLaPocionChicaCuesta300YComprarNoSale) {
    abrir_sin_mapa(false);
    t().abrir_mercado(Mercado::Modo::TIENDA, "");
    ASSERT_TRUE(w().visible());
    w().usar_grabador();
    // SIN_NADA marks "not found", so the assertion after the loop fails if the sample has no such
    // row.
    std::int64_t pocion = Mercado::SIN_NADA;
    for (const auto& o : w().ajenos)
        if (o.name == "Poción chica") pocion = o.id;
    ASSERT_NE(pocion, Mercado::SIN_NADA);
    elegir(pocion, true);
    ASSERT_EQ(w().seleccion(), pocion);
    EXPECT_NE(prueba::textos_de(prueba::dibujar_en(w())).find("cuesta 300"), std::string::npos);
    // Presses the drawn button instead of emitting the signal, which also proves that the button
    // is offered offline.
    ASSERT_TRUE(prueba::pulsar(w(), "buy"));
    EXPECT_EQ(w().aviso, "Sin servidor no se puede buy");
    EXPECT_EQ(srv.cuantas("api/shop.php"), 0u);
}

}  // namespace

TEST_F(TiendaMundo, SinNpcDadoAbreConElMasCercanoDeSuTipo) {
    // A map has to be started first, as the search for the nearest npc measures from the hero.
    m->armado().arrancar(pasto(60, 60));
    ASSERT_TRUE(m->s.heroe);
    const glm::vec3 h = m->pos_heroe();
    // The map's y is the scene's z. Distances from here: the smith that sells nothing is 1 cell
    // away, shop 31 is 4, vault 32 is 5 and shop 33 is 20.
    const int x = static_cast<int>(h.x), y = static_cast<int>(h.z);
    // As the server sends them; the nearest smith serves nothing (type "npc").
    m->s.mapa["npcs"] = Valor::lista_de({
        Valor::de({{"id", "sin_tienda"}, {"x", x + 1}, {"y", y}, {"role", "smith"}, {"type", "npc"}}),
        Valor::de({{"id", 31}, {"x", x + 4}, {"y", y}, {"role", "smith"}, {"type", "shop"}}),
        Valor::de({{"id", 32}, {"x", x}, {"y", y + 5}, {"role", "vault"}, {"type", "vault"}}),
        Valor::de({{"id", 33}, {"x", x + 20}, {"y", y}, {"role", "alchemist"}, {"type", "shop"}}),
    });
    srv.limpiar_recibidas();
    t().abrir_mercado(Mercado::Modo::TIENDA, "");
    ASSERT_TRUE(abierta());
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/shop.php") == 1; }));
    // 31 is the nearest npc of type `shop`; the closer smith is passed over because the choice
    // goes by type and not by role.
    EXPECT_EQ(acciones("api/shop.php"), std::vector<std::string>{"list:31"});
    t().abrir_mercado(Mercado::Modo::BAUL, "");
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/vault.php") == 1; }));
    // The vault at 5 cells is chosen although shop 31 is nearer, since only npcs of the window's
    // own type count.
    EXPECT_EQ(acciones("api/vault.php"), std::vector<std::string>{"list:32"});
}
