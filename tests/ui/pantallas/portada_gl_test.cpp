// The creation step's preview drawn on the GPU offscreen and read back
// (pictures to VELMORA_FOTOS): on every look tab the card shows the figure,
// from the first frame after the tab is pressed, and the face and hair tabs
// frame the head close up; the preview's first draws go a few a frame before
// the card shows its picture.
#include <gtest/gtest.h>

#include <memory>

#include "apoyo/contexto_gl.h"
#include "apoyo/guardar_foto.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/escena3d/vista3d.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/pantallas/portada.h"
#include "ui/pantallas/vista_previa.h"

using velmora::Portada;
using velmora::VistaPrevia;

namespace {

// The share of the picture's pixels that the figure covers (opaque enough).
double tapado(const motor::Imagen& im) {
    int n = 0;
    for (int y = 0; y < im.alto; y += 2)
        for (int x = 0; x < im.ancho; x += 2) n += im.pixel(x, y)[3] > 160;
    return n / (static_cast<double>(im.alto / 2) * (im.ancho / 2));
}

// The last row (from the top, as a share of the height) where the figure shows.
double ultima_fila(const motor::Imagen& im) {
    for (int y = im.alto - 1; y >= 0; y--)
        for (int x = 0; x < im.ancho; x += 2)
            if (im.pixel(x, y)[3] > 160) return y / static_cast<double>(im.alto);
    return -1.0;
}

// The share of a square just under the picture's middle (a fifth of its
// width across: where the nose and cheeks of a framed face are) that is
// skin: warm, red above green above blue.
double piel_en_medio(const motor::Imagen& im) {
    const int lado = im.ancho / 10;
    int n = 0, piel = 0;
    for (int y = im.alto / 2; y < im.alto / 2 + 2 * lado; y += 2)
        for (int x = im.ancho / 2 - lado; x < im.ancho / 2 + lado; x += 2) {
            const std::uint8_t* p = im.pixel(x, y);
            ++n;
            piel += p[3] > 160 && p[0] > p[1] && p[1] > p[2] && p[0] - p[2] > 30;
        }
    return static_cast<double>(piel) / n;
}

class PortadaGL : public ::testing::Test {
protected:
    void SetUp() override {
        auto& gl = prueba::ContextoGL::uno();
        if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
        gl.hacer_actual();
        velmora::Estilo::poner_dispositivo({});
    }
    // A screen of its own for each case: a close-up left running by one
    // does not carry over to the next.
    void nueva() {
        q = std::make_unique<Portada>();
        p().sonido = [](const std::string&, double) {};
        p().argumentos.clear();
        p().lienzo_contenido().usar_grabador();
    }
    Portada& p() { return *q; }
    // One frame of the screen and its preview, then the preview's picture.
    motor::Imagen cuadro(double dt) {
        p().paso_cuadro(dt);
        p().dibujar_contenido({1280, 720});
        p().vista().paso(dt);
        EXPECT_TRUE(p().vista().dibujar_ahora());
        auto im = p().vista().leer();
        return im ? *im : motor::Imagen{};
    }
    bool pulsar(std::string_view accion, int dato) {
        for (const auto& h : p().botones())
            if (h.accion == accion && h.dato.a_int() == dato) {
                motor::Evento e;
                e.tipo = motor::TipoEvento::BOTON_RATON;
                e.boton = 1;
                e.pulsado = true;
                e.x = h.rect.x + h.rect.ancho / 2, e.y = h.rect.y + h.rect.alto / 2;
                return p().leer(e);
            }
        return false;
    }
    prueba::CargadorFalso cargador;
    std::unique_ptr<Portada> q;
};

}  // namespace

// A figure shrunk to keep its held-out sword in the picture once had its
// head under the close-up's camera: the "Cara" and "Pelo" cards were empty
// for as long as the close-up lasted. Each class with each tab.
TEST_F(PortadaGL, LaVistaDeCreacionMuestraLaFiguraEnCadaSolapa) {
    const char* nombres[] = {"clase", "cuerpo", "cara", "pelo"};
    for (int clase : {1, 2, 6}) {
        nueva();
        p().ir_a(Portada::Paso::CREAR);
        cuadro(1.0 / 30);
        if (!p().vista().figura()) GTEST_SKIP() << "sin modelos de personaje en los recursos";
        ASSERT_TRUE(pulsar("clase", clase));
        for (int i = 0; i < 90; i++) cuadro(1.0 / 30);  // past the presentation
        for (int s = 0; s < 4; s++) {
            SCOPED_TRACE(std::string(nombres[s]) + " clase " + std::to_string(clase));
            ASSERT_TRUE(pulsar("solapa", s));
            EXPECT_GT(tapado(cuadro(1.0 / 60)), 0.02) << "empty on the tab's first frame";
            double menos = 1.0;
            motor::Imagen im;
            for (int i = 0; i < 45; i++) {
                im = cuadro(1.0 / 30);
                menos = std::min(menos, tapado(im));
            }
            prueba::guardar_foto(im, "crear_" + std::string(nombres[s]) + "_" + std::to_string(clase));
            EXPECT_GT(menos, 0.02) << "the card went empty on the way";
            if (s >= 2) {
                // The face in the middle of the card, the body cut by its bottom edge.
                EXPECT_GT(piel_en_medio(im), 0.5) << "the face tab does not frame the face";
                EXPECT_GT(ultima_fila(im), 0.99) << "the face tab shows the whole figure";
            } else {
                EXPECT_LT(ultima_fila(im), 0.93) << "the whole figure, feet above the name strip";
            }
        }
    }
}

// The title comes up before any world has compiled a program. Frame by frame
// as the game's loop makes them (the steps, the preview's view, the screen's
// canvas), the preview makes its first draws within the per-frame budget and
// the card shows no picture meanwhile; then the whole figure shows.
TEST_F(PortadaGL, LaVistaHaceSusEstrenosPorCuadrosAntesDeMostrarse) {
    nueva();
    p().ir_a(Portada::Paso::CREAR);
    auto* escena = dynamic_cast<motor::Vista3D*>(p().vista().buscar("escena"));
    ASSERT_TRUE(escena);
    auto en_la_tarjeta = [&] {
        const auto& r = p().rect_vista();
        const auto* l = dynamic_cast<const motor::LienzoGrabador*>(&p().lienzo_contenido().lienzo());
        if (!l) return false;
        for (const auto& c : l->de_tipo(motor::TipoLlamada::TEXTURA))
            if (std::abs(c.rect.x - r.x) < 1 && std::abs(c.rect.ancho - r.ancho) < 1) return true;
        return false;
    };
    const double dt = 1.0 / 30;
    int calentando = 0;
    bool lista = false;
    for (int i = 0; i < 60 && !lista; i++) {
        p().paso_cuadro(dt);
        p().vista().paso(dt);
        lista = p().vista().lista();
        const bool dibuja = escena->visible_en_arbol();
        if (dibuja) escena->dibujar_ahora();
        p().dibujar_contenido({1280, 720});
        if (!lista && dibuja) {
            ++calentando;
            EXPECT_GT(escena->opciones.presupuesto_estrenos_ms, 0.0);
        }
        if (!lista) {
            EXPECT_FALSE(en_la_tarjeta()) << "a half-drawn picture on the card, frame " << i;
        }
    }
    if (!p().vista().figura()) GTEST_SKIP() << "sin modelos de personaje en los recursos";
    ASSERT_TRUE(lista) << "still warming up after 60 frames";
    EXPECT_GE(calentando, 1);
    EXPECT_EQ(escena->opciones.presupuesto_estrenos_ms, 0.0);
    EXPECT_GT(escena->estadisticas().llamadas, 0);
    EXPECT_EQ(escena->estadisticas().estrenos_pendientes, 0);
    EXPECT_TRUE(en_la_tarjeta());
    auto im = p().vista().leer();
    ASSERT_TRUE(im);
    EXPECT_GT(tapado(*im), 0.02) << "no figure once shown";
}
