// The quests window, the town directory and the guide's food section drawn
// on the GPU offscreen with the generated art and read back (written to
// $VELMORA_FOTOS for a look): each picture holds its box over the dimmed
// backdrop, and the plant portraits the guide names exist.
#include <gtest/gtest.h>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/plataforma/recursos.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/iconos.h"
#include "ui/pantallas/guia.h"
#include "ui/pantallas/lugares_ciudad.h"
#include "ui/pantallas/misiones.h"
#include "tests/ui/marco/panel_gl.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Estilo;

namespace {

class ProgresoGL : public prueba::PanelGL {
protected:
    void SetUp() override {
        PanelGL::SetUp();
        if (IsSkipped()) return;
        velmora::Misiones::poner_sonido([](const std::string&, double) {});
    }
    void TearDown() override {
        velmora::Misiones::poner_sonido(nullptr);
        PanelGL::TearDown();
    }
    // The panel's box is drawn over the dimmed backdrop: its centre differs from a corner.
    static void con_caja(const motor::Imagen& im) {
        EXPECT_GT(diferencia(im.pixel(4, 4), im.pixel(im.ancho / 2, im.alto / 2)), 12);
    }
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

TEST_F(ProgresoGL, LosEventosDeLaGuiaConSusNombresYNumeros) {
    motor::Arbol arbol;
    arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
    velmora::Guia g;
    g.usar_grabador();
    // The catalogue's events as the server sends them.
    g.catalogo = [] {
        return Valor::desde_json(R"({"events":[
            {"code":"coliseo","type":"arena","maps":["coliseo"],"min_level":30,"entry_zen":100000},
            {"code":"clanwar","type":"clanwar","maps":["bastion"],"min_level":150,"dur":20}]})");
    };
    g.abrir_guia(Valor());
    g.elegir(9);
    con_caja(pintar({&g}, "guia_eventos"));
    const std::string t = prueba::textos_de(static_cast<const motor::LienzoGrabador&>(g.lienzo()));
    EXPECT_NE(t.find("Coliseo desde el nivel 30"), std::string::npos);
    EXPECT_EQ(t.find('{'), std::string::npos) << "no placeholder left";
}

}  // namespace
