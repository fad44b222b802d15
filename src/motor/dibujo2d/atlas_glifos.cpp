/*
 * Finds a glyph's cached bitmap or rasterises it, packs it in rows (shelves) on a square texture
 * page and uploads it. On a miss, glifo asks _reservar for room, which tries the existing pages,
 * then a new page, and at last empties the page used longest ago. The map and the shelves must
 * agree, so when a page is emptied the entries naming it go too. A returned reference therefore
 * holds until its entry's page is emptied or vaciar runs.
 */
#include "motor/dibujo2d/atlas_glifos.h"

#include <algorithm>

#include "motor/dibujo2d/fuente.h"
#include "motor/base/log.h"
#include "motor/gpu/textura.h"

namespace motor {

namespace {
constexpr int RELLENO = 1;  // empty texels around each glyph against bleeding
}

AtlasGlifos::AtlasGlifos(int lado, int max_paginas) : _lado(std::max(64, lado)), _max_paginas(std::max(1, max_paginas)) {}
AtlasGlifos::~AtlasGlifos() = default;

// The textures are kept for reuse, and their old texels stay until new glyphs overwrite them.
// antes_de_vaciar is not called here.
void AtlasGlifos::vaciar() {
    _mapa.clear();
    for (auto& p : _paginas) {
        p.estantes.clear();
        p.y_libre = 0;
    }
}

bool AtlasGlifos::_ubicar(Pagina& p, int w, int h, int& x, int& y) {
    // Shelf packing: the first shelf tall enough (and not much taller) with room.
    for (auto& e : p.estantes) {
        // On a shelf 20 high, heights 14 to 20 are taken: 13 * 4 = 52 falls short of 20 * 3 - 4 =
        // 56, so a short glyph does not waste a tall row.
        if (h <= e.alto && h * 4 >= e.alto * 3 - 4 && e.x + w <= _lado) {
            x = e.x;
            y = e.y;
            e.x += w;
            return true;
        }
    }
    if (p.y_libre + h > _lado || w > _lado) return false;
    p.estantes.push_back({p.y_libre, h, w});
    x = 0;
    y = p.y_libre;
    p.y_libre += h;
    return true;
}

int AtlasGlifos::_reservar(int w, int h, int& x, int& y) {
    // Refused before any page is emptied, since that could not make room for it.
    if (w > _lado || h > _lado) return -1;
    for (std::size_t i = 0; i < _paginas.size(); ++i)
        if (_ubicar(_paginas[i], w, h, x, y)) return static_cast<int>(i);
    if (static_cast<int>(_paginas.size()) < _max_paginas) {
        Pagina p;
        std::vector<std::uint8_t> ceros(static_cast<std::size_t>(_lado) * _lado, 0);
        p.textura = Textura::desde_bytes(_lado, _lado, FormatoPixel::R8, ceros.data());
        if (!p.textura) return -1;
        _paginas.push_back(std::move(p));
        auto& n = _paginas.back();
        return _ubicar(n, w, h, x, y) ? static_cast<int>(_paginas.size()) - 1 : -1;
    }
    // Every page full: empty the one used least recently.
    std::size_t viejo = 0;
    for (std::size_t i = 1; i < _paginas.size(); ++i)
        if (_paginas[i].uso < _paginas[viejo].uso) viejo = i;
    // Has to run before the entries and shelves go, while pending draws still match the texels.
    if (antes_de_vaciar) antes_de_vaciar();
    for (auto it = _mapa.begin(); it != _mapa.end();) {
        if (it->second.pagina == static_cast<int>(viejo)) it = _mapa.erase(it);
        else ++it;
    }
    _paginas[viejo].estantes.clear();
    _paginas[viejo].y_libre = 0;
    ++_vaciados;
    return _ubicar(_paginas[viejo], w, h, x, y) ? static_cast<int>(viejo) : -1;
}

const EntradaGlifo& AtlasGlifos::glifo(const FuenteFT& f, unsigned indice, int tam, int contorno) {
    const Clave k{f.id(), indice, tam, contorno};
    auto it = _mapa.find(k);
    if (it != _mapa.end()) {
        if (it->second.pagina >= 0) _paginas[static_cast<std::size_t>(it->second.pagina)].uso = _cuadro;
        return it->second;
    }
    EntradaGlifo e;
    // A size past the page side could never fit: not rasterised at all (a
    // huge size would otherwise cost a huge bitmap).
    if (tam <= 0 || tam + 2 * contorno > _lado) {
        // The empty entry is cached below, so the warning comes once per key and not on each
        // lookup.
        if (tam > 0) avisar(fmt("[lienzo] tamaño de letra %d mayor que el atlas de glifos", tam));
        return _mapa.emplace(k, e).first->second;
    }
    ++_rasterizados;
    GlifoRaster g;
    if (f.rasterizar(indice, tam, contorno, g)) {
        const int w = g.ancho + 2 * RELLENO, h = g.alto + 2 * RELLENO;
        int x = 0, y = 0;
        const int p = _reservar(w, h, x, y);
        if (p >= 0) {
            // The zero border is uploaded with the glyph because a reused page still holds the
            // texels of earlier glyphs.
            std::vector<std::uint8_t> bloque(static_cast<std::size_t>(w) * h, 0);
            for (int fy = 0; fy < g.alto; ++fy)
                std::copy_n(g.cobertura.begin() + static_cast<std::ptrdiff_t>(fy) * g.ancho, g.ancho,
                            bloque.begin() + static_cast<std::ptrdiff_t>(fy + RELLENO) * w + RELLENO);
            _paginas[static_cast<std::size_t>(p)].textura->actualizar(x, y, w, h, bloque.data());
            _paginas[static_cast<std::size_t>(p)].uso = _cuadro;
            e.pagina = p;
            e.x = x + RELLENO;
            e.y = y + RELLENO;
            e.ancho = g.ancho;
            e.alto = g.alto;
            e.izquierda = g.izquierda;
            e.arriba = g.arriba;
        } else {
            avisar(fmt("[lienzo] glifo de %dx%d demasiado grande para el atlas", g.ancho, g.alto));
        }
    }
    return _mapa.emplace(k, e).first->second;
}

}  // namespace motor
