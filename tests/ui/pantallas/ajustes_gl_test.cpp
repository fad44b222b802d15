// The settings panel on each of its tabs and the appearance panel on each
// of its own, drawn on the GPU offscreen (pictures to VELMORA_FOTOS): the
// panel's box is drawn, each tab shows something of its own, and the
// appearance panel shows the figure in its preview.
#include <gtest/gtest.h>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/pantallas/ajustes.h"
#include "ui/pantallas/cambiar_aspecto.h"
#include "ui/pantallas/vista_previa.h"

using motor::Valor;

namespace {

constexpr int W = 1280, H = 720;

motor::Imagen leer(const prueba::FboPrueba& f) {
    motor::Imagen im;
    im.ancho = f.ancho();
    im.alto = f.alto();
    im.pixeles = f.todo();
    return im;
}

// Draws the layers in order into the target.
void pintar(prueba::FboPrueba& fbo, motor::Renderizador2D& r, const std::vector<motor::Capa*>& capas) {
    for (motor::Capa* c : capas) c->_dibujar_ahora({static_cast<float>(W), static_cast<float>(H)});
    fbo.limpiar(0.2f, 0.35f, 0.25f);
    r.comenzar(W, H);
    for (motor::Capa* c : capas)
        if (c->visible()) r.dibujar(c->lienzo().lista());
    r.terminar();
}

// How many pixels of the rectangle differ from the colour at `fondo`.
int distintos(const prueba::FboPrueba& fbo, const motor::Rect& r, glm::vec2 en_fondo) {
    const auto fondo = fbo.pixel(static_cast<int>(en_fondo.x), static_cast<int>(en_fondo.y));
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.abajo()); y += 2)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.derecha()); x += 2) {
            const auto p = fbo.pixel(x, y);
            n += std::abs(p[0] - fondo[0]) + std::abs(p[1] - fondo[1]) + std::abs(p[2] - fondo[2]) > 60;
        }
    return n;
}

class PanelesGL : public ::testing::Test {
protected:
    void SetUp() override {
        auto& gl = prueba::ContextoGL::uno();
        if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
        gl.hacer_actual();
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        r = motor::Renderizador2D::crear();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(fbo.ok());
    }
    void TearDown() override { velmora::Pantalla::poner_sonido(nullptr); }
    prueba::CargadorFalso cargador;
    prueba::FboPrueba fbo{W, H};
    std::unique_ptr<motor::Renderizador2D> r;
};

}  // namespace

TEST_F(PanelesGL, CadaSolapaDeLosAjustes) {
    velmora::Ajustes p;
    velmora::Ajustes::Fuentes f;
    f.anime = [] { return false; };
    f.basico = [] { return false; };
    f.yo = [] { return Valor::de({{"aj", 1'800'000'000 + 5 * 86400}}); };
    f.usuario = [] { return std::string("lucia"); };
    f.ahora = [] { return std::int64_t{1'800'000'000}; };
    p.poner_fuentes(std::move(f));
    p.nombre_personaje = "Brisa";
    p.rep_lista =
        Valor::lista_de({Valor::de({{"tx", "Se traba en la torre"}, {"e", 2}, {"p", 20}, {"r", "¡Gracias!"}})});
    p.abrir();
    const char* nombres[] = {"imagen", "sonido", "juntar", "avisos", "opinar", "cuenta"};
    int anterior = -1;
    for (int s = 0; s < velmora::Ajustes::SOLAPAS; s++) {
        SCOPED_TRACE(nombres[s]);
        p.solapa = s;
        p.solapa_elegida();
        pintar(fbo, *r, {&p, &p.campo_clave(), &p.campo_nombre(), &p.campo_opinion()});
        prueba::guardar_foto(leer(fbo), std::string("ajustes_") + nombres[s]);
        const motor::Rect caja = p.caja_panel();
        const motor::Rect cuerpo{caja.x + 20, caja.y + 40, caja.ancho - 40, caja.alto - 60};  // under the tabs
        // Against the panel's own fill, just inside its lower left corner.
        const int n = distintos(fbo, cuerpo, {caja.x + 40, caja.abajo() - 20});
        EXPECT_GT(n, 150);  // the body draws buttons and text
        EXPECT_NE(n, anterior);
        anterior = n;
    }
}

TEST_F(PanelesGL, CadaSolapaDelAspectoConLaFiguraEnLaVista) {
    velmora::CambiarAspecto p;
    p.abrir_con(2, Valor::nuevo_dic());
    p.poner_info(Valor::de({{"gems", 35}, {"owned", Valor::lista_de({"a9"})}}));
    const char* nombres[] = {"cuerpo", "cara", "pelo"};
    for (int s = 0; s < 3; s++) {
        SCOPED_TRACE(nombres[s]);
        p.solapa = s;
        pintar(fbo, *r, {&p});  // places the preview and gives it the look
        velmora::VistaPrevia& v = *p.vista();
        for (int i = 0; i < 4; i++) v.paso(1.0 / 30);
        if (!v.figura()) GTEST_SKIP() << "sin modelos de personaje en los recursos";
        ASSERT_TRUE(v.dibujar_ahora());
        pintar(fbo, *r, {&p});
        prueba::guardar_foto(leer(fbo), std::string("aspecto_") + nombres[s]);
        // The figure stands in the middle of the preview.
        const motor::Rect vr = p.rect_vista();
        const motor::Rect medio{vr.x + vr.ancho * 0.4f, vr.y + vr.alto * 0.3f, vr.ancho * 0.2f, vr.alto * 0.4f};
        EXPECT_GT(distintos(fbo, medio, {vr.x + 4, vr.y + 4}), 20);
    }
}
