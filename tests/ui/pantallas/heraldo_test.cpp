// The events herald on the recording canvas: the order of the events, the
// countdowns on the server's clock, the enter button by type and state, the
// leaders and lucky maps of a running event, and its three signals.
#include "ui/pantallas/heraldo.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/textos.h"
#include "motor/base/cifras.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Heraldo;
using velmora::Textos;

namespace {

constexpr std::int64_t T = 1'800'000'000;  // the device's clock, s

class HeraldoTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.usar_grabador();
        // The lambda reads the fixture's field on each call, so a test moves time forward just by
        // adding to it.
        h.reloj = [this] { return reloj; };
        h.textos = &tx;
        h.entrar_pedido.conectar([this](const std::string& c) { entradas.push_back(c); });
        // Opening comes after the clock, the texts and the entry signal are connected. It leaves
        // the panel waiting for an answer, the state the first test starts from.
        h.abrir_con("7");
    }
    // Each call draws the panel again, so the text reflects the state at that moment and not an
    // earlier drawing.
    std::string dibujado() { return prueba::textos_de(prueba::dibujar_en(h)); }
    bool hay(const std::string& t) { return dibujado().find(t) != std::string::npos; }

    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    // Only the coliseo event has texts, which leaves the other codes to show what happens without
    // them. The table is declared before the panel that points to it, so it is destroyed after it.
    Textos tx{"es", prueba::tabla_de_textos(R"({"ev.coliseo": "Arena del Coliseo",
                              "ev.coliseo.d": "En {map} desde el nivel {lv} por {z} zen"})")};
    Heraldo h;
    std::int64_t reloj = T;
    std::vector<std::string> entradas;
};

Valor ev(std::initializer_list<std::pair<std::string_view, Valor>> p) { return Valor::de(p); }

TEST_F(HeraldoTest, EsperaHastaLaRespuestaYLuegoOrdenaPorEnCursoYProximo) {
    EXPECT_TRUE(h.cargando());
    EXPECT_TRUE(hay("Preguntando…"));
    h.poner(Valor::de({{"now", T},
                       {"events", Valor::lista_de({ev({{"code", "b"}, {"next", T + 50}}),
                                                   ev({{"code", "a"}, {"active", 1}, {"end", T + 10}}),
                                                   ev({{"code", "c"}, {"next", T + 20}}),
                                                   ev({{"code", "d"}, {"active", 2}})})}}));
    EXPECT_FALSE(h.cargando());
    std::string orden;
    for (std::size_t i = 0; i < h.eventos().tam(); i++) orden += h.eventos().en(i).texto("code");
    // Running events go first, and d, which has no end, stands before a, which ends at T + 10. The
    // waiting ones follow by start: c at T + 20, then b at T + 50. An "active" of 2 counts as
    // running just like 1.
    EXPECT_EQ(orden, "dacb");
    // A field of the wrong type empties the list instead of keeping the previous events, and the
    // panel says there are none.
    h.poner(Valor::de({{"events", "no es una lista"}}));
    EXPECT_EQ(h.eventos().tam(), 0u);
    EXPECT_TRUE(hay("No hay eventos"));
}

TEST_F(HeraldoTest, LineaDeTiempoEnElRelojDelServidor) {
    struct Caso {
        Valor ev;
        std::int64_t ahora;
        std::string linea;
    };
    // The switch to hours depends on the seconds: 3570 is 59.5 minutes and reads as 60 min, while
    // 3600 already reads as 1 h 00 min. An end that has passed stays at 0 s and never turns
    // negative.
    const Caso casos[] = {
        {ev({{"next", T + 5400}}), T, Textos::hora(T + 5400) + "  ·  en 1 h 30 min"},
        {ev({{"next", T + 3570}}), T, Textos::hora(T + 3570) + "  ·  en 60 min"},
        {ev({{"next", T + 3600}}), T, Textos::hora(T + 3600) + "  ·  en 1 h 00 min"},
        {ev({{"active", 1}, {"end", T - 30}}), T, "¡En curso! Termina en 0 s"},
        {ev({{"active", 1}, {"end", T + 45}}), T, "¡En curso! Termina en 45 s"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Heraldo::linea_tiempo(c.ev, c.ahora), c.linea) << c.ev.a_json();

    // The server's clock runs on the device's from the answer; without `now`, the device's.
    h.poner(Valor::de({{"now", T - 100}, {"events", Valor::lista_de({ev({{"code", "x"}, {"next", T}}) })}}));
    reloj += 40;
    EXPECT_EQ(h.ahora_srv(), T - 60);
    EXPECT_TRUE(hay("en 1 min"));
    h.poner(Valor::de({{"events", Valor::nueva_lista()}}));
    EXPECT_EQ(h.ahora_srv(), reloj);
}

// Times at the 64-bit edges: the line reads a clamped time and a saturated
// wait, and the herald's clock from `now` = 2^63 - 1 stops at year 9999.
TEST_F(HeraldoTest, TiemposEnLosBordesDeSesentaYCuatroBits) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max(),
                           MIN = std::numeric_limits<std::int64_t>::min();
    struct Caso {
        Valor ev;
        std::int64_t ahora;
        std::string linea;
    };
    // A time below zero is taken as 0. Subtracting the lowest 64-bit value would overflow, so the
    // wait stops at the maximum: 9223372036854775807 s is 2562047788015215 h with 1807 s left
    // over, written as 30 min.
    const Caso casos[] = {
        {ev({{"next", MIN}}), T, Textos::hora(0) + "  ·  en 0 s"},
        {ev({{"next", MAX}}), MIN, Textos::hora(motor::MAX_HORA_S) + "  ·  en " + Textos::duracion(MAX)},
        {ev({{"active", 1}, {"end", MIN}}), T, "¡En curso! Termina en 0 s"},
        {ev({{"active", 1}, {"end", MAX}}), MIN, "¡En curso! Termina en 2562047788015215 h 30 min"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Heraldo::linea_tiempo(c.ev, c.ahora), c.linea) << c.ev.a_json();

    h.poner(Valor::de({{"now", MAX}, {"events", Valor::lista_de({ev({{"code", "x"}, {"next", MIN}})})}}));
    // The limit applies to the "now" that was received, and the clock keeps running from there,
    // which is why 40 s later it reads 40 past the maximum.
    reloj += 40;
    EXPECT_EQ(h.ahora_srv(), motor::MAX_HORA_S + 40);
    EXPECT_TRUE(hay("en 0 s"));
    h.poner(Valor::de({{"now", MIN}, {"events", Valor::nueva_lista()}}));
    EXPECT_EQ(h.ahora_srv(), 0);
}

TEST_F(HeraldoTest, ElBotonDeEntradaSegunTipoYEstado) {
    struct Caso {
        Valor ev;
        std::string texto;
        bool activo;
    };
    // For an arena, "open" 0 closes the entry even while the event runs. A clan war ignores the
    // price in its label, and an event with no "active" field counts as not running.
    const Caso casos[] = {
        {ev({{"type", "arena"}, {"active", 1}, {"entry_zen", 100000}}), "Entrar (100.000 zen)", true},
        {ev({{"type", "arena"}, {"active", 1}, {"open", 0}}), "Cerrado", false},
        {ev({{"type", "arena"}, {"active", 0}}), "Todavía no", false},
        {ev({{"type", "clanwar"}, {"active", 1}, {"clan", 1}, {"entry_zen", 5}}), "Entrar con mi clan", true},
        {ev({{"type", "clanwar"}}), "Todavía no", false},
    };
    for (const Caso& c : casos) {
        // The flag starts as the opposite of the expected value, so a call that left it untouched
        // would fail the check.
        bool activo = !c.activo;
        EXPECT_EQ(Heraldo::texto_entrar(c.ev, &activo), c.texto);
        EXPECT_EQ(activo, c.activo) << c.texto;
    }
    // An invasion never shows one, with or without the toggles.
    h.poner(Valor::de({{"events", Valor::lista_de({ev({{"code", "inv"}, {"type", "invasion"}, {"active", 1}})})}}));
    // The toggle setting controls only the "Avisarme" button; an invasion has no entry button in
    // either case.
    for (bool toggles : {false, true}) {
        h.avisos_disp = toggles;
        const std::string t = dibujado();
        EXPECT_EQ(t.find("Entrar"), std::string::npos);
        EXPECT_EQ(t.find("Cerrado"), std::string::npos);
        EXPECT_EQ(t.find("Avisarme") != std::string::npos, toggles);
    }
}

TEST_F(HeraldoTest, NombreDescripcionLideresYMapasDeLaSuerte) {
    // Five leaders are given and the line stops at the third, so Pia, the fourth, must not appear.
    Valor top = Valor::lista_de({ev({{"n", "Kaelen"}, {"s", 42}}), ev({{"n", "Nimue"}, {"s", 31}}),
                                 ev({{"n", "Oren"}, {"s", 9}}), ev({{"n", "Pia"}, {"s", 3}}),
                                 ev({{"n", "Quin"}, {"s", 1}})});
    // The first map has a name in the table and the second has none. An unnamed map keeps its raw
    // id, isla_rara, unlike an unnamed event code, which is turned into readable words.
    Valor lucky = Valor::lista_de({ev({{"map", "karsh"}, {"n", "x2"}}), ev({{"map", "isla_rara"}, {"n", "x3"}})});
    h.poner(Valor::de(
        {{"now", T},
         {"events", Valor::lista_de({ev({{"code", "coliseo"}, {"type", "arena"}, {"active", 1}, {"end", T + 600},
                                        {"maps", Valor::lista_de({"coliseo"})}, {"min_level", 30},
                                        {"entry_zen", 100000}, {"top", top}, {"lucky", lucky}}),
                                     ev({{"code", "hora_feliz"}, {"next", T + 60}})})}}));
    const std::string t = dibujado();
    EXPECT_NE(t.find("Arena del Coliseo|"), std::string::npos);
    EXPECT_NE(t.find("Hora Feliz|"), std::string::npos) << "a code without a name reads as its readable form";
    EXPECT_NE(t.find("En Coliseo desde el nivel 30 por 100.000 zen"), std::string::npos);
    EXPECT_NE(t.find("ev.hora_feliz.d"), std::string::npos) << "a description without text shows its key";
    EXPECT_NE(t.find("1. Kaelen (42)  2. Nimue (31)  3. Oren (9) · Karsh: x2 · isla_rara: x3"), std::string::npos);
    EXPECT_EQ(t.find("Pia"), std::string::npos);
    const auto* nombre = prueba::dibujar_en(h).buscar_texto("Arena del Coliseo");
    ASSERT_NE(nombre, nullptr);
    // The colour is rebuilt from its three components so that the alpha used for drawing does not
    // take part in the comparison.
    EXPECT_EQ(motor::Color(nombre->color.r, nombre->color.g, nombre->color.b), Heraldo::ORO);
}

TEST_F(HeraldoTest, EntrarUnaSolaVezHastaLaRespuestaYLasOtrasSenales) {
    h.poner(Valor::de(
        {{"now", T},
         {"events", Valor::lista_de({ev({{"code", "coliseo"}, {"type", "arena"}, {"active", 1}, {"end", T + 600}})})}}));
    std::vector<std::string> oidos;
    std::vector<std::pair<std::string, bool>> avisos;
    h.escuchar_pedido.conectar([&](const std::string& c) { oidos.push_back(c); });
    h.avisar_pedido.conectar([&](const std::string& c, bool si) { avisos.emplace_back(c, si); });
    // The first press sends the signal and locks the button until entrada_lista is called. Opening
    // the lock sends nothing by itself; the second entry comes from the press after it.
    ASSERT_TRUE(prueba::pulsar(h, "entrar", "coliseo"));
    EXPECT_TRUE(h.entrando());
    EXPECT_FALSE(prueba::pulsar(h, "entrar", "coliseo")) << "inert while the entry is out";
    EXPECT_EQ(entradas, std::vector<std::string>{"coliseo"});
    h.entrada_lista();
    EXPECT_TRUE(prueba::pulsar(h, "entrar", "coliseo"));
    EXPECT_EQ(entradas.size(), 2u);
    ASSERT_TRUE(prueba::pulsar(h, "escuchar", "coliseo"));
    EXPECT_EQ(oidos, std::vector<std::string>{"coliseo"});
    // The notice button is drawn only with this setting on, so it has to be set before pressing.
    h.avisos_disp = true;
    ASSERT_TRUE(prueba::pulsar(h, "avisar", "coliseo"));
    EXPECT_TRUE(hay("✔ Te aviso"));
    ASSERT_TRUE(prueba::pulsar(h, "avisar", "coliseo"));
    // Each press flips the state and sends the new value, first true and then false. Unlike the
    // entry, it waits for no answer in between.
    EXPECT_EQ(avisos, (std::vector<std::pair<std::string, bool>>{{"coliseo", true}, {"coliseo", false}}));
}

}  // namespace
