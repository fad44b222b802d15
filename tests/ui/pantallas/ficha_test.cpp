// The character sheet on the recording canvas: the sample player's head, PK
// and reset lines, the point buttons by the points left, the reset's two
// presses, the reset check's cases, the killer lines and the PK switch.
#include "ui/pantallas/ficha.h"

#include <gtest/gtest.h>

#include "motor/plataforma/teclas.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "world/mundo/muestras.h"

using motor::Valor;
using velmora::Ficha;

namespace {

// As the drawn texts are joined with "|", a piece ending in a bar also checks that the text stops
// there: "1 reset|" does not match "1 resets".
bool tiene(const std::string& todo, const std::string& pieza) { return todo.find(pieza) != std::string::npos; }

// The sheet changes nothing by itself: each button emits a request, and the fixture writes them
// all into one list so that tests can check their order as well as their content.
class FichaTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.usar_grabador();
        // The attribute and the amount are joined, so ten points for "vit" read as "vit10".
        f.subir_pedido.conectar([this](const std::string& k, int n) { pedidos.push_back(k + std::to_string(n)); });
        f.auto_pedido.conectar([this] { pedidos.push_back("auto"); });
        f.reset_pedido.conectar([this] { pedidos.push_back("reset"); });
        f.pk_modo_pedido.conectar([this](bool on) { pedidos.push_back(on ? "pk_on" : "pk_off"); });
        f.pk_limpiar_pedido.conectar([this] { pedidos.push_back("limpiar"); });
        f.cerrar_pedido.conectar([this] { pedidos.push_back("cerrar"); });
    }
    // The size can be given because the sheet leaves blocks out when the window is short.
    std::string textos(glm::vec2 tam = {1920, 1080}) { return prueba::textos_de(prueba::dibujar_en(f, tam)); }
    bool pulsar(const std::string& accion, const Valor& dato = {}) { return prueba::pulsar(f, accion, dato); }
    // Starts from the sample player and replaces whole top-level entries: giving "pkx" would drop
    // all of its sample contents, not merge with them.
    Valor con(std::initializer_list<std::pair<const char*, Valor>> cambios) {
        Valor me = velmora::Muestras::yo();
        for (const auto& [k, v] : cambios) me[k] = v;
        return me;
    }

    // Built before the sheet and destroyed after it, so both are in place for as long as the sheet
    // exists.
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Ficha f;
    std::vector<std::string> pedidos;
};

}  // namespace

TEST_F(FichaTest, ElJugadorDePrueba) {
    f.mostrar(velmora::Muestras::yo());
    // Showing the sheet plays its opening sound; the check at the end of this test finds the click
    // of the last press instead.
    EXPECT_EQ(sonidos.oidos.back(), (std::pair<std::string, double>{"abrir", 0.7}));
    const std::string t = textos();
    EXPECT_TRUE(tiene(t, "Caballero · nivel 80 · 2 resets"));
    EXPECT_TRUE(tiene(t, "47 puntos para repartir"));
    EXPECT_TRUE(tiene(t, "42.0% para el nivel 81"));
    EXPECT_TRUE(tiene(t, "Asesino · 4 muertes"));
    EXPECT_TRUE(tiene(t, "Limpiar el nombre · 120.000 zen"));
    // All that is missing is listed on one line, in a fixed order: level, zen, then the name. The
    // sample player is short on all three, with level 80 of 400 and 1.284.500 zen of 3.000.000.
    EXPECT_TRUE(tiene(t, "Te falta: nivel 400 (tenés 80), 3.000.000 zen, limpiar el nombre"));
    EXPECT_TRUE(tiene(t, "1.284.500 zen"));
    EXPECT_TRUE(tiene(t, "+420 tuyos"));
    EXPECT_TRUE(tiene(t, "0.78 s"));
    EXPECT_TRUE(tiene(t, "486 – 712"));
    // With something missing the reset cannot even be asked for, so its first button has no entry.
    EXPECT_FALSE(prueba::entrada(f.botones(), "preguntar_reset"));
    // The sample player has PK mode switched on, so the switch asks for the opposite, "pk_off".
    ASSERT_TRUE(pulsar("pk_modo"));
    ASSERT_TRUE(pulsar("pk_limpiar"));
    ASSERT_TRUE(pulsar("sube", Valor::de({{"k", "vit"}, {"n", 10}})));
    ASSERT_TRUE(pulsar("auto"));
    EXPECT_EQ(pedidos, (std::vector<std::string>{"pk_off", "limpiar", "vit10", "auto"}));
    EXPECT_EQ(sonidos.oidos.back(), (std::pair<std::string, double>{"clic", 0.6}));
}

TEST_F(FichaTest, LosBotonesDePuntosSegunLoQueQueda) {
    // The counts sit on both sides of each limit: one point enables the single button, ten enable
    // the button for ten, and 9 must not. The head also changes its wording at 0 and at 1.
    struct Caso {
        int puntos;
        bool uno, diez;
        const char* cabeza;
    } casos[] = {{0, false, false, "Sin puntos"},
                 {1, true, false, "1 punto para repartir"},
                 {9, true, false, "9 puntos para repartir"},
                 {10, true, true, "10 puntos para repartir"}};
    for (const Caso& c : casos) {
        f.mostrar(con({{"points", c.puntos}}));
        EXPECT_TRUE(tiene(textos(), c.cabeza)) << c.puntos;
        // A disabled button has no entry, so a null result means it cannot be pressed. The amounts
        // are tried on two different attributes, and "auto" follows the same rule as the single
        // point.
        EXPECT_EQ(prueba::entrada(f.botones(), "sube", Valor::de({{"k", "str"}, {"n", 1}})) != nullptr, c.uno);
        EXPECT_EQ(prueba::entrada(f.botones(), "sube", Valor::de({{"k", "ene"}, {"n", 10}})) != nullptr, c.diez);
        EXPECT_EQ(prueba::entrada(f.botones(), "auto") != nullptr, c.uno);
    }
}

TEST_F(FichaTest, LoQueLeFaltaAlReset) {
    // The demands shared by the cases below. A value that equals the demand is enough, as level
    // 400 shows; 399 and 999 each fall one short.
    const Valor rst = Valor::de({{"lv", 400}, {"zen", 1000}});
    // An empty result means there is nothing to report, which includes a player with no reset
    // record or an empty one. "pk" at 2 asks for a cleaned name while 1 does not, and only an
    // explicit "safe" of 0 counts as being outside a city, since leaving the key out passes.
    struct Caso {
        Valor me;
        const char* falta;
    } casos[] = {
        {Valor::de({{"level", 10}}), ""},
        {Valor::de({{"level", 10}, {"rst", Valor::nuevo_dic()}}), ""},
        {Valor::de({{"level", 10}, {"rst", Valor::de({{"max", 1}})}}), "Ya hiciste todos los resets"},
        {Valor::de({{"level", 400}, {"zen", 5000}, {"pk", 2}, {"rst", rst}}), "Te falta: limpiar el nombre"},
        {Valor::de({{"level", 400}, {"zen", 5000}, {"pk", 1}, {"safe", 0}, {"rst", rst}}),
         "Se resetea estando en una ciudad"},
        {Valor::de({{"level", 400}, {"zen", 5000}, {"rst", rst}}), ""},
        {Valor::de({{"level", 399}, {"zen", 999}, {"rst", rst}}), "Te falta: nivel 400 (tenés 399), 1.000 zen"},
    };
    // falta_reset is static and works on the player record alone, so no sheet is shown or drawn
    // here.
    for (const Caso& c : casos) EXPECT_EQ(Ficha::falta_reset(c.me), c.falta) << c.me.a_json();
}

TEST_F(FichaTest, ElResetPreguntaDosVeces) {
    // Only a level is demanded, and it is met exactly. No experience is given, which must read as
    // 0.0%.
    f.mostrar(Valor::de({{"level", 400}, {"rst", Valor::de({{"lv", 400}})}}));
    EXPECT_TRUE(tiene(textos(), "0.0% para el nivel 401"));
    ASSERT_TRUE(pulsar("preguntar_reset"));
    // The first press only swaps in the confirmation; nothing is sent until the second one.
    EXPECT_TRUE(f.confirma_reset());
    EXPECT_TRUE(tiene(textos(), "Sí, resetear ahora"));
    EXPECT_TRUE(pedidos.empty());
    ASSERT_TRUE(pulsar("reset"));
    EXPECT_EQ(pedidos, std::vector<std::string>{"reset"});
    // Sending the request also closes the question, so another reset takes two presses again.
    EXPECT_FALSE(f.confirma_reset());

    // A redraw that finds something missing drops the question.
    ASSERT_TRUE(pulsar("preguntar_reset"));
    // Level 1 no longer meets the demand. The drawing after this matters: the question is dropped
    // while the sheet redraws, so textos() is called for that effect and its result is ignored.
    f.refrescar(Valor::de({{"level", 1}, {"rst", Valor::de({{"lv", 400}})}}));
    textos();
    EXPECT_FALSE(f.confirma_reset());
    f.decir("Listo");
    // mostrar starts a new showing and clears what decir left, unlike refrescar, which only brings
    // newer data to an open sheet.
    f.mostrar(Valor::de({{"level", 400}}));
    EXPECT_TRUE(f.aviso().empty()) << "a new showing clears the notice";
}

TEST_F(FichaTest, LasLineasDelPk) {
    // The killer level can come from "pk" or from "lv" inside "pkx", as the second and third cases
    // show. The button to clean the name needs a killer with a price: level 2 with zen 0 has none,
    // level 3 with zen 5 does.
    struct Caso {
        Valor me;
        const char* linea;
        bool limpiar;
    } casos[] = {
        {Valor::de({{"pkx", Valor::de({{"mode", 1}})}}), "Prendido podés pegarle a otros jugadores", false},
        {Valor::de({{"pkx", Valor::de({{"lv", 1}, {"n", 1}})}}), "Peligroso · 1 muerte|", false},
        {Valor::de({{"pk", 1}, {"pkx", Valor::de({{"n", 3}})}}), "Peligroso · 3 muertes", false},
        {Valor::de({{"pk", 2}, {"pkx", Valor::de({{"n", 1}, {"zen", 0}})}}), "Asesino · 1 muertes", false},
        {Valor::de({{"pk", 3}, {"pkx", Valor::de({{"n", 9}, {"zen", 5}})}}), "Asesino · 9 muertes", true},
    };
    for (const Caso& c : casos) {
        f.mostrar(c.me);
        EXPECT_TRUE(tiene(textos(), c.linea)) << c.linea;
        EXPECT_EQ(prueba::entrada(f.botones(), "pk_limpiar") != nullptr, c.limpiar) << c.linea;
    }
    // The level is left out and reads as 1. The closing bar checks that a single reset is written
    // in the singular.
    f.mostrar(Valor::de({{"pkx", Valor::de({{"mode", 0}})}, {"resets", 1}}));
    EXPECT_TRUE(tiene(textos(), "nivel 1 · 1 reset|"));
    ASSERT_TRUE(pulsar("pk_modo"));
    // The mode was 0, so the press asks to turn it on.
    EXPECT_EQ(pedidos.back(), "pk_on");
    // A short window has no room for the block.
    EXPECT_FALSE(tiene(textos({1280, 200}), "Atacar jugadores"));
}

TEST_F(FichaTest, LimpiarElNombreEsperaSuRespuestaEnGris) {
    f.mostrar(velmora::Muestras::yo());
    // The press sends the request and leaves the sheet waiting, with "…" in place of the button's
    // label and price.
    ASSERT_TRUE(pulsar("pk_limpiar"));
    EXPECT_TRUE(f.limpiando());
    const auto& l = prueba::dibujar_en(f);
    const motor::LlamadaLienzo* espera = l.buscar_texto("…");
    ASSERT_NE(espera, nullptr);
    EXPECT_EQ(l.buscar_texto("Limpiar el nombre · 120.000 zen"), nullptr);
    EXPECT_FALSE(pulsar("pk_limpiar")) << "a second press while it is out";
    f.refrescar(velmora::Muestras::yo());  // a snapshot is no answer
    EXPECT_TRUE(f.limpiando());
    // Any message from the server ends the wait, a failure included, so the player can try again.
    f.decir("No se pudo limpiar el nombre");
    EXPECT_FALSE(f.limpiando());
    ASSERT_TRUE(pulsar("pk_limpiar"));
    // The press made while waiting left no trace: only the first and the last were sent.
    EXPECT_EQ(pedidos, (std::vector<std::string>{"limpiar", "limpiar"}));
}

TEST_F(FichaTest, EscapeYCerrar) {
    f.mostrar(velmora::Muestras::yo());
    // The button only asks to be closed. The sheet goes on taking events, which is why the Escape
    // key below can add a second request.
    ASSERT_TRUE(pulsar("cerrar"));
    motor::Evento e;
    e.tipo = motor::TipoEvento::TECLA;
    e.pulsado = true;
    e.codigo = motor::tecla::ESCAPE;
    f._recibir(e);
    EXPECT_EQ(pedidos, (std::vector<std::string>{"cerrar", "cerrar"}));
    // A press near the corner, away from the sheet's buttons, still has to be marked as handled so
    // that it does not reach what lies behind.
    motor::Evento fuera = prueba::toque_en({2, 2});
    f._recibir(fuera);
    EXPECT_TRUE(fuera.manejado) << "modal: every press is consumed";
}
