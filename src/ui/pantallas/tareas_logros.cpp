// The engagement window's Medallas and Títulos tabs.
#include <algorithm>

#include "core/textos.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/misiones.h"
#include "ui/pantallas/tareas.h"

namespace velmora {

using motor::Valor;

namespace {
// Draws two tabs of the window: a grid of medal cards and a paged, two-column list of titles. Both
// tabs take their data from _datos each time they are drawn. _medallas sizes the grid and hands
// each entry to _medalla, while _titulos gets its order from lista_titulos, which moves the
// player's own codes to the front, and shows the page that starts at _desde. METAL and METAL_N are
// both indexed by a medal's tier from 0 to 3, where 0 means not won yet, so a tier must be clamped
// before it is used as an index.
constexpr motor::Color METAL[4] = {{0.3f, 0.3f, 0.34f}, {0.8f, 0.5f, 0.25f}, {0.8f, 0.84f, 0.9f}, {1.0f, 0.8f, 0.25f}};
constexpr const char* METAL_N[4] = {"", "Bronce", "Plata", "Oro"};

motor::Color oscuro(motor::Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
}  // namespace

// The codes must match the "c" values in the "logros" data, and nombre_titulo builds its text key
// from them. The second string is the hint shown while the title is not owned.
const Tareas::Logro Tareas::LOGROS[7] = {
    {"matajefes", "Derrotá a un jefe (o ayudá a tu grupo)."},
    {"renacido", "Hacé tu primer reset."},
    {"duelista", "Ganá 10 duelos."},
    {"maestro", "Juntá 300 puntos de maestro cazando con aprendices."},
    {"padrino", "Que 3 ahijados lleguen a nivel 50."},
    {"amigable", "Mandá 10 regalos a tus amigos."},
    {"defensor", "Resistí 20 oleadas en el Asedio de Derivud."},
};

// Bare map codes: lista_titulos adds the "caz:" prefix, and the hint in _titulos cuts it off again
// to look up the map's name.
const char* const Tareas::MAPAS_CAZA[13] = {"derivud", "escarcha", "umbra",  "nerith", "eclipse", "karsh", "aerion",
                                            "carmesi", "glaciar",  "vacio",  "alba",   "astral",  "eterno"};

// ------------------------------------------------------------------ Medallas

void Tareas::_medallas(const Rect& r) {
    const float e = _escala;
    const Valor lista = _datos.lista("medallas");
    int tiene = 0;
    // A medal counts once per tier, so tiers 3, 2, 0, 1 and 0 add up to 6 of 15. The clamp keeps
    // an odd value from pushing the sum past three per medal.
    for (std::size_t i = 0; i < lista.tam(); i++) tiene += std::clamp(lista.en(i).ent("t", 0), 0, 3);
    float y = parrafo(r.x, r.y, r.ancho,
                      "Se ganan jugando: bronce, plata y oro. Cada una da un premio (zen, una Joya del alma, 2 gemas "
                      "en oro) y los demás ven cuántas tenés en tu tarjeta. Tenés " +
                          std::to_string(tiene) + " de " + std::to_string(3 * lista.tam()) + ".",
                      14, Estilo::TEXTO_SUAVE);
    const int n = static_cast<int>(lista.tam());
    // With no medals filas would be 0 and the height below would be divided by it.
    if (n == 0) return;
    // Rounds up to whole rows of four: 9 medals give 12 / 4 = 3 rows.
    const int filas = (n + 3) / 4;
    // There is no paging here, so the rows shrink below 112 when they would not fit under the
    // paragraph.
    const float alto = std::min(112 * e, (r.abajo() - y) / static_cast<float>(filas));
    const float ancho = (r.ancho - 24 * e) / 4;
    for (int i = 0; i < n; i++)
        _medalla({r.x + static_cast<float>(i % 4) * (ancho + 8 * e), y + static_cast<float>(i / 4) * alto, ancho,
                  alto - 8 * e},
                 lista.en(static_cast<std::size_t>(i)));
}

void Tareas::_medalla(const Rect& q, const Valor& m) {
    const float e = _escala;
    const int t = std::clamp(m.ent("t", 0), 0, 3);
    caja(q, t == 3);
    // At most 0.36 of the card's height, so that even the gold glow, 1.3 times as wide, reaches
    // 0.468 and stays inside the half height.
    const float radio = std::min(26 * e, q.alto * 0.36f);
    const glm::vec2 c{q.x + 12 * e + radio, q.y + q.alto / 2};
    if (_lienzo) {
        if (t == 3) _lienzo->disco(c, radio * 1.3f, {1.0f, 0.8f, 0.25f, 0.12f + 0.12f * _pulso()});
        _lienzo->disco(c + glm::vec2{0, 3 * e}, radio, {0, 0, 0, 0.4f});
        _lienzo->disco(c, radio, oscuro(METAL[t], 0.35f));
        _lienzo->disco(c, radio * 0.86f, METAL[t]);
        _lienzo->disco(c - glm::vec2{radio * 0.3f, radio * 0.3f}, radio * 0.3f, {1, 1, 1, t > 0 ? 0.35f : 0.12f});
        Iconos3D::dibujar(*_lienzo, Iconos3D::textura(m.texto("dib", "boton_vip")), c, radio * 0.62f, t == 0);
    }
    const float x = c.x + radio + 10 * e, w = q.derecha() - x - 8 * e;
    texto({x, q.y + 22 * e}, m.texto("n"), 15, t > 0 ? METAL[t].aclarado(0.2f) : Estilo::TEXTO_SUAVE, false, w);
    texto({x, q.y + 38 * e}, m.texto("que"), 11, Estilo::TEXTO_SUAVE, false, w);
    const Valor metas = m.lista("metas");
    std::int64_t meta = 1;
    // The goal at index t is the one for the next tier: with goals 10, 100 and 1000, a bronze
    // medal (t = 1) aims at 100. Gold has no next goal, so the index stops at the last one; an
    // empty list leaves the goal at 1.
    if (!metas.vacio()) meta = metas.en(std::min<std::size_t>(static_cast<std::size_t>(t), metas.tam() - 1)).a_entero(1);
    const std::int64_t cuenta = m.entero("c", 0);
    // Stays at 3 for gold, since METAL and METAL_N have no fifth entry.
    const int siguiente = std::min(t + 1, 3);
    // A goal of 0 or less is raised to 1 before the division, and gold shows a full bar whatever
    // its count.
    if (_lienzo)
        Estilo::barra(*_lienzo, {x, q.abajo() - 30 * e, w, 8 * e},
                      t == 3 ? 1.0f
                             : static_cast<float>(static_cast<double>(cuenta) /
                                                  static_cast<double>(std::max<std::int64_t>(1, meta))),
                      METAL[siguiente], {0.1f, 0.1f, 0.14f, 0.85f});
    texto({x, q.abajo() - 10 * e},
          t == 3 ? Textos::miles(cuenta) + " · ¡completa!"
                 : Textos::miles(cuenta) + " / " + Textos::miles(meta) + " para " + METAL_N[siguiente],
          11, Estilo::TEXTO, false, w);
}

// ------------------------------------------------------------------ Títulos

std::vector<std::string> Tareas::lista_titulos(const Valor& logros) {
    std::vector<std::string> todos, propios;
    for (const Logro& l : LOGROS) todos.emplace_back(l.codigo);
    for (const char* m : MAPAS_CAZA) todos.push_back(std::string("caz:") + m);
    for (std::size_t i = 0; i < logros.tam(); i++) {
        const std::string c = logros.en(i).texto("c");
        propios.push_back(c);
        // Season titles are in neither fixed table, so they are listed only once owned. The search
        // keeps a repeated code from appearing twice.
        if (c.starts_with("temp") && std::find(todos.begin(), todos.end(), c) == todos.end()) todos.push_back(c);
    }
    // Owned titles go first and both groups keep their order: owning only "duelista" turns
    // matajefes, renacido, duelista into duelista, matajefes, renacido.
    std::stable_partition(todos.begin(), todos.end(), [&propios](const std::string& c) {
        return std::find(propios.begin(), propios.end(), c) != propios.end();
    });
    return todos;
}

void Tareas::_titulos(const Rect& r) {
    const float e = _escala;
    const Valor logros = _datos.lista("logros");
    const std::string puesto = _datos.texto("titulo");
    float y = parrafo(r.x, r.y, r.ancho,
                      "El título elegido se ve arriba de tu nombre para todos. Se ganan jugando: completando el "
                      "bestiario de un mapa, con los jefes, los duelos, siendo maestro o padrino.",
                      14, Estilo::TEXTO_SUAVE);
    const Rect sin{r.x, y, 160 * e, 36 * e};
    // An empty code means that no title is worn, so the button has no action. Otherwise it sends
    // "titulo" with an empty code, which asks for the title to be taken off.
    if (puesto.empty())
        boton(sin, "Sin título", "", Estilo::GRIS_APAGADO);
    else
        _boton_espera(sin, "Sin título", "titulo", Estilo::BOTON_AZUL, "");
    texto({sin.derecha() + 14 * e, sin.y + 24 * e}, "Ahora: " + (puesto.empty() ? "ninguno" : nombre_titulo(puesto)),
          15, Estilo::ORO);
    y += 46 * e;
    const std::vector<std::string> lista = lista_titulos(logros);
    std::vector<std::string> propios;
    for (std::size_t i = 0; i < logros.tam(); i++) propios.push_back(logros.en(i).texto("c"));
    const float fila = 52 * e;
    // At least one row, even when the space left is lower than a row.
    const int filas = std::max(1, static_cast<int>((r.abajo() - y) / fila));
    const int total = static_cast<int>(lista.size());
    flechas({r.x, y, r.ancho, r.abajo() - y}, total, filas * 2);
    // Two columns and the gap of 8 between them leave a strip of 48 free at the right edge.
    const float ancho = (r.ancho - 56 * e) / 2;
    for (int k = 0; k < filas * 2; k++) {
        const int i = _desde + k;
        if (i >= total) break;
        const std::string& c = lista[static_cast<std::size_t>(i)];
        const bool mio = std::find(propios.begin(), propios.end(), c) != propios.end();
        const bool lo_lleva = c == puesto;
        // Fills row by row: k = 5 lands in the right column of the third row.
        const Rect q{r.x + static_cast<float>(k % 2) * (ancho + 8 * e), y + static_cast<float>(k / 2) * fila, ancho,
                     fila - 6 * e};
        caja(q, lo_lleva);
        if (_lienzo)
            Iconos3D::dibujar(*_lienzo, Iconos3D::textura("boton_vip"), {q.x + 22 * e, q.y + q.alto / 2}, 16 * e,
                              !mio);
        texto({q.x + 46 * e, q.y + 20 * e}, nombre_titulo(c), 15, mio ? Estilo::EXP : Estilo::TEXTO_SUAVE, false,
              q.ancho - 150 * e);
        // Titles not owned replace this with their hint, from LOGROS or built from the map's name.
        // A season title needs none, because it is listed only when owned.
        std::string como = "Tuyo";
        if (!mio) {
            como.clear();
            for (const Logro& l : LOGROS)
                if (c == l.codigo) como = l.como;
            if (c.starts_with("caz:")) como = "100 de cada monstruo de " + Misiones::nombre_mapa(c.substr(4));
        }
        texto({q.x + 46 * e, q.y + 38 * e}, como, 11, mio ? Estilo::CURA : Estilo::TEXTO_SUAVE, false,
              q.ancho - 150 * e);
        const Rect b{q.derecha() - 96 * e, q.y + 6 * e, 88 * e, q.alto - 12 * e};
        // The worn title gets a mark instead of a button, an owned one a button that sends its
        // code, and the rest nothing.
        if (lo_lleva)
            texto({b.x + b.ancho / 2, b.y + b.alto / 2 + 5 * e}, "✔ puesto", 14, Estilo::CURA, true);
        else if (mio)
            _boton_espera(b, "Usar", "titulo", Estilo::BOTON_VERDE, c, 14);
    }
}

}  // namespace velmora
