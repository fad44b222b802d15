// The companion's lines: counts by category, agreement with the voice script,
// the pause, no immediate repeats, and the chatter's schedule.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "motor/base/valor.h"
#include "world/actores/reri_voz.h"

using velmora::ReriVoz;

TEST(ReriVoz, LinesByCategoryAgreeWithTheVoiceScript) {
    // The counts add up to 37, the total checked below; adding a line means changing both, and the
    // script as well.
    const std::pair<const char*, std::size_t> cuentas[] = {{"aparece", 3}, {"nivel", 6},   {"joya", 4},
                                                           {"excelente", 3}, {"jefe", 4},  {"peligro", 3},
                                                           {"muerte", 3},  {"mision", 3}, {"charla", 8}};
    // Entries are pairs of category and text, so a repeat shows up within one category, not across
    // two.
    std::set<std::pair<std::string, std::string>> del_codigo;
    for (auto [cat, n] : cuentas) {
        EXPECT_EQ(ReriVoz::frases_de(cat).size(), n) << cat;
        for (auto f : ReriVoz::frases_de(cat)) del_codigo.insert({cat, std::string(f)});
    }
    EXPECT_EQ(del_codigo.size(), 37u) << "every line is different";

    std::ifstream f(VELMORA_RES_DIR "/datos/bienvenida.json");
    ASSERT_TRUE(f) << "datos/bienvenida.json";
    std::stringstream ss;
    ss << f.rdbuf();
    bool ok = false;
    motor::Valor guion = motor::Valor::desde_json(ss.str(), &ok);
    ASSERT_TRUE(ok);
    std::set<std::pair<std::string, std::string>> del_guion;
    std::set<std::string> ids;
    motor::Valor reri = guion.lista("reri");
    for (std::size_t i = 0; i < reri.tam(); ++i) {
        motor::Valor e = reri.en(i);
        // The Spanish text is the one compared, so it must match the code's line to the letter.
        del_guion.insert({e.texto("cat"), e.texto("es")});
        EXPECT_TRUE(ids.insert(e.texto("id")).second) << "ids are unique: " << e.texto("id");
        EXPECT_FALSE(e.texto("en").empty());
        EXPECT_FALSE(e.texto("pt").empty());
    }
    // Comparing sets catches lines missing on either side and ignores their order.
    EXPECT_EQ(del_guion, del_codigo);
}

TEST(ReriVoz, PauseHoldsBackAllButTheImportantOnes) {
    ReriVoz r(7);
    EXPECT_FALSE(r.decir("joya", 100.0).empty()) << "the first line is never held back";
    EXPECT_TRUE(r.decir("joya", 110.0).empty());
    EXPECT_FALSE(r.decir("nivel", 110.0).empty()) << "important lines ignore the pause";
    // The pause counts from the line at 110: 134.9 is 24.9 s later and held back, 135.0 is exactly
    // 25 s later and allowed.
    EXPECT_TRUE(r.decir("joya", 134.9).empty()) << "and start a new pause for the others";
    EXPECT_FALSE(r.decir("joya", 135.0).empty());
    EXPECT_FALSE(r.decir("muerte", 135.5).empty());
    EXPECT_FALSE(r.decir("aparece", 136.0).empty());
    // An unknown category gives an empty line even long after the pause is over.
    EXPECT_TRUE(r.decir("no_existe", 1000.0).empty());
}

TEST(ReriVoz, NeverTheSameLineTwiceInARow) {
    for (std::uint64_t semilla = 1; semilla <= 5; ++semilla) {
        ReriVoz r(semilla);
        std::string anterior;
        std::set<std::string> vistas;
        for (int i = 0; i < 200; ++i) {
            // Calls exactly one pause apart may each speak, because the limit itself is allowed.
            std::string l = r.decir("joya", i * ReriVoz::PAUSA);
            ASSERT_FALSE(l.empty());
            EXPECT_NE(l, anterior);
            vistas.insert(l);
            anterior = l;
        }
        // Four is the number of joya lines counted in the first test.
        EXPECT_EQ(vistas.size(), 4u) << "every line comes up";
    }
}

TEST(ReriVoz, ChatterComesThreeToSixMinutesApart) {
    for (std::uint64_t semilla = 1; semilla <= 20; ++semilla) {
        ReriVoz r(semilla);
        EXPECT_TRUE(r.charla_si_toca(10.0).empty()) << "the first call only schedules";
        double primera = -1;
        for (double t = 11.0; t <= 400.0; t += 1.0)
            if (!r.charla_si_toca(t).empty()) {
                primera = t;
                break;
            }
        ASSERT_GT(primera, 0) << semilla;
        EXPECT_GE(primera, 10.0 + ReriVoz::CHARLA_MIN);
        // The loop looks once a second, so it can notice a due time up to one second late.
        EXPECT_LE(primera, 10.0 + ReriVoz::CHARLA_MAX + 1.0);
        // The next one is scheduled from this one.
        EXPECT_TRUE(r.charla_si_toca(primera + ReriVoz::CHARLA_MIN - 1.0).empty());
    }
    // Due but inside the pause: nothing, and the chatter waits for its next turn.
    double due = -1;
    {
        // A twin with the same seed and the same first call draws the same schedule, which reveals
        // when r will be due.
        ReriVoz gemelo(3);
        gemelo.charla_si_toca(0.0);
        for (double t = 1.0; t <= 400.0 && due < 0; t += 1.0)
            if (!gemelo.charla_si_toca(t).empty()) due = t;
    }
    ASSERT_GT(due, 0);
    ReriVoz r(3);
    r.charla_si_toca(0.0);
    // An important line one second before the due time puts the chatter inside the pause.
    ASSERT_FALSE(r.decir("nivel", due - 1.0).empty());
    EXPECT_TRUE(r.charla_si_toca(due).empty());
    // The pause ends well within this span, yet silence must last: a missed turn is scheduled
    // anew, not retried as soon as speaking is allowed.
    for (double t = due + 1.0; t < due + ReriVoz::CHARLA_MIN; t += 1.0) EXPECT_TRUE(r.charla_si_toca(t).empty()) << t;
}
