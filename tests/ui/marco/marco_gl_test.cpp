// One panel with tabs, buttons and the dialog above it, drawn on the GPU
// offscreen and read back. The picture is also written to
// $TMPDIR/velmora_marco_panel.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/salida_imagen.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/carga.h"
#include "ui/marco/confirmar.h"
#include "ui/marco/iconos.h"
#include "ui/marco/pantalla.h"

using motor::Rect;
using velmora::Estilo;

namespace {

class Tienda : public velmora::Pantalla {
public:
    Tienda() : Pantalla("Tienda") {
        titulo = "Tienda";
        solapas = {"Armas", "Armaduras", "Pociones"};
        solapa = 1;
    }
    Rect comprar, vender;

protected:
    void _cuerpo(const Rect& r) override {
        const float e = _escala;
        texto({r.x, r.y + 24 * e}, "Elegí lo que querés llevar", 17, Estilo::EXP);
        for (int i = 0; i < 4; i++) {
            const Rect celda{r.x + i * 96 * e, r.y + 40 * e, 84 * e, 84 * e};
            caja(celda, i == 1);
            motor::Valor o = motor::Valor::de({{"icon", i == 0   ? "sword"
                                                        : i == 1 ? "shield"
                                                        : i == 2 ? "potion"
                                                                 : "ring"},
                                               {"plus", i == 1 ? 9 : 0}});
            velmora::Iconos::halo(*_lienzo, o, celda);
            velmora::Iconos::dibujar_objeto(*_lienzo, o, celda.crecido(-10 * e), {0.75f, 0.72f, 0.6f});
        }
        comprar = {r.x, r.abajo() - 56 * e, 240 * e, 50 * e};
        vender = {r.x + 256 * e, r.abajo() - 56 * e, 240 * e, 50 * e};
        boton(comprar, "Comprar", "buy", {0.2f, 0.5f, 0.28f});
        boton(vender, "Vender", "", {0.5f, 0.3f, 0.2f});  // disabled
        flechas({r.x, r.y + 40 * e, r.ancho, 200 * e}, 12, 4);
    }
};

bool guardar(const prueba::FboPrueba& f, const std::string& ruta) {
    motor::Imagen im;
    im.ancho = f.ancho();
    im.alto = f.alto();
    im.pixeles = f.todo();
    auto png = motor::SalidaImagen::png(im);
    if (!png) return false;
    std::ofstream o(ruta, std::ios::binary);
    o.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    return static_cast<bool>(o);
}

// Draws the shop panel with the dialog above it into `fbo`; the two stay alive in the caller.
void pintar_tienda(prueba::FboPrueba& fbo, motor::Renderizador2D& r, Tienda& tienda, velmora::Confirmar& dialogo) {
    tienda.abrir();
    dialogo.preguntar("¿Comprar?", "Vas a gastar 1.200 zen en el escudo de plata.", {"Se guarda en tu bolsa"},
                      "Comprar");
    tienda._dibujar_ahora({static_cast<float>(fbo.ancho()), static_cast<float>(fbo.alto())});
    dialogo._dibujar_ahora({static_cast<float>(fbo.ancho()), static_cast<float>(fbo.alto())});
    fbo.limpiar(0.3f, 0.5f, 0.3f);
    r.comenzar(fbo.ancho(), fbo.alto());
    r.dibujar(tienda.lienzo().lista());
    r.dibujar(dialogo.lienzo().lista());
    r.terminar();
}

std::string ruta_temporal(const char* nombre) {
    const char* tmp = std::getenv("TMPDIR");
    return (std::filesystem::path(tmp ? tmp : "/tmp") / nombre).string();
}

}  // namespace

TEST(MarcoGL, PanelConSolapasBotonesYDialogo) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    gl.hacer_actual();
    prueba::CargadorFalso cargador;  // no art: the drawn fall-backs of buttons and icons
    Estilo::poner_dispositivo({});
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    const int W = 1280, H = 720;
    prueba::FboPrueba fbo(W, H);
    ASSERT_TRUE(fbo.ok());
    auto r = motor::Renderizador2D::crear();
    ASSERT_NE(r, nullptr);
    Tienda tienda;
    velmora::Confirmar dialogo;
    pintar_tienda(fbo, *r, tienda, dialogo);
    const std::string ruta = ruta_temporal("velmora_marco_panel.png");
    EXPECT_TRUE(guardar(fbo, ruta)) << ruta;
    // Outside both boxes the world shows through two backdrops of black at 0.62.
    auto p = fbo.pixel(4, 4);
    EXPECT_NEAR(p[1], 128 * 0.38 * 0.38, 6);
    // The dialog's yes button, on the right, in its red; the no button on the left, grey-blue.
    const auto& si = dialogo.botones().back();
    ASSERT_EQ(si.accion, "si");
    p = fbo.pixel(static_cast<int>(si.rect.x + 24), static_cast<int>(si.rect.abajo() - 10));
    EXPECT_GT(p[0], 150);
    EXPECT_LT(p[1], 110);
    // The dialog's ornate gold frame: gold pixels along its top edge.
    const Rect caja = dialogo.caja_panel();
    int dorados = 0;
    for (int x = static_cast<int>(caja.x) + 60; x < static_cast<int>(caja.derecha()) - 60; x++) {
        for (int y = static_cast<int>(caja.y); y < static_cast<int>(caja.y) + 4; y++) {
            auto q = fbo.pixel(x, y);
            if (q[0] > 150 && q[1] > 100 && q[2] < 110 && q[0] > q[2] + 60) dorados++;
        }
    }
    EXPECT_GT(dorados, static_cast<int>(caja.ancho) / 2);
    // The selected tab is bluer than the others (both under the dialog's backdrop).
    std::vector<Rect> tabs;
    for (const auto& b : tienda.botones())
        if (b.accion == "solapa") tabs.push_back(b.rect);
    ASSERT_EQ(tabs.size(), 3u);
    auto azul = [&](const Rect& t) {
        return fbo.pixel(static_cast<int>(t.x + 12), static_cast<int>(t.abajo() - 6))[2];
    };
    EXPECT_GT(azul(tabs[1]), azul(tabs[0]) + 4);
    velmora::Pantalla::poner_sonido(nullptr);
}

// The same with the generated art (base picture, icons) through the engine's loader.
TEST(MarcoGL, PanelConElArteGenerado) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    if (!motor::Recursos::global().existe(Estilo::RUTA_BOTON)) GTEST_SKIP() << "sin recursos generados";
    gl.hacer_actual();
    prueba::CargadorFalso::olvidar_caches();
    Estilo::poner_dispositivo({});
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    prueba::FboPrueba fbo(1280, 720);
    ASSERT_TRUE(fbo.ok());
    auto r = motor::Renderizador2D::crear();
    ASSERT_NE(r, nullptr);
    Tienda tienda;
    velmora::Confirmar dialogo;
    pintar_tienda(fbo, *r, tienda, dialogo);
    EXPECT_TRUE(guardar(fbo, ruta_temporal("velmora_marco_arte.png")));
    ASSERT_NE(Estilo::textura_boton(), nullptr);
    // The yes button carries its icon (its action "si" has one, and it is wide enough).
    const auto& si = dialogo.botones().back();
    ASSERT_EQ(si.accion, "si");
    EXPECT_GT(si.rect.ancho, 2.6f * si.rect.alto);
    EXPECT_NE(velmora::Iconos3D::textura(Estilo::icono_accion("si")), nullptr);
    prueba::CargadorFalso::olvidar_caches();
    velmora::Pantalla::poner_sonido(nullptr);
}

// The loading screen without any art: the dark fill, the title text, the
// status line, the bar filled to the progress and a tip.
TEST(MarcoGL, PantallaDeCargaSinArte) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    gl.hacer_actual();
    prueba::CargadorFalso cargador;
    const int W = 1280, H = 720;
    prueba::FboPrueba fbo(W, H);
    ASSERT_TRUE(fbo.ok());
    auto r = motor::Renderizador2D::crear();
    ASSERT_NE(r, nullptr);

    velmora::Carga c;
    c.poner_foto_carga(0);
    int listos = 3;
    c.poner_terreno({[&] { return listos; }, [] { return 40; }});
    c.empezar();
    c.decir("Armando el terreno…");
    for (int i = 0; i < 40; i++) c.paso(0.05);  // 2 s in: half of the chunks, the first tip fully shown
    ASSERT_FLOAT_EQ(c.progreso(), 0.5f);
    c._dibujar_ahora({W, H});
    fbo.limpiar(1, 0, 1);
    r->comenzar(W, H);
    r->dibujar(c.lienzo().lista());
    r->terminar();
    const char* tmp = std::getenv("TMPDIR");
    EXPECT_TRUE(guardar(fbo, (std::filesystem::path(tmp ? tmp : "/tmp") / "velmora_carga.png").string()));

    auto p = fbo.pixel(10, 10);  // the dark fill under the veil, nothing of the clear colour
    EXPECT_LT(p[0], 20);
    EXPECT_LT(p[2], 20);
    // e = 720 / 900 = 0.8; no title picture: the logo's bottom is 0.62 H, the bar 50e below it.
    const float e = 0.8f, abajo = 0.62f * H;
    const float bw = std::min(0.46f * W, 420 * e);
    const int y = static_cast<int>(abajo + 50 * e + 5 * e);
    auto lleno = fbo.pixel(static_cast<int>(W / 2.0f - bw / 2 + bw * 0.2f), y);
    auto vacio = fbo.pixel(static_cast<int>(W / 2.0f + bw * 0.4f), y);
    EXPECT_GT(lleno[0], 180);  // the gold of the fill
    EXPECT_GT(lleno[1], 130);
    EXPECT_LT(vacio[0], 90);  // the faint trough
}
