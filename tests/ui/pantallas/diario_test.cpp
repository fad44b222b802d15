// The daily reward on the recording canvas: the cells' status lines by the
// record, the VIP row's lock, the claim button's three texts, one claim per
// tap, the claim notice and its flash, and the half-month bar and wording.
#include "ui/pantallas/diario.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "world/mundo/diario_mundo.h"

using motor::Valor;
using velmora::Diario;

namespace {

// The tests give Diario a record, either the sample from DiarioMundo or a small one of their own,
// and then read the redrawn text, the live "cobrar" entry and the panel's state. Repeated labels
// are checked by counting them in the joined text, because the week's row and the VIP row can show
// the same words. The requests are recorded from before the panel opens, so the first is always
// "status" and a press adds "claim". A claim's result comes back as one more record, and this sets
// the notice, the sound and the flash.
int veces(const std::string& todo, const std::string& pieza) {
    int n = 0;
    for (std::size_t p = todo.find(pieza); p != std::string::npos; p = todo.find(pieza, p + 1)) n++;
    return n;
}

class DiarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        // This must come before abrir_con, because opening is what sends the "status" request the
        // tests expect first in the list.
        p.pedido.conectar([this](const std::string& a) { pedidos.push_back(a); });
        p.abrir_con();
    }
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p)); }

    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Diario p;
    std::vector<std::string> pedidos;
};

}  // namespace

TEST_F(DiarioTest, LaSemanaDePruebaMarcaHoyCobradosYLoQueNoSeAlcanza) {
    ASSERT_EQ(pedidos, std::vector<std::string>{"status"});
    EXPECT_NE(textos().find("Un momento…"), std::string::npos);
    p.poner(velmora::DiarioMundo::muestra());
    const std::string t = textos();
    EXPECT_EQ(veces(t, "¡HOY!"), 1) << "today only in the week's row: the VIP row is locked";
    EXPECT_EQ(veces(t, "✔ cobrado"), 2 + 1) << "days 1 and 2, and the 4-day milestone";
    EXPECT_EQ(veces(t, "no llegás"), 1);
    EXPECT_EQ(veces(t, "🔒 VIP"), 7);
    EXPECT_NE(t.find("Premios VIP · sólo para los VIP"), std::string::npos);
    EXPECT_NE(t.find("350.000 zen"), std::string::npos);
    EXPECT_NE(t.find("14 gemas"), std::string::npos);
    EXPECT_EQ(t.find("6 gemas"), std::string::npos) << "no gems before day 4";
    EXPECT_NE(t.find("Quincena: entraste 5 días (hasta el 15)"), std::string::npos);
    EXPECT_NE(t.find("Cobrar el premio de hoy (día 3)"), std::string::npos);
    EXPECT_TRUE(p.dia(7).lejos);
    EXPECT_TRUE(p.dia(3).hoy);
    // Day 4 is neither today, claimed nor out of reach, so a day can have none of the three marks.
    EXPECT_FALSE(p.dia(4).hoy || p.dia(4).cobrado || p.dia(4).lejos);
}

TEST_F(DiarioTest, ElBotonSegunLoQueQueda) {
    struct Caso {
        int cobrados;
        bool puede;
        const char* texto;
        bool vivo;
    } casos[] = {{2, true, "Cobrar el premio de hoy (día 3)", true},
                 {7, false, "¡Cobraste toda la semana! El lunes hay más", false},
                 {4, false, "Ya cobraste hoy. Mañana, el día 5", false},
                 {0, true, "Cobrar el premio de hoy (día 1)", true}};
    for (const Caso& c : casos) {
        p.poner(Valor::de({{"cobrados", c.cobrados}, {"puede", c.puede}}));
        EXPECT_NE(textos().find(c.texto), std::string::npos) << c.texto;
        // The text is drawn in all four cases; what tells a dead button from a live one is whether
        // it has an entry in botones.
        EXPECT_EQ(prueba::entrada(p.botones(), "cobrar") != nullptr, c.vivo) << c.texto;
    }
}

TEST_F(DiarioTest, UnVipVeSuFilaAbiertaYMasDeSieteDiasNoCaben) {
    Valor semana = Valor::nueva_lista();
    // Each day's zen is 1000 × n, so every cell has its own text. Finding 7.000 but not 8.000
    // shows that the list is cut after seven cells.
    for (int n = 1; n <= 9; n++) semana.agregar(Valor::de({{"n", n}, {"zen", 1000 * n}}));
    p.poner(Valor::de({{"premios", semana}, {"vip", semana}, {"es_vip", 1}, {"cobrados", 1}, {"puede", true}}));
    const std::string t = textos();
    EXPECT_EQ(veces(t, "🔒 VIP"), 0);
    EXPECT_EQ(veces(t, "¡HOY!"), 2) << "today in both rows";
    EXPECT_NE(t.find("Premios VIP (se cobran junto con los de arriba)"), std::string::npos);
    EXPECT_NE(t.find("7.000 zen"), std::string::npos);
    EXPECT_EQ(t.find("8.000 zen"), std::string::npos) << "only seven cells";
    EXPECT_EQ(t.find("Quincena"), std::string::npos) << "no milestones, no block";

    p.poner(Valor::de({{"premios", Valor::nueva_lista()}, {"puede", true}}));
    // The search minds capitals: "Día " belongs to the cells, while the claim button writes "día"
    // in lower case and is not counted.
    EXPECT_EQ(veces(textos(), "Día "), 0) << "an empty list, an empty row";
}

TEST_F(DiarioTest, CobrarVaUnaVezYElAvisoDiceLoQueDio) {
    p.poner(velmora::DiarioMundo::muestra());
    ASSERT_TRUE(prueba::pulsar(p, "cobrar"));
    EXPECT_FALSE(prueba::pulsar(p, "cobrar")) << "while it is out only \"Un momento…\" shows";
    EXPECT_EQ(pedidos, (std::vector<std::string>{"status", "claim"}));
    EXPECT_NE(textos().find("Un momento…"), std::string::npos);

    struct Caso {
        int con_vip, hito;
        const char* aviso;
    } casos[] = {
        {1, 8, "¡Cobraste el premio del día 3!  (y el VIP)  ¡Y el de los 8 días de la quincena!"},
        {0, 0, "¡Cobraste el premio del día 3!"},
        {1, 0, "¡Cobraste el premio del día 3!  (y el VIP)"},
    };
    // The sample is taken afresh for each case so that no key is left from the one before. The
    // dia_cobrado key names the day in the notice, con_vip adds the VIP part and an hito above 0
    // adds the milestone; with 0 for both only the first sentence remains.
    for (const Caso& c : casos) {
        Valor d = velmora::DiarioMundo::muestra();
        d["cobrados"] = 3;
        d["puede"] = false;
        d["dia_cobrado"] = 3;
        d["con_vip"] = c.con_vip;
        d["hito"] = c.hito;
        p.poner(d);
        EXPECT_EQ(p.aviso, c.aviso);
    }
    EXPECT_EQ(sonidos.oidos.back(), (std::pair<std::string, double>{"nivel", 0.9}));
    EXPECT_EQ(p.dia_cobrado(), 3);
    // The panel has been waiting since the press above, and the record with the result is what
    // ends the wait.
    EXPECT_FALSE(p.cargando());
    p.poner_visible(true);
    // Ten steps of 0.2 add up to about 2 seconds, enough to bring the flash to DESTELLO_S. After
    // that the value is no longer advanced, so the exact comparison of doubles below holds.
    for (int i = 0; i < 10; i++) p.paso(0.2);
    EXPECT_GE(p.destello(), Diario::DESTELLO_S);
    const double quieto = p.destello();
    p.paso(0.2);
    EXPECT_EQ(p.destello(), quieto) << "the flash ends";

    // A refusal takes the place of the notice left by the last claim; the two are not joined.
    p.fallo("Ya cobraste hoy");
    EXPECT_EQ(p.aviso, "Ya cobraste hoy");
}

TEST_F(DiarioTest, LaQuincenaCuentaHastaElUltimoHito) {
    // The list has two milestones, and only the last one sets the length of the bar; the 4 is
    // there to show that it is not used.
    auto con = [](int dias, int ultimo) {
        Valor h = Valor::lista_de({Valor::de({{"dias", 4}}), Valor::de({{"dias", ultimo}})});
        return Valor::de({{"quincena", Valor::de({{"dias", dias}, {"fin", 31}, {"hitos", h}})}});
    };
    struct Caso {
        int dias, ultimo;
        double relleno;
    } casos[] = {{6, 12, 0.5}, {3, 0, 0.25}, {20, 8, 1.0}, {-2, 8, 0.0}};
    for (const Caso& c : casos) {
        p.poner(con(c.dias, c.ultimo));
        EXPECT_DOUBLE_EQ(p.relleno_quincena(), c.relleno) << c.dias << "/" << c.ultimo;
    }
    p.poner(con(1, 8));
    EXPECT_NE(textos().find("Quincena: entraste 1 día (hasta el 31)"), std::string::npos);
    EXPECT_NE(textos().find("4 días"), std::string::npos) << "milestones always say días";
}
