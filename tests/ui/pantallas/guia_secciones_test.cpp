// The guide's sections built from a catalogue fixture: the sets of the
// player's class in order (one class only, "lt" left out, rows of 5), the VIP
// plans' bullets, the common wings with the demon wings' materials, the first
// steps' numbers, the class and its powers, the reset constants; with no
// catalogue, what stays.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/textos.h"
#include "motor/base/arbol.h"
#include "ui/pantallas/gente.h"
#include "ui/pantallas/grupos.h"
#include "ui/pantallas/guia.h"
#include "ui/pantallas/guia_secciones.h"

using motor::Valor;
using velmora::SeccionesGuia;

namespace {

// Every block's kind and first text (a picture row as its captions joined by "|").
std::vector<std::string> leer(const Valor& b) {
    // Blocks are lists whose element 0 is the kind and whose element 1 is the content. The result
    // keeps one string per block in the section's order, so an index into it is also a block
    // index.
    std::vector<std::string> r;
    for (std::size_t i = 0; i < b.tam(); i++) {
        const Valor k = b.en(i);
        const std::string tipo = k.en(0).a_texto();
        if (tipo == "imgs") {
            std::string s;
            const Valor celdas = k.en(1);
            // A picture cell holds its caption at index 1. Only the cells after the first get a
            // "|" in front, so a row of two reads "imgs:a|b" and an empty row reads "imgs:".
            for (std::size_t j = 0; j < celdas.tam(); j++) s += (j ? "|" : "") + celdas.en(j).en(1).a_texto();
            r.push_back("imgs:" + s);
        } else {
            // Element 1 is not prose for every kind: a single picture block reads "img:map", as
            // the hunting test below expects.
            r.push_back(tipo + ":" + k.en(1).a_texto());
        }
    }
    return r;
}

}  // namespace

// The sort key is evolution first and level second, with a missing "ev" ranking before 1. That is
// why s_e1b (evolution 1, level 5) comes after s_50, and s_e1 (evolution 1, level 10) after s_e1b.
TEST(SeccionesGuiaBloques, SetsDeLaClaseOrdenadosPorEvolucionYNivel) {
    const Valor cat = Valor::desde_json(R"({"sets":[
        {"c":"s_e1","m":2,"ev":1,"lv":10},{"c":"s_30","m":2,"lv":30},{"c":"s_10","m":2,"lv":10},
        {"c":"s_dos","m":3,"lv":1},{"c":"lt","m":2,"lv":1},{"c":"s_otra","m":1,"lv":1},
        {"c":"s_e2","m":2,"ev":2,"lv":5},{"c":"s_e1b","m":2,"ev":1,"lv":5},{"c":"s_50","m":2,"lv":50},
        {"c":"s_20","m":2,"lv":20}]})");
    const std::vector<std::string> b = leer(SeccionesGuia::armar("sets", cat, Valor::de({{"class", 2}})));
    // Class 2 keeps seven of the ten sets: s_dos and s_otra belong to other classes and lt is
    // dropped. Seven sets in rows of five make two rows, which with the two opening paragraphs
    // gives four blocks.
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[2], "imgs:s_10|s_20|s_30|s_50|s_e1b");
    EXPECT_EQ(b[3], "imgs:s_e1|s_e2");
    // Block 3 is the second picture row, and its element 1 is the list of cells. Index 2 of a cell
    // is the small line under the caption, which leer does not report, so it is read here
    // directly.
    const Valor fila = SeccionesGuia::armar("sets", cat, Valor::de({{"class", 2}})).en(3).en(1);
    EXPECT_EQ(fila.en(0).en(2).a_texto(), "evo 1");
    EXPECT_EQ(SeccionesGuia::armar("sets", Valor(), Valor()).tam(), 2u) << "no catalogue: the two paragraphs";
}

TEST(SeccionesGuiaBloques, PlanesVipConSusRenglones) {
    // Plan 2 is absent on purpose: the section has to go from Bronce to Oro without an empty
    // heading. Plan 1 carries the base 5 points and plan 3 leaves out reset_level, so each plan
    // exercises a different default.
    const Valor cat = Valor::desde_json(R"({"vip":{
        "1":{"exp":1.5,"drop":1,"zen":2,"reset_level":380,"reset_cost":0.9,"vault":10,"points":5},
        "3":{"exp":3,"drop":2,"zen":3,"reset_cost":0.5,"vault":30,"free_warp":true,"pk_half":true,"pk_gems":0.75,
             "points":7}}})");
    const std::vector<std::string> b = leer(SeccionesGuia::armar("vip", cat, Valor()));
    // Factors become percentages: reset_cost 0.9 reads as 90%, and pk_gems 0.75 as 25% less.
    // Without reset_level the text says 400. The points line appears for 7 but not for 5, which
    // equals the base. The introduction, b[0], is copied from the result, so its wording is not
    // pinned here.
    const std::vector<std::string> esperado = {
        b[0],
        "h:VIP Bronce",
        "i:Experiencia x1.5 · botín x1 · zen x2",
        "i:Reset desde nivel 380, al 90% del costo · 10 casillas más en el baúl",
        "i:Premio diario VIP: una fila de premios mejores cada día.",
        "h:VIP Oro",
        "i:Experiencia x3 · botín x2 · zen x3",
        "i:Reset desde nivel 400, al 50% del costo · 30 casillas más en el baúl · portal gratis",
        "i:El asesino se limpia en la mitad de tiempo, y con gemas sale 25% menos.",
        "d:7 puntos por nivel (en vez de 5).",
        "i:Premio diario VIP: una fila de premios mejores cada día.",
    };
    EXPECT_EQ(b, esperado);
    // A "vip" that is a list instead of a dictionary keyed by plan number yields no plans, and
    // only the introduction is left.
    EXPECT_EQ(SeccionesGuia::armar("vip", Valor::desde_json(R"({"vip":[1,2]})"), Valor()).tam(), 1u);
}

TEST(SeccionesGuiaBloques, AlasComunesYLosMaterialesDelDemonio) {
    const Valor cat = Valor::desde_json(R"({"items":[
        {"c":"wg_1","n":"Alas de hada","lv":250,"df":20,"dp":12,"ab":10},{"c":"sw_1","n":"Espada"},
        {"c":"wg_demonio","n":"Alas del demonio","lv":400}],
        "demonio":{"pide":[{"q":3,"n":"Sangre"},{"q":2,"n":"Colmillo"}],"zen":70000000}})");
    const std::vector<std::string> b = leer(SeccionesGuia::armar("alas", cat, Valor::de({{"class", 3}})));
    std::vector<std::string> alas;
    std::string demonio;
    // The section mixes prose, pictures and bullets, so the lines of interest are picked by a word
    // they contain rather than by index. Adding a paragraph to the section does not break these
    // two checks.
    for (const std::string& s : b) {
        if (s.find("absorción") != std::string::npos) alas.push_back(s);
        if (s.starts_with("p:Piden")) demonio = s;
    }
    // The numbers come from lv 250, df 20, dp 12 and ab 10 in that order. The sword shares the
    // item list but must not produce a bullet like this one.
    EXPECT_EQ(alas, (std::vector<std::string>{"i:Alas de hada — nivel 250 · defensa 20 · +12 % daño · 10 % absorción"}));
    // Names and quantities follow the order of "pide", joined with "y", and the zen gets dots
    // every three digits. The fixture holds no gem price, so the 2400 does not come from the
    // catalogue.
    EXPECT_EQ(demonio, "p:Piden 3 Sangre y 2 Colmillo, y 70.000.000 zen. Los materiales también se compran: 2400 gemas "
                       "en total.");
    EXPECT_EQ(b[1], "imgs:capa_3_h|comunes_3_h|comunes_capa_3_h") << "the views of the player's class";
    // Without a catalogue: no wings listed, the fall-back prices.
    bool precio = false;
    // The fall-back is 50 million where the fixture above said 70 million, so finding it shows
    // that the number did not come from a catalogue. Looping straight over the result is fine
    // because leer returns a vector that owns its strings.
    for (const std::string& s : leer(SeccionesGuia::armar("alas", Valor(), Valor())))
        precio = precio || s.find("50.000.000 zen") != std::string::npos;
    EXPECT_TRUE(precio);
}

TEST(SeccionesGuiaBloques, PrimerosPasosConLosNumerosDelCatalogo) {
    // DROP_KEEP_S is left out, so the sentence about dropped items mixes a catalogue number, 20
    // seconds, with the fall-back of 90.
    const Valor cat = Valor::desde_json(R"({"c":{"POINTS_PER_LEVEL":7,"DROP_OWNER_S":20}})");
    const std::vector<std::string> b = leer(SeccionesGuia::armar("inicio", cat, Valor()));
    // The match is on the whole block, kind prefix included, so a sentence that changed from
    // bullet to paragraph would fail too.
    auto tiene = [&](const std::string& t) {
        for (const std::string& s : b)
            if (s == t) return true;
        return false;
    };
    EXPECT_TRUE(tiene("i:Cada nivel te da 7 puntos para repartir en la ficha."));
    EXPECT_TRUE(tiene("i:Lo que cae al suelo es sólo de quien mató al bicho durante 20 segundos; a los 90 segundos "
                      "desaparece."));
    // The keys bullet names M as the town directory and no H.
    for (const std::string& s : b) {
        if (s.find("F1") == std::string::npos) continue;
        EXPECT_NE(s.find("M la guía de la ciudad"), std::string::npos) << s;
        // The spaces around H matter: they look for the key standing alone, so a capital H that
        // begins a word does not trip the check.
        EXPECT_EQ(s.find(" H "), std::string::npos) << s;
    }
}

namespace {

// The text table of the game, in Spanish, for the sections told through it.
class SeccionesGuiaTextos : public ::testing::Test {
protected:
    // The tree takes ownership of the table, and the name "Textos" is the one it is registered
    // under. The test framework builds a new fixture for each test, so each test registers its own
    // table in its own tree.
    void SetUp() override { arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es")); }
    motor::Arbol arbol;
};

}  // namespace

TEST_F(SeccionesGuiaTextos, TuClaseConSusPoderesDelCatalogo) {
    // The class lists three skills, but s_falta has no record in "skills" and is skipped without
    // leaving a gap. The number 7 must find the record stored under the text key "7".
    const Valor cat = Valor::desde_json(R"({"classes":[{"id":2,"skills":["s_fuego","s_falta",7]}],
        "skills":{"s_fuego":{"lv":20,"mp":12},"7":{"evo":2,"mp":40}}})");
    const std::vector<std::string> b = leer(SeccionesGuia::armar("clase", cat, Valor::de({{"class", 2}})));
    // Seven blocks come before the skills, the same count that class 7 gives below without a
    // catalogue. The two skills that have a record bring it to nine.
    ASSERT_EQ(b.size(), 9u);
    EXPECT_EQ(b[0], "h:Mago");
    EXPECT_EQ(b[1], "imgs:wizard_0|wizard_1|wizard_2|wizard_3");
    EXPECT_EQ(b[7], "i:s_fuego — nivel 20 · 12 de maná") << "a skill without a name reads by its id";
    // This record has "evo" and no "lv", so the requirement is written as an evolution instead of
    // a level.
    EXPECT_EQ(b[8], "i:7 — evolución 2 · 40 de maná");
    // A class without skills in the catalogue keeps its name, portraits and four texts.
    EXPECT_EQ(SeccionesGuia::armar("clase", Valor(), Valor::de({{"class", 7}})).tam(), 7u);
}

TEST_F(SeccionesGuiaTextos, LosEventosSeLeenConNombresYNumeros) {
    // Event records as the catalogue sends them: the herald's keys, not the placeholders' names.
    const Valor cat = Valor::desde_json(R"({"events":[
        {"code":"coliseo","type":"arena","maps":["coliseo"],"min_level":30,"entry_zen":100000},
        {"code":"clanwar","type":"clanwar","maps":["bastion"],"min_level":150,"dur":20}]})");
    const std::vector<std::string> b = leer(SeccionesGuia::armar("eventos", cat, Valor()));
    // One introduction and two blocks per event make five, so the told paragraphs stand at indices
    // 2 and 4.
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[2],
              "p:Todos contra todos en Coliseo desde el nivel 30. Entrada: 100.000 zen. Los tres mejores se "
              "llevan el premio.");
    // The accent in Bastión is not in the id "bastion", so the map's name has to come from the
    // text table.
    EXPECT_EQ(b[4], "p:Los clanes pelean en Bastión durante 20 minutos, desde el nivel 150. Se entra con el clan.");
}

TEST_F(SeccionesGuiaTextos, CadaMapaDeCazaConSuDescripcion) {
    const Valor cat = Valor::desde_json(R"({"maps":[{"id":"escarcha","lv":40},{"id":"tierra_nueva","lv":5}]})");
    // Level 50 is enough for both maps, which puts them in the open part with a heading and a
    // picture each. They keep the catalogue's order, level 40 before level 5, and are not sorted
    // by level.
    const std::vector<std::string> b = leer(SeccionesGuia::armar("cazar", cat, Valor::de({{"level", 50}})));
    const std::vector<std::string> esperado = {
        b[0],
        "d:Escarcha — desde nivel 40",
        "img:map",
        "p:Bosque nevado; de noche cae la temperatura",
        "d:Tierra_nueva — desde nivel 5",  // not in the table: a capital initial and no description
        "img:map",
    };
    EXPECT_EQ(b, esperado);
}

TEST_F(SeccionesGuiaTextos, LaClaseSeLlamaIgualEnCadaPantalla) {
    struct Caso {
        int clase;
        const char* nombre;
    } casos[] = {{3, "Arquero"}, {4, "Espadachín"}, {5, "Señor de la guerra"}, {6, "Invocador"}};
    // The guide, Gente and Grupos each answer for a class name through a call of their own.
    // Comparing all three with the same literal catches one of them drifting when a name is
    // changed.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        const std::vector<std::string> b =
            leer(SeccionesGuia::armar("clase", Valor(), Valor::de({{"class", c.clase}})));
        EXPECT_EQ(b[0], std::string("h:") + c.nombre);
        EXPECT_EQ(velmora::Gente::nombre_clase(c.clase), c.nombre);
        EXPECT_EQ(velmora::Grupos::nombre_clase(c.clase), c.nombre);
    }
    // A class outside the table: no name in the heading, the knight's portraits.
    const std::vector<std::string> b = leer(SeccionesGuia::armar("clase", Valor(), Valor::de({{"class", 9}})));
    EXPECT_EQ(b[0], "h:");
    EXPECT_EQ(b[1], "imgs:knight_0|knight_1|knight_2|knight_3");
}

TEST_F(SeccionesGuiaTextos, ElCaminoConLasConstantesDelReset) {
    // The fixture has no constant for the points given by a reset, so the text falls back to 0
    // while the level, cost and limit come from here. The cost 2500000 must come out as 2.500.000.
    const Valor cat = Valor::desde_json(R"({"c":{"RESET_LEVEL":350,"RESET_COST_ZEN":2500000,"RESET_MAX":50}})");
    const std::vector<std::string> b = leer(SeccionesGuia::armar("camino", cat, Valor()));
    EXPECT_EQ(b[1], "i:Subí hasta el nivel 350: ahí podés hacer un reset en el NPC de evolución.");
    EXPECT_EQ(b[2], "i:Cada reset te devuelve al nivel 1 con 0 puntos de regalo; cuesta 2.500.000 zen y se puede hacer "
                    "hasta 50 veces.");
    const std::vector<std::string> m = leer(SeccionesGuia::armar("mejoras", Valor(), Valor()));
    EXPECT_EQ(m[0], "imgs:jw_bless|jw_soul|jw_life|jw_chaos");
    // A key that has no entry in the table is shown as the key itself, so the prefix "g." in a
    // block would reveal a missing text.
    for (const std::string& s : m) EXPECT_EQ(s.find("g."), std::string::npos) << "every key has its text: " << s;
}

// A catalogue constant past any int is written as the nearest one, never a wrapped number.
TEST_F(SeccionesGuiaTextos, UnaConstanteEnormeQuedaEnElRangoDeUnEntero) {
    // Both directions are covered: 1e300 must stop at 2147483647 and -1e300 at -2147483648.
    // Converting such doubles to int directly is undefined in C++, so the limit has to be applied
    // before the cast.
    const Valor cat = Valor::desde_json(R"({"c":{"RESET_LEVEL":1e300,"RESET_MAX":-1e300}})");
    const std::vector<std::string> b = leer(SeccionesGuia::armar("camino", cat, Valor()));
    EXPECT_EQ(b[1], "i:Subí hasta el nivel 2147483647: ahí podés hacer un reset en el NPC de evolución.");
    EXPECT_NE(b[2].find("hasta -2147483648 veces"), std::string::npos) << b[2];
}

TEST_F(SeccionesGuiaTextos, CadaSeccionSinCatalogoTieneSusTextosYNingunaClaveSuelta) {
    // The loop runs over the guide's own list of sections, so a section added there is checked
    // without touching this test.
    for (const velmora::Guia::Seccion& sec : velmora::Guia::SECCIONES) {
        SCOPED_TRACE(std::string(sec.clave));
        const std::vector<std::string> b = leer(SeccionesGuia::armar(sec.clave, Valor(), Valor::de({{"class", 1}})));
        EXPECT_FALSE(b.empty());
        for (const std::string& s : b) {
            // Cutting at the first colon removes just the kind that leer put in front; colons
            // inside the sentence stay.
            const std::string texto = s.substr(s.find(':') + 1);
            EXPECT_FALSE(texto.starts_with("g.") || texto.starts_with("lore.") || texto.starts_with("skill."))
                << "a key without its text: " << s;
        }
    }
}

TEST_F(SeccionesGuiaTextos, LosNumerosDeLosFallbacksSeEscribenComoLosLeeElJugador) {
    // Both the catalogue and the player are empty values here, so each number found is a
    // fall-back. The fragments pin the Spanish format: a comma for decimals, as in 0,8, and dots
    // for thousands, as in 150.000.
    auto buscar = [](std::string_view seccion, std::string_view trozo) {
        for (const std::string& s : leer(SeccionesGuia::armar(seccion, Valor(), Valor())))
            if (s.find(trozo) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(buscar("novedades", "perdés un 0,8 % de vida cada 3 segundos"));
    EXPECT_TRUE(buscar("novedades", "5 esencias de bestia y 150.000 zen"));
    EXPECT_TRUE(buscar("novedades", "Podés tener hasta 10 misiones a la vez"));
    EXPECT_TRUE(buscar("party", "hasta 5 jugadores; una invitación espera 30 segundos"));
    EXPECT_TRUE(buscar("clanes", "Con 5.000.000 zen del tesoro"));
    EXPECT_TRUE(buscar("pvp", "pagá desde 80 gemas"));
}

// Catalogue constants at the edges of what a number can say become the
// nearest count the guide can print, never an undefined cast.
TEST(SeccionesGuiaBordes, LasConstantesEnLosBordesSeAcotan) {
    struct Caso {
        const char* json;
        int entera;
    };
    // The cases go past int in several ways: far beyond any integer type, just past 32 bits, and
    // the largest 64-bit value, which rounds up to 2^63 as a double. The last two show that
    // fractions are cut toward zero, so -7.9 gives -7 and not -8. The minimum is written as a
    // subtraction because 2147483648 alone does not fit an int.
    const Caso casos[] = {
        {"2.5e119", 2147483647},
        {"-1.0e300", -2147483647 - 1},
        {"3000000000", 2147483647},
        {"9223372036854775807", 2147483647},
        {"7.9", 7},
        {"-7.9", -7},
    };
    for (const Caso& c : casos) {
        motor::Valor cat = motor::Valor::desde_json(R"({"c": {}})");
        // The value goes through the JSON parser, not a C++ literal, so it has the same type as in
        // a real catalogue.
        cat["c"]["RESET_COST_ZEN"] = motor::Valor::desde_json(c.json);
        cat["c"]["RESET_LEVEL"] = motor::Valor::desde_json(c.json);
        EXPECT_EQ(velmora::SeccionesGuia::constante_entera(cat, "RESET_LEVEL", 0), c.entera) << c.json;
        // 9007199254740992 is 2^53, the limit up to which a double holds every whole number
        // exactly. A cost within it can be turned into a 64-bit count without losing units.
        EXPECT_LE(std::abs(velmora::SeccionesGuia::constante(cat, "RESET_COST_ZEN", 0)), 9007199254740992.0) << c.json;
        EXPECT_FALSE(velmora::SeccionesGuia::camino(cat).vacio()) << c.json;
    }
}

// Every section built from a catalogue whose every constant the guide prints
// is far past an int: each is printed as the nearest count, none is an
// undefined cast (the points a level gave one).
TEST(SeccionesGuiaBordes, CadaSeccionConTodasLasConstantesEnormes) {
    motor::Valor cat = motor::Valor::desde_json(R"({"c": {}})");
    for (const char* k : {"POINTS_PER_LEVEL", "DROP_OWNER_S", "DROP_KEEP_S", "BLESS_FREE_LV", "QUEST_MAX_ACTIVE",
                          "REGEN_S", "PEZ_ESENCIAS", "DEATH_ZEN_PCT", "EQ_GASTE_MUERTE", "PET_VIDA_MUERTE",
                          "RESET_COST_ZEN", "RESET_LEVEL"})
        cat["c"][k] = motor::Valor::desde_json("2.5e119");
    for (const velmora::Guia::Seccion& s : velmora::Guia::SECCIONES) {
        const std::string texto = velmora::SeccionesGuia::armar(s.clave, cat, motor::Valor::nuevo_dic()).a_json();
        EXPECT_FALSE(texto.empty()) << s.clave;
        // The constants are all positive, so the lowest int cannot be a legitimate result. It is
        // what an out-of-range cast commonly leaves.
        EXPECT_EQ(texto.find("-2147483648"), std::string::npos) << s.clave << " printed a wrapped count";
    }
    EXPECT_NE(velmora::SeccionesGuia::inicio(cat).a_json().find("Cada nivel te da 2147483647 puntos"), std::string::npos);
}
