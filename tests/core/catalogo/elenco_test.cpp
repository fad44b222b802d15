/*
 * Pins the answers of Elenco's static lookups: which model a class, monster, NPC, weapon, shield
 * or pair of wings gets, and how it is scaled, tinted, raised and animated. Many tests run a table
 * of inputs and expected answers through one loop. Lookups that depend on a model file ask a
 * process-wide existence hook, which the fixture points at a set that tests fill. A second hook,
 * or the running Quality service, says how many different NPC bodies may appear. Both hooks
 * outlast a test, so whoever sets one here also clears it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/catalogo/aspecto.h"
#include "core/catalogo/elenco.h"
#include "core/quality.h"
#include "motor/base/arbol.h"

using namespace velmora;
using motor::Valor;

namespace {

// The catalogue sees only the model files a test names.
class ElencoConModelos : public ::testing::Test {
protected:
    void SetUp() override {
        // The set is searched at each question, so hay can add files halfway through a test and
        // change the next answer.
        Elenco::poner_existencia([this](std::string_view ruta) { return archivos.count(std::string(ruta)) > 0; });
    }
    // The hook captured this fixture; left in place, it would use a destroyed object in the next
    // test.
    void TearDown() override { Elenco::poner_existencia({}); }
    // Adds the folder and extension the hook is asked with. Names pile up over calls; nothing
    // removes them within a test.
    void hay(std::initializer_list<std::string_view> modelos) {
        for (auto m : modelos) archivos.insert("models/" + std::string(m) + ".glb");
    }
    std::set<std::string> archivos;
};

Valor look(std::initializer_list<std::pair<std::string_view, Valor>> pares) { return Valor::de(pares); }

}  // namespace

// Class and index are corrected separately. An index outside 0 to 5 is clamped, so class 1 with 9
// gives its sixth body. An unknown class becomes class 1 but keeps its index: class 9 with 4 gives
// class 1's fifth body.
TEST(Elenco, ClassBodiesByClassAndIndex) {
    struct Caso {
        int clase, indice;
        std::string_view modelo;
    } casos[] = {
        {1, 0, cuerpos::PALADIN},
        {1, 3, "pj_castle_guard_01"},
        {2, 0, "pj_ch39"},
        {2, 5, "pj_arissa"},
        {3, 1, "pj_erika_archer_with_bow_arrow"},
        {4, 2, "pj_ch40"},
        {5, 3, "pj_brute"},
        {6, 4, cuerpos::GUARDIANA},
        {7, 1, "pj_ch24"},
        {7, 5, cuerpos::RASTREADOR},
        {1, 9, cuerpos::COMANDANTE},       // index clamped to 5
        {3, -2, "pj_erika_archer"},        // and to 0
        {0, 0, cuerpos::PALADIN},          // unknown class: class 1
        {9, 4, "pj_castle_guard_02"},
        {-1, 1, cuerpos::ACORAZADO},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Elenco::modelo_de_clase(c.clase, c.indice), c.modelo) << c.clase << "/" << c.indice;
    EXPECT_EQ(Elenco::clave_clase(4), "spellblade");
    EXPECT_EQ(Elenco::clave_clase(7), "monk");
    EXPECT_EQ(Elenco::clave_clase(8), "knight");
}

TEST(Elenco, EachSharedBodyIsOneFileInEveryTable) {
    // The same labelled body stands in several tables: any shifted row breaks one of these.
    EXPECT_EQ(Elenco::CLASES[2][4], Elenco::CLASES[3][1]);  // class 3 and 4
    // CLASES counts from zero in both places, so this is class 1's third body against class 4's
    // sixth.
    EXPECT_EQ(Elenco::CLASES[0][2], Elenco::CLASES[3][5]);
    EXPECT_EQ(Elenco::CLASES[3][4], Elenco::CLASES[6][0]);
    EXPECT_EQ(Elenco::CLASES[1][1], Elenco::CLASES[5][3]);
    // A count of 99 is far above the limit for hashed bodies, so the role's own body is returned.
    // The empty sprite leaves the monster code to decide.
    EXPECT_EQ(Elenco::modelo_de_npc("vault", 99), Elenco::modelo_de_monstruo("", "rogue_mage"));
    EXPECT_EQ(Elenco::modelo_de_npc("guide", 99), Elenco::modelo_de_monstruo("", "siren"));
    EXPECT_EQ(Elenco::modelo_de_npc("mage", 99), Elenco::modelo_de_monstruo("", "ice_queen"));
    EXPECT_EQ(Elenco::modelo_de_npc("crypt", 99), Elenco::modelo_de_monstruo("lich"));
    EXPECT_EQ(Elenco::modelo_de_monstruo("orc"), Elenco::modelo_de_monstruo("", "gold_yeti"));
    EXPECT_EQ(Elenco::modelo_de_monstruo("kraken"), Elenco::modelo_de_monstruo("", "gold_gargoyle"));
    EXPECT_EQ(Elenco::modelo_de_monstruo("demon"), Elenco::modelo_de_monstruo("", "gold_scorpion"));
    EXPECT_EQ(Elenco::modelo_de_monstruo("skeleton"), Elenco::modelo_de_monstruo("", "gold_skeleton"));
    // The appearance styles name the same files (style 14 is class 1's first body, 19 class 3's fifth).
    EXPECT_EQ(Aspecto::ESTILOS[14].m, Elenco::CLASES[0][0]);
    EXPECT_EQ(Aspecto::ESTILOS[19].m, Elenco::CLASES[2][4]);
    EXPECT_EQ(Aspecto::ESTILOS[13].m, Elenco::CLASES[6][0]);
    // 23 labelled bodies, all distinct and none equal to a named file.
    const std::string_view etiquetas[] = {
        cuerpos::PALADIN, cuerpos::ACORAZADO, cuerpos::CRUZADO, cuerpos::COMANDANTE, cuerpos::BRUJA,
        cuerpos::GUARDIANA, cuerpos::SOMBRA, cuerpos::CORSARIA, cuerpos::RASTREADOR, cuerpos::VANGUARDIA,
        cuerpos::ESPADACHINA, cuerpos::MONJE, cuerpos::CABALLERO_NEGRO, cuerpos::AMAZONA, cuerpos::ESQUELETO,
        cuerpos::MOMIA, cuerpos::CALAVERA, cuerpos::BANDIDO, cuerpos::DUENDE, cuerpos::ORCO, cuerpos::DEMONIO,
        cuerpos::KRAKEN, cuerpos::OGRO};
    // string_view compares text, not addresses, so two names with the same content would fall
    // together and lower the count below 23.
    std::set<std::string_view> distintas(std::begin(etiquetas), std::end(etiquetas));
    EXPECT_EQ(distintas.size(), 23u);
    for (auto n : {"pj_ch39", "pj_ch05", "pj_arissa", "pj_ch24", "pj_ch40", "pj_brute", "pj_ch34", "pj_ch03",
                   "pj_ch04", "pj_mutant", "pj_peasant_man", "pj_castle_guard_01", "pj_castle_guard_02",
                   "pj_erika_archer"})
        EXPECT_EQ(distintas.count(n), 0u) << n;
    for (auto e : etiquetas) EXPECT_EQ(e.substr(0, 3), "pj_") << e;
}

TEST_F(ElencoConModelos, MonsterModelPrecedence) {
    // With this one file present, the rows show the order of choice. A code's boss model comes
    // first if its file exists, then the by-code table, which isn't checked for files. A festival
    // code such as fest_owl_2 is cut down to its family, owl, and needs its file. After that the
    // sprite decides: an exact, case-sensitive match, then keywords in any case, then mob_gomita.
    hay({"zm_birb"});
    struct Caso {
        std::string_view sprite, codigo, modelo;
    } casos[] = {
        {"orc", "ash_wyrm", "sf_dragon"},          // boss table and by-code table agree
        {"orc", "first_king", cuerpos::ORCO},      // boss model missing: on to the sprite
        {"slime", "fire_imp", "mob_imp"},          // the code beats the sprite
        {"wolf", "gold_griffin", "jefe_espectro"}, // by code, no existence check
        {"wolf", "fest_owl_2", "zm_birb"},
        {"wolf", "fest_owl", "zm_birb"},
        {"wolf", "fest_bunny_1", "fa_lobo"},       // festival model missing: the sprite decides
        {"wolf", "fest_", "fa_lobo"},              // no family
        {"wolf", "festival", "fa_lobo"},
        {"frogman", "", "mob_engendro"},
        {"Frogman", "", "mob_gomita"},             // not in the table; keyword "frog"
        {"batman", "", "fa_cuervo"},               // animals before "man"
        {"pirate", "", "fa_conejo"},               // holds "rat"
        {"SnowWolf", "", "fa_lobo"},
        {"giant_bee", "", "mob_arania"},
        {"bonepile", "", cuerpos::ESQUELETO},
        {"swordsmen", "", cuerpos::BANDIDO},
        {"rockling", "", "fa_elemental"},
        {"", "", "mob_gomita"},
        {"qqq", "unknown_code", "mob_gomita"},
        {"zhusky", "", "fa_lobo"},
        {"crab", "", "mob_arania"},
        {"crab", "crab", "zp_cangrejo"},
        {"bl_totem", "", "fa_elemental2"},
    };
    // Keyword order matters: batman must meet an animal word before man, and pirate becomes an
    // animal because it contains rat.
    for (const auto& c : casos)
        EXPECT_EQ(Elenco::modelo_de_monstruo(c.sprite, c.codigo), c.modelo) << c.sprite << " / " << c.codigo;
}

TEST_F(ElencoConModelos, BossModelsCountOnlyWhenTheFileExists) {
    // The fixture starts with no files, so titan falls back to the demon sprite. The same call
    // gives the boss model once its file is added, so a missing file isn't remembered.
    EXPECT_EQ(Elenco::modelo_de_monstruo("demon", "titan"), cuerpos::DEMONIO);
    hay({"fa_elemental2", "jefe_rey"});
    EXPECT_EQ(Elenco::modelo_de_monstruo("demon", "titan"), "fa_elemental2");
    EXPECT_EQ(Elenco::modelo_de_monstruo("orc", "first_king"), "jefe_rey");
}

// Up to 8 different bodies, the role's hash picks one from a small group; from 9 on, the role has
// its own body. That is why smith changes between 8 and 9. A role without an entry, such as baker
// or the capitalised Smith, becomes the peasant.
TEST(Elenco, NpcBodies) {
    struct Caso {
        std::string_view rol;
        int cuerpos_distintos;
        std::string_view modelo;
    } casos[] = {
        {"smith", 8, "pj_castle_guard_01"},  // hash 397
        {"vault", 6, "pj_peasant_man"},      // hash 60
        {"mounts", 4, "pj_ch39"},            // hash 434
        {"", 8, "pj_peasant_man"},
        {"smith", 9, "pj_brute"},
        {"vault", 12, cuerpos::MONJE},
        {"escondido", 12, cuerpos::MONJE},
        {"duel", 12, cuerpos::AMAZONA},
        {"herald", 12, "pj_castle_guard_02"},
        {"baker", 12, "pj_peasant_man"},
        {"Smith", 12, "pj_peasant_man"},  // case-sensitive
    };
    for (const auto& c : casos)
        EXPECT_EQ(Elenco::modelo_de_npc(c.rol, c.cuerpos_distintos), c.modelo) << c.rol;
    // A text that is not valid UTF-8 still hashes.
    EXPECT_FALSE(Elenco::modelo_de_npc("\xff\xfe", 4).empty());
}

TEST(Elenco, NpcBodiesFollowTheGraphicsLevel) {
    int cuerpos_n = 6;
    // Captures a local by reference, so the hook must be cleared before this test ends. Changing
    // the variable is enough to change the next answer.
    Elenco::poner_cuerpos_distintos([&] { return cuerpos_n; });
    EXPECT_EQ(Elenco::modelo_de_npc("smith"), "pj_castle_guard_01");
    cuerpos_n = 12;
    EXPECT_EQ(Elenco::modelo_de_npc("smith"), "pj_brute");
    // With neither hook nor Quality service, the lookup acts as if many bodies were allowed.
    Elenco::poner_cuerpos_distintos({});
    EXPECT_EQ(Elenco::modelo_de_npc("smith"), "pj_brute");  // no graphics level running
    // The running graphics level: the low tier shows few bodies.
    motor::Arbol arbol;
    AjustesEnMemoria ajustes;
    ajustes.v_calidad = 0;
    Quality* q = arbol.registrar_global("Quality", std::make_unique<Quality>(ajustes));
    // Checks the premise before the result: if the low tier ever allowed more than 8 bodies, the
    // next line would fail for a misleading reason.
    ASSERT_LE(q->cuerpos_distintos, 8);
    EXPECT_EQ(Elenco::modelo_de_npc("smith"), "pj_castle_guard_01");
    q->aplicar(2);
    ASSERT_GT(q->cuerpos_distintos, 8);
    EXPECT_EQ(Elenco::modelo_de_npc("smith"), "pj_brute");
}

TEST_F(ElencoConModelos, WeaponModels) {
    // The model for the exact tier is tried first, with the tier clamped to 12, and used if its
    // file exists. Otherwise the kind decides, using the tier as given. A sword of tier 3 has no
    // wp_sw_3, so it becomes a dagger; tiers 4 to 8 give a sword and 9 or more a greatsword. A
    // kind without a fallback, such as wand, gives an empty name.
    hay({"wp_st_12", "wp_bw_3"});
    struct Caso {
        Valor look;
        std::string_view modelo;
    } casos[] = {
        {look({}), ""},
        {look({{"w", ""}, {"wt", 5}}), ""},
        {look({{"w", "staff"}, {"wt", 15}}), "wp_st_12"},  // tier clamped to 12
        {look({{"w", "staff"}, {"wt", 3}}), "arma_baston"},
        {look({{"w", "bow"}, {"wt", 3}}), "wp_bw_3"},
        {look({{"w", "bow"}}), "arma_arco"},                // default tier 1, wp_bw_1 missing
        {look({{"w", "axe"}, {"wt", 4}}), "arma_hacha"},
        {look({{"w", "axe"}, {"wt", 1}}), "arma_hacha"},
        {look({{"w", "axe"}, {"wt", 9}}), "arma_hachon"},
        {look({{"w", "sword"}, {"wt", 20}}), "arma_espadon"},  // wp_sw_12 missing; unclamped tier
        {look({{"w", "sword"}, {"wt", 3}}), "arma_daga"},
        {look({{"w", "sword"}, {"wt", 4}}), "arma_espada"},
        {look({{"w", "sword"}, {"wt", 8}}), "arma_espada"},
        {look({{"w", "sword"}, {"wt", 9}}), "arma_espadon"},
        {look({{"w", "dagger"}, {"wt", 11}}), "arma_daga"},
        {look({{"w", "greataxe"}}), "arma_hachon"},
        {look({{"w", "polearm"}}), "arma_lanza"},
        {look({{"w", "wand"}, {"wt", 5}}), ""},
        {look({{"w", "axe"}, {"wt", "9"}}), "arma_hachon"},     // a numeric text from the server
        {look({{"w", "axe"}, {"wt", "mucho"}}), "arma_hacha"},  // not a number: default tier 1
        {look({{"w", 7}}), ""},                                 // not a text
        {Valor(), ""},
        {Valor::lista_de({1, 2}), ""},
    };
    // Looks that are null, a list or hold a weapon that isn't text must give an empty name, since
    // the value comes from outside the program.
    for (const auto& c : casos) EXPECT_EQ(Elenco::arma_de(c.look), c.modelo) << c.look.a_json();
}

TEST_F(ElencoConModelos, ShieldModels) {
    EXPECT_EQ(Elenco::escudo_de(look({{"st", 0}})), "");
    EXPECT_EQ(Elenco::escudo_de(look({})), "");
    EXPECT_EQ(Elenco::escudo_de(look({{"st", -3}})), "");
    // No file exists yet, so the plain shield is returned without asking for its own file.
    EXPECT_EQ(Elenco::escudo_de(look({{"st", 12}})), "arma_escudo");
    hay({"wp_sh_9", "arma_escudo"});
    // Shield tiers stop at 9, so 12 looks for wp_sh_9. Tier 4 has no file below and falls back to
    // the plain shield, and 0 still means none although files now exist.
    EXPECT_EQ(Elenco::escudo_de(look({{"st", 12}})), "wp_sh_9");
    EXPECT_EQ(Elenco::escudo_de(look({{"st", 0}})), "");
    EXPECT_EQ(Elenco::escudo_de(look({{"st", 4}})), "arma_escudo");
}

// The wing tier comes from g: below 1 none, 1 to 10 the first, 11 the second, 12 and 13 the third,
// 14 the fourth. The wing class is gc when above 0, otherwise cl, limited to 1 to 7: with gc 0 and
// cl 9 it is 7, with gc 2 and cl 5 it is 2. Opacity follows the tier, so it doesn't rise steadily:
// 0.9, 0.78, 0.55, 0.7.
TEST(Elenco, Wings) {
    struct Caso {
        Valor look;
        int escalon, clase;
        std::string_view ala;
        float alfa;
    } casos[] = {
        {look({}), 0, 1, "", 0.0f},
        {look({{"g", -2}}), 0, 1, "", 0.0f},
        {look({{"g", 1}, {"cl", 3}}), 1, 3, "ala_cristal_comun", 0.9f},
        {look({{"g", 10}}), 1, 1, "ala_cristal_comun", 0.9f},
        {look({{"g", 11}, {"gc", 0}, {"cl", 9}}), 2, 7, "ala_pluma", 0.78f},
        {look({{"g", 11}, {"gc", 2}, {"cl", 5}}), 2, 2, "ala_cristal", 0.78f},
        {look({{"g", 11}, {"cl", -4}}), 2, 1, "ala_sf_hada", 0.78f},
        {look({{"g", 12}, {"cl", 4}}), 3, 4, "ala_mecha", 0.55f},
        {look({{"g", 13}, {"cl", 6}}), 3, 6, "ala_angel_oscuro", 0.55f},
        {look({{"g", 14}, {"cl", 5}}), 4, 5, "ala_demonio", 0.7f},
        {look({{"g", 14}, {"cl", 2}}), 4, 2, "ala_demonio", 0.7f},
        {look({{"g", 40}, {"gc", 3}}), 3, 3, "ala_sf_colores", 0.55f},
    };
    for (const auto& c : casos) {
        // Four checks share a row, so the trace prints the look that failed.
        SCOPED_TRACE(c.look.a_json());
        EXPECT_EQ(Elenco::escalon_alas(c.look), c.escalon);
        EXPECT_EQ(Elenco::clase_alas(c.look), c.clase);
        EXPECT_EQ(Elenco::ala_de(c.look), c.ala);
        EXPECT_FLOAT_EQ(Elenco::color_alas(c.look, false).a, c.alfa);
    }
    // Class 5's colours: man #ff7a2e, woman #ffb070.
    motor::Color h = Elenco::color_alas(look({{"g", 11}, {"cl", 5}}), false);
    motor::Color m = Elenco::color_alas(look({{"g", 11}, {"cl", 5}}), true);
    EXPECT_FLOAT_EQ(h.r, 1.0f);
    // 0x7a is 122, so green is about 0.478 on the 0 to 1 scale.
    EXPECT_FLOAT_EQ(h.g, 0x7a / 255.0f);
    EXPECT_FLOAT_EQ(h.b, 0x2e / 255.0f);
    EXPECT_FLOAT_EQ(m.g, 0xb0 / 255.0f);
    EXPECT_FLOAT_EQ(m.b, 0x70 / 255.0f);
    motor::Color monje = Elenco::color_alas(look({{"g", 12}, {"cl", 7}}), true);
    EXPECT_FLOAT_EQ(monje.r, 0x9a / 255.0f);
}

TEST(Elenco, TintShares) {
    const motor::Color rojo(1.0f, 0.0f, 0.0f, 1.0f), negro(0.0f, 0.0f, 0.0f, 1.0f);
    auto cerca = [](motor::Color a, motor::Color b) {
        EXPECT_NEAR(a.r, b.r, 1e-6f);
        EXPECT_NEAR(a.g, b.g, 1e-6f);
        EXPECT_NEAR(a.b, b.b, 1e-6f);
        EXPECT_NEAR(a.a, b.a, 1e-6f);
    };
    // These models take a fifth of the tint and stay white for the rest: red keeps 1.0 in its red
    // channel, while green and blue become 1 - 0.2 = 0.8. The next group takes 0.3, so black gives
    // 0.7. The remaining models take the colour whole.
    cerca(Elenco::tinte_de("pj_ch39", rojo), {1.0f, 0.8f, 0.8f, 1.0f});
    cerca(Elenco::tinte_de("fa_lobo", negro), {0.8f, 0.8f, 0.8f, 1.0f});
    cerca(Elenco::tinte_de("zm_yeti", negro), {0.7f, 0.7f, 0.7f, 1.0f});
    cerca(Elenco::tinte_de("zp_lobo", negro), {0.7f, 0.7f, 0.7f, 1.0f});
    cerca(Elenco::tinte_de("an_arana_terror", negro), {0.7f, 0.7f, 0.7f, 1.0f});
    cerca(Elenco::tinte_de("mob_imp", negro), {0.7f, 0.7f, 0.7f, 1.0f});  // built facing away
    cerca(Elenco::tinte_de("mob_gomita", rojo), rojo);
    cerca(Elenco::tinte_de("sf_golem", {0.2f, 0.4f, 0.6f, 0.5f}), {0.2f, 0.4f, 0.6f, 0.5f});
    // Alpha goes through the same blend: a tint alpha of 0 comes out as 0.8, not 0.
    cerca(Elenco::tinte_de("pj_ch39", {1.0f, 1.0f, 1.0f, 0.0f}), {1.0f, 1.0f, 1.0f, 0.8f});  // alpha alike
}

// Scale and hover height are looked up apart, so a model may have one without the other: sf_halcon
// hovers at 1.5 with the default scale of 1. A negative height, as for sf_dragon_sur, lowers the
// model. Unknown and empty names give 1 and 0.
TEST(Elenco, ScalesAndHoverHeights) {
    struct Caso {
        std::string_view modelo;
        double escala, flota;
    } casos[] = {
        {"fa_elemental", 120.0, 0.0},
        {"fa_dragon_negro", 3.0, 0.0},
        {cuerpos::KRAKEN, 1.7, 0.0},
        {cuerpos::OGRO, 1.45, 0.0},
        {cuerpos::CABALLERO_NEGRO, 1.2, 0.0},
        {"mob_imp", 1.15, 0.0},
        {"pj_ch03", 0.95, 0.0},
        {cuerpos::DUENDE, 0.8, 0.0},
        {"fa_chancho", 0.61, 0.0},
        {"fa_halcon", 0.28, 1.5},
        {"sf_halcon", 1.0, 1.5},
        {"fa_cuervo", 0.37, 1.3},
        {"zp_dragon", 0.45, 1.2},
        {"zp_abejon", 0.3, 0.9},
        {"zp_pez_espada", 0.38, 0.8},
        {"fa_tiburon", 0.3, 0.7},
        {"zp_calavera", 0.2, 0.6},
        {"sf_ojo", 1.0, 0.4},
        {"zm_alien", 0.25, 0.0},
        {"zp_murcielago", 0.22, 1.3},
        {"sf_dragon_sur", 1.0, -3.5},
        {"pj_arissa", 1.0, 0.0},
        {"", 1.0, 0.0},
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(Elenco::escala_de(c.modelo), c.escala) << c.modelo;
        EXPECT_DOUBLE_EQ(Elenco::flota_de(c.modelo), c.flota) << c.modelo;
    }
    std::set<std::string_view> escalas, flotan;
    // A repeated name would vanish in the set and lower the count. Adding a table row means
    // raising the number below.
    for (const auto& m : Elenco::TAMANO) escalas.insert(m.modelo);
    for (const auto& m : Elenco::FLOTA) flotan.insert(m.modelo);
    EXPECT_EQ(escalas.size(), 85u);  // no model twice
    EXPECT_EQ(flotan.size(), 18u);
}

// Odd and even values of n alternate between two moves. In C++ the remainder of -1 by 2 is -1, so
// a test for exactly 1 would miss negative odd values; the -1 row guards this. Class 3 shoots
// either way, and class 5 kicks on odd n where class 7 kicks on even.
TEST(Elenco, AttackAndCastAnimations) {
    struct Caso {
        int clase;
        long long n;
        std::string_view golpe;
    } casos[] = {
        {1, 0, "golpe"}, {1, 1, "golpe2"}, {1, -1, "golpe2"}, {1, -2, "golpe"}, {2, 0, "conjuro"},
        {2, 3, "conjuro2"}, {3, 0, "disparar"}, {3, 7, "disparar"}, {5, 1, "patada"}, {7, 0, "patada"},
        {7, 1, "golpe2"}, {9, 1, "golpe2"}, {0, 4, "golpe"},
    };
    for (const auto& c : casos) EXPECT_EQ(Elenco::golpe_de(c.clase, c.n), c.golpe) << c.clase << "/" << c.n;
    // Runs past both ends of the class range, since an unknown class must also get a casting move.
    for (int c = -1; c <= 9; ++c)
        EXPECT_EQ(Elenco::conjuro_de(c), (c == 2 || c == 6) ? "conjuro2" : "conjuro") << c;
}

TEST(Elenco, SmallTables) {
    EXPECT_TRUE(Elenco::de_espaldas("mob_puglin"));
    EXPECT_FALSE(Elenco::de_espaldas("mob_gomita"));
    EXPECT_TRUE(Elenco::aletea("sf_dragon_sur"));
    EXPECT_FALSE(Elenco::aletea("sf_dragon"));
    EXPECT_EQ(Elenco::alas_de_jefe("dawn_harpy"), "ala_pluma");
    EXPECT_EQ(Elenco::alas_de_jefe("shadow_lord"), "ala_cuero");
    EXPECT_EQ(Elenco::alas_de_jefe("first_king"), "");
    EXPECT_EQ(Elenco::alias_de("an_arana_terror", "warte_pose"), "reposo");
    // Aliases are matched with their capitals and belong to one model: Jump is known here, jump
    // isn't, and another model gets an empty text.
    EXPECT_EQ(Elenco::alias_de("an_arana_terror", "Jump"), "golpe2");
    EXPECT_EQ(Elenco::alias_de("an_arana_terror", "jump"), "");
    EXPECT_EQ(Elenco::alias_de("zp_lobo", "die"), "");
    std::set<std::string_view> codigos, sprites;
    for (const auto& p : Elenco::POR_CODIGO) codigos.insert(p.clave);
    for (const auto& p : Elenco::MONSTRUOS) sprites.insert(p.clave);
    // Counts distinct keys, so a code or sprite entered twice shows up as a smaller number.
    EXPECT_EQ(codigos.size(), 70u);
    EXPECT_EQ(sprites.size(), 74u);
}

TEST_F(ElencoConModelos, PlayerBodyComesFromTheLook) {
    // Without ax, the body comes from the class's default style. With it, the first number is the
    // style, and class 1 no longer decides.
    EXPECT_EQ(Elenco::cuerpo(2, look({})), "pj_arissa");  // class 2's legacy style "Hechicera de negro"
    EXPECT_EQ(Elenco::cuerpo(1, look({{"ax", "14.0.0.0.0"}})), cuerpos::PALADIN);
    // Style 49 with 3 in the second place wants persona_h_af but settles for persona_h until that
    // file exists. Style 50 asks for its own variant, so the male file added here doesn't help it.
    EXPECT_EQ(Elenco::cuerpo(1, look({{"ax", "49.3.0.0.0"}})), "persona_h");
    hay({"persona_h_af"});
    EXPECT_EQ(Elenco::cuerpo(1, look({{"ax", "49.3.0.0.0"}})), "persona_h_af");
    EXPECT_EQ(Elenco::cuerpo(1, look({{"ax", "50.3.0.0.0"}})), "persona_m");  // no such variant file
}
