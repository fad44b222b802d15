// The daily reward's drawing: the paragraph, the week's and the VIP rows of
// day cells, the half-month block and the claim button.
#include <algorithm>
#include <cmath>

#include "core/textos.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/iconos.h"
#include "ui/pantallas/diario.h"

namespace velmora {

namespace {
constexpr motor::Color AZUL_CLARO{0.55f, 0.78f, 1.0f};
constexpr motor::Color TINTE_ORO{0.95f, 0.75f, 0.3f, 0.07f};
constexpr motor::Color TINTE_VERDE{0.3f, 0.85f, 0.45f, 0.06f};
constexpr int MAX_DIAS = 7;

std::string plural_dias(int n) { return n == 1 ? "día" : "días"; }
}  // namespace

// Lays the panel out from the top with a running y, while the button hangs from the bottom edge.
// The height left under the paragraph, less the milestone block and the button, is split evenly
// between the two rows: at scale 1, 542 left gives (542 - 84 - 58) / 2 = 200 for each row.
void Diario::_cuerpo(const Rect& r) {
    if (_cargando) {
        texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Un momento…", 18, Estilo::TEXTO_SUAVE, true);
        return;
    }
    const float e = _escala;
    float y = parrafo(r.x, r.y, r.ancho,
                      "Entrá todos los días de la semana: cada premio es mejor que el anterior. Si faltás un día, al "
                      "volver cobrás el que seguía (no dos), y el lunes empieza otra vez.",
                      14, Estilo::TEXTO_SUAVE);
    const bool con_hitos = !_info.dic("quincena").lista("hitos").vacio();
    const float quincena = con_hitos ? ALTO_QUINCENA * e : 0.0f;
    // On a very short panel this stops at 0; the row height passed on (`fila` less 32) is then
    // negative and _fila() draws nothing.
    const float fila = std::max(0.0f, (r.abajo() - y - quincena - ALTO_BOTON * e) / 2);
    const bool vip = _info.ent("es_vip", 0) == 1;

    texto({r.x, y + 18 * e}, "Premios de la semana", 16, Estilo::ORO);
    // The heading takes 26 of the row's height and another 6 stay free below the cells, hence the
    // 32.
    _fila({r.x, y + 26 * e, r.ancho, fila - 32 * e}, _info.lista("premios"), false, false);
    y += fila;
    texto({r.x, y + 18 * e},
          vip ? "Premios VIP (se cobran junto con los de arriba)" : "Premios VIP · sólo para los VIP", 16,
          Estilo::ORO);
    _fila({r.x, y + 26 * e, r.ancho, fila - 32 * e}, _info.lista("vip"), true, !vip);
    y += fila;
    // Without milestones the block's height was already given to the rows, so nothing is left
    // blank here.
    if (con_hitos) _quincena({r.x, y, r.ancho, quincena - 6 * e});
    _boton(r);
}

void Diario::_fila(const Rect& r, const motor::Valor& premios, bool vip, bool bloqueada) {
    if (r.alto <= 0) return;
    const float hueco = 8 * _escala;
    // The width is divided by seven even when fewer prizes came, so a day's cell stands in the
    // same column in both rows. At scale 1, a width of 748 gives (748 - 48) / 7 = 100 per cell.
    // Prizes past the seventh are not drawn.
    const float w = (r.ancho - hueco * (MAX_DIAS - 1)) / MAX_DIAS;
    const int n = std::min<int>(MAX_DIAS, static_cast<int>(premios.tam()));
    for (int i = 0; i < n; i++)
        _celda({r.x + static_cast<float>(i) * (w + hueco), r.y, w, r.alto}, premios.en(static_cast<std::size_t>(i)),
               i + 1, vip, bloqueada);
}

// Paints in layers, and the order matters: frame and tint, today's glow, day, icon and prize
// lines, then the dark veil of a claimed day, the status text and last the flash.
void Diario::_celda(const Rect& q, const motor::Valor& p, int n, bool vip, bool bloqueada) {
    const float e = _escala;
    const Dia d = dia(n);
    // dia() knows nothing of the VIP lock, so a locked cell is kept from being highlighted here.
    const bool hoy = d.hoy && !bloqueada;
    caja(q, hoy);
    if (_lienzo) {
        _lienzo->rect(q, vip ? TINTE_ORO : TINTE_VERDE);
        if (hoy) {
            const double t = Estilo::reloj() * 1000.0;
            // The sine term runs from 0 to 1, so the glow's alpha swings between 0.10 and 0.18.
            const float a = static_cast<float>(0.1 + 0.08 * (0.5 + 0.5 * std::sin(t / 250.0)));
            _lienzo->rect(q, {1.0f, 0.8f, 0.3f, a});
        }
    }
    texto({q.x + q.ancho / 2, q.y + 20 * e}, "Día " + std::to_string(n), 14, hoy ? Estilo::ORO : Estilo::TEXTO_SUAVE,
          true);
    const motor::Valor items = p.lista("items");
    // The icon is a square limited by both sides of the cell: at scale 1 a cell of 100 by 168
    // gives min(84, 70.56) = 70.56.
    const float lado = std::max(0.0f, std::min(q.ancho - 16 * e, q.alto * 0.42f));
    if (!items.vacio() && _lienzo && lado > 0) {
        const float alfa = d.lejos || bloqueada ? 0.35f : 1.0f;
        Iconos::dibujar_objeto(*_lienzo, items.en(0), {q.x + (q.ancho - lado) / 2, q.y + 28 * e, lado, lado},
                               {1, 1, 1}, alfa);
    }
    _renglones(q, q.y + 28 * e + lado + 16 * e, p);
    // Drawn before the status text, so the prize is dimmed but "✔ cobrado" stays bright.
    if (d.cobrado && !bloqueada && _lienzo) _lienzo->rect(q, {0, 0, 0, 0.45f});
    const std::string estado = estado_celda(d, bloqueada);
    if (!estado.empty()) {
        // The tests run in the same order as in estado_celda(), so the colour belongs to the text
        // shown; change both together.
        const motor::Color c = bloqueada ? Estilo::ORO
                               : d.cobrado ? Estilo::CURA
                               : d.hoy     ? Estilo::ORO
                                           : Estilo::TEXTO_SUAVE;
        texto({q.x + q.ancho / 2, q.abajo() - 10 * e}, estado, 14, c, true);
    }
    // Days count from 1, so a `_cobrado` of 0 matches no cell. The alpha falls in a straight line:
    // 0.35 at the start, 0.175 after 0.75 s, 0 at 1.5 s.
    if (n == _cobrado && _destello < DESTELLO_S && _lienzo) {
        const float a = static_cast<float>(0.35 * (1.0 - _destello / DESTELLO_S));
        _lienzo->rect(q, {1.0f, 0.9f, 0.55f, a});
    }
}

// The item lines, each shrunk from 12 down to 8 until it fits, then zen and gems.
float Diario::_renglones(const Rect& q, float y, const motor::Valor& p) {
    const float e = _escala;
    const motor::Valor items = p.lista("items");
    for (std::size_t i = 0; i < items.tam(); i++) {
        const motor::Valor it = items.en(i);
        const std::string t = std::to_string(it.entero("qty", 1)) + "× " + it.texto("name");
        // Without a font nothing can be measured and the size stays 12. A name still too wide at 8
        // is drawn at 8 all the same.
        int tam = 12;
        while (tam > 8 && _fuente &&
               motor::medir_texto(*_fuente, t, static_cast<int>(static_cast<float>(tam) * e)) > q.ancho - 8 * e)
            tam--;
        texto({q.x + q.ancho / 2, y}, t, static_cast<float>(tam), Estilo::TEXTO, true);
        y += 16 * e;
    }
    if (p.entero("zen", 0) > 0) {
        texto({q.x + q.ancho / 2, y}, Textos::miles(p.entero("zen", 0)) + " zen", 13, Estilo::ORO, true);
        y += 17 * e;
    }
    if (p.entero("gems", 0) > 0) {
        texto({q.x + q.ancho / 2, y}, std::to_string(p.entero("gems", 0)) + " gemas", 13, AZUL_CLARO, true);
        y += 17 * e;
    }
    return y;
}

void Diario::_quincena(const Rect& r) {
    const float e = _escala;
    const motor::Valor q = _info.dic("quincena");
    const motor::Valor hitos = q.lista("hitos");
    const int dias = q.ent("dias", 0);
    // The left 36% holds the count, the bar and its note; the milestone boxes share the rest.
    const float izq = r.ancho * 0.36f;
    texto({r.x, r.y + 20 * e},
          "Quincena: entraste " + std::to_string(dias) + " " + plural_dias(dias) + " (hasta el " +
              std::to_string(q.ent("fin", 15)) + ")",
          15, AZUL_CLARO);
    if (_lienzo)
        Estilo::barra(*_lienzo, {r.x, r.y + 32 * e, izq - 12 * e, 12 * e}, static_cast<float>(relleno_quincena()),
                      AZUL_CLARO, {0.1f, 0.14f, 0.22f, 0.85f});
    parrafo(r.x, r.y + 48 * e, izq - 12 * e, "Cada día que cobrás suma; se cuenta de nuevo el 1 y el 16.", 12,
            Estilo::TEXTO_SUAVE);
    const int n = static_cast<int>(hitos.tam());
    const float x0 = r.x + izq, hueco = 8 * e;
    // At scale 1, a block 1000 wide leaves 640, and three milestones get (640 - 16) / 3 = 208
    // each. The max keeps an empty list from dividing by zero.
    const float w = (r.derecha() - x0 - hueco * static_cast<float>(n - 1)) / static_cast<float>(std::max(1, n));
    for (int i = 0; i < n; i++) {
        const motor::Valor h = hitos.en(static_cast<std::size_t>(i));
        // The mark comes from comparing day counts, with no claimed key read from the milestone:
        // at 8 days, milestones of 4 and 8 are marked and one of 12 is not.
        const bool llego = dias >= h.ent("dias", 0);
        const Rect c{x0 + static_cast<float>(i) * (w + hueco), r.y, w, r.alto};
        caja(c, false);
        if (_lienzo) _lienzo->rect(c, {0.4f, 0.6f, 1.0f, llego ? 0.16f : 0.05f});
        texto({c.x + 10 * e, c.y + 20 * e}, std::to_string(h.ent("dias", 0)) + " días", 15,
              llego ? Estilo::CURA : Estilo::ORO);
        if (llego) texto({c.derecha() - 84 * e, c.y + 20 * e}, "✔ cobrado", 13, Estilo::CURA);
        std::string lista;
        const motor::Valor items = h.lista("items");
        for (std::size_t k = 0; k < items.tam(); k++) {
            if (!lista.empty()) lista += ", ";
            lista += std::to_string(items.en(k).entero("qty", 1)) + "× " + items.en(k).texto("name");
        }
        if (h.entero("gems", 0) > 0) {
            if (!lista.empty()) lista += ", ";
            lista += std::to_string(h.entero("gems", 0)) + " gemas";
        }
        parrafo(c.x + 10 * e, c.y + 30 * e, c.ancho - 20 * e, lista, 12, Estilo::TEXTO);
    }
}

void Diario::_boton(const Rect& r) {
    const float e = _escala;
    // At scale 1 the button is 48 high and starts 52 above the bottom edge, which leaves 6 above
    // and 4 below it within the 58 reserved in _cuerpo().
    const Rect b{r.x + r.ancho / 4, r.abajo() - (ALTO_BOTON - 6) * e, r.ancho / 2, (ALTO_BOTON - 10) * e};
    if (puede())
        boton(b, texto_boton(), "cobrar", Estilo::BOTON_VERDE, {}, 18);
    else
        boton(b, texto_boton(), "", Estilo::GRIS_APAGADO);
}

}  // namespace velmora
