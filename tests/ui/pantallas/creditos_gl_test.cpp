// The credits' first page drawn on the GPU offscreen with the game's own
// list and read back (written to $VELMORA_FOTOS for a look): the box over
// the dimmed backdrop, a gold heading at its top, lettering down the page,
// and the page full (rows left below it).
#include <gtest/gtest.h>

#include "tests/ui/marco/panel_gl.h"
#include "ui/pantallas/creditos.h"

namespace {

class CreditosGL : public prueba::PanelGL {};

TEST_F(CreditosGL, LaPrimeraPagina) {
    velmora::Creditos c;
    c.abrir();
    const motor::Imagen im = pintar(c, "creditos");
    const motor::Rect caja = c.caja_panel();
    ASSERT_GT(caja.ancho, 0);
    EXPECT_GT(diferencia(im, 4, 4, static_cast<int>(caja.centro().x), static_cast<int>(caja.centro().y)), 12)
        << "the box over the dimmed backdrop";
    EXPECT_GE(c.ultima_dibujada(), 6) << "a page of rows";
    EXPECT_TRUE(c.quedan());

    // A gold heading near the top of the box, and lettering down to its lower half.
    const std::uint8_t oro[3] = {255, 219, 117};
    const motor::Rect arriba{caja.x, caja.y, caja.ancho, 0.3f * caja.alto};
    EXPECT_LT(parte_distinta(im, arriba, oro, 120), 0.995) << "no gold heading";
    const std::uint8_t caja_color[3] = {im.pixel(static_cast<int>(caja.derecha() - 60), static_cast<int>(caja.centro().y))[0],
                                        im.pixel(static_cast<int>(caja.derecha() - 60), static_cast<int>(caja.centro().y))[1],
                                        im.pixel(static_cast<int>(caja.derecha() - 60), static_cast<int>(caja.centro().y))[2]};
    const motor::Rect abajo{caja.x + 20, caja.y + 0.55f * caja.alto, caja.ancho - 100, 0.35f * caja.alto};
    EXPECT_GT(parte_distinta(im, abajo, caja_color, 150), 0.01) << "the page is written down to its lower half";
}

}  // namespace
