// The junk sale on the recording canvas: what the ticks add up to, which keys
// a sale sends and in what order, and that a sale in flight cannot go twice.
#include "ui/pantallas/vender_junk.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::VenderJunk;

namespace {

Valor cuenta(int n, int zen) { return Valor::de({{"n", n}, {"zen", zen}}); }

class Junk : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.vender_pedido.conectar([this](const std::vector<std::string>& c) { pedidos.push_back(c); });
        p.abrir();
    }
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    VenderJunk p;
    std::vector<std::vector<std::string>> pedidos;
};

TEST_F(Junk, LosMarcadosConObjetosSumanYSeVendenEnElOrdenEnQueEntraron) {
    p.poner(Valor::de({{"otra", cuenta(3, 1200)},
                       {"mia", cuenta(0, 0)},  // ticked by default, nothing in it
                       {"joyeria", cuenta(2, 300)},
                       {"mia_esp", cuenta(1, 5000)},
                       {"otra_esp", cuenta(4, 40000)}}));
    EXPECT_EQ(p.totales(), (std::pair<std::int64_t, std::int64_t>{5, 1500}));
    EXPECT_NE(prueba::textos_de(prueba::dibujar_en(p)).find("Vender 5 objetos · 1.500 zen"), std::string::npos);

    // "mia" has nothing: it cannot be ticked off nor on, and it never goes.
    EXPECT_FALSE(prueba::pulsar(p, "marcar", "mia"));
    ASSERT_TRUE(prueba::pulsar(p, "marcar", "mia_esp"));
    ASSERT_TRUE(prueba::pulsar(p, "marcar", "otra_esp"));
    EXPECT_EQ(p.totales(), (std::pair<std::int64_t, std::int64_t>{10, 46500}));

    ASSERT_TRUE(prueba::pulsar(p, "vender"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0], (std::vector<std::string>{"otra", "joyeria", "mia_esp", "otra_esp"}));
    EXPECT_EQ(p.aviso, "Vendiendo…");
}

TEST_F(Junk, UnaVentaEnCursoNoSeMandaDosVeces) {
    p.poner(Valor::de({{"otra", cuenta(3, 1200)}}));
    ASSERT_TRUE(prueba::pulsar(p, "vender"));
    EXPECT_TRUE(p.vendiendo());
    // The button greys and the ticks wait: a second tap sends nothing.
    EXPECT_FALSE(prueba::pulsar(p, "vender"));
    EXPECT_FALSE(prueba::pulsar(p, "marcar", "otra"));
    EXPECT_EQ(pedidos.size(), 1u);

    // A failure ends the wait, says why and keeps the ticks.
    p.fallo("No se pudo vender");
    EXPECT_EQ(p.aviso, "No se pudo vender");
    EXPECT_TRUE(p.marcada("otra"));
    ASSERT_TRUE(prueba::pulsar(p, "vender"));
    EXPECT_EQ(pedidos.size(), 2u);
}

TEST_F(Junk, SinNadaMarcadoConObjetosElBotonNoHaceNada) {
    p.poner(Valor::de({{"mia_esp", cuenta(2, 900)}, {"otra", "no es una cuenta"}}));
    const std::string t = prueba::textos_de(prueba::dibujar_en(p));
    EXPECT_NE(t.find("No hay nada marcado"), std::string::npos);
    EXPECT_NE(t.find("nada"), std::string::npos);
    EXPECT_FALSE(prueba::pulsar(p, "vender"));
    EXPECT_TRUE(pedidos.empty());

    // Counts that are not an object show nothing to sell; the earlier ticks stay.
    p.poner(Valor("roto"));
    EXPECT_EQ(p.totales().first, 0);
    EXPECT_TRUE(p.marcada("otra"));
}

}  // namespace
