// The economy panels drawn on the GPU offscreen and read back, with the
// generated art when the build made it: the exchange's barters and the junk
// sale. Each picture is also written to VELMORA_FOTOS when that is set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/plataforma/imagen.h"
#include "ui/marco/estilo.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/canje.h"
#include "ui/pantallas/vender_junk.h"

using motor::Valor;

namespace {

class EconomiaGL : public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = prueba::ContextoGL::uno();
        if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
        c.hacer_actual();
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        fbo = std::make_unique<prueba::FboPrueba>(1280, 720);
        r = motor::Renderizador2D::crear();
        ASSERT_TRUE(fbo->ok() && r);
    }
    void TearDown() override { velmora::Pantalla::poner_sonido(nullptr); }
    // Draws a layer over a dark ground and gives the picture; counts the pixels that are not the ground.
    motor::Imagen pintar(motor::Capa& capa, const std::string& nombre, int& distintos) {
        capa._dibujar_ahora({1280, 720});
        fbo->limpiar(0.05f, 0.05f, 0.07f);
        r->comenzar(1280, 720);
        r->dibujar(capa.lienzo().lista());
        r->terminar();
        motor::Imagen im;
        im.ancho = fbo->ancho();
        im.alto = fbo->alto();
        im.pixeles = fbo->todo();
        distintos = 0;
        for (std::size_t i = 0; i + 3 < im.pixeles.size(); i += 4)
            if (im.pixeles[i] > 40 || im.pixeles[i + 1] > 40 || im.pixeles[i + 2] > 40) distintos++;
        prueba::guardar_foto(im, nombre);
        return im;
    }
    std::unique_ptr<prueba::FboPrueba> fbo;
    std::unique_ptr<motor::Renderizador2D> r;
};

TEST_F(EconomiaGL, TruequesDelCambista) {
    velmora::Canje c;
    c.zen_jugador = 5000;
    c.abrir_con();
    c.elegir_solapa(velmora::Canje::TRUEQUES);
    Valor pide = Valor::lista_de({Valor::de({{"code", "jw_bless"}, {"icon", "jewel"}, {"qty", 3}, {"tengo", 5}}),
                                  Valor::de({{"code", "jw_soul"}, {"icon", "jewel"}, {"qty", 2}, {"tengo", 1}})});
    Valor l = Valor::nueva_lista();
    for (int i = 0; i < 4; i++)
        l.agregar(Valor::de({{"id", "t" + std::to_string(i)},
                             {"g", "joyas"},
                             {"pide", pide},
                             {"zen", 1000 * i},
                             {"da", Valor::de({{"icon", "jewel"}, {"qty", 1 + i}, {"name", "Joya de la vida"}})},
                             {"dia", i == 1 ? 3 : 0},
                             {"hoy", 1},
                             {"lv", i == 2 ? 50 : 0},
                             {"puede", i * 2}}));
    c.poner_trueques(Valor::de({{"trueques", l}, {"dado", Valor::de({{"qty", 2}, {"name", "Joya de la vida"}})}}));
    int distintos = 0;
    pintar(c, "canje_trueques", distintos);
    EXPECT_GT(distintos, 1280 * 720 / 40);  // the panel, not a dark screen
}

TEST_F(EconomiaGL, VentaDeLoQueNoSirve) {
    velmora::VenderJunk v;
    v.abrir();
    v.poner(
        Valor::de({{"otra", Valor::de({{"n", 4}, {"zen", 5200}})}, {"joyeria", Valor::de({{"n", 2}, {"zen", 900}})}}));
    int distintos = 0;
    pintar(v, "vender_junk", distintos);
    EXPECT_GT(distintos, 1280 * 720 / 40);  // the panel, not a dark screen
}

}  // namespace
