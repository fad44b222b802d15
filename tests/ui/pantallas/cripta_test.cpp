// The crypt's panel on the recording canvas: the entry button by the first
// missing reason, the members' notes and tints, the rules and cards with
// the server's figures or their defaults, the chest and its consolation,
// ten members in the party box, the pulse, and one entry per press.
#include "ui/pantallas/cripta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Cripta;

namespace {

// Each test hands Cripta a hand-built record through poner and checks what comes out of a redraw.
// The outputs are the drawn texts, the live button entries and the requests sent by the pedido
// signal. The two CriptaEntrada tests need no panel, since they call the static functions that
// turn a record or a member into a text and a flag. The fixture's panel is already open when a
// test starts, and its picture follows the last record given, so tests that change records depend
// on their order.
Valor de(std::initializer_list<std::pair<std::string_view, Valor>> p) { return Valor::de(p); }

// Here en, aca and nivel are 0 or 1 flags for connected, near and high enough. The nivel of the
// panel's own record is another thing: a level number such as 150. The lv of 90 is the same for
// all, so the notes under test can't differ because of it.
Valor miembro(const char* n, int en, int aca, int nivel, int semana = 0) {
    return de({{"n", n}, {"lv", 90}, {"en", en}, {"aca", aca}, {"nivel", nivel}, {"semana", semana}});
}

// The signal is connected before abrir, so a request sent while opening would be recorded too.
// UnaEntradaPorToque relies on this: it expects the list to hold a single "entrar" after the first
// press, so opening must send nothing.
class CriptaTest : public ::testing::Test {
protected:
    void SetUp() override {
        c.usar_grabador();
        c.pedido.conectar([this](const std::string& a) { pedidos.push_back(a); });
        c.abrir();
    }
    // Every call draws the panel again, so hay and dibujado see the record given last. The pieces
    // come joined by '|', and for this reason some searches end in a bar: "0 zen|" matches only
    // where nothing follows the figure in its piece.
    std::string dibujado() { return prueba::textos_de(prueba::dibujar_en(c)); }
    bool hay(const std::string& t) { return dibujado().find(t) != std::string::npos; }

    prueba::CargadorFalso cargador;  // no picture of the game is loaded here
    prueba::SonidosPanel sonidos;
    Cripta c;
    std::vector<std::string> pedidos;
};

TEST(CriptaEntrada, ElBotonSegunLaPrimeraRazon) {
    struct Caso {
        Valor d;
        std::string texto;
        bool activo;
    };
    // Only the first reason of falta picks the text: "pocos" wins over "lejos", and an unknown
    // first reason gives NO_SE_PUEDE even with a known one behind it. The adentro flag comes
    // before any reason. Without min, max or nivel in the record the texts use 3, 5 and their own
    // wording, while the second case shows 2 and 4 taken from the record.
    const Caso casos[] = {
        {de({{"falta", Valor::lista_de({"pocos", "lejos"})}}), "Faltan compañeros: hacen falta por lo menos 3", false},
        {de({{"falta", Valor::lista_de({"sin_grupo"})}, {"min", 2}, {"max", 4}}),
         "Armá un grupo de 2 a 4 (Menú > Gente > Grupo)", false},
        {de({{"falta", Valor::lista_de({"muchos"})}}), "Son demasiados: entran 5 como mucho", false},
        {de({{"falta", Valor::lista_de({"nivel"})}, {"nivel", 150}}), "Todos tienen que ser nivel 150 o más", false},
        {de({{"falta", Valor::lista_de({"lider"})}}), "La abre el líder del grupo", false},
        {de({{"falta", Valor::lista_de({"otra_cosa", "pocos"})}}), Cripta::NO_SE_PUEDE, false},
        {de({{"adentro", 1}}), "Tu grupo ya está adentro", false},
        {de({{"adentro", 1}, {"falta", Valor::lista_de({"pocos"})}}), "Tu grupo ya está adentro", false},
        {de({{"semana", 0}}), "Entrar con mi grupo", true},
    };
    for (const Caso& k : casos) {
        // The flag starts as the opposite of the expected value, so a texto_entrada that forgot to
        // write it would fail in every case.
        bool activo = !k.activo;
        EXPECT_EQ(Cripta::texto_entrada(k.d, &activo), k.texto) << k.d.a_json();
        EXPECT_EQ(activo, k.activo) << k.texto;
    }
}

TEST(CriptaEntrada, LaNotaDeCadaMiembro) {
    struct Caso {
        Valor m;
        std::string nota;
        bool listo;
    };
    // The checks run in the order connection, distance, level, and the chest is looked at last.
    // Member f has semana 1 but is away, so the distance is what shows. Member e has claimed the
    // chest and still counts as ready. Member g has no flags at all, and missing ones read as 0,
    // hence "desconectado".
    const Caso casos[] = {
        {miembro("a", 0, 0, 1), "desconectado", false},
        {miembro("b", 1, 0, 0), "lejos de Derivud", false},
        {miembro("c", 1, 1, 0), "le falta nivel", false},
        {miembro("d", 1, 1, 1), "listo", true},
        {miembro("e", 1, 1, 1, 1), "cofre ya cobrado", true},
        {miembro("f", 1, 0, 1, 1), "lejos de Derivud", false},
        {de({{"n", "g"}}), "desconectado", false},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(Cripta::nota(k.m), k.nota) << k.m.a_json();
        EXPECT_EQ(Cripta::listo(k.m), k.listo) << k.m.a_json();
    }
}

TEST_F(CriptaTest, SinClavesEsperaYConSemanaLasCifrasPorDefecto) {
    EXPECT_TRUE(hay("Un momento…"));
    c.poner(Valor::nuevo_dic());
    EXPECT_TRUE(hay("Un momento…")) << "a record without keys is no answer";
    // One key is enough to make the record an answer, even with the value 0. All the other figures
    // are then defaults: 3 to 5 members, level 80, 30 minutes and 15 kills.
    c.poner(de({{"semana", 0}}));
    const std::string t = dibujado();
    EXPECT_NE(t.find("Entran de 3 a 5, desde el nivel 80, y tienen 30 minutos."), std::string::npos) << t;
    EXPECT_NE(t.find("Maten 15 entre todos"), std::string::npos);
    EXPECT_NE(t.find("Cofre de la semana"), std::string::npos);
    EXPECT_NE(t.find("0 zen|"), std::string::npos);
    EXPECT_NE(t.find("Todavía no tenés grupo"), std::string::npos);
    EXPECT_TRUE(prueba::entrada(c.botones(), "entrar"));
    c.poner(de({{"kills", 20}}));
    EXPECT_TRUE(hay("Maten 20 entre todos y se abre la escalera del norte"));
}

TEST_F(CriptaTest, ElCofreYElConsuelo) {
    c.poner(de({{"premio", de({{"zen", 480000}, {"gems", 2}})}}));
    EXPECT_TRUE(hay("480.000 zen y 2 gemas"));
    // The record still carries the prize, but semana 1 switches the panel to the consolation, so
    // the 480.000 zen must not be counted as pending. With no consuelo the amount is a bare 0 and
    // no item is drawn, which the missing "×" shows.
    c.poner(de({{"semana", 1}, {"premio", de({{"zen", 480000}, {"gems", 2}})}}));
    const std::string t = dibujado();
    EXPECT_NE(t.find("Ya lo cobraste esta semana"), std::string::npos);
    EXPECT_EQ(t.find("Cofre de la semana"), std::string::npos);
    EXPECT_NE(t.find("|0 zen|"), std::string::npos) << "no consolation: 0 zen, no gems";
    EXPECT_EQ(t.find("×"), std::string::npos);
    // The first item has q 2 and the second has no q, which counts as one: "×2|" and "×1|". The
    // closing bar keeps "×2" from matching a longer number such as "×20".
    c.poner(de({{"semana", 1},
                {"consuelo", de({{"zen", 25000},
                                 {"items", Valor::lista_de({de({{"code", "jw_bless"}, {"q", 2}}), de({{"icon", "jewel"}})})}})}}));
    const std::string u = dibujado();
    EXPECT_NE(u.find("×2|"), std::string::npos);
    EXPECT_NE(u.find("×1|"), std::string::npos);
    EXPECT_NE(u.find("25.000 zen|"), std::string::npos);
}

TEST_F(CriptaTest, DiezMiembrosCabenEnLaCajaDelGrupo) {
    Valor gente = Valor::nueva_lista();
    // Even members get nivel 0 and odd ones 1, so notes of both kinds are mixed in the list. Ten
    // is twice the default maximum of 5, which puts the row spacing under strain.
    for (int i = 0; i < 10; i++) gente.agregar(miembro(("m" + std::to_string(i)).c_str(), 1, 1, i % 2));
    c.poner(de({{"gente", gente}, {"falta", Valor::lista_de({"nivel"})}}));
    const auto& l = prueba::dibujar_en(c);
    const auto* titulo = l.buscar_texto("Tu grupo");
    const auto* boton = l.buscar_texto("Todos tienen que ser nivel 80 o más");
    ASSERT_TRUE(titulo && boton);
    // Starting from the title's top, each name must lie strictly below the one before, so rows
    // that overlap completely or swap places fail.
    float anterior = titulo->rect.y;
    for (int i = 0; i < 10; i++) {
        const auto* n = l.buscar_texto("m" + std::to_string(i));
        ASSERT_TRUE(n) << i;
        EXPECT_GT(n->rect.y, anterior) << i;
        EXPECT_LT(n->rect.abajo(), boton->rect.y) << "member " << i << " stands above the entry button";
        anterior = n->rect.y;
    }
    // Ready lines get the ally colour on their note only.
    const auto* listo = l.buscar_texto("listo");
    ASSERT_TRUE(listo);
    // Only red, green and blue are passed on, which leaves the recorded alpha out of the
    // comparison.
    EXPECT_EQ(motor::Color(listo->color.r, listo->color.g, listo->color.b), velmora::Estilo::ALIADO);
}

TEST_F(CriptaTest, ElCofreLateSoloSiSePuedeEntrar) {
    c.poner(de({{"semana", 0}}));
    // The draw comes between poner and the step so that a pending redraw can only come from
    // paso_cripta and not from the new record.
    prueba::dibujar_en(c);
    c.paso_cripta(0.15);
    EXPECT_TRUE(c.redibujo_pendiente());
    c.poner(de({{"falta", Valor::lista_de({"pocos"})}}));
    prueba::dibujar_en(c);
    for (int i = 0; i < 5; i++) c.paso_cripta(0.15);
    EXPECT_FALSE(c.redibujo_pendiente()) << "with a reason the picture stays still";
    // One step before the reason and five after it make 6 × 0.15 = 0.9. The clock therefore keeps
    // running while the picture is still, and a new record does not reset it.
    EXPECT_NEAR(c.tiempo(), 0.9, 1e-6);
}

TEST_F(CriptaTest, UnaEntradaPorToqueHastaLaRespuesta) {
    c.poner(de({{"semana", 0}}));
    ASSERT_TRUE(prueba::pulsar(c, "entrar"));
    EXPECT_TRUE(c.entrando());
    EXPECT_FALSE(prueba::pulsar(c, "entrar")) << "inert while the entry is out";
    EXPECT_TRUE(hay("Entrar con mi grupo"));
    EXPECT_EQ(pedidos, std::vector<std::string>{"entrar"});
    // entrada_lista alone makes the button live again, without a new record; the second press then
    // brings the requests to two.
    c.entrada_lista();
    EXPECT_TRUE(prueba::pulsar(c, "entrar"));
    EXPECT_EQ(pedidos.size(), 2u);
}

}  // namespace
