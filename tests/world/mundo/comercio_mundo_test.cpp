// The trade glue against the loopback game server: one "status" per new
// version in the snapshots, "ok" naming the version shown, the fetch after
// "err.trade_changed", answers that come back in reverse order, an answer
// after the player's cancel, the end of a trade.
#include "world/mundo/comercio_mundo.h"

#include "tests/world/mundo/escena_mundo.h"
#include "ui/pantallas/comercio.h"

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;

namespace {

// The server's answer for a running trade (`st` 1). Only the version and the player's own offer
// vary; the other side's offer stays at 0, so the tests tell one answer from another by `ver`.
Valor trato(int ver, int zen_mio = 0) {
    return Valor::de({{"ok", true},
                      {"trade", Valor::de({{"id", 5},
                                           {"st", 1},
                                           {"ver", ver},
                                           {"with", Valor::de({{"n", "Seren"}})},
                                           {"me", Valor::de({{"zen", zen_mio}})},
                                           {"them", Valor::de({{"zen", 0}})}})}});
}

// The player's record as a snapshot carries it, with 90000 zen. `st` 0 with `mine` 0 stands for an
// invitation from the other side, and `st` 1 for a trade under way.
Valor yo_con(int st, int ver, int mine = 1) {
    return Valor::de(
        {{"zen", 90000}, {"trade", Valor::de({{"st", st}, {"ver", ver}, {"mine", mine}, {"n", "Seren"}})}});
}

class ComercioMundo : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        // The handler looks at `responder` and `ver_servidor` when a request comes in, not here,
        // so a test can change the server's answers halfway. With `responder` empty the answer is
        // a running trade at `ver_servidor`.
        srv.responder("api/trade.php", [this](const PeticionRecibida& p) {
            return responder ? responder(p) : RespuestaPrueba::json(trato(ver_servidor));
        });
        abrir_sin_mapa(true);
    }
    velmora::ComercioMundo& c() { return m->comercio(); }
    std::vector<std::string> acciones() const {
        std::vector<std::string> r;
        for (const auto& p : srv.recibidas("api/trade.php")) r.push_back(p.campo("action"));
        return r;
    }
    // The window may not exist before the first trade is shown, so the pointer is tested before
    // its visibility.
    bool abierta() { return c().ventana() && c().ventana()->visible(); }
    // Matches the version in `yo_con(1, 3)`, so the first status brings exactly what the snapshot
    // announced.
    int ver_servidor = 3;
    std::function<RespuestaPrueba(const PeticionRecibida&)> responder;
};

TEST_F(ComercioMundo, UnStatusPorVersionNuevaYOkConLaVersionMostrada) {
    c().vigilar(yo_con(0, 1, 0));  // an invitation: nothing asked
    EXPECT_TRUE(c().invitado());
    c().vigilar(yo_con(1, 3));
    // The same version comes again right after the first snapshot, before the loop has run to
    // bring the answer; it must not cause a second "status".
    c().vigilar(yo_con(1, 3));
    ASSERT_TRUE(hasta([&] { return abierta(); }));
    EXPECT_EQ(acciones(), std::vector<std::string>{"status"});
    // The status says 0 for the player's offer, so 90000 can come only from the snapshot's `zen`:
    // it is what the player owns, not what is offered.
    EXPECT_EQ(c().ventana()->zen_mio, 90000);
    c().vigilar(yo_con(1, 3));
    // The condition is never true, so the loop runs until its limit and a wrongly repeated request
    // would have time to show up in the count.
    hasta([] { return false; }, 0.016, 0.2);
    EXPECT_EQ(acciones().size(), 1u);

    c().ventana()->pedido.emitir("ok", Valor::de({{"ver", c().ventana()->ver()}}));
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/trade.php") == 2; }));
    EXPECT_EQ(srv.recibidas("api/trade.php")[1].campo("ver"), "3");
}

TEST_F(ComercioMundo, UnCambioDelOtroPideElEstadoDeNuevo) {
    c().vigilar(yo_con(1, 3));
    ASSERT_TRUE(hasta([&] { return abierta(); }));
    // From here "ok" is refused and any other action answers with version 4. The window can reach
    // 4 only through a new status.
    responder = [](const PeticionRecibida& p) {
        if (p.campo("action") == "ok") return RespuestaPrueba::fallo("err.trade_changed", "El otro cambió algo");
        return RespuestaPrueba::json(trato(4));
    };
    c().ventana()->pedido.emitir("ok", Valor::de({{"ver", 3}}));
    ASSERT_TRUE(hasta([&] { return c().ventana()->ver() == 4; }));
    // No snapshot came in between: the last "status" is sent by the glue itself on seeing the
    // error code, and the refusal's text still has to be on the window after that answer.
    EXPECT_EQ(acciones(), (std::vector<std::string>{"status", "ok", "status"}));
    EXPECT_EQ(c().ventana()->aviso, "El otro cambió algo");
}

TEST_F(ComercioMundo, VersionesAlRevesNoVuelvenAtras) {
    c().vigilar(yo_con(1, 3));
    ASSERT_TRUE(hasta([&] { return abierta(); }));
    // Holding the answers keeps the put unanswered while the status goes out, which is what lets
    // the two cross.
    srv.retener(true);
    responder = [](const PeticionRecibida& p) {
        return RespuestaPrueba::json(trato(p.campo("action") == "put" ? 5 : 6));
    };
    c().pedido("put", Valor::de({{"row", 1}}));
    ASSERT_TRUE(srv.esperar_retenidas(1));
    // The window shows 3 and the snapshot says 6, so a status is asked for even with the put still
    // out.
    c().vigilar(yo_con(1, 6));
    ASSERT_TRUE(srv.esperar_retenidas(2));
    // The status (version 6) answers first, then the put (version 5).
    srv.retener(false);
    srv.soltar(2);
    ASSERT_TRUE(hasta([&] { return srv.retenidas() == 0 && c().ventana()->ver() == 6; }));
    // Version 6 is already shown; this leaves time for the put's version 5 to be applied, which
    // would take the window back.
    hasta([] { return false; }, 0.016, 0.3);
    EXPECT_EQ(c().ventana()->ver(), 6);
}

TEST_F(ComercioMundo, TrasCancelarNadaViejoReabreLaVentana) {
    c().vigilar(yo_con(1, 3));
    ASSERT_TRUE(hasta([&] { return abierta(); }));
    srv.retener(true);
    c().pedido("zen", Valor::de({{"amount", 10}}));
    ASSERT_TRUE(srv.esperar_retenidas(1));
    c().ventana()->cerrar_pedido.emitir();  // closing cancels the trade
    ASSERT_TRUE(srv.esperar_retenidas(2));
    EXPECT_FALSE(abierta());
    srv.retener(false);
    srv.soltar(2);
    // Both held answers describe a running trade at version 3. Applying either of them as if the
    // trade were still on would bring the window back.
    hasta([] { return false; }, 0.016, 0.3);
    EXPECT_FALSE(abierta());
    EXPECT_EQ(acciones(), (std::vector<std::string>{"status", "zen", "cancel"}));

    // Gone from the snapshot: the version known is forgotten.
    c().vigilar(Valor::de({{"zen", 5}}));
    EXPECT_EQ(c().ver_visto(), -1);
}

TEST_F(ComercioMundo, UnTratoHechoCierraLaVentana) {
    c().vigilar(yo_con(1, 3));
    ASSERT_TRUE(hasta([&] { return abierta(); }));
    // `done` marks the trade as finished although `st` still says 1, so the window has to close on
    // `done` and not on the state.
    responder = [](const PeticionRecibida&) {
        Valor d = trato(9);
        d.poner("done", 1);
        return RespuestaPrueba::json(d);
    };
    c().pedido("ok", Valor::de({{"ver", 3}}));
    ASSERT_TRUE(hasta([&] { return !abierta(); }));

    // The other side leaves a shown trade: closed with a notice.
    responder = nullptr;
    // Version 11 is a trade after the finished one. The status answers with version 3, below the 9
    // of the finished trade, and the window must open all the same.
    c().vigilar(yo_con(1, 11));
    ASSERT_TRUE(hasta([&] { return abierta(); }));
    c().vigilar(Valor::de({{"zen", 5}}));
    EXPECT_FALSE(abierta());
}

TEST_F(ComercioMundo, LaInvitacionSoloSeContestaMientrasSigue) {
    // No snapshot has brought an invitation, so there is nothing to answer and no request may
    // leave.
    c().pedido("answer", Valor::de({{"yes", 1}}));
    EXPECT_EQ(srv.cuantas("api/trade.php"), 0u);
    c().vigilar(yo_con(0, 1, 0));
    c().pedido("answer", Valor::de({{"yes", 1}}));
    // A second yes to the same invitation, as from a double press; one request is expected for
    // both.
    c().pedido("answer", Valor::de({{"yes", 1}}));
    ASSERT_TRUE(hasta([&] { return srv.cuantas("api/trade.php") == 1; }));
    EXPECT_EQ(srv.recibidas("api/trade.php")[0].campo("yes"), "1");
}

}  // namespace
