// The engagement window on the recording canvas: the Hoy cards and chests by
// the record, the season's math and pages, the celebration banner, one claim
// at a time, the tab switch, the redraw rate, the step cards and the names
// of title codes.
#include "ui/pantallas/tareas.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/cifras.h"
#include "motor/dibujo2d/campo_texto.h"
#include "net/ses.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "world/mundo/tareas_mundo.h"

using motor::Valor;
using velmora::Tareas;

namespace {

// The window is driven tab by tab: poner stores a server record, textos draws the panel and
// returns its texts, and pulsar presses a button by its action and data. Records add up over a
// test, key by key, so a later answer carries just what changes. Emitted actions are kept as one
// string, name and JSON data together, so both are compared at once. The clock stands at this
// time, except in the test of the clock's edges, which uses the session's instead.
constexpr std::int64_t AHORA = 1'800'000'000;

bool tiene(const std::string& todo, const std::string& pieza) { return todo.find(pieza) != std::string::npos; }

Valor tarea(const char* t, int n, int k, int c) { return Valor::de({{"t", t}, {"n", n}, {"k", k}, {"c", c}}); }

// A season of `pasos` steps, each [free, VIP] worth 1000 × i zen.
Valor escalones(int pasos) {
    Valor l = Valor::nueva_lista();
    // The free half is zen and the VIP half is gems, so a drawn amount tells its row: step 12
    // gives 12.000 zen and 12 gems.
    for (int i = 1; i <= pasos; i++)
        l.agregar(Valor::lista_de({Valor::de({{"zen", 1000 * i}}), Valor::de({{"gems", i}})}));
    return l;
}

class TareasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the panel opens and draws, since the task and title names come from
        // this table.
        arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
        p.usar_grabador();
        p.reloj_srv = [] { return AHORA; };
        p.pedido.conectar([this](const std::string& a, const Valor& d) { pedidos.push_back(a + " " + d.a_json()); });
        p.abrir();
    }
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p)); }
    // Stores the season first and then shows its tab, so the next textos draws the season just
    // given.
    void temporada(Valor t) {
        p.poner(Valor::de({{"temporada", t}}));
        p.ir_a_solapa(Tareas::TEMPORADA);
    }

    // Declared before p, so it is built first and destroyed last: the globals registered in it
    // outlive the panel.
    motor::Arbol arbol;
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Tareas p;
    std::vector<std::string> pedidos;
};

}  // namespace

TEST_F(TareasTest, HoyConLaMuestra) {
    EXPECT_TRUE(tiene(textos(), "Un momento…"));
    p.poner(Valor::de({{"lugares", Valor::de({{"tarea", 1}})}}));
    EXPECT_TRUE(tiene(textos(), "Un momento…")) << "the video places alone are not an answer";
    p.poner(velmora::TareasMundo::muestra(AHORA));
    const std::string t = textos();
    EXPECT_TRUE(tiene(t, "Cobrar 20.000 zen"));
    EXPECT_TRUE(tiene(t, "Cambiar esta tarea"));
    EXPECT_TRUE(tiene(t, "✔ cobrada"));
    EXPECT_TRUE(tiene(t, "Cobrá las 3 tareas (1 de 3)"));
    EXPECT_TRUE(tiene(t, "3 de 5 días"));
    EXPECT_TRUE(tiene(t, "160 pts · escalón 2"));
    EXPECT_TRUE(tiene(t, "Cazador del día")) << "the task's name from the text table";
    EXPECT_TRUE(tiene(t, "Cazá 80 monstruos"));
    ASSERT_TRUE(prueba::pulsar(p, "cobrar", 0));
    EXPECT_EQ(pedidos.back(), "cobrar {\"i\":0}");
}

TEST_F(TareasTest, ElPieDeCadaTarjeta) {
    // cambio says whether the free swap is used up, and video whether a swap by video is left. A
    // finished task offers the claim even when overshot, 12 of 10. An untouched one offers the
    // free swap, then the video swap, then neither. At 4 of 10 the task has begun, so no swap is
    // offered although the free one remains.
    struct Caso {
        Valor tarea;
        int cambio;
        int video;
        const char* texto;
    } casos[] = {
        {tarea("cazar", 10, 10, 1), 0, 0, "✔ cobrada"},
        {tarea("cazar", 10, 12, 0), 0, 0, "Cobrar 5.000 zen"},
        {tarea("cazar", 10, 0, 0), 0, 1, "Cambiar esta tarea"},
        {tarea("cazar", 10, 0, 0), 1, 1, "▶ Cambiarla con un video"},
        {tarea("cazar", 10, 0, 0), 1, 0, "+10 puntos de temporada"},
        {tarea("cazar", 10, 4, 0), 0, 1, "+10 puntos de temporada"},
    };
    // Each round sends all four keys, because a key left out would keep its value from the case
    // before.
    for (const Caso& c : casos) {
        p.poner(Valor::de({{"tareas", Valor::lista_de({c.tarea})},
                           {"premio", 5000},
                           {"cambio", c.cambio},
                           {"lugares", Valor::de({{"tarea", c.video}})}}));
        const std::string t = textos();
        EXPECT_TRUE(tiene(t, c.texto)) << c.texto;
    }
}

TEST_F(TareasTest, LosCofres) {
    // Two tasks, both claimed: the day chest still waits for three.
    p.poner(Valor::de({{"tareas", Valor::lista_de({tarea("jefe", 1, 1, 1), tarea("duelo", 1, 1, 1)})},
                       {"semana", Valor::de({{"dias", 5}, {"n", 5}})}}));
    std::string t = textos();
    EXPECT_TRUE(tiene(t, "Cobrá las 3 tareas (2 de 3)"));
    EXPECT_FALSE(tiene(t, "¡Abrir el cofre!"));
    EXPECT_TRUE(tiene(t, "¡Abrir el cofre de la semana!"));
    // The week's chest goes through the same cobrar action as the tasks, told apart by its index,
    // 4.
    EXPECT_EQ(prueba::entrada(p.botones(), "cobrar", 4) != nullptr, true);

    p.poner(Valor::de({{"tareas", Valor::lista_de({tarea("jefe", 1, 1, 1), tarea("duelo", 1, 1, 1),
                                                   tarea("mapa", 1, 1, 1)})},
                       {"semana", Valor::de({{"dias", 0}, {"n", 0}})}}));
    t = textos();
    EXPECT_TRUE(tiene(t, "¡Abrir el cofre!"));
    EXPECT_TRUE(tiene(t, "¡Abrir el cofre de la semana!")) << "0 of 0 days: ready, and no dots drawn";
    // Marks both chests as opened. The place for a chest video under lugares is what turns the day
    // chest's line into an offer.
    p.poner(Valor::de({{"cofre", 1}, {"lugares", Valor::de({{"cofre", 1}})}, {"semana", Valor::de({{"cobrado", 1}})}}));
    t = textos();
    EXPECT_TRUE(tiene(t, "▶ Otro cofre igual con un video"));
    EXPECT_TRUE(tiene(t, "✔ cobrado · el lunes empieza otra"));
    // lugares is replaced whole, so an empty record takes the video offer away, while cofre stays
    // at 1 from the answer before.
    p.poner(Valor::de({{"lugares", Valor::nuevo_dic()}}));
    EXPECT_TRUE(tiene(textos(), "✔ abierto · mañana hay otro"));
}

TEST_F(TareasTest, LaCuentaDeLaTemporada) {
    // With 160 points at 75 a step, two steps are reached and 10 of the next 75 points fill the
    // bar. 5000 points would make 66 steps, but the count stops at the 12 there are. A step size
    // of 0 must not divide: all the steps count as reached. In both of those cases, and with no
    // steps at all, the bar is full.
    struct Caso {
        int pts, paso, pasos;
        int alcanzados;
        double relleno;
    } casos[] = {{160, 75, 30, 2, 10.0 / 75}, {5000, 75, 12, 12, 1.0}, {160, 0, 30, 30, 1.0}, {0, 75, 0, 0, 1.0}};
    for (const Caso& c : casos) {
        // The end is 50 s in the past, so the time left must be 0 and not negative.
        temporada(Valor::de({{"pts", c.pts}, {"paso", c.paso}, {"esc", escalones(c.pasos)}, {"fin", AHORA - 50}}));
        const Tareas::Temporada t = p.temporada();
        EXPECT_EQ(t.alcanzados, c.alcanzados) << c.pts << "/" << c.paso;
        EXPECT_DOUBLE_EQ(t.relleno, c.relleno) << c.pts << "/" << c.paso;
        EXPECT_EQ(t.resta_s, 0);
    }
    // Draws the last case of the loop, the season without steps, so the texts below belong to that
    // one.
    const std::string t = textos();
    EXPECT_TRUE(tiene(t, "0 puntos · escalón 0 de 0"));
    EXPECT_TRUE(tiene(t, "termina en 0 días y 0 h"));
    EXPECT_TRUE(tiene(t, "Nada para cobrar"));
    EXPECT_TRUE(tiene(t, "VIP: cobrás la fila dorada"));
    EXPECT_FALSE(prueba::entrada(p.botones(), "temp"));

    // The 59 s over 5 h are dropped: days and hours are rounded down.
    temporada(Valor::de({{"pts", 10}, {"esc", Valor::nueva_lista()}, {"fin", AHORA + 3 * 86400 + 5 * 3600 + 59}}));
    EXPECT_TRUE(tiene(textos(), "termina en 3 días y 5 h"));
}

// The season's end on the game's own clock (the session's, from a snapshot's
// `now`), at the 64-bit edges of both.
TEST_F(TareasTest, ElFinDeLaTemporadaEnLosBordesDelReloj) {
    // Without a clock of its own, the panel falls back to the session's.
    p.reloj_srv = nullptr;
    velmora::Ses* ses = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
    // The session's local clock stands still, so no time passes between applying a snapshot and
    // reading the season.
    ses->poner_reloj([] { return std::int64_t{5000}; });
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max(),
                           MIN = std::numeric_limits<std::int64_t>::min();
    struct Caso {
        std::int64_t now, fin, resta_s;
    };
    // now is in milliseconds and fin in seconds, so the first row leaves 90 s. Plain subtraction
    // would overflow with the smallest fin, where the answer must be 0. The largest now is capped
    // at motor::MAX_HORA_S seconds, which is what the last row subtracts.
    const Caso casos[] = {
        {AHORA * 1000, AHORA + 90, 90},      {AHORA * 1000, MIN, 0}, {AHORA * 1000, MAX, MAX - AHORA}, {MAX, MIN, 0},
        {MAX, MAX, MAX - motor::MAX_HORA_S},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.now << " " << c.fin);
        ses->aplicar(Valor::de({{"now", c.now}}));
        temporada(Valor::de({{"pts", 10}, {"esc", escalones(3)}, {"fin", c.fin}}));
        EXPECT_EQ(p.temporada().resta_s, c.resta_s);
        EXPECT_TRUE(tiene(textos(), "termina en " + std::to_string(c.resta_s / 86400) + " días"));
    }
}

TEST_F(TareasTest, DocePasosEnDosPaginas) {
    // 300 points at 75 a step reach step 4. libre 1 means that one free reward is already taken,
    // so the next free claim is step 2, while the VIP row, with none taken, starts at 1.
    temporada(Valor::de({{"pts", 300}, {"paso", 75}, {"libre", 1}, {"vip", 0}, {"esvip", 1}, {"esc", escalones(12)}}));
    std::string t = textos();
    // The bars on both sides match a text that is just the number; a bare 10 could also be found
    // inside an amount such as 10.000.
    EXPECT_TRUE(tiene(t, "|10|")) << "page 0: steps 1 to 10";
    EXPECT_FALSE(tiene(t, "|11|"));
    EXPECT_TRUE(tiene(t, "Cobrar escalón 2"));
    EXPECT_TRUE(tiene(t, "Cobrar VIP 1"));
    EXPECT_FALSE(prueba::entrada(p.botones(), "pag_t", -1)) << "no previous page";
    ASSERT_TRUE(prueba::pulsar(p, "pag_t", 1));
    EXPECT_EQ(p.pagina_temporada(), 1);
    t = textos();
    EXPECT_TRUE(tiene(t, "|11|") && tiene(t, "|12|"));
    EXPECT_TRUE(tiene(t, "12.000")) << "the free reward of step 12";
    EXPECT_FALSE(prueba::entrada(p.botones(), "pag_t", 1)) << "\"▶\" is off on the last page";
    // The request names the row, VIP or free, but not the step, though the button's text shows it.
    ASSERT_TRUE(prueba::pulsar(p, "temp", 1));
    EXPECT_EQ(pedidos.back(), "temp {\"vip\":1}");

    // A step without its VIP half reads as an empty reward.
    Valor corto = Valor::lista_de({Valor::lista_de({Valor::de({{"gems", 1}})})});
    // The panel was on the second page and this season has a single step; its reward must still be
    // drawn.
    temporada(Valor::de({{"pts", 0}, {"esc", corto}, {"esvip", 0}}));
    t = textos();
    EXPECT_TRUE(tiene(t, "1 gema|"));
    EXPECT_TRUE(tiene(t, "🔒"));
}

TEST_F(TareasTest, UnaAccionALaVez) {
    p.poner(velmora::TareasMundo::muestra(AHORA));
    ASSERT_TRUE(prueba::pulsar(p, "cobrar", 0));
    EXPECT_TRUE(p.esperando());
    EXPECT_FALSE(prueba::pulsar(p, "cambiar", 1)) << "while the claim is out the buttons read \"…\"";
    EXPECT_TRUE(tiene(textos(), "…"));
    EXPECT_EQ(pedidos.size(), 1u);
    p.poner(Valor::de({{"lugares", Valor::nuevo_dic()}}));
    EXPECT_TRUE(p.esperando()) << "the video places are not the answer";
    // A refusal ends the wait as well, otherwise the buttons would stay inert after an error; the
    // press below proves that they work again.
    p.fallo("No se pudo");
    EXPECT_EQ(p.aviso, "No se pudo");
    ASSERT_TRUE(prueba::pulsar(p, "cambiar", 1));
    // An answer that carries the day's data, unlike the one with just lugares, ends the wait.
    p.poner(Valor::de({{"cambio", 1}}));
    EXPECT_FALSE(p.esperando());
    EXPECT_EQ(pedidos, (std::vector<std::string>{"cobrar {\"i\":0}", "cambiar {\"i\":1}"}));
    ASSERT_TRUE(prueba::pulsar(p, "ruleta"));
    EXPECT_EQ(pedidos.back(), "ruleta {}");
    EXPECT_FALSE(p.esperando()) << "the wheel is no claim";
}

TEST_F(TareasTest, LaBanderaDelPremio) {
    // Amounts of 0 are left out, and when nothing remains the text is just "¡Listo!". An item
    // without q counts as one, as Joya does. The order is fixed: items, zen, gems, points.
    struct Caso {
        Valor premio;
        const char* texto;
    } casos[] = {
        {Valor::nuevo_dic(), "¡Listo!"},
        {Valor::de({{"zen", 0}, {"gems", 0}}), "¡Listo!"},
        {Valor::de({{"items", Valor::lista_de({Valor::de({{"n", "Poción"}, {"q", 10}}), Valor::de({{"n", "Joya"}})})},
                    {"zen", 150000},
                    {"gems", 2},
                    {"pts", 20}}),
         "¡Cobraste! 10× Poción, 1× Joya, 150.000 zen, 2 gemas, +20 puntos de temporada"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Tareas::texto_premio(c.premio), c.texto);

    // The prize is taken out of the answer and turned into the banner, while the rest, here cofre,
    // is stored as usual. Keeping it would leave a prize already celebrated among the data.
    p.poner(Valor::de({{"premio_dado", Valor::de({{"gems", 2}})}, {"cofre", 1}}));
    EXPECT_FALSE(p.datos().tiene("premio_dado")) << "not stored";
    EXPECT_EQ(p.bandera(), "¡Cobraste! 2 gemas");
    EXPECT_EQ(sonidos.oidos.back(), (std::pair<std::string, double>{"nivel", 0.8}));
    EXPECT_TRUE(tiene(textos(), "¡Cobraste! 2 gemas"));
    p.ir_a_solapa(Tareas::TEMPORADA);
    EXPECT_TRUE(tiene(textos(), "¡Cobraste! 2 gemas")) << "whatever the tab";
    // These steps add up to 3.1 s, enough for the banner to run out; its remaining time stops at
    // exactly 0.
    for (int i = 0; i < 31; i++) p.paso(0.1);
    EXPECT_EQ(p.bandera_resta(), 0.0);
    EXPECT_FALSE(tiene(textos(), "¡Cobraste! 2 gemas"));
}

TEST_F(TareasTest, SolapasYRedibujos) {
    p.ir_a_solapa(9);
    EXPECT_EQ(p.solapa, Tareas::HOY) << "a tab that does not exist is ignored";
    p.ir_a_solapa(-1);
    EXPECT_EQ(p.solapa, Tareas::HOY);
    p.ir_a_solapa(Tareas::BESTIARIO);
    EXPECT_EQ(pedidos, std::vector<std::string>{"bestiario {}"});
    // An empty list is still an answer, so coming back to the tab must not ask again.
    p.poner(Valor::de({{"mapas", Valor::nueva_lista()}}));
    p.ir_a_solapa(Tareas::HOY);
    p.ir_a_solapa(Tareas::BESTIARIO);
    EXPECT_EQ(pedidos.size(), 1u) << "the bestiary is asked once";

    // One second in 60 frames gives about 12 redraws, one every five frames. The margin of 1
    // allows for where the redraw timer stood at the start.
    const int antes = p.redibujos();
    for (int i = 0; i < 60; i++) p.paso(1.0 / 60);
    EXPECT_NEAR(p.redibujos() - antes, 12, 1);
    p.poner_visible(false);
    for (int i = 0; i < 60; i++) p.paso(1.0 / 60);
    // Still counted from antes, so the same 12 means that the hidden second added none.
    EXPECT_NEAR(p.redibujos() - antes, 12, 1) << "hidden, nothing per frame";
}

TEST_F(TareasTest, LasTarjetasDePasos) {
    // pasos is static and draws on whatever panel it is given, so a bare Pantalla is enough to
    // hold the cards.
    struct ConPasos : velmora::Pantalla {
        void _cuerpo(const Rect& r) override {
            Tareas::pasos(*this, r,
                          {{"boton_gente", "Armá un grupo", "uno"},
                           {"boton_atacar", "Cacen juntos", "dos"},
                           {"boton_tienda", "Cambiá los puntos", "tres"}});
        }
    } q;
    q.usar_grabador();
    q.abrir();
    const std::string t = prueba::textos_de(prueba::dibujar_en(q));
    // Comparing the whole string also fixes the numbering, the order and the arrows, which stand
    // between cards and not after the last.
    EXPECT_EQ(t, "1|Armá un grupo|uno|▶|2|Cacen juntos|dos|▶|3|Cambiá los puntos|tres|");
}

TEST_F(TareasTest, NombresDeTitulos) {
    // After "caz:" comes a map code, shown as it is when the map has no name, and after "temp" the
    // season's number. An unknown code falls back to its text key.
    struct Caso {
        const char* codigo;
        const char* nombre;
    } casos[] = {
        {"matajefes", "Matajefes"},
        {"caz:mapa_nuevo", "Cazador de mapa_nuevo"},
        {"temp3", "Campeón de la temporada 3"},
        {"nada", "tit.nada"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Tareas::nombre_titulo(c.codigo), c.nombre) << c.codigo;
}

TEST_F(TareasTest, Medallas) {
    // The header adds up the tiers with each capped at 3: 2 + 3 + 0 + 2 gives 7, out of 4 medals ×
    // 3 tiers. The goal shown is the one at the medal's own tier, so tier 2 with these goals aims
    // at 100.
    const Valor metas = Valor::lista_de({10, 50, 100});
    p.poner(Valor::de({{"medallas", Valor::lista_de({
                                        Valor::de({{"n", "Cazador"}, {"t", 2}, {"c", 60}, {"metas", metas}}),
                                        Valor::de({{"n", "Viajero"}, {"t", 7}, {"c", 12345}, {"metas", metas}}),
                                        Valor::de({{"n", "Nuevo"}, {"t", 0}, {"c", 3}, {"metas", Valor::nueva_lista()}}),
                                        Valor::de({{"n", "Corto"}, {"t", 2}, {"c", 5}, {"metas", Valor::lista_de({8})}}),
                                    })}}));
    p.ir_a_solapa(Tareas::MEDALLAS);
    const std::string t = textos();
    EXPECT_TRUE(tiene(t, "Tenés 7 de 12."));
    EXPECT_TRUE(tiene(t, "60 / 100 para Oro"));
    EXPECT_TRUE(tiene(t, "12.345 · ¡completa!")) << "a tier past gold reads as gold";
    EXPECT_TRUE(tiene(t, "3 / 1 para Bronce")) << "no goals: 1";
    EXPECT_TRUE(tiene(t, "5 / 8 para Oro")) << "a short goal list: its last entry";
}

TEST_F(TareasTest, Titulos) {
    p.poner(Valor::de({{"logros", Valor::lista_de({Valor::de({{"c", "temp3"}}), Valor::de({{"c", "duelista"}})})},
                       {"titulo", ""}}));
    p.ir_a_solapa(Tareas::TITULOS);
    std::string t = textos();
    EXPECT_TRUE(tiene(t, "Ahora: ninguno"));
    EXPECT_FALSE(prueba::entrada(p.botones(), "titulo", "")) << "\"Sin título\" is off with none worn";
    // The earned titles come first in the list's own order, not the record's: temp3 was sent
    // first, yet duelista leads. The titles still to be earned follow.
    const std::vector<std::string> lista = Tareas::lista_titulos(p.datos().lista("logros"));
    ASSERT_GE(lista.size(), 21u);
    EXPECT_EQ(lista[0], "duelista");
    EXPECT_EQ(lista[1], "temp3") << "owned first; the season title listed";
    EXPECT_EQ(lista[2], "matajefes");
    EXPECT_TRUE(tiene(t, "Campeón de la temporada 3"));
    ASSERT_TRUE(prueba::pulsar(p, "titulo", "temp3"));
    EXPECT_EQ(pedidos.back(), "titulo {\"code\":\"temp3\"}");
    // Sends just the worn title; the earned ones are kept from the first answer.
    p.poner(Valor::de({{"titulo", "temp3"}}));
    t = textos();
    EXPECT_TRUE(tiene(t, "Ahora: Campeón de la temporada 3"));
    EXPECT_TRUE(tiene(t, "✔ puesto"));
    EXPECT_TRUE(prueba::entrada(p.botones(), "titulo", ""));
}

TEST_F(TareasTest, Bestiario) {
    // Any ordinary answer ends the window's general wait, so the "Un momento…" below is the
    // bestiary's own, which lasts until mapas arrives.
    p.poner(Valor::de({{"cofre", 0}}));
    p.ir_a_solapa(Tareas::BESTIARIO);
    EXPECT_TRUE(tiene(textos(), "Un momento…"));
    // Lobo and Rey have stars and Oso has none, hence 2 of 3. The goal grows with the stars: 100
    // with none and 10.000 with two. Oso comes without a level and must still be listed.
    const Valor mobs = Valor::lista_de({Valor::de({{"n", "Lobo"}, {"lv", 12}, {"k", 1500}, {"s", 2}}),
                                        Valor::de({{"n", "Oso"}, {"k", 0}, {"s", 0}}),
                                        Valor::de({{"n", "Rey"}, {"k", 20000}, {"s", 3}})});
    p.poner(Valor::de({{"mapas", Valor::lista_de({Valor::de({{"map", "umbra"}, {"mobs", mobs}})})}}));
    const std::string t = textos();
    EXPECT_TRUE(tiene(t, "Umbra · 2 de 3 con estrella")) << "the map by its name in the map table";
    EXPECT_TRUE(tiene(t, "1.500 / 10.000"));
    EXPECT_TRUE(tiene(t, "0 / 100"));
    EXPECT_TRUE(tiene(t, "|20.000|")) << "three stars: the count alone";
    EXPECT_FALSE(prueba::entrada(p.botones(), "mapa_b")) << "one map: both arrows off";
}

TEST_F(TareasTest, Maestro) {
    Valor tienda = Valor::lista_de({Valor::de({{"id", "m1"}, {"n", "Joya"}, {"pts", 40}}),
                                    Valor::de({{"id", "m2"}, {"n", "Poción"}, {"q", 5}, {"pts", 60}})});
    p.poner(Valor::de({{"maestro", Valor::de({{"pts", 45}, {"tienda", tienda}})}}));
    p.ir_a_solapa(Tareas::MAESTRO);
    const std::string t = textos();
    EXPECT_TRUE(tiene(t, "45 puntos de maestro"));
    EXPECT_TRUE(tiene(t, "5× Poción"));
    EXPECT_TRUE(prueba::entrada(p.botones(), "canjear", "m1"));
    EXPECT_FALSE(prueba::entrada(p.botones(), "canjear", "m2")) << "60 points are more than 45";
    // The 45 points cover the 40 of m1. Its request stays out until an answer comes, so the second
    // press must not send another.
    ASSERT_TRUE(prueba::pulsar(p, "canjear", "m1"));
    EXPECT_FALSE(prueba::pulsar(p, "canjear", "m1")) << "one purchase at a time";
    EXPECT_EQ(pedidos, std::vector<std::string>{"canjear {\"que\":\"m1\"}"});
}

TEST_F(TareasTest, Padrino) {
    // A milestone with level 0 stands for the first reset, and is drawn in words instead of as a
    // level.
    const Valor hitos = Valor::lista_de({Valor::de({{"lv", 50}, {"g", 5}}), Valor::de({{"lv", 150}, {"g", 10}}),
                                         Valor::de({{"lv", 0}, {"g", 20}})});
    // The ticks follow h, not the level: 5 has bits 0 and 2 set, so the first and third milestones
    // are ticked. Level 60 alone would explain just the first.
    p.poner(Valor::de({{"padrino", Valor::de({{"codigo", "V4K7Q"}, {"puede", 1}, {"hitos", hitos},
                                              {"ahijados", Valor::lista_de({Valor::de({{"n", "Ana"}, {"lv", 60}, {"h", 5}})})}})}}));
    p.ir_a_solapa(Tareas::PADRINO);
    std::string t = textos();
    EXPECT_TRUE(tiene(t, "V4K7Q"));
    EXPECT_TRUE(tiene(t, "nivel 50: 5 gemas, nivel 150: 10 gemas, su primer reset: 20 gemas."));
    EXPECT_TRUE(tiene(t, "✔ nivel 50|· nivel 150|✔ su primer reset"));
    ASSERT_TRUE(p.campo());
    EXPECT_TRUE(p.campo()->visible());
    // Starts with V once trimmed and put in capitals, but it is too short for a code, so the panel
    // shows the hint and sends nothing.
    p.campo()->poner_texto("  v2");
    ASSERT_TRUE(prueba::pulsar(p, "padrino"));
    EXPECT_EQ(p.aviso, "Escribí el código que te pasaron (empieza con V).");
    EXPECT_TRUE(pedidos.empty());
    p.campo()->poner_texto(" vab12 ");
    // Sending from the field itself takes the same path as the button: the text is trimmed and put
    // in capitals before it goes out.
    p.campo()->enviado.emitir(p.campo()->texto());
    EXPECT_EQ(pedidos, std::vector<std::string>{"padrino {\"code\":\"VAB12\"}"});
    p.ir_a_solapa(Tareas::HOY);
    EXPECT_FALSE(p.campo()->visible()) << "only the Padrino tab shows the field";
    // The padrino record is replaced whole, so the milestones and godchildren of the first answer
    // are gone. With puede 0 the code field stays hidden even on its own tab.
    p.poner(Valor::de({{"padrino", Valor::de({{"tengo", 1}, {"puede", 0}})}}));
    p.ir_a_solapa(Tareas::PADRINO);
    t = textos();
    EXPECT_TRUE(tiene(t, "✔ Ya tenés padrino."));
    EXPECT_FALSE(tiene(t, "cuando sube")) << "no milestones: no dangling list";
    EXPECT_TRUE(tiene(t, "Todavía ninguno. ¡Compartí tu invitación!"));
    EXPECT_FALSE(p.campo()->visible());
}
