// The engagement window's Hoy tab: three task cards, the day and week
// chests and the season strip.
#include <algorithm>

#include "core/textos.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/misiones.h"
#include "ui/pantallas/tareas.h"

namespace velmora {

namespace {
constexpr motor::Color AZUL_CLARO{0.55f, 0.78f, 1.0f};
constexpr motor::Color VIDEO{0.55f, 0.3f, 0.62f};
// Serves both as the number of cards in the row and as the claims needed for the day chest.
constexpr int TAREAS_VISIBLES = 3;

}  // namespace

// Lays the tab out from both ends: the strip is pinned to the bottom, the cards follow the intro
// text and the chests take what is left between. At scale 1 with a height of 560 and 40 used by
// the text, the strip gets 58, the cards 250 (58 % of 454 would be 263) and the chests 190 of the
// 194 remaining.
void Tareas::_hoy(const Rect& r) {
    const float e = _escala;
    const motor::Valor tareas = _datos.lista("tareas");
    float y = parrafo(r.x, r.y, r.ancho,
                      "Tres tareas nuevas cada día. Cada una da " + Textos::miles(_datos.entero("premio", 0)) +
                          " de zen y puntos de temporada; con las tres cobradas se abre el cofre del día.",
                      14, Estilo::TEXTO_SUAVE);
    const float tira = std::min(58 * e, r.alto * 0.12f);
    const float abajo = r.abajo() - tira - 8 * e;
    const float alto_t = std::min(250 * e, (abajo - y) * 0.58f);
    const float ancho_t = (r.ancho - 20 * e) / TAREAS_VISIBLES;
    // Counted while the cards are drawn, then handed to _cofre_dia, so the cards must come before
    // the chest.
    int cobradas = 0;
    // Fewer tasks leave empty space on the right, since the card width always assumes three; tasks
    // past the third are neither drawn nor counted.
    const int n = std::min<int>(TAREAS_VISIBLES, static_cast<int>(tareas.tam()));
    for (int i = 0; i < n; i++) {
        const motor::Valor t = tareas.en(static_cast<std::size_t>(i));
        if (t.ent("c", 0) == 1) cobradas++;
        _tarjeta({r.x + static_cast<float>(i) * (ancho_t + 10 * e), y, ancho_t, alto_t}, t, i);
    }
    y += alto_t + 10 * e;
    // The floor of 60 keeps room for the chest button on a short panel, even when less than that
    // is left above the strip.
    const float alto_c = std::clamp(abajo - y, 60 * e, 190 * e);
    const float ancho_c = (r.ancho - 10 * e) / 2;
    _cofre_dia({r.x, y, ancho_c, alto_c}, cobradas);
    _cofre_semana({r.x + ancho_c + 10 * e, y, ancho_c, alto_c});
    _tira({r.x, r.abajo() - tira, r.ancho, tira});
}

// Draws one task from its goal `n`, progress `k` and claimed mark `c`. An entry without numbers
// reads as 0 of 1, so it is unfinished and can still be changed.
void Tareas::_tarjeta(const Rect& q, const motor::Valor& t, int i) {
    const float e = _escala;
    const std::string tipo = t.texto("t");
    const int n = t.ent("n", 1), k = t.ent("k", 0);
    const bool hecha = k >= n, cobrada = t.ent("c", 0) == 1;
    const bool lista = hecha && !cobrada;
    caja(q, lista);
    // The highlight's alpha moves between 0.05 and 0.13 with _pulso; the regular redraws in paso
    // are what animate it.
    if (lista && _lienzo) _lienzo->rect(q, {1.0f, 0.8f, 0.3f, 0.05f + 0.08f * _pulso()});
    if (_lienzo)
        Iconos3D::dibujar(*_lienzo, Iconos3D::textura(icono_tarea(tipo)), {q.x + 34 * e, q.y + 34 * e}, 24 * e,
                          cobrada);
    texto({q.x + 66 * e, q.y + 40 * e}, Textos::texto("tarea." + tipo + ".n"), 17,
          cobrada ? Estilo::TEXTO_SUAVE : Estilo::EXP, false, q.ancho - 74 * e);
    // The map name is looked up only when the task names a map; otherwise {m} is filled with an
    // empty text.
    const motor::Valor vars =
        motor::Valor::de({{"n", n}, {"m", t.texto("map").empty() ? "" : Misiones::nombre_mapa(t.texto("map"))}});
    parrafo(q.x + 12 * e, q.y + 66 * e, q.ancho - 24 * e, Textos::texto("tarea." + tipo, vars), 13, Estilo::TEXTO);
    const float yb = q.abajo() - 84 * e;
    if (_lienzo)
        Estilo::barra(*_lienzo, {q.x + 12 * e, yb, q.ancho - 24 * e, 12 * e},
                      static_cast<float>(k) / static_cast<float>(std::max(1, n)), hecha ? Estilo::CURA : Estilo::EXP,
                      Estilo::EXP_FONDO);
    texto({q.x + q.ancho / 2, yb + 30 * e}, std::to_string(k) + " / " + std::to_string(n), 13, Estilo::TEXTO_SUAVE,
          true);
    const Rect b{q.x + 12 * e, q.abajo() - 46 * e, q.ancho - 24 * e, 38 * e};
    // The first match wins: claimed, ready to claim, free change, change by video, and last the
    // points on offer. Changing needs zero progress, so a task at 3 of 10 shows just its points.
    // The video offer appears once the free change is used and `lugares` still has a place for
    // "tarea".
    if (cobrada)
        texto({b.x + b.ancho / 2, b.y + 26 * e}, "✔ cobrada", 15, Estilo::CURA, true);
    else if (hecha)
        _boton_espera(b, "Cobrar " + Textos::miles(_datos.entero("premio", 0)) + " zen", "cobrar", Estilo::BOTON_VERDE,
                      i);
    else if (k == 0 && _datos.ent("cambio", 0) == 0)
        _boton_espera(b, "Cambiar esta tarea", "cambiar", Estilo::BOTON_AZUL, i);
    else if (k == 0 && _lugar("tarea"))
        boton(b, "▶ Cambiarla con un video", "video", VIDEO, "tarea");
    else
        texto({b.x + b.ancho / 2, b.y + 26 * e}, "+" + std::to_string(PUNTOS_TAREA) + " puntos de temporada", 14,
              Estilo::TEXTO_SUAVE, true);
}

// The chest is ready when three claimed cards were counted and the server has not marked `cofre`
// as 1. Ready, opened with a video place left, opened, and still locked each get their own bottom
// line.
void Tareas::_cofre_dia(const Rect& q, int cobradas) {
    const float e = _escala;
    const bool abierto = _datos.ent("cofre", 0) == 1;
    const bool listo = cobradas >= TAREAS_VISIBLES && !abierto;
    caja(q, listo);
    // The picture shrinks with the box to keep a margin of 10 above and below: a height of 190
    // gives the full 96, a height of 60 gives 40.
    const float lado = std::min(96 * e, q.alto - 20 * e);
    const Rect ic{q.x + 12 * e, q.y + (q.alto - lado) / 2, lado, lado};
    if (_lienzo) {
        if (listo) {
            _lienzo->rect(q, {1.0f, 0.8f, 0.3f, 0.05f + 0.08f * _pulso()});
            // The halo fades to the same colour at zero alpha, so its rim blends into the box. It
            // is drawn before the picture to lie behind it.
            _lienzo->degradado_radial(ic.centro(), lado * 0.62f, {1.0f, 0.82f, 0.35f, 0.35f + 0.2f * _pulso()},
                                      {1.0f, 0.82f, 0.35f, 0.0f});
        }
        // Without a texture the picture is skipped and the texts keep their place; an opened chest
        // is drawn at 45 % opacity.
        if (auto t = Iconos::textura_objeto("bx_gold_1", "chest").first)
            _lienzo->textura(t, ic, {1, 1, 1, abierto ? 0.45f : 1.0f});
    }
    const float x = ic.derecha() + 14 * e, w = q.derecha() - x - 12 * e;
    texto({x, q.y + 30 * e}, "Cofre del día", 18, Estilo::ORO, false, w);
    texto({x, q.y + 54 * e}, "10 pociones, 1 Joya de bendición y zen", 13, Estilo::TEXTO_SUAVE, false, w);
    const Rect b{x, q.abajo() - 50 * e, w, 40 * e};
    if (listo)
        _boton_espera(b, "¡Abrir el cofre!", "cobrar", Estilo::BOTON_VERDE, 3);
    else if (abierto && _lugar("cofre"))
        boton(b, "▶ Otro cofre igual con un video", "video", VIDEO, "cofre");
    else if (abierto)
        texto({x, b.y + 26 * e}, "✔ abierto · mañana hay otro", 14, Estilo::CURA, false, w);
    else
        texto({x, b.y + 26 * e}, "Cobrá las 3 tareas (" + std::to_string(cobradas) + " de 3)", 14,
              Estilo::TEXTO_SUAVE, false, w);
}

// Works from the record `semana` alone: `dias` chests opened out of `n` needed, 5 when the answer
// omits it. Unlike the day chest, nothing is counted from the cards.
void Tareas::_cofre_semana(const Rect& q) {
    const float e = _escala;
    const motor::Valor s = _datos.dic("semana");
    const int dias = s.ent("dias", 0), n = s.ent("n", 5);
    const bool cobrado = s.ent("cobrado", 0) == 1;
    const bool listo = dias >= n && !cobrado;
    caja(q, listo);
    if (listo && _lienzo) _lienzo->rect(q, {0.55f, 0.78f, 1.0f, 0.05f + 0.08f * _pulso()});
    texto({q.x + 14 * e, q.y + 30 * e}, "Cofre de la semana", 18, AZUL_CLARO, false, q.ancho - 28 * e);
    texto({q.x + 14 * e, q.y + 54 * e},
          "Abrí el cofre del día " + std::to_string(n) + " días de esta semana: " + std::to_string(s.ent("gemas", 2)) +
              " gemas y joyas",
          13, Estilo::TEXTO_SUAVE, false, q.ancho - 28 * e);
    // Guards the division by n below; with no days asked for, no discs are drawn.
    if (n > 0 && _lienzo) {
        // Spacing is at most 36 and shrinks so that n discs fit: in a box 500 wide at scale 1, 5
        // days use 36 with radius 12, while 20 days use 23.6 with radius 9.4. Holding the radius
        // to 0.4 of the spacing keeps neighbours from touching.
        const float paso = std::min(36 * e, (q.ancho - 28 * e) / static_cast<float>(n));
        const float radio = std::min(12 * e, paso * 0.4f);
        for (int i = 0; i < n; i++) {
            const glm::vec2 c{q.x + 14 * e + paso * (static_cast<float>(i) + 0.5f), q.y + 82 * e};
            // Days beyond n simply leave every disc filled.
            const bool lleno = i < dias;
            _lienzo->disco(c, radio, lleno ? AZUL_CLARO : motor::Color{0.14f, 0.16f, 0.22f});
            if (lleno) texto(c + glm::vec2{0, 5 * e}, "✔", 12, {0.08f, 0.12f, 0.2f}, true);
        }
    }
    const Rect b{q.x + 14 * e, q.abajo() - 50 * e, q.ancho - 28 * e, 40 * e};
    if (listo)
        _boton_espera(b, "¡Abrir el cofre de la semana!", "cobrar", Estilo::BOTON_AZUL, 4);
    else if (cobrado)
        texto({b.x, b.y + 26 * e}, "✔ cobrado · el lunes empieza otra", 14, Estilo::CURA);
    else
        texto({b.x, b.y + 26 * e}, std::to_string(dias) + " de " + std::to_string(n) + " días", 14,
              Estilo::TEXTO_SUAVE);
}

// Reads the same values as the season tab, but the bar and step number here do not stop at the
// last step: with steps of 75, 200 points show step 2 and a bar at 50/75, and 900 points show step
// 12 even if the season has 10. temporada() guarantees a step of at least 1, so the divisions
// hold.
void Tareas::_tira(const Rect& q) {
    const float e = _escala;
    const Temporada t = temporada();
    caja(q, false);
    texto({q.x + 12 * e, q.y + q.alto / 2 + 6 * e}, "Temporada " + std::to_string(t.n), 16, Estilo::ORO);
    const Rect barra{q.x + 130 * e, q.y + q.alto / 2 - 11 * e, q.ancho * 0.4f, 22 * e};
    if (_lienzo)
        Estilo::barra(*_lienzo, barra, static_cast<float>(t.pts % t.paso) / static_cast<float>(t.paso), Estilo::EXP,
                      Estilo::EXP_FONDO);
    texto(barra.centro() + glm::vec2{0, 5 * e},
          std::to_string(t.pts) + " pts · escalón " + std::to_string(t.pts / t.paso), 13, Estilo::TEXTO, true);
    // Both buttons are placed back from the right edge with a margin of 8 and a gap of 10, hence
    // the 18 in the first one's position. Their height gives way on a low strip.
    const float w = 150 * e, h = std::min(42 * e, q.alto - 10 * e);
    const float yb = q.y + (q.alto - h) / 2;
    boton({q.derecha() - 2 * w - 18 * e, yb, w, h}, "Ver premios", "solapa", Estilo::BOTON_AZUL,
          static_cast<int>(TEMPORADA));
    boton({q.derecha() - w - 8 * e, yb, w, h}, "Ruleta", "ruleta", VIDEO);
}

}  // namespace velmora
