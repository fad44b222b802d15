// The NPCs' greetings and the one short-voice player: one greeting per role
// per 180 s, counted only when heard, none for the hidden NPC or a role a
// talk quest asks for; clips refused for ids that are no plain names and
// while the tour is busy; the companion's clip ids from the welcome script.
#include "world/mundo/saludos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "escena_mundo.h"
#include "ui/hud/cartel.h"
#include "ui/hud/hud.h"
#include "world/mundo/superpuesto.h"

namespace {

using motor::Valor;

// Swaps the scene's clip player for a recorder, so the tests read the requested paths and volumes
// and no sound is needed. The base set-up has to run first, because the scene must be open before
// its greetings object can be reached.
class SaludosTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(false);
        cfg->idioma = "es";
        // The request is noted before the answer is given, so a clip reported as not heard still
        // shows up in `tocados`. Tests that count entries are counting attempts.
        s().tocar = [this](const std::string& ruta, double vol) {
            tocados.push_back(ruta);
            volumenes.push_back(vol);
            return suena;
        };
    }
    velmora::Saludos& s() { return m->saludos(); }
    void saludar(const std::string& rol) { s().saludar(Valor::de({{"id", 1}, {"role", rol}})); }
    // The index of a greeting clip path ("voz/es/s_smith_2.ogg" → 2).
    static int indice(const std::string& ruta) { return ruta[ruta.size() - 5] - '0'; }
    // Runs in step with `volumenes`: entry i of both belongs to the same request.
    std::vector<std::string> tocados;
    std::vector<double> volumenes;
    // The answer the recorder gives for a clip; false stands for one that was not heard.
    bool suena = true;
};

}  // namespace

// The start index is read from the first clip instead of being taken as 0. The next one must be
// one further, wrapping after three: a start at 2 has to give 0.
TEST_F(SaludosTest, EachRoleGreetsOncePerThreeMinutesCyclingItsThreeClips) {
    saludar("smith");
    ASSERT_EQ(tocados.size(), 1u);
    EXPECT_TRUE(tocados[0].starts_with("voz/es/s_smith_")) << tocados[0];
    EXPECT_DOUBLE_EQ(volumenes[0], 1.0);
    const int primero = indice(tocados[0]);
    ahora += 60000;
    saludar("smith");
    EXPECT_EQ(tocados.size(), 1u) << "within 180 s";
    saludar("vault");
    ASSERT_EQ(tocados.size(), 2u) << "another role greets in between";
    EXPECT_TRUE(tocados[1].starts_with("voz/es/s_vault_"));
    // 60000 ms passed before and 120000 pass here, so smith is asked exactly 180000 ms after its
    // first greeting. The limit itself already counts as long enough.
    ahora += 120000;
    saludar("smith");
    ASSERT_EQ(tocados.size(), 3u);
    EXPECT_EQ(indice(tocados[2]), (primero + 1) % 3);
}

// The clock does not move between the two calls. The second reaches the player because the first,
// not heard, neither started the wait nor moved on to the next clip.
TEST_F(SaludosTest, AGreetingNotHeardIsNotCounted) {
    suena = false;
    saludar("smith");
    suena = true;
    saludar("smith");
    EXPECT_EQ(tocados.size(), 2u);
    EXPECT_EQ(tocados[0], tocados[1]) << "the same clip is tried again";
}

TEST_F(SaludosTest, NoGreetingForTheHiddenNpcBadRolesOrARoleATalkQuestAsksFor) {
    // An empty role, the hidden NPC, a path and a name with a space must all stop before the
    // player is called, as the role becomes part of the clip's file name.
    for (const char* rol : {"", "escondido", "../smith", "a b"}) saludar(rol);
    EXPECT_TRUE(tocados.empty());
    velmora::Cartel* c = m->superpuesto().cartel();
    ASSERT_NE(c, nullptr);
    c->poner_misiones(Valor::desde_json(R"([{"id":"t_herrero","type":"talk","npc":"smith","p":0,"n":1}])"));
    saludar("smith");
    EXPECT_TRUE(tocados.empty());
    // The quest names smith alone, so vault still greets. This also shows that the silence above
    // comes from the quest and not from a player that has stopped working.
    saludar("vault");
    EXPECT_EQ(tocados.size(), 1u);
}

TEST_F(SaludosTest, TheShortVoiceRefusesBadIdsAndWaitsForTheTour) {
    EXPECT_FALSE(s().voz_corta("", 1.0));
    EXPECT_FALSE(s().voz_corta("../../x", 1.0));
    // Captured by reference in the check below, so assigning false later frees the voice without
    // installing a new function.
    bool ocupada = true;
    s().tour_ocupada = [&] { return ocupada; };
    EXPECT_FALSE(s().voz_corta("esc_n", 1.0));
    EXPECT_TRUE(tocados.empty());
    ocupada = false;
    // The language is changed after the scene opened, and the path must follow it: the folder is
    // chosen when the clip is asked for.
    cfg->idioma = "pt";
    EXPECT_TRUE(s().voz_corta("esc_n", 0.9));
    ASSERT_EQ(tocados.size(), 1u);
    EXPECT_EQ(tocados[0], "voz/pt/esc_n.ogg");
    EXPECT_DOUBLE_EQ(volumenes[0], 0.9);
}

TEST_F(SaludosTest, WithoutTheGamesAudioNothingPlays) {
    s().tocar = nullptr;
    EXPECT_FALSE(s().voz_corta("esc_n", 1.0));
    EXPECT_FALSE(s().hablando());
}

TEST(SaludosFrases, AVoiceClipIsFoundByTheLinesExactText) {
    const Valor guion = Valor::desde_json(R"({"reri":[{"id":"reri_jefe_1","es":"¡Cayó!"},
        {"id":"../fuera","es":"Otra"}]})");
    const auto t = velmora::Saludos::tabla_de_frases(guion);
    EXPECT_EQ(t.at("¡Cayó!"), "reri_jefe_1");
    // The key lacks just the closing mark, so it must miss: the lookup neither trims nor matches
    // by prefix.
    EXPECT_FALSE(t.contains("¡Cayó"));
    EXPECT_FALSE(t.contains("Otra")) << "an id that is no plain name";
    EXPECT_TRUE(velmora::Saludos::tabla_de_frases(Valor::desde_json("[1]")).empty());
}

TEST_F(SaludosTest, ThePhraseTableIsReadOnceAndMarked) {
    const auto& t = s().ids_de_frase();
    // The mark is an ordinary key in the same map as the phrases, so code that walks the table
    // meets it too.
    EXPECT_TRUE(t.contains("_"));
    EXPECT_EQ(s().id_de_frase("no es una frase del guion"), "");
}

TEST(SaludosGuion, EveryRoleHasThreeGreetingsAndTheHiddenNpcEveryCallInEachLanguage) {
    std::ifstream f(VELMORA_RES_DIR "/datos/bienvenida.json");
    ASSERT_TRUE(f) << "datos/bienvenida.json";
    // The extra parentheses round the first iterator keep the line from being parsed as a function
    // declaration.
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    bool ok = false;
    const Valor guion = Valor::desde_json(texto, &ok);
    ASSERT_TRUE(ok);
    std::set<std::string> ids;
    const Valor filas = guion.lista("saludos");
    for (std::size_t i = 0; i < filas.tam(); ++i) {
        const Valor r = filas.en(i);
        bool hablada = true;
        // A row counts when it has text in all three languages; one empty translation leaves its
        // id out and it is reported as missing below.
        for (const char* idioma : {"es", "en", "pt"}) hablada = hablada && !r.texto(idioma).empty();
        if (hablada) ids.insert(r.texto("id"));
    }
    std::vector<std::string> faltan;
    auto pedir = [&](const std::string& id) {
        if (!ids.contains(id)) faltan.push_back(id);
    };
    for (std::string_view rol : velmora::Hud::ROLES())
        for (int i = 0; i < 3; ++i) pedir("s_" + std::string(rol) + "_" + std::to_string(i));
    for (const char* k : {"cerca", "n", "ne", "e", "se", "s", "so", "o", "no"}) pedir(std::string("esc_") + k);
    // The message is built just when the check fails, so `front()` is not reached on an empty
    // list.
    EXPECT_TRUE(faltan.empty()) << faltan.size() << " missing, first " << faltan.front();
}
