// The two grids of the shop and vault window, its footer with the selected
// row and the comparison with the worn piece.
#include <algorithm>

#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/pantallas/celda_objeto.h"
#include "ui/pantallas/comparar.h"
#include "ui/pantallas/mercado.h"

namespace velmora {

namespace {}  // namespace

// Draws one side of the window. izquierda picks the list, the page, the title and the prefix of
// the paging actions, so both grids share the same geometry.
void Mercado::_rejilla(const Rect& r, bool izquierda) {
    const float e = _escala;
    const Acciones& a = ACCIONES(modo);
    _texto({r.x + 2 * e, r.y - 6 * e}, izquierda ? a.izquierda : a.derecha, 16, Estilo::TEXTO_SUAVE);
    const int paginas = _paginas(izquierda);
    const int pagina = izquierda ? _pag_izq : _pag_bolsa;
    if (paginas > 1) {
        const std::string pre = izquierda ? "pi:" : "pb:";
        const float hb = 24 * e, x = r.derecha() - 2 * 34 * e;
        // On the first page this arrow has an empty action, as the next one has on the last page.
        // Otherwise it sends the side and the step together, such as "pi:-1" for the left grid.
        _boton({x, r.y - 26 * e, 30 * e, hb}, "‹", pagina > 0 ? pre + "-1" : "", Estilo::BOTON_AZUL, 13);
        _boton({x + 34 * e, r.y - 26 * e, 30 * e, hb}, "›", pagina < paginas - 1 ? pre + "1" : "", Estilo::BOTON_AZUL,
               13);
        const std::string t = std::to_string(pagina + 1) + "/" + std::to_string(paginas);
        _texto({x - 8 * e - motor::medir_texto(*_fuente, t, static_cast<int>(13 * e)), r.y - 8 * e}, t, 13,
               Estilo::TEXTO_SUAVE);
    }

    // Cells are square, so the tighter of the two directions sets their side, and the line below
    // centres what is left over.
    const float lado = std::min((r.ancho - 10 * e) / COLUMNAS, (r.alto - 10 * e) / FILAS);
    const float x0 = r.x + (r.ancho - lado * COLUMNAS) / 2, y0 = r.y + (r.alto - lado * FILAS) / 2;
    auto cuadro = [&](int c) {
        return Rect{x0 + static_cast<float>(c % COLUMNAS) * lado + 2 * e,
                    y0 + static_cast<float>(c / COLUMNAS) * lado + 2 * e, lado - 4 * e, lado - 4 * e};
    };
    if (_lienzo)
        for (int c = 0; c < CELDAS; c++) _lienzo->rect(cuadro(c), {1, 1, 1, 0.04f});

    const std::int64_t desde = static_cast<std::int64_t>(pagina) * CELDAS;
    const std::vector<ItemRecord>& lista = izquierda ? ajenos : mios;
    for (std::size_t i = 0; i < lista.size(); i++) {
        // On the left an item's place is its index in the list, while the bag asks _lugar_bolsa,
        // so bag items may leave holes between them. Places off the current page are skipped;
        // place CELDAS + 3 appears in cell 3 of page 1, the second page.
        const std::int64_t lugar = izquierda ? static_cast<std::int64_t>(i) : _lugar_bolsa(lista[i], i);
        if (lugar < desde || lugar >= desde + CELDAS) continue;
        const Rect q = cuadro(static_cast<int>(lugar - desde));
        _celda(q, lista[i], izquierda);
        // The side is stored with the id because a tap has to tell which of the two lists the item
        // belongs to.
        _celdas.push_back({q, izquierda, lista[i].id});
    }
}

void Mercado::_catalogo_en(const Rect& r) {
    const float e = _escala;
    _texto({r.x + 2 * e, r.y - 6 * e}, ACCIONES(modo).izquierda, 16, Estilo::TEXTO_SUAVE);
    if (!_lienzo) return;
    _lienzo->caja(r, Estilo::panel(false, false));
    CatalogoTienda::Datos d;
    // The catalogue gets pointers to the window's own lists, not copies, so neither list may
    // change while it draws.
    d.filas = &ajenos;
    d.sets = &_ofertas;
    d.descuento = descuento;
    d.zen = zen_mostrado();
    d.clase = clase_propia;
    d.nivel = nivel;
    d.resets = resets;
    // A selection in the bag is passed as -1, so that an equal id in the catalogue is not
    // highlighted.
    d.elegido = _sel_izq ? _seleccion : -1;
    CatalogoTienda::Hits hits;
    _catalogo.dibujar(*_lienzo, *_fuente, r, e, d, hits);
    // The catalogue reports its hits in a separate structure. They are added to the window's
    // lists, and its cells always count as the left side.
    for (HitEntry& h : hits.botones) _botones.push_back(std::move(h));
    for (const auto& [id, q] : hits.celdas) _celdas.push_back({q, true, id});
}

void Mercado::_celda(const Rect& q, const ItemRecord& o, bool izquierda) {
    if (!_lienzo) return;
    const float e = _escala;
    // The id and the side must both match. The highlight is drawn first and reaches 2 units beyond
    // the cell, so it stays visible as a border.
    if (_seleccion == o.id && _sel_izq == izquierda)
        _lienzo->caja({q.x - 2 * e, q.y - 2 * e, q.ancho + 4 * e, q.alto + 4 * e}, Estilo::panel(true, false));
    CeldaObjeto::dibujar(*_lienzo, *_fuente, o, q, e);
}

void Mercado::_pie(const Rect& r) {
    const float e = _escala;
    const ItemRecord* o = elegida();
    if (!o) {
        _texto({r.x + r.ancho / 2, r.y + 31 * e}, "Tocá algo para verlo", 15, Estilo::TEXTO_SUAVE, true);
        return;
    }
    // Only pieces that go in a slot and are not being worn are compared with what is worn.
    if (o->islot > 0 && !o->puesto()) _comparacion(r, *o);
    const bool izq = _sel_izq;
    std::string nombre = o->name;
    if (o->plus > 0) nombre += " +" + std::to_string(o->plus);
    _texto({r.x + 8 * e, r.y + 21 * e}, nombre, 16, o->con_color ? o->color : ItemRecord::GRIS);

    std::string linea;
    if (o->dmax > 0) linea += "daño " + std::to_string(o->dmin) + "-" + std::to_string(o->dmax) + "   ";
    if (o->def > 0) linea += "defensa " + std::to_string(o->def) + "   ";
    if (o->req > 0) linea += "nivel " + std::to_string(o->req) + "   ";
    // Selling pays three tenths of the price: an item of 50 brings 15.
    if (o->price > 0) linea += izq ? "cuesta " + miles(o->price) : "te pagan " + miles(o->price * 3 / 10);
    _texto({r.x + 8 * e, r.y + 42 * e}, linea, 13, Estilo::TEXTO_SUAVE);

    const Acciones& a = ACCIONES(modo);
    const Rect lado{r.derecha() - 170 * e, r.y + 8 * e, 170 * e, 36 * e};
    _boton(lado, izq ? a.boton_izq : a.boton_der, _esperando ? "" : (izq ? a.accion_izq : a.accion_der),
           izq ? Estilo::BOTON_AZUL : Estilo::BOTON_VERDE);
    if (modo == Modo::TIENDA && izq && o->kind == "potion") {
        const std::int64_t cien = por(o->price, 100);
        const Rect b{lado.x - 8 * e - 130 * e, lado.y, 130 * e, lado.alto};
        const std::string t = "100 · " + CatalogoTienda::corto(cien);
        if (_esperando)
            _boton(b, t, "", Estilo::BOTON_AZUL);
        else if (zen_mostrado() >= cien)
            _boton(b, t, "buy100", Estilo::BOTON_AZUL);
        else
            _boton(b, t, "sinzen:" + std::to_string(cien - zen_mostrado()), Estilo::GRIS_APAGADO);
    }
}

void Mercado::_comparacion(const Rect& pie, const ItemRecord& o) {
    const float e = _escala;
    const ItemRecord* puesto = puesto_en(mios, o.islot);
    // An empty record stands in for the worn piece when the slot is free, so the comparison runs
    // the same way in both cases.
    static const ItemRecord nada{};
    const ItemRecord& contra = puesto ? *puesto : nada;
    const auto clase = Comparar::para_quien(o, clase_propia);
    const float lineas = static_cast<float>(Comparar::renglones(o, contra).size());
    const float w = std::min(360 * e, _caja.ancho * 0.45f);
    // The height is added up before drawing because the box grows upwards from the footer. Four
    // lines against a worn piece, without the class line, take 54 + 72 + 26 = 152 units.
    const float h = (54 + 18 * lineas + (puesto ? 26.0f : 0.0f) + (clase ? 20.0f : 0.0f)) * e;
    const Rect c{pie.derecha() - w, pie.y - 8 * e - h, w, h};
    if (!_lienzo) return;
    _lienzo->caja(c, Estilo::panel(false, true));
    float y = c.y + 22 * e;
    _texto({c.x + 10 * e, y}, puesto ? "Contra lo que tenés puesto: " + puesto->name : "No tenés nada puesto ahí", 13,
           Estilo::TEXTO_SUAVE, false, w - 20 * e);
    if (clase) {
        y += 20 * e;
        _texto({c.x + 10 * e, y}, clase->first, 13, clase->second, false, w - 20 * e);
    }
    Comparar::dibujar(*_lienzo, *_fuente, c.x + 10 * e, y + 10 * e, w - 20 * e, e, o, contra);
}

}  // namespace velmora
