/*
 * Turns the shop's item list into titled rows, splits them into pages and draws the current one.
 * dibujar redoes all of this on each call, and records what can be tapped in Hits as rectangles
 * with an action text. tomar takes back the filter and page actions and changes only the state,
 * which the next dibujar applies; "set:" and "sinzen:" are left to the caller. The page count is
 * stored while drawing, and rueda limits itself by the last one. Rows point into the item and
 * offer lists instead of copying them, so those lists must stay unchanged while the rows are in
 * use.
 */
#include "ui/pantallas/catalogo_tienda.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>

#include "motor/base/log.h"
#include "motor/dibujo2d/texto.h"
#include "ui/pantallas/celda_objeto.h"

namespace velmora {

using motor::Color;
using motor::Rect;

namespace {

// clave is the word that tipo_de returns and that an "ft:" action carries, so the three places
// must agree. A key missing from the table gets no chip and an empty section title.
struct Tipo {
    const char* clave;
    const char* chip;
    const char* seccion;
};
constexpr Tipo TIPOS[] = {{"todo", "Todo", ""},
                          {"armas", "Armas", "Armas"},
                          {"sets", "Sets", "Armaduras y sets"},
                          {"escudos", "Escudos", "Escudos"},
                          {"otros", "Otros", "Pociones y otros"}};
// The class bits of ItemRecord::mask. All seven add up to 127, the value chips_clase treats as
// fitting everybody.
constexpr std::pair<int, const char*> CORTO[] = {{1, "Caballero"}, {2, "Mago"},       {4, "Arquero"}, {8, "Espadachín"},
                                                 {16, "Señor"},    {32, "Invocador"}, {64, "Monje"}};

// Keeps the kinds of one section next to each other, with those it does not know at the end. filas
// relies on this: it writes a title whenever the section changes, so scattered kinds would repeat
// titles.
int orden_tipo(const std::string& kind) {
    static const std::pair<const char*, int> tabla[] = {{"weapon", 0},  {"armor", 1},  {"shield", 2}, {"ring", 3},
                                                        {"pendant", 4}, {"potion", 5}, {"scroll", 6}, {"ticket", 7}};
    for (const auto& [k, n] : tabla)
        if (kind == k) return n;
    return 9;
}

const char* seccion(const std::string& tipo) {
    for (const Tipo& t : TIPOS)
        if (tipo == t.clave) return t.seccion;
    return "";
}

constexpr Color ROJO_OFERTA{0.86f, 0.22f, 0.2f};
constexpr Color NARANJA{0.86f, 0.5f, 0.16f};
// Both alto_fila and _set use it, so the height reserved for a set matches where its cells begin.
constexpr float ALTO_TITULO = 22;

// Lines of a set row: its pieces, and the buy button's cell after them when complete.
int lineas_set(const CatalogoTienda::Fila& f) {
    // Rounds up, counting the buy cell: if COLUMNAS were 5, a complete set of five pieces would
    // have 6 cells and need (6 + 4) / 5 = 2 lines.
    const int celdas = static_cast<int>(f.objetos.size()) + (CatalogoTienda::completo(f) ? 1 : 0);
    return std::max(1, (celdas + CatalogoTienda::COLUMNAS - 1) / CatalogoTienda::COLUMNAS);
}

}  // namespace

// set is the key that filas compares with ItemRecord::set to give a row its offer; full and price
// are the totals whose difference is shown as the saving.
CatalogoTienda::Oferta CatalogoTienda::Oferta::leer(const motor::Valor& v) {
    Oferta o;
    o.set = v.obtener("set").como_texto();
    o.name = v.texto("name");
    o.color = v.texto("color");
    o.req = v.ent("req");
    o.full = v.entero("full");
    o.price = v.entero("price");
    return o;
}

// Kinds not named here fall into "otros", so an unfamiliar kind is still listed.
std::string CatalogoTienda::tipo_de(const ItemRecord& o) {
    if (o.kind == "weapon") return "armas";
    if (o.kind == "armor") return "sets";
    if (o.kind == "shield") return "escudos";
    return "otros";
}

// Millions are rounded to one decimal and thousands are cut: 2,340,000 gives 2.3M, but 1,999 gives
// 1k. It is for display only; the exact amounts stay in the records.
std::string CatalogoTienda::corto(std::int64_t n) {
    if (n >= 1'000'000) return motor::fmt("%.1fM", static_cast<double>(n) / 1e6);
    if (n >= 1'000) return motor::fmt("%lldk", static_cast<long long>(n / 1000));
    return motor::fmt("%lld", static_cast<long long>(n));
}

// Offers only classes that some item is restricted to. Masks of 127 and of 0 say nothing about a
// class, and if no other mask appears there are no chips at all. The player's own class is left
// out because "Mi clase" covers it: with masks 1 and 2 and own bit 1, the chips are Mi clase,
// Todas and Mago.
std::vector<CatalogoTienda::Chip> CatalogoTienda::chips_clase(const std::vector<ItemRecord>& filas, int clase) {
    int presentes = 0;
    for (const auto& o : filas)
        if (o.mask != 127) presentes |= std::max(0, o.mask);
    if ((presentes & 127) == 0) return {};
    std::vector<Chip> c = {{"Mi clase", "fc:-1"}, {"Todas", "fc:0"}};
    const int mio = bit_de_clase(clase);
    for (const auto& [bit, nombre] : CORTO)
        if ((presentes & bit) && bit != mio) c.push_back({nombre, motor::fmt("fc:%d", bit)});
    return c;
}

// Looks at the whole list and not at the filtered one, so choosing a type does not make the other
// chips vanish. With a single type there is nothing to choose and no chips are made.
std::vector<CatalogoTienda::Chip> CatalogoTienda::chips_tipo(const std::vector<ItemRecord>& filas) {
    std::set<std::string> hay;
    for (const auto& o : filas) hay.insert(tipo_de(o));
    if (hay.size() <= 1) return {};
    std::vector<Chip> c = {{"Todo", "ft:todo"}};
    for (const Tipo& t : TIPOS)
        if (hay.count(t.clave)) c.push_back({t.chip, std::string("ft:") + t.clave});
    return c;
}

// Filters, sorts and then walks the items once, collecting loose ones in tanda until a line is
// full and giving each set a row of its own. The result holds pointers into todas and sets.
std::vector<CatalogoTienda::Fila> CatalogoTienda::filas(const std::vector<ItemRecord>& todas,
                                                        const std::vector<Oferta>& sets, int bit,
                                                        const std::string& tipo) {
    std::vector<const ItemRecord*> kept;
    for (const auto& o : todas) {
        // bit 0 means no class filter, and a mask of 0 fits every class. For bit 2, an item with
        // mask 3 stays and one with mask 5 goes.
        const bool clase = bit == 0 || o.mask == 0 || (o.mask & bit) != 0;
        if (clase && (tipo == "todo" || tipo_de(o) == tipo)) kept.push_back(&o);
    }
    // Orders by kind, then required level, tier and slot. Being stable, it leaves items equal in
    // all four in the order they came.
    std::stable_sort(kept.begin(), kept.end(), [](const ItemRecord* a, const ItemRecord* b) {
        return std::tuple(orden_tipo(a->kind), a->req, a->tier, a->islot) <
               std::tuple(orden_tipo(b->kind), b->req, b->tier, b->islot);
    });

    std::vector<Fila> r;
    std::vector<const ItemRecord*> tanda;
    // Ends the grid row being filled, or does nothing if there is none. The clear after the move
    // is needed because a moved-from vector may hold anything.
    auto cerrar_tanda = [&] {
        if (tanda.empty()) return;
        r.push_back({Fila::Tipo::GRILLA, {}, std::move(tanda), {}, nullptr});
        tanda.clear();
    };
    std::string actual;
    std::set<std::string> vistos;
    for (const ItemRecord* o : kept) {
        const std::string t = tipo_de(*o);
        // The pending row is closed before the title goes in, otherwise the last items of one
        // section would land under the next. actual starts empty, which no type is, so the first
        // item always brings a title.
        if (t != actual) {
            cerrar_tanda();
            actual = t;
            r.push_back({Fila::Tipo::TITULO, seccion(t), {}, {}, nullptr});
        }
        if (t == "sets" && !o->set.empty()) {
            // The first piece met brings in the whole set, and its other pieces are skipped when
            // their turn comes. The row thus stands where its earliest piece was sorted.
            if (!vistos.insert(o->set).second) continue;
            cerrar_tanda();
            Fila f{Fila::Tipo::SET, {}, {}, o->set, nullptr};
            // Collects from kept, so a piece removed by the class filter is missing from the row
            // too.
            for (const ItemRecord* p : kept)
                if (p->set == o->set) f.objetos.push_back(p);
            std::stable_sort(f.objetos.begin(), f.objetos.end(),
                             [](const ItemRecord* a, const ItemRecord* b) { return a->islot < b->islot; });
            // If two offers name the same set the last one wins; with none oferta stays null.
            for (const Oferta& of : sets)
                if (of.set == o->set) f.oferta = &of;
            r.push_back(std::move(f));
            continue;
        }
        tanda.push_back(o);
        if (static_cast<int>(tanda.size()) == COLUMNAS) cerrar_tanda();
    }
    // The last row is seldom full, so nothing in the loop has closed it yet.
    cerrar_tanda();
    return r;
}

// paginas and dibujar both measure with this, so a page holds exactly what was reckoned for it. A
// set takes its title and its lines: with lado 60, e 1 and two lines, 22 + 120 = 142.
float CatalogoTienda::alto_fila(const Fila& f, float lado, float e) {
    switch (f.tipo) {
        case Fila::Tipo::TITULO:
            return ALTO_TITULO * e;
        case Fila::Tipo::GRILLA:
            return lado;
        case Fila::Tipo::SET:
            return static_cast<float>(lineas_set(f)) * lado + ALTO_TITULO * e;
    }
    return lado;
}

// Returns the index of the first row of each page. With alto 100 and rows of 22, 60 and 60, the
// third would reach 142, so the pages start at 0 and 2. The list always holds at least the 0, even
// without rows, which dibujar depends on when it indexes it.
std::vector<std::size_t> CatalogoTienda::paginas(const std::vector<Fila>& filas, float lado, float alto, float e) {
    std::vector<std::size_t> inicios = {0};
    float h = 0;
    for (std::size_t i = 0; i < filas.size(); i++) {
        const float a = alto_fila(filas[i], lado, e);
        // A row taller than a page is put on one anyway: without the h > 0 test it would leave an
        // empty page before it.
        if (h > 0 && h + a > alto) {
            inicios.push_back(i);
            h = 0;
        }
        h += a;
    }
    return inicios;
}

// ------------------------------------------------------------------ state

void CatalogoTienda::reiniciar() {
    // -1 stands for the player's own class and is turned into a bit while drawing; 0 would show
    // all classes.
    filtro_clase = -1;
    filtro_tipo = "todo";
    pagina = 0;
}

// Returns false for actions it does not know, so the caller can go on to handle them.
bool CatalogoTienda::tomar(std::string_view a) {
    // The copy into a string is needed because atoi wants a terminating zero, which a string_view
    // does not promise. Text that is no number reads as 0.
    auto numero = [](std::string_view s) { return std::atoi(std::string(s).c_str()); };
    if (a.rfind("fc:", 0) == 0) {
        filtro_clase = numero(a.substr(3));
        // A new filter gives a new list, in which the old page number means nothing.
        pagina = 0;
        return true;
    }
    if (a.rfind("ft:", 0) == 0) {
        filtro_tipo = std::string(a.substr(3));
        pagina = 0;
        return true;
    }
    if (a.rfind("pag:", 0) == 0) {
        rueda(numero(a.substr(4)));
        return true;
    }
    return false;
}

// Stops at both ends: on the last of 3 pages, 2 + 1 goes back to 2. The inner max keeps the upper
// bound from falling to -1 when the page count is 0.
void CatalogoTienda::rueda(int paso) { pagina = std::clamp(pagina + paso, 0, std::max(0, total_paginas - 1)); }

// ------------------------------------------------------------------ drawing

float CatalogoTienda::_chips(motor::Lienzo& l, const motor::Fuente& f, const Rect& area, float y, float e,
                             const std::vector<Chip>& chips, const std::string& lit, Hits& hits) {
    // No chips take no height, so what follows moves up. Otherwise the y under the last line of
    // chips is returned.
    if (chips.empty()) return y;
    const int t = static_cast<int>(12 * e);
    const float m = 6 * e;
    float x = area.x + m;
    for (const Chip& c : chips) {
        const float w = motor::medir_texto(f, c.texto, t) + 16 * e;
        // Wraps when the chip would pass the right margin, except for the first of a line, since a
        // chip wider than the area would fit no better on the next one.
        if (x > area.x + m && x + w > area.derecha() - m) x = area.x + m, y += 28 * e;
        const Rect r{x, y, w, 24 * e};
        // Lit by comparing the whole action text, so the caller must build lit in the same form as
        // the chips, such as "fc:2".
        const bool vivo = c.accion == lit;
        l.caja(r, Estilo::panel(vivo, false));
        Estilo::texto(l, f, t, {x + w / 2, y + 17 * e}, c.texto, vivo ? Estilo::ORO_AVISO : Estilo::TEXTO, true);
        hits.botones.push_back({r, c.accion, {}});
        x += w + 4 * e;
    }
    return y + 24 * e + 6 * e;
}

void CatalogoTienda::_celda(motor::Lienzo& l, const motor::Fuente& f, const ItemRecord& o, const Rect& celda, float e,
                            const Datos& d, Hits& hits) {
    // Each cell is drawn 2e smaller on every side, which leaves 4e between neighbours; the tap
    // rectangle is the reduced one.
    const Rect r = celda.crecido(-2 * e);
    l.rect(r, {1, 1, 1, 0.04f});
    // The test for a negative id keeps items without a real one from lighting up when elegido is
    // negative too.
    if (o.id == d.elegido && o.id >= 0) l.caja(r.crecido(1 * e), Estilo::panel(true, false));
    CeldaObjeto::Opciones op;
    op.icono = 0.66f;
    op.centrado = false;
    CeldaObjeto::dibujar(l, f, o, r, e, op);
    hits.celdas.emplace_back(o.id, r);
    const int t = static_cast<int>(11 * e);
    // The cell was already registered above, so an item beyond the player's level is darkened but
    // can still be picked. A single reset lifts the mark whatever the level. The price is written
    // after the shade and stays bright.
    if (o.req > d.nivel && d.resets <= 0) {
        l.rect(r, {0, 0, 0, 0.45f});
        Estilo::texto(l, f, t, {r.x + r.ancho / 2, r.y + 13 * e}, motor::fmt("nv %d", o.req), Estilo::DANO_RECIBIDO,
                      true);
    }
    if (o.price > 0) Estilo::texto(l, f, t, {r.x + r.ancho / 2, r.abajo() - 4 * e}, corto(o.price), Estilo::EXP, true);
}

void CatalogoTienda::_set(motor::Lienzo& l, const motor::Fuente& f, const Fila& fila, const Rect& r, float lado,
                          float e, const Datos& d, Hits& hits) {
    const Oferta* of = fila.oferta;
    // Without an offer, or with a nameless one, the set's own key serves as its name.
    std::string titulo = "Set " + (of && !of->name.empty() ? of->name : fila.set);
    if (of && of->req > 0) titulo += motor::fmt("  ·  nivel %d", of->req);
    Color col = Estilo::TEXTO;
    // Only text starting with '#' is tried as a colour, and if it cannot be read the normal text
    // colour remains.
    if (of && !of->color.empty() && of->color[0] == '#')
        if (auto c = Color::desde_hex(of->color)) col = *c;
    const int t = static_cast<int>(12 * e);
    Estilo::texto(l, f, t, {r.x, r.y + 16 * e}, titulo, col, false, r.ancho * 0.55f);
    const bool lleno = completo(fila);
    // From here on lleno also means that there is an offer: of is read without a check, here and
    // for the button, so completo must not accept a row whose oferta is null.
    if (lleno && of->full - of->price > 0) {
        // Rounded and not cut, because 0.29 × 100 can come out just under 29. The amount is full
        // less price: 500,000 against 425,000 reads as 75k saved.
        const std::string tag = motor::fmt("OFERTA −%d%%: ahorrás %s", static_cast<int>(std::lround(d.descuento * 100)),
                                           corto(of->full - of->price).c_str());
        const float w = motor::medir_texto(f, tag, t);
        Estilo::texto(l, f, t, {r.derecha() - w, r.y + 16 * e}, tag, ROJO_OFERTA);
    }
    // Turns a position into its cell below the title line. The buy button uses the next position
    // after the pieces, the extra cell lineas_set counts.
    auto celda = [&](std::size_t i) {
        return Rect{r.x + static_cast<float>(i % COLUMNAS) * lado,
                    r.y + ALTO_TITULO * e + static_cast<float>(i / COLUMNAS) * lado, lado, lado};
    };
    for (std::size_t i = 0; i < fila.objetos.size(); i++) _celda(l, f, *fila.objetos[i], celda(i), e, d, hits);
    if (!lleno) return;
    const Rect c = celda(fila.objetos.size());
    const Rect b{c.x + 3 * e, c.y + 4 * e, c.ancho - 6 * e, c.alto - 8 * e};
    const bool alcanza = d.zen >= of->price;
    Estilo::boton(l, f, b, corto(of->price), alcanza ? NARANJA : Estilo::BOTON_GRIS, alcanza ? "set:" + fila.set : "",
                  e, 13);
    // Short of zen the button looks grey but still registers a tap, which says how much is
    // missing: a price of 5,000 with 3,200 in hand gives "sinzen:1800".
    hits.botones.push_back(
        {b, alcanza ? "set:" + fila.set : motor::fmt("sinzen:%lld", static_cast<long long>(of->price - d.zen)), {}});
}

// Draws in the 30e that dibujar keeps free at the bottom of the area. At the first or last page
// the arrow without use is still drawn, so the other does not move, but it gets no tap rectangle.
void CatalogoTienda::_pie(motor::Lienzo& l, const motor::Fuente& f, const Rect& area, float e, Hits& hits) {
    if (total_paginas <= 1) return;
    const float y = area.abajo() - 26 * e;
    const Rect arriba{area.derecha() - 6 * e - 92 * e, y, 44 * e, 24 * e};
    const Rect abajo{area.derecha() - 6 * e - 44 * e, y, 44 * e, 24 * e};
    const bool sube = pagina > 0, baja = pagina < total_paginas - 1;
    Estilo::boton(l, f, arriba, "▲", Estilo::BOTON_GRIS, sube ? "pag:-1" : "", e, 13);
    Estilo::boton(l, f, abajo, "▼", Estilo::BOTON_GRIS, baja ? "pag:1" : "", e, 13);
    if (sube) hits.botones.push_back({arriba, "pag:-1", {}});
    if (baja) hits.botones.push_back({abajo, "pag:1", {}});
    Estilo::texto(l, f, static_cast<int>(12 * e), {area.x + 6 * e, y + 17 * e},
                  motor::fmt("página %d de %d", pagina + 1, total_paginas), Estilo::TEXTO_SUAVE);
}

void CatalogoTienda::dibujar(motor::Lienzo& l, const motor::Fuente& f, const Rect& area, float e, const Datos& d,
                             Hits& hits) {
    // Used when d brings no list, so that the steps below need no null checks and an empty shop
    // goes through the same path.
    static const std::vector<ItemRecord> ninguna;
    static const std::vector<Oferta> sin_sets;
    const auto& todas = d.filas ? *d.filas : ninguna;
    const float m = 6 * e;
    float y = area.y + m;
    y = _chips(l, f, area, y, e, chips_clase(todas, d.clase), motor::fmt("fc:%d", filtro_clase), hits);
    y = _chips(l, f, area, y, e, chips_tipo(todas), "ft:" + filtro_tipo, hits);

    // The own class is looked up at each draw, so filtro_clase can stay at -1 when the class
    // changes.
    const int bit = filtro_clase == -1 ? bit_de_clase(d.clase) : filtro_clase;
    const auto rows = filas(todas, d.sets ? *d.sets : sin_sets, bit, filtro_tipo);
    const float lado = (area.ancho - 2 * m) / COLUMNAS;
    // The chips must be placed first, as the y they end at decides how much height a page has.
    const auto inicios = paginas(rows, lado, area.abajo() - 30 * e - y, e);
    total_paginas = static_cast<int>(inicios.size());
    // The list may have shrunk since the last draw, so the page is brought back into range before
    // it is used as an index. The upper bound is never negative, since paginas gives at least one
    // start.
    pagina = std::clamp(pagina, 0, total_paginas - 1);
    if (rows.empty())
        Estilo::texto(l, f, static_cast<int>(13 * e), {area.x + area.ancho / 2, y + 40 * e}, VACIO, Estilo::TEXTO_SUAVE,
                      true);
    const std::size_t desde = inicios[static_cast<std::size_t>(pagina)];
    // A page ends where the next begins, and the last at the end of the rows. With no rows both
    // limits are 0 and the loop is skipped.
    const std::size_t hasta = pagina + 1 < total_paginas ? inicios[static_cast<std::size_t>(pagina) + 1] : rows.size();
    const float x = area.x + m;
    for (std::size_t i = desde; i < hasta; i++) {
        const Fila& fila = rows[i];
        const float a = alto_fila(fila, lado, e);
        if (fila.tipo == Fila::Tipo::TITULO) {
            Estilo::texto(l, f, static_cast<int>(13 * e), {x, y + 16 * e}, fila.titulo, Estilo::ORO_AVISO);
            l.rect({x, y + a - 3 * e, area.ancho - 2 * m, std::max(1.0f, e)}, {Estilo::ORO_AVISO.r, Estilo::ORO_AVISO.g, Estilo::ORO_AVISO.b, 0.2f});
        } else if (fila.tipo == Fila::Tipo::GRILLA) {
            for (std::size_t k = 0; k < fila.objetos.size(); k++)
                _celda(l, f, *fila.objetos[k], {x + static_cast<float>(k) * lado, y, lado, lado}, e, d, hits);
        } else {
            _set(l, f, fila, {x, y, area.ancho - 2 * m, a}, lado, e, d, hits);
        }
        y += a;
    }
    _pie(l, f, area, e, hits);
}

}  // namespace velmora
