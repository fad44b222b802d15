// The step cards: numbered cards in a row, "▶" between them. The tasks
// window, the invitations, crypt and siege panels draw them.
#include <algorithm>

#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/tareas.h"

namespace velmora {

namespace {
// Splits a rectangle into equal cards and draws them through the Pantalla it is given, using that
// screen's scale and canvas, so that other panels can share it.
constexpr motor::Color DISCO{0.7f, 0.52f, 0.16f};
}  // namespace

void Tareas::pasos(Pantalla& p, const Rect& r, const std::vector<Paso>& lista) {
    // An empty list would divide by zero in the width below.
    if (lista.empty()) return;
    const float e = p.escala();
    const float n = static_cast<float>(lista.size());
    const float hueco = 30 * e;
    // At scale 1, three cards in a width of 660 lose two gaps of 30 and get 200 each.
    const float w = (r.ancho - hueco * (n - 1)) / n;
    motor::Lienzo* l = p.lienzo_actual();
    for (std::size_t i = 0; i < lista.size(); i++) {
        const Paso& s = lista[i];
        const Rect c{r.x + static_cast<float>(i) * (w + hueco), r.y, w, r.alto};
        p.caja(c, false);
        // Low cards pull the icon up: a height of 100 puts it at 32, not 42.
        const glm::vec2 centro{c.x + w / 2, c.y + std::min(42 * e, 0.32f * r.alto)};
        if (l) {
            Iconos3D::dibujar(*l, Iconos3D::textura(s.icono), centro, std::min(26 * e, 0.22f * r.alto));
            l->disco({c.x + 18 * e, c.y + 18 * e}, 12 * e, DISCO);
        }
        p.texto({c.x + 18 * e, c.y + 23 * e}, std::to_string(i + 1), 13, {1, 1, 1}, true);
        p.texto({centro.x, centro.y + 44 * e}, s.titulo, 15, Estilo::EXP, true, w - 12 * e);
        p.parrafo(c.x + 10 * e, centro.y + 50 * e, w - 20 * e, s.texto, 12, Estilo::TEXTO_SUAVE);
        if (i + 1 < lista.size())
            p.texto({c.derecha() + hueco / 2, c.y + r.alto / 2 + 6 * e}, "▶", 18, Estilo::EXP, true);
    }
}

}  // namespace velmora
