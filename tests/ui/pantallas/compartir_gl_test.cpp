// The invitation window and the milestone banner drawn on the GPU offscreen
// with the generated art and read back (written to $VELMORA_FOTOS for a
// look): the window's box over the dimmed backdrop, and the banner where it
// rests above the bottom edge.
#include <gtest/gtest.h>

#include <cstdlib>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/plataforma/recursos.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/festejo.h"
#include "ui/hud/sonido_hud.h"
#include "ui/pantallas/compartir.h"
#include "tests/ui/marco/panel_gl.h"

using motor::Valor;
using velmora::Estilo;

namespace {

class CompartirGL : public prueba::PanelGL {};

TEST_F(CompartirGL, LaVentanaYElCartel) {
    velmora::Compartir c;
    c.abrir();
    c.poner(Valor::desde_json(R"({"enlace":"https://velmora.test/i.php?c=V4K7Q","codigo":"V4K7Q","total":4,
        "cobrar":2,"hoy":1,"dia":3,"zen":30000,"premio":[{"code":"jw_bless","icon":"jewel","q":1,"name":"Joya"}]})"));
    velmora::Festejo f;
    f.poner(Valor::de({{"fid", 3}, {"n", "Lyra"}, {"q", "titulo"}, {"x", "Duelista"}}));
    for (int i = 0; i < 10; i++) f.paso(0.1);
    const motor::Imagen im = pintar({&c}, "compartir");
    EXPECT_GT(diferencia(im, 4, 4, im.ancho / 2, im.alto / 2), 12) << "the box over the dimmed backdrop";
    const motor::Imagen con = pintar({&f}, "festejo");
    const motor::Rect b = f.banda({1280, 720});
    EXPECT_GT(diferencia(con, 4, 4, static_cast<int>(b.x + 30), static_cast<int>(b.centro().y)), 12)
        << "the banner over the world";
}

}  // namespace
