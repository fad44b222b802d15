// A generated whole body seen from far off draws its far version: the same
// figure on screen (its outline and its hair where they were) for little more
// than half the triangles; seen from near, the full body.
#include <gtest/gtest.h>

#include <cstdlib>

#include "apoyo/escena_figura.h"
#include "apoyo/guardar_foto.h"
#include "motor/escena3d/adaptador.h"
#include "motor/escena3d/instancia_malla.h"
#include "world/actores/figura.h"

using namespace velmora;

namespace {

constexpr int W = 120, H = 200;
constexpr const char* MODELO = "pj_peasant_man";

class FiguraLejos : public prueba::EscenaFigura {
protected:
    FiguraLejos() : prueba::EscenaFigura(W, H) {}
    void SetUp() override {
        prueba::EscenaFigura::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        usar_recursos("", std::string("models/") + MODELO + "_lod.glb");
    }

    struct Vista {
        std::int64_t triangulos = 0;
        int cubiertos = 0;
        int arriba = H;
        motor::Imagen imagen;
    };
    // The figure at `distancia` from the camera, the view narrowed so that it fills about the same height.
    Vista ver(double distancia) {
        cam->poner_fov(static_cast<float>(2.0 * std::atan(1.2 / distancia) * 180.0 / 3.14159265));
        cam->mirar_desde({0, 0.9f, static_cast<float>(distancia)}, {0, 0.9f, 0});
        Vista v;
        v.imagen = dibujar();
        v.triangulos = r.estadisticas().primitivas;
        const std::uint8_t* esquina = v.imagen.pixel(1, 1);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::uint8_t* p = v.imagen.pixel(x, y);
                if (std::abs(p[0] - esquina[0]) + std::abs(p[1] - esquina[1]) + std::abs(p[2] - esquina[2]) < 12)
                    continue;
                ++v.cubiertos;
                v.arriba = std::min(v.arriba, y);
            }
        return v;
    }
};

void mallas(motor::Nodo& n, std::vector<motor::InstanciaMalla*>& fuera) {
    if (auto* m = dynamic_cast<motor::InstanciaMalla*>(&n)) fuera.push_back(m);
    for (std::size_t i = 0; i < n.num_hijos(); ++i) mallas(*n.hijo(i), fuera);
}

TEST_F(FiguraLejos, DeLejosLaVersionLejanaEsLaMismaFiguraConMenosTriangulos) {
    auto* f = raiz->crear<Figura>("figura");
    ASSERT_TRUE(f->montar_nombre(MODELO));
    f->plantar_giro(3.14159265);
    f->animar("reposo");
    for (int i = 0; i < 3; ++i) f->procesar(1.0 / 30.0);
    EXPECT_EQ(f->mallas_con_lejos(), 3u) << "body, head and hands";

    // No graphics level running: the middle level's range for this renderer.
    const double rango = Figura::rango_lejos(1, motor::dibuja_en_software());
    EXPECT_DOUBLE_EQ(Figura::rango_lejos(), rango);
    const Vista cerca = ver(rango - 4.0);
    const Vista lejos = ver(rango + 8.0);
    prueba::guardar_foto(lejos.imagen, "figura_lejana");
    // The same distance with the far version switched off.
    std::vector<motor::InstanciaMalla*> m;
    mallas(*f->cuerpo, m);
    for (auto* i : m) i->poner_desde_lejos(0.0f);
    const Vista entera = ver(rango + 8.0);
    prueba::guardar_foto(entera.imagen, "figura_lejana_entera");

    ASSERT_GT(entera.cubiertos, 1500) << "no figure in the picture";
    EXPECT_EQ(cerca.triangulos, entera.triangulos) << "within the range the full body is drawn";
    EXPECT_LT(lejos.triangulos, entera.triangulos * 60 / 100) << lejos.triangulos << " / " << entera.triangulos;
    EXPECT_GT(lejos.triangulos, entera.triangulos / 10);
    // The same figure: about as many pixels, its crown where it was.
    EXPECT_NEAR(lejos.cubiertos, entera.cubiertos, entera.cubiertos / 8);
    EXPECT_NEAR(lejos.arriba, entera.arriba, 3);
}

}  // namespace

// The range each level gives, on a hardware and a software renderer: the
// software one is never farther, and the low level's is the same.
TEST(FiguraLejosRango, CadaNivelTomaSuRangoYElSoftwareLoAcerca) {
    struct Caso {
        int nivel;
        bool software;
        double rango;
    };
    for (const Caso c : {Caso{0, false, 14.0}, Caso{1, false, 22.0}, Caso{2, false, 30.0}, Caso{0, true, 14.0},
                         Caso{1, true, 14.0}, Caso{2, true, 16.0}, Caso{-3, false, 14.0}, Caso{7, true, 16.0}})
        EXPECT_DOUBLE_EQ(Figura::rango_lejos(c.nivel, c.software), c.rango) << c.nivel << " " << c.software;
}
