// The siege panel on the recording canvas: the waiting face, the Asedio tab
// (runs left, the video offer, the ranking, the entry button by its rows),
// the summary, the merge of answers, one purchase per press until the
// answer, the Heroes tab (slots, locks, the card's numbers and stages, the
// replacement list, portraits only of the four kinds), the Defences tab
// (site names, numbers line, level button, rows) and the Castle tab.
#include "ui/pantallas/asedio_panel.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::AsedioPanel;

namespace {

// Feeds an AsedioPanel the server's answers and checks what it draws, which buttons it registers
// and what it asks for. Answers enter through poner(), which merges them into datos by top-level
// key, so later steps in a test build on earlier ones. The tests then set solapa, draw, and search
// the joined texts with this helper or look up an entry by action and datum. A greyed button is
// simply not registered, so a missing entry means it cannot be pressed. Presses leave through the
// pedido signal and are kept in pedidos, in order.
bool tiene(const std::string& t, const std::string& pieza) { return t.find(pieza) != std::string::npos; }

// Opens the panel in "capitan" mode with no data yet, as it stands before the first answer.
// Several tests expect exactly one request after their first press, so opening itself must not
// send anything through pedido.
class AsedioPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Portraits are kept in static state shared by all panels, so they are dropped before and
        // after each test. Otherwise a picture found or missed in one test would decide what the
        // next one loads.
        AsedioPanel::olvidar_retratos();
        p.usar_grabador();
        p.pedido.conectar([this](const std::string& a, const Valor& d) { pedidos.emplace_back(a, d); });
        p.abrir_como("capitan");
    }
    void TearDown() override { AsedioPanel::olvidar_retratos(); }
    std::string dibujado() { return prueba::textos_de(prueba::dibujar_en(p)); }
    const motor::LlamadaLienzo* llamada(const std::string& t) { return prueba::dibujar_en(p).buscar_texto(t); }
    // In r, 0 means that no specialisation is chosen yet; 1 and up point to an entry of the kind's
    // ramas, counting from 1.
    static Valor heroe(const char* k, int lv, int r = 0) { return Valor::de({{"k", k}, {"lv", lv}, {"r", r}}); }
    // The result holds nothing but heroes. Handing it to poner() as "mejoras" therefore also drops
    // any towers, gates and castle levels set before.
    static Valor con_heroes(std::initializer_list<Valor> h) { return Valor::de({{"heroes", Valor::lista_de(h)}}); }
    prueba::CargadorFalso cargador;
    // Declared before the panel so that the sound handler it installs outlives the panel.
    prueba::SonidosPanel sonidos;
    AsedioPanel p;
    std::vector<std::pair<std::string, Valor>> pedidos;
};

// The sample record of the offline game, as the world scene hands it over.
Valor muestra() {
    // A tower's place in this list is its site number, so free sites are kept as null entries
    // instead of being left out. Sites 0 and 3 are built, which the panel must count as 2 of 8.
    Valor torres = Valor::nueva_lista();
    for (int i = 0; i < 8; ++i)
        torres.agregar(i == 0   ? Valor::de({{"k", "ballesta"}, {"lv", 3}})
                       : i == 3 ? Valor::de({{"k", "escarcha"}, {"lv", 1}})
                                : Valor());
    return Valor::de(
        {{"escudos", 245},
         {"record", 7},
         {"sem_record", 7},
         {"corridas", Valor::de({{"quedan", 1}, {"usadas", 1}, {"por_dia", 2}, {"videos", 0}, {"videos_max", 2}})},
         {"ejemplo", Valor::de({{"exp", 182000}, {"zen", 21000}, {"escudos", 26}})},
         {"ranking", Valor::lista_de({Valor::de({{"n", "Kaelen"}, {"r", 21}}), Valor::de({{"n", "Nimue"}, {"r", 14}}),
                                      Valor::de({{"n", "Prueba"}, {"r", 7}})})},
         {"mejoras", Valor::de({{"heroes", Valor::lista_de({Valor::de({{"k", "guardian"}, {"lv", 12}, {"r", 1}}),
                                                            Valor::de({{"k", "arquera"}, {"lv", 4}})})},
                                {"torres", torres},
                                {"puertas", Valor::lista_de({Valor::de({{"k", "barricada"}, {"lv", 2}})})},
                                {"castillo", Valor::de({{"muro", 2}, {"estandarte", 1}})}})}});
}

TEST_F(AsedioPanelTest, SinRespuestaSoloUnMomentoYElResumenAlInstante) {
    // None of the four tabs may show figures before an answer arrives, since zeros would read as
    // real values.
    for (int s = 0; s < 4; ++s) {
        p.solapa = s;
        const std::string t = dibujado();
        EXPECT_TRUE(tiene(t, "Un momento…")) << s;
        EXPECT_FALSE(tiene(t, "Escudos:")) << s;
    }
    // The summary needs no earlier poner(): it draws from its own record and takes the tabs away.
    p.mostrar_resumen(Valor::de({{"olas", 1}, {"motivo", "cayo"}}));
    const std::string t = dibujado();
    // The "|" is the joiner that textos_de() puts after each text, so finding it here proves the
    // text ends at "oleada"; "oleadas" would not match.
    EXPECT_TRUE(tiene(t, "Resististe 1 oleada|")) << "one wave, no plural";
    EXPECT_TRUE(tiene(t, "Cayó la Torre del Homenaje. Todo lo de cada oleada ya es tuyo:"));
    EXPECT_TRUE(p.solapas.empty());
}

TEST_F(AsedioPanelTest, LaSolapaAsedioDeLaMuestra) {
    p.poner(muestra());
    const std::string t = dibujado();
    for (const char* pieza :
         {"Escudos: 245", "Te quedan 1 de 2 defensas", "1. Kaelen", "2. Nimue", "3. Prueba", "oleada 21",
          "2 de 4 héroes · 2 de 8 torres · 1 de 4 puertas", "Tu récord: oleada 7 · esta semana: 7",
          "La oleada 10 da 1 gema una vez por día", "unos 182.000 de experiencia, 21.000 de zen y 26 escudos",
          "Defendé la torre", "¡A defender el castillo!"})
        EXPECT_TRUE(tiene(t, pieza)) << pieza;
    EXPECT_NE(prueba::entrada(p.botones(), "entrar"), nullptr);
    const motor::LlamadaLienzo* oro = llamada("1. Kaelen");
    ASSERT_NE(oro, nullptr);
    // The green channel is enough to tell the ranking colours apart: 0.84 for the first place and
    // 0.55 for the third.
    EXPECT_FLOAT_EQ(oro->color.g, 0.84f);
    const motor::LlamadaLienzo* bronce = llamada("3. Prueba");
    ASSERT_NE(bronce, nullptr);
    EXPECT_FLOAT_EQ(bronce->color.g, 0.55f);
}

TEST_F(AsedioPanelTest, ElBotonDeEntradaPorSusFilas) {
    struct Caso {
        const char* modo;
        int adentro, nivel_ok, quedan;
        const char* texto;
        const char* accion;  // "" greyed
    };
    // The rows follow the order of precedence. Mode "dentro" wins over everything; then a run in
    // progress can be resumed even with no level and no runs left, naming wave ola + 1 = 4; then
    // the level is checked, and last the runs left.
    const Caso casos[] = {
        {"dentro", 1, 0, 0, "Volver a la pelea", "listo"},
        {"capitan", 1, 0, 0, "Seguir defendiendo (oleada 4)", "entrar"},
        {"capitan", 0, 0, 1, "Desde el nivel 15", ""},
        {"capitan", 0, 1, 0, "Ya defendiste el castillo hoy", ""},
        {"capitan", 0, 1, 2, "¡A defender el castillo!", "entrar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        p.abrir_como(c.modo);
        p.poner(Valor::de({{"adentro", c.adentro},
                           {"ola", 3},
                           {"nivel_ok", c.nivel_ok},
                           {"corridas", Valor::de({{"quedan", c.quedan}})}}));
        EXPECT_TRUE(tiene(dibujado(), c.texto));
        // Both actions are checked on every row, so a button with the right text but the wrong
        // action fails, and a greyed row must register neither.
        EXPECT_EQ(prueba::entrada(p.botones(), "entrar") != nullptr, std::string(c.accion) == "entrar");
        EXPECT_EQ(prueba::entrada(p.botones(), "listo") != nullptr, std::string(c.accion) == "listo");
    }
}

TEST_F(AsedioPanelTest, UnaDefensaMasConVideoSoloSiHayLugar) {
    struct Caso {
        int quedan, videos;
        bool lugar;
        bool boton;
        const char* total;
    };
    // The total is por_dia plus the video runs already used: 2 + 2 = 4 in the first row. The offer
    // needs both a place to show the video and videos below videos_max; the first row fails the
    // second condition and the second row fails the first.
    const Caso casos[] = {
        {0, 2, true, false, "Te quedan 0 de 4 defensas"},   // both video runs used
        {0, 0, false, false, "Te quedan 0 de 2 defensas"},  // no adverts on this device
        {0, 1, true, true, "Te quedan 0 de 3 defensas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.total);
        p.lugares_video = c.lugar ? Valor::de({{"asedio", 1}}) : Valor::nuevo_dic();
        p.poner(
            Valor::de({{"corridas",
                        Valor::de({{"quedan", c.quedan}, {"por_dia", 2}, {"videos", c.videos}, {"videos_max", 2}})}}));
        const std::string t = dibujado();
        EXPECT_TRUE(tiene(t, c.total));
        EXPECT_EQ(prueba::entrada(p.botones(), "video") != nullptr, c.boton);
        // The "Mañana" line and the video button exclude each other: the player is sent to
        // tomorrow only when there is no extra run to offer today.
        EXPECT_EQ(tiene(t, "Mañana hay más (se cuentan de 0 a 24 h)."), !c.boton);
    }
    // This relies on the last row of the table, which leaves the video offer on screen.
    ASSERT_TRUE(prueba::pulsar(p, "video"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].first, "video");
}

// Counts past an int: the day's total holds at the largest int instead of wrapping.
TEST_F(AsedioPanelTest, LasDefensasDelDiaEnLosBordes) {
    // The last row fits in an int by itself and passes the limit only once the videos are added:
    // 2147483645 + 5 = 2147483650, which is held at 2147483647.
    const std::pair<std::int64_t, const char*> casos[] = {
        {2147483648, "Te quedan 0 de 2147483647 defensas"},
        {4294967386, "Te quedan 0 de 2147483647 defensas"},  // 2^32 + 90, not 90 + 5
        {2147483645, "Te quedan 0 de 2147483647 defensas"},
    };
    for (const auto& [por_dia, total] : casos) {
        p.poner(Valor::de({{"corridas", Valor::de({{"quedan", 0}, {"por_dia", por_dia}, {"videos", 5}})}}));
        EXPECT_TRUE(tiene(dibujado(), total)) << por_dia;
    }
}

TEST_F(AsedioPanelTest, UnaCompraSoloCambiaSusClaves) {
    p.poner(muestra());
    // The merge works on top-level keys only. The record and the ranking are absent here and stay,
    // while "mejoras" is present and is replaced without looking inside, so the tower and gate
    // counts fall to 0.
    p.poner(Valor::de({{"escudos", 100}, {"mejoras", con_heroes({heroe("hechicera", 2)})}}));
    EXPECT_EQ(p.datos.entero("escudos"), 100);
    EXPECT_EQ(p.datos.entero("record"), 7);
    EXPECT_EQ(p.datos.lista("ranking").tam(), 3u);
    EXPECT_FALSE(p.datos.dic("mejoras").tiene("torres")) << "a key is replaced whole";
    const std::string t = dibujado();
    EXPECT_TRUE(tiene(t, "1 de 4 héroes · 0 de 8 torres · 0 de 4 puertas"));
}

TEST_F(AsedioPanelTest, UnaEntradaYUnaCompraPorVezHastaLaRespuesta) {
    p.poner(muestra());
    ASSERT_TRUE(prueba::pulsar(p, "entrar"));
    EXPECT_FALSE(prueba::pulsar(p, "entrar")) << "greyed while the first is out";
    ASSERT_EQ(pedidos.size(), 1u);
    // A failure has to release the button as well as an answer does, or one refused request would
    // leave the panel locked.
    p.fallo("No se pudo");
    EXPECT_TRUE(prueba::pulsar(p, "entrar"));
    EXPECT_EQ(pedidos.size(), 2u);
    // Even an empty answer ends the wait for the second "entrar" and leaves the stored data alone.
    // Without it the castle purchase below would still be blocked.
    p.poner(Valor::nuevo_dic());
    p.solapa = AsedioPanel::CASTILLO;
    ASSERT_TRUE(prueba::pulsar(p, "castillo", Valor("muro")));
    EXPECT_FALSE(prueba::pulsar(p, "castillo", Valor("muro")));
    // The wait covers the whole panel, not just the pressed button: with "muro" on its way,
    // "estandarte" is greyed too.
    EXPECT_FALSE(prueba::pulsar(p, "castillo", Valor("estandarte")));
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[2].second.texto("que"), "castillo");
    EXPECT_EQ(pedidos[2].second.texto("tipo"), "muro");
    // Castle parts have no slots, so the request carries que and tipo but no lugar, unlike a hero
    // or a gate.
    EXPECT_FALSE(pedidos[2].second.tiene("lugar"));
}

TEST_F(AsedioPanelTest, ElResumen) {
    struct Caso {
        Valor r;
        const char* sale;
        const char* no_sale;
    };
    // Reaching the record counts as a new one (7 and 7), except at zero waves. Without corridas
    // the runs left count as 0. In the fifth row the unwanted "Te queda" is also the start of "Te
    // quedan", so it rules out both forms.
    const Caso casos[] = {
        {Valor::de({{"olas", 7}, {"record", 7}}), "¡NUEVO RÉCORD!", "Tu récord:"},
        {Valor::de({{"olas", 0}, {"record", 0}}), "Resististe 0 oleadas", "¡NUEVO RÉCORD!"},
        {Valor::de({{"olas", 3}, {"record", 9}}), "Tu récord: oleada 9", "¡NUEVO RÉCORD!"},
        {Valor::de({{"olas", 2}, {"motivo", "salir"}}),
         "Dejaste el castillo. Todo lo de cada oleada ya es tuyo:", "Cayó"},
        {Valor::de({{"olas", 2}}), "Por hoy no quedan más defensas (con un video, una más).", "Te queda"},
        {Valor::de({{"corridas", Valor::de({{"quedan", 1}})}}), "Te queda 1 defensa más hoy.", "Por hoy"},
        {Valor::de({{"corridas", Valor::de({{"quedan", 2}})}, {"escudos_total", 1500}}),
         "Te quedan 2 defensas más hoy.", "Por hoy"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sale);
        p.mostrar_resumen(c.r);
        const std::string t = dibujado();
        EXPECT_TRUE(tiene(t, c.sale));
        EXPECT_FALSE(tiene(t, c.no_sale));
    }
    EXPECT_TRUE(tiene(dibujado(), "Tenés 1.500 escudos"));
    // Going to the upgrades leaves the summary for the captain's view on the Heroes tab and asks
    // for "info", because this panel has had only a summary and no full answer.
    ASSERT_TRUE(prueba::pulsar(p, "a_mejoras"));
    EXPECT_EQ(p.modo, "capitan");
    EXPECT_EQ(p.solapa, AsedioPanel::HEROES);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].first, "info");
}

// ------------------------------------------------------------------ heroes

TEST_F(AsedioPanelTest, SinHeroesElPrimerLugarContrata) {
    // With 0 shields and record 7, price and lock can be told apart: the three kinds without a
    // desde rule stay pressable though unaffordable, while the sorceress, open from wave 8, is
    // not.
    p.poner(Valor::de({{"escudos", 0},
                       {"record", 7},
                       {"reglas", Valor::de({{"heroes", Valor::de({{"hechicera", Valor::de({{"desde", 8}})}})}})}}));
    p.solapa = AsedioPanel::HEROES;
    std::string t = dibujado();
    EXPECT_TRUE(tiene(t, "Contratar · 15 escudos"));
    for (const char* s : {"Primero ocupá el lugar 1.", "Primero ocupá el lugar 2.", "Primero ocupá el lugar 3."})
        EXPECT_TRUE(tiene(t, s)) << s;
    EXPECT_TRUE(tiene(t, "Desde la oleada 8"));
    for (const char* k : {"guardian", "arquera", "sacerdotisa"})
        EXPECT_NE(prueba::entrada(p.botones(), "contratar", Valor::de({{"l", 0}, {"k", k}})), nullptr)
            << k << ": the balance is the server's to check";
    EXPECT_EQ(prueba::entrada(p.botones(), "contratar", Valor::de({{"l", 0}, {"k", "hechicera"}})), nullptr);
    // Only the record changes. The rules from the first answer are still stored, and 8 now meets
    // desde 8, so the limit is inclusive.
    p.poner(Valor::de({{"record", 8}}));
    dibujado();
    ASSERT_TRUE(prueba::pulsar(p, "contratar", Valor::de({{"l", 0}, {"k", "hechicera"}})));
    ASSERT_EQ(pedidos.size(), 1u);
    // The button's datum uses short keys; the request renames l to lugar and k to tipo, and adds
    // que to say what is being bought.
    EXPECT_EQ(pedidos[0].second.a_json(), Valor::de({{"que", "heroe"}, {"lugar", 0}, {"tipo", "hechicera"}}).a_json());
}

TEST_F(AsedioPanelTest, LaFichaDelHeroe) {
    struct Caso {
        Valor h;
        int escudos;
        std::vector<std::string> sale;
        std::vector<std::string> no_sale;
        bool subir, rama;
    };
    // The two guardian rows at level 10 sit on either side of the specialisation's price of 40.
    // With 39 shields neither button works; with 40 the branches open while levelling up, at 48,
    // stays greyed. The archer at level 9 shows that shields alone do not open the choice.
    const Caso casos[] = {
        {heroe("sacerdotisa", 1),
         100,
         {"Vida: 100 % de la tuya", "Golpe: 30 % del tuyo", "Subir · 12", "Cura: 0.0 % de la vida",
          "Nivel 1 / 30 · Recluta", "Nivel 10: elegís su especialización.",
          "Nivel 20: Veterano. Alas, mejor armadura y su poder «Plegaria»."},
         {},
         true,
         false},
        {heroe("guardian", 10),
         39,
         {"Elegí su especialización (40):", "Subir · 48"},
         {"Nivel 10: elegís"},
         false,
         false},
        {heroe("guardian", 10), 40, {"Elegí su especialización (40):"}, {}, false, true},
        {heroe("arquera", 9), 999, {"Nivel 10: elegís su especialización."}, {"Elegí su"}, true, false},
        {heroe("hechicera", 20),
         999,
         {"Veterano", "Nivel 30: Leyenda. Armadura dorada y «Meteoro» más fuerte"},
         {},
         true,
         true},
        {heroe("hechicera", 30),
         999,
         {"Nivel máximo", "Leyenda: «Meteoro» al máximo.", "Nivel 30 / 30 · Leyenda"},
         {"Subir ·"},
         false,
         true},
        {heroe("guardian", 5, 1), 0, {"Nivel 5 / 30 · Especialista", "+50 % de vida y atrae"}, {}, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.h.a_json());
        p.poner(Valor::de({{"escudos", c.escudos}, {"mejoras", con_heroes({c.h})}}));
        p.solapa = AsedioPanel::HEROES;
        const std::string t = dibujado();
        for (const auto& s : c.sale) EXPECT_TRUE(tiene(t, s)) << s;
        for (const auto& s : c.no_sale) EXPECT_FALSE(tiene(t, s)) << s;
        // Unlike hiring, levelling up is greyed when the shields fall short, although its price is
        // still drawn. The datum is the hero's slot, 0 here.
        EXPECT_EQ(prueba::entrada(p.botones(), "subir", Valor(0)) != nullptr, c.subir);
        // The rama column says whether level and shields allow the choice; a hero who already has
        // a specialisation must not be offered one again.
        EXPECT_EQ(prueba::entrada(p.botones(), "rama") != nullptr, c.rama && c.h.ent("r") == 0);
    }
}

TEST_F(AsedioPanelTest, ElNombreConSuRamaYElCambio) {
    // An r of 1 picks the first name in ramas, "Muro". The archer has no entry in the rules and
    // serves as the second slot, the one to be replaced.
    p.poner(Valor::de(
        {{"mejoras", con_heroes({heroe("guardian", 5, 1), heroe("arquera", 3)})},
         {"reglas",
          Valor::de(
              {{"heroes", Valor::de({{"guardian", Valor::de({{"n", "Guardián"},
                                                             {"ramas", Valor::lista_de({"Muro", "Furia"})}})}})}})}}));
    p.solapa = AsedioPanel::HEROES;
    EXPECT_TRUE(tiene(dibujado(), "Guardián · Muro"));
    ASSERT_TRUE(prueba::pulsar(p, "cambiar", Valor(1)));
    EXPECT_EQ(p.cambiando(), 1);
    const std::string t = dibujado();
    EXPECT_TRUE(tiene(t, "Cambiar por…"));
    EXPECT_EQ(prueba::entrada(p.botones(), "contratar", Valor::de({{"l", 1}, {"k", "arquera"}})), nullptr);
    // Only the kind already in this slot is left out. The guardian is still offered for slot 1
    // even though slot 0 holds one.
    for (const char* k : {"guardian", "hechicera", "sacerdotisa"})
        EXPECT_NE(prueba::entrada(p.botones(), "contratar", Valor::de({{"l", 1}, {"k", k}})), nullptr) << k;
    // A tab change keeps it; another card's "Cambiar por otro" moves it; a new opening ends it.
    p.solapa = AsedioPanel::DEFENSAS;
    dibujado();
    p.solapa = AsedioPanel::HEROES;
    ASSERT_TRUE(prueba::pulsar(p, "cambiar", Valor(0)));
    EXPECT_EQ(p.cambiando(), 0);
    // Opening the panel again resets the slot being replaced to -1, which means none, so no old
    // choice is carried into a new visit.
    p.abrir_como("capitan", AsedioPanel::HEROES);
    EXPECT_EQ(p.cambiando(), -1);
}

TEST_F(AsedioPanelTest, UnHeroeSinClaseEsGuardianYUnaRamaSinNombreLlevaSuPunto) {
    // The hero comes without k, and its r points into an empty ramas list. The panel has to fall
    // back to the guardian and draw the name with nothing after the dot, without reading past the
    // end of the list.
    p.poner(Valor::de(
        {{"mejoras", con_heroes({Valor::de({{"lv", 5}, {"r", 1}})})},
         {"reglas",
          Valor::de({{"heroes",
                      Valor::de({{"guardian", Valor::de({{"n", "Guardián"}, {"ramas", Valor::nueva_lista()}})}})}})}}));
    p.solapa = AsedioPanel::HEROES;
    const auto& g = prueba::dibujar_en(p);
    EXPECT_NE(g.buscar_texto("Guardián · "), nullptr) << prueba::textos_de(g);
    EXPECT_EQ(prueba::entrada(p.botones(), "contratar", Valor::de({{"l", 0}, {"k", "guardian"}})), nullptr)
        << "the slot is taken";
}

TEST_F(AsedioPanelTest, RetratosSoloDeLasCuatroClasesYUnaVez) {
    // Just one picture exists, so every other request in this test has to cope with a missing
    // file. The kind and the stage form the file name, which is why kinds outside the known four
    // are turned away before any load.
    cargador.agregar("ui_asedio/guardian_1.webp", 30, 36);
    EXPECT_NE(AsedioPanel::retrato("guardian", 1), nullptr);
    EXPECT_EQ(AsedioPanel::retrato("arquera", 0), nullptr);
    EXPECT_EQ(AsedioPanel::retrato("arquera", 0), nullptr);
    EXPECT_EQ(AsedioPanel::retrato("../../secreto", 0), nullptr);
    // A stage above 3 is answered the same as stage 3.
    EXPECT_EQ(AsedioPanel::retrato("guardian", 9), AsedioPanel::retrato("guardian", 3));
    EXPECT_EQ(cargador.cargas, std::vector<std::string>{"ui_asedio/guardian_1.webp"})
        << "a missing picture is asked once, a strange kind never";
}

// ------------------------------------------------------------------ defences and castle

TEST_F(AsedioPanelTest, LosLugaresYSusNombres) {
    // No rules are given, so the rows fall back to the raw key: "ballesta · 20" in lower case. The
    // first site, t0, is selected from the start.
    p.poner(Valor::de({{"escudos", 10}}));
    p.solapa = AsedioPanel::DEFENSAS;
    std::string t = dibujado();
    EXPECT_TRUE(tiene(t, "Torreón izquierdo de la puerta norte"));
    EXPECT_TRUE(tiene(t, "Libre: elegí qué levantar"));
    int filas = 0;
    for (const auto& h : p.botones()) filas += h.accion == "torre";
    EXPECT_EQ(filas, 4);
    EXPECT_TRUE(tiene(t, "ballesta · 20"));
    int sitios = 0;
    for (const auto& h : p.botones()) sitios += h.accion == "sel";
    // Eight tower sites and four gates, each with its own "sel" entry.
    EXPECT_EQ(sitios, 12);
    // Gates run north, south, west, east, and each has two towers, the left one first. So t5
    // belongs to gate 5 / 2 = 2, the west, and being odd is the right-hand tower; t2 is the left
    // one of gate 1, the south.
    const std::pair<const char*, const char*> casos[] = {{"t5", "Torreón derecho de la puerta oeste"},
                                                         {"p3", "Puerta este"},
                                                         {"t2", "Torreón izquierdo de la puerta sur"}};
    for (auto [id, nombre] : casos) {
        ASSERT_TRUE(prueba::pulsar(p, "sel", Valor(id)));
        EXPECT_TRUE(tiene(dibujado(), nombre)) << id;
    }
}

TEST_F(AsedioPanelTest, UnaDefensaLevantada) {
    const Valor reglas = Valor::de(
        {{"torres",
          Valor::de({{"ballesta", Valor::de({{"n", "Ballesta"}, {"dmg", Valor::lista_de({0.3, 0.05})}, {"rng", 7}})},
                     {"arcana", Valor::de({{"desde", 9}})}})},
         {"puertas", Valor::de({{"runa", Valor::de({{"rng", 5}, {"lento", Valor::lista_de({0.2, 0.01})}})}})}});
    struct Caso {
        const char* sel;
        Valor def;
        std::vector<std::string> sale, no_sale;
        bool subir;
    };
    // The first number in dmg is the value at level 1 and the second is added per level after it:
    // 0.3 + 2 × 0.05 gives 40 % at level 3. The gate's slowing at level 1 is therefore the plain
    // 20 %. The 39 shields pay the upgrade exactly, so an equal balance is enough.
    const Caso casos[] = {
        {"t0",
         Valor::de({{"k", "ballesta"}, {"lv", 3}}),
         {"Ballesta · nivel 3 / 10", "Golpe: 40 % del tuyo · Alcance 7", "Subir a nivel 4 · 39",
          "Cambiarla por (te devuelven la mitad):", "Se desbloquea en la oleada 9"},
         {"Ballesta · 20"},
         true},
        {"t0", Valor::de({{"k", "ballesta"}, {"lv", 10}}), {"Cambiarla por"}, {"Subir a nivel"}, false},
        {"p0", Valor::de({{"k", "runa"}, {"lv", 1}}), {"Frena 20 %"}, {"Alcance"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sel);
        // The first letter of sel decides which list gets the defence; the other gets a null,
        // meaning a free site. Both lists are shorter than the number of sites, and a site past
        // the end counts as free too, as t1 does below.
        Valor torres = Valor::lista_de({c.sel[0] == 't' ? c.def : Valor()});
        Valor puertas = Valor::lista_de({c.sel[0] == 'p' ? c.def : Valor()});
        p.poner(Valor::de({{"escudos", 39},
                           {"record", 0},
                           {"reglas", reglas},
                           {"mejoras", Valor::de({{"torres", torres}, {"puertas", puertas}})}}));
        p.solapa = AsedioPanel::DEFENSAS;
        dibujado();
        ASSERT_TRUE(prueba::pulsar(p, "sel", Valor(c.sel)));
        const std::string t = dibujado();
        for (const auto& s : c.sale) EXPECT_TRUE(tiene(t, s)) << s;
        for (const auto& s : c.no_sale) EXPECT_FALSE(tiene(t, s)) << s;
        EXPECT_EQ(prueba::entrada(p.botones(), "torre_subir") != nullptr, c.subir);
    }
    // A locked kind cannot be pressed; an unlocked one the player cannot pay still can.
    p.poner(Valor::de({{"escudos", 5}}));
    ASSERT_TRUE(prueba::pulsar(p, "sel", Valor("t1")));
    EXPECT_EQ(prueba::entrada(p.botones(), "torre", Valor::de({{"l", 1}, {"k", "arcana"}})), nullptr);
    EXPECT_NE(prueba::entrada(p.botones(), "torre", Valor::de({{"l", 1}, {"k", "ballesta"}})), nullptr);
    // Gate p0 still holds the rune from the last row, so this press replaces a standing gate. It
    // sends the same kind of request as building on a free site.
    ASSERT_TRUE(prueba::pulsar(p, "sel", Valor("p0")));
    ASSERT_TRUE(prueba::pulsar(p, "puerta", Valor::de({{"l", 0}, {"k", "pinchos"}})));
    EXPECT_EQ(pedidos.back().second.a_json(),
              Valor::de({{"que", "puerta"}, {"lugar", 0}, {"tipo", "pinchos"}}).a_json());
}

TEST_F(AsedioPanelTest, ElCastillo) {
    struct Caso {
        Valor cas;
        Valor reglas;
        std::vector<std::string> sale;
        int mejorar;
    };
    // The wall adds 15 % of 1,000 per level: 1,300 at level 2 and 1,450 at the next. The bell
    // heals 1.2 % per level unless the rules give regen, so level 3 gives 3.6 %, or 6 % with regen
    // 2. A max in the rules lowers the top level from 10 to 4 and takes that part's button away.
    const Caso casos[] = {
        {Valor::de({{"muro", 2}}),
         Valor::nuevo_dic(),
         {"muro · nivel 2 / 10", "+15 % de vida de la torre por nivel.",
          "La torre tiene 1.300 de vida (con el próximo, 1.450)", "Todavía no la tenés",
          "Entre oleadas la torre se cura (1,2 % por segundo por nivel).", "Mejorar · 48", "Ahora: +0 % de daño"},
         3},
        {Valor::de({{"campana", 3}, {"estandarte", 2}}),
         Valor::nuevo_dic(),
         {"Ahora cura 3,6 % por segundo entre oleadas", "Ahora: +14 % de daño"},
         3},
        {Valor::de({{"campana", 3}}),
         Valor::de({{"castillo", Valor::de({{"campana", Valor::de({{"regen", 2}})}})}}),
         {"Ahora cura 6 % por segundo entre oleadas", "(2 % por segundo por nivel)"},
         3},
        {Valor::de({{"muro", 4}}),
         Valor::de({{"castillo", Valor::de({{"muro", Valor::de({{"max", 4}})}})}}),
         {"Al máximo", "La torre tiene 1.600 de vida"},
         2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cas.a_json());
        // The shields are plentiful so that a missing button can only mean the top level. The
        // rules go in on every row, even when empty, because a key left out would keep the
        // previous row's rules.
        p.poner(Valor::de({{"escudos", 9999}, {"reglas", c.reglas}, {"mejoras", Valor::de({{"castillo", c.cas}})}}));
        p.solapa = AsedioPanel::CASTILLO;
        const std::string t = dibujado();
        for (const auto& s : c.sale) EXPECT_TRUE(tiene(t, s)) << s;
        int n = 0;
        for (const auto& h : p.botones()) n += h.accion == "castillo";
        EXPECT_EQ(n, c.mejorar);
    }
    EXPECT_FALSE(tiene(dibujado(), "(con el próximo")) << "no next step at the top level";
}

}  // namespace
