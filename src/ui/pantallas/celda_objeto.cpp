/*
 * Paints one item cell in layers, back to front: glow, picture, level text, excellent frame, trial
 * frame with its band, quantity. The order matters because later layers cover earlier ones, so the
 * quantity stays readable over the trial band. It keeps nothing between calls.
 */
#include "ui/pantallas/celda_objeto.h"

#include <algorithm>

#include "motor/base/log.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos.h"
#include "ui/pantallas/comparar.h"

namespace velmora {

void CeldaObjeto::dibujar(motor::Lienzo& l, const motor::Fuente& f, const ItemRecord& o, const motor::Rect& r, float e,
                          const Opciones& op) {
    if (o.vacio()) return;
    Iconos::halo(l, o.crudo, r);
    // The shorter side sets the picture's size, so it stays square in an oblong cell.
    const float lado = std::min(r.ancho, r.alto) * op.icono;
    const motor::Rect ic = op.centrado ? motor::Rect{r.x + (r.ancho - lado) / 2, r.y + (r.alto - lado) / 2, lado, lado}
                                       : motor::Rect{r.x + op.desde * r.ancho, r.y + op.desde * r.alto, lado, lado};
    Iconos::dibujar_objeto(l, o.crudo, ic, o.color);
    // Small cells shrink the text: at e = 1 a cell 48 high gives min(13, 11.52), cut to 11. The
    // level and the quantity share this size.
    const int t = std::max(1, static_cast<int>(std::min(13 * e, r.alto * 0.24f)));
    if (o.plus > 0)
        Estilo::texto(l, f, t, {r.x + 4 * e, r.y + 3 * e + static_cast<float>(t)}, motor::fmt("+%d", o.plus),
                      Estilo::EXP);
    if (o.excelente())
        l.rect_borde(r.crecido(-1 * e), motor::Color{VERDE_EXC.r, VERDE_EXC.g, VERDE_EXC.b, 0.85f},
                     std::max(1.0f, 1.5f * e));
    if (op.prueba && Comparar::es_prueba(o)) {
        // Inset by 2 * e where the excellent frame uses 1 * e, so an item with both shows two
        // nested frames.
        l.rect_borde(r.crecido(-2 * e), COLOR_PRUEBA, std::max(1.0f, 2 * e));
        const float banda = std::max(8.0f, 0.22f * r.alto);
        l.rect({r.x + 2 * e, r.abajo() - banda - 2 * e, r.ancho - 4 * e, banda}, {0.08f, 0.02f, 0.07f, 0.82f});
        const int tb = std::max(1, static_cast<int>(banda * 0.7f));
        // The band's word on its baseline, centred in the band.
        Estilo::texto(l, f, tb, {r.x + r.ancho / 2, r.abajo() - 2 * e - (banda - 0.8f * static_cast<float>(tb)) / 2},
                      "PRUEBA", COLOR_PRUEBA, true);
    }
    if (op.cantidad && o.qty > 1) {
        const std::string q = motor::fmt("%d", o.qty);
        const float w = motor::medir_texto(f, q, t);
        Estilo::texto(l, f, t, {r.derecha() - w - 4 * e, r.abajo() - 4 * e}, q);
    }
}

}  // namespace velmora
