// The duels window on the recording canvas: what each tab asks for, the
// bottom button of the Duelo tab by status, the queue's waiting time, the
// last result's age, the payout time, the half-month view without its
// record and the paged ranking.
#include "ui/pantallas/duelos.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Duelos;

namespace {

// The tests drive the window in three ways: records through poner, presses through prueba::pulsar,
// and a clock and a video flag that they can change at any time. They check the drawn texts and
// colours, the live entries and the list of requests. Since the file registers no Textos, labels
// that go through it appear as their keys, such as "pvp.search", while those written in the panel
// appear in Spanish. The status, the week's record and the ranking are kept side by side in the
// panel, so the order in which records arrive matters where they share a key.
constexpr std::int64_t AHORA = 1'800'000'000;

class DuelosTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        // Both functions read the fixture's members when they are called, so a test can move ahora
        // or switch video after the window has opened. They are set before abrir_duelos, like the
        // signal, because opening already asks for "semana".
        p.reloj_s = [this] { return ahora; };
        p.hay_video = [this] { return video; };
        p.pedido.conectar([this](const std::string& a) { pedidos.push_back(a); });
        p.abrir_duelos(1);
    }
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p)); }
    bool dice(const std::string& t) { return textos().find(t) != std::string::npos; }
    // The Duelo tab with this status.
    void duelo(const Valor& estado) {
        // The tab is set directly and not by a press, so the list of requests holds only what the
        // test itself presses.
        p.solapa = Duelos::DUELO;
        p.poner(estado);
    }

    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Duelos p;
    std::vector<std::string> pedidos;
    std::int64_t ahora = AHORA;
    bool video = false;
};

// The figures are chosen to be told apart: the player with id 1, the one the window is opened for,
// is 2nd now but was 3rd last week. The fourth place follows the second in the list, so its number
// and colour must come from pos and not from the row's index. No duels are left today, and 1 of 3
// extra ones has been used.
Valor semana_de_prueba() {
    return Valor::desde_json(R"({"semana": 1, "fin": 1800280800,
        "premios": [{"items": [{"code": "jw_bless", "icon": "jewel", "qty": 3}], "gems": 50, "zen": 2500000},
                    {"items": [], "gems": 20, "zen": 1000000}, {"items": [], "gems": 10, "zen": 500000}],
        "yo": {"pos": 2, "pts": 31, "w": 9, "l": 4},
        "top": [{"pos": 1, "id": 9, "n": "Kaelen", "pts": 40, "w": 12, "l": 4},
                {"pos": 2, "id": 1, "n": "Derivud", "pts": 31, "w": 9, "l": 4},
                {"pos": 4, "id": 5, "n": "Nimue", "pts": 12, "w": 3, "l": 3}],
        "premio_mio": {"pos": 3},
        "hoy": {"quedan": 0, "tope": 5, "extra": 1, "extra_max": 3, "jugados": 5}})");
}

TEST_F(DuelosTest, CadaSolapaPideLoSuyoYElPeriodoNoPideNada) {
    EXPECT_EQ(pedidos, std::vector<std::string>{"semana"});
    EXPECT_TRUE(p.cargando());
    EXPECT_TRUE(dice("Preguntando…"));
    EXPECT_TRUE(p.con_reloj);

    p.poner(semana_de_prueba());
    EXPECT_FALSE(p.cargando());
    ASSERT_TRUE(prueba::pulsar(p, "periodo", 1));
    ASSERT_TRUE(prueba::pulsar(p, "periodo", 0));
    // Both periods are shown from the record already received, so the count stays at the one
    // request made on opening.
    EXPECT_EQ(pedidos.size(), 1u) << "the period switch sends nothing";

    ASSERT_TRUE(prueba::pulsar(p, "solapa", Duelos::RANKING));
    ASSERT_TRUE(prueba::pulsar(p, "solapa", Duelos::SEMANA));
    ASSERT_TRUE(prueba::pulsar(p, "ir_a_pelear"));
    EXPECT_EQ(p.solapa, Duelos::DUELO);
    // Going back to the Semana tab asks again although its record is already there, and the button
    // that leads to the fight asks for the status just as the Duelo tab would.
    EXPECT_EQ(pedidos, (std::vector<std::string>{"semana", "ranking", "semana", "status"}));
}

TEST_F(DuelosTest, ElBotonDeAbajoSegunElEstado) {
    const Valor cola = Valor::de({{"since", (AHORA - 75) * 1000}});
    // Both records have no duels left. The first has used 1 extra of 3, so a video can still add
    // one; the second has used 3 of 3 and a video no longer helps.
    const Valor gastado = Valor::de({{"quedan", 0}, {"tope", 5}, {"extra", 1}, {"extra_max", 3}});
    const Valor sin_extra = Valor::de({{"quedan", 0}, {"tope", 5}, {"extra", 3}, {"extra_max", 3}});
    struct Caso {
        const char* nombre;
        Valor estado;
        bool video;
        const char* accion;  // the live bottom entry ("" none)
        const char* texto;
    } casos[] = {
        {"bajo", Valor::de({{"me", Valor::de({{"can", false}, {"min_level", 50}})}}), false, "", "pvp.min_level"},
        {"bajo en cola",
         Valor::de({{"me", Valor::de({{"can", false}, {"min_level", 50}})}, {"queue", cola}, {"hoy", gastado}}), true,
         "", "pvp.min_level"},
        {"rival", Valor::de({{"match", Valor::de({{"id", 3}})}, {"queue", cola}}), false, "", "pvp.found"},
        {"en cola", Valor::de({{"queue", cola}, {"hoy", gastado}}), true, "leave", "pvp.searching"},
        {"video", Valor::de({{"hoy", gastado}}), true, "video", "▶  Ver un video: +1 duelo"},
        {"sin plugin", Valor::de({{"hoy", gastado}}), false, "", "Ya jugaste todos los duelos de hoy"},
        {"sin extras", Valor::de({{"hoy", sin_extra}}), true, "", "Ya jugaste todos los duelos de hoy"},
        {"hoy sin quedan", Valor::de({{"hoy", Valor::de({{"tope", 5}})}}), false, "join", "pvp.search"},
        {"libre", Valor::nuevo_dic(), false, "join", "pvp.search"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        video = c.video;
        duelo(c.estado);
        EXPECT_TRUE(dice(c.texto));
        EXPECT_EQ(dice("Duelos de hoy"), c.estado.tiene("hoy")) << "the day line only with a day record";
        for (const char* a : {"join", "leave", "video"}) {
            // At most one of the three entries may be live, and for "" none. The std::string is
            // needed because comparing two const char* would compare addresses and not letters.
            EXPECT_EQ(prueba::entrada(p.botones(), a) != nullptr, std::string(a) == c.accion) << a;
        }
    }
    // The live button sends its action.
    duelo(Valor::de({{"queue", cola}}));
    ASSERT_TRUE(prueba::pulsar(p, "leave"));
    EXPECT_EQ(pedidos.back(), "leave");
}

TEST_F(DuelosTest, LaEsperaEnLaColaYSinCola) {
    p.solapa = Duelos::DUELO;
    EXPECT_FALSE(p.buscando());
    // The queue's since is in milliseconds and the clock in seconds: 125 s back must come out as
    // 125, not as 125000.
    p.poner(Valor::de({{"queue", Valor::de({{"since", (AHORA - 125) * 1000}})}}));
    EXPECT_TRUE(p.buscando());
    EXPECT_EQ(p.espera_s(), 125);
    // `since` 0 counts from the arrival of that status.
    p.poner(Valor::de({{"queue", Valor::de({{"since", 0}})}}));
    // Only the clock moves here, with no new record, so the wait is worked out anew on each call.
    ahora += 40;
    EXPECT_EQ(p.espera_s(), 40);
    // A clock behind `since` never waits less than nothing.
    p.poner(Valor::de({{"queue", Valor::de({{"since", (ahora + 30) * 1000}})}}));
    EXPECT_EQ(p.espera_s(), 0);
    // Hidden or without a queue it is not looking.
    p.poner_visible(false);
    EXPECT_FALSE(p.buscando());
    p.poner_visible(true);
    p.poner(Valor::de({{"queue", Valor()}}));
    EXPECT_FALSE(p.buscando());
}

TEST_F(DuelosTest, ElUltimoDueloSoloSiEsReciente) {
    struct {
        std::int64_t hace;
        int win;
        std::int64_t zen;
        const char* texto;  // "" not shown
    } casos[] = {
        {599, 1, 25000, "pvp.win contra Draven · pvp.rating +18 · pvp.zen"},
        {599, 0, 0, "pvp.lose contra Draven · pvp.rating +18"},
        {601, 1, 25000, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hace);
        duelo(Valor::de({{"last", Valor::de({{"at", AHORA - c.hace},
                                             {"win", c.win},
                                             {"opp", "Draven"},
                                             {"delta", 18},
                                             {"zen", c.zen}})}}));
        const std::string t = textos();
        // An empty expected text, whose first character is the terminator, stands for a result
        // that must not be drawn.
        if (*c.texto) {
            const std::size_t i = t.find(c.texto);
            ASSERT_NE(i, std::string::npos) << t;
            // The search starts at the line found, so in the second case it catches a zen piece
            // added after the expected words, which the first search would let through.
            const bool con_zen = t.find(" · pvp.zen", i) != std::string::npos;
            EXPECT_EQ(con_zen, c.zen > 0);
        } else {
            EXPECT_EQ(t.find("contra Draven"), std::string::npos);
        }
    }
}

TEST_F(DuelosTest, ElTiempoHastaElReparto) {
    struct {
        std::int64_t s;
        const char* texto;
    } casos[] = {
        {3 * 86400 + 5 * 3600 + 59, "Se reparte en 3 días y 5 h"},
        {2 * 86400, "Se reparte en 2 días y 0 h"},
        {36 * 3600, "Se reparte en 36 h 00 min"},
        {-50, "Se reparte en 0 s"},
    };
    for (const auto& c : casos) EXPECT_EQ(Duelos::reparte_en(c.s), c.texto);
}

TEST_F(DuelosTest, LaSemanaYLaQuincenaSinSuRegistro) {
    // The offer to add a duel with a video is part of the day line only while a video is
    // available, so the flag is set before drawing.
    video = true;
    p.poner(semana_de_prueba());
    const auto& l = prueba::dibujar_en(p);
    const std::string t = prueba::textos_de(l);
    // The time follows from the record: fin minus the clock is 280800 s = 3 × 86400 + 6 × 3600.
    // "Vas 2º" is taken from yo and "Saliste 3º" from premio_mio, so mixing up the two would show
    // here.
    for (const char* s : {"🏆 Ranking semanal de duelos", "Se reparte en 3 días y 6 h", "1º puesto", "3º puesto",
                          "50 gemas · 2.500.000 zen", "×3", "Vas 2º con 31 puntos (9 victorias, 4 derrotas)",
                          "Duelos de hoy: te quedan 0 de 5  ·  con un video sumás uno más (hasta 3)", "1. Kaelen",
                          "4. Nimue", "40 pts", "12-4", "¡Saliste 3º la semana pasada! Tu premio ya está en tu bolsa."})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    EXPECT_NE(t.find("Cada victoria suma 3 puntos"), std::string::npos);
    // Medal colours for the first three places only; the own row on a lit box.
    const auto* primero = l.buscar_texto("1. Kaelen");
    const auto* cuarto = l.buscar_texto("4. Nimue");
    ASSERT_TRUE(primero && cuarto);
    EXPECT_NEAR(primero->color.g, 0.82f, 1e-3f);
    // Nimue is the third row but has pos 4, so a medal colour chosen by row would fail. Only the
    // green channel is compared.
    EXPECT_NEAR(cuarto->color.g, velmora::Estilo::TEXTO.g, 1e-3f);
    // The day line is red when no duel is left.
    const auto* dia = l.buscar_texto("Duelos de hoy: te quedan 0 de 5  ·  con un video sumás uno más (hasta 3)");
    ASSERT_TRUE(dia);
    // The exact shade is left open; more red than green is enough to tell it from the medal and
    // plain text colours checked above.
    EXPECT_GT(dia->color.r, dia->color.g);

    // Half-month without its record: no time, no prizes, nobody.
    ASSERT_TRUE(prueba::pulsar(p, "periodo", 1));
    // The week's record is still loaded at this point, so a half-month that borrowed its prizes,
    // its list or its notice would be caught by the checks below.
    const std::string q = textos();
    EXPECT_NE(q.find("🏆 Ranking de la quincena de duelos"), std::string::npos);
    EXPECT_NE(q.find("Se reparte en 0 s"), std::string::npos);
    EXPECT_NE(q.find("Los mismos puntos"), std::string::npos);
    // The bar matters: "puesto|" matches the end of a prize heading such as "1º puesto", but not
    // the sentence about the first place being free, which also has the word.
    EXPECT_EQ(q.find("puesto|"), std::string::npos);
    EXPECT_NE(q.find("Nadie jugó todavía. ¡El primer puesto está libre!"), std::string::npos);
    EXPECT_NE(q.find("Todavía no jugaste en este ranking: ¡entrá!"), std::string::npos);
    EXPECT_EQ(q.find("¡Saliste"), std::string::npos);
    EXPECT_EQ(p.periodo(), 1);
}

TEST_F(DuelosTest, LaSemanaReemplazaElDiaDelEstado) {
    p.poner(Valor::de({{"me", Valor::de({{"rating", 1300}})}, {"hoy", Valor::de({{"quedan", 4}, {"tope", 5}})}}));
    p.poner(Valor::de({{"semana", 1}, {"hoy", Valor::de({{"quedan", 2}, {"tope", 5}, {"extra", 3}})}}));
    // Both records carry hoy and the later one wins, 2 in place of 4. The rest of the status is
    // not touched, so the rating of 1300 is still there.
    EXPECT_EQ(p.estado().dic("hoy").ent("quedan"), 2);
    EXPECT_EQ(p.estado().dic("me").ent("rating"), 1300) << "the status stays";
    duelo(p.estado());
    // The closing bar shows that the line ends at "de 5", with no video offer after it, since the
    // flag is false in this test.
    EXPECT_TRUE(dice("Duelos de hoy: te quedan 2 de 5|"));
    // Without a video plugin the day line offers none.
    p.poner(Valor::de({{"hoy", Valor::de({{"quedan", 2}, {"tope", 5}})}}));
    EXPECT_TRUE(dice("Duelos de hoy: te quedan 2 de 5|"));
}

TEST_F(DuelosTest, ElRankingPaginado) {
    p.solapa = Duelos::RANKING;
    // A ranking that is not a list, here a text, is turned into an empty one, so the tab shows its
    // empty message.
    p.poner(Valor::de({{"ranking", "roto"}}));
    EXPECT_TRUE(p.ranking().es_lista());
    EXPECT_TRUE(dice("pvp.rank_empty"));
    Valor filas = Valor::nueva_lista();
    // The values follow from i so that each row can be checked: row 1 has level 299, 12 resets,
    // 1990 points and 49-1, while row 2 has level 298 and 0 resets, which are not written. Row 2
    // also carries id 1, the player's own.
    for (int i = 1; i <= 40; ++i)
        filas.agregar(Valor::de({{"pos", i},
                                 {"id", i == 2 ? 1 : 100 + i},
                                 {"n", "Duelista" + std::to_string(i)},
                                 {"lv", 300 - i},
                                 {"r", i == 1 ? 12 : 0},
                                 {"pr", 2000 - 10 * i},
                                 {"w", 50 - i},
                                 {"l", i}}));
    p.poner(Valor::de({{"ranking", filas}}));
    const auto& l = prueba::dibujar_en(p);
    const std::string t = prueba::textos_de(l);
    EXPECT_NE(t.find("pvp.rank_head"), std::string::npos);
    EXPECT_NE(t.find("nivel 299 · 12 resets"), std::string::npos);
    EXPECT_NE(t.find("nivel 298|"), std::string::npos);
    EXPECT_NE(t.find("1990  (49-1)"), std::string::npos);
    const auto* tercero = l.buscar_texto("3.");
    const auto* cuarto = l.buscar_texto("4.");
    ASSERT_TRUE(tercero && cuarto);
    EXPECT_NEAR(tercero->color.g, 0.82f, 1e-3f);
    EXPECT_NEAR(cuarto->color.g, velmora::Estilo::TEXTO.g, 1e-3f);
    // The bar ends the name, which is needed below as well: without it "Duelista1" would also
    // match "Duelista10" to "Duelista19".
    EXPECT_EQ(t.find("Duelista40|"), std::string::npos) << "the last row is on a later page";
    EXPECT_EQ(prueba::entrada(p.botones(), "arriba"), nullptr);
    // The press is the loop's condition and its whole work: it stops when "abajo" is no longer
    // live, at the end of the list. The limit of 60, more than the 40 rows, keeps a button that
    // never goes dead from looping for ever.
    for (int i = 0; i < 60 && prueba::pulsar(p, "abajo"); ++i) {
    }
    EXPECT_NE(textos().find("Duelista40|"), std::string::npos);
    EXPECT_EQ(textos().find("Duelista1|"), std::string::npos);
}

}  // namespace
