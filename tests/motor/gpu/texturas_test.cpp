// Textures by resource path: at once, in the background with the upload on
// the main thread, failures remembered; raw bytes; the radial glow.
#include <gtest/gtest.h>

#include "apoyo/carpeta_temporal.h"
#include "apoyo/contexto_gl.h"
#include "motor/gpu/texturas.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/salida_imagen.h"

using namespace motor;

namespace {
class TexturasGL : public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = prueba::ContextoGL::uno();
        if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
        c.hacer_actual();
        auto png = SalidaImagen::png(Imagen::llena(4, 2, 1, 2, 3));
        auto jpg = SalidaImagen::jpg(Imagen::llena(8, 8, 200, 0, 0), 95);
        auto webp = SalidaImagen::webp(Imagen::llena(3, 3, 0, 0, 9), 90, true);
        ASSERT_TRUE(png && jpg && webp);
        _tmp.escribir("ui/a.png", std::string(png->begin(), png->end()));
        _tmp.escribir("ui/b.jpg", std::string(jpg->begin(), jpg->end()));
        _tmp.escribir("ui/c.webp", std::string(webp->begin(), webp->end()));
        _tmp.escribir("ui/roto.png", "no es una imagen");
        ASSERT_TRUE(Recursos::global().usar_raiz(_tmp.ruta()));
    }
    void TearDown() override { Recursos::global().usar_raiz(""); }
    CarpetaTemporal _tmp{"velmora-texturas"};
};
}  // namespace

TEST_F(TexturasGL, CargaAlMomentoYGuardaEnCache) {
    Texturas t;
    auto a = t.cargar("ui/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ancho(), 4);
    EXPECT_EQ(a->alto(), 2);
    EXPECT_EQ(t.cargar("ui/a.png"), a);
    EXPECT_EQ(t.cargar("ui/roto.png"), nullptr);
    EXPECT_EQ(t.estado("ui/roto.png"), Texturas::Estado::FALLIDA);
    EXPECT_EQ(t.cargar("ui/falta.png"), nullptr);
}

// A picture asked for before there is a context to upload it to (a service
// made before the window) is not remembered as missing.
TEST_F(TexturasGL, SinContextoNoQuedaComoFallida) {
    Texturas t;
    auto& c = prueba::ContextoGL::uno();
    SDL_GL_MakeCurrent(c.ventana(), nullptr);
    EXPECT_EQ(t.cargar("ui/a.png"), nullptr);
    EXPECT_NE(t.estado("ui/a.png"), Texturas::Estado::FALLIDA);
    c.hacer_actual();
    auto a = t.cargar("ui/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ancho(), 4);
}

TEST_F(TexturasGL, EnSegundoPlanoSubeEnElHiloPrincipal) {
    Texturas t;
    std::vector<std::pair<std::string, bool>> avisos;
    auto anotar = [&](const std::string& r, const TexturaPtr& x) { avisos.emplace_back(r, x != nullptr); };
    t.pedir("ui/b.jpg", anotar);
    t.pedir("ui/c.webp", anotar);
    t.pedir("ui/b.jpg", anotar);  // asked twice: one load, two callbacks
    t.pedir("ui/roto.png", anotar);
    EXPECT_EQ(t.estado("ui/b.jpg"), Texturas::Estado::PENDIENTE);
    EXPECT_TRUE(t.cargando());
    t.esperar_todas();
    EXPECT_FALSE(t.cargando());
    EXPECT_EQ(avisos.size(), 4u);
    EXPECT_EQ(std::count(avisos.begin(), avisos.end(), std::make_pair(std::string("ui/b.jpg"), true)), 2);
    EXPECT_EQ(std::count(avisos.begin(), avisos.end(), std::make_pair(std::string("ui/roto.png"), false)), 1);
    ASSERT_NE(t.en_cache("ui/c.webp"), nullptr);
    EXPECT_EQ(t.en_cache("ui/c.webp")->ancho(), 3);
    // A callback whose owner is gone is not called.
    avisos.clear();
    {
        auto dueno = std::make_unique<ConVida>();
        t.pedir("ui/a.png", anotar, dueno.get());
    }
    t.esperar_todas();
    EXPECT_TRUE(avisos.empty());
    EXPECT_NE(t.en_cache("ui/a.png"), nullptr);
}

TEST_F(TexturasGL, EsperarUnaCargaPendienteLaSubeAlMomento) {
    Texturas t;
    int avisos = 0;
    t.pedir("ui/b.jpg", [&](const std::string&, const TexturaPtr&) { ++avisos; });
    auto x = t.esperar("ui/b.jpg");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->ancho(), 8);
    EXPECT_EQ(avisos, 1);
    EXPECT_FALSE(t.cargando());
    EXPECT_EQ(t.esperar("ui/a.png")->alto(), 2);  // nothing pending: loaded now
    EXPECT_EQ(t.esperar("ui/roto.png"), nullptr);
}

TEST_F(TexturasGL, CrudoYBrilloRadial) {
    const std::uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
    auto t = Texturas::desde_crudo(2, 1, 3, rgb, sizeof rgb);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->ancho(), 2);
    EXPECT_EQ(Texturas::desde_crudo(3, 1, 3, rgb, sizeof rgb), nullptr);
    auto b = Texturas::brillo_radial(64);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ancho(), 64);
}

// A picture read ahead costs its file's bytes, not a texture, until it is
// loaded; the load decodes what was read (the file is not read again), and
// a broken or forgotten one falls back to the ordinary load.
TEST_F(TexturasGL, LeidaPorAdelantadoNoEsTexturaHastaCargarla) {
    Texturas t;
    const int vivas = Textura::cuenta_viva();
    const std::int64_t memoria = Textura::memoria_total();
    t.adelantar("ui/a.png");
    t.adelantar("ui/roto.png");
    t.adelantar("ui/b.jpg");
    t.adelantar("ui/a.png");  // once
    EXPECT_TRUE(t.adelantada("ui/a.png"));
    EXPECT_EQ(t.estado("ui/a.png"), Texturas::Estado::DESCONOCIDA);
    EXPECT_FALSE(t.cargando());
    HilosTrabajo::global().esperar_todas();
    EXPECT_EQ(Textura::cuenta_viva(), vivas);
    EXPECT_EQ(Textura::memoria_total(), memoria);
    // The files change after the read: the loads take what was read.
    auto otra = SalidaImagen::png(Imagen::llena(16, 16, 9, 9, 9));
    ASSERT_TRUE(otra);
    _tmp.escribir("ui/a.png", std::string(otra->begin(), otra->end()));
    _tmp.escribir("ui/b.jpg", std::string(otra->begin(), otra->end()));
    auto a = t.cargar("ui/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ancho(), 4);
    EXPECT_EQ(a->alto(), 2);
    EXPECT_FALSE(t.adelantada("ui/a.png"));
    EXPECT_EQ(Textura::memoria_total(), memoria + static_cast<std::int64_t>(a->bytes()));
    EXPECT_EQ(t.cargar("ui/roto.png"), nullptr);
    EXPECT_EQ(t.estado("ui/roto.png"), Texturas::Estado::FALLIDA);
    // Forgotten: its bytes go, and a later load reads the file as it is now.
    t.olvidar("ui/b.jpg");
    EXPECT_FALSE(t.adelantada("ui/b.jpg"));
    auto b = t.cargar("ui/b.jpg");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ancho(), 16);
}
