// Drawing the canvas on the GPU (offscreen) and reading pixels back.
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <cmath>

#include "apoyo/captura_log.h"
#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "motor/base/arbol.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/plataforma/imagen.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/gpu/programa_gl.h"
#include "motor/plataforma/recurso_lienzo.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/dibujo2d/sistema_capas.h"
#include "motor/dibujo2d/texto.h"
#include "motor/gpu/textura.h"

using namespace motor;

namespace {

class LienzoGL : public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = prueba::ContextoGL::uno();
        if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
        c.hacer_actual();
        fbo = std::make_unique<prueba::FboPrueba>(200, 120);
        ASSERT_TRUE(fbo->ok());
        r = Renderizador2D::crear();
        ASSERT_NE(r, nullptr);
    }
    void pintar(const Lienzo& l) {
        fbo->limpiar(0, 0, 0, 1);
        r->comenzar(200, 120);
        r->dibujar(l.lista());
        r->terminar();
    }
    static bool cerca(std::array<int, 4> p, int rr, int g, int b, int tol = 8) {
        return std::abs(p[0] - rr) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
    }
    std::unique_ptr<prueba::FboPrueba> fbo;
    std::unique_ptr<Renderizador2D> r;
};

#define EXPECT_PIXEL(x, y, rr, g, b)                                                            \
    do {                                                                                        \
        auto p_ = fbo->pixel(x, y);                                                             \
        EXPECT_TRUE(cerca(p_, rr, g, b)) << "(" << x << "," << y << ") = " << p_[0] << " " << p_[1] \
                                         << " " << p_[2];                                       \
    } while (0)

// Bounding box of the pixels brighter than `umbral` in the red channel.
Rect caja_de_tinta(const prueba::FboPrueba& f, int umbral = 100) {
    auto v = f.todo();
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (int y = 0; y < f.alto(); ++y)
        for (int x = 0; x < f.ancho(); ++x)
            if (v[(static_cast<std::size_t>(y) * f.ancho() + x) * 4] > umbral) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

}  // namespace

TEST_F(LienzoGL, CajaConEsquinasRedondeadasYBordePorLado) {
    Lienzo l;
    EstiloCaja e;
    e.fondo = {0, 0, 1, 1};
    e.color_borde = {1, 0, 0, 1};
    e.poner_radio(16);
    e.borde[0] = 2, e.borde[1] = 2, e.borde[2] = 2, e.borde[3] = 6;
    l.caja({20, 20, 160, 80}, e);
    pintar(l);
    EXPECT_PIXEL(100, 60, 0, 0, 255);   // fill
    EXPECT_PIXEL(21, 21, 0, 0, 0);      // outside the rounded corner
    EXPECT_PIXEL(178, 98, 0, 0, 0);
    EXPECT_PIXEL(100, 20, 255, 0, 0);   // top border, 2 px
    EXPECT_PIXEL(100, 23, 0, 0, 255);
    EXPECT_PIXEL(100, 96, 255, 0, 0);   // bottom border, 6 px
    EXPECT_PIXEL(100, 93, 0, 0, 255);
    EXPECT_PIXEL(20, 60, 255, 0, 0);    // left border
    EXPECT_PIXEL(25, 25, 255, 0, 0);    // on the corner's arc
}

TEST_F(LienzoGL, SombraBajoLaCaja) {
    Lienzo l;
    EstiloCaja e;
    e.fondo = {0, 0, 1, 1};
    e.color_sombra = {1, 1, 1, 1};
    e.tam_sombra = 4;
    e.desplazamiento_sombra = {0, 10};
    l.caja({50, 20, 100, 50}, e);
    pintar(l);
    EXPECT_PIXEL(100, 75, 255, 255, 255);  // below the box, inside the moved shadow
    EXPECT_PIXEL(100, 60, 0, 0, 255);      // the box covers its shadow
    auto borde = fbo->pixel(100, 81);      // fading edge
    EXPECT_GT(borde[0], 20);
    EXPECT_LT(borde[0], 240);
}

TEST_F(LienzoGL, TexturaTenidaSinRecortarElTinteMayorQueUno) {
    auto im = Imagen::llena(4, 4, 100, 50, 200, 255);
    auto t = Textura::desde_imagen(im, OpcionesTextura{false, FiltroTextura::CERCANO});
    ASSERT_NE(t, nullptr);
    Lienzo l;
    l.textura(t, {0, 0, 50, 50}, Color(2, 1, 0.5f));
    l.textura_region(t, {100, 0, 40, 40}, {0, 0, 2, 2}, Color(1, 1, 1));
    pintar(l);
    EXPECT_PIXEL(25, 25, 200, 50, 100);
    EXPECT_PIXEL(120, 20, 100, 50, 200);
    EXPECT_PIXEL(60, 25, 0, 0, 0);
}

TEST_F(LienzoGL, NuevePartesMantieneLosMargenes) {
    // 3×3 texels: red border, green centre.
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            bool centro = x == 1 && y == 1;
            px.insert(px.end(), {static_cast<std::uint8_t>(centro ? 0 : 255), static_cast<std::uint8_t>(centro ? 255 : 0), 0, 255});
        }
    auto t = Textura::desde_bytes(3, 3, FormatoPixel::RGBA8, px.data(), OpcionesTextura{false, FiltroTextura::CERCANO});
    ASSERT_NE(t, nullptr);
    Lienzo l;
    l.nueve(t, {10, 10, 100, 60}, 1, 1, 1, 1);
    pintar(l);
    EXPECT_PIXEL(10, 40, 255, 0, 0);
    EXPECT_PIXEL(60, 40, 0, 255, 0);
    EXPECT_PIXEL(12, 40, 0, 255, 0);  // the 1-texel margin stays 1 pixel wide
}

TEST_F(LienzoGL, TexturaWebp) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 8 * 8; ++i) rgba.insert(rgba.end(), {10, 200, 30, 255});
    std::uint8_t* salida = nullptr;
    std::size_t n = WebPEncodeLosslessRGBA(rgba.data(), 8, 8, 32, &salida);
    ASSERT_GT(n, 0u);
    std::vector<std::uint8_t> bytes(salida, salida + n);
    WebPFree(salida);
    auto im = decodificar_imagen(bytes, "prueba.webp");
    ASSERT_TRUE(im);
    auto t = Textura::desde_imagen(*im);
    Lienzo l;
    l.textura(t, {0, 0, 40, 40});
    pintar(l);
    EXPECT_PIXEL(20, 20, 10, 200, 30);
}

TEST_F(LienzoGL, FormasBasicas) {
    Lienzo l;
    l.disco({30, 30}, 20, Color(1, 0, 0));
    l.linea({60, 10}, {190, 10}, Color(0, 1, 0), 4);
    l.circulo({150, 70}, 30, Color(0, 0, 1), 3);
    const glm::vec2 tri[] = {{60, 100}, {100, 100}, {80, 60}};
    const Color cols[] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    l.poligono(tri, cols);
    pintar(l);
    EXPECT_PIXEL(30, 30, 255, 0, 0);
    EXPECT_PIXEL(30, 52, 0, 0, 0);
    EXPECT_PIXEL(120, 10, 0, 255, 0);
    EXPECT_PIXEL(180, 70, 0, 0, 255);   // on the ring
    EXPECT_PIXEL(150, 70, 0, 0, 0);     // its empty centre
    auto p = fbo->pixel(80, 90);        // blended vertex colours
    EXPECT_GT(p[0], 30);
    EXPECT_GT(p[1], 30);
    EXPECT_GT(p[2], 30);
}

TEST_F(LienzoGL, TextoEnSuCajaYConSuColor) {
    auto f = FuentesInterfaz::predeterminada();
    ASSERT_NE(f, nullptr) << "faltan las fuentes del juego en res/fonts";
    Lienzo l;
    l.texto(*f, 24, {20, 60}, "HOLA", Color(1, 0, 0));
    pintar(l);
    Rect tinta = caja_de_tinta(*fbo);
    const float w = medir_texto(*f, "HOLA", 24);
    const MetricasFuente m = f->metricas(24);
    ASSERT_FALSE(tinta.vacio());
    EXPECT_GE(tinta.x, 19);
    EXPECT_LE(tinta.derecha(), 20 + w + 1);
    EXPECT_GT(tinta.ancho, w * 0.7f);
    EXPECT_GE(tinta.y, 60 - m.ascenso - 1);
    EXPECT_LE(tinta.abajo(), 61);  // capitals sit on the baseline
    EXPECT_GT(tinta.alto, 12);
    // The colour: only red ink.
    auto v = fbo->todo();
    for (std::size_t i = 0; i < v.size(); i += 4) {
        ASSERT_EQ(v[i + 1], 0);
        ASSERT_EQ(v[i + 2], 0);
    }
}

TEST_F(LienzoGL, TextoCortadoAlAnchoYConContorno) {
    auto f = FuentesInterfaz::predeterminada();
    ASSERT_NE(f, nullptr);
    Lienzo l;
    l.texto(*f, 20, {10, 40}, "MMMMMMMMMMMMMMMM", Color(1, 0, 0), 60);
    EstiloTexto e;
    e.color = {1, 0, 0, 1};
    e.contorno = 2;
    e.color_contorno = {0, 1, 0, 1};
    l.texto(*f, 30, {10, 100}, "I", e);
    pintar(l);
    Rect arriba = caja_de_tinta(*fbo);
    EXPECT_LE(arriba.derecha(), 71);
    // The outline is green around the red stem.
    bool verde = false;
    auto v = fbo->todo();
    for (int y = 70; y < 105; ++y)
        for (int x = 0; x < 40; ++x)
            if (v[(static_cast<std::size_t>(y) * 200 + x) * 4 + 1] > 200) verde = true;
    EXPECT_TRUE(verde);
}

TEST_F(LienzoGL, SombraDelTextoDesplazadaBajoElTexto) {
    auto f = FuentesInterfaz::predeterminada();
    ASSERT_NE(f, nullptr);
    EstiloTexto e;
    e.color = {1, 0, 0, 1};
    e.color_sombra = {0, 1, 0, 1};
    e.desplazamiento_sombra = {6, 8};
    Lienzo l;
    l.texto(*f, 30, {20, 60}, "I", e);
    pintar(l);
    // Green ink right of and below the red ink, red drawn over the shadow.
    Rect rojo = caja_de_tinta(*fbo);
    ASSERT_FALSE(rojo.vacio());
    auto v = fbo->todo();
    int x1 = -1, y1 = -1;
    for (int y = 0; y < fbo->alto(); ++y)
        for (int x = 0; x < fbo->ancho(); ++x)
            if (v[(static_cast<std::size_t>(y) * fbo->ancho() + x) * 4 + 1] > 200) x1 = std::max(x1, x), y1 = std::max(y1, y);
    EXPECT_NEAR(x1, rojo.derecha() - 1 + 6, 1.5);
    EXPECT_NEAR(y1, rojo.abajo() - 1 + 8, 1.5);
    auto p = fbo->pixel(static_cast<int>(rojo.x + 1), static_cast<int>(rojo.y + 2));
    EXPECT_GT(p[0], 200);
    EXPECT_LT(p[1], 60);
}

TEST_F(LienzoGL, EjeDePesoEnsanchaLosGlifos) {
    auto fina = FuentesInterfaz::inter(100);
    auto gruesa = FuentesInterfaz::inter(900);
    ASSERT_NE(fina, nullptr);
    ASSERT_TRUE(fina->es_variable()) << "fonts/inter.woff2 debe ser la Inter variable";
    EXPECT_LT(medir_texto(*fina, "Velmora", 32), medir_texto(*gruesa, "Velmora", 32));
    // And the ink is heavier.
    auto tinta = [&](const Fuente& f) {
        Lienzo l;
        l.texto(f, 32, {10, 60}, "mmm", Color(1, 0, 0));
        pintar(l);
        auto v = fbo->todo();
        long s = 0;
        for (std::size_t i = 0; i < v.size(); i += 4) s += v[i];
        return s;
    };
    EXPECT_GT(tinta(*gruesa), tinta(*fina) * 3 / 2);
}

TEST_F(LienzoGL, SimbolosDeLaInterfazTienenGlifo) {
    auto f = FuentesInterfaz::predeterminada();
    ASSERT_NE(f, nullptr);
    // Every symbol the game's texts use, in the body and in the title font.
    const std::u32string simbolos = U"✓✔✘★☆◆▣✦▲▼◀▶›«»—–…•·×→➜‘’¡¿°🎲🔒💎🔥🏆💡";
    auto t = FuentesInterfaz::titulos();
    ASSERT_NE(t, nullptr);
    for (const auto& fuente : {f, t})
        for (char32_t c : simbolos)
            EXPECT_TRUE(fuente->tiene(c)) << fuente->nombre() << " U+" << std::hex << static_cast<unsigned>(c);
}

TEST_F(LienzoGL, AtlasVaciaLaPaginaMenosUsadaYSigueDibujando) {
    auto f = FuentesInterfaz::predeterminada();
    ASSERT_NE(f, nullptr);
    AtlasGlifos atlas(128, 1);
    int vaciados_avisados = 0;
    atlas.antes_de_vaciar = [&] { ++vaciados_avisados; };
    unsigned idx = 0;
    const FuenteFT* quien = f->resolver(U'W', idx);
    ASSERT_NE(quien, nullptr);
    for (int tam = 10; tam < 60; ++tam) {
        atlas.nuevo_cuadro();
        EXPECT_GE(atlas.glifo(*quien, idx, tam, 0).pagina, 0) << tam;
    }
    EXPECT_GT(atlas.vaciados(), 0);
    EXPECT_EQ(vaciados_avisados, atlas.vaciados());
    EXPECT_EQ(atlas.paginas(), 1);
    // A glyph larger than a page is refused, not a crash.
    EXPECT_LT(atlas.glifo(*quien, idx, 400, 0).pagina, 0);
}

TEST_F(LienzoGL, CapasEnOrdenConRecorteYOpacidad) {
    Arbol arbol;
    auto* baja = arbol.raiz()->crear<Capa>(5, "baja");
    auto* alta = arbol.raiz()->crear<Capa>(10, "alta");
    auto* media = arbol.raiz()->crear<Capa>(7, "media");
    int dibujos_alta = 0;
    baja->dibujo.conectar([](Lienzo& l) { l.rect({0, 0, 200, 120}, Color(1, 0, 0)); });
    alta->dibujo.conectar([&](Lienzo& l) {
        ++dibujos_alta;
        l.rect({0, 0, 200, 120}, Color(0, 0, 1));
    });
    media->dibujo.conectar([](Lienzo& l) { l.rect({0, 0, 200, 120}, Color(0, 1, 0)); });
    alta->poner_recorte(Rect(0, 0, 100, 120));
    media->poner_desplazamiento({150, 0});
    fbo->limpiar(0, 0, 0);
    SistemaCapas::global().dibujar(*r, 200, 120);
    EXPECT_PIXEL(50, 50, 0, 0, 255);   // the top layer, inside its clip
    EXPECT_PIXEL(120, 50, 255, 0, 0);  // outside: the lowest layer
    EXPECT_PIXEL(170, 50, 0, 255, 0);  // the middle one, moved right
    EXPECT_EQ(dibujos_alta, 1);

    // Many requests in a frame: one draw. Hidden: not drawn.
    for (int i = 0; i < 5; ++i) alta->redibujar();
    alta->poner_opacidad(0.5f);
    media->poner_visible(false);
    fbo->limpiar(0, 0, 0);
    SistemaCapas::global().dibujar(*r, 200, 120);
    EXPECT_EQ(dibujos_alta, 2);
    EXPECT_PIXEL(50, 50, 128, 0, 128);
    EXPECT_PIXEL(170, 50, 255, 0, 0);
    fbo->limpiar(0, 0, 0);
    SistemaCapas::global().dibujar(*r, 200, 120);
    EXPECT_EQ(dibujos_alta, 2);  // nothing asked: the kept drawing is used
    EXPECT_PIXEL(50, 50, 128, 0, 128);
}

TEST_F(LienzoGL, SombreadorConUniformesConNombre) {
    auto vert = leer_texto_recurso_lienzo("shaders/lienzo.vert");
    ASSERT_TRUE(vert);
    const char* frag = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform float fuerza;
uniform float ancho;
out vec4 color_salida;
void main() { color_salida = vec4(fuerza, step(0.5, v_uv.x) * ancho, 0.0, 1.0) * v_color; }
)";
    std::shared_ptr<ProgramaGL> p(ProgramaGL::compilar("prueba", *vert, frag).release());
    ASSERT_NE(p, nullptr);
    Lienzo l;
    UniformesLienzo u;
    u.poner("fuerza", 0.5f).poner("ancho", 1.0f);
    l.sombreador({0, 0, 100, 100}, p, u);
    pintar(l);
    EXPECT_PIXEL(10, 50, 128, 0, 0);
    EXPECT_PIXEL(90, 50, 128, 255, 0);  // uv.x near 1 at the right
}

TEST_F(LienzoGL, LotesDeVariasTexturasConTextoEnPocasLlamadas) {
    auto f = FuentesInterfaz::predeterminada();
    ASSERT_NE(f, nullptr);
    std::vector<TexturaPtr> tex;
    for (int i = 0; i < 10; ++i)
        tex.push_back(Textura::desde_imagen(Imagen::llena(2, 2, static_cast<std::uint8_t>(20 * i + 10), 0, 0)));
    Lienzo l;
    for (int i = 0; i < 10; ++i) {
        l.rect({i * 20.0f, 0, 19, 60}, Color(0, 0, 1));
        l.textura(tex[static_cast<std::size_t>(i)], {i * 20.0f, 0, 19, 19});
        l.texto(*f, 12, {i * 20.0f, 50}, "a", Color(0, 1, 0));
    }
    pintar(l);
    // Ten textures and the glyph page, at most two a batch: each texture
    // shares its batch with the glyph page.
    EXPECT_EQ(r->estadisticas().llamadas, 10);
    for (int i = 0; i < 10; ++i) EXPECT_PIXEL(i * 20 + 9, 9, 20 * i + 10, 0, 0);
    EXPECT_PIXEL(15, 30, 0, 0, 255);
}

// A batch is drawn by the program of as many texture units as it binds
// (none, one or two): with 0 to 8 textures among plain shapes, each quad
// shows its own texture's colour, the shapes between them keep theirs, and a
// see-through shape blends, in one draw call for each two textures.
TEST_F(LienzoGL, CadaLoteLeeSoloSusTexturasYSeVeIgual) {
    std::vector<TexturaPtr> tex;
    for (int i = 0; i < 8; ++i)
        tex.push_back(Textura::desde_imagen(Imagen::llena(4, 4, static_cast<std::uint8_t>(30 * i + 20),
                                                          static_cast<std::uint8_t>(200 - 20 * i), 90)));
    for (int n : {0, 1, 2, 3, 5, 8}) {
        Lienzo l;
        for (int i = 0; i < 8; ++i) {
            l.rect({i * 24.0f, 40, 20, 20}, Color(0.2f, 0.4f, 0.6f));
            if (i < n) l.textura(tex[static_cast<std::size_t>(i)], {i * 24.0f, 0, 20, 20}, Color(1, 1, 1, 1));
        }
        l.rect({0, 80, 40, 20}, Color(1, 0.5f, 0, 0.5f));  // see-through over black
        pintar(l);
        EXPECT_EQ(r->estadisticas().llamadas, std::max(1, (n + 1) / 2)) << n;
        for (int i = 0; i < 8; ++i) {
            EXPECT_TRUE(cerca(fbo->pixel(i * 24 + 10, 50), 51, 102, 153, 1)) << n << " figura " << i;
            if (i < n)
                EXPECT_TRUE(cerca(fbo->pixel(i * 24 + 10, 10), 30 * i + 20, 200 - 20 * i, 90, 1)) << n << " textura " << i;
            else
                EXPECT_TRUE(cerca(fbo->pixel(i * 24 + 10, 10), 0, 0, 0, 0)) << n << " sin textura " << i;
        }
        EXPECT_TRUE(cerca(fbo->pixel(20, 90), 128, 64, 0, 1)) << n;
    }
}

TEST_F(LienzoGL, FuegoSegunSuFuerzaYDegradadoRadial) {
    auto p = Renderizador2D::sombreador("fuego_ui");
    ASSERT_NE(p, nullptr);
    auto tinta = [&](float fuerza) {
        Lienzo l;
        UniformesLienzo u;
        u.poner("fuerza", fuerza).poner("ancho", 1.0f);
        l.sombreador({0, 0, 200, 120}, p, u);
        pintar(l);
        return fbo->pixel(100, 110);  // low in the middle: the flame's root
    };
    EXPECT_EQ(tinta(0)[0], 0);
    EXPECT_GT(tinta(1.0f)[0], 150);
    // Radial gradient: bright centre, dark rim.
    Lienzo l;
    l.degradado_radial({100, 60}, 50, Color(1, 1, 1), Color(0, 0, 0, 1));
    pintar(l);
    EXPECT_GT(fbo->pixel(100, 60)[0], 240);
    EXPECT_LT(fbo->pixel(100, 108)[0], 30);
    EXPECT_GT(fbo->pixel(100, 85)[0], 80);
}

TEST_F(LienzoGL, CapaGiradaYTransformacionDelLienzo) {
    Arbol arbol;
    auto* c = arbol.raiz()->crear<Capa>(3);
    // A bar 80 wide, 10 high from (100, 60); turned a quarter around (100, 60) it hangs downward.
    c->dibujo.conectar([](Lienzo& l) {
        l.rect({100, 60, 80, 10}, Color(1, 0, 0));
        l.poner_transformacion({20, 20}, 0, {2, 2});
        l.rect({0, 0, 5, 5}, Color(0, 1, 0));  // 10×10 at (20, 20)
        l.quitar_transformacion();
    });
    c->poner_rotacion(3.14159265f / 2, {100, 60});
    fbo->limpiar(0, 0, 0);
    SistemaCapas::global().dibujar(*r, 200, 120);
    EXPECT_PIXEL(95, 100, 255, 0, 0);   // below the pivot, left of it (x − 5 after turning)
    EXPECT_PIXEL(150, 65, 0, 0, 0);     // where the bar was before turning
    // The green square turned too: (20..30, 20..30) around (100, 60) → (110..120, −20..−10): off screen.
    EXPECT_PIXEL(25, 25, 0, 0, 0);
    c->poner_rotacion(0);
    c->redibujar();
    fbo->limpiar(0, 0, 0);
    SistemaCapas::global().dibujar(*r, 200, 120);
    EXPECT_PIXEL(25, 25, 0, 255, 0);
    EXPECT_PIXEL(150, 65, 255, 0, 0);
}

TEST_F(LienzoGL, TamanoDeLetraEnormeNoSeRasteriza) {
    auto f = FuentesInterfaz::predeterminada();
    ASSERT_NE(f, nullptr);
    const auto antes = r->atlas().rasterizados();
    Lienzo l;
    l.texto(*f, 100000, {10, 10}, "W", Color(1, 1, 1));
    pintar(l);
    EXPECT_EQ(r->atlas().rasterizados(), antes);
}

TEST_F(LienzoGL, CualquierFuenteConPesoYRespaldos) {
    auto a = FuentesInterfaz::cargar("fonts/cinzel.woff2", 600);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(FuentesInterfaz::cargar("fonts/cinzel.woff2", 600), a);  // cached
    EXPECT_TRUE(a->tiene(U'🔥'));
    EXPECT_TRUE(a->tiene(U'▣'));
    auto i300 = FuentesInterfaz::cargar("fonts/inter.woff2", 300);
    ASSERT_NE(i300, nullptr);
    EXPECT_FLOAT_EQ(i300->peso(), 300);
    EXPECT_EQ(FuentesInterfaz::cargar("fonts/no_existe.woff2"), nullptr);
}

// The weights of one file share one open face; each still draws and
// measures at its own weight, whichever weight used the face last.
TEST(FuenteFTCompartida, LosPesosDeUnArchivoAbrenUnaCaraYCadaUnoDibujaElSuyo) {
    auto fina = FuenteFT::cargar("fonts/inter.woff2", 300);
    ASSERT_NE(fina, nullptr);
    ASSERT_TRUE(fina->es_variable());
    const int abiertas = FuenteFT::caras_vivas();
    auto gruesa = FuenteFT::cargar("fonts/inter.woff2", 800);
    auto media = fina->con_peso(550);
    ASSERT_NE(gruesa, nullptr);
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(FuenteFT::caras_vivas(), abiertas) << "no weight opens the file again";
    EXPECT_FLOAT_EQ(gruesa->peso(), 800);
    EXPECT_FLOAT_EQ(media->peso(), 550);

    // A face of its own, read from the bytes, is the measure of each weight.
    auto bytes = leer_recurso_lienzo("fonts/inter.woff2", "fuente");
    ASSERT_TRUE(bytes.has_value());
    auto sola_fina = FuenteFT::desde_bytes(*bytes, "sola", 300);
    auto sola_gruesa = FuenteFT::desde_bytes(*bytes, "sola", 800);
    ASSERT_NE(sola_fina, nullptr);
    EXPECT_EQ(FuenteFT::caras_vivas(), abiertas + 2);
    unsigned idx = 0;
    ASSERT_EQ(fina->resolver(U'm', idx), fina.get());
    auto tinta = [&](const FuenteFT& f) {
        GlifoRaster g;
        EXPECT_TRUE(f.rasterizar(idx, 40, 0, g));
        long s = 0;
        for (std::uint8_t b : g.cobertura) s += b;
        return s;
    };
    // Used in turns: each weight's ink and advance are those of its own face.
    const long t_gruesa = tinta(*gruesa);
    EXPECT_NEAR(fina->avance(U'W', 40), sola_fina->avance(U'W', 40), 0.01);
    const long t_fina = tinta(*fina);
    EXPECT_NEAR(gruesa->avance(U'W', 40), sola_gruesa->avance(U'W', 40), 0.01);
    EXPECT_GT(gruesa->avance(U'W', 40), fina->avance(U'W', 40) + 2);
    EXPECT_EQ(t_gruesa, tinta(*sola_gruesa));
    EXPECT_EQ(t_fina, tinta(*sola_fina));
    EXPECT_EQ(tinta(*gruesa), t_gruesa);
    EXPECT_GT(t_gruesa, t_fina * 3 / 2);
    const long t_media = tinta(*media);
    EXPECT_GT(t_media, t_fina);
    EXPECT_LT(t_media, t_gruesa);
}

TEST(FuenteFTAlUsarse, UnRespaldoSeAbreConElPrimerCaracterQueSoloEl_Tiene) {
    auto simbolos = FuenteFT::al_usarse("fonts/simbolos.woff2");
    ASSERT_NE(simbolos, nullptr);
    auto base = FuenteFT::cargar("fonts/inter.woff2", 400);
    ASSERT_NE(base, nullptr);
    base->agregar_respaldo(simbolos);
    EXPECT_TRUE(base->tiene(U'A'));
    EXPECT_GT(base->avance(U'A', 20), 0.0f);
    EXPECT_FALSE(simbolos->abierta()) << "what the font itself has never opens the fall-back";
    unsigned idx = 0;
    EXPECT_EQ(base->resolver(U'🔥', idx), simbolos.get());
    EXPECT_TRUE(simbolos->abierta());
    GlifoRaster g;
    EXPECT_TRUE(simbolos->rasterizar(idx, 24, 0, g));
    EXPECT_GT(g.ancho, 0);

    // A missing file is tried once, at the first use, and has no characters.
    auto falta = FuenteFT::al_usarse("fonts/no_existe.woff2");
    prueba::CapturaLog log(NivelLog::AVISO);
    auto avisos = [&] {
        const auto l = log.lineas();
        return std::count_if(l.begin(), l.end(),
                             [](const std::string& s) { return s.find("no_existe") != std::string::npos; });
    };
    EXPECT_FALSE(falta->tiene(U'A'));
    const auto primeros = avisos();
    EXPECT_FALSE(falta->rasterizar(1, 20, 0, g));
    EXPECT_EQ(falta->metricas(20).alto_linea, 0.0f);
    EXPECT_EQ(falta->avance(U'A', 20), 0.0f);
    EXPECT_FALSE(falta->abierta());
    EXPECT_EQ(avisos(), primeros);
    EXPECT_LE(primeros, 1);
}

TEST_F(LienzoGL, RegionConAltoNegativoVolteaLaImagen) {
    // Top row red, bottom row green.
    const std::uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255};
    auto t = Textura::desde_bytes(1, 2, FormatoPixel::RGBA8, px, OpcionesTextura{false, FiltroTextura::CERCANO});
    ASSERT_NE(t, nullptr);
    Lienzo l;
    l.textura_region(t, {0, 0, 20, 40}, {0, 0, 1, 2});
    l.textura_region(t, {40, 0, 20, 40}, {0, 2, 1, -2});
    pintar(l);
    EXPECT_PIXEL(10, 5, 255, 0, 0);
    EXPECT_PIXEL(10, 35, 0, 255, 0);
    EXPECT_PIXEL(50, 5, 0, 255, 0);
    EXPECT_PIXEL(50, 35, 255, 0, 0);
}

// Pictures of the four shapes of side (each way a power of two or not, two
// of each) drawn two a list, with the text before them, after them or none.
// Every quad shows its own picture; two pictures share a draw call only
// when of one kind. A software renderer compiles a program again for each
// kind of texture on each unit, so the programs meet each combination of
// kinds once whatever came first: the text before the pictures adds none.
TEST_F(LienzoGL, LasTexturasDeUnLoteVanPorClaseYEnUnSoloOrden) {
    auto f = FuentesInterfaz::predeterminada();
    ASSERT_NE(f, nullptr);
    const int lados[4][2] = {{8, 8}, {6, 8}, {8, 6}, {6, 6}};
    std::vector<TexturaPtr> tex;
    for (int i = 0; i < 8; ++i)
        tex.push_back(Textura::desde_imagen(Imagen::llena(lados[i / 2][0], lados[i / 2][1],
                                                          static_cast<std::uint8_t>(25 * i + 20),
                                                          static_cast<std::uint8_t>(200 - 20 * i), 90)));
    enum class Texto { NINGUNO, DESPUES, ANTES };
    auto tinta_del_texto = [&] {
        const auto v = fbo->todo();
        int n = 0;
        for (int y = 0; y < fbo->alto(); ++y)
            for (int x = 120; x < fbo->ancho(); ++x)
                n += v[(static_cast<std::size_t>(y) * fbo->ancho() + x) * 4 + 1] > 200;
        return n;
    };
    auto pasada = [&](Texto texto) {
        for (int a = 0; a < 8; ++a)
            for (int b = 0; b < 8; ++b) {
                if (a == b) continue;
                Lienzo l;
                if (texto == Texto::ANTES) l.texto(*f, 20, {130, 60}, "Wa", Color(1, 1, 1));
                l.textura(tex[static_cast<std::size_t>(a)], {10, 10, 40, 40});
                l.textura(tex[static_cast<std::size_t>(b)], {60, 10, 40, 40});
                if (texto == Texto::DESPUES) l.texto(*f, 20, {130, 60}, "Wa", Color(1, 1, 1));
                pintar(l);
                const bool una_clase = a / 2 == b / 2;
                EXPECT_EQ(r->estadisticas().llamadas, una_clase && texto == Texto::NINGUNO ? 1 : 2) << a << " " << b;
                EXPECT_TRUE(cerca(fbo->pixel(30, 30), 25 * a + 20, 200 - 20 * a, 90, 1)) << a << " " << b;
                EXPECT_TRUE(cerca(fbo->pixel(80, 30), 25 * b + 20, 200 - 20 * b, 90, 1)) << a << " " << b;
                EXPECT_EQ(tinta_del_texto() > 20, texto != Texto::NINGUNO) << a << " " << b;
            }
    };
    pasada(Texto::NINGUNO);
    pasada(Texto::DESPUES);
    // Each kind alone, with itself and with the glyph page, and the page alone.
    EXPECT_EQ(r->combinaciones(), 13);
    pasada(Texto::ANTES);
    EXPECT_EQ(r->combinaciones(), 13);
}
