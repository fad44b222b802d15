// The engagement window's Temporada tab: the countdown, the bar, the pages
// of ten steps of the free and VIP rows, and the claim buttons.
#include <algorithm>

#include "core/textos.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/tareas.h"

namespace velmora {

namespace {
// Draws the season tab from the counters that temporada() returns and the reward pairs in _datos.
// _temporada works from top to bottom, settles which page to show, and calls _celda_temporada for
// each step on it, once for the free row and once for the VIP row. Cells and claim buttons compare
// the same counters, t.libre and t.vip against t.alcanzados, so a lit cell and a live button go
// together. Steps count from 1 on screen and from 0 in the list.
constexpr motor::Color DORADO{0.62f, 0.46f, 0.14f};
constexpr motor::Color VIDEO{0.55f, 0.3f, 0.62f};
}  // namespace

void Tareas::_temporada(const Rect& r) {
    const float e = _escala;
    const Temporada t = temporada();
    const motor::Valor esc = _datos.dic("temporada").lista("esc");
    texto({r.x, r.y + 26 * e}, "Temporada " + std::to_string(t.n), 22, Estilo::ORO);
    // 200000 seconds give 2 days, and the 27200 left over give 7 hours. Under an hour both read 0.
    const std::int64_t dias = t.resta_s / 86400, horas = (t.resta_s % 86400) / 3600;
    texto({r.derecha() - 260 * e, r.y + 26 * e},
          "termina en " + std::to_string(dias) + " días y " + std::to_string(horas) + " h", 15, Estilo::TEXTO_SUAVE,
          false, 260 * e);
    const Rect barra{r.x, r.y + 40 * e, r.ancho, 24 * e};
    if (_lienzo) Estilo::barra(*_lienzo, barra, static_cast<float>(t.relleno), Estilo::EXP, Estilo::EXP_FONDO);
    texto(barra.centro() + glm::vec2{0, 5 * e},
          std::to_string(t.pts) + " puntos · escalón " + std::to_string(t.alcanzados) + " de " +
              std::to_string(t.pasos),
          14, Estilo::TEXTO, true);
    float y = parrafo(r.x, barra.abajo() + 8 * e, r.ancho,
                      "Los puntos salen de las tareas del día (10 cada una, 20 el cofre, 50 el de la semana). Cada " +
                          std::to_string(t.paso) + " puntos se abre un escalón.",
                      13, Estilo::TEXTO_SUAVE);

    // The grid: two rows of this page's steps, the page arrows at the right.
    _pagina_t = std::clamp(_pagina_t, 0, std::max(0, (t.pasos - 1) / POR_PAGINA));
    const int desde = _pagina_t * POR_PAGINA;
    // The last page may be short: with 25 steps in pages of ten, the third starts at 20 and has 5.
    // Without steps the count is 0 and no cell is drawn.
    const int en_pagina = std::clamp(t.pasos - desde, 0, POR_PAGINA);
    const float etiqueta = 70 * e, flechas_w = 52 * e;
    // Leaves 58 for the bottom buttons, which begin 50 above the edge.
    const float abajo = r.abajo() - 58 * e;
    const float alto_fila = std::max(0.0f, (abajo - y - 8 * e) / 2);
    // Divides by the full page size and not by en_pagina, so cells keep their width on a short
    // last page.
    const float ancho_celda = (r.ancho - etiqueta - flechas_w) / POR_PAGINA;
    for (int fila = 0; fila < 2; fila++) {
        const float yf = y + static_cast<float>(fila) * alto_fila;
        texto({r.x, yf + alto_fila / 2 + 6 * e}, fila == 0 ? "Gratis" : "VIP", 16,
              fila == 0 ? Estilo::TEXTO : Estilo::ORO);
        for (int k = 0; k < en_pagina; k++) {
            const motor::Valor par = esc.en(static_cast<std::size_t>(desde + k));
            // The row number is also the index in the pair: 0 is the free reward, 1 the VIP one.
            const motor::Valor premio = par.en(static_cast<std::size_t>(fila));  // a missing reward is empty
            _celda_temporada({r.x + etiqueta + static_cast<float>(k) * ancho_celda + 2 * e, yf + 2 * e,
                              ancho_celda - 4 * e, alto_fila - 4 * e},
                             premio, desde + k + 1, fila == 1, t);
        }
    }
    const float xf = r.derecha() - flechas_w + 6 * e;
    boton({xf, y, 44 * e, 42 * e}, "◀", _pagina_t > 0 ? "pag_t" : "", Estilo::BOTON_GRIS, -1);
    boton({xf, y + 2 * alto_fila - 42 * e, 44 * e, 42 * e}, "▶", (_pagina_t + 1) * POR_PAGINA < t.pasos ? "pag_t" : "",
          Estilo::BOTON_GRIS, 1);

    // Three buttons across the bottom.
    const float w = (r.ancho - 20 * e) / 3;
    const Rect b1{r.x, r.abajo() - 50 * e, w, 46 * e};
    const Rect b2{b1.derecha() + 10 * e, b1.y, w, b1.alto}, b3{b2.derecha() + 10 * e, b1.y, w, b1.alto};
    // Steps are claimed in order, so the count of claimed ones also tells the next: with 4 claimed
    // and 6 reached the button offers step 5. The value sent picks the row, 0 for free and 1 for
    // VIP.
    if (t.libre < t.alcanzados)
        _boton_espera(b1, "Cobrar escalón " + std::to_string(t.libre + 1), "temp", Estilo::BOTON_VERDE, 0);
    else
        boton(b1, "Nada para cobrar", "", Estilo::GRIS_APAGADO);
    if (t.esvip && t.vip < t.alcanzados)
        _boton_espera(b2, "Cobrar VIP " + std::to_string(t.vip + 1), "temp", DORADO, 1);
    else
        boton(b2, t.esvip ? "VIP al día" : "VIP: cobrás la fila dorada", "", Estilo::GRIS_APAGADO);
    // When _lugar returns false the third place stays blank.
    if (_lugar("temporada")) boton(b3, "▶ +15 puntos con un video", "video", VIDEO, "temporada");
}

void Tareas::_celda_temporada(const Rect& q, const motor::Valor& premio, int i, bool fila_vip, const Temporada& t) {
    const float e = _escala;
    // One counter per row is enough because claims go in order: a count of 4 means steps 1 to 4.
    const bool cobrada = i <= (fila_vip ? t.vip : t.libre);
    const bool cerrada = fila_vip && !t.esvip;
    // Reached, not yet claimed and, in the VIP row, held by a VIP. With 6 reached and 4 claimed,
    // cells 5 and 6 light up.
    const bool abierta = i <= t.alcanzados && !cobrada && (!fila_vip || t.esvip);
    caja(q, abierta);
    if (abierta && _lienzo) _lienzo->rect(q, {1.0f, 0.8f, 0.3f, 0.05f + 0.1f * _pulso()});
    texto({q.x + q.ancho / 2, q.y + 18 * e}, std::to_string(i), 13, abierta ? Estilo::EXP : Estilo::TEXTO_SUAVE, true);
    // Keeps 26 above the icon for the number and 28 below for the caption; a side of 0 skips the
    // icon.
    const float lado = std::max(0.0f, std::min(q.ancho - 12 * e, q.alto - 54 * e));
    const Rect ic{q.x + (q.ancho - lado) / 2, q.y + 26 * e, lado, lado};
    const motor::Valor items = premio.lista("items");
    std::string linea;
    // Items come before gems, gems before a title, and zen is the last resort, showing 0 when the
    // reward is empty. Only the first item is drawn.
    if (!items.vacio()) {
        const motor::Valor o = items.en(0);
        if (_lienzo && lado > 0)
            Iconos::dibujar_objeto(*_lienzo, motor::Valor::de({{"code", o.texto("code")}, {"icon", o.texto("icon")}}),
                                   ic, {1, 1, 1}, cerrada ? 0.4f : 1.0f);
        linea = "×" + std::to_string(o.entero("q", 1));
    } else {
        const char* icono = "boton_tienda";
        if (premio.entero("gems", 0) > 0) {
            const std::int64_t g = premio.entero("gems", 0);
            icono = "boton_gemas";
            linea = std::to_string(g) + " gema" + (g > 1 ? "s" : "");
        } else if (!premio.texto("tit").empty()) {
            icono = "boton_vip";
            linea = "Título";
        } else {
            linea = Textos::miles(premio.entero("zen", 0));
        }
        if (_lienzo && lado > 0) Iconos3D::dibujar(*_lienzo, Iconos3D::textura(icono), ic.centro(), lado / 2, cerrada);
    }
    // The dark veil has to come after the icon to cover it, and the tick takes the caption's
    // place.
    if (cobrada) {
        if (_lienzo) _lienzo->rect(q, {0, 0, 0, 0.45f});
        texto({q.x + q.ancho / 2, q.abajo() - 10 * e}, "✔", 15, Estilo::CURA, true);
    } else {
        texto({q.x + q.ancho / 2, q.abajo() - 10 * e}, linea, 12, Estilo::TEXTO, true, q.ancho - 4 * e);
    }
    // Drawn last so that the lock stays bright over the veil when a claimed VIP cell is closed
    // again.
    if (cerrada) texto({q.derecha() - 12 * e, q.y + 16 * e}, "🔒", 11, Estilo::ORO, true);
}

}  // namespace velmora
