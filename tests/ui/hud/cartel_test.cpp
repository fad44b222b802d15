// The world overlay through the recording canvas, on controlled clocks: the
// notices and their expiry, event banners from `active` and `soon`, the duel
// scoreboard's states, invitation cards and their answers, the quest
// tracker, the guide arrow and its arrival.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/textos.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/escena3d/camara3d.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/hud/avisos.h"
#include "ui/hud/cartel.h"
#include "ui/hud/sonido_hud.h"

using motor::Evento;
using motor::Rect;
using motor::TipoEvento;
using motor::Valor;
using velmora::Cartel;
using velmora::Estilo;

namespace {

using prueba::toque;

// Only "caza" has a ".banner" text. "plaga" and "oro" have just a name, which lets the tests check
// what is shown for an event without a banner of its own.
constexpr const char* TABLA = R"({
  "ev.caza": "Cacería",
  "ev.caza.banner": "Cacería en {m}: {mob} · {t}",
  "ev.plaga": "Plaga",
  "ev.oro": "Fiebre de oro",
  "pvp.countdown": "Empieza en {n}",
  "pvp.win": "Ganaste",
  "pvp.lose": "Perdiste",
  "pvp.delta": "{d} puntos",
  "pvp.time": "Quedan {t}",
  "pvp.forfeit": "Rendirse"
})";

// A whole number of seconds, so turning server times into the seconds that events use loses
// nothing: (PARED + 5000) / 1000 is exactly 1'800'000'005.
constexpr std::int64_t PARED = 1'800'000'000'000;  // the device's wall clock, ms

// Three clocks are moved by hand and apart from one another: `mono` (seconds) ages the notices,
// `pared` (ms) plus the offset learnt from a snapshot runs the cards' countdowns, and `srv` (ms)
// drives the duel's fury.
class CartelPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        Estilo::poner_dispositivo({});
        // The hook is static and captures this fixture, so TearDown has to take it off before the
        // fixture goes away.
        velmora::SonidoHud::poner([this](const std::string& n, double, double) { sonidos.push_back(n); });
        c = std::make_unique<Cartel>();
        c->usar_grabador();
        c->textos = &textos;
        // The lambdas read the fields at each call, so a test moves time just by changing a field.
        c->reloj_unix_ms = [this] { return pared; };
        c->reloj_mono = [this] { return mono; };
        c->ahora_srv = [this] { return srv; };
        dibujar();
    }
    void TearDown() override { velmora::SonidoHud::poner(nullptr); }
    const motor::LienzoGrabador& dibujar() {
        c->_dibujar_ahora({1920, 1080});
        // The cast holds only because SetUp asked for the recording canvas.
        return static_cast<const motor::LienzoGrabador&>(c->lienzo());
    }
    // The notices, drawn by their own layer over the overlay's queue.
    const motor::LienzoGrabador& dibujar_avisos() {
        // Built on first use, so a test without notices never has the layer. It is given the
        // overlay itself and is declared after it, which destroys it first.
        if (!av) {
            av = std::make_unique<velmora::Avisos>(*c);
            av->usar_grabador();
        }
        av->_dibujar_ahora({1920, 1080});
        return static_cast<const motor::LienzoGrabador&>(av->lienzo());
    }
    // A snapshot whose server clock runs 5 s ahead of the device.
    void foto(Valor me, Valor resto = Valor::nuevo_dic()) {
        // Anything but a dictionary is replaced by an empty one, so the keys added below always
        // have a place to go.
        Valor f = resto.es_dic() ? resto : Valor::nuevo_dic();
        f["now"] = pared + 5000;
        // The player is id 7 unless the test says otherwise; the duels and their winners are read
        // against that number.
        if (!me.tiene("id")) me["id"] = 7;
        f["me"] = me;
        c->leer_foto(f);
        // Set on each snapshot, so a test that wants another session clock must change `srv` after
        // calling foto().
        srv = pared + 5000;
    }
    bool tocar(glm::vec2 p) {
        Evento e = toque(p);
        c->tomar(e);
        return e.manejado;
    }
    // Points into the overlay's own list, which a draw fills again: use it before the next draw,
    // or copy its rectangle. Areas without a yes or no, such as "mision" or "rendirse", are found
    // with the default `si`.
    const Cartel::Toque* toque_de(const std::string& tipo, bool si = false) {
        for (const auto& t : c->toques())
            if (t.tipo == tipo && t.si == si) return &t;
        return nullptr;
    }

    prueba::CargadorFalso cargador;
    // The overlay holds a bare pointer to this table, so it is declared earlier and outlives it.
    velmora::Textos textos{"es", prueba::tabla_de_textos(TABLA)};
    std::unique_ptr<Cartel> c;
    std::unique_ptr<velmora::Avisos> av;
    std::int64_t pared = PARED;
    std::int64_t srv = 0;
    double mono = 100.0;
    std::vector<std::string> sonidos;
};

}  // namespace

TEST_F(CartelPrueba, AvisosTresComoMuchoYSeVan) {
    c->anunciar("uno", "malo");
    mono += 1;
    c->anunciar("dos", "bueno");
    c->anunciar("tres", "sys");
    c->anunciar("cuatro", "rara");
    ASSERT_EQ(c->anuncios().size(), 3u);
    // The fourth notice pushed out the oldest, "uno", and the rest kept their order.
    EXPECT_EQ(c->anuncios().front().texto, "dos");
    mono += 0.5;
    EXPECT_EQ(dibujar().buscar_texto("dos"), nullptr) << "the overlay leaves them to their layer";
    const auto& l = dibujar_avisos();
    const auto* dos = l.buscar_texto("dos");
    const auto* tres = l.buscar_texto("tres");
    const auto* cuatro = l.buscar_texto("cuatro");
    ASSERT_TRUE(dos && tres && cuatro);
    EXPECT_EQ(dos->tam, 30);
    // Rebuilt from its three channels, so the notice's opacity at this moment does not matter.
    EXPECT_EQ(motor::Color(dos->color.r, dos->color.g, dos->color.b), Estilo::CURA);
    EXPECT_EQ(tres->tam, 20);
    EXPECT_EQ(cuatro->tam, 30);  // an unknown kind: gold, 30
    EXPECT_EQ(cuatro->color.r, Cartel::ORO.r);
    // The older notice stands higher and newer ones go below it.
    EXPECT_GT(tres->rect.y, dos->rect.y);
    mono += 3.2;  // 3.7 s after the first ones
    // The three were made at 101 and it is now 104.7. It is the step that removes them.
    c->paso(0.016);
    EXPECT_TRUE(c->anuncios().empty());
}

TEST_F(CartelPrueba, ElMismoTextoSeRenuevaSinRepetirse) {
    c->anunciar("No hay nada cerca", "sys");
    c->anunciar("Levantaste: Poción", "bueno");
    mono += 2.0;
    // The same text at 102 s, with another class: the notice takes the new class and a new start,
    // and moves behind the one that was last.
    c->anunciar("No hay nada cerca", "malo");
    ASSERT_EQ(c->anuncios().size(), 2u);
    EXPECT_EQ(c->anuncios().back().texto, "No hay nada cerca");
    EXPECT_EQ(c->anuncios().back().clase, "malo");
    mono += 2.0;  // the first notice's time is over; the renewed one stays
    // At 104 the potion's notice is 4 s old and goes; the renewed one is 2 s old and stays.
    c->paso(0.016);
    ASSERT_EQ(c->anuncios().size(), 1u);
    EXPECT_EQ(c->anuncios().front().texto, "No hay nada cerca");
}

TEST_F(CartelPrueba, TituloDeLugarConOtrosAvisos) {
    c->anunciar("Bosque Viejo", "lugar");
    c->anunciar("Nivel 5", "bueno");
    mono += 1.0;
    const auto& l = dibujar_avisos();
    const auto* titulo = l.buscar_texto("Bosque Viejo");
    const auto* otro = l.buscar_texto("Nivel 5");
    ASSERT_TRUE(titulo && otro);
    EXPECT_EQ(titulo->tam, 68);
    // The recorded rectangle gives the top of the text, and 0.8 of the size brings it down to
    // about the baseline: 54.4 below the top, near 496.8 on this screen.
    EXPECT_NEAR(titulo->rect.y + 68 * 0.8f, 0.46f * 1080, 40);  // its baseline near 46 % of the height
    EXPECT_NE(l.buscar_texto("Velmora"), nullptr);
    // The title takes no row of its own in the list: the other notice starts near 259 as if it
    // were alone.
    EXPECT_LT(otro->rect.y, 0.24f * 1080 + 60);  // the other takes the first row from 24 %
}

TEST_F(CartelPrueba, PildorasDeEventos) {
    // Events give their times in seconds, while invitations and duels use milliseconds.
    const std::int64_t s = (pared + 5000) / 1000;
    Valor activos = Valor::lista_de({Valor::de({{"code", "caza"}, {"end", s + 125}, {"map", "bosque_viejo"}}),
                                     Valor::de({{"code", "plaga"}, {"end", s + 50}}),
                                     Valor::de({{"code", "oro"}, {"end", s + 50}})});
    foto(Valor::nuevo_dic(), Valor::de({{"active", activos}}));
    const auto& l = dibujar();
    // The 125 s left are rounded up to 3 minutes. The map's code becomes a readable name, and an
    // event without a monster reads "un monstruo".
    const auto* primero = l.buscar_texto("Cacería en Bosque Viejo: un monstruo · 3 min");
    ASSERT_NE(primero, nullptr);
    EXPECT_EQ(primero->tam, 16);
    const auto* segundo = l.buscar_texto("Plaga");  // no banner key: its plain name
    ASSERT_NE(segundo, nullptr);
    EXPECT_EQ(segundo->tam, 13);
    EXPECT_EQ(l.buscar_texto("Fiebre de oro"), nullptr);  // two at most
    int eventos = 0;
    for (const auto& t : c->toques()) eventos += t.tipo == "evento";
    EXPECT_EQ(eventos, 2);
    // The limit of two is for the drawing only; the third event is still in the list that others
    // can ask for.
    EXPECT_EQ(c->eventos_activos().tam(), 3u);
    int tocados = 0;
    c->tocar_evento.conectar([&] { tocados++; });
    // The first area is the first pill's. A tap on it emits without saying which event it was.
    EXPECT_TRUE(tocar(c->toques()[0].rect.centro()));
    EXPECT_EQ(tocados, 1);
    EXPECT_EQ(sonidos.back(), "clic");
}

TEST_F(CartelPrueba, EventoQueVieneSoloSinOtrosYAntesDeEmpezar) {
    const std::int64_t s = (pared + 5000) / 1000;
    foto(Valor::nuevo_dic(),
         Valor::de({{"soon", Valor::lista_de({Valor::de({{"code", "plaga"}, {"start", s + 90}})})}}));
    // 90 s round up to 2 minutes.
    EXPECT_NE(dibujar().buscar_texto("Plaga empieza en 2 min"), nullptr);
    foto(Valor::nuevo_dic(),
         Valor::de({{"soon", Valor::lista_de({Valor::de({{"code", "plaga"}, {"start", s - 1}})})}}));
    EXPECT_TRUE(c->toques().empty() || (dibujar(), c->toques().empty()));
    foto(Valor::nuevo_dic(), Valor::de({{"soon", Valor::lista_de({Valor::de({{"code", "plaga"}, {"start", s + 90}})})},
                                        {"active", Valor::lista_de({Valor::de({{"code", "oro"}, {"end", s + 9}})})}}));
    const auto& l = dibujar();
    // An event still to come is shown only while none is active.
    EXPECT_EQ(l.buscar_texto("Plaga empieza en 2 min"), nullptr);
    EXPECT_NE(l.buscar_texto("Fiebre de oro"), nullptr);
    // A malformed key counts as empty.
    foto(Valor::nuevo_dic(), Valor::de({{"active", "todos"}, {"duel", 3}}));
    dibujar();
    EXPECT_TRUE(c->toques().empty());
    // A duel that is a number and not a dictionary must leave the player out of any duel.
    EXPECT_FALSE(c->en_duelo());
}

TEST_F(CartelPrueba, EstadosDelDuelo) {
    const std::int64_t ahora = pared + 5000;  // the server's time
    const Valor a = Valor::de({{"id", 7}, {"n", "Yo"}}), b = Valor::de({{"id", 9}, {"n", "Rival"}});
    // One row for each state of the board. With `st` 0 the start is counted down, 2500 ms reading
    // 3; with 1 the time left is shown, in minutes for 65000 ms and in seconds for 30000. `fin`
    // decides the duel, `win` names the winner, and `fr` hides the points even with a delta of 12.
    struct Caso {
        const char* nombre;
        Valor duelo;
        std::int64_t srv_sesion;  // the session's clock
        const char* estado;
        const char* furia;  // a text that begins so, or "" for none
        bool rendirse;
    } casos[] = {
        {"cuenta", Valor::de({{"a", a}, {"b", b}, {"st", 0}, {"start", ahora + 2500}, {"end", ahora + 60000}}), ahora,
         "Empieza en 3", "", false},
        {"en curso",
         Valor::de({{"a", a}, {"b", b}, {"st", 1}, {"start", ahora - 1000}, {"end", ahora + 65000}, {"fd", 30000}}),
         ahora, "Quedan 2 min", "", true},
        {"furia pronto",
         Valor::de({{"a", a}, {"b", b}, {"st", 1}, {"start", ahora - 25000}, {"end", ahora + 30000}, {"fd", 30000}}),
         ahora, "Quedan 30 s", "La furia empieza en 5 s", true},
        // The fury follows the session's clock: 10 s past fd by it gives x1.4.
        {"furia",
         Valor::de({{"a", a}, {"b", b}, {"st", 1}, {"start", ahora - 35000}, {"end", ahora + 30000}, {"fd", 30000}}),
         ahora + 5000, "Quedan 30 s", "🔥 ¡FURIA! los golpes pegan x1.4", true},
        {"ganó",
         Valor::de({{"a", a}, {"b", b}, {"st", 1}, {"start", ahora - 9000}, {"fin", 1}, {"win", 7}, {"delta", 0}}),
         ahora, "Ganaste  ·  +0 puntos", "", false},
        {"ganó amistoso",
         Valor::de({{"a", a},
                    {"b", b},
                    {"st", 1},
                    {"start", ahora - 9000},
                    {"fin", 1},
                    {"win", 7},
                    {"fr", 1},
                    {"delta", 12}}),
         ahora, "Ganaste", "", false},
        {"perdió", Valor::de({{"a", a}, {"b", b}, {"st", 1}, {"start", ahora - 9000}, {"fin", 1}, {"win", 0}}), ahora,
         "Perdiste", "", false},
    };
    for (const Caso& k : casos) {
        foto(Valor::nuevo_dic(), Valor::de({{"duel", k.duelo}}));
        // Has to come after foto(), which sets the session's clock to the snapshot's time.
        srv = k.srv_sesion;
        const auto& l = dibujar();
        EXPECT_NE(l.buscar_texto("Yo  contra  Rival"), nullptr) << k.nombre;
        const auto* estado = l.buscar_texto(k.estado);
        ASSERT_NE(estado, nullptr) << k.nombre;
        if (std::string(k.estado).starts_with("Ganaste")) {
            EXPECT_EQ(estado->color, Estilo::CURA) << k.nombre;
        }
        if (std::string(k.estado) == "Perdiste") {
            EXPECT_EQ(estado->color, Estilo::DANO_RECIBIDO) << k.nombre;
        }
        bool hay_furia = false;
        for (const auto& ll : l.de_tipo(motor::TipoLlamada::TEXTO))
            if (ll.texto.find("uria") != std::string::npos) hay_furia = true;
        if (*k.furia) {
            EXPECT_NE(l.buscar_texto(k.furia), nullptr) << k.nombre;
        } else {
            EXPECT_FALSE(hay_furia) << k.nombre;
        }
        // Giving up is offered only while the fight runs: not during the countdown, and not once
        // it is decided.
        EXPECT_EQ(toque_de("rendirse") != nullptr, k.rendirse) << k.nombre;
    }
    // A decided duel is no longer "in a duel", though its board stays.
    EXPECT_FALSE(c->en_duelo());
    // Without a running duel the rival is 0.
    EXPECT_EQ(c->rival_duelo(), 0);
}

TEST_F(CartelPrueba, RivalYFuriaPorDefecto) {
    const std::int64_t ahora = pared + 5000;
    // The player is second here, so the rival must be taken from "a"; the other duels have the
    // player first. There is no rate for the fury, which leaves the default of 0.04 a second.
    foto(Valor::nuevo_dic(), Valor::de({{"duel", Valor::de({{"a", Valor::de({{"id", 9}})},
                                                            {"b", Valor::de({{"id", 7}})},
                                                            {"st", 1},
                                                            {"start", ahora - 30100},
                                                            {"fd", 30000}})}}));
    EXPECT_TRUE(c->en_duelo());
    EXPECT_EQ(c->rival_duelo(), 9);
    EXPECT_EQ(c->inicio_duelo(), ahora - 30100);
    // 0.1 s past fd at 0.04 a second: not yet above 1.01, and the countdown reads 1 s.
    EXPECT_NEAR(c->factor_furia(), 1.004, 1e-9);
    EXPECT_NE(dibujar().buscar_texto("La furia empieza en 1 s"), nullptr);
    // Now 0.3 s past: 1 + 0.3 × 0.04 = 1.012.
    srv = ahora + 200;
    EXPECT_GT(c->factor_furia(), 1.01);
}

TEST_F(CartelPrueba, TarjetasDeInvitacion) {
    const std::int64_t ahora = pared + 5000;
    // All four kinds at once: a party, a duel, the player's own trade request, and two people
    // asking to join, of whom only the first has a time limit.
    Valor me =
        Valor::de({{"pinv", Valor::de({{"n", "Ana"}, {"lv", 12}, {"until", ahora + 9500}})},
                   {"dinv", Valor::de({{"n", "Beto"}, {"lv", 30}, {"r", 2}, {"until", ahora + 3000}})},
                   {"trade", Valor::de({{"st", 0}, {"mine", 1}, {"n", "Yo"}, {"until", ahora + 9000}})},
                   {"preq", Valor::lista_de({Valor::de({{"n", "Ceci"}, {"lv", 5}, {"id", 44}, {"until", ahora + 1}}),
                                             Valor::de({{"n", "Dani"}, {"id", 45}})})}});
    foto(me);
    const auto& l = dibujar();
    EXPECT_NE(l.buscar_texto("Ana te invita a su grupo"), nullptr);
    // 9500 ms read as 10 s: the time left is rounded up, so a card never shows 0 while it can
    // still be answered.
    EXPECT_NE(l.buscar_texto("nivel 12 · 10 s"), nullptr);
    EXPECT_NE(l.buscar_texto("nivel 30 · 2 resets · 3 s"), nullptr);
    EXPECT_EQ(l.buscar_texto("Yo quiere comerciar con vos"), nullptr);  // the player's own request
    EXPECT_NE(l.buscar_texto("Ceci pide entrar a tu grupo"), nullptr);
    EXPECT_EQ(l.buscar_texto("Dani pide entrar a tu grupo"), nullptr);  // no `until`: no card
    // "No" before "Aceptar", card by card.
    std::vector<std::string> orden;
    // Writes each area as its kind and a sign, so one comparison covers which cards there are,
    // their order and their two buttons.
    for (const auto& t : c->toques()) orden.push_back(t.tipo + (t.si ? "+" : "-"));
    EXPECT_EQ(orden, (std::vector<std::string>{"grupo-", "grupo+", "duelo-", "duelo+", "pedido-", "pedido+"}));

    std::vector<std::pair<std::int64_t, bool>> pedidos;
    c->responder_pedido.conectar([&](std::int64_t id, bool si) { pedidos.push_back({id, si}); });
    std::vector<bool> grupo;
    c->responder_grupo.conectar([&](bool si) { grupo.push_back(si); });
    // A copy of the rectangle and not a pointer: the same spot is tapped again after the list has
    // changed.
    const Rect acepta = toque_de("grupo", true)->rect;
    EXPECT_TRUE(tocar(acepta.centro()));
    EXPECT_EQ(grupo, std::vector<bool>{true});
    // The answer removes the invitation locally, without waiting for the next snapshot, so the
    // card cannot be answered twice.
    EXPECT_TRUE(c->pinv().vacio());  // forgotten at once
    tocar(toque_de("pedido", false)->rect.centro());
    ASSERT_EQ(pedidos.size(), 1u);
    // The answer carries the id of the person who asked, because several requests can be open at
    // once.
    EXPECT_EQ(pedidos[0], (std::pair<std::int64_t, bool>{44, false}));
    // Only the answered request went. The one left has no `until`, so it still shows no card.
    EXPECT_EQ(c->preq().tam(), 1u);
    // The duel challenge slid up into the first place; a second tap where
    // "Aceptar" of the party stood now answers it.
    std::vector<bool> duelo;
    c->responder_duelo.conectar([&](bool si) { duelo.push_back(si); });
    // The cards move up only when drawn again; the next tap needs the new places.
    dibujar();
    EXPECT_TRUE(tocar(acepta.centro()));
    EXPECT_EQ(duelo, std::vector<bool>{true});
    dibujar();
    EXPECT_FALSE(tocar(acepta.centro()));  // nothing left there: the world gets the tap
    // The duel challenge's time runs out.
    foto(me);
    // The challenge ends 3000 ms after the snapshot and 3500 pass. `srv` has not moved, so the
    // cards follow the wall clock plus the offset.
    pared += 3500;
    dibujar();
    EXPECT_EQ(toque_de("duelo"), nullptr);
}

TEST_F(CartelPrueba, MasTarjetasDeLasQueCaben) {
    const std::int64_t ahora = pared + 5000;
    Valor preq = Valor::nueva_lista();
    for (int i = 0; i < 7; i++)
        preq.agregar(Valor::de({{"n", "P" + std::to_string(i)}, {"id", 100 + i}, {"until", ahora + 20000}}));
    foto(Valor::de({{"preq", preq}}));
    const auto& l = dibujar();
    int tarjetas = 0;
    // Counts just the "Aceptar" areas, since a card also has one for "No".
    for (const auto& t : c->toques()) tarjetas += t.tipo == "pedido" && t.si;
    EXPECT_EQ(tarjetas, 3);  // 670, 784 and 898 from 62 % of 1080; a fourth would end below the screen
    // Seven requests less the three shown.
    EXPECT_NE(l.buscar_texto("+4"), nullptr);
    for (const auto& t : c->toques()) EXPECT_LE(t.rect.abajo(), 1080);
}

TEST_F(CartelPrueba, RastreadorDeMisiones) {
    // One quest of each kind. Progress never goes past its goal (12 of 10 reads 10/10), the needed
    // object's name wins over `mn`, and a quest to talk counts 0/1 by default. In a chain `p`
    // counts the steps done, so the line shows p + 1 until the last step, 2 of 3, is the one to
    // collect.
    struct Caso {
        Valor q;
        const char* linea;
    } casos[] = {
        {Valor::de({{"type", "kill"}, {"mn", "Lobos"}, {"p", 3}, {"n", 10}}), "Lobos  3/10"},
        {Valor::de(
             {{"type", "gather"}, {"mn", "Flores"}, {"p", 12}, {"n", 10}, {"need", Valor::de({{"name", "Lirio"}})}}),
         "Lirio  10/10"},
        {Valor::de({{"type", "talk"}, {"npc", "vault"}}), "Hablar: Baulero  0/1"},
        {Valor::de({{"type", "talk"}, {"npc", "nadie"}}), "Hablar: NPC  0/1"},
        {Valor::de({{"type", "encargo"}, {"quien", "Olga"}}), "Encargo: Olga"},
        {Valor::de({{"type", "tesoro"}, {"tesoro", Valor::de({{"juntos", 2}})}}), "Mapa del tesoro  2/4"},
        {Valor::de({{"type", "tesoro"}, {"quien", "Iván"}, {"tesoro", Valor::de({{"armado", 1}})}}),
         "Tesoro: ir con Iván"},
        {Valor::de({{"type", "cadena"}, {"quien", "Eva"}, {"p", 0}, {"n", 3}}), "Encargo doble 1/3: Eva"},
        {Valor::de({{"type", "cadena"}, {"quien", "Eva"}, {"p", 1}, {"n", 3}}), "Encargo doble 2/3: Eva"},
        {Valor::de({{"type", "cadena"}, {"quien", "Eva"}, {"p", 2}, {"n", 3}}), "Encargo doble: ¡a cobrar!"},
    };
    // An empty answer stands for an unknown role, which the tracker writes as "NPC".
    c->oficio = [](const std::string& r) { return r == "vault" ? std::string("Baulero") : std::string(); };
    c->donde_mision = [](const Valor& q) { return "en " + q.texto("type"); };
    Valor lista = Valor::nueva_lista();
    for (const Caso& k : casos) lista.agregar(k.q);
    c->poner_misiones(lista);
    // The rectangle stops at four rows however many quests there are: 38 × 4 + 8 = 160 high for
    // these ten. It can be asked for before the first draw of the list.
    EXPECT_EQ(c->rect_rastreador(), Rect(10, 0.3f * 1080 - 6, 250, 38 * 4 + 8));
    // Rows from 30 % down to 80 % of the height: 540 / 38, 14 rows fit; all ten show.
    const auto& l = dibujar();
    for (const Caso& k : casos) EXPECT_NE(l.buscar_texto(k.linea), nullptr) << k.linea;
    EXPECT_NE(l.buscar_texto("¡Lista! Volvé a entregarla"), nullptr);  // the gathered flowers
    EXPECT_NE(l.buscar_texto("en kill"), nullptr);
    Valor tocada;
    c->tocar_mision.conectar([&](const Valor& q) { tocada = q; });
    const Cartel::Toque* fila = toque_de("mision");
    ASSERT_NE(fila, nullptr);
    tocar(fila->rect.centro());
    // The signal hands over the quest itself, not its position in the list.
    EXPECT_EQ(tocada.texto("mn"), "Lobos");
    // A short screen still shows one row; a duel record hides the tracker.
    c->_dibujar_ahora({800, 30});
    int filas = 0;
    for (const auto& t : c->toques()) filas += t.tipo == "mision";
    // 30 to 80 % of a height of 30 is 15 pixels, less than one row of 38, and the minimum of one
    // row still applies.
    EXPECT_EQ(filas, 1);
    // This duel is already decided. Its board stays on the screen, and that alone is enough to
    // hide the quests.
    foto(Valor::nuevo_dic(), Valor::de({{"duel", Valor::de({{"st", 1}, {"fin", 1}})}}));
    dibujar();
    EXPECT_EQ(toque_de("mision"), nullptr);
    c->poner_misiones(Valor::nueva_lista());
    // With no quests the rectangle keeps the height of one row, 38 + 8 = 46, instead of shrinking
    // to nothing.
    EXPECT_FLOAT_EQ(c->rect_rastreador().alto, 38 + 8);
}

TEST_F(CartelPrueba, TablaDeArenaEmpujaAlRastreador) {
    const std::int64_t s = (pared + 5000) / 1000;
    Valor top = Valor::nueva_lista();
    // Scores fall from 100 to 61, so the list arrives already in order.
    for (int i = 0; i < 40; i++) top.agregar(Valor::de({{"n", "J" + std::to_string(i)}, {"s", 100 - i}}));
    c->poner_misiones(Valor::lista_de({Valor::de({{"type", "kill"}, {"mn", "Lobos"}, {"n", 5}})}));
    foto(Valor::nuevo_dic(), Valor::de({{"arena", Valor::de({{"code", "oro"}, {"end", s + 30}, {"top", top}})}}));
    const auto& l = dibujar();
    EXPECT_NE(l.buscar_texto("Fiebre de oro · 30 s"), nullptr);
    EXPECT_NE(l.buscar_texto("1. J0"), nullptr);
    EXPECT_NE(l.buscar_texto("100"), nullptr);
    // 40 rows do not fit above 80 % of the height: the last row counts the rest.
    std::optional<motor::LlamadaLienzo> mas;
    // Keeps the last text that begins with "+", as a copy that remains after the loop.
    for (const auto& ll : l.de_tipo(motor::TipoLlamada::TEXTO))
        if (ll.texto.starts_with("+")) mas = ll;
    ASSERT_TRUE(mas);
    EXPECT_EQ(mas->texto, "+16");  // 25 rows fit under the header: 24 players and the count of the other 16
    // The table shares the tracker's lower limit, 80 % of the height, here 864.
    EXPECT_LE(mas->rect.abajo(), 0.8f * 1080 + 4);
    EXPECT_EQ(l.buscar_texto("40. J39"), nullptr);
    // The quest tracker starts below the table (possibly off its band: one row still shows).
    const Cartel::Toque* fila = toque_de("mision");
    ASSERT_NE(fila, nullptr);
    EXPECT_GT(fila->rect.y, mas->rect.y);

    foto(Valor::nuevo_dic(), Valor::de({{"arena", Valor::de({{"code", "oro"}, {"end", s + 30}})}}));
    EXPECT_NE(dibujar().buscar_texto("Todavía nadie sumó puntos"), nullptr);
    // A table without entries moves the tracker by its 50 alone, not by a row more.
    dibujar();
    fila = toque_de("mision");
    ASSERT_NE(fila, nullptr);
    // 324 + 50 = 374.
    EXPECT_FLOAT_EQ(fila->rect.y, 0.3f * 1080 + 50);
}

TEST_F(CartelPrueba, FlechaHaciaElDestinoYLlegada) {
    motor::Camara3D cam;
    cam.mirar_desde({0, 10, 10}, {0, 0, 0});
    // The overlay is given pointers to these two locals, so it must not be drawn or stepped once
    // the test's body ends. The hero stays at the origin, and distances are measured from there.
    motor::Nodo3D heroe;
    c->camara = &cam;
    c->heroe = &heroe;
    c->guiar({30, 0}, "la fuente");  // to the east: right on screen from this camera
    // Draws again and returns the box around the first gold polygon, or nothing when there is no
    // arrow.
    auto flecha = [&]() -> std::optional<Rect> {
        for (const auto& ll : dibujar().de_tipo(motor::TipoLlamada::POLIGONO))
            if (ll.color == Cartel::ORO) return ll.rect;
        return std::nullopt;
    };
    // The arrow is placed from the hero's feet, a little above the ground, so the checks compare
    // its centre with that point on the screen.
    const glm::vec2 ancla = cam.proyectar({0, 0.3f, 0}, {1920, 1080});
    auto r = flecha();
    ASSERT_TRUE(r);
    EXPECT_GT(r->centro().x, ancla.x + 20);
    EXPECT_NEAR(r->centro().y, ancla.y, 15);
    // One tile reads as one metre.
    EXPECT_NE(dibujar().buscar_texto("30 m"), nullptr);
    // Behind the camera the arrow still points, along the ground.
    c->guiar({0, 40}, "atrás");
    r = flecha();
    ASSERT_TRUE(r);
    // The destination is at z 40 and the camera at z 10 looking the other way, so a plain
    // projection of that point would be no use; the arrow has to point down the screen.
    EXPECT_GT(r->centro().y, ancla.y + 20);
    // Within 5 tiles: "Llegaste: " and the destination is gone.
    c->guiar({3, 3}, "la fuente");
    c->paso(0.016);
    // (3, 3) is 4.24 tiles away, inside the 5. The pair (-1, -1) stands for having no destination.
    EXPECT_EQ(c->guia_destino, glm::vec2(-1, -1));
    ASSERT_FALSE(c->anuncios().empty());
    EXPECT_EQ(c->anuncios().back().texto, "Llegaste: la fuente");
    EXPECT_EQ(c->anuncios().back().clase, "bueno");
    EXPECT_FALSE(flecha());
}

TEST_F(CartelPrueba, RelojDelServidorYRedibujos) {
    foto(Valor::nuevo_dic());
    // The offset is the snapshot's `now` less the wall clock at that moment.
    EXPECT_EQ(c->desfase_ms(), 5000);
    EXPECT_EQ(c->srv_ms(), pared + 5000);
    c->leer_foto(Valor::de({{"on", 3}}));  // without `now` the offset stays
    EXPECT_EQ(c->desfase_ms(), 5000);
    dibujar();
    c->paso(0.5);
    EXPECT_FALSE(c->redibujo_pendiente());
    c->paso(0.6);  // a second, but nothing counts down
    // 1.1 s have passed in the two steps. The redraw each second is only for a countdown, so an
    // idle overlay costs nothing.
    EXPECT_FALSE(c->redibujo_pendiente());
    foto(Valor::de({{"pinv", Valor::de({{"n", "Ana"}, {"until", pared + 60000}})}}));
    dibujar();
    c->paso(1.0);
    // The invitation shows its seconds, so one second is enough to need a new picture.
    EXPECT_TRUE(c->redibujo_pendiente());
}

// Times far outside any clock (the server's mistake or a forged answer) are
// held to a range, so the countdowns are plain numbers and nothing overflows.
TEST_F(CartelPrueba, HorasDesmedidasNoDesbordan) {
    // One above the lowest value, because INT64_MIN itself has no positive counterpart and could
    // not be negated.
    constexpr std::int64_t MIN = INT64_MIN + 1, MAX = INT64_MAX;
    // The start is tried at the lowest value before and during the fight, and at the highest
    // during it.
    for (const auto& [st, inicio] : {std::pair{0, MIN}, std::pair{1, MIN}, std::pair{1, MAX}}) {
        Valor f =
            Valor::de({{"now", MIN},
                       {"active", Valor::lista_de({Valor::de({{"code", "caza"}, {"end", MIN}})})},
                       {"soon", Valor::lista_de({Valor::de({{"code", "plaga"}, {"start", MAX}})})},
                       {"arena", Valor::de({{"code", "oro"}, {"end", MAX}})},
                       {"duel", Valor::de({{"st", st}, {"start", inicio}, {"end", MAX}, {"fd", 1e300}, {"fs", 0}})}});
        f["me"] = Valor::de({{"id", 7}, {"pinv", Valor::de({{"n", "Ana"}, {"until", MAX}})}});
        c->leer_foto(f);
        dibujar();
        // The fury never weakens a blow, whatever the times and rates are: the factor does not
        // fall below 1.
        EXPECT_GE(c->factor_furia(), 1.0);
        EXPECT_EQ(c->inicio_duelo(), inicio > 0 ? Cartel::HORA_MAX : -Cartel::HORA_MAX);
    }
    // `now` is held to the range before the subtraction, which is what keeps the offset from
    // overflowing.
    EXPECT_EQ(c->desfase_ms(), -Cartel::HORA_MAX - pared);
}

TEST_F(CartelPrueba, UnaTarjetaGanaSobreLaFilaDeMisionDebajo) {
    // On a short screen the tracker's rows and the cards overlap: the card's button is earlier in the list.
    Valor lista = Valor::nueva_lista();
    for (int i = 0; i < 8; i++) lista.agregar(Valor::de({{"type", "kill"}, {"mn", "Lobos"}, {"n", 5}}));
    c->poner_misiones(lista);
    foto(Valor::de({{"pinv", Valor::de({{"n", "Ana"}, {"until", pared + 60000}})}}));
    // On 300 pixels the tracker's band runs from 90 to 240 and the cards start at 62 %, 186, so
    // the two share the space between.
    c->_dibujar_ahora({400, 300});
    const Cartel::Toque* no = toque_de("grupo", false);
    ASSERT_NE(no, nullptr);
    // Looks for a quest row that shares some height with the "No" button; the last such row is
    // kept.
    const Cartel::Toque* fila = nullptr;
    for (const auto& t : c->toques())
        if (t.tipo == "mision" && t.rect.y <= no->rect.abajo() && t.rect.abajo() >= no->rect.y) fila = &t;
    ASSERT_NE(fila, nullptr);
    // The larger left and the larger top give the corner where both areas begin, and the centre of
    // this one-pixel square is half a pixel inside. The next check makes sure that both really
    // contain it.
    const Rect comun{std::max(no->rect.x, fila->rect.x), std::max(no->rect.y, fila->rect.y), 1, 1};
    ASSERT_TRUE(no->rect.contiene(comun.centro()) && fila->rect.contiene(comun.centro()));
    // Both start at the value opposite to the one expected of the card's signal, or equal to it
    // for the quest: a "No" must turn `respuesta` false, and `misiones` must stay as it is.
    bool misiones = false, respuesta = true;
    c->tocar_mision.conectar([&](const Valor&) { misiones = true; });
    c->responder_grupo.conectar([&](bool si) { respuesta = si; });
    EXPECT_TRUE(tocar(comun.centro()));
    EXPECT_FALSE(misiones);
    EXPECT_FALSE(respuesta);
}

// In a 1280×720 window both lines of a tracker row are readable: neither is
// under the minimum, the second stands below the first, and the rows (and the
// tracker's rectangle that the guided tour points at) grow to hold them.
TEST_F(CartelPrueba, RastreadorLegibleEnUnaVentanaChica) {
    // Both quests get the same second line, so the search below has to give the first row's for
    // the comparisons to hold.
    c->donde_mision = [](const Valor&) { return std::string("en el Bosque Viejo"); };
    c->poner_misiones(Valor::lista_de({Valor::de({{"type", "kill"}, {"mn", "Lobos"}, {"p", 3}, {"n", 10}}),
                                       Valor::de({{"type", "kill"}, {"mn", "Osos"}, {"p", 1}, {"n", 4}})}));
    c->_dibujar_ahora({1280, 720});
    const auto& l = static_cast<const motor::LienzoGrabador&>(c->lienzo());
    const auto* arriba = l.buscar_texto("Lobos  3/10");
    const auto* osos = l.buscar_texto("Osos  1/4");
    ASSERT_TRUE(arriba && osos);
    const motor::LlamadaLienzo* abajo = l.buscar_texto("en el Bosque Viejo");
    ASSERT_NE(abajo, nullptr);
    for (const auto* t : {arriba, abajo}) EXPECT_GE(t->tam, Estilo::LETRA_MIN) << t->texto;
    // 0.8 of the size is taken as the reach of the letters from the top of the text down to the
    // baseline, as for the place title.
    EXPECT_GE(abajo->rect.y, arriba->rect.y + 0.8f * static_cast<float>(arriba->tam)) << "the lines do not overlap";
    EXPECT_GT(osos->rect.y, abajo->rect.y + 0.8f * static_cast<float>(abajo->tam)) << "nor the rows";
    std::vector<Rect> filas;
    for (const auto& t : c->toques())
        if (t.tipo == "mision") filas.push_back(t.rect);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_LE(filas[0].abajo(), filas[1].y);
    // The second line has to end inside its own row's touch area, so that tapping it opens that
    // quest and not the next.
    EXPECT_LE(abajo->rect.y + 0.8f * static_cast<float>(abajo->tam), filas[0].abajo());
    // The rectangle is worked out apart from the rows, so it has to follow their growth in a small
    // window as well.
    EXPECT_GE(c->rect_rastreador().abajo(), filas[1].abajo());
}
