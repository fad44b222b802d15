// The duels window's Ranking tab: the best duellists by rating, rows paged
// with the frame's arrows, the first three in gold, the own row lit.
#include <algorithm>

#include "motor/base/log.h"
#include "ui/pantallas/duelos.h"

namespace velmora {

namespace {
constexpr motor::Color ORO{1.0f, 0.82f, 0.25f};
}  // namespace

// Draws one page of _ranking starting at _desde. The arrows get the total and the page size first,
// then the loop stops at the end of the page or of the list, whichever comes first.
void Duelos::_ranking_solapa(const Rect& r) {
    const float e = _escala, fila = FILA_RANKING * e;
    texto({r.x, r.y + 24 * e}, _t("pvp.rank_head"), 20, Estilo::ORO);
    const float y0 = r.y + 40 * e;
    if (_ranking.vacio()) {
        texto({r.x + r.ancho / 2, y0 + 40 * e}, _t("pvp.rank_empty"), 15, Estilo::TEXTO_SUAVE, true);
        return;
    }
    const int total = static_cast<int>(_ranking.tam());
    // The cast drops a partly visible row: 400 px with rows of 30 gives 13. The minimum of 1 keeps
    // a page from having no rows in a very low area.
    const int caben = std::max(1, static_cast<int>((r.abajo() - y0) / fila));
    flechas({r.x, y0, r.ancho, r.abajo() - y0}, total, caben);
    const float ancho = r.ancho - 56 * e;  // room for the arrows
    for (int k = 0; k < caben && _desde + k < total; ++k) {
        const motor::Valor f = _ranking.en(static_cast<std::size_t>(_desde + k));
        const Rect q{r.x, y0 + static_cast<float>(k) * fila, ancho, fila - 2 * e};
        // A row without an id reads as 0, so an own id of 0 must not match or such rows would
        // light up.
        if (_mi_id != 0 && f.entero("id", 0) == _mi_id) caja(q, true);
        // Without "pos" the place comes from the list index: _desde 10 and k 2 give 13.
        const int pos = f.ent("pos", _desde + k + 1);
        const motor::Color c = pos >= 1 && pos <= 3 ? ORO : Estilo::TEXTO;
        const float base = q.y + 20 * e;
        texto({q.x + 10 * e, base}, motor::fmt("%d.", pos), 15, c);
        texto({q.x + 56 * e, base}, f.texto("n", "?"), 15, c, false, ancho * 0.4f);
        std::string nivel = motor::fmt("nivel %d", f.ent("lv"));
        if (const int resets = f.ent("r"); resets > 0) nivel += motor::fmt(" · %d resets", resets);
        texto({q.x + ancho * 0.48f, base}, nivel, 14, Estilo::TEXTO_SUAVE);
        texto({q.x + ancho * 0.76f, base}, motor::fmt("%d  (%d-%d)", f.ent("pr"), f.ent("w"), f.ent("l")), 15, c);
    }
}

}  // namespace velmora
