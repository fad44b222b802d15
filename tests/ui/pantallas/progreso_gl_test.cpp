// The quests window, the town directory and the guide's food section drawn
// on the GPU offscreen with the generated art and read back (written to
// $VELMORA_FOTOS for a look): each picture holds its box over the dimmed
// backdrop, and the plant portraits the guide names exist.
#include <gtest/gtest.h>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/plataforma/recursos.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/iconos.h"
#include "ui/pantallas/guia.h"
#include "ui/pantallas/lugares_ciudad.h"
#include "ui/pantallas/misiones.h"

using motor::Valor;
using velmora::Estilo;

namespace {

class ProgresoGL : public ::testing::Test {
protected:
    void SetUp() override {
        auto& gl = prueba::ContextoGL::uno();
        if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
        if (!motor::Recursos::global().existe(Estilo::RUTA_BOTON)) GTEST_SKIP() << "sin recursos generados";
        gl.hacer_actual();
        prueba::CargadorFalso::olvidar_caches();
        Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        velmora::Misiones::poner_sonido([](const std::string&, double) {});
        fbo = std::make_unique<prueba::FboPrueba>(1280, 720);
        r = motor::Renderizador2D::crear();
        ASSERT_TRUE(fbo->ok() && r);
    }
    void TearDown() override {
        velmora::Pantalla::poner_sonido(nullptr);
        velmora::Misiones::poner_sonido(nullptr);
        prueba::CargadorFalso::olvidar_caches();
    }
    // Draws the canvases; the picture, saved as `nombre`.
    motor::Imagen pintar(std::initializer_list<motor::Capa*> capas, const std::string& nombre) {
        for (motor::Capa* c : capas) c->_dibujar_ahora({1280, 720});
        fbo->limpiar(0.3f, 0.5f, 0.3f);
        r->comenzar(1280, 720);
        for (motor::Capa* c : capas) r->dibujar(c->lienzo().lista());
        r->terminar();
        motor::Imagen im;
        im.ancho = fbo->ancho();
        im.alto = fbo->alto();
        im.pixeles = fbo->todo();
        prueba::guardar_foto(im, nombre);
        return im;
    }
    // The panel's box is drawn over the dimmed backdrop: its centre differs from a corner.
    static void con_caja(const motor::Imagen& im) {
        const std::uint8_t* esquina = im.pixel(4, 4);
        const std::uint8_t* centro = im.pixel(im.ancho / 2, im.alto / 2);
        int d = 0;
        for (int i = 0; i < 3; i++) d += std::abs(static_cast<int>(esquina[i]) - static_cast<int>(centro[i]));
        EXPECT_GT(d, 12);
    }

    std::unique_ptr<prueba::FboPrueba> fbo;
    std::unique_ptr<motor::Renderizador2D> r;
};

TEST_F(ProgresoGL, VentanaDeMisiones) {
    velmora::Misiones p;
    p.abrir("capitana");
    p.poner(Valor::desde_json(R"({"quests":[
        {"id":"a","type":"kill","mn":"lobos grises","n":10,"state":1,"p":7,"exp":12000,"zen":2500,
         "items":[{"name":"Poción de vida","qty":5}],"where":{"map":"derivud","lejos":8}},
        {"id":"b","type":"kill","mn":"esqueletos","n":15,"state":1,"p":15,"exp":25000,"zen":6000,
         "where":{"map":"derivud","lejos":14,"dir":"sur"}},
        {"id":"c","type":"talk","npc":"smith","state":0,"prueba":"set","ph":12},
        {"id":"d","type":"gather","need":{"name":"hongos azules"},"n":8,"block":"err.quest_level","lv":[24,60]}]})"));
    con_caja(pintar({&p, &p.capa_filas()}, "misiones"));
}

TEST_F(ProgresoGL, DirectorioYGuia) {
    velmora::LugaresCiudad l;
    l.abrir_con(Valor::desde_json(R"([{"role":"smith","x":3,"y":2},{"role":"warp","x":8,"y":8}])"), "valle", {1, 1});
    con_caja(pintar({&l}, "ciudad"));
    l.poner_visible(false);

    velmora::Guia g;
    g.catalogo = [] { return Valor::nuevo_dic(); };
    g.abrir_guia(Valor());
    g.elegir(16);
    con_caja(pintar({&g}, "guia_comida"));
    for (const char* p : {"pl_trigo", "pl_eterna", "f_pan"}) {
        const auto [t, suplente] = velmora::Iconos::textura_objeto(p, "", true);
        EXPECT_TRUE(t && !suplente) << p;
    }
}

}  // namespace
