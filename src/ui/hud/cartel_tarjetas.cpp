// The world overlay's cards and guidance: invitation and request cards, the
// quest tracker and the arrow to a guide destination.
#include <algorithm>
#include <cmath>

#include "motor/base/cifras.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/escena3d/camara3d.h"
#include "ui/hud/cartel.h"
#include "ui/marco/estilo.h"

namespace velmora {
using motor::Valor;

namespace {
constexpr motor::Color ROJO_NO{0.55f, 0.14f, 0.12f};
constexpr motor::Color VERDE_SI{0.2f, 0.55f, 0.28f};
constexpr motor::Color AZUL_CLARO{0.62f, 0.8f, 1.0f};

// One card ready to draw. hasta is compared with srv_ms(), in milliseconds, and tipo and id travel
// on into the press zones; id stays 0 for the kinds that pass none.
struct Tarjeta {
    std::string tipo;
    std::string titulo;
    std::string sub;
    std::int64_t hasta = 0;
    std::int64_t id = 0;
};

// A record without "lv" counts as level 1. Resets are added only when asked for and above 0, so lv
// 220 with r 3 reads "nivel 220 · 3 resets".
std::string nivel(const Valor& r, bool con_resets) {
    std::string s = "nivel " + std::to_string(r.entero("lv", 1));
    if (const std::int64_t n = r.entero("r", 0); con_resets && n > 0) s += " · " + std::to_string(n) + " resets";
    return s;
}
}  // namespace

// Gathers the live offers in a fixed order (group, duel, trade, then the join requests), drops the
// expired ones, and draws the rest as a column, adding two press zones to _toques for each card
// drawn.
void Cartel::_tarjetas(motor::Lienzo& l) {
    const float e = _e;
    std::vector<Tarjeta> todas;
    if (!_pinv.vacio())
        todas.push_back(
            {"grupo", _pinv.texto("n", "?") + " te invita a su grupo", nivel(_pinv, true), hora(_pinv, "until")});
    if (!_dinv.vacio())
        todas.push_back({"duelo", _dinv.texto("n", "?") + " te reta a un duelo amistoso", nivel(_dinv, true),
                         hora(_dinv, "until")});
    if (!_trade.vacio())
        todas.push_back({"comercio", _trade.texto("n", "?") + " quiere comerciar con vos", "cambiar objetos y zen",
                         hora(_trade, "until")});
    for (std::size_t i = 0; i < _preq.tam(); i++) {
        const Valor p = _preq.en(i);
        if (!p.es_dic()) continue;
        todas.push_back({"pedido", p.texto("n", "?") + " pide entrar a tu grupo", nivel(p, false), hora(p, "until"),
                         p.entero("id", 0)});
    }
    const std::int64_t ahora = srv_ms();
    // Expired cards go before the layout, so they take no slot and are not counted in "+N". It
    // also means every card left has more than 0 ms to run.
    std::erase_if(todas, [ahora](const Tarjeta& t) { return t.hasta <= ahora; });
    if (todas.empty()) return;

    const float w = 440 * e, h = 104 * e, x = (_tam.x - w) / 2;
    const float y0 = 0.62f * _tam.y;
    // As many cards as fit above the bottom edge (at least one); the rest are counted on a "+N" pill.
    std::size_t caben = 1;
    while (caben < todas.size() && y0 + static_cast<float>(caben) * 114 * e + h <= _tam.y - 8 * e) caben++;
    // With e = 1 on a screen 720 high, y0 is 446.4: a second card ends at 664.4, within the limit
    // of 712, but a third would end at 778.4. So five cards show as two and "+3".
    const std::size_t n = std::min(caben, todas.size());
    for (std::size_t i = 0; i < n; i++) {
        const Tarjeta& t = todas[i];
        const float y = y0 + static_cast<float>(i) * 114 * e;
        l.caja({x, y, w, h}, Estilo::panel(true, true));
        Estilo::texto(l, *_fuente, static_cast<int>(17 * e), {x + 10 * e, y + 26 * e}, t.titulo, Estilo::TEXTO, false,
                      w - 20 * e);
        // Rounded up, so 1500 ms reads 2 s and the last millisecond still reads 1 s; a visible
        // card does not show 0.
        const std::int64_t s =
            static_cast<std::int64_t>(std::ceil(static_cast<double>(motor::restar_sat(t.hasta, ahora)) / 1000.0));
        Estilo::texto(l, *_fuente, static_cast<int>(13 * e), {x + 10 * e, y + 46 * e},
                      t.sub + " · " + std::to_string(s) + " s", Estilo::TEXTO_SUAVE, false, w - 20 * e);
        // Each button is 190e wide and stands 20e in from its side of the 440e card, which leaves
        // 20e between them.
        const float bw = w / 2 - 30 * e, bh = 34 * e, by = y + h - bh - 10 * e;
        const Rect no{x + 20 * e, by, bw, bh}, si{x + w - 20 * e - bw, by, bw, bh};
        Estilo::boton(l, *_fuente, no, "No", ROJO_NO, "no", e, 15);
        Estilo::boton(l, *_fuente, si, "Aceptar", VERDE_SI, "si", e, 15);
        // The zones reuse the drawn rectangles, with false for "No" and true for "Aceptar". The id
        // tells apart several "pedido" cards, which share one tipo.
        _toques.push_back({no, t.tipo, false, t.id, {}});
        _toques.push_back({si, t.tipo, true, t.id, {}});
    }
    if (n < todas.size()) {
        const std::string mas = "+" + std::to_string(todas.size() - n);
        // The pill is placed by its centre: half the text's width is added so that the text begins
        // 28e past the card's right edge, whatever the number of digits.
        const float cx = x + w + 14 * e + motor::medir_texto(*_fuente, mas, static_cast<int>(16 * e)) / 2 + 14 * e;
        _pildora(l, cx, y0 + static_cast<float>(n - 1) * 114 * e + 36 * e, mas, Estilo::TEXTO, 16.0f);
    }
}

// Picks the name by quest type. The four item types prefer the name inside "need"; when "need" is
// not a dictionary they match none of the later cases and end at "mn" like any other type.
std::string Cartel::_nombre_mision(const Valor& q) const {
    const std::string tipo = q.texto("type");
    if (tipo == "gather" || tipo == "buy" || tipo == "reliquia" || tipo == "cosecha") {
        if (const Valor need = q.obtener("need"); need.es_dic()) return need.texto("name", q.texto("mn"));
    }
    if (tipo == "escort") return "Reri · nivel";
    if (tipo == "torre") return "Torre del Desafío · piso";
    if (tipo == "talk") {
        // oficio is an optional callback: unset, or answering with an empty string, it gives
        // "Hablar: NPC".
        const std::string o = oficio ? oficio(q.texto("npc")) : std::string();
        return "Hablar: " + (o.empty() ? std::string("NPC") : o);
    }
    return q.texto("mn");
}

// Builds the tracker's first line. Three types have their own wording; the rest get the name from
// _nombre_mision and a count, with progress 0 and goal 1 when the record lacks them.
std::string Cartel::_linea_mision(const Valor& q) const {
    const std::string tipo = q.texto("type");
    const std::int64_t h = q.entero("p", 0), g = q.entero("n", 1);
    if (tipo == "encargo") return "Encargo: " + q.texto("quien");
    if (tipo == "tesoro") {
        const Valor t = q.dic("tesoro");
        if (t.entero("armado", 0) == 1) return "Tesoro: ir con " + q.texto("quien");
        return "Mapa del tesoro  " + std::to_string(t.entero("juntos", 0)) + "/4";
    }
    if (tipo == "cadena") {
        // Progress 0 reads "1/3" and progress 1 reads "2/3"; from 2 on the third step is the
        // payment.
        if (h < 2)
            return "Encargo doble " + std::to_string(std::min<std::int64_t>(h, 2) + 1) + "/3: " + q.texto("quien");
        return "Encargo doble: ¡a cobrar!";
    }
    // Progress is capped at the goal: 7 of 5 reads "5/5".
    return _nombre_mision(q) + "  " + std::to_string(std::min(h, g)) + "/" + std::to_string(g);
}

void Cartel::_rastreador(motor::Lienzo& l) {
    if (_misiones.vacio() || !_duelo.vacio()) return;
    const float e = _e;
    float y = 0.3f * _tam.y;
    if (!_arena.vacio()) y += (20 * _filas_arena + 50) * e;
    const Fila f = _fila_rastreador();
    // Rows may reach down to 80% of the screen height. The floor of 1 is applied before the cast
    // because a start pushed below that limit gives a negative number, which must not be converted
    // to an unsigned type.
    const std::size_t caben = static_cast<std::size_t>(std::max(1.0f, std::floor((0.8f * _tam.y - y) / f.paso)));
    const std::size_t n = std::min(caben, _misiones.tam());
    const float x = 14 * e;
    for (std::size_t i = 0; i < n; i++, y += f.paso) {
        const Valor q = _misiones.en(i);
        const bool hecha = q.entero("p", 0) >= q.entero("n", 1);
        const Rect r{x, y, 250 * e, f.alto};
        motor::EstiloCaja caja = Estilo::panel(hecha, false);
        caja.fondo = {0.03f, 0.035f, 0.05f, 0.6f};
        l.caja(r, caja);
        Estilo::texto(l, *_fuente, f.letra1, {x + 10 * e, y + f.base1}, _linea_mision(q),
                      hecha ? Estilo::CURA : Estilo::TEXTO, false, 230 * e);
        const std::string bajo = hecha ? "¡Lista! Volvé a entregarla" : (donde_mision ? donde_mision(q) : "");
        Estilo::texto(l, *_fuente, f.letra2, {x + 10 * e, y + f.base2}, bajo, AZUL_CLARO, false, 230 * e);
        // The whole row is the press zone, and it carries the quest record itself, so the handler
        // needs no index into _misiones.
        _toques.push_back({r, "mision", false, 0, q});
    }
}

// Draws an arrow on the screen around the hero, pointing at the guide destination, with the ground
// distance beyond its tip. The pair (-1, -1) stands for no destination.
void Cartel::_flecha(motor::Lienzo& l) {
    if (guia_destino.x == -1 && guia_destino.y == -1) return;
    const motor::Camara3D* cam = camara.get();
    const motor::Nodo3D* h = heroe.get();
    if (!cam || !h) return;
    const glm::vec3 p = h->posicion();
    if (cam->esta_detras(p)) return;
    const glm::vec2 ancla = cam->proyectar(p + glm::vec3(0, 0.3f, 0), _tam);
    // guia_destino is a ground point, so its y is the world's z. The hero's own height is used for
    // the target, which keeps height differences from tilting the arrow.
    const glm::vec3 meta{guia_destino.x, p.y, guia_destino.y};
    // A point behind the camera has no usable projection, so the ground offsets in x and z serve
    // as the screen direction then.
    glm::vec2 dir = cam->esta_detras(meta) ? glm::vec2{meta.x - p.x, meta.z - p.z} : cam->proyectar(meta, _tam) - ancla;
    const float largo2 = dir.x * dir.x + dir.y * dir.y;
    // Under 0.1 in length there is no clear direction, and the division below would be by almost
    // zero.
    if (largo2 < 0.01f) return;
    dir /= std::sqrt(largo2);
    const glm::vec2 lado{-dir.y, dir.x};
    const float e = _e;
    // The triangle starts 46e from the anchor and its tip is at 72e; lado is dir turned a quarter
    // turn and gives the base its 12e to each side.
    const glm::vec2 base = ancla + dir * (46 * e), punta = base + dir * (26 * e);
    const glm::vec2 sombra{2 * e, 3 * e};
    const glm::vec2 tri[3] = {punta, base + lado * (12 * e), base - lado * (12 * e)};
    const glm::vec2 tri_s[3] = {tri[0] + sombra, tri[1] + sombra, tri[2] + sombra};
    l.poligono(tri_s, motor::Color{0, 0, 0, 0.45f});
    l.poligono(tri, ORO);
    const float dx = meta.x - p.x, dz = meta.z - p.z;
    // The cast truncates, so 12.9 reads "12 m".
    const int metros = static_cast<int>(std::sqrt(dx * dx + dz * dz));
    const glm::vec2 txt = punta + dir * (18 * e);
    Estilo::texto(l, *_fuente, static_cast<int>(13 * e), {txt.x, txt.y + 5 * e}, std::to_string(metros) + " m",
                  Estilo::TEXTO, true);
}

}  // namespace velmora
