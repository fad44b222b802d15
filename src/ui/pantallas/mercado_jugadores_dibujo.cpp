// The player market's drawing, tab by tab: the level gate, the listing grid
// with the buy strip, the sell tab with its price strip, own listings and
// the toast over them.
#include <algorithm>

#include "core/textos.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/iconos.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/mercado_jugadores.h"

namespace velmora {

namespace {
// DORADO marks the chosen sort order and the pay button once a purchase awaits its confirmation;
// CELESTE is kept for gem amounts.
constexpr motor::Color DORADO{0.7f, 0.52f, 0.16f};
constexpr motor::Color CELESTE{0.55f, 0.8f, 1.0f};
}  // namespace

// The level gate is tested after the gem balance, so a blocked player still sees the balance but
// gets no tab and no toast. The toast comes after the tab because it has to lie on top of it.
void MercadoJugadores::_cuerpo(const Rect& r) {
    const float e = _escala;
    if (_lienzo) {
        const std::string g = gemas_txt(ajuste("gemas"));
        const int s = static_cast<int>(15 * e);
        // Beside the close button, on the header's line.
        const float fin = std::min(r.derecha(), caja_panel().derecha() - 64 * e);
        // The balance is right-aligned by measuring it first, so a longer number grows to the left
        // and never reaches the close button. The measurement takes the scaled size s, while texto
        // is given the plain 15.
        const float x = fin - motor::medir_texto(*_fuente, g, s);
        _icono_gemas({x, r.y - 2 * e}, 15);
        texto({x, r.y - 2 * e}, g, 15, CELESTE);
    }
    if (bloqueado()) {
        // The search field keeps its own visibility between draws, and the gate returns before any
        // tab could update it, so it has to be hidden here.
        if (_campo) _campo->poner_visible(false);
        return _bloqueo(r);
    }
    if (solapa == COMPRAR)
        _comprar(r);
    else if (solapa == VENDER)
        _vender(r);
    else
        _mias(r);
    _dibujar_toast(r);
}

void MercadoJugadores::_bloqueo(const Rect& r) {
    const float e = _escala;
    const float cx = r.x + r.ancho / 2, cy = r.y + r.alto / 2;
    if (_lienzo)
        if (auto t = Iconos3D::textura("boton_mercado"))
            _lienzo->textura(t, {cx - 40 * e, cy - 120 * e, 80 * e, 80 * e}, Estilo::GRIS_RELLENO);
    texto({cx, cy}, "El mercado se usa desde el nivel " + std::to_string(ajuste("nivel")), 20, Estilo::TEXTO, true);
    texto({cx, cy + 32 * e}, "Ahí los jugadores venden y compran cosas por gemas. ¡Seguí subiendo!", 14,
          Estilo::TEXTO_SUAVE, true, r.ancho - 40 * e);
}

// Places the icon to the left of a text that starts at linea, with its bottom a little under the
// text line. With tam 15 and a scale of 1 the side is 18, so the icon starts 21 to the left of
// linea.x, ends 3 before it, and spans from 14.4 above the line to 3.6 below.
void MercadoJugadores::_icono_gemas(glm::vec2 linea, float tam) {
    if (!_lienzo) return;
    const float lado = tam * 1.2f * _escala;
    if (auto t = Iconos3D::textura("boton_gemas"))
        _lienzo->textura(t, {linea.x - lado - 3 * _escala, linea.y - lado * 0.8f, lado, lado});
}

// Here linea is where the icon starts, not the number. The text is pushed right by exactly the
// icon's side plus its gap, which _icono_gemas then subtracts again, so the icon's left edge lands
// on linea.x.
void MercadoJugadores::_precio_con_icono(glm::vec2 linea, std::int64_t gemas, float tam) {
    const float x = linea.x + (tam * 1.2f + 3) * _escala;
    _icono_gemas({x, linea.y}, tam);
    texto({x, linea.y}, Textos::miles(gemas), tam, CELESTE);
}

void MercadoJugadores::_dibujo_item(const motor::Valor& f, const Rect& q) {
    if (_lienzo) Iconos::dibujar_objeto(*_lienzo, f, q, {1, 1, 1});
}

// Stacks three bands from the top: group buttons, the search and order row, and the grid. A
// selected listing changes the layout: the search field and its button go away and the buy strip
// takes the bottom.
void MercadoJugadores::_comprar(const Rect& r) {
    const float e = _escala;
    const auto& grupos = GRUPOS();
    const float n = static_cast<float>(grupos.size());
    // The gaps between buttons are taken off before dividing, so the row fills the width exactly.
    // Five groups in a width of 800 at scale 1 would get (800 - 24) / 5 = 155.2 each.
    const float wg = (r.ancho - (n - 1) * 6 * e) / n;
    for (std::size_t i = 0; i < grupos.size(); i++)
        boton({r.x + static_cast<float>(i) * (wg + 6 * e), r.y + 14 * e, wg, 34 * e}, grupos[i].texto, "grupo",
              _grupo == grupos[i].clave ? Estilo::BOTON_AZUL : Estilo::GRIS_RELLENO, grupos[i].clave, 13);
    const float y = r.y + 56 * e;
    _campo_busqueda({r.x, y, r.ancho * 0.42f, 36 * e});
    if (!_sel.es_dic())
        boton({r.x + r.ancho * 0.42f + 8 * e, y, 100 * e, 36 * e}, "Buscar", "buscar", Estilo::BOTON_AZUL, {}, 14);
    const char* ordenes[][2] = {{"nuevo", "Nuevos"}, {"barato", "Más baratos"}, {"caro", "Más caros"}};
    // Counted back from the right edge in steps of 126, so at scale 1 the buttons start 378, 252
    // and 126 before it. Each is 120 wide, which leaves 6 between them and 6 after the last.
    for (int i = 0; i < 3; i++)
        boton({r.derecha() - static_cast<float>(3 - i) * 126 * e, y, 120 * e, 36 * e}, ordenes[i][1], "orden",
              _orden == ordenes[i][0] ? DORADO : Estilo::GRIS_RELLENO, ordenes[i][0], 13);
    Rect zona_r{r.x, y + 46 * e, r.ancho, r.abajo() - y - 46 * e};
    // The strip is 84 high; the other 8 keep the last row of cells from touching it. Change this
    // together with the rectangle given to _tira_compra.
    if (_sel.es_dic()) zona_r.alto -= 92 * e;
    std::vector<motor::Valor> filas;
    for (std::size_t i = 0; i < _lista.tam(); i++) filas.push_back(_lista.en(i));
    if (filas.empty())
        texto({zona_r.x + zona_r.ancho / 2, zona_r.y + zona_r.alto / 2},
              "No hay nada a la venta de esto todavía. ¡Sé el primero en vender con el Mercader!", 15,
              Estilo::TEXTO_SUAVE, true, zona_r.ancho - 40 * e);
    else
        _rejilla(zona_r, filas, true);
    if (_sel.es_dic()) _tira_compra({r.x, r.abajo() - 84 * e, r.ancho, 84 * e});
}

// Keeps the text field in step with the layout. It shows only while the window is visible and
// nothing is selected, and its rectangle and font are set again only when they differ, so an
// ordinary redraw leaves the field untouched.
void MercadoJugadores::_campo_busqueda(const Rect& r) {
    if (!_campo) return;
    const bool ver = visible() && !_sel.es_dic();
    _campo->poner_visible(ver);
    if (!ver) return;
    if (!(_campo->rect() == r)) _campo->poner_rect(r);
    if (_campo->tam_letra() != static_cast<int>(15 * _escala))
        _campo->poner_fuente(_fuente, static_cast<int>(15 * _escala));
    zona(r, "");
}

// Shared by the buy and sell tabs. con_precio adds the price and the mark on one's own listings,
// and also decides the action of a tap: "listado" for something on the market, "elegir" for
// something of the player's to sell.
void MercadoJugadores::_rejilla(const Rect& r, const std::vector<motor::Valor>& filas, bool con_precio) {
    const float e = _escala;
    // At least one row is drawn even when the area is shorter than a cell. A height of 400 at
    // scale 1 gives 400 / 132, cut down to 3 rows.
    const int filas_caben = std::max(1, static_cast<int>(r.alto / (132 * e)));
    const int caben = COLUMNAS * filas_caben;
    const int total = static_cast<int>(filas.size());
    Rect rr = r;
    if (total > caben) {
        flechas(r, total, caben);
        // The cells give up 50 units of width to the paging arrows, and only when there is more
        // than one page of items.
        rr.ancho -= 50 * e;
    }
    // _desde counts items, not rows, and is shared with the list of own listings. Clamping on each
    // draw brings it back into range when the list has become shorter or the tab has changed; with
    // 10 items and room for 8 it can be 2 at most.
    _desde = std::clamp(_desde, 0, std::max(0, total - caben));
    const float w = (rr.ancho - (COLUMNAS - 1) * 8 * e) / COLUMNAS;
    for (int k = 0; k < caben && _desde + k < total; k++) {
        const motor::Valor& f = filas[static_cast<std::size_t>(_desde + k)];
        // The remainder of k gives the column and the whole quotient gives the row. Rows advance
        // 132 while a cell is 124 high, which leaves the same gap of 8 as between columns.
        const Rect q{rr.x + static_cast<float>(k % COLUMNAS) * (w + 8 * e),
                     rr.y + static_cast<float>(k / COLUMNAS) * 132 * e, w, 124 * e};
        // The two defaults differ on purpose: a selection and a row that both lack an id compare
        // as -1 and -2, so they never count as the same item.
        const bool elegida = _sel.es_dic() && _sel.entero("id", -1) == f.entero("id", -2);
        caja(q, elegida);
        if (f.entero("exc", 0) > 0 && _lienzo) _lienzo->rect(q, {0.3f, 0.9f, 0.45f, 0.08f});
        const float lado = 54 * e;
        _dibujo_item(f, {q.x + (q.ancho - lado) / 2, q.y + 8 * e, lado, lado});
        if (f.entero("qty", 1) > 1)
            texto({q.x + (q.ancho + lado) / 2 + 4 * e, q.y + 30 * e}, "×" + std::to_string(f.entero("qty", 1)), 13);
        texto({q.x + 6 * e, q.y + 82 * e}, nombre_de(f), 13, f.entero("exc", 0) > 0 ? Estilo::CURA : Estilo::TEXTO,
              false, q.ancho - 12 * e);
        if (con_precio) {
            _precio_con_icono({q.x + 8 * e, q.abajo() - 10 * e}, f.entero("precio", 0), 14);
            if (f.entero("mio", 0) == 1)
                texto({q.derecha() - 40 * e, q.abajo() - 10 * e}, "tuyo", 12, Estilo::TEXTO_SUAVE);
        }
        zona(q, con_precio ? "listado" : "elegir", f.entero("id", -1));
    }
}

// Draws the selected listing from _sel, so the caller must have checked that it holds a
// dictionary. Missing fields fall back to defaults, for instance a quantity of 1, which is not
// printed.
void MercadoJugadores::_tira_compra(const Rect& r) {
    const float e = _escala;
    const motor::Valor& f = _sel;
    caja(r, false);
    _dibujo_item(f, {r.x + 10 * e, r.y + 10 * e, 64 * e, 64 * e});
    std::string t = nombre_de(f);
    if (f.entero("qty", 1) > 1) t += "  ×" + std::to_string(f.entero("qty", 1));
    texto({r.x + 86 * e, r.y + 30 * e}, t, 16);
    const std::int64_t ahora = reloj_srv ? reloj_srv() : 0;
    // The time left is divided by 1000 before it is formatted, and a listing already past its end
    // shows zero instead of a negative time. If vence is 90000 ahead of the clock, the value
    // passed is 90.
    std::string linea = "Lo vende " + f.texto("vendedor") + " · vence en " +
                        Textos::duracion(std::max<std::int64_t>(0, (f.entero("vence", 0) - ahora) / 1000));
    if (f.entero("req", 0) > 1) linea += " · pide nivel " + std::to_string(f.entero("req", 0));
    texto({r.x + 86 * e, r.y + 56 * e}, linea, 13, Estilo::TEXTO_SUAVE, false, r.ancho - 390 * e);
    const Rect b{r.derecha() - 286 * e, r.y + 20 * e, 276 * e, 44 * e};
    const std::int64_t p = f.entero("precio", 0), gemas = ajuste("gemas");
    // The order of these cases matters. Ownership comes first, then missing gems, then a request
    // under way, and these three give the button an empty action. Only after them come the two
    // steps of a purchase: "confirmar" at first, and "comprar" once _confirmando is set. With 320
    // gems and a price of 500 the button reports 180 missing.
    if (f.entero("mio", 0) == 1)
        boton(b, "Es tuyo (Mis ventas)", "", Estilo::GRIS_APAGADO);
    else if (gemas < p)
        boton(b, "Te faltan " + std::to_string(p - gemas) + " gemas", "", Estilo::GRIS_APAGADO);
    else if (_esperando)
        boton(b, "…", "", Estilo::GRIS_APAGADO);
    else if (_confirmando)
        boton(b, "¿Seguro? Tocá para pagar " + std::to_string(p), "comprar", DORADO);
    else
        boton(b, "Comprar por " + Textos::miles(p) + " gemas", "confirmar", Estilo::BOTON_VERDE);
}

// Selling needs a merchant: while _npc is empty the tab only tells the player where to go and
// offers the "ir_npc" button. Otherwise it shows the sellable items, with the price strip below
// once one is selected.
void MercadoJugadores::_vender(const Rect& r) {
    const float e = _escala;
    if (_npc.empty()) {
        const float cx = r.x + r.ancho / 2, cy = r.y + r.alto / 2;
        if (_lienzo)
            if (auto t = Iconos3D::textura("boton_mercado"))
                _lienzo->textura(t, {cx - 40 * e, cy - 130 * e, 80 * e, 80 * e});
        texto({cx, cy - 20 * e}, "Para vender, hablá con Tobías, el Mercader", 19, Estilo::TEXTO, true);
        texto({cx, cy + 10 * e}, "Está en la plaza de Derivud, entre el Baúl y las Gemas. Comprar se puede desde acá.",
              14, Estilo::TEXTO_SUAVE, true, r.ancho - 40 * e);
        boton({cx - 130 * e, cy + 40 * e, 260 * e, 44 * e}, "Ir con el Mercader", "ir_npc", Estilo::BOTON_AZUL);
        return;
    }
    parrafo(r.x, r.y, r.ancho,
            "Elegí qué vender: Tobías te sugiere un precio y vos ponés el que quieras. Queda publicado " +
                std::to_string(ajuste("horas")) +
                " horas (si nadie lo compra, vuelve a tu bolsa). El servidor se queda con el " +
                std::to_string(ajuste("comision")) + " % de cada venta. Hasta " + std::to_string(ajuste("max")) +
                " cosas a la vez.",
            13, Estilo::TEXTO_SUAVE);
    Rect zona_r{r.x, r.y + 40 * e, r.ancho, r.alto - 40 * e};
    // Reserves the 152 of the price strip plus a gap of 8; both numbers have to move together.
    if (_sel.es_dic()) zona_r.alto -= 160 * e;
    std::vector<motor::Valor> filas;
    // The raw value of each record is passed on because _rejilla and _sel read items by key, the
    // same way as market listings.
    for (const ItemRecord& o : vendibles()) filas.push_back(o.crudo);
    if (filas.empty())
        texto({zona_r.x + zona_r.ancho / 2, zona_r.y + zona_r.alto / 2}, "No tenés nada que se pueda vender.", 15,
              Estilo::TEXTO_SUAVE, true);
    else
        _rejilla(zona_r, filas, false);
    if (_sel.es_dic()) _tira_venta({r.x, r.abajo() - 152 * e, r.ancho, 152 * e});
}

void MercadoJugadores::_tira_venta(const Rect& r) {
    const float e = _escala;
    caja(r, false);
    _dibujo_item(_sel, {r.x + 10 * e, r.y + 10 * e, 64 * e, 64 * e});
    texto({r.x + 86 * e, r.y + 26 * e}, nombre_de(_sel), 16);
    float x = r.x + 86 * e;
    // Only stacks get the quantity controls. All three buttons send "cuantos" and differ in their
    // data: -1 and 1 are steps, while 0 stands for the whole stack.
    if (_sel.entero("qty", 1) > 1) {
        texto({x, r.y + 56 * e}, "Cuántos:", 14);
        boton({x + 70 * e, r.y + 38 * e, 34 * e, 28 * e}, "−", "cuantos", Estilo::GRIS_RELLENO, -1, 14);
        texto({x + 124 * e, r.y + 58 * e}, std::to_string(_cantidad), 15, Estilo::ORO, true);
        boton({x + 144 * e, r.y + 38 * e, 34 * e, 28 * e}, "+", "cuantos", Estilo::GRIS_RELLENO, 1, 14);
        boton({x + 184 * e, r.y + 38 * e, 60 * e, 28 * e}, "Todo", "cuantos", Estilo::GRIS_RELLENO, 0, 13);
    }
    const float xs = r.x + r.ancho * 0.45f;
    // The suggestion block appears only when there is a suggestion to show. The price controls
    // below do not depend on it, so a price can be set without one.
    if (_sugerido.es_dic()) {
        texto({xs, r.y + 24 * e}, "Tobías te sugiere: " + gemas_txt(total_sugerido()), 15, CELESTE);
        const std::string por_que =
            _sugerido.texto("fuente") == "ventas"
                ? "Es lo que se pagó en las últimas " + std::to_string(_sugerido.entero("ventas", 0)) +
                      " ventas de esto (entre " + std::to_string(_sugerido.entero("min", 0)) + " y " +
                      std::to_string(_sugerido.entero("max", 0)) + " gemas cada uno)."
                : "Todavía nadie vendió esto: es lo que vale en el juego, con sus mejoras y opciones.";
        parrafo(xs, r.y + 32 * e, r.derecha() - xs - 190 * e, por_que + " Podés poner el precio que quieras.", 12,
                Estilo::TEXTO_SUAVE);
        boton({r.derecha() - 180 * e, r.y + 10 * e, 170 * e, 36 * e}, "Usar el sugerido", "sugerido",
              Estilo::BOTON_AZUL, {}, 14);
    }
    const float yp = r.y + 84 * e;
    texto({x, yp + 20 * e}, "Tu precio:", 14);
    x += 84 * e;
    // x runs along the row as a cursor. At scale 1 the minus buttons start 170, 224 and 278 from
    // r.x, the price at 336 and the plus buttons at 442, 496 and 550. The label negates paso
    // because the minus sign is written separately, but the data keeps its sign.
    for (int paso : {-100, -10, -1}) {
        boton({x, yp, 50 * e, 30 * e}, "−" + std::to_string(-paso), "precio", Estilo::GRIS_RELLENO, paso, 13);
        x += 54 * e;
    }
    _precio_con_icono({x + 4 * e, yp + 21 * e}, _precio, 16);
    x += 110 * e;
    for (int paso : {1, 10, 100}) {
        boton({x, yp, 50 * e, 30 * e}, "+" + std::to_string(paso), "precio", Estilo::GRIS_RELLENO, paso, 13);
        x += 54 * e;
    }
    // The fee is worked out from the price being edited, so the line follows each step. A fee of
    // 10 on a price of 200 shows 190 for the seller, and the amount never goes below zero.
    const std::int64_t fee = comision_de(_precio);
    texto({r.x + 86 * e, r.abajo() - 12 * e},
          "Precio: " + gemas_txt(_precio) + "  ·  Para el servidor (" + std::to_string(ajuste("comision")) +
              " %): " + gemas_txt(fee) + "  ·  Vos cobrás: " + gemas_txt(std::max<std::int64_t>(0, _precio - fee)),
          13, Estilo::TEXTO_SUAVE);
    boton({r.derecha() - 180 * e, r.abajo() - 56 * e, 170 * e, 44 * e}, _esperando ? "…" : "Publicar",
          _esperando ? "" : "publicar", _esperando ? Estilo::GRIS_APAGADO : Estilo::BOTON_VERDE);
}

void MercadoJugadores::_mias(const Rect& r) {
    const float e = _escala;
    if (_mias_l.tam() == 0) {
        texto({r.x + r.ancho / 2, r.y + r.alto / 2},
              "No tenés nada publicado. Vendé con Tobías, el Mercader de Derivud.", 15, Estilo::TEXTO_SUAVE, true,
              r.ancho - 40 * e);
        return;
    }
    const int total = static_cast<int>(_mias_l.tam());
    // A row is 64 high and followed by a gap of 6, but the last one needs no gap, hence the extra
    // 6. A height of 344 at scale 1 holds (344 + 6) / 70 = 5 rows; without it the result would be
    // 4.
    const int caben = std::max(1, static_cast<int>((r.alto + 6 * e) / (70 * e)));
    Rect rr = r;
    if (total > caben) {
        flechas(r, total, caben);
        rr.ancho -= 52 * e;
    }
    _desde = std::clamp(_desde, 0, std::max(0, total - caben));
    const std::int64_t ahora = reloj_srv ? reloj_srv() : 0;
    for (int k = 0; k < caben && _desde + k < total; k++) {
        const motor::Valor f = _mias_l.en(static_cast<std::size_t>(_desde + k));
        const Rect q{rr.x, rr.y + static_cast<float>(k) * 70 * e, rr.ancho, 64 * e};
        // 0 is on sale, 1 is sold and anything else is shown as withdrawn. A listing without the
        // field counts as on sale. Only listings on sale get a button, and sold ones have their
        // box highlighted.
        const std::int64_t estado = f.entero("estado", 0);
        caja(q, estado == 1);
        _dibujo_item(f, {q.x + 8 * e, q.y + 8 * e, 48 * e, 48 * e});
        std::string t = nombre_de(f);
        if (f.entero("qty", 1) > 1) t += "  ×" + std::to_string(f.entero("qty", 1));
        texto({q.x + 66 * e, q.y + 24 * e}, t, 15);
        if (estado == 0) {
            texto({q.x + 66 * e, q.y + 48 * e},
                  "A la venta por " + Textos::miles(f.entero("precio", 0)) + " gemas · vence en " +
                      Textos::duracion(std::max<std::int64_t>(0, (f.entero("vence", 0) - ahora) / 1000)),
                  13, Estilo::TEXTO_SUAVE);
            boton({q.derecha() - 130 * e, q.y + 12 * e, 120 * e, 40 * e}, "Retirar", "retirar", Estilo::GRIS_RELLENO, f.entero("id", 0),
                  14);
        } else if (estado == 1) {
            texto(
                {q.x + 66 * e, q.y + 48 * e},
                "✔ Vendido a " + f.texto("comprador") + " · cobraste " + Textos::miles(f.entero("cobro", 0)) + " gemas",
                13, Estilo::CURA);
        } else {
            texto({q.x + 66 * e, q.y + 48 * e}, "Retirado (volvió a tu bolsa)", 13, Estilo::TEXTO_SUAVE);
        }
    }
}

void MercadoJugadores::_dibujar_toast(const Rect& r) {
    if (_toast_queda <= 0 || _toast.empty() || !_lienzo) return;
    const float e = _escala;
    // The toast is opaque until less than 1 is left of _toast_queda and then fades with it: 2.5
    // gives an alpha of 1, and 0.4 gives 0.4. The panel's colours are multiplied so that they keep
    // their own transparency.
    const float a = static_cast<float>(std::clamp(_toast_queda, 0.0, 1.0));
    const Rect c{r.x + r.ancho * 0.15f, r.y + r.alto / 2 - 30 * e, r.ancho * 0.7f, 60 * e};
    motor::EstiloCaja estilo = Estilo::panel(true, true);
    estilo.fondo.a *= a;
    estilo.color_borde.a *= a;
    _lienzo->caja(c, estilo);
    motor::Color oro = Estilo::ORO;
    oro.a = a;
    parrafo(c.x + 14 * e, c.y + 8 * e, c.ancho - 28 * e, _toast, 19, oro);
}

}  // namespace velmora
