/*
 * Draws the table from one server answer and turns presses on it into scrolling or a request to
 * close. abrir enters the loading state; poner or decir ends it by replacing rows, count and
 * failure text together. al_dibujar then picks between the loading text, the empty or failed text
 * and the rows, and rebuilds the button list while drawing. _al_apretar tests presses against that
 * list, so what can be pressed is what was last drawn. Scrolling just moves the first-row index;
 * its upper limit is applied when rows are next drawn.
 */
#include "ui/pantallas/ranking.h"

#include <algorithm>

#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/gente.h"

namespace velmora {

using motor::Valor;

namespace {

constexpr motor::Color VERDE{0.4f, 0.85f, 0.45f};
constexpr motor::Color ORO{1.0f, 0.84f, 0.34f};
constexpr motor::Color PLATA{0.82f, 0.86f, 0.9f};
constexpr motor::Color BRONCE{0.85f, 0.62f, 0.38f};
// The low alpha keeps the band a faint tint behind the row's text.
constexpr motor::Color BANDA{1.0f, 0.84f, 0.34f, 0.1f};

}  // namespace

Ranking::Ranking() : VentanaPropia(ORDEN, "ranking") {
    poner_visible(false);
    _fuente = Estilo::fuente();
}

std::string Ranking::NOMBRE_CLASE(int clase) { return Gente::nombre_clase(clase); }

std::string Ranking::texto_conectados(int n) { return std::to_string(n) + " conectado" + (n == 1 ? "" : "s"); }

// Rows and count of an earlier answer are kept here; the loading flag is what hides the old rows
// until poner or decir replaces them.
void Ranking::abrir(const std::string& mi_nombre) {
    _yo_soy = mi_nombre;
    _cargando = true;
    _fallo.clear();
    _desde = 0;
    poner_visible(true);
    Pantalla::sonar("abrir", 0.7);
    redibujar();
}

void Ranking::poner(const Valor& d) {
    const Valor filas = d.obtener("ranking");
    // An answer without a proper list counts as an empty table, so the drawing code can rely on
    // _filas being a list.
    _filas = filas.es_lista() ? filas : Valor::nueva_lista();
    // Clamped while still 64 bits wide, so that a huge or negative number cannot wrap when
    // narrowed to int.
    _conectados = static_cast<int>(std::clamp<std::int64_t>(d.entero("online", 0), 0, 1'000'000'000));
    _fallo.clear();
    _cargando = false;
    redibujar();
}

// Clearing the rows is what brings the text up: al_dibujar looks at _fallo only when the table is
// empty, and an empty text falls back to the "nobody yet" wording.
void Ranking::decir(std::string_view t) {
    _filas = Valor::nueva_lista();
    _conectados = 0;
    _fallo = std::string(t);
    _cargando = false;
    redibujar();
}

void Ranking::al_dibujar(motor::Lienzo& l) {
    _botones.clear();
    const Marco m = ventana(l, 660, 620, 54);
    const Rect& caja = m.caja;
    const float e = m.escala, w = caja.ancho;
    const motor::Fuente& f = *_fuente;
    const auto tam = [e](float t) { return static_cast<int>(t * e); };
    Estilo::texto(l, f, tam(26), {caja.x + 22 * e, caja.y + 36 * e}, "Los mejores");
    const Rect cierre{caja.derecha() - 52 * e, caja.y + 6 * e, 46 * e, 46 * e};
    // The online count stands there while the rows load and after a failure (0) too.
    const std::string c = texto_conectados(_conectados);
    // The width is measured so that the count ends 12 units left of the close button however many
    // digits it has.
    const float ancho = motor::medir_texto(f, c, tam(15));
    Estilo::texto(l, f, tam(15), {cierre.x - 12 * e - ancho, caja.y + 34 * e}, c, VERDE);
    Estilo::boton(l, f, cierre, "X", {1, 1, 1}, "cerrar", e);
    _botones.push_back({cierre, "cerrar", {}});

    const glm::vec2 medio = caja.centro();
    // Returning here, as in the empty case below, leaves the close button as the one entry in
    // _botones.
    if (_cargando) {
        Estilo::texto(l, f, tam(18), medio, "Buscando…", Estilo::TEXTO_SUAVE, true);
        return;
    }
    const float y_cabeza = caja.y + 78 * e;
    const auto col = [&](float parte) { return caja.x + caja.ancho * parte; };
    Estilo::texto(l, f, tam(13), {col(0.10f), y_cabeza}, "Nombre", Estilo::TEXTO_SUAVE);
    for (const auto& [parte, t] : {std::pair{0.56f, "Nivel"}, std::pair{0.72f, "Resets"}, std::pair{0.88f, "PK"}})
        Estilo::texto(l, f, tam(13), {col(parte), y_cabeza}, t, Estilo::TEXTO_SUAVE, true);

    const int total = static_cast<int>(_filas.tam());
    if (total == 0) {
        Estilo::texto(l, f, tam(17), medio, _fallo.empty() ? "Todavía no hay nadie en la tabla" : _fallo,
                      Estilo::TEXTO_SUAVE, true, w - 60 * e);
        return;
    }
    const float arriba = y_cabeza + 14 * e, abajo = caja.abajo() - 22 * e;
    // Whole rows only. With e = 1 and a box 620 high, arriba is 92 and abajo 598 below its top:
    // 506 / 30 gives 16 rows. At least one row is kept even if the space is too small.
    const int caben = std::max(1, static_cast<int>((abajo - arriba) / (FILA * e)));
    // This is the upper bound that the wheel and the "abajo" button leave out. With 20 rows and
    // room for 16, the index stops at 4; a shorter answer also pulls it back.
    _desde = std::clamp(_desde, 0, std::max(0, total - caben));
    for (int i = _desde; i < std::min(total, _desde + caben); ++i)
        _fila(l, _filas[static_cast<std::size_t>(i)], {caja.x + 14 * e, arriba + (i - _desde) * FILA * e, w - 28 * e, FILA * e}, e);
    if (total > caben) {
        const Rect baja{caja.derecha() - 50 * e, caja.abajo() - 44 * e, 36 * e, 32 * e};
        const Rect sube{baja.x - 42 * e, baja.y, 36 * e, 32 * e};
        Estilo::boton(l, f, sube, "▲", {0.3f, 0.32f, 0.38f}, "", e);
        Estilo::boton(l, f, baja, "▼", {0.3f, 0.32f, 0.38f}, "", e);
        _botones.push_back({sube, "arriba", {}});
        _botones.push_back({baja, "abajo", {}});
    }
}

void Ranking::_fila(motor::Lienzo& l, const Valor& fila, const Rect& r, float e) {
    const motor::Fuente& f = *_fuente;
    const auto tam = [e](float t) { return static_cast<int>(t * e); };
    const std::string nombre = fila.texto("name");
    // Drawn before the texts so that it lies under them. Without an own name no row is marked, not
    // even one whose name is missing.
    if (!_yo_soy.empty() && nombre == _yo_soy) l.rect(r, BANDA);
    const float y = r.y + r.alto / 2 + 5 * e;
    const std::int64_t pos = fila.entero("pos", 0);
    Estilo::texto(l, f, tam(14), {r.x + 6 * e, y}, std::to_string(pos), Estilo::TEXTO_SUAVE);
    const Rect& caja = r;
    // Undoes the 14-unit inset of the row so the columns fall under their headings. With a box 660
    // wide at x = 0 and e = 1, the row starts at 14 and is 632 wide, and col(0.56) gives 369.6 in
    // both places.
    const auto col = [&](float parte) { return caja.x - 14 * e + (caja.ancho + 28 * e) * parte; };
    float x = col(0.10f);
    if (fila.entero("online", 0) > 0) {
        l.disco({x - 9 * e, y - 5 * e}, 4 * e, VERDE);
    }
    // Medals follow the place sent by the server, not the row's position on screen, so they stay
    // right while scrolled.
    const motor::Color color = pos == 1 ? ORO : pos == 2 ? PLATA : pos == 3 ? BRONCE : Estilo::TEXTO;
    Estilo::texto(l, f, tam(15), {x, y}, nombre, color);
    x += motor::medir_texto(f, nombre, tam(15)) + 8 * e;
    const std::string clase = NOMBRE_CLASE(static_cast<int>(fila.entero("class", 1)));
    if (!clase.empty()) Estilo::texto(l, f, tam(11), {x, y}, clase, Estilo::TEXTO_SUAVE);
    Estilo::texto(l, f, tam(15), {col(0.56f), y}, std::to_string(fila.entero("level", 1)), Estilo::TEXTO, true);
    Estilo::texto(l, f, tam(15), {col(0.72f), y}, std::to_string(fila.entero("resets", 0)), Estilo::TEXTO, true);
    const std::int64_t pk = fila.entero("pk", 0);
    Estilo::texto(l, f, tam(15), {col(0.88f), y}, std::to_string(pk), pk > 0 ? Estilo::ENEMIGO : Estilo::TEXTO_SUAVE,
                  true);
}

// A negative dy moves down the list. Only the lower end is held at 0 here.
void Ranking::_al_rodar(glm::vec2 /*p*/, float dy) {
    if (dy < 0)
        ++_desde;
    else if (dy > 0)
        _desde = std::max(0, _desde - 1);
    redibujar();
}

void Ranking::_al_apretar(glm::vec2 p) {
    // The point is moved first, so a near miss can pass the exact test in the loop.
    p = Estilo::acertar(_botones, p);
    for (const HitEntry& b : _botones) {
        if (!b.rect.contiene(p)) continue;
        const std::string a = b.accion;
        Pantalla::sonar("clic", 0.6);
        if (a == "cerrar")
            cerrar_pedido.emitir();
        else if (a == "arriba")
            _desde = std::max(0, _desde - 1);
        else if (a == "abajo")
            ++_desde;
        redibujar();
        return;
    }
}

}  // namespace velmora
