// The siege HUD in a pause, a fight and under the wave card, and the siege
// panel's summary, drawn on the GPU offscreen with the generated art and
// read back (written to $VELMORA_FOTOS for a look): the box stands out from
// the ground at the top centre, the card in the middle, and the generated
// hero portraits are there to load at 300 × 360.
#include <gtest/gtest.h>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/gpu/textura.h"
#include "motor/plataforma/recursos.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/asedio_hud.h"
#include "ui/hud/sonido_hud.h"
#include "ui/pantallas/asedio_panel.h"
#include "world/asedio/asedio.h"
#include "tests/ui/marco/panel_gl.h"

using motor::Valor;
using velmora::Estilo;

namespace {

class AsedioGL : public prueba::PanelGL {
protected:
    void SetUp() override {
        velmora::AsedioPanel::olvidar_retratos();
        PanelGL::SetUp();
    }
    void TearDown() override {
        velmora::AsedioPanel::olvidar_retratos();
        PanelGL::TearDown();
    }
    // The point differs from the untouched ground in a corner.
    static bool pintado(const motor::Imagen& im, int x, int y) {
        return diferencia(im.pixel(4, im.alto - 4), im.pixel(x, y)) > 12;
    }
};

TEST_F(AsedioGL, ElHudEnPausaPeleaYCarta) {
    velmora::Asedio a;
    velmora::AsedioHud hud;
    a.s.fase = "pausa";
    a.s.pausa = 17.4;
    a.s.escudos = 245;
    a.s.record = 7;
    a.s.torre_hp = 900;
    for (std::size_t i = 0; i < 3; ++i) {
        velmora::HeroeAsedio h;
        h.k = i == 0 ? "guardian" : i == 1 ? "arquera" : "sacerdotisa";
        h.max = 100;
        h.hp = 80;
        h.caido = i == 2 ? 3.2 : 0;
        a.s.heroes[i] = h;
    }
    hud.poner(&a);
    const motor::Imagen pausa = pintar(hud, "asedio_hud_pausa");
    EXPECT_TRUE(pintado(pausa, 640, 40));
    EXPECT_FALSE(pintado(pausa, 640, 400));
    a.s.fase = "pelea";
    a.s.siguiente.vacio = false;
    a.s.siguiente.n = 3;
    a.s.cola.assign(12, 0);
    a.s.torre_hp = 250;
    EXPECT_TRUE(pintado(pintar(hud, "asedio_hud_pelea"), 640, 40));
    a.s.fase = "pausa";
    a.s.ola = 3;
    a.premio_ola.emitir(Valor::de({{"exp", 182000}, {"zen", 21000}, {"escudos", 26}, {"gemas", 1},
                                   {"botin", Valor::lista_de({Valor::de({{"code", "potion_big"}, {"n", "Poción"}, {"q", 3}})})}}));
    hud.paso(1.0);
    EXPECT_TRUE(pintado(pintar(hud, "asedio_hud_carta"), 640, 300));
}

TEST_F(AsedioGL, ElResumenYLosRetratos) {
    velmora::AsedioPanel p;
    p.mostrar_resumen(Valor::de({{"olas", 7}, {"record", 7}, {"motivo", "cayo"}, {"escudos", 96}, {"exp", 1240000},
                                 {"zen", 88000}, {"escudos_total", 341}, {"corridas", Valor::de({{"quedan", 1}})}}));
    EXPECT_TRUE(pintado(pintar(p, "asedio_resumen"), 640, 360));
    for (const char* k : {"guardian", "arquera", "hechicera", "sacerdotisa"})
        for (int e = 0; e < 4; ++e) {
            auto t = velmora::AsedioPanel::retrato(k, e);
            ASSERT_NE(t, nullptr) << k << e;
            EXPECT_EQ(t->ancho(), 300);
            EXPECT_EQ(t->alto(), 360);
        }
}

}  // namespace
