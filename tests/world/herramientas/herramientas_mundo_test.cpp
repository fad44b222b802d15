// The in-world developer tools' logic, on a stand-in scene: the monster
// model list, the pose check and the pet line-up.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "apoyo/carpeta_temporal.h"
#include "apoyo/gltf_prueba.h"
#include "core/catalogo/elenco.h"
#include "motor/animacion/modelo.h"
#include "motor/plataforma/recursos.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/figura.h"
#include "world/actores/humano_prueba.h"
#include "world/actores/mascota.h"
#include "world/herramientas/escena_prueba.h"
#include "world/herramientas/fotos_guia.h"
#include "world/herramientas/listar_monstruos.h"
#include "world/herramientas/mirar_mascotas.h"
#include "world/herramientas/mirar_modelo.h"
#include "world/herramientas/retratos_piezas.h"
#include "world/herramientas/revisar_poses.h"

using namespace velmora;

TEST(ListarMonstruosHerramienta, FiveFieldsOutShortLinesSkipped) {
    const std::string tabla =
        "zombie_x\tZombi\tzombie\t3\tzombi\n"
        "corto\tsolo\tcuatro\tcampos\n"
        "\n"
        "fire_imp\tDiablillo\tnada\t9\timp\textra\r\n";
    // The first four fields are copied, but the last column is worked out again from the third and
    // first fields, not taken from the table. The line with four fields and the blank one leave no
    // trace, and in the last row the sixth field and the carriage return are cut off.
    const std::string r = ListarMonstruos::listar(tabla);
    EXPECT_EQ(r, "zombie_x\tZombi\tzombie\t3\t" + Elenco::modelo_de_monstruo("zombie", "zombie_x") + "\n" +
                     "fire_imp\tDiablillo\tnada\t9\t" + Elenco::modelo_de_monstruo("nada", "fire_imp") + "\n");
}

TEST(RevisarPosesHerramienta, WhichFilesAreChecked) {
    // The accepted names show four prefixes, pj_, mob_, jefe_ and fa_, plus heroe.glb as a whole
    // name; that is why heroe2.glb is refused below. The ending matters too: pj_ch05 passes as
    // .glb and fails as .gltf.
    for (const char* si : {"pj_ch05.glb", "mob_zombi.glb", "jefe_x.glb", "fa_lobo.glb", "heroe.glb"})
        EXPECT_TRUE(RevisarPoses::se_revisa(si)) << si;
    for (const char* no : {"pj_ch05.gltf", "zm_frog.glb", "heroe2.glb", "anim_humano.glb", "ala_1.glb"})
        EXPECT_FALSE(RevisarPoses::se_revisa(no)) << no;
}

TEST(RevisarPosesHerramienta, SummaryAndFaultLines) {
    // The number of models is passed in, while the number of faults comes from the list's length:
    // two faults make one summary line and two indented ones, three in all.
    auto l = RevisarPoses::informe(12, {"pj_a.glb: sin esqueleto", "mob_b.glb: 'caminar' no mueve ningún hueso"});
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "[tpose] revisados 12 modelos, 2 no animan:");
    EXPECT_EQ(l[1], "[tpose]   pj_a.glb: sin esqueleto");
}

namespace {
// A creature model (no "Hips", so no shared clips) with these clips; `quieto`:
// its first clip keeps every bone where it is.
std::shared_ptr<motor::Modelo> criatura(std::vector<std::string> clips, bool quieto = false) {
    prueba::OpcionesModelo op;
    op.humano = false;
    op.clips = std::move(clips);
    GltfPrueba g = prueba::modelo_prueba(op);
    if (quieto) {
        // Two keys, at 0 and 1 s, both holding the identity rotation (0, 0, 0, 1) in glTF's x, y,
        // z, w order. The clip keeps its track, so it is found by name, but the bone never turns.
        const int t = g.accesor({0, 1}, "SCALAR");
        const int r = g.accesor({0, 0, 0, 1, 0, 0, 0, 1}, "VEC4");
        // The first sampler is replaced before g.glb() packs the JSON; a change made after that
        // would not reach the loaded model.
        g.j["animations"][0]["samplers"][0] = {{"input", t}, {"output", r}};
    }
    return motor::Modelo::desde_bytes(g.glb(), "prueba.glb");
}

class RevisarPosesTest : public ::testing::Test {
protected:
    // The temporary root must be in place before a test builds a figure, and the shaders must be
    // in it by then. If the root is refused, the fatal assertion keeps the test body from running.
    // The human library is reset so that a test does not start with what an earlier one loaded.
    void SetUp() override {
        prueba::copiar_shaders(tmp, motor::Recursos::raiz_por_defecto());
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
        BibliotecaHumana::reiniciar();
    }
    // The shared library and the model cache outlive a single test, so both are emptied here,
    // before the root changes. The folder object tmp is still alive at this point, because a
    // fixture's members are destroyed after TearDown.
    void TearDown() override {
        BibliotecaHumana::reiniciar();
        motor::Modelo::vaciar_cache();
        motor::Recursos::global().usar_raiz("");
    }
    CarpetaTemporal tmp{"velmora-poses"};
};
}  // namespace

TEST_F(RevisarPosesTest, FaultsInTheirOrder) {
    motor::Nodo3D padre;
    prueba::OpcionesModelo roca;
    // Without a skin the test model has neither a skeleton nor clips, which is the first fault
    // looked for.
    roca.con_piel = false;
    auto sin_nada = motor::Modelo::desde_bytes(prueba::modelo_prueba(roca).glb(), "roca.glb");
    // The faults are expected from the most basic on: no player, then neither of the two clips,
    // then a walk that moves nothing. One of caminar and reposo is enough, as the reposo case
    // passes alone. The number in brackets is how many clips the model does have.
    struct Caso {
        const char* que;
        std::shared_ptr<motor::Modelo> modelo;
        std::string falta;
    } casos[] = {
        {"sin clips ni huesos", sin_nada, "sin AnimationPlayer"},
        {"sin los dos clips", criatura({"baile", "salto"}), "sin caminar ni reposo (2 animaciones)"},
        {"camina sin mover nada", criatura({"caminar"}, true), "'caminar' no mueve ningún hueso"},
        {"reposo que mueve", criatura({"reposo"}), ""},
        {"camina", criatura({"caminar", "reposo"}), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // A model that failed to load would be a null pointer, so the test stops here instead of
        // passing it on.
        ASSERT_TRUE(c.modelo);
        EXPECT_EQ(RevisarPoses::falta_de(padre, c.modelo), c.falta);
    }
    EXPECT_EQ(padre.hijos().size(), 0u) << "each figure is freed after its check";
}

TEST(MirarMascotasHerramienta, EveryPetOfTheTableOrTheGivenOnes) {
    prueba::EscenaPrueba e;
    // An empty list of codes stands for the whole pet table, in the table's order; a list with
    // codes is taken as given.
    MirarMascotas todas(e, {});
    ASSERT_EQ(todas.codigos().size(), Mascota::tipos().size());
    EXPECT_EQ(todas.codigos().front(), "pet_halcon");
    MirarMascotas una(e, {"pet_lobo"});
    EXPECT_EQ(una.codigos(), std::vector<std::string>{"pet_lobo"});
}

TEST(MirarMascotasHerramienta, RowAcrossTheViewAheadOfTheHero) {
    // The hero faces -z here, so ahead means a smaller z: 20 - 2.4 = 17.6.
    const glm::vec3 h(10, 0, 20), der(1, 0, 0), ade(0, 0, -1);
    EXPECT_EQ(MirarMascotas::lugar(h, der, ade, 0, 1), glm::vec3(10, 0, 17.6f));  // one pet: 2.4 ahead
    // The row is centred on the hero with 1.05 between neighbours. With three pets, index 0 falls
    // one step to the left, (0 - 1) * 1.05, and index 2 one step to the right.
    const glm::vec3 a = MirarMascotas::lugar(h, der, ade, 0, 3), c = MirarMascotas::lugar(h, der, ade, 2, 3);
    EXPECT_FLOAT_EQ(a.x, 10 - 1.05f);
    EXPECT_FLOAT_EQ(c.x, 10 + 1.05f);
}

TEST(MirarModeloHerramienta, DefaultsAndTheSwitchesInOrder) {
    // No anim is given in this record, so golpe1 is the fallback.
    MirarModelo::Opciones d = MirarModelo::leer(motor::Valor::de({{"modelo", ""}}), {});
    EXPECT_EQ(d.modelos, std::vector<std::string>{"mob_zombi"});
    EXPECT_EQ(d.anim, "golpe1");
    // The switches travel as a list of pairs, not a map, because their order and their repeats
    // both matter: --mirar-look= appears twice.
    MirarModelo::Opciones o = MirarModelo::leer(motor::Valor::de({{"modelo", "a,b,c"}, {"anim", "caminar"}}),
                                                {{"--mirar-pausa=", "0.5"},
                                                 {"--mirar-arma=", "espada/arco:9"},
                                                 {"--calce-arco=", "1,2,3,10,20,30,0.5;4,5,6,0,0,0"},
                                                 {"--mirar-cerca", ""},
                                                 {"--mirar-look=", "[]"},
                                                 {"--mirar-look=", "[{\"ax\":\"1\"}]"}});
    EXPECT_EQ(o.modelos, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(o.arma_y_pausa.size(), 2u);
    // Pause and weapon share one list so that their relative order survives the reading.
    EXPECT_EQ(o.arma_y_pausa[0].first, "pausa");  // as given: the weapon after the pause restarts the clip
    EXPECT_EQ(o.arma_y_pausa[1].second.en(1).texto("w"), "arco");
    // "espada/arco:9" is split at the slash into one record per hand-over, and the number after
    // the colon becomes wt. espada has no number and gets 6; arco keeps its 9.
    EXPECT_EQ(o.arma_y_pausa[1].second.en(0).ent("wt"), 6);
    EXPECT_EQ(o.arma_y_pausa[1].second.en(1).ent("wt"), 9);
    ASSERT_EQ(o.calce_arco.size(), 2u);
    // Semicolons separate the fits. The seventh number is the scale, 0.5 in the first fit; the
    // second has six numbers and falls back to 1.
    EXPECT_DOUBLE_EQ(o.calce_arco[0].real("esc"), 0.5);
    EXPECT_DOUBLE_EQ(o.calce_arco[1].real("esc"), 1.0);
    // The switch came without a value, so this is its default distance.
    EXPECT_EQ(o.cerca, 6.5f);
    EXPECT_EQ(o.looks_json, std::string("[{\"ax\":\"1\"}]"));  // the last one counts
}

TEST(MirarModeloHerramienta, ThreeModelsStandApartTheMiddleOneStraightAhead) {
    // Places are counted from the middle of the row, 1.25 apart: index 0 of 3 gives (0 - 1) * 1.25
    // = -1.25, while a lone model has no offset and stands where the middle one of three does.
    EXPECT_EQ(MirarModelo::lugar(1, 3), glm::vec3(0, 0, -2.2f));
    EXPECT_EQ(MirarModelo::lugar(0, 3), glm::vec3(-1.25f, 0, -2.2f));
    EXPECT_EQ(MirarModelo::lugar(0, 1), glm::vec3(0, 0, -2.2f));
}

TEST(MirarModeloHerramienta, TheThreeTintForms) {
    struct Caso {
        std::string tinte;
        int figura;
        std::string ax;  // the look's ax, "" for colours
        bool piel, ropa;
    } casos[] = {
        {"1.2.3.4.5", 0, "1.2.3.4.5", false, false},  // exactly four dots: a look
        {"1.2.3", 0, "", false, false},               // other text without "|": colours (none read)
        {"1.2|3.4", 0, "1.2", false, false},          // joined looks dress whatever their length
        {"1.2|3.4", 5, "3.4", false, false},          // later figures take the last
        {"-/#ff0000", 0, "", false, true},            // "-" keeps the skin
        {"white/-", 0, "", true, false},
    };
    // Figure 5 asks for a look beyond the two joined by "|", so the index must be held to the last
    // one. For colour tints, piel and ropa stay empty when nothing was read for them, which is
    // different from holding black.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tinte);
        MirarModelo::Tinte t = MirarModelo::tinte_de(c.tinte, c.figura);
        EXPECT_EQ(t.look.texto("ax"), c.ax);
        EXPECT_EQ(t.piel.has_value(), c.piel);
        EXPECT_EQ(t.ropa.has_value(), c.ropa);
    }
    EXPECT_EQ(MirarModelo::tinte_de("-/#ff0000", 0).ropa->r, 1.0f);
}

TEST(MirarModeloHerramienta, FitRecordsNeedSixNumbers) {
    EXPECT_TRUE(MirarModelo::calce("1,2,3", false).es_nulo());
    // The false here selects the staff's form, where a seventh number is ignored: esc stays 1 in
    // spite of the 7. Numbers four to six are the turn, so its last part is 6.
    motor::Valor c = MirarModelo::calce("1,2,3,4,5,6,7", false);
    EXPECT_DOUBLE_EQ(c.real("esc"), 1.0);  // the staff's fit has scale 1
    EXPECT_DOUBLE_EQ(c.obtener("giro").en(2).a_real(), 6.0);
}

// The fixture is borrowed for its resource root and its resets, because this model is a human one
// and figures of that kind draw on the shared library.
TEST_F(RevisarPosesTest, BoneLinesRelativeToTheHead) {
    auto m = motor::Modelo::desde_bytes(prueba::modelo_prueba(prueba::OpcionesModelo{}).glb(), "humano.glb");
    ASSERT_TRUE(m);
    Figura f;
    ASSERT_TRUE(f.montar(m, "personaje"));
    std::vector<std::string> l = MirarModelo::lineas_huesos("humano", f);
    // Fatal on purpose: the checks below index into the list, and a shorter one would be read past
    // its end.
    ASSERT_EQ(l.size(), 14u);
    EXPECT_TRUE(l[0].starts_with("[huesos] humano Hips r=0.1000 fig=(")) << l[0];
    // The head itself is at the origin of the relative places; its top two half-heads above it.
    EXPECT_NE(l[5].find("en_r=(0, 0, 0)"), std::string::npos) << l[5];
    EXPECT_NE(l[6].find("en_r=(0, 2, 0)"), std::string::npos) << l[6];
}

TEST(FotosGuiaHerramienta, ClassLooksByStageWithAndWithoutPieces) {
    const motor::Valor sin_eq = motor::Valor::de({{"id", 3}, {"key", "archer"}, {"w", "arco"}});
    // Stages start at 0, and wt rises with them, from 2 to 12 over stages 0 to 3. With no eq in
    // the class record, the keys that depend on pieces must be absent altogether, not present and
    // empty.
    motor::Valor l0 = FotosGuia::look_de_clase(sin_eq, 0), l3 = FotosGuia::look_de_clase(sin_eq, 3);
    EXPECT_EQ(l0.ent("wt"), 2);
    EXPECT_EQ(l3.ent("wt"), 12);
    EXPECT_EQ(l3.ent("g"), 13);
    EXPECT_EQ(l3.ent("gc"), 3);
    EXPECT_EQ(l3.ent("gl"), 11);
    EXPECT_EQ(l3.ent("cp"), 5);
    for (const char* k : {"eq", "cl", "ax", "wc", "wp"}) EXPECT_FALSE(l3.tiene(k)) << k;
    motor::Valor con = motor::Valor::de(
        {{"id", 1}, {"eq", motor::Valor::lista_de({"a|#111111", "b|#222222", "c|#333333", "d|#444444"})}});
    // The eq list holds one entry per stage, so stage 2 takes the third, "c|#333333". That entry
    // is written five times with "|9" added, the same number as wp, and its colour is reused as
    // wc.
    motor::Valor l2 = FotosGuia::look_de_clase(con, 2);
    EXPECT_EQ(l2.texto("eq"), "c|#333333|9,c|#333333|9,c|#333333|9,c|#333333|9,c|#333333|9");
    EXPECT_EQ(l2.texto("wc"), "#333333");
    EXPECT_EQ(l2.ent("wp"), 9);
    EXPECT_EQ(l2.texto("ax"), "49.0.0.0.0.0.2.0.0");
}

TEST(FotosGuiaHerramienta, ListsInOrderWithTheirFilesSizesAndTurns) {
    std::vector<FotosGuia::Cabeza> cabezas;
    const auto fotos =
        FotosGuia::fotos(motor::Valor::desde_json(R"({"m":[{"s":"zombie","c":"z1"}],"v":[{"n":"vista","giro":90}],
            "x":["oro:mob_zombi","../malo"],"c":[{"id":2,"key":"wizard"}],"n":["herrero"],"s":[{"set":"placas"}],
            "cabezas":[{"n":"h"}]})"),
                         &cabezas);
    std::vector<std::string> salidas;
    for (const auto& f : fotos) salidas.push_back(f.salida);
    // The order is fixed by the code, not by the JSON, where m comes first and here ends last. One
    // class yields four pictures, stages 0 to 3. The name "../malo" yields none, so a list cannot
    // name an output outside its folder this way, and the heads go to the separate vector.
    EXPECT_EQ(salidas, (std::vector<std::string>{"n/herrero", "c/wizard_0", "c/wizard_1", "c/wizard_2", "c/wizard_3",
                                                 "x/mob_zombi", "s/placas", "v/vista", "m/z1"}));
    // Indices follow the order above: 0 is herrero, 1 to 4 the wizard's stages, 5 the golden
    // creature, 7 the view and 8 the monster.
    EXPECT_EQ(fotos[1].factor, 1.0);
    EXPECT_EQ(fotos[2].factor, 1.4);
    EXPECT_EQ(fotos[5].receta, "criatura");  // "oro:" renders golden, under the plain name
    EXPECT_EQ(fotos[5].datos.texto("c"), "gold_prueba");
    EXPECT_EQ(fotos[7].tam, glm::ivec2(300, 360));
    EXPECT_EQ(fotos[8].tam, glm::ivec2(200, 200));
    // A figure without the espalda flag gets half a turn added: 90 + 180 = 270, and the default
    // -30 + 180 = 150. With the flag, the angle is used unchanged.
    EXPECT_DOUBLE_EQ(FotosGuia::giro_figura(fotos[7].espalda, fotos[7].giro), 270.0);
    EXPECT_DOUBLE_EQ(FotosGuia::giro_figura(false, FotosGuia::GIRO), 150.0);  // the default stands for -30
    EXPECT_DOUBLE_EQ(FotosGuia::giro_figura(true, 40.0), 40.0);
    ASSERT_EQ(cabezas.size(), 1u);
    // The head entry gave just its name, so the model is the fallback.
    EXPECT_EQ(cabezas[0].modelo, "persona_h");
}

TEST(FotosGuiaHerramienta, PictureSizesAreHeldToTheirBoundsWhateverTheList) {
    struct Caso {
        const char* tam;
        glm::ivec2 sale;
    };
    // Each side is held between 8 and 4096 on its own: [-1e300,2] gives 8 by 8. A side that is no
    // number takes its default and leaves the other alone, so ["x",100] gives 300 by 100. A list
    // of one number is dropped whole, giving 300 by 360. Values such as 1.04e37 have to be limited
    // before they become integers, since that conversion is undefined out of range.
    const Caso casos[] = {
        {"[640,480]", {640, 480}},   {"[1.04e37,120]", {4096, 120}}, {"[-1e300,2]", {8, 8}},
        {"[9e18,1e19]", {4096, 4096}}, {"[\"x\",100]", {300, 100}},  {"[50]", {300, 360}},
    };
    for (const Caso& k : casos) {
        const std::string j = std::string(R"({"v":[{"n":"vista","tam":)") + k.tam + "}]}";
        // A null second argument is allowed when the caller does not want the heads.
        const auto fotos = FotosGuia::fotos(motor::Valor::desde_json(j), nullptr);
        ASSERT_EQ(fotos.size(), 1u) << k.tam;
        EXPECT_EQ(fotos[0].tam, k.sale) << k.tam;
    }
}

TEST(FotosGuiaHerramienta, FramingFitsTheTallerSide) {
    const motor::CajaEjes caja({-0.5f, 0, -0.5f}, {0.5f, 2.0f, 0.5f});
    const FotosGuia::Encuadre e = FotosGuia::encuadrar(caja, {200, 240}, 1.0);
    EXPECT_EQ(e.mira, glm::vec3(0, 1, 0));
    // The box is 2 high and 1 wide, so height decides in a 200 by 240 picture. With the 1.12
    // margin, half the height is 1.12, and dividing by tan 15° puts the camera about 4.18 away.
    // The factor multiplies that distance, so 1.4 moves it to about 5.85.
    const float d = 2.0f * 1.12f / 2.0f / std::tan(glm::radians(15.0f));
    EXPECT_NEAR(e.desde.z, d, 1e-4);
    EXPECT_NEAR(e.desde.y, 1.0f + 0.24f, 1e-5);
    EXPECT_NEAR(FotosGuia::encuadrar(caja, {200, 240}, 1.4).desde.z, d * 1.4f, 1e-4);
    EXPECT_TRUE(FotosGuia::tamano_fijo("sf_golem"));
    EXPECT_FALSE(FotosGuia::tamano_fijo("mob_zombi"));
}

TEST(RetratosPiezasHerramienta, SlotsTiersAndTurns) {
    // Numbers 1 and 7 lie just outside the slots that have a portrait, 2 and 6 just inside, so an
    // error of one at either end shows up here.
    EXPECT_FALSE(RetratosPiezas::hueco(1));
    EXPECT_FALSE(RetratosPiezas::hueco(7));
    ASSERT_TRUE(RetratosPiezas::hueco(2));
    EXPECT_STREQ(RetratosPiezas::hueco(6)->lugar, "pies");
    EXPECT_FLOAT_EQ(RetratosPiezas::hueco(5)->giro, 100.0f);
    // The results fit a factor of 1.25 with rounding: 12 gives 15 exactly, and 1 gives 1.25, which
    // falls back to 1.
    EXPECT_EQ(RetratosPiezas::nivel_arma(12), 15);
    EXPECT_EQ(RetratosPiezas::nivel_arma(1), 1);
    EXPECT_EQ(RetratosPiezas::nivel_arma(2), 3);  // 2.5 rounds up
    // The last angle goes from -45 for the sword of 0.9 to -12 for the dagger of 0.4, while the
    // cape gets a different turn on all three axes.
    EXPECT_EQ(RetratosPiezas::giro_arma("wp_espada_3", 0.9f), glm::vec3(10, -25, -45));
    EXPECT_EQ(RetratosPiezas::giro_arma("wp_daga_1", 0.4f), glm::vec3(10, -25, -12));
    EXPECT_EQ(RetratosPiezas::giro_arma("kit_capa_1", 2.0f), glm::vec3(8, 155, 0));
}

TEST(RetratosPiezasHerramienta, IconOfTheUsedSquareOrNothing) {
    motor::Imagen foto = motor::Imagen::llena(900, 900, 0, 0, 0, 0);
    // The opaque block is 100 wide and 300 high, so its height sets the side of the square. In the
    // icon it fills less than a third of the width, around column 128, which leaves the corners
    // clear and the centre solid.
    for (int y = 300; y < 600; ++y)
        for (int x = 400; x < 500; ++x) foto.pixel(x, y)[3] = 255, foto.pixel(x, y)[0] = 255;
    auto ic = RetratosPiezas::icono(foto);
    ASSERT_TRUE(ic);
    EXPECT_EQ(ic->ancho, 256);
    EXPECT_EQ(ic->alto, 256);
    EXPECT_EQ(ic->pixel(0, 0)[3], 0);  // clear corners
    EXPECT_GT(ic->pixel(128, 128)[3], 250);
    EXPECT_EQ(ic->pixel(128, 3)[3], 0);  // the 8 % margin above the tall side
    motor::Imagen casi = motor::Imagen::llena(900, 900, 0, 0, 0, 0);
    for (int x = 0; x < 50; ++x) casi.pixel(x, 10)[3] = 255;  // 50 × 1: under 4 pixels high
    EXPECT_FALSE(RetratosPiezas::icono(casi));
}
