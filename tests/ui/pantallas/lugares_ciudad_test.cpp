// The town directory through the recording canvas: near rows by distance,
// the capital's missing services greyed after them (with and without a
// travel NPC), the icon by service type, and what a tap on a row sends.
#include <gtest/gtest.h>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/pantallas/lugares_ciudad.h"

using motor::Evento;
using motor::TipoEvento;
using motor::Valor;
using velmora::LugaresCiudad;

namespace {

class Directorio : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        p.usar_grabador();
        p.ir_pedido.conectar([this](const Valor& n) { idos.push_back(n); });
    }
    void TearDown() override { velmora::Pantalla::poner_sonido(nullptr); }
    const motor::LienzoGrabador& dibujar() {
        p._dibujar_ahora({1920, 1080});
        return static_cast<const motor::LienzoGrabador&>(p.lienzo());
    }
    std::vector<std::string> roles() const {
        std::vector<std::string> r;
        for (const auto& f : p.filas()) r.push_back(f.npc.texto("role") + (f.lejos ? "*" : ""));
        return r;
    }
    bool tocar(float x, float y) {
        Evento e;
        e.tipo = TipoEvento::TOQUE;
        e.pulsado = true;
        e.x = x, e.y = y;
        return p._recibir(e);
    }
    // Row i of the first page: the body starts at (620, 276), the list 26 below, rows 60 apart.
    static float fila_y(int i) { return 302 + 60.0f * static_cast<float>(i) + 27; }

    prueba::CargadorFalso cargador;
    LugaresCiudad p;
    std::vector<Valor> idos;
};

const Valor NPCS = Valor::desde_json(R"([
    {"id":"n1","role":"smith","x":30,"y":10},
    {"id":"n2","role":"quest","x":11,"y":10},
    "no es un registro",
    {"id":"n3","role":"warp","x":20,"y":10},
    {"id":"n4","role":"rarito","x":10,"y":14}])");

TEST_F(Directorio, EnLaCapitalSoloLosPropiosDelMasCercanoAlMasLejano) {
    p.abrir_con(NPCS, "derivud", {10, 10});
    EXPECT_EQ(roles(), (std::vector<std::string>{"quest", "rarito", "warp", "smith"}));
    EXPECT_FLOAT_EQ(p.filas()[1].distancia, 4);
    const auto& l = dibujar();
    EXPECT_NE(l.buscar_texto("Ciudad"), nullptr);
    EXPECT_NE(l.buscar_texto("Misiones con premio de experiencia y objetos"), nullptr);
    // A tap on the row (not only on its button) walks to that NPC.
    EXPECT_TRUE(tocar(700, fila_y(0)));
    ASSERT_EQ(idos.size(), 1u);
    EXPECT_EQ(idos[0].texto("id"), "n2");
}

TEST_F(Directorio, FueraDeLaCapitalLoQueFaltaVaAlPortal) {
    p.abrir_con(NPCS, "valle", {10, 10});
    std::vector<std::string> esperadas{"quest", "rarito", "warp", "smith"};
    for (const auto r : LugaresCiudad::EN_DERIVUD())
        if (r != "quest" && r != "warp" && r != "smith") esperadas.push_back(std::string(r) + "*");
    EXPECT_EQ(roles(), esperadas);
    EXPECT_EQ(p.filas().size(), 4u + 17u);
    // The first far row is on the first page (rows 0-8): "sage" at 4.
    const auto& l = dibujar();
    EXPECT_NE(l.buscar_texto("Sabio · en Derivud"), nullptr);
    EXPECT_NE(l.buscar_texto("Viajar"), nullptr);
    EXPECT_TRUE(tocar(700, fila_y(4)));
    ASSERT_EQ(idos.size(), 1u);
    EXPECT_EQ(idos[0].texto("id"), "n3");  // the travel NPC
}

TEST_F(Directorio, SinPortalLasFilasLejanasNoResponden) {
    p.abrir_con(Valor::nueva_lista(), "valle", {0, 0});
    ASSERT_EQ(p.filas().size(), 20u);
    std::vector<std::string> esperadas;
    for (const auto r : LugaresCiudad::EN_DERIVUD()) esperadas.push_back(std::string(r) + "*");
    EXPECT_EQ(roles(), esperadas);
    dibujar();
    for (const auto& b : p.botones()) EXPECT_NE(b.accion == "ir" && !b.dato.vacio(), true);
    EXPECT_TRUE(tocar(700, fila_y(0)));
    EXPECT_TRUE(tocar(1139 + 20, fila_y(0)));
    EXPECT_TRUE(idos.empty());
}

TEST(DirectorioTablas, IconoPorTipoDeServicio) {
    const std::pair<const char*, const char*> casos[] = {
        {"exchange", "boton_gemas"},   {"smith", "boton_tienda"},   {"alchemist", "boton_tienda"},
        {"vault", "boton_baul"},       {"herald", "boton_eventos"}, {"quest", "boton_misiones"},
        {"mounts", "boton_evolucion"}, {"siege", "boton_asedio"},   {"rarito", "boton_gente"},
    };
    for (const auto& [rol, icono] : casos) EXPECT_EQ(LugaresCiudad::icono(rol), icono) << rol;
    EXPECT_EQ(LugaresCiudad::que_hace("rarito"), "");
    EXPECT_EQ(LugaresCiudad::EN_DERIVUD().size(), 20u);
}

}  // namespace
