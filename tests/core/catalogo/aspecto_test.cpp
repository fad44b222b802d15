/*
 * Pins down the catalogue of character looks: its option tables, the dotted text form, prices, the
 * choices offered and the body model. A look is an array of 13 row numbers, one per part, and the
 * style in position 0 decides which hairstyle list applies and which parts can be edited. Most
 * tests run a table of cases through one function and compare whole looks, so a value that slips
 * into a neighbouring part also fails. Row numbers are what saved looks and purchase codes
 * contain, so reordering a table breaks these expectations. The last test replaces a shared file
 * lookup and has to put it back.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/catalogo/aspecto.h"

using namespace velmora;
using motor::Valor;
using P = Aspecto::Parte;

namespace {

// Builds an expected look from its first values and leaves the rest at zero, so partes({49, 5}) is
// style 49 with skin 5 and eleven zeros. The list must not be longer than the look.
AppearanceParts partes(std::initializer_list<int> v) {
    AppearanceParts p{};
    std::size_t i = 0;
    for (int x : v) p[i++] = x;
    return p;
}

// The look expected wherever reading falls back to the default: style 49 with every other part at
// row 0.
const AppearanceParts HOMBRE = partes({49});

}  // namespace

TEST(Aspecto, PartsAndTheirLists) {
    struct Caso {
        int parte;
        std::size_t filas;
        std::string_view letra, etiqueta, primera, ultima;
    } casos[] = {
        {P::ESTILO, 51, "e", "Cuerpo", "Cruzado encapuchado", "Persona"},
        {P::PIEL, 6, "p", "Piel y rostro", "Natural", "Pálida"},
        {P::TRAJE, 13, "t", "Ropa", "El de siempre", "Oro"},
        {P::AURA, 16, "a", "Aura", "Sin aura", "Oro"},
        {P::ACCESORIO, 7, "x", "Accesorio", "Ninguno", "Halo"},
        {P::PEINADO, 6, "h", "Peinado", "El suyo", "Cresta"},
        {P::PELO, 12, "c", "Color de pelo", "El suyo", "Fuego"},
        {P::BARBA, 10, "b", "Barba", "Sin barba", "Bigote fino"},
        {P::OJOS, 10, "o", "Color de ojos", "Marrones", "Rojos"},
        {P::CEJAS, 13, "j", "Cejas", "Naturales", "Marcadas"},
        {P::MARCAS, 9, "k", "Marcas", "Ninguna", "Tatuaje vikingo"},
        {P::FORMA_OJOS, 6, "q", "Forma de ojos", "Normales", "Intensos"},
        {P::RASGOS, 6, "r", "Rasgos", "Clásicos", "Nariz ancha"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parte);
        auto l = Aspecto::lista(c.parte);
        // Fatal because front() and back() below need a list that is not empty.
        ASSERT_EQ(l.size(), c.filas);
        EXPECT_EQ(Aspecto::LETRAS[static_cast<std::size_t>(c.parte)], c.letra);
        EXPECT_EQ(Aspecto::NOMBRES_PARTE[static_cast<std::size_t>(c.parte)], c.etiqueta);
        EXPECT_EQ(l.front().n, c.primera);
        EXPECT_EQ(l.back().n, c.ultima);
    }
    // A part number outside 0 to 12 yields the accessories table. Comparing data() shows that it
    // is that very table and not an equal copy.
    EXPECT_EQ(Aspecto::lista(13).data(), Aspecto::ACCESORIOS.data());
    EXPECT_EQ(Aspecto::lista(-1).data(), Aspecto::ACCESORIOS.data());
    // Only the hairstyles depend on the style here: 58 rows for each base body, in separate
    // tables, and the 6 general rows for a whole model such as style 7. Auras keep their 16 rows.
    EXPECT_EQ(Aspecto::lista_para(P::PEINADO, 49).size(), 58u);
    EXPECT_EQ(Aspecto::lista_para(P::PEINADO, 50).data(), Aspecto::PEINADOS_M.data());
    EXPECT_EQ(Aspecto::lista_para(P::PEINADO, 7).size(), 6u);
    EXPECT_EQ(Aspecto::lista_para(P::AURA, 49).size(), 16u);
}

TEST(Aspecto, StyleRows) {
    struct Caso {
        int i;
        std::string_view n;
        bool mujer;
        int g;
        bool oculto;
        std::string_view rc, kit;
    } casos[] = {
        {0, "Cruzado encapuchado", false, 80, false, "", ""},
        {2, "Hechicera de negro", true, 80, false, "#5a3a9a73", ""},
        {11, "Bárbaro", false, 100, false, "", ""},
        {15, "Guardiana solar", true, 200, false, "", ""},
        {23, "Amazona", true, 150, false, "#3d5f9c73", ""},
        {24, "Bailarina", true, 120, true, "", ""},
        {27, "Valquiria dorada", true, 120, true, "#e8c050a8", ""},
        {34, "Arquera de las nieves", true, 100, true, "#cfe2f2c0", ""},
        {35, "Caballero", false, 80, true, "", "caballero"},
        {44, "Señora de la guerra", true, 80, true, "", "guerra"},
        {48, "Monja guerrera", true, 80, true, "", "monje"},
        {49, "Persona", false, 0, false, "", ""},
        {50, "Persona", true, 0, false, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.i);
        const auto& e = Aspecto::ESTILOS[static_cast<std::size_t>(c.i)];
        EXPECT_EQ(e.n, c.n);
        EXPECT_EQ(e.f, c.mujer);
        EXPECT_EQ(e.g, c.g);
        EXPECT_EQ(e.oculto, c.oculto);
        EXPECT_EQ(e.rc, c.rc);
        EXPECT_EQ(e.kit, c.kit);
        EXPECT_EQ(Aspecto::es_mujer(c.i), c.mujer);
    }
    // Colour variants wear the model of the style they vary.
    EXPECT_EQ(Aspecto::ESTILOS[25].m, Aspecto::ESTILOS[2].m);
    EXPECT_EQ(Aspecto::ESTILOS[31].m, Aspecto::ESTILOS[16].m);
    EXPECT_EQ(Aspecto::ESTILOS[32].m, Aspecto::ESTILOS[15].m);
    // Kit looks are on two models, male and female.
    for (int i = 35; i <= 48; ++i)
        EXPECT_EQ(Aspecto::ESTILOS[static_cast<std::size_t>(i)].m, Aspecto::ESTILOS[i % 2 ? 7 : 18].m) << i;
    // A kit name in a style row is a key into the kit table, and an unknown key gives nullptr. A
    // misspelt name would therefore show up here.
    for (const auto& e : Aspecto::ESTILOS)
        if (!e.kit.empty()) {
            EXPECT_NE(Aspecto::kit(e.kit), nullptr) << e.kit;
        }
    EXPECT_TRUE(Aspecto::es_base(49));
    EXPECT_TRUE(Aspecto::es_base(99));   // clamped to 50
    EXPECT_FALSE(Aspecto::es_base(-5));  // clamped to 0
    EXPECT_FALSE(Aspecto::es_mujer(-5));
    EXPECT_EQ(Aspecto::ESTILOS[49].m, "persona_h");
    EXPECT_EQ(Aspecto::ESTILOS[50].m, "persona_m");
    const Aspecto::Kit* k = Aspecto::kit("invocador");
    // Fatal because the checks below dereference the pointer.
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->c, "#3a2a78");
    EXPECT_EQ(k->fx, "motas");
    EXPECT_EQ(k->p[1].modelo, "kit_libro");
    EXPECT_EQ(Aspecto::kit("caballero")->p[1].modelo, "");
    EXPECT_EQ(Aspecto::kit("nadie"), nullptr);
}

TEST(Aspecto, BaseBodyHairstyleLists) {
    const auto& h = Aspecto::PEINADOS_H;
    const auto& m = Aspecto::PEINADOS_M;
    // Same hairstyles, same model by name.
    std::map<std::string_view, std::string_view> modelo_h;
    for (const auto& o : h) modelo_h[o.n] = o.m;
    // Keying by name would merge duplicates, so a size of 58 also proves that no two rows share a
    // name. The name lookups below rely on that.
    EXPECT_EQ(modelo_h.size(), 58u);
    // at() throws on a name missing from the other table, which fails the test just as a different
    // model does.
    for (const auto& o : m) EXPECT_EQ(modelo_h.at(o.n), o.m) << o.n;
    // Samples of the two orders.
    EXPECT_EQ(h[15].n, "Afro");
    EXPECT_EQ(h[44].n, "Ondas largas");
    EXPECT_EQ(m[12].n, "Largo lacio");
    EXPECT_EQ(m[47].n, "Rapado");
    EXPECT_EQ(h[57].n, "Sin pelo");
    EXPECT_EQ(h[57].m, "");
    EXPECT_EQ(m[57].m, "");
    // The one priced row, index 5 in both.
    for (std::size_t i = 0; i < 58; ++i) {
        EXPECT_EQ(h[i].g, i == 5 ? 40 : 0) << i;
        EXPECT_EQ(m[i].g, i == 5 ? 40 : 0) << i;
    }
    // Hidden rows and the rows worn in their place, by name.
    const std::map<std::string_view, std::string_view> sust = {
        {"Largo", "Largo lacio"},          {"Largo rebelde", "Largo suelto"},
        {"Largo salvaje", "Ondas largas"}, {"Melena oriental", "Melena recta"},
        {"Melena rizada", "Melena ondulada"}, {"Melena salvaje", "Ondas salvajes"},
        {"Rizos", "Afro"},                 {"Rizos largos", "Ondas largas"}};
    // The replacement is stored as a row number within the same list. The two lists are ordered
    // differently, so the same hairstyle may carry a different number in each, and the check goes
    // through names.
    for (const auto* l : {&h, &m}) {
        int ocultos = 0;
        for (const auto& o : *l) {
            EXPECT_EQ(o.oculto, sust.count(o.n) == 1) << o.n;
            if (!o.oculto) {
                // -1 marks a row that needs no replacement, which is why the index is only
                // followed for hidden rows.
                EXPECT_EQ(o.sust, -1) << o.n;
                continue;
            }
            ++ocultos;
            ASSERT_GE(o.sust, 0);
            const auto& s = (*l)[static_cast<std::size_t>(o.sust)];
            EXPECT_EQ(s.n, sust.at(o.n)) << o.n;
            // The replacement must itself be visible, so one step is always enough and no chain
            // has to be followed.
            EXPECT_FALSE(s.oculto);
        }
        // 8 hidden rows out of 58 leave the 50 hairstyles that the options test expects for each
        // base body.
        EXPECT_EQ(ocultos, 8);
    }
}

TEST(Aspecto, OptionRowSamples) {
    EXPECT_EQ(Aspecto::PIELES[2].v, "me");
    EXPECT_EQ(Aspecto::PIELES[4].c, "");
    EXPECT_EQ(Aspecto::PIELES[4].v, "af");
    EXPECT_EQ(Aspecto::TRAJES[10].c, "#3a2a60");
    EXPECT_EQ(Aspecto::TRAJES[10].g, 60);
    EXPECT_EQ(Aspecto::AURAS[12].n, "Plata lunar");
    EXPECT_EQ(Aspecto::AURAS[12].g, 60);
    EXPECT_EQ(Aspecto::AURAS[13].c, "#ff60c0");
    EXPECT_EQ(Aspecto::ACCESORIOS[2].h, "Neck");
    EXPECT_TRUE(Aspecto::ACCESORIOS[2].tela);
    EXPECT_FALSE(Aspecto::ACCESORIOS[3].tela);
    EXPECT_EQ(Aspecto::ACCESORIOS[3].h, "LeftArm");
    EXPECT_EQ(Aspecto::PELOS[10].c, "#e8eef8");
    EXPECT_EQ(Aspecto::OJOS[4].t, "brownlight");
    EXPECT_EQ(Aspecto::OJOS[9].g, 30);
    EXPECT_EQ(Aspecto::MARCAS[7].t, "antifaz");
    EXPECT_EQ(Aspecto::FORMAS_OJOS[4].forma, "ojos_caidos");
    EXPECT_EQ(Aspecto::RASGOS[3].forma, "rasgos_cuadrado");
    EXPECT_EQ(Aspecto::BARBAS[0].m, "");
    // Starts at 1 because row 0 is the clean-shaven choice and has no model. The eyebrows have no
    // such empty row, so all of them are checked.
    for (std::size_t i = 1; i < Aspecto::BARBAS.size(); ++i)
        EXPECT_EQ(Aspecto::BARBAS[i].m.substr(0, 6), "barba_");
    for (const auto& c : Aspecto::CEJAS) EXPECT_EQ(c.m.substr(0, 6), "cejas_");
}

// A look text needs 5 to 13 fields; with 4 or 14 the whole text is dropped for the default look.
// Each field yields its leading digits, so "7x" is 7 while "x" and "-3" are 0, and is then clamped
// to the last row: in the 13-field case mark 10 becomes 8. The style must be settled before the
// hairstyle, because 40 is kept under style 49 but becomes 5 under style 7.
TEST(Aspecto, ReadingTheLookString) {
    struct Caso {
        std::string_view ax;
        AppearanceParts esperado;
    } casos[] = {
        {"", HOMBRE},
        {"50", HOMBRE},
        {"50.1.2.3", HOMBRE},                              // fewer than 5 fields
        {"50.1.2.3.4.0.0.0.0.0.0.0.0.0", HOMBRE},          // 14 fields
        {"50.1.2.3.4", partes({50, 1, 2, 3, 4})},
        {"99.1.2.3.4", partes({50, 1, 2, 3, 4})},
        {"49.9.0.0.0", partes({49, 5})},                   // skin clamped
        {"49.0.0.0.0.40", partes({49, 0, 0, 0, 0, 40})},   // base-body hairstyle list
        {"7.0.0.0.0.40", partes({7, 0, 0, 0, 0, 5})},      // whole-model hairstyle list
        {"7x.0.0.0.0", partes({7})},                       // lenient digits
        {"x.3.0.0.0", partes({0, 3})},
        {"12.-3.0.0.0", partes({12})},                     // negative clamps to 0
        {"12.0-3.0.0.0", partes({12})},
        {"12.3-.0.0.0", partes({12, 3})},
        {"..3..", partes({0, 0, 3})},                      // empty fields count
        {"50.1.2.3.4.5.6.7.8.9.10.11.12", partes({50, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 5, 5})},
        {"49.5.0.0.2.0.2.0.0", partes({49, 5, 0, 0, 2, 0, 2})},
        {"49.0.0.99999999999999999999.0", partes({49, 0, 0, 15})},
        {" 14 . 2 .0.0.0", partes({14, 2})},
    };
    for (const auto& c : casos) EXPECT_EQ(Aspecto::leer(c.ax, 1), c.esperado) << "'" << c.ax << "'";
    // The class does not alter the default: 3 and 0 give the same look as class 1 in the table.
    EXPECT_EQ(Aspecto::leer("", 3), HOMBRE);
    EXPECT_EQ(Aspecto::leer("", 0), HOMBRE);
}

TEST(Aspecto, WritingTheLookStringRoundTrips) {
    EXPECT_EQ(Aspecto::texto(partes({50, 1, 2})), "50.1.2.0.0.0.0.0.0.0.0.0.0");
    // An array shorter than 13 is accepted and the parts it lacks are written as zeros.
    const int corto[] = {14, 3};
    EXPECT_EQ(Aspecto::texto(corto), "14.3.0.0.0.0.0.0.0.0.0.0.0");
    EXPECT_EQ(Aspecto::texto(partes({70, -1})), "70.-1.0.0.0.0.0.0.0.0.0.0.0");  // written as it is
    for (auto ax : {"", "50.1.2.3.4", "99.9.99.99.99.99.99.99.99.99.99.99.99", "7.0.0.0.0.40",
                    "49.5.0.0.2.0.2.0.0", "junk", "50.3.12.15.6.57.11.9.9.12.8.5.5"}) {
        // Reading first clamps every part, and only such a look is sure to come back equal. A raw
        // style 70 would be written as 70 but read back as 50.
        AppearanceParts p = Aspecto::leer(ax, 2);
        std::string t = Aspecto::texto(p);
        // 12 dots mean 13 fields, so the full form is written even when the input had five fields
        // or none.
        EXPECT_EQ(std::count(t.begin(), t.end(), '.'), 12) << ax;
        EXPECT_EQ(Aspecto::leer(t, 2), p) << ax;
    }
}

// Three sources are tried in order: a usable "ax" text, then an "ap" text of exactly five fields,
// then the old style of the class. In "ap" the first field is an index among the models of that
// class and the second is the aura, so "0.3.0.0.0" for class 1 gives style 14 with aura 3. A class
// without an old style, such as 9, gets style 49.
TEST(Aspecto, ReadingALookRecord) {
    struct Caso {
        Valor look;
        int clase;
        AppearanceParts esperado;
    } casos[] = {
        {Valor::de({{"ax", "50.1.2.3.4"}, {"ap", "0.3.0.0.0"}}), 1, partes({50, 1, 2, 3, 4})},
        {Valor::de({{"ax", ""}}), 2, partes({2})},  // legacy style of class 2
        {Valor::nuevo_dic(), 7, partes({12})},
        {Valor::nuevo_dic(), 9, HOMBRE},             // no legacy style: 49
        {Valor(), 3, partes({4})},
        {Valor::de({{"ap", "0.3.0.0.0"}}), 1, partes({14, 0, 0, 3})},  // first style of that model
        {Valor::de({{"ap", "1.0.0.0.0"}}), 3, partes({4})},            // a model no style uses
        {Valor::de({{"ap", "9.99.0.0.0"}}), 1, partes({8, 0, 0, 15})}, // index and aura clamped
        {Valor::de({{"ap", "2.3.0.0"}}), 1, partes({0})},              // four fields: legacy style only
        {Valor::de({{"ap", "2.3.0.0.0.0"}}), 1, partes({0})},
        {Valor::de({{"ap", "3.1.0.0.0"}}), 5, partes({12, 0, 0, 1})},  // class 5 index 3 pj_brute
        {Valor::de({{"ax", 49}, {"ap", "0.2.0.0.0"}}), 1, partes({14, 0, 0, 2})},  // ax not a text
    };
    for (const auto& c : casos)
        EXPECT_EQ(Aspecto::de_look(c.look, c.clase), c.esperado) << c.look.a_json() << " clase " << c.clase;
    EXPECT_TRUE(Aspecto::tiene_aspecto(Valor::de({{"ax", "49.0.0.0.0"}})));
    EXPECT_TRUE(Aspecto::tiene_aspecto(Valor::de({{"ap", "0.0.0.0.0"}})));
    // An empty text and a value that is not text both count as absent, so this record has no look
    // although both keys exist.
    EXPECT_FALSE(Aspecto::tiene_aspecto(Valor::de({{"ax", ""}, {"ap", 5}})));
    EXPECT_FALSE(Aspecto::tiene_aspecto(Valor()));
}

// A row outside the table costs 0 and is not clamped: aura 15 costs 80 but aura 16 costs nothing.
// An unknown part is different, since it is priced from the accessories table.
TEST(Aspecto, PricesAndCodes) {
    struct Caso {
        int parte, valor, clase, precio;
    } casos[] = {
        {P::PEINADO, 5, 0, 40}, {P::PEINADO, 20, 0, 0}, {P::PEINADO, 57, 0, 0}, {P::ESTILO, 49, 0, 0},
        {P::ESTILO, 50, 3, 0},  {P::ESTILO, 14, 1, 150}, {P::ESTILO, 15, 0, 200}, {P::ESTILO, 51, 0, 0},
        {P::ESTILO, -1, 0, 0},  {P::AURA, 16, 0, 0},     {P::AURA, 15, 0, 80},    {P::AURA, 0, 0, 0},
        {P::TRAJE, 6, 0, 0},    {P::TRAJE, 7, 0, 50},    {P::TRAJE, 12, 0, 90},   {P::ACCESORIO, 3, 0, 0},
        {P::ACCESORIO, 6, 0, 100}, {P::PELO, 5, 0, 0},   {P::PELO, 11, 0, 40},    {P::OJOS, 5, 0, 0},
        {P::OJOS, 6, 0, 30},    {P::MARCAS, 6, 0, 0},    {P::MARCAS, 8, 0, 30},   {P::BARBA, 9, 0, 0},
        {P::PIEL, 5, 0, 0},     {P::RASGOS, 5, 0, 0},    {13, 4, 0, 80},          // outside: the accessories
    };
    for (const auto& c : casos)
        EXPECT_EQ(Aspecto::precio(c.parte, c.valor, c.clase), c.precio) << c.parte << "/" << c.valor;
    EXPECT_EQ(Aspecto::codigo(P::ESTILO, 14), "e14");
    EXPECT_EQ(Aspecto::codigo(P::PEINADO, 5), "h5");
    EXPECT_EQ(Aspecto::codigo(P::RASGOS, 2), "r2");
    EXPECT_EQ(Aspecto::codigo(P::MARCAS, 8), "k8");
    // Unlike the price, the code has no fallback: a part outside the list has no letter and gives
    // an empty text.
    EXPECT_EQ(Aspecto::codigo(13, 1), "");
}

// The cost adds up the priced options that differ from the old look and are not owned. If that sum
// is 0 but something did change, a flat 10 is charged. With no old look there is no flat charge,
// and every priced option counts: style 14 at 150 plus aura 1 at 30 gives 180.
TEST(Aspecto, CostOfALook) {
    const std::vector<std::string> nada;
    const AppearanceParts viejo = partes({14, 0, 0, 1});
    EXPECT_EQ(Aspecto::costo(viejo, nada, viejo), 0);                              // unchanged
    EXPECT_EQ(Aspecto::costo(partes({14, 2, 3, 1}), nada, viejo), 10);             // only free options
    EXPECT_EQ(Aspecto::costo(partes({14, 0, 0, 15}), nada, viejo), 80);            // aura 15 not owned
    EXPECT_EQ(Aspecto::costo(partes({14, 0, 0, 15}), {"a15"}, viejo), 10);         // owned
    EXPECT_EQ(Aspecto::costo(partes({14, 0, 0, 1}), nada), 180);                   // new character
    EXPECT_EQ(Aspecto::costo(partes({14, 0, 0, 1}), {"e14"}), 30);
    EXPECT_EQ(Aspecto::costo(partes({49, 3, 4, 0, 0, 5}), nada), 40);              // h5 on a base body
    // Owning the hairstyle brings a new character down to 0, not 10, because the flat charge
    // applies only when there is an old look to change.
    EXPECT_EQ(Aspecto::costo(partes({49, 3, 4, 0, 0, 5}), {"h5"}), 0);
    EXPECT_EQ(Aspecto::costo(HOMBRE, nada), 0);
    // The outfit and the accessory are owned, so only 200 + 80 remain, and the flat 10 is not
    // added on top of priced options.
    EXPECT_EQ(Aspecto::costo(partes({15, 0, 12, 15, 6}), {"t12", "x6"}, viejo), 280);  // style 200 + aura 80
    // A style already worn is not charged again; a short old look counts zeros.
    const int corto[] = {14};
    EXPECT_EQ(Aspecto::costo(partes({14, 0, 0, 2}), nada, corto), 30);
    // Entries that are not text, and empty texts, are skipped while the order is kept. A value
    // that is not a list gives no purchases at all.
    EXPECT_EQ(Aspecto::compradas_de(Valor::lista_de({"a15", 3, "", "e14"})), (std::vector<std::string>{"a15", "e14"}));
    EXPECT_TRUE(Aspecto::compradas_de(Valor("a15")).empty());
}

TEST(Aspecto, OptionsAPlayerMayStepThrough) {
    // The free base body of the worn sex comes first, followed by the visible styles of that sex
    // in table order. The current style decides the sex, so 49 and 50 produce lists with nothing
    // in common.
    EXPECT_EQ(Aspecto::opciones(P::ESTILO, 1, 49),
              (std::vector<int>{49, 0, 1, 3, 5, 7, 8, 9, 11, 12, 13, 14, 17, 20, 21, 22}));
    EXPECT_EQ(Aspecto::opciones(P::ESTILO, 4, 50), (std::vector<int>{50, 2, 4, 6, 10, 15, 16, 18, 19, 23}));
    EXPECT_EQ(Aspecto::opciones(P::ESTILO, 1), Aspecto::opciones(P::ESTILO, 1, 49));
    // A hidden style is offered only while it is worn.
    auto con_oculto = Aspecto::opciones(P::ESTILO, 1, 27);
    // Style 27 is a woman's, so the list opens with body 50.
    EXPECT_EQ(con_oculto.front(), 50);
    EXPECT_NE(std::find(con_oculto.begin(), con_oculto.end(), 27), con_oculto.end());
    EXPECT_EQ(std::find(con_oculto.begin(), con_oculto.end(), 28), con_oculto.end());
    // Hidden hairstyles are never offered, not even the current one.
    auto peinados = Aspecto::opciones(P::PEINADO, 1, 49);
    EXPECT_EQ(peinados.size(), 50u);
    // Row 20 of the list for body 49 is "Largo", one of the hidden hairstyles.
    EXPECT_EQ(std::find(peinados.begin(), peinados.end(), 20), peinados.end());
    EXPECT_EQ(Aspecto::opciones(P::PEINADO, 1, 50).size(), 50u);
    EXPECT_EQ(Aspecto::opciones(P::PEINADO, 1, 7), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // With no style given the hairstyles come from the short general list, although the styles
    // above come out as if 49 were worn.
    EXPECT_EQ(Aspecto::opciones(P::PEINADO, 1), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Aspecto::opciones(P::AURA, 1, 49).size(), 16u);
}

TEST(Aspecto, EditablePartsAndNames) {
    for (int parte = 0; parte < 13; ++parte) {
        SCOPED_TRACE(parte);
        // Parts from the beard onwards belong to the face and can be edited only on the base
        // bodies. Body 50 also loses the beard, so style 7 opens parts 0 to 6, style 49 all 13 and
        // style 50 twelve.
        const bool cara = parte >= P::BARBA;
        EXPECT_EQ(Aspecto::parte_libre(parte, 7), !cara);
        EXPECT_TRUE(Aspecto::parte_libre(parte, 49));
        EXPECT_EQ(Aspecto::parte_libre(parte, 50), parte != P::BARBA);
    }
    EXPECT_FALSE(Aspecto::parte_libre(13, 49));
    // The same number names different hairstyles on the two bodies, so a hairstyle number has no
    // meaning without its style.
    EXPECT_EQ(Aspecto::nombre_para(P::PEINADO, 20, 49), "Largo");
    EXPECT_EQ(Aspecto::nombre_para(P::PEINADO, 20, 50), "Corto");
    EXPECT_EQ(Aspecto::nombre_para(P::PEINADO, 20, 3), "Cresta");  // clamped into the short list
    EXPECT_EQ(Aspecto::nombre_para(P::AURA, -4, 3), "Sin aura");
    // The flag alone picks the free body in these two cases: 50 for a woman, 49 for a man.
    EXPECT_EQ(Aspecto::gratis_de(3, true), 50);
    EXPECT_EQ(Aspecto::gratis_de(0, false), 49);
    EXPECT_EQ(Aspecto::por_defecto(6), HOMBRE);
}

TEST(Aspecto, BodyModelOfALook) {
    std::set<std::string> archivos{"models/persona_m_as.glb"};
    Elenco::poner_existencia([&](std::string_view r) { return archivos.count(std::string(r)) > 0; });
    // Skin 5 adds the suffix "_as", and the variant is used only if its file exists; otherwise the
    // plain body model is returned, as for skin 2 below.
    EXPECT_EQ(Aspecto::modelo(partes({50, 5})), "persona_m_as");
    EXPECT_EQ(Aspecto::modelo(partes({50, 2})), "persona_m");     // no "me" file
    EXPECT_EQ(Aspecto::modelo(partes({50, 0})), "persona_m");     // no variant
    EXPECT_EQ(Aspecto::modelo(partes({2, 5})), "pj_arissa");      // whole models take no variant
    EXPECT_EQ(Aspecto::modelo(partes({99, 5})), "persona_m_as");  // style clamped
    EXPECT_EQ(Aspecto::modelo(partes({50, 40})), "persona_m_as"); // skin clamped
    // The lookup is shared state, so it is cleared before the set it refers to goes out of scope;
    // a later call would otherwise read a destroyed object.
    Elenco::poner_existencia({});
}
