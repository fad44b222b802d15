// The credits: the opening stretch with its arrows, moving on row by row to
// the end (the arrows turn over), the wheel and drags clamped to the last
// row, a row taller than the box drawn alone, a list that fits with no
// arrows, and the game's own list (a title heading first, every row known).
#include "ui/pantallas/creditos.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using velmora::Creditos;
using F = Creditos::Fila;

namespace {

class PanelCreditos : public ::testing::Test {
protected:
    PanelCreditos() { c.usar_grabador(); }
    const motor::LienzoGrabador& dibujar(glm::vec2 tam = {1280, 720}) { return prueba::dibujar_en(c, tam); }
    bool hay(const char* accion) { return prueba::entrada(c.botones(), accion) != nullptr; }
    int flechas(const motor::LienzoGrabador& l) {
        int n = 0;
        for (const auto& t : l.de_tipo(motor::TipoLlamada::TEXTO)) n += t.texto == "▲" || t.texto == "▼";
        return n;
    }
    void rueda(float dy) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::RUEDA;
        e.dy = dy;
        c._recibir(e);
    }
    prueba::SonidosPanel sonidos;
    Creditos c;
};

TEST_F(PanelCreditos, AbreEnLaPrimeraFilaYAvanzaHastaLaUltima) {
    c.abrir();
    const auto& l = dibujar();
    EXPECT_EQ(c.desde(), 0);
    EXPECT_NE(l.buscar_texto("Velmora II"), nullptr) << "the title heading comes first";
    EXPECT_TRUE(c.quedan());
    EXPECT_FALSE(hay("arriba")) << "▲ is drawn inactive at the first row";
    EXPECT_TRUE(hay("mas"));
    EXPECT_EQ(flechas(l), 2);
    const int n = static_cast<int>(c.filas().size());
    // "▼" moves one row at a time until the stretch reaches the last row.
    int pasos = 0;
    while (hay("mas") && pasos < n) {
        ASSERT_TRUE(prueba::pulsar(c, "mas"));
        pasos++;
    }
    EXPECT_EQ(c.desde(), pasos);
    EXPECT_EQ(c.ultima_dibujada(), n - 1);
    EXPECT_FALSE(c.quedan());
    EXPECT_TRUE(hay("arriba"));
    ASSERT_TRUE(prueba::pulsar(c, "arriba"));
    EXPECT_EQ(c.desde(), pasos - 1);
    // Reopening starts over.
    c.abrir();
    dibujar();
    EXPECT_EQ(c.desde(), 0);
}

TEST_F(PanelCreditos, LaRuedaYElArrastreParanEnLaUltimaFila) {
    c.abrir();
    const int n = static_cast<int>(c.filas().size());
    for (int i = 0; i < n + 20; i++) rueda(-1);
    dibujar();
    EXPECT_EQ(c.desde(), n - 1) << "the last row alone at the top";
    EXPECT_EQ(c.ultima_dibujada(), n - 1);
    EXPECT_FALSE(hay("mas"));
    rueda(1);
    dibujar();
    EXPECT_EQ(c.desde(), n - 2);
    // A drag of 44 px (at the panel's scale) downward goes one row back.
    const float paso = 44 * c.escala();
    motor::Evento t = prueba::toque_en({640, 300});
    c._recibir(t);
    motor::Evento a;
    a.tipo = motor::TipoEvento::ARRASTRE;
    a.x = 640, a.y = 300 + paso + 1;
    c._recibir(a);
    dibujar();
    EXPECT_EQ(c.desde(), n - 3);
    for (int i = 0; i < n + 5; i++) rueda(1);
    dibujar();
    EXPECT_EQ(c.desde(), 0) << "never above the first row";
}

TEST_F(PanelCreditos, UnaFilaMasAltaQueLaCajaSeDibujaSola) {
    static const std::string largo = [] {
        std::string s;
        for (int i = 0; i < 120; i++) s += "Un párrafo muy largo de créditos que no entra en la caja. ";
        return s;
    }();
    static const F filas[] = {{'h', "Título"}, {'p', largo}, {'i', "Después"}};
    c.poner_filas(filas);
    c.abrir();
    rueda(-1);
    dibujar({960, 540});
    EXPECT_EQ(c.desde(), 1);
    EXPECT_EQ(c.ultima_dibujada(), 1) << "the tall paragraph alone";
    EXPECT_TRUE(c.quedan());
}

TEST_F(PanelCreditos, UnaListaQueEntraNoTieneFlechas) {
    static const F filas[] = {{'h', "Título"}, {'p', "Uno"}, {'i', "Dos"}};
    c.poner_filas(filas);
    c.abrir();
    const auto& l = dibujar();
    EXPECT_EQ(c.ultima_dibujada(), 2);
    EXPECT_EQ(flechas(l), 0);
    EXPECT_TRUE(c.botones().size() >= 1u);  // the close button alone
    EXPECT_FALSE(hay("mas"));
    EXPECT_FALSE(hay("arriba"));
}

TEST(ListaCreditos, EmpiezaConElTituloYSoloTieneFilasConocidas) {
    const auto l = Creditos::lista();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[0].tipo, 'h');
    EXPECT_EQ(l[0].texto, "Velmora II");
    EXPECT_EQ(l[1].tipo, 'p');
    for (const F& f : l) {
        EXPECT_TRUE(f.tipo == 'h' || f.tipo == 'p' || f.tipo == 'i') << f.texto;
        EXPECT_FALSE(f.texto.empty());
    }
}

}  // namespace
