// The drawing style: scale and tap snapping on tables of devices and hit
// lists, buttons and bars through the recording canvas.
#include <gtest/gtest.h>

#include <cmath>

#include "apoyo/contexto_gl.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/estilo.h"

using motor::LienzoGrabador;
using motor::Rect;
using motor::TipoLlamada;
using velmora::Dispositivo;
using velmora::Estilo;
using velmora::HitEntry;
using velmora::ListaHits;

namespace {

Dispositivo escritorio(std::vector<std::string> args = {}) {
    Dispositivo d;
    d.argumentos = std::move(args);
    return d;
}

class ConDispositivo : public ::testing::Test {
protected:
    void TearDown() override { Estilo::poner_dispositivo(escritorio()); }
};

}  // namespace

TEST_F(ConDispositivo, EscalaSegunAltoYFactorFisico) {
    struct Caso {
        const char* nombre;
        Dispositivo d;
        float alto, minimo, maximo, esperado;
    };
    Dispositivo web_tactil;
    web_tactil.web = web_tactil.tactil = true;
    Dispositivo web_raton;
    web_raton.web = true;
    Dispositivo telefono;  // 1080 px short side at 440 dpi: 2.45 in
    telefono.movil = true, telefono.dpi = 440, telefono.pantalla = {2340, 1080};
    Dispositivo tableta;  // 10 in short side
    tableta.movil = true, tableta.dpi = 160, tableta.pantalla = {1600, 2560};
    Dispositivo mediano;  // 3.2 in: factor 1.25
    mediano.movil = true, mediano.dpi = 400, mediano.pantalla = {1280, 2400};
    const Caso casos[] = {
        {"1080 a factor 1", escritorio(), 1080, 0.5f, 1.6f, 1.0f},
        {"720 a factor 1", escritorio(), 720, 0.5f, 1.6f, 720.0f / 1080},
        {"540 llega al mínimo", escritorio(), 540, 0.5f, 1.6f, 0.5f},
        {"4000 topa en el máximo", escritorio(), 4000, 0.5f, 1.6f, 1.6f},
        {"web táctil 1.4", web_tactil, 1080, 0.5f, 1.6f, 1.4f},
        {"web con ratón 1", web_raton, 1080, 0.5f, 1.6f, 1.0f},
        {"teléfono chico 1.6", telefono, 1080, 0.5f, 1.6f, 1.6f},
        {"tope × factor", telefono, 2400, 0.5f, 1.35f, 1.35f * 1.6f},
        {"tableta 1", tableta, 1080, 0.5f, 1.6f, 1.0f},
        {"teléfono mediano", mediano, 1080, 0.5f, 1.6f, 1.25f},
        {"--factor=1.2", escritorio({"--factor=1.2"}), 900, 0.5f, 1.6f, 1.0f},
        {"--factor=0", escritorio({"--factor=0"}), 1080, 0.72f, 1.6f, 0.72f},
        {"--factor=-1", escritorio({"--factor=-1"}), 2000, 0.55f, 1.35f, 0.55f},
        {"--factor=abc", escritorio({"--factor=abc"}), 1080, 0.6f, 1.5f, 0.6f},
        {"--factor= antes que el teléfono",
         [&] {
             auto d = telefono;
             d.argumentos = {"--factor=1"};
             return d;
         }(),
         1080, 0.5f, 1.6f, 1.0f},
    };
    for (const Caso& c : casos) {
        Estilo::poner_dispositivo(c.d);
        EXPECT_NEAR(Estilo::escala_ui(c.alto, c.minimo, c.maximo), c.esperado, 1e-4) << c.nombre;
    }
    // A factor of 0 or less is worked out again at each call, with the same result.
    Estilo::poner_dispositivo(escritorio({"--factor=0"}));
    EXPECT_EQ(Estilo::factor_pantalla(), 0.0f);
    EXPECT_EQ(Estilo::factor_pantalla(), 0.0f);
    // The world scene's "--fisico=" writes the cached factor.
    Estilo::poner_factor(1.3f);
    EXPECT_FLOAT_EQ(Estilo::escala_ui(1080), 1.3f);
}

TEST_F(ConDispositivo, ToqueMinimoPorDispositivo) {
    Estilo::poner_dispositivo(escritorio());
    EXPECT_EQ(Estilo::toque_min(), 0.0f);
    Dispositivo d;
    d.tactil = true;
    Estilo::poner_dispositivo(d);
    EXPECT_EQ(Estilo::toque_min(), 60.0f);
    d = {};
    d.movil = true, d.dpi = 440;
    Estilo::poner_dispositivo(d);
    EXPECT_FLOAT_EQ(Estilo::toque_min(), 154.0f);
    d.dpi = 50;
    Estilo::poner_dispositivo(d);
    EXPECT_FLOAT_EQ(Estilo::toque_min(), 33.6f);
    // The cached factor is read, not worked out: above 1 only once it was.
    Estilo::poner_dispositivo(escritorio({"--factor=1.4"}));
    EXPECT_EQ(Estilo::toque_min(), 0.0f);
    Estilo::factor_pantalla();
    EXPECT_EQ(Estilo::toque_min(), 60.0f);
}

TEST_F(ConDispositivo, AcertarLlevaElToqueAlBotonChicoMasCercano) {
    Dispositivo d;
    d.tactil = true;  // targets of 60 px
    Estilo::poner_dispositivo(d);
    const ListaHits lista = {
        {Rect{100, 100, 20, 20}, "a", {}},     // grows 20 each way: 80..140
        {Rect{150, 100, 20, 20}, "b", {}},     // 130..190
        {Rect{0, 300, 200, 60}, "ancho", {}},  // big enough: direct hits only
        {Rect{0, 400, 200, 20}, "bajo", {}},   // wide, too low: grows 20 up and down only
        {Rect{300, 100, 20, 20}, "", {}},      // disabled: takes no part
        {Rect{330, 100, 20, 20}, "c", {}},
    };
    struct Caso {
        glm::vec2 toque, esperado;
        const char* por_que;
    };
    const Caso casos[] = {
        {{110, 110}, {110, 110}, "golpe directo"},
        {{85, 110}, {110, 110}, "al lado de a"},
        {{136, 110}, {160, 110}, "en las dos zonas, b está más cerca"},
        {{135, 110}, {110, 110}, "a la misma distancia: el primero"},
        {{100, 365}, {100, 365}, "al lado del ancho: no se mueve"},
        {{100, 395}, {100, 410}, "sobre el bajo"},
        {{-5, 410}, {-5, 410}, "al costado del bajo: no crece a los lados"},
        {{310, 110}, {340, 110}, "sobre el apagado: al chico de al lado"},
        {{305, 90}, {305, 90}, "sobre el apagado, fuera de todo"},
        {{500, 500}, {500, 500}, "lejos de todo"},
    };
    for (const Caso& c : casos) {
        const glm::vec2 r = Estilo::acertar(lista, c.toque);
        EXPECT_FLOAT_EQ(r.x, c.esperado.x) << c.por_que;
        EXPECT_FLOAT_EQ(r.y, c.esperado.y) << c.por_que;
    }
    // A direct hit on an enabled entry stays even inside a nearer small entry's grown area.
    const ListaHits pegados = {{Rect{0, 0, 100, 100}, "grande", {}}, {Rect{101, 40, 10, 10}, "chico", {}}};
    EXPECT_EQ(Estilo::acertar(pegados, {99, 45}), glm::vec2(99, 45));
    // On a desktop nothing moves.
    Estilo::poner_dispositivo(escritorio());
    EXPECT_EQ(Estilo::acertar(lista, {85, 110}), glm::vec2(85, 110));
}

TEST(Estilo, EcoSoloParaElRatonHechoDeUnToque) {
    motor::Evento e;
    e.tipo = motor::TipoEvento::BOTON_RATON;
    EXPECT_FALSE(Estilo::eco(e));
    e.desde_toque = true;
    EXPECT_TRUE(Estilo::eco(e));
    e.tipo = motor::TipoEvento::TOQUE;
    EXPECT_FALSE(Estilo::eco(e));
}

TEST(Estilo, IconoDeCadaAccion) {
    EXPECT_EQ(Estilo::icono_accion("si"), "boton_misiones");  // accepting, not the people icon
    EXPECT_EQ(Estilo::icono_accion("invitar"), "boton_gente");
    EXPECT_EQ(Estilo::icono_accion("entrar"), "boton_portal");  // the gate, not the herald's horn
    EXPECT_EQ(Estilo::icono_accion("buy"), "boton_tienda");
    EXPECT_EQ(Estilo::icono_accion("pack"), "boton_gemas");
    EXPECT_EQ(Estilo::icono_accion("aceptar_guerra"), "boton_guerra");
    EXPECT_EQ(Estilo::icono_accion("sube"), "");
    EXPECT_EQ(Estilo::icono_accion("no"), "");
    EXPECT_EQ(Estilo::icono_accion(""), "");
}

TEST(Estilo, BotonDeTresPartesSobreLaBase) {
    prueba::CargadorFalso cargador;
    cargador.agregar(Estilo::RUTA_BOTON, 64, 32);
    const motor::FuenteFija fuente(0.5f);
    LienzoGrabador l({800, 600});
    // k = 40 / 32 = 1.25; caps of 20 texels are 25 px; the middle stretched between them.
    Estilo::boton(l, fuente, {10, 10, 200, 40}, "Comprar", {0.2f, 0.4f, 0.6f}, "mirar");
    auto partes = l.de_tipo(TipoLlamada::TEXTURA);
    ASSERT_EQ(partes.size(), 3u);
    EXPECT_EQ(partes[0].rect, Rect(10, 10, 25, 40));
    EXPECT_EQ(partes[1].rect, Rect(185, 10, 25, 40));
    EXPECT_EQ(partes[2].rect, Rect(35, 10, 150, 40));
    const motor::Color tinte = motor::Color{0.2f, 0.4f, 0.6f}.aclarado(0.28f);
    EXPECT_NEAR(partes[0].color.g, tinte.g, 1e-5);
    const auto* rotulo = l.buscar_texto("Comprar");
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->tam, 15);
    EXPECT_EQ(rotulo->color, Estilo::TEXTO);
    EXPECT_FLOAT_EQ(rotulo->rect.centro().x, 110);  // centred on the whole button

    // A narrow button: the caps meet, no middle.
    l.limpiar();
    Estilo::boton(l, fuente, {0, 0, 30, 40}, "", {1, 1, 1}, "x");
    partes = l.de_tipo(TipoLlamada::TEXTURA);
    ASSERT_EQ(partes.size(), 2u);
    EXPECT_EQ(partes[0].rect, Rect(0, 0, 15, 40));
    EXPECT_EQ(partes[1].rect, Rect(15, 0, 15, 40));

    // Disabled: grey base, soft caption.
    l.limpiar();
    Estilo::boton(l, fuente, {10, 10, 200, 40}, "Nada", {0.2f, 0.4f, 0.6f}, "");
    EXPECT_EQ(l.de_tipo(TipoLlamada::TEXTURA)[0].color, Estilo::GRIS_APAGADO.aclarado(0.28f));
    EXPECT_EQ(l.buscar_texto("Nada")->color, Estilo::TEXTO_SUAVE);
}

TEST(Estilo, IconoDelBotonYRotuloCortado) {
    prueba::CargadorFalso cargador;
    cargador.agregar(Estilo::RUTA_BOTON, 64, 32);
    cargador.agregar("ui_iconos/boton_tienda.png");
    const motor::FuenteFija fuente(0.5f);  // 7.5 px a character at 15
    LienzoGrabador l({800, 600});
    // 200 > 2.6 × 40: the icon of radius 18.4 sits at (10 + 18.4 + 5, 10 + 17.6).
    Estilo::boton(l, fuente, {10, 10, 200, 40}, "Comprar", {0.5f, 0.5f, 0.5f}, "buy");
    auto t = l.de_tipo(TipoLlamada::TEXTURA);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_NEAR(t[3].rect.centro().x, 33.4f, 1e-3);
    EXPECT_NEAR(t[3].rect.centro().y, 27.6f, 1e-3);
    EXPECT_NEAR(t[3].rect.ancho, 2 * 18.4f / 0.9f, 1e-3);
    // The caption area starts 2 ri + 6 further right.
    const float desde = 10 + 2 * 18.4f + 6;
    EXPECT_NEAR(l.buscar_texto("Comprar")->rect.centro().x, desde + (200 - (desde - 10)) / 2, 1e-3);

    // At most 2.6 × its height wide: no icon, the caption on the whole button.
    l.limpiar();
    Estilo::boton(l, fuente, {0, 0, 104, 40}, "Comprar", {0.5f, 0.5f, 0.5f}, "buy");
    EXPECT_EQ(l.de_tipo(TipoLlamada::TEXTURA).size(), 3u);
    EXPECT_FLOAT_EQ(l.buscar_texto("Comprar")->rect.centro().x, 52);

    // Too long a caption is cut at the area's width − 8, never wrapped.
    l.limpiar();
    Estilo::boton(l, fuente, {0, 0, 100, 40}, "Una leyenda larguísima", {0.5f, 0.5f, 0.5f}, "mirar");
    const auto* r = l.buscar_texto("Una leyenda larguísima");
    ASSERT_NE(r, nullptr);
    EXPECT_LE(r->rect.ancho, 92.0f);
    EXPECT_GT(r->rect.ancho, 80.0f);
    EXPECT_LE(r->rect.alto, 15.0f);  // one line
}

TEST(Estilo, SinBaseNiIconosSeDibujaIgual) {
    prueba::CargadorFalso cargador;  // nothing in it
    const motor::FuenteFija fuente(0.5f);
    LienzoGrabador l({800, 600});
    Estilo::boton(l, fuente, {0, 0, 200, 40}, "Comprar", {0.5f, 0.5f, 0.5f}, "buy");
    EXPECT_TRUE(l.de_tipo(TipoLlamada::TEXTURA).empty());
    ASSERT_FALSE(l.de_tipo(TipoLlamada::CAJA).empty());
    EXPECT_EQ(l.de_tipo(TipoLlamada::CAJA)[0].rect, Rect(0, 0, 200, 40));
    EXPECT_FLOAT_EQ(l.buscar_texto("Comprar")->rect.centro().x, 100);  // no hole for a missing icon
    // The close button without its icon is still drawn.
    l.limpiar();
    Estilo::boton(l, fuente, {0, 0, 52, 52}, "", {1, 1, 1}, "cerrar");
    EXPECT_FALSE(l.de_tipo(TipoLlamada::DISCO).empty());
    EXPECT_EQ(l.de_tipo(TipoLlamada::LINEA).size(), 2u);
    // With its icon: only the icon, radius 0.62 × 52.
    cargador.agregar("ui_iconos/boton_cerrar.png");
    velmora::Iconos3D::olvidar();
    l.limpiar();
    Estilo::boton(l, fuente, {0, 0, 52, 52}, "x", {1, 1, 1}, "cerrar");
    ASSERT_EQ(l.llamadas().size(), 1u);
    EXPECT_NEAR(l.llamadas()[0].rect.ancho, 2 * 0.62f * 52 / 0.9f, 1e-3);
}

TEST(Estilo, BarrasLlenasVaciasYConRastro) {
    LienzoGrabador l({800, 600});
    const Rect r{10, 10, 200, 16};
    Estilo::barra(l, r, 1.5f, Estilo::VIDA, Estilo::VIDA_FONDO);
    auto rects = l.de_tipo(TipoLlamada::RECT);
    ASSERT_EQ(rects.size(), 3u);  // trough, fill, gloss
    EXPECT_EQ(rects[1].rect, r);
    EXPECT_EQ(rects[1].color, Estilo::VIDA);
    EXPECT_EQ(rects[2].rect, Rect(10, 11, 200, std::max(2.0f, 0.32f * 16)));
    EXPECT_EQ(l.de_tipo(TipoLlamada::RECT_BORDE).size(), 1u);

    l.limpiar();
    Estilo::barra(l, r, 0.0f, Estilo::VIDA, Estilo::VIDA_FONDO, 0.5f);
    rects = l.de_tipo(TipoLlamada::RECT);
    ASSERT_EQ(rects.size(), 2u);  // trough and the trail of the loss only
    EXPECT_EQ(rects[1].rect, Rect(10, 10, 100, 16));

    l.limpiar();
    Estilo::barra(l, r, 0.5f, Estilo::VIDA, Estilo::VIDA_FONDO, 0.5f);  // trail not above the value
    EXPECT_EQ(l.de_tipo(TipoLlamada::RECT).size(), 3u);
}

TEST(Estilo, TextoConSombraYCentrado) {
    const motor::FuenteFija fuente(0.5f);
    LienzoGrabador l({800, 600});
    Estilo::texto(l, fuente, 20, {100, 50}, "hola", Estilo::ORO, true);
    const auto* t = l.buscar_texto("hola");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->rect.x, 80);  // 40 px wide, centred on 100
    EXPECT_EQ(t->color, Estilo::ORO);
    // Centred with a maximum width: moved by half of that width.
    l.limpiar();
    Estilo::texto(l, fuente, 20, {100, 50}, "holaholahola", Estilo::TEXTO, true, 60);
    EXPECT_FLOAT_EQ(l.buscar_texto("holaholahola")->rect.x, 70);
}

TEST(Estilo, InsigniaSaltaCadaDosSegundos) {
    const motor::FuenteFija fuente(0.5f);
    LienzoGrabador l({800, 600});
    auto cuerpo_y = [&](double t) {
        Estilo::poner_reloj([t] { return t; });
        l.limpiar();
        Estilo::insignia(l, fuente, {100, 100}, "3", 1.0f);
        return l.de_tipo(TipoLlamada::POLIGONO)[2].rect.centro().y;  // shadow, rim, body
    };
    EXPECT_NEAR(cuerpo_y(0.0), 100, 1e-3);
    EXPECT_NEAR(cuerpo_y(0.225), 96, 1e-3);  // top of the hop: 4e up
    EXPECT_NEAR(cuerpo_y(1.0), 100, 1e-3);
    EXPECT_NEAR(cuerpo_y(2.225), 96, 1e-3);
    Estilo::poner_reloj(nullptr);
    const auto* txt = l.buscar_texto("3");
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->tam, 15);
}
