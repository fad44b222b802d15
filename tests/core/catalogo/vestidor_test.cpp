/*
 * Checks how worn equipment turns into models and materials. Texts are first parsed into five
 * slots, then a set code, slot and sex pick a piece stem from the grid of sets, and surface names
 * resolve to material descriptions. The tests work from tables of input and expected result, with
 * the case text in many failure messages. Most calls are pure lookups; the material test also
 * replaces a shared file-existence check and has to put it back before it ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/catalogo/elenco.h"
#include "core/catalogo/vestidor.h"
#include "core/catalogo/vestidor_sets.h"

using namespace velmora;
using motor::Valor;

namespace {

// Cuts the first three characters without looking at them, to turn a body name into the form the
// set rows use. substr throws std::out_of_range when the text is shorter than three.
std::string sin_pj(std::string_view m) { return std::string(m.substr(3)); }

// The values 0 to 4 index the five parsed entries and are passed as the slot of a set piece. They
// are not the columns of a set row: there the feet are column 3 and the helmet column 4, while
// here CASCO is 0 and PIES is 4.
enum Ranura { CASCO, PECHO, PIERNAS, BRAZOS, PIES };

}  // namespace

// An entry reads set|color|upgrade|excellent, and later fields may be left out. The upgrade counts
// when the whole field is a number that fits an int: 7x and 99999999999 both give 0, while -2 is
// kept. Excellent needs exactly "1", so 2 and yes are false. A color without "#" stays in the
// field as text but does not tint. Fields past the fourth are dropped.
TEST(Vestidor, WornPieceEntries) {
    struct Caso {
        std::string_view texto;
        std::string set, color;
        int mejora;
        bool excelente, tintada;
    } casos[] = {
        {"kn2", "kn2", "", 0, false, false},
        {"kn2|#ff8800", "kn2", "#ff8800", 0, false, true},
        {"wz7|#102030|9|1", "wz7", "#102030", 9, true, true},
        {"wz7|blanco|9|1", "wz7", "blanco", 9, true, false},  // not "#": untinted
        {"ar3||x|1", "ar3", "", 0, true, false},               // bad upgrade counts 0
        {"ar3|#000000|7x|2", "ar3", "#000000", 0, false, true},
        {"ar3|#000000|-2|yes", "ar3", "#000000", -2, false, true},
        {"ar3|#000000|99999999999|1", "ar3", "#000000", 0, true, true},  // does not fit
        {"ar3|#000000|4|1|extra", "ar3", "#000000", 4, true, true},
        {"", "", "", 0, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto));
        WornPieceEntry p = Vestidor::leer_pieza(c.texto);
        EXPECT_EQ(p.set, c.set);
        EXPECT_EQ(p.color, c.color);
        EXPECT_EQ(p.mejora, c.mejora);
        EXPECT_EQ(p.excelente, c.excelente);
        EXPECT_EQ(p.tintada(), c.tintada);
        EXPECT_EQ(p.vacia(), c.set.empty());
    }
    // Hex pairs are scaled to 0..1, so ff becomes 1 and 00 becomes 0, with alpha fixed at 1. An
    // entry without a color gives white as well, so callers get a usable color in both fall-back
    // cases.
    EXPECT_EQ(Vestidor::leer_pieza("kn1|#ff0000").color_pieza(), motor::Color(1, 0, 0, 1));
    EXPECT_EQ(Vestidor::leer_pieza("kn1|#zz").color_pieza(), motor::Color(1, 1, 1, 1));  // bad hex: white
    EXPECT_EQ(Vestidor::leer_pieza("kn1").color_pieza(), motor::Color(1, 1, 1, 1));
}

// Position between commas decides the slot, so an empty entry must still hold its place: the
// double comma leaves the chest empty and puts wz2 on the legs. Fields inside an entry use "|",
// which lets lt5 carry its upgrade of 3 into the arms slot.
TEST(Vestidor, EqTextsFillTheFiveSlotsInOrder) {
    auto eq = Vestidor::leer_eq("kn3|#aa0000,,wz2,lt5|#ffffff|3|1");
    EXPECT_EQ(eq[CASCO].set, "kn3");
    EXPECT_TRUE(eq[PECHO].vacia());
    EXPECT_EQ(eq[PIERNAS].set, "wz2");
    EXPECT_EQ(eq[BRAZOS].mejora, 3);
    EXPECT_TRUE(eq[PIES].vacia());  // missing entry
    auto largo = Vestidor::leer_eq("a1,b1,c1,d1,e1,f1,g1");
    EXPECT_EQ(largo[PIES].set, "e1");  // past the fifth: ignored
    for (const auto& p : Vestidor::leer_eq("")) EXPECT_TRUE(p.vacia());
    // An eq value that is a number, not text, and a null value without any eq both give five empty
    // pieces instead of an error.
    for (const auto& p : Vestidor::piezas_de(Valor::de({{"eq", 5}}))) EXPECT_TRUE(p.vacia());
    for (const auto& p : Vestidor::piezas_de(Valor())) EXPECT_TRUE(p.vacia());
    EXPECT_EQ(Vestidor::piezas_de(Valor::de({{"eq", ",kn2"}}))[PECHO].set, "kn2");
    EXPECT_EQ(Vestidor::RANURA_EQ[PECHO], "pecho");
    EXPECT_EQ(Vestidor::RANURA_EQ[BRAZOS], "brazos");
}

TEST(Vestidor, SetLevelsAndGlow) {
    struct Caso {
        std::string_view codigo;
        int nivel;
        double brillo;
    } casos[] = {
        {"kn12", 12, 0.0}, {"kn", 0, 0.0},     {"k1n2", 12, 0.0},  {"", 0, 0.0},
        {"wz13", 13, 0.06}, {"wz14", 14, 0.09}, {"wz15", 15, 0.12}, {"wz16", 16, 0.15},
        {"wz40", 40, 0.15}, {"sb99999999999999", 2147483647, 0.15},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo));
        EXPECT_EQ(Vestidor::nivel_set(c.codigo), c.nivel);
        EXPECT_NEAR(Vestidor::pieza_de_set(PECHO, c.codigo).brillo, c.brillo, 1e-12);
    }
}

// A stem is the body name of the chosen row plus "_" and the slot name. Level n reads row n - 1,
// so kn2 for a man reads row 1, whose column 3 is sf_cuero, and PIES gives sf_cuero_pies. An empty
// helmet column gives an empty stem, without a bare "_casco". Level 0 and unknown classes leave
// the grid for the fall-back tiers, levels above 15 use the last row, and lt codes give no piece
// at all.
TEST(Vestidor, PieceOfASet) {
    const std::string A1 = sin_pj(cuerpos::PALADIN), A11 = sin_pj(cuerpos::ESPADACHINA),
                      A12 = sin_pj(cuerpos::MONJE), A13 = sin_pj(cuerpos::CABALLERO_NEGRO);
    struct Caso {
        int ranura;
        std::string codigo;
        bool mujer;
        std::string tallo;
    } casos[] = {
        {PECHO, "lt5", false, ""},
        {CASCO, "lt1", true, ""},
        {PECHO, "kn0", false, "castle_guard_02_pecho"},         // fall-back tier 0
        {CASCO, "wz0", false, "arissa_casco"},
        {PECHO, "mk", true, A12 + "_pecho"},                    // level 0
        {PECHO, "zz8", false, A12 + "_pecho"},                  // no set class: "ar" tier 2
        {PECHO, "zz8", true, A11 + "_pecho"},
        {CASCO, "zz8", true, "ch24_casco"},
        {PIES, "zz1", true, "erika_archer_pies"},
        {PECHO, "x", false, "erika_archer_pecho"},
        {PECHO, "zz13", true, sin_pj(cuerpos::CORSARIA) + "_pecho"},  // tier 4
        {PECHO, "kn2", false, "sf_campesino_pecho"},
        {PIES, "kn2", false, "sf_cuero_pies"},
        {CASCO, "kn2", false, "sf_campesino_casco"},
        {PIES, "kn11", false, "sf_maldito_pies"},
        {CASCO, "kn11", false, ""},                             // no helmet
        {BRAZOS, "kn11", false, A13 + "_brazos"},
        {PIERNAS, "kn7", true, "sf_xena_piernas"},
        {PIES, "kn7", true, "sf_escamas_pies"},
        {CASCO, "kn20", false, A1 + "_casco"},                  // above 15: row 15
        {PIES, "kn20", false, A1 + "_pies"},
        {PECHO, "wz3", true, "arissa_pecho"},
        {CASCO, "wz3", true, "arissa_casco"},
        {PECHO, "wz1", false, "ch39_pecho"},
        {CASCO, "wz1", false, ""},
        {PECHO, "sm15", true, "sf_xena_pecho"},
        {PECHO, "ar6", true, A11 + "_pecho"},
        {PECHO, "ar6", false, "sf_gladiador_pecho"},
        {PECHO, "mk1x", false, "sf_campesino_pecho"},
        {7, "kn2", false, ""},                                  // no such slot
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo + " slot " + std::to_string(c.ranura) + (c.mujer ? " m" : " h"));
        PieceSpec p = Vestidor::pieza_de_set(c.ranura, c.codigo, c.mujer);
        EXPECT_EQ(p.tallo, c.tallo);
        // Both values stay at -1 on every path here, also when the stem is empty, so a set code by
        // itself does not choose metalness or roughness.
        EXPECT_EQ(p.metal, -1.0);
        EXPECT_EQ(p.rugosidad, -1.0);
    }
    // No shoulder piece comes out for any of these, be it a grid class, an unknown one, lt or
    // level 0.
    for (auto c : {"kn0", "ar9", "zz3", "wl15", "sb12", "lt2"}) EXPECT_EQ(Vestidor::hombreras_de(c), "");
}

// The vectors are compared in order, so the sequence of garments is part of the result: gloves
// come fourth for 3, after the three pieces. For 7 the robe takes the place of both tunic and
// trousers, leaving two pieces. Numbers outside the known range, such as 0 and 12, share one
// default color.
TEST(Vestidor, BaseClothes) {
    EXPECT_EQ(Vestidor::piezas_base(1), (std::vector<std::string_view>{Vestidor::TUNICA, Vestidor::PANTALON,
                                                                         Vestidor::BOTAS}));
    EXPECT_EQ(Vestidor::piezas_base(3).size(), 4u);
    EXPECT_EQ(Vestidor::piezas_base(3)[3], Vestidor::GUANTES);
    EXPECT_EQ(Vestidor::piezas_base(7), (std::vector<std::string_view>{Vestidor::TOGA, Vestidor::BOTAS}));
    EXPECT_TRUE(Vestidor::base_de(6).larga);
    EXPECT_FALSE(Vestidor::base_de(5).larga);
    EXPECT_EQ(Vestidor::base_de(4).c, "#9a3a48");
    EXPECT_EQ(Vestidor::base_de(7).c, "#b8742a");
    EXPECT_EQ(Vestidor::base_de(0).c, "#4a6aa8");
    EXPECT_EQ(Vestidor::base_de(12).c, "#4a6aa8");
    // The size is asserted first because the lines below index up to 4; a shorter table ends the
    // test here instead of being read past its end.
    ASSERT_EQ(Vestidor::TAPA.size(), 5u);
    EXPECT_EQ(Vestidor::TAPA[3].pieza, Vestidor::GUANTES);
    EXPECT_EQ(Vestidor::TAPA[3].ranura, "brazos");
    EXPECT_EQ(Vestidor::TAPA[4].pieza, Vestidor::TOGA);
    EXPECT_EQ(Vestidor::TAPA[4].ranura, "pecho");
}

// A row names one body for chest, legs and arms, then the feet, then the helmet. The first three
// must agree, the feet are never empty, and the helmet is either empty or the same body as the
// first column. A row that mixes bodies in its main columns fails here even if its names exist.
TEST(VestidorSets, EveryRowIsMadeTheSameWay) {
    std::set<std::pair<std::string_view, std::string_view>> vistas;
    int sin_casco = 0, filas = 0;
    for (const auto& e : VestidorSets::COMBOS) {
        vistas.insert({e.clase, e.sexo});
        ASSERT_EQ(e.filas.size(), 15u);
        for (const auto& f : e.filas) {
            ++filas;
            EXPECT_FALSE(f[0].empty());
            EXPECT_EQ(f[0], f[1]);
            EXPECT_EQ(f[0], f[2]);
            EXPECT_FALSE(f[3].empty());
            if (f[4].empty()) ++sin_casco;
            else EXPECT_EQ(f[4], f[0]);
        }
    }
    // The set drops repeated class and sex pairs, so 14 proves that many different combinations.
    // With 15 rows in each, 14 * 15 = 210 rows, of which 98 have no helmet and 112 do. Adding a
    // combination or changing a helmet means updating these totals.
    EXPECT_EQ(vistas.size(), 14u);
    EXPECT_EQ(filas, 210);
    EXPECT_EQ(sin_casco, 98);
    // An unknown class or sex gives a null pointer, not an empty list. The lt class has no rows,
    // which agrees with its empty stems in PieceOfASet.
    EXPECT_EQ(VestidorSets::filas("lt", "h"), nullptr);
    EXPECT_EQ(VestidorSets::filas("kn", "x"), nullptr);
}

// The results of filas are dereferenced at once, so the pairs used here must exist in the grid.
// Full rows are compared where the feet or the helmet differ from the body; elsewhere a single
// column is enough, because EveryRowIsMadeTheSameWay ties the others to it.
TEST(VestidorSets, TellingRows) {
    using F = VestidorSets::Fila;
    const std::string_view A1 = VestidorSets::filas("kn", "h")->at(14)[0];
    EXPECT_EQ(A1, cuerpos::PALADIN.substr(3));
    const std::string A13 = sin_pj(cuerpos::CABALLERO_NEGRO);
    EXPECT_EQ(VestidorSets::filas("kn", "h")->at(1),
              (F{"sf_campesino", "sf_campesino", "sf_campesino", "sf_cuero", "sf_campesino"}));
    EXPECT_EQ(VestidorSets::filas("kn", "h")->at(5), (F{"ch05", "ch05", "ch05", "ch05", ""}));
    EXPECT_EQ(VestidorSets::filas("kn", "h")->at(10), (F{A13, A13, A13, "sf_maldito", ""}));
    EXPECT_EQ(VestidorSets::filas("kn", "m")->at(6), (F{"sf_xena", "sf_xena", "sf_xena", "sf_escamas", ""}));
    EXPECT_EQ(VestidorSets::filas("kn", "h")->at(14), (F{A1, A1, A1, A1, A1}));
    // Samples across the grid: a shifted row or column shows here.
    struct Caso {
        std::string_view clase, sexo;
        int nivel;
        std::string principal;
    } casos[] = {
        {"wl", "h", 9, sin_pj(cuerpos::COMANDANTE)},
        {"wl", "m", 2, "sf_bosque"},
        {"sb", "m", 6, sin_pj(cuerpos::VANGUARDIA)},
        {"sb", "h", 15, "sf_maldito"},
        {"ar", "h", 3, sin_pj(cuerpos::MONJE)},
        {"ar", "m", 12, sin_pj(cuerpos::CORSARIA)},
        {"mk", "h", 1, "sf_campesino"},
        {"mk", "m", 15, "sf_escamas"},
        {"wz", "h", 10, sin_pj(cuerpos::RASTREADOR)},
        {"wz", "m", 6, sin_pj(cuerpos::BRUJA)},
        {"sm", "h", 12, sin_pj(cuerpos::RASTREADOR)},
        {"sm", "m", 11, sin_pj(cuerpos::GUARDIANA)},
    };
    // Levels count from 1 and rows from 0: level 9 reads at(8). at() throws for a level outside 1
    // to 15, 0 included, since 0 - 1 wraps to a huge size_t.
    for (const auto& c : casos)
        EXPECT_EQ(VestidorSets::filas(c.clase, c.sexo)->at(static_cast<std::size_t>(c.nivel - 1))[0], c.principal)
            << c.clase << c.sexo << c.nivel;
    // Feet of the tracker go in leather; helmets of the hooded and the guards.
    EXPECT_EQ(VestidorSets::filas("ar", "h")->at(0)[3], "sf_cuero");
    EXPECT_EQ(VestidorSets::filas("ar", "m")->at(2)[4], "erika_archer");
    EXPECT_EQ(VestidorSets::filas("sb", "h")->at(0)[4], "castle_guard_01");
    EXPECT_EQ(VestidorSets::filas("wz", "h")->at(2)[4], "sf_sectario");
    EXPECT_EQ(VestidorSets::filas("ar", "h")->at(3)[4], "");  // sf_cuero goes bare-headed
}

// The beginning of the name decides, and case matters: Piel is not piel and falls to fijo. The
// pz_src and pz_sfm names must be tested before the general pz_ ones, or they would come out as
// ropa. The test does not need the bar, as pz_srcx shows.
TEST(Vestidor, MaterialKinds) {
    struct Caso {
        std::string_view nombre, tipo;
    } casos[] = {
        {"pz_src|pj_ch39|2", "src"}, {"pz_sfm|placas|Metal", "src"}, {"tinta_capa", "tinta"},
        {"piel", "piel"},            {"piel_cara.001", "piel"},      {"pelo_largo", "pelo"},
        {"cejas", "pelo"},           {"cejas_finas", "pelo"},        {"ojos_iris", "ojos"},
        {"pz_tela", "ropa"},         {"pz_metal.001", "ropa"},       {"cuero", "fijo"},
        {"", "fijo"},                {"Piel", "fijo"},               {"pz_srcx", "src"},
    };
    for (const auto& c : casos) EXPECT_EQ(Vestidor::tipo_de(c.nombre), c.tipo) << c.nombre;
}

TEST(Vestidor, MaterialOfASurface) {
    std::set<std::string> archivos = {"models/persona/tex/metal_c.jpg", "models/persona/tex/metal_n.jpg",
                                      "models/persona/tex/tela_orm.jpg", "models/persona/tex/encaje.png",
                                      "models/persona/tex/ojos_blue.png"};
    // Stands in for the disk, so the paths found depend on the set above alone. The lambda refers
    // to that local set, so the hook must be cleared before the test returns. The checks in
    // between are EXPECT, which carry on after a failure and reach the reset; an ASSERT there
    // could leave a dangling reference behind.
    Elenco::poner_existencia([&](std::string_view r) { return archivos.count(std::string(r)) > 0; });
    using O = DescripcionMaterial::Origen;

    // An unknown family becomes tela, also in the name. The textures are looked up one by one:
    // tela has its orm file in the set but no color file, so one path is filled and the other
    // stays empty.
    auto hierro = Vestidor::material("pz_hierro");
    EXPECT_EQ(hierro.origen, O::GENERICO);
    EXPECT_EQ(hierro.familia, "tela");
    EXPECT_EQ(hierro.nombre, "pz_tela");
    EXPECT_EQ(hierro.textura_color, "");
    EXPECT_EQ(hierro.textura_orm, "models/persona/tex/tela_orm.jpg");
    EXPECT_DOUBLE_EQ(hierro.escala_normal, 1.0);

    // The numeric suffix is dropped before the key is made, so pz_metal.002 and pz_metal share the
    // key metal. Metal and cota raise the normal scale to 1.4, while oro stays at 1.0.
    auto metal = Vestidor::material("pz_metal.002");
    EXPECT_EQ(metal.clave, "metal");
    EXPECT_EQ(metal.clave, Vestidor::material("pz_metal").clave);  // one shared material per family
    EXPECT_EQ(metal.textura_color, "models/persona/tex/metal_c.jpg");
    EXPECT_EQ(metal.textura_normal, "models/persona/tex/metal_n.jpg");
    EXPECT_EQ(metal.textura_orm, "");
    EXPECT_DOUBLE_EQ(metal.escala_normal, 1.4);
    EXPECT_DOUBLE_EQ(Vestidor::material("pz_cota").escala_normal, 1.4);
    EXPECT_DOUBLE_EQ(Vestidor::material("pz_oro.1").escala_normal, 1.0);

    // The bars split the name into prefix, set and material. Unlike the generic families, the
    // suffix stays here in both name and key.
    auto lib = Vestidor::material("pz_sfm|placas|Metal.003");
    EXPECT_EQ(lib.origen, O::LIBRERIA);
    EXPECT_EQ(lib.conjunto, "placas");
    EXPECT_EQ(lib.nombre, "Metal.003");
    EXPECT_EQ(lib.clave, "pz_sfm|placas|Metal.003");

    // The third part is a surface index. When it is absent, not a number or negative it becomes 0,
    // so the index handed on is never below zero. Without a second part the model is empty.
    auto mod = Vestidor::material("pz_src|pj_ch39|2");
    EXPECT_EQ(mod.origen, O::MODELO);
    EXPECT_EQ(mod.modelo, "pj_ch39");
    EXPECT_EQ(mod.superficie, 2);
    EXPECT_EQ(Vestidor::material("pz_src|pj_ch39").superficie, 0);
    EXPECT_EQ(Vestidor::material("pz_src|pj_ch39|x").superficie, 0);
    EXPECT_EQ(Vestidor::material("pz_src|pj_ch39|-4").superficie, 0);
    EXPECT_EQ(Vestidor::material("pz_src").modelo, "");

    // The texture name lies between the first and second "@"; what follows is ignored for the
    // lookup, yet the full text stays as the name.
    auto enc = Vestidor::material("velo@encaje.004@x");
    EXPECT_EQ(enc.origen, O::COMPARTIDO);
    EXPECT_EQ(enc.textura, "models/persona/tex/encaje.png");  // found without the suffix
    EXPECT_EQ(enc.nombre, "velo@encaje.004@x");
    // A texture with no file leaves an empty path. The "@" is looked at before the pz_ prefix, so
    // a clothing name that carries one is shared, not generic.
    EXPECT_EQ(Vestidor::material("piel@nada").textura, "");
    EXPECT_EQ(Vestidor::material("pz_tela@encaje").origen, O::COMPARTIDO);

    EXPECT_EQ(Vestidor::material("piel").origen, O::PROPIO);
    EXPECT_EQ(Vestidor::material("cuero").origen, O::PROPIO);
    EXPECT_EQ(Vestidor::material("tinta_capa").origen, O::PROPIO);

    EXPECT_EQ(Vestidor::ruta_ojos("blue"), "models/persona/tex/ojos_blue.png");
    EXPECT_EQ(Vestidor::ruta_ojos("red"), "");
    Elenco::poner_existencia({});
}

// An exact name wins, then the name without its suffix, and a longer entry that starts with the
// searched text also counts: Pie finds Piel. The empty entry at 0 answers an empty search and does
// not catch Oro, which gives -1.
TEST(Vestidor, LibraryNameSearch) {
    const std::vector<std::string> lib = {"", "Piel", "Cuero.001", "Metal_oscuro", "Tela.002"};
    struct Caso {
        std::string_view buscado;
        int indice;
    } casos[] = {
        {"Cuero.001", 2}, {"Cuero.003", 2},  // by the name without suffix
        {"Metal", 3},     {"Metal_oscuro.5", 3}, {"Pie", 1}, {"Tela", 4},
        {"Oro", -1},      {"", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(Vestidor::buscar_en_libreria(lib, c.buscado), c.indice) << c.buscado;
    // A suffix is the last dot followed by digits up to the end, with something before the dot. Of
    // a.b.12 just .12 goes, while a leading dot, a letter after the dot or a dot with nothing
    // after it leaves the name whole.
    EXPECT_EQ(Vestidor::sin_sufijo("metal.001"), "metal");
    EXPECT_EQ(Vestidor::sin_sufijo(".001"), ".001");
    EXPECT_EQ(Vestidor::sin_sufijo("a.b.12"), "a.b");
    EXPECT_EQ(Vestidor::sin_sufijo("metal.x1"), "metal.x1");
    EXPECT_EQ(Vestidor::sin_sufijo("metal."), "metal.");
}
