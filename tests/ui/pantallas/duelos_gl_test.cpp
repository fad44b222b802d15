// The duels window drawn on the GPU offscreen with the generated art and read
// back (written to $VELMORA_FOTOS for a look): the Semana tab with its prize
// pictures and the Duelo tab while waiting in the queue, each a box over the
// dimmed backdrop with the prize's item picture in its first box.
#include <gtest/gtest.h>

#include "apoyo/contexto_gl.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/plataforma/recursos.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/iconos.h"
#include "ui/pantallas/duelos.h"
#include "tests/ui/marco/panel_gl.h"

using motor::Valor;
using velmora::Estilo;

namespace {

// One panel is painted twice, first with a record of the week and then with a status record, so
// the second picture also shows that the panel can go from one to the other. Both records are
// built around this fixed time, which the panel gets as its clock, so waiting times and ages don't
// depend on the day of the run. The checks only compare the brightness or colour of a few pixels;
// the finer details are left to the saved pictures.
constexpr std::int64_t AHORA = 1'800'000'000;

class DuelosGL : public prueba::PanelGL {};

TEST_F(DuelosGL, SemanaYDueloEnLaCola) {
    // The jewel picture is asked for first, and the test stops here without it, as the prize boxes
    // would have nothing to show.
    ASSERT_TRUE(velmora::Iconos::textura_objeto("jw_bless", "jewel", true).first);
    motor::Arbol arbol;
    // With the Spanish texts registered the labels are drawn as words and not as keys. The tree is
    // declared before the panel, so it outlives it.
    arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
    velmora::Duelos p;
    // The clock is set before opening. The week's fin is 280800 s after it, which the panel can
    // show as 3 days and 6 hours.
    p.reloj_s = [] { return AHORA; };
    p.abrir_duelos(1);
    p.poner(Valor::desde_json(R"({"semana": 1, "fin": 1800280800,
        "premios": [{"items": [{"code": "jw_bless", "icon": "jewel", "qty": 3}, {"code": "jw_soul", "icon": "jewel",
                     "qty": 1}], "gems": 50, "zen": 2500000},
                    {"items": [{"code": "jw_bless", "icon": "jewel", "qty": 2}], "gems": 20, "zen": 1000000},
                    {"items": [{"code": "jw_bless", "icon": "jewel", "qty": 1}], "gems": 10, "zen": 500000}],
        "yo": {"pos": 2, "pts": 31, "w": 9, "l": 4},
        "top": [{"pos": 1, "id": 9, "n": "Kaelen", "pts": 40, "w": 12, "l": 4},
                {"pos": 2, "id": 1, "n": "Derivud", "pts": 31, "w": 9, "l": 4},
                {"pos": 3, "id": 4, "n": "Seren", "pts": 22, "w": 6, "l": 4},
                {"pos": 4, "id": 5, "n": "Nimue", "pts": 12, "w": 3, "l": 3}],
        "premio_mio": {"pos": 3},
        "hoy": {"quedan": 3, "tope": 5, "extra": 0, "extra_max": 3}})"));
    const motor::Imagen semana = pintar(p, "duelos_semana");
    const motor::Rect caja = p.caja_panel();
    EXPECT_GT(diferencia(semana.pixel(4, 4), semana.pixel(static_cast<int>(caja.x + caja.ancho / 2),
                                                          static_cast<int>(caja.y + caja.alto / 2))),
              12);

    // The units differ: since is in milliseconds, hence the × 1000 for a wait of 95 s, while the
    // last duel's at is in seconds and lies 60 s back.
    p.poner(Valor::de({{"me", Valor::de({{"rating", 1180}, {"wins", 12}, {"losses", 7}, {"rank", 14}, {"streak", 3},
                                         {"bracket", Valor::de({{"type", "level"}, {"min", 60}, {"max", 120}})}})},
                       {"queue", Valor::de({{"since", (AHORA - 95) * 1000}})},
                       {"hoy", Valor::de({{"quedan", 3}, {"tope", 5}})},
                       {"last", Valor::de({{"at", AHORA - 60}, {"win", 1}, {"opp", "Draven"}, {"delta", 18}})}}));
    p.ir_a_solapa(velmora::Duelos::DUELO);
    const motor::Imagen duelo = pintar(p, "duelos_duelo");
    EXPECT_GT(diferencia(duelo.pixel(4, 4), duelo.pixel(640, 360)), 12);
}

}  // namespace
