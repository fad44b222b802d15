// The top-players table on the recording canvas: the online count's
// wording, scrolling clamped to the last full page, a failure in place of
// the rows, unknown classes, and the own rows banded.
#include "ui/pantallas/ranking.h"

#include <gtest/gtest.h>

#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/teclas.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Ranking;

namespace {

// Made-up rankings go in through poner, and the tests check the drawn texts, the first visible row
// and the closing signal. filas names its rows J1 to Jn with levels falling from 399, so a row can
// be recognised by its number: J40 is the last of 40. The scrolling test redraws before it
// compares positions, and textos uses one fixed canvas size so that the number of rows that fit
// stays the same.
Valor filas(int n, int clase = 1) {
    Valor l = Valor::nueva_lista();
    for (int i = 1; i <= n; ++i)
        l.agregar(Valor::de({{"pos", i}, {"name", "J" + std::to_string(i)}, {"class", clase}, {"level", 400 - i}}));
    return l;
}

class RankingTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.cerrar_pedido.conectar([this] { ++cierres; });
    }
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p, {1280, 720})); }
    // Hands one wheel event straight to the panel; a negative dy moves down the list.
    void rueda(float dy) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::RUEDA;
        e.dy = dy;
        p._recibir(e);
    }
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Ranking p;
    int cierres = 0;
};

TEST_F(RankingTest, LosConectadosYLaEsperaDeLaRespuesta) {
    p.abrir("J2");
    EXPECT_NE(textos().find("Buscando…"), std::string::npos);
    EXPECT_NE(textos().find("0 conectados|"), std::string::npos) << "the count shows while the rows load";
    // The bar separates one drawn text from the next, so it pins the end of the match: "1
    // conectado|" is not found in "1 conectados|", which catches a wrong plural.
    for (const auto& [n, t] :
         {std::pair{1, "1 conectado|"}, std::pair{0, "0 conectados|"}, std::pair{5, "5 conectados|"}}) {
        p.poner(Valor::de({{"ranking", filas(3)}, {"online", n}}));
        EXPECT_NE(textos().find(t), std::string::npos) << n;
    }
    EXPECT_EQ(sonidos.oidos.front().first, "abrir");
}

TEST_F(RankingTest, BajarDeMasSeFrenaEnLaUltimaPaginaEntera) {
    p.abrir("nadie");
    p.poner(Valor::de({{"ranking", filas(40)}, {"online", 2}}));
    textos();
    ASSERT_TRUE(prueba::entrada(p.botones(), "abajo")) << "40 rows do not fit";
    // A hundred notches are far more than 40 rows need, so the list reaches its end without the
    // test knowing how many rows fit.
    for (int i = 0; i < 100; ++i) rueda(-1);
    const std::string t = textos();
    EXPECT_NE(t.find("J40|"), std::string::npos) << "the last row shows";
    const int desde = p.desde();
    EXPECT_GT(desde, 0);
    rueda(-1);
    textos();
    EXPECT_EQ(p.desde(), desde) << "past the end it stays on the last full page";
    // If the extra notches were remembered past the end, this press would be lost undoing them; it
    // has to move the list by one row at once.
    ASSERT_TRUE(prueba::pulsar(p, "arriba"));
    EXPECT_EQ(p.desde(), desde - 1);
}

TEST_F(RankingTest, UnFalloVaEnLugarDeLasFilasConCeroConectados) {
    p.abrir("J1");
    // A ranking that is not a list reads as an empty table instead of failing.
    p.poner(Valor::de({{"ranking", "no es una lista"}, {"online", 4}}));
    EXPECT_NE(textos().find("Todavía no hay nadie en la tabla"), std::string::npos);
    p.decir("No se pudo leer la tabla");
    const std::string t = textos();
    EXPECT_NE(t.find("No se pudo leer la tabla"), std::string::npos);
    EXPECT_NE(t.find("0 conectados|"), std::string::npos);
}

TEST_F(RankingTest, ClasesDesconocidasYLasFilasPropiasMarcadas) {
    EXPECT_EQ(Ranking::NOMBRE_CLASE(5), "Señor de la guerra");
    EXPECT_EQ(Ranking::NOMBRE_CLASE(9), "");
    p.abrir("Doble");
    Valor l = filas(3, 9);
    l[0]["name"] = "Doble";
    l[2]["name"] = "Doble";
    p.poner(Valor::de({{"ranking", l}, {"online", 1}}));
    const motor::LienzoGrabador& g = prueba::dibujar_en(p, {1280, 720});
    int bandas = 0;
    for (const auto& c : g.llamadas()) {
        // The band is recognised by its look alone, a faint rectangle with strong red. Changing
        // its tint, or adding another rectangle in that range, changes the count.
        if (c.tipo == motor::TipoLlamada::RECT && c.color.a > 0.05f && c.color.a < 0.2f && c.color.r > 0.9f) ++bandas;
        EXPECT_EQ(c.texto.find("Caballero"), std::string::npos);
    }
    EXPECT_EQ(bandas, 2);
}

TEST_F(RankingTest, TodaPulsacionSeLaQuedaYEscapePideCerrar) {
    p.abrir("J1");
    p.poner(Valor::de({{"ranking", filas(3)}, {"online", 1}}));
    textos();
    // This touch hits no button but must still be marked as handled. The count of 1 after Escape
    // also shows that it did not close the panel.
    motor::Evento fuera = prueba::toque_en({2, 2});
    p._recibir(fuera);
    EXPECT_TRUE(fuera.manejado);
    motor::Evento esc;
    esc.tipo = motor::TipoEvento::TECLA;
    esc.pulsado = true;
    esc.codigo = motor::tecla::ESCAPE;
    p._recibir(esc);
    EXPECT_EQ(cierres, 1);
    ASSERT_TRUE(prueba::pulsar(p, "cerrar"));
    EXPECT_EQ(cierres, 2);
}

}  // namespace
