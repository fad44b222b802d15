/*
 * Draws thousands of random looks and names and checks rules that hold for every draw, along with
 * how often some results appear. Each look is checked against the list its own style selects, must
 * cost nothing with no purchases, and must survive being written as text and read back. Names are
 * matched against the syllable tables instead of fixed strings, because half of them are drawn
 * without passing a generator.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "core/catalogo/aspecto.h"

using namespace velmora;
using P = Aspecto::Parte;

TEST(AspectoAzar, RandomLooksAreFreeAndValidForEveryClass) {
    motor::Azar azar(20261231);
    int mujeres = 0, sin_marca = 0, ocultos = 0;
    const int N = 4000;
    for (int n = 0; n < N; ++n) {
        const int clase = 1 + n % 7;
        AppearanceParts p = Aspecto::al_azar(clase, azar);
        SCOPED_TRACE(Aspecto::texto(p));
        // Fatal on purpose: the style picks the lists used below, so the later lookups mean
        // nothing on another body.
        ASSERT_TRUE(p[P::ESTILO] == 49 || p[P::ESTILO] == 50);
        EXPECT_EQ(p[P::AURA], 0);
        EXPECT_EQ(p[P::ACCESORIO], 0);
        EXPECT_EQ(Aspecto::costo(p, {}), 0);
        const bool mujer = Aspecto::es_mujer(p[P::ESTILO]);
        if (mujer) {
            ++mujeres;
            EXPECT_EQ(p[P::BARBA], 0);
        }
        for (int parte = 0; parte < 13; ++parte) {
            // The list depends on the style because bodies 49 and 50 order their hairstyles
            // differently. The two range asserts must come before the row is indexed.
            auto l = Aspecto::lista_para(parte, p[P::ESTILO]);
            ASSERT_GE(p[static_cast<std::size_t>(parte)], 0);
            ASSERT_LT(p[static_cast<std::size_t>(parte)], static_cast<int>(l.size()));
            EXPECT_EQ(l[static_cast<std::size_t>(p[static_cast<std::size_t>(parte)])].g, 0) << parte;
        }
        if (Aspecto::lista_para(P::PEINADO, p[P::ESTILO])[static_cast<std::size_t>(p[P::PEINADO])].oculto) ++ocultos;
        if (p[P::MARCAS] == 0) ++sin_marca;
        // What the screen sends reads back the same.
        EXPECT_EQ(Aspecto::leer(Aspecto::texto(p), clase), p);
    }
    EXPECT_NEAR(mujeres / double(N), 0.5, 0.05);
    // 60 % forced to none, and "Ninguna" is one of the 7 free marks of the rest.
    EXPECT_NEAR(sin_marca / double(N), 0.6 + 0.4 / 7.0, 0.05);
    EXPECT_GT(ocultos, 0);  // hidden hairstyles are free and drawn too
}

TEST(AspectoAzar, EveryFreeOptionCanComeUp) {
    motor::Azar azar(7);
    std::set<int> pelos_h, pieles, trajes, barbas;
    // Only body 49 is counted, since body 50 has no beard and its hairstyle numbers mean other
    // rows. Of its 58 hairstyles one is priced, which leaves 57.
    for (int n = 0; n < 6000; ++n) {
        AppearanceParts p = Aspecto::al_azar(3, azar);
        pieles.insert(p[P::PIEL]);
        trajes.insert(p[P::TRAJE]);
        if (p[P::ESTILO] == 49) {
            pelos_h.insert(p[P::PEINADO]);
            barbas.insert(p[P::BARBA]);
        }
    }
    EXPECT_EQ(pieles.size(), 6u);
    EXPECT_EQ(trajes, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(barbas.size(), 10u);
    EXPECT_EQ(pelos_h.size(), 57u);
    EXPECT_EQ(pelos_h.count(5), 0u);  // "Rodete de guerrero" is priced
}

TEST(AspectoAzar, TheGlobalGeneratorGivesValidLooks) {
    // The classes run from 0 to 8, so this also covers values outside the 1 to 7 used above.
    for (int n = 0; n < 50; ++n) EXPECT_EQ(Aspecto::costo(Aspecto::al_azar(n % 9), {}), 0);
}

TEST(AspectoAzar, RandomNamesFromTheSyllableTables) {
    motor::Azar azar(99);
    auto termina_en = [](const std::string& s, std::string_view fin) {
        // The size check comes first because the unsigned subtraction would wrap on a name shorter
        // than the ending.
        return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
    };
    for (bool mujer : {false, true}) {
        for (int n = 0; n < 500; ++n) {
            std::string nombre = n % 2 ? Aspecto::nombre_al_azar(mujer, azar) : Aspecto::nombre_al_azar(mujer);
            SCOPED_TRACE(nombre);
            ASSERT_GE(nombre.size(), mujer ? 4u : 5u);
            ASSERT_LE(nombre.size(), 10u);
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(nombre[0])));
            for (std::size_t i = 1; i < nombre.size(); ++i)
                EXPECT_TRUE(std::islower(static_cast<unsigned char>(nombre[i])));
            bool inicio = false, fin_propio = false;
            for (auto s : Aspecto::SILABAS_INICIO) inicio = inicio || nombre.rfind(s, 0) == 0;
            for (auto f : mujer ? Aspecto::FINALES_MUJER : Aspecto::FINALES_HOMBRE)
                fin_propio = fin_propio || termina_en(nombre, f);
            EXPECT_TRUE(inicio);
            EXPECT_TRUE(fin_propio);
        }
    }
}
