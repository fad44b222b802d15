// A dressed, lit figure drawn offscreen and read back: the figure is where
// the camera looks, lit (not one flat colour), its arms out to the side. VELMORA_FOTOS=<folder> also saves the picture
// there as a PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <map>

#include "apoyo/guardar_foto.h"
#include "apoyo/escena_figura.h"
#include "humano_prueba.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/actores/figura.h"

using namespace velmora;
using prueba::OpcionesModelo;

namespace {

constexpr int W = 160, H = 200;

class FiguraImagen : public prueba::EscenaFigura {
protected:
    FiguraImagen() : prueba::EscenaFigura(W, H, {{0.25f, 0.26f, 0.3f}, 1.6f, {2.0f, 4.0f, 3.0f}}) {}
    void SetUp() override {
        prueba::EscenaFigura::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        OpcionesModelo anim;
        anim.clips = {"reposo", "golpe"};
        prueba::escribir_modelo(tmp, "models/anim_humano.glb", anim);
        OpcionesModelo cuerpo;
        cuerpo.materiales = {"piel_cuerpo", "ojos_base", "piel_manos"};
        cuerpo.tamano_caja = 1.6f;
        prueba::escribir_modelo(tmp, "models/persona_h.glb", cuerpo);
        OpcionesModelo ropa = cuerpo;
        ropa.materiales = {"pz_tela", "pz_cuero"};
        ropa.tamano_caja = 1.8f;
        for (const char* n : {"h_tunica", "h_pantalon", "h_botas"})
            prueba::escribir_modelo(tmp, std::string("models/persona/") + n + ".glb", ropa);
        OpcionesModelo arma;
        arma.con_piel = false;
        arma.materiales = {"metal_hoja"};
        arma.tamano_caja = 0.25f;
        prueba::escribir_modelo(tmp, "models/arma_lanza.glb", arma);
        prueba::copiar_shaders(tmp, motor::Recursos::raiz_por_defecto());
        usar_recursos(tmp.ruta(), "");
        if (HasFatalFailure()) return;
        cam->mirar_desde({0, 1.0f, 2.6f}, {0, 0.85f, 0});
    }
    CarpetaTemporal tmp{"velmora-figura-imagen"};
};

TEST_F(FiguraImagen, FiguraVestidaEIluminada) {
    auto* f = raiz->crear<Figura>("figura");
    ASSERT_TRUE(f->montar_nombre("persona_h"));
    f->plantar_giro(3.14159265);  // facing the camera (+z)
    f->vestir(motor::Valor::de(
        {{"cl", 1}, {"ax", "49.3.3.0.0.0.1.0.0.0.0.0.0"}, {"w", "spear"}, {"wc", "#d0d8ff"}, {"wt", 6}}));
    f->animar("reposo");
    for (int i = 0; i < 3; ++i) f->procesar(1.0 / 30.0);
    ASSERT_FALSE(f->pieza("ropa_tunica").empty());
    const motor::Imagen im = dibujar();
    prueba::guardar_foto(im, "figura_vestida");
    // The background is the colour of the top corners (both alike); the middle column (the body) is not.
    const std::uint8_t* esquina = im.pixel(2, 2);
    auto fondo = [&](int x, int y) {
        const std::uint8_t* p = im.pixel(x, y);
        return std::abs(p[0] - esquina[0]) + std::abs(p[1] - esquina[1]) + std::abs(p[2] - esquina[2]) < 12;
    };
    EXPECT_TRUE(fondo(W - 3, 2));
    EXPECT_TRUE(fondo(2, H - 3));
    int cuerpo = 0;
    // Lit: the faces the sun reaches and those it does not are clearly apart
    // (counting shades in bands of 16 levels would hang on one level at a
    // band's edge).
    std::map<int, int> tonos;
    int claro = 0, oscuro = 3 * 255;
    for (int y = H / 4; y < H * 3 / 4; ++y)
        for (int x = W / 2 - 12; x <= W / 2 + 12; ++x)
            if (!fondo(x, y)) {
                ++cuerpo;
                const std::uint8_t* p = im.pixel(x, y);
                ++tonos[(p[0] / 16) * 256 + (p[1] / 16) * 16 + p[2] / 16];
                const int luz = p[0] + p[1] + p[2];
                claro = std::max(claro, luz);
                oscuro = std::min(oscuro, luz);
            }
    EXPECT_GT(cuerpo, 400) << "the figure is missing from the middle of the picture";
    int tonos_grandes = 0;
    for (const auto& [tono, n] : tonos) tonos_grandes += n >= 10;
    EXPECT_GE(tonos_grandes, 3) << "a flat colour: the figure is not lit and dressed";
    EXPECT_GT(claro - oscuro, 150) << "a flat colour: the figure is not lit and dressed";
    // The arms reach out to the figure's side.
    int lado = 0;
    for (int y = H / 4; y < H / 2; ++y)
        for (int x = 0; x < W / 2 - 30; ++x) lado += !fondo(x, y);
    EXPECT_GT(lado, 20) << "nothing at the figure's side";
}

}  // namespace
