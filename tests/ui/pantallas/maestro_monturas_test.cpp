// The mount master on the recording canvas: the speed gain, the bonus and
// price lines, what "Armar" and the evolution buttons allow, the worn
// mount's stages, and one craft per press until the answer.
#include "ui/pantallas/maestro_monturas.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::MaestroMonturas;

namespace {

// The panel draws on a recorder and its pedido signal fills pedidos, so a test feeds state with
// poner, draws a frame, and then reads the texts, the active buttons and the requests sent. The
// signal is connected before abrir_con, so a request sent on opening would be recorded too.
class MaestroTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.pedido.conectar([this](const std::string& a, const Valor& d) { pedidos.emplace_back(a, d); });
        p.abrir_con("v_mounts");
    }
    std::string dibujado() { return prueba::textos_de(prueba::dibujar_en(p)); }
    // One mount type: 0.8 shows as +25% speed and hp 10 as +10% life. The saddle count is the
    // caller's while the 1500 zen stay fixed, so a test can make saddles the missing part.
    static Valor tipo(int sillas) {
        return Valor::de({{"code", "mt_lobo"}, {"name", "Lobo"}, {"vel", 0.8},
                          {"da", Valor::de({{"hp", 10}})},
                          {"pide", Valor::de({{"mt_silla", sillas}, {"zen", 1500}})}});
    }
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    MaestroMonturas p;
    std::vector<std::pair<std::string, Valor>> pedidos;
};

TEST(MaestroMonturas, MasRapidoYLineaDeBonos) {
    // The gain is 1 / vel - 1 in percent: 0.8 gives 25 and 1.25 gives -20. Below 0.3 the value is
    // held there, so 0.2 and 0.3 both give 233.
    const std::pair<double, int> casos[] = {{0.8, 25}, {1.0, 0}, {0.2, 233}, {0.3, 233}, {1.25, -20}, {0.5, 100}};
    for (auto [vel, g] : casos) EXPECT_EQ(MaestroMonturas::mas_rapido(vel), g) << vel;
    EXPECT_EQ(MaestroMonturas::da_texto(Valor::de({{"hp", 10}, {"dmg", 5}, {"xx", 2}}), 1.0),
              "+0% velocidad, +10% vida, +5% daño, +2% xx");
}

TEST_F(MaestroTest, ArmarSoloConLoQuePideYLaEvolucion) {
    struct Caso {
        int sillas_tengo, evo_pj;
        bool activo;
        const char* por_que;
    };
    // 2000 zen cover the 1500 in all three rows, so the saddles and the character's evolution
    // decide alone. One saddle short, or evolution 0, removes the entry.
    const Caso casos[] = {{2, 1, true, "all there"}, {1, 1, false, "a saddle short"}, {2, 0, false, "no evolution"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.por_que);
        p.poner(Valor::de({{"tengo", Valor::de({{"mt_silla", c.sillas_tengo}, {"zen", 2000}})},
                           {"evo_pj", c.evo_pj},
                           {"mia", Valor::de({{"code", "mt_lobo"}, {"etapa", 1}})},
                           {"tipos", Valor::lista_de({tipo(2)})}}));
        const std::string t = dibujado();
        EXPECT_EQ(prueba::entrada(p.botones(), "armar") != nullptr, c.activo);
        EXPECT_NE(t.find("Pide: 2 silla  1.500 zen  "), std::string::npos);
        EXPECT_NE(t.find("+25% velocidad, +10% vida"), std::string::npos);
        EXPECT_EQ(t.find("Tu personaje necesita la evolución 1 para montar.") != std::string::npos, c.evo_pj < 1);
        EXPECT_NE(prueba::entrada(p.botones(), "montar"), nullptr) << "riding is the riding routine's to refuse";
    }
}

TEST_F(MaestroTest, ArmarUnaVezHastaLaRespuesta) {
    // Five saddles and 9000 zen would pay for two crafts, so the second press is refused because
    // the first is unanswered, not for want of material.
    p.poner(Valor::de({{"tengo", Valor::de({{"mt_silla", 5}, {"zen", 9000}})}, {"evo_pj", 1},
                       {"tipos", Valor::lista_de({tipo(2)})}}));
    ASSERT_TRUE(prueba::pulsar(p, "armar", "mt_lobo"));
    EXPECT_FALSE(prueba::pulsar(p, "armar", "mt_lobo"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].first, "craft");
    EXPECT_EQ(pedidos[0].second.texto("code"), "mt_lobo");
    EXPECT_EQ(pedidos[0].second.texto("npc"), "v_mounts");
    // A failed answer ends the wait as well; otherwise the button would stay dead after one
    // refusal.
    p.fallo("No se pudo");
    EXPECT_TRUE(prueba::pulsar(p, "armar", "mt_lobo"));
    EXPECT_EQ(pedidos.size(), 2u);
}

TEST_F(MaestroTest, LaMonturaPuestaSusEtapasYLaEvolucion) {
    // No types come with this answer, so the name falls back to the code, and the speed is read
    // from the worn mount itself.
    p.poner(Valor::de({{"mia", Valor::de({{"code", "mt_raro"}, {"etapa", 3}, {"vel", 0.2}})}}));
    std::string t = dibujado();
    EXPECT_NE(t.find("mt_raro|"), std::string::npos) << "a code not among the types names itself";
    EXPECT_NE(t.find("★★★  Etapa 3 · alada"), std::string::npos);
    EXPECT_NE(t.find("+233% velocidad"), std::string::npos);
    EXPECT_NE(t.find("Tu montura ya está en su última etapa."), std::string::npos);

    // Builds a worn, ridden stage 1 mount with an evolution quest: k kills of n, and the souls
    // held against the 3 to hand over.
    auto con_mision = [](int k, int n, int almas) {
        return Valor::de(
            {{"tengo", Valor::de({{"mt_alma", almas}})},
             {"mia", Valor::de({{"code", "mt_lobo"}, {"etapa", 1}, {"montado", 1}})},
             {"evo", Valor::de({{"a", 2},
                                {"pide", Valor::de({{"matar", 30}, {"nivel", 50}, {"entregar", Valor::de({{"mt_alma", 3}})}})},
                                {"mision", Valor::de({{"k", k}, {"n", n}})}})}});
    };
    // The count is not trimmed to the goal, so 40 kills of 30 print as such. With 3 souls as well,
    // both conditions hold and the hand-over button appears.
    p.poner(con_mision(40, 30, 3));
    t = dibujado();
    EXPECT_NE(t.find("Montado, vencé 30 monstruos de nivel 50 o más"), std::string::npos);
    EXPECT_NE(t.find("40 / 30"), std::string::npos);
    EXPECT_NE(t.find("3 Almas de montura  (tenés 3)"), std::string::npos);
    EXPECT_NE(t.find("Bajarse"), std::string::npos);
    EXPECT_NE(prueba::entrada(p.botones(), "entregar"), nullptr);
    p.poner(con_mision(40, 30, 2));
    dibujado();
    EXPECT_EQ(prueba::entrada(p.botones(), "entregar"), nullptr) << "a soul short";
    p.poner(con_mision(0, 0, 3));
    EXPECT_NE(dibujado().find("0 / 1"), std::string::npos) << "n 0 counts as one";
    // The mount is ridden, so the button asks for the opposite state, on = 0. The -1 default below
    // keeps a request without that field from passing.
    ASSERT_TRUE(prueba::pulsar(p, "montar", 0));
    EXPECT_EQ(pedidos.back().first, "ride");
    EXPECT_EQ(pedidos.back().second.ent("on", -1), 0);
}

TEST_F(MaestroTest, SinMonturaLaTienda) {
    p.poner(Valor::de({{"tipos", Valor::nueva_lista()}}));
    EXPECT_NE(dibujado().find("No tenés una montura puesta"), std::string::npos);
    ASSERT_TRUE(prueba::pulsar(p, "tienda"));
    EXPECT_EQ(pedidos.back().first, "tienda");
}

}  // namespace
