// The rewarded-advert panel without the advert plugin: the status answer
// chooses the screen, every video asked for stays on the chooser with the
// Android line and sends nothing, refusals and rewards.
#include "ui/pantallas/publicidad.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Publicidad;
using E = velmora::Publicidad::Estado;

namespace {

// Each test feeds server answers in through poner or fallo, then checks the panel's state, its
// drawn texts and the actions it emitted. The fixture keeps the emitted action names in pedidos
// and drops their data, so a test can tell that nothing was sent. dibujado draws the panel again
// on each call, so a text check sees the state left by the calls before it.
class PublicidadTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.pedido.conectar([this](const std::string& a, const Valor&) { pedidos.push_back(a); });
    }
    std::string dibujado() { return prueba::textos_de(prueba::dibujar_en(p)); }
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Publicidad p;
    std::vector<std::string> pedidos;
};

TEST_F(PublicidadTest, SinElPluginNadaLoAnuncia) {
    EXPECT_EQ(Publicidad::admob(), nullptr);
    Publicidad::preparar();  // idle, and harmless twice
    Publicidad::preparar();
}

TEST_F(PublicidadTest, ElEstadoEligeLaPantalla) {
    p.abrir_con();
    EXPECT_EQ(pedidos, std::vector<std::string>{"status"});
    EXPECT_EQ(p.estado, E::CARGANDO);
    EXPECT_NE(dibujado().find("Un momento…"), std::string::npos);
    // The amounts are formatted for the buttons: 50000 is drawn as 50.000 and bless_min 12 as 12
    // min.
    p.poner("status", Valor::de({{"quedan", 3}, {"zen", 50000}, {"bless_min", 12}}));
    EXPECT_EQ(p.estado, E::LISTO);
    const std::string t = dibujado();
    EXPECT_NE(t.find("Mirá un video corto y elegí tu premio"), std::string::npos);
    EXPECT_NE(t.find(Publicidad::SOLO_ANDROID), std::string::npos);
    // The status said three videos were left, yet the chooser must not show that count while it
    // shows the Android line.
    EXPECT_EQ(t.find("Te quedan"), std::string::npos);
    EXPECT_NE(t.find("▶  50.000 de zen"), std::string::npos);
    EXPECT_NE(t.find("▶  Bendición 12 min"), std::string::npos);
    EXPECT_NE(t.find("La bendición da +15 % de daño"), std::string::npos);
    p.poner("status", Valor::de({{"quedan", 0}}));
    EXPECT_EQ(p.estado, E::SIN);
    EXPECT_NE(dibujado().find("Ya viste los 5 videos de hoy"), std::string::npos);
}

TEST_F(PublicidadTest, CadaVideoPedidoSeQuedaEnElElegidorSinMandarNada) {
    p.abrir_con();
    p.poner("status", Valor::de({{"quedan", 3}}));
    // Drops the status request sent by abrir_con, so that the empty check at the end covers just
    // the buttons and ver_para.
    pedidos.clear();
    for (const char* b : {"ver_zen", "ver_bendicion"}) {
        SCOPED_TRACE(b);
        // Without this, the line left by the first button would let the second one pass without
        // setting it.
        p.aviso.clear();
        ASSERT_TRUE(prueba::pulsar(p, b));
        EXPECT_EQ(p.estado, E::LISTO);
        EXPECT_EQ(p.aviso, Publicidad::SOLO_ANDROID);
    }
    EXPECT_EQ(p.premio, "bendicion");
    p.ver_para("ruleta");
    EXPECT_EQ(p.estado, E::LISTO);
    EXPECT_EQ(p.aviso, Publicidad::SOLO_ANDROID);
    EXPECT_TRUE(pedidos.empty());
}

TEST_F(PublicidadTest, RechazoYPremio) {
    // A refusal before any answer: nothing left today as far as the panel knows.
    p.ver_para("duelo");
    p.fallo("No se pudo");
    EXPECT_EQ(p.estado, E::SIN);
    EXPECT_EQ(p.aviso, "No se pudo");
    int duelos = 0;
    std::vector<std::string> cobrados;
    p.duelo_sumado.conectar([&] { duelos++; });
    p.premio_cobrado.conectar([&](const std::string& k, const Valor&) { cobrados.push_back(k); });
    // The signals are connected before this call because they fire during it. The prize reported
    // is duelo, chosen by ver_para above, not a name read from the answer.
    p.poner("reward", Valor::de({{"duelo_extra", 1}, {"quedan", 2}}));
    EXPECT_EQ(p.estado, E::FIN);
    EXPECT_EQ(duelos, 1);
    EXPECT_EQ(cobrados, std::vector<std::string>{"duelo"});
    const std::string t = dibujado();
    EXPECT_NE(t.find("¡Sumaste un duelo más para hoy!"), std::string::npos);
    EXPECT_NE(t.find("Te quedan 2 por hoy."), std::string::npos);
    EXPECT_NE(t.find("Ver otra"), std::string::npos);
    p.ver_para("temporada");
    // With none left, the closing screen still names the prize but must not offer another video.
    p.poner("reward", Valor::de({{"quedan", 0}}));
    EXPECT_NE(dibujado().find("¡+15 puntos de temporada!"), std::string::npos);
    EXPECT_EQ(dibujado().find("Ver otra"), std::string::npos);
    int cierres = 0;
    p.cerrar_pedido.conectar([&] { cierres++; });
    ASSERT_TRUE(prueba::pulsar(p, "salir"));
    EXPECT_EQ(cierres, 1);
}

}  // namespace
