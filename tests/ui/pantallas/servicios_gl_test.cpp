// The blessing shrine, the crypt and the leave-event button drawn on the GPU offscreen with the
// generated art and read back (written to $VELMORA_FOTOS for a look): each
// picture holds its box over the dimmed backdrop, and the shrine's icon
// is generated.
#include <gtest/gtest.h>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "core/textos.h"
#include "motor/plataforma/recursos.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/salir_evento.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/cripta.h"
#include "ui/pantallas/santuario.h"
#include "tests/ui/marco/panel_gl.h"

using motor::Valor;
using velmora::Estilo;

namespace {

class ServiciosGL : public prueba::PanelGL {};

TEST_F(ServiciosGL, Santuario) {
    ASSERT_TRUE(velmora::Iconos3D::textura("poder_holy")) << "the shrine's icon is generated";
    const velmora::Textos tx("es");  // the game's text table
    ASSERT_TRUE(tx.hay("bless.what"));
    velmora::Santuario s;
    s.textos = &tx;
    s.abrir_con("1");
    Valor d = Valor::desde_json(R"({"pct":12,"ms":300000,"cost":20000,"zen":5000000,"left":120000,"have":8,
        "largo":{"pct":12,"ms":1800000,"cost":250000},"ev":{"active":1,"pct":20,"min":15}})");
    d["ev"]["end"] = velmora::Pantalla::ahora() + 600;
    s.poner(d);
    const motor::Imagen im = pintar(s, "santuario");
    EXPECT_GT(diferencia(im, 4, 4, im.ancho / 2, im.alto / 2), 12);
}

TEST_F(ServiciosGL, Cripta) {
    velmora::Cripta c;
    c.abrir();
    c.poner(Valor::desde_json(R"({"falta":["pocos"],"kills":15,
        "gente":[{"n":"Prueba","lv":120,"en":1,"aca":1,"nivel":1},{"n":"Lyra","lv":98,"r":2,"en":1,"aca":0,"nivel":1},
                 {"n":"Oren","lv":70,"en":0,"aca":1,"nivel":0}],
        "premio":{"zen":480000,"gems":2,"items":[{"code":"jw_bless","q":2},{"code":"jw_soul","q":1}]}})"));
    const motor::Imagen im = pintar(c, "cripta");
    EXPECT_GT(diferencia(im, 4, 4, im.ancho / 2, im.alto / 2), 12);
}

TEST_F(ServiciosGL, BotonSalir) {
    velmora::SalirEvento b;
    b.mostrar(true);
    const motor::Imagen im = pintar(b, "salir_evento");
    const motor::Rect r = velmora::SalirEvento::rect_para({1280, 720});
    EXPECT_GT(diferencia(im, static_cast<int>(r.x + 6), static_cast<int>(r.centro().y), static_cast<int>(r.x - 6),
                         static_cast<int>(r.centro().y)),
              12);
}

}  // namespace
