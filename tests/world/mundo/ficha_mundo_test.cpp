// The sheet's points and PK mode against the loopback game server, driving
// the game's Ficha: the points' answer on a copy and its text, the PK switch
// from the action bar (off at once, on after the question), the question's
// lines from the catalogue's forms, and clearing the name by distance.
#include "world/mundo/ficha_mundo.h"

#include <gtest/gtest.h>

#include "escena_mundo.h"
#include "ui/marco/confirmar.h"
#include "ui/pantallas/ficha.h"
#include "world/mundo/muestras.h"
#include "world/mundo/paneles.h"
#include "world/mundo/rutas.h"

namespace {

using motor::Valor;
using prueba::RespuestaPrueba;
using velmora::FichaMundo;

// Each test scripts an answer, triggers the action through a signal of the sheet or a button of
// the routes, waits with quieto() and compares three things: the request sent, the sheet's own
// copy in yo() and the session's record in ses->yo. Which of the last two changes depends on the
// action, so they are checked separately.
class FichaMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_en_linea();
        srv.limpiar_recibidas();
    }
    // Gives null when no panel has that name or it is of another type, so callers assert on it
    // before use.
    velmora::Ficha* ficha() { return dynamic_cast<velmora::Ficha*>(m->paneles().buscar(FichaMundo::NOMBRE)); }
    bool quieto() {
        return respuestas([&] { return m->paneles().en_vuelo() == 0; });
    }
    // The answer is captured by value because the handler outlives this call. Calling it again for
    // the same path replaces the earlier answer, which the tests use to change the outcome midway.
    void responder(const std::string& camino, const Valor& d) {
        srv.responder(camino, [d](const prueba::PeticionRecibida&) { return RespuestaPrueba::json(d); });
    }
};

TEST_F(FichaMundoTest, ElRepartoSeVeEnUnaCopiaSinPedirFotoAntes) {
    ses->yo = velmora::Muestras::yo();
    responder("api/stats.php", Valor::de({{"ok", true},
                                          {"points", 39},
                                          {"stats", Valor::de({{"str", 441}})},
                                          {"plan", Valor::de({{"add", Valor::de({{"vit", 5}, {"str", 3}})}})}}));
    ASSERT_TRUE(m->paneles().abrir("ficha"));
    velmora::Ficha* f = ficha();
    ASSERT_TRUE(f && f->visible());
    // Taken before the request so that it can be compared afterwards: a snapshot brought forward
    // would change the wait.
    const double espera = ses->espera();
    f->auto_pedido.emitir();
    ASSERT_TRUE(quieto());
    EXPECT_EQ(srv.recibidas("api/stats.php").at(0).campo("action"), "auto");
    // The plan lists "vit" before "str", yet the text names strength first: the order is fixed by
    // the text, not by the answer.
    EXPECT_EQ(f->aviso(), "Repartido: +3 fuerza, +5 vitalidad");
    EXPECT_EQ(f->yo().ent("points"), 39);
    EXPECT_EQ(f->yo().dic("stats").ent("str"), 441);
    EXPECT_EQ(ses->yo.ent("points"), 47) << "the record itself waits for the next snapshot";
    EXPECT_EQ(ses->espera(), espera) << "no early snapshot";

    // A reset answer shows level 1 and no experience at once; "add" carries its fields.
    responder("api/stats.php", Valor::de({{"ok", true}, {"resets", 3}, {"points", 0}}));
    f->subir_pedido.emitir("vit", 5);
    ASSERT_TRUE(quieto());
    const auto r = srv.recibidas("api/stats.php").back();
    EXPECT_EQ(r.campo("action"), "add");
    EXPECT_EQ(r.campo("stat"), "vit");
    EXPECT_EQ(r.campo("amount"), "5");
    // The answer holds only the resets and the points. Level 1 and zero experience are filled in
    // on the sheet's copy because the answer brings "resets".
    EXPECT_EQ(f->yo().ent("level"), 1);
    EXPECT_EQ(f->yo().ent("exp"), 0);
    EXPECT_EQ(f->yo().ent("resets"), 3);
    EXPECT_EQ(f->aviso(), "Listo");
    // A toggle: a second opening hides it.
    m->paneles().abrir("ficha");
    EXPECT_FALSE(f->visible());
}

// With no "add" the text falls back to "Listo". Otherwise a stat raised by 0 is left out, the rest
// follow the fixed order (agility before energy here), and the goal's name is added in brackets
// when there is one.
TEST_F(FichaMundoTest, ElTextoDelReparto) {
    EXPECT_EQ(FichaMundo::repartido(Valor::nuevo_dic()), "Listo");
    EXPECT_EQ(FichaMundo::repartido(Valor::de(
                  {{"add", Valor::de({{"ene", 2}, {"agi", 1}, {"str", 0}})}, {"goal_name", "mago de energía"}})),
              "Repartido: +1 agilidad, +2 energía (apuntando al mago de energía)");
}

TEST_F(FichaMundoTest, ElBotonPkApagaEnSeguidaYPrenderPregunta) {
    responder("api/pk.php", Valor::de({{"ok", true}, {"pk", Valor::de({{"lv", 0}, {"mode", 0}})}}));
    // The button decides from pkx.mode in the session's record: 1 means the mode is on, so this
    // press switches it off.
    ses->yo = Valor::de({{"name", "Derivud"}, {"pkx", Valor::de({{"mode", 1}})}});
    ASSERT_TRUE(m->rutas().boton("pk"));
    EXPECT_FALSE(m->paneles().preguntando()) << "switching off asks nothing";
    ASSERT_TRUE(quieto());
    ASSERT_EQ(srv.cuantas("api/pk.php"), 1u);
    EXPECT_EQ(srv.recibidas("api/pk.php")[0].campo("on"), "0");
    // Unlike the points, the mode is written to the session's record with the answer. The next
    // press depends on it: with 0 here the button asks before switching on.
    EXPECT_EQ(ses->yo.dic("pkx").ent("mode"), 0);

    // Off now: the button asks first; closing the dialog sends nothing.
    ASSERT_TRUE(m->rutas().boton("pk"));
    velmora::Confirmar& c = m->paneles().confirmar();
    ASSERT_TRUE(c.visible());
    EXPECT_EQ(c.titulo, "¿Prender el modo PK?");
    ASSERT_EQ(c.renglones().size(), 6u);
    EXPECT_NE(c.renglones()[1].find("10 % siendo peligroso y 20 % siendo asesino (en vez del 5 %)"), std::string::npos);
    EXPECT_NE(c.renglones()[4].find("cazando 60 minutos"), std::string::npos);
    EXPECT_NE(c.renglones()[5].find("pasar 10 segundos"), std::string::npos);
    c.cerrar_pedido.emitir();
    ASSERT_TRUE(quieto());
    // Still the one request from switching off, so closing the dialog counts as a no.
    EXPECT_EQ(srv.cuantas("api/pk.php"), 1u);

    // The new answer must be in place before the yes is emitted, or the server would reply with
    // mode 0 again.
    responder("api/pk.php", Valor::de({{"ok", true}, {"pk", Valor::de({{"lv", 0}, {"mode", 1}})}}));
    m->rutas().boton("pk");
    c.respuesta.emitir(true);
    ASSERT_TRUE(quieto());
    ASSERT_EQ(srv.cuantas("api/pk.php"), 2u);
    EXPECT_EQ(srv.recibidas("api/pk.php")[1].campo("on"), "1");
    EXPECT_EQ(ses->yo.dic("pkx").ent("mode"), 1);
}

TEST_F(FichaMundoTest, LasPerdidasSegunLaFormaDelCatalogo) {
    struct Caso {
        Valor forma;
        int p1, p2;
    };
    // A list is read at indexes 1 and 2, so {5, 12, 25} gives 12 and 25 and its first entry is
    // ignored; a dictionary is read by the keys "1" and "2". A list that is too short loses even
    // its valid 12: both values fall back to 10 and 20, as they do for a plain text.
    const Caso casos[] = {{Valor::lista_de({5, 12, 25}), 12, 25},
                          {Valor::de({{"1", 15}, {"2", 30}}), 15, 30},
                          {Valor::lista_de({5, 12}), 10, 20},
                          {Valor("raro"), 10, 20}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.forma.a_json());
        EXPECT_EQ(FichaMundo::perdidas(k.forma), std::make_pair(k.p1, k.p2));
    }
    // The last argument is in milliseconds and is cut down to whole seconds: 15500 reads as 15,
    // not 16. An empty form is accepted too.
    EXPECT_NE(FichaMundo::renglones_pk(Valor(), 60, 15500)[5].find("pasar 15 segundos"), std::string::npos);
}

TEST_F(FichaMundoTest, LimpiarElNombreSegunLaDistanciaAlNpc) {
    responder("api/pk.php", Valor::de({{"ok", true}, {"pk", Valor::de({{"lv", 0}})}, {"zen", 5}}));
    m->paneles().abrir("ficha");
    velmora::Ficha* f = ficha();
    const glm::vec3 h = m->pos_heroe();
    // The NPC is moved only along x, and its "y" is the hero's z, so the distance is exactly the
    // value of the loop. The limit lies between the two: 5.5 is refused and 4.9 goes through,
    // leaving one request in all.
    for (double lejos : {5.5, 4.9}) {
        m->s.mapa["npcs"] = Valor::lista_de(
            {Valor::de({{"id", 77}, {"x", h.x + lejos}, {"y", h.z}, {"role", "smith"}, {"type", "shop"}})});
        f->pk_limpiar_pedido.emitir();
        ASSERT_TRUE(quieto());
    }
    const auto r = srv.recibidas("api/pk.php");
    ASSERT_EQ(r.size(), 1u) << "5.5 tiles away nothing is sent";
    EXPECT_EQ(r[0].campo("action"), "clear");
    EXPECT_EQ(r[0].campo("npc"), "77");
    EXPECT_EQ(r[0].campo("pay"), "zen");
    EXPECT_EQ(f->aviso(), "Nombre limpio");
    // The zen left after paying comes in the answer and shows on the sheet's copy at once.
    EXPECT_EQ(f->yo().ent("zen"), 5);
}

// Offline, with the game's own sheet.
class FichaSinServidor : public prueba::EscenaMundo {};

TEST_F(FichaSinServidor, ElModoSinServidorLoDiceLaLineaDelMundo) {
    abrir_sin_mapa(false);
    std::vector<std::string> avisos;
    // Connected before the action because the notice is emitted during the call. Comparing the
    // whole list below also proves that it is told just once.
    bus->aviso.conectar([&](const std::string& t, const std::string&) { avisos.push_back(t); });
    ASSERT_TRUE(m->paneles().abrir("ficha"));
    auto* f = dynamic_cast<velmora::Ficha*>(m->paneles().buscar(FichaMundo::NOMBRE));
    ASSERT_TRUE(f && f->visible());
    m->ficha_mundo().pk_modo_mandar(false);
    EXPECT_EQ(avisos, std::vector<std::string>{"Sin servidor no se puede cambiar el modo"});
    // The two offline texts go to different places: the mode's goes out on the bus and must leave
    // the sheet's own line empty.
    EXPECT_EQ(f->aviso(), "");
    f->pk_limpiar_pedido.emitir();  // the clear's offline text stays on the sheet
    EXPECT_EQ(f->aviso(), "Sin servidor no se puede limpiar el nombre");
}

}  // namespace
