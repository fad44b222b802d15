/*
 * Checks the text table and the static helpers that turn numbers, durations, item names and server
 * messages into the strings the player reads. A table is loaded from datos/textos.json through a
 * LectorRecursos; most tests write their own small JSON into a temporary folder, and the last one
 * loads the project's real file. Lookups go through t(), or through the static texto(), which uses
 * the table registered in the running tree if there is one. sistema() builds on the same lookups
 * to compose whole message lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <mutex>

#include "apoyo/captura_log.h"
#include "apoyo/carpeta_temporal.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"

using namespace velmora;
using motor::Valor;

namespace {

// One temporary folder serves the whole run, and each call writes into a new subfolder (t0, t1,
// ...), so tables alive at the same time do not overwrite each other.
LectorRecursos lector_de(const std::string& json) {
    static CarpetaTemporal* carpeta = nullptr;
    static int n = 0;
    if (!carpeta) carpeta = new CarpetaTemporal("textos");
    std::string sub = "t";
    sub += std::to_string(n++);
    carpeta->escribir(sub + "/datos/textos.json", json);
    return LectorRecursos::de_carpeta(*carpeta / sub);
}

Textos con_tabla(const std::string& json, const std::string& idioma = "es") { return Textos(idioma, lector_de(json)); }

}  // namespace

TEST(Textos, LookupFillsPlaceholdersOrFallsBack) {
    Textos tx = con_tabla(R"({"err.too_fast": "Esperá {n} s", "hola": "Hola {a} y {a}, {b}",
                             "vacio": "", "num": 7})");
    struct Caso {
        std::string clave;
        Valor vars;
        std::string respaldo;
        std::string esperado;
    };
    // Values are filled in one entry at a time over the text so far. With a = "{b}" first, the
    // later b replaces it too; with b first, the inserted "{b}" stays. Whole reals lose their
    // decimals: 12.0 gives "12".
    const Caso casos[] = {
        {"err.too_fast", Valor::de({{"n", 3}}), "", "Esperá 3 s"},
        {"err.too_fast", Valor::de({{"n", 12.0}}), "", "Esperá 12 s"},
        {"err.too_fast", Valor::de({{"n", 12.5}}), "", "Esperá 12.5 s"},
        {"err.too_fast", Valor::de({{"n", -4.0}}), "", "Esperá -4 s"},
        {"err.too_fast", Valor(), "", "Esperá {n} s"},          // no value: the placeholder stays
        {"hola", Valor::de({{"a", "Ana"}}), "", "Hola Ana y Ana, {b}"},
        {"hola", Valor::de({{"a", "{b}"}, {"b", "X"}}), "", "Hola X y X, X"},  // entries in their order
        {"hola", Valor::de({{"b", "X"}, {"a", "{b}"}}), "", "Hola {b} y {b}, X"},
        {"falta", Valor(), "", "falta"},                           // no fallback: the key
        {"falta", Valor::de({{"t", "oro"}}), "Sin {t}", "Sin oro"},  // the fallback, filled
        {"vacio", Valor(), "respaldo", ""},                        // a key present with an empty text
        {"num", Valor(), "", "7"},                                 // non-text values as text
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave + " -> " + c.esperado);
        EXPECT_EQ(tx.t(c.clave, c.vars, c.respaldo), c.esperado);
    }
    // Code without a table of its own reads the running tree's the same way.
    {
        // The inner scope ends the tree, and with it the registered table, which the check for a
        // null uno() below depends on.
        motor::Arbol arbol;
        arbol.registrar_global("Textos",
                               std::make_unique<Textos>("es", lector_de(R"({"hola": "Hola {a} y {a}, {b}"})")));
        EXPECT_EQ(Textos::texto("hola", Valor::de({{"a", "Ana"}})), "Hola Ana y Ana, {b}");
        EXPECT_EQ(Textos::texto("falta", Valor::de({{"t", "oro"}}), "Sin {t}"), "Sin oro");
        EXPECT_EQ(Textos::texto("falta"), "falta");
    }
    // Without a running table: the fallback, else the key, filled as well.
    ASSERT_EQ(Textos::uno(), nullptr);
    EXPECT_EQ(Textos::texto("hola", Valor::de({{"a", "Ana"}}), "Hola {a}"), "Hola Ana");
    // When the key itself is the last resort, its placeholders are filled as well.
    EXPECT_EQ(Textos::texto("err.{n}", Valor::de({{"n", 3}})), "err.3");
    EXPECT_EQ(Textos::texto("falta"), "falta");
    EXPECT_TRUE(tx.hay("hola"));
    EXPECT_FALSE(tx.hay("falta"));
}

TEST(Textos, TextsByLanguageTakeSpanishWhenTheLanguageHasNone) {
    const std::string json = R"({"a": {"es": "Hola", "en": "Hello", "pt": "Olá"}, "b": {"es": "Sólo"}, "c": "Igual"})";
    Textos en = con_tabla(json, "en");
    Textos pt = con_tabla(json, "pt");
    Textos es = con_tabla(json, "es");
    EXPECT_EQ(en.t("a"), "Hello");
    EXPECT_EQ(pt.t("a"), "Olá");
    EXPECT_EQ(es.t("a"), "Hola");
    // "b" has no English text, so the Spanish one is used; "c" is a plain string and serves all
    // languages.
    EXPECT_EQ(en.t("b"), "Sólo");
    EXPECT_EQ(pt.t("c"), "Igual");
}

TEST(Textos, MissingTableWarnsAndGivesFallbacks) {
    CarpetaTemporal vacia("sintextos");
    prueba::CapturaLog avisos(motor::NivelLog::AVISO);
    Textos tx("es", LectorRecursos::de_carpeta(vacia.ruta()));
    EXPECT_EQ(avisos.lineas(), (std::vector<std::string>{"[textos] no está datos/textos.json"}));
    EXPECT_EQ(tx.t("err.red", {}, "Sin conexión"), "Sin conexión");
    EXPECT_EQ(tx.t("err.red"), "err.red");
}

// A corrupt table is as loud as a missing one: one line naming the file.
TEST(Textos, TableThatIsNoObjectIsEmptyWithOneLine) {
    // Valid JSON of the wrong type, broken JSON, an empty file and very deep nesting must all end
    // the same way: no entries and a single warning.
    for (const char* json : {"[1, 2]", "{roto", "\"texto\"", "", "[[[[[[[[[[[[[[[[[[[["}) {
        prueba::CapturaLog avisos(motor::NivelLog::AVISO);
        Textos tx = con_tabla(json);
        EXPECT_EQ(tx.tam(), 0u);
        ASSERT_EQ(avisos.lineas().size(), 1u) << json;
        // Just the start of the line is compared, so the wording after the file name is free to
        // change.
        EXPECT_EQ(avisos.contar_prefijo("[textos] no se pudo leer datos/textos.json"), 1) << json;
    }
}

TEST(Textos, Miles) {
    // -999 checks that the sign is not counted as a digit, which would give "-.999". INT64_MIN has
    // no positive counterpart in 64 bits, so simply negating it would overflow.
    const std::pair<std::int64_t, const char*> casos[] = {
        {0, "0"}, {999, "999"}, {1000, "1.000"}, {-1000, "-1.000"}, {100000, "100.000"},
        {1234567, "1.234.567"}, {-999, "-999"}, {INT64_MIN, "-9.223.372.036.854.775.808"},
    };
    for (auto [n, s] : casos) EXPECT_EQ(Textos::miles(n), s) << n;
}

// Chances and catalogue numbers as the player reads them, in every panel alike.
TEST(Textos, ConComa) {
    const struct {
        double v;
        const char* texto;
    } casos[] = {
        {12.5, "12,5"},
        {10.0, "10"},
        {0.8, "0,8"},
        {0.1 + 0.2, "0,3"},
        {1234567.0, "1234567"},
        {12.3456789, "12,35"},
        {-2.25, "-2,25"},
        {1e20, "100000000000000000000"},
        {1e-7, "0"},
        {-1e-7, "0"},
        {std::nan(""), "0"},
        {HUGE_VAL, "0"},
    };
    for (const auto& c : casos) EXPECT_EQ(Textos::con_coma(c.v), c.texto) << c.v;
}

TEST(Textos, NombreDeObjeto) {
    EXPECT_EQ(Textos::nombre_objeto("Espada larga", false), "Espada larga");
    // The prefix depends on the flag alone, and the level is shown only when it is above zero.
    EXPECT_EQ(Textos::nombre_objeto("Espada larga", true, 9), "Excelente Espada larga +9");
    EXPECT_EQ(Textos::nombre_objeto("Arco", false, 0), "Arco");
    EXPECT_EQ(Textos::nombre_objeto("Arco", false, -2), "Arco");
}

TEST(Textos, Duracion) {
    // Below an hour, minutes round up: 61 s gives 2 min and 3599 s gives 60 min. From an hour on,
    // leftover seconds are dropped, so 3725 s is 1 h 02 min, and hours run past 24 without turning
    // into days.
    const std::pair<std::int64_t, const char*> casos[] = {
        {-5, "0 s"}, {0, "0 s"}, {59, "59 s"}, {60, "1 min"}, {61, "2 min"}, {3599, "60 min"},
        {3600, "1 h 00 min"}, {3725, "1 h 02 min"}, {90000, "25 h 00 min"},
    };
    for (auto [n, s] : casos) EXPECT_EQ(Textos::duracion(n), s) << n;
}

TEST(Textos, HoraIsTheLocalClock) {
    std::time_t t = 1700000000;
    std::tm local{};
    localtime_r(&t, &local);
    // The expected value comes from localtime_r, so the test passes in any time zone.
    EXPECT_EQ(Textos::hora(t), motor::fmt("%02d:%02d", local.tm_hour, local.tm_min));
}

TEST(Textos, SystemLines) {
    Textos tx = con_tabla(R"({
        "chat.announce": "Anuncio: {t}",
        "ev.siege.winners": "Ganadores de {ev}: {w}",
        "ev.siege": "el asedio",
        "ev.evolved": "{n} evolucionó a {t}",
        "evo.knight.2": "Caballero de Sangre",
        "evo.archer.1": "Cazadora",
        "ev.clan_mission": "{cn}: misión {mi} en {map} ({z} zen) {m}",
        "cmis.hunt": "Cacería"
    })");
    struct Caso {
        const char* json;
        const char* esperado;
    };
    // A "text" field wins over the key. "ev" and "mi" are looked up as ev.siege and cmis.hunt, "w"
    // becomes a numbered list, and "z" gets thousands separators. "c" and "e" together pick the
    // evolution name: 3 and 1 read evo.archer.1, while e = 0 gives an empty name. A key missing
    // from the table is shown as it is.
    const Caso casos[] = {
        {R"({"text": "Reinicio en 5 min", "key": "ev.evolved", "n": "x"})", "Anuncio: Reinicio en 5 min"},
        {R"({"key": "ev.siege.winners", "ev": "siege", "n": "fuera",
             "w": [{"p": 1, "n": "Ana", "s": 120}, {"p": 2, "n": "Leo", "s": 80.0}]})",
         "Ganadores de el asedio: 1. Ana (120)  2. Leo (80)"},
        {R"({"key": "ev.evolved", "n": "Ana", "c": 3, "e": 0})", "Ana evolucionó a "},
        {R"({"key": "ev.evolved", "n": "Ana", "c": 3, "e": 1})", "Ana evolucionó a Cazadora"},
        {R"({"key": "ev.evolved", "n": "Ana", "c": 9, "e": 2})", "Ana evolucionó a Caballero de Sangre"},
        {R"({"key": "ev.clan_mission", "cn": "Lobos", "mi": "hunt", "map": "torre_9", "z": 1234567})",
         "Lobos: misión Cacería en torre_9 (1.234.567 zen) "},
        {R"({"key": "ev.sin_texto", "n": "Ana"})", "ev.sin_texto"},
    };
    for (const Caso& c : casos) {
        bool ok = false;
        // Parsed from JSON text, so that numbers and lists arrive as a message would bring them.
        Valor d = Valor::desde_json(c.json, &ok);
        ASSERT_TRUE(ok) << c.json;
        EXPECT_EQ(tx.sistema(d), c.esperado) << c.json;
    }
    // Until this function is set, map ids appear unchanged, as torre_9 does above.
    tx.poner_nombre_mapa([](const std::string& id) { return "<" + id + ">"; });
    // Absent fields differ: cn, mi and z keep their placeholders, while a missing m became empty
    // in the earlier clan mission case.
    EXPECT_EQ(tx.sistema(Valor::de({{"key", "ev.clan_mission"}, {"map", "derivud"}, {"m", "ya"}})),
              "{cn}: misión {mi} en <derivud> ({z} zen) ya");
}

TEST(Textos, BannerLines) {
    // The near misses matter most: ev.evolved_x shows that ev.evolved is not matched as a prefix,
    // and the bare ev.clan_ is not enough for a banner.
    const std::pair<const char*, bool> casos[] = {
        {"ev.siege.start", true},      {"ev.start", true},          {"ev.ranking.winners", true},
        {"ev.evolved", true},          {"ev.evolved_x", false},     {"ev.boss_killed", true},
        {"ev.clan_war_won", true},     {"ev.clan_war_lost", false}, {"ev.party_leader", true},
        {"ev.party_left", false},      {"ev.comp_reri_oath", true}, {"chat.algo", false},
        {"ev.clan_", false},           {"", false},
    };
    for (auto [k, grande] : casos) EXPECT_EQ(Textos::es_grande(Valor::de({{"key", k}})), grande) << k;
    // A free-text announcement has no key and still gets the banner.
    EXPECT_TRUE(Textos::es_grande(Valor::de({{"text", "x"}})));
}

TEST(Textos, ProjectTableLoadsInEveryLanguage) {
    for (const char* idioma : {"es", "en", "pt"}) {
        prueba::CapturaLog avisos(motor::NivelLog::AVISO);
        // Reads the game's real resource folder, located relative to the fixtures, so removing one
        // of these keys from the shipped table or breaking its JSON fails here.
        Textos tx(idioma, LectorRecursos::de_carpeta(std::string(VELMORA_FIXTURES) + "/../../res"));
        EXPECT_TRUE(avisos.lineas().empty()) << idioma;
        EXPECT_TRUE(tx.hay("err.red")) << idioma;
        EXPECT_TRUE(tx.hay("chat.announce")) << idioma;
    }
    Textos es("es", LectorRecursos::de_carpeta(std::string(VELMORA_FIXTURES) + "/../../res"));
    EXPECT_EQ(es.t("err.red"), "Sin conexión");
}
