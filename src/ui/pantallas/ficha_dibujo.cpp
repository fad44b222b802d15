// The character sheet's drawing: head, attributes, combat numbers, the
// player-attack block and the footer with the zen and the reset.
#include <algorithm>
#include <cstdio>

#include "core/textos.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/pantallas/ficha.h"

namespace velmora {

namespace {
using motor::Color;
using motor::Valor;
constexpr Color ROJO{0.7f, 0.2f, 0.18f};
constexpr Color NARANJA{1.0f, 0.62f, 0.25f};

// The singular is for exactly 1, so 0 takes the plural.
std::string plural(int n, const char* uno, const char* varios) { return n == 1 ? uno : varios; }
std::string ent(const Valor& d, const char* k, std::int64_t def = 0) { return std::to_string(d.entero(k, def)); }
}  // namespace

void Ficha::_texto(glm::vec2 p, std::string_view t, float tam, const Color& c, bool centrado, float ancho) {
    if (_l) Estilo::texto(*_l, *_fuente, static_cast<int>(tam * _e), p, t, c, centrado, ancho);
}

// Here p.x is the right edge. The width is measured with the same cut size that _texto draws with;
// another size would shift the end of the text.
void Ficha::_derecha(glm::vec2 p, std::string_view t, float tam, const Color& c) {
    const float w = motor::medir_texto(*_fuente, t, static_cast<int>(tam * _e));
    _texto({p.x - w, p.y}, t, tam, c);
}

// The hit entry is what makes a button live: an empty action still draws it but adds none.
void Ficha::_boton(const Rect& r, std::string_view t, std::string_view accion, const Color& c, Valor dato,
                   float tam) {
    if (_l) Estilo::boton(*_l, *_fuente, r, t, c, accion, _e, tam);
    if (!accion.empty()) _botones.push_back({r, std::string(accion), std::move(dato)});
}

// Draws the whole sheet and rebuilds _botones with it, so the old hits are cleared first. _l and
// _e are set before the parts run because the helpers read both, and _l goes back to null at the
// end so that no later call draws on this canvas.
void Ficha::al_dibujar(motor::Lienzo& l) {
    _botones.clear();
    _l = &l;
    const glm::vec2 v = l.tam();
    _e = Estilo::escala_ui(v.y, 0.5f, 1.6f);
    const float e = _e;
    const Rect c = ventana(l, 820, 600, 54).caja;
    const float w = c.ancho;
    _cabeza(c);
    // A notice takes its own line at 116e, so the body starts 22e lower while there is one.
    const float arriba = c.y + (_aviso.empty() ? 106 : 128) * e;
    const Rect cuerpo{c.x + 22 * e, arriba, w - 44 * e, c.abajo() - 64 * e - arriba};
    // The columns take 56% and 44% of the body, and each gives up 12e for the gap. In a box 820
    // wide at e = 1 the body is 776, which leaves about 422.6 for the left column and 329.4 for
    // the right.
    _atributos({cuerpo.x, cuerpo.y, cuerpo.ancho * 0.56f - 12 * e, cuerpo.alto});
    _pelea({cuerpo.x + cuerpo.ancho * 0.56f + 12 * e, cuerpo.y, cuerpo.ancho * 0.44f - 12 * e, cuerpo.alto});
    _pie(c);
    _l = nullptr;
}

void Ficha::_cabeza(const Rect& c) {
    const float e = _e;
    _texto({c.x + 22 * e, c.y + 36 * e}, _yo.texto("name", "—"), 26);
    const int nivel = _yo.ent("level", 1), resets = _yo.ent("resets", 0);
    std::string sub = nombre_clase(_yo.ent("class", 1)) + " · nivel " + std::to_string(nivel);
    if (resets > 0) sub += " · " + std::to_string(resets) + " " + plural(resets, "reset", "resets");
    _texto({c.x + 22 * e, c.y + 62 * e}, sub, 15, Estilo::TEXTO_SUAVE);
    _boton({c.derecha() - 52 * e, c.y + 6 * e, 46 * e, 46 * e}, "", "cerrar", {1, 1, 1});
    // exp_need is raised to at least 1, so a missing or zero value can't cause a division by zero.
    // The bar's fraction is clamped to 0..1 below. With 250 of 1000 at level 9 the text reads
    // "25.0% para el nivel 10".
    const double exp = _yo.real("exp", 0), need = std::max(1.0, _yo.real("exp_need", 1));
    const Rect barra{c.x + 22 * e, c.y + 74 * e, c.ancho - 44 * e, 18 * e};
    if (_l)
        Estilo::barra(*_l, barra, static_cast<float>(std::clamp(exp / need, 0.0, 1.0)), Estilo::EXP,
                      Estilo::EXP_FONDO);
    char b[64];
    std::snprintf(b, sizeof b, "%.1f%% para el nivel %d", 100.0 * exp / need, nivel + 1);
    _texto(barra.centro() + glm::vec2{0, 5 * e}, b, 13, Estilo::TEXTO, true);
    if (!_aviso.empty()) _texto({c.x + 22 * e, c.y + 116 * e}, _aviso, 15, Estilo::ORO_AVISO, false, c.ancho - 44 * e);
}

void Ficha::_atributos(const Rect& r) {
    const float e = _e;
    const int puntos = _yo.ent("points", 0);
    const Valor stats = _yo.obtener("stats"), base = _yo.obtener("base");
    _texto({r.x, r.y + 20 * e}, "Atributos", 18, Estilo::ORO);
    if (puntos > 0)
        _derecha({r.derecha(), r.y + 20 * e},
                 std::to_string(puntos) + " " + plural(puntos, "punto", "puntos") + " para repartir", 15, Estilo::ORO);
    else
        _derecha({r.derecha(), r.y + 20 * e}, "Sin puntos", 15, Estilo::TEXTO_SUAVE);
    // Shrinks the rows until all four and the button below them fit: 84e is 32e of heading, 4e of
    // gap, 40e of button and 8e to spare. At e = 1 a height of 300 gives rows of 54 and the button
    // ends at 292; from 340 up the rows stay at 64.
    const float fila = std::min(64 * e, (r.alto - 84 * e) / 4);
    float y = r.y + 32 * e;
    for (const Atributo& a : ATRIBUTOS) {
        const Rect q{r.x, y, r.ancho, fila - 6 * e};
        if (_l) _l->caja(q, Estilo::panel(false, false));
        const float botones = 2 * 54 * e + 12 * e, numero = 70 * e;
        _texto({q.x + 10 * e, q.y + 22 * e}, a.nombre, 16);
        _texto({q.x + 10 * e, q.y + 42 * e}, a.linea, 12, Estilo::TEXTO_SUAVE, false,
               q.ancho - botones - numero - 20 * e);
        const float xn = q.derecha() - botones - 8 * e;
        _derecha({xn, q.y + 28 * e}, std::to_string(stats.es_dic() ? stats.entero(a.k, 0) : 0), 22, Estilo::TEXTO);
        const std::int64_t tuyos = base.es_dic() ? base.entero(a.k, 0) : 0;
        if (tuyos > 0) _derecha({xn, q.y + 46 * e}, "+" + std::to_string(tuyos) + " tuyos", 11, Estilo::TEXTO_SUAVE);
        const float yb = q.y + (q.alto - 36 * e) / 2;
        const Rect b1{q.derecha() - botones + 4 * e, yb, 50 * e, 36 * e}, b10{b1.derecha() + 4 * e, yb, 50 * e, 36 * e};
        // k and n travel in the hit entry, and _hacer reads them back for subir_pedido. With 7
        // points left +1 is live and +10 is grey, since it needs all ten.
        _boton(b1, "+1", puntos > 0 ? "sube" : "", puntos > 0 ? Estilo::BOTON_VERDE : Estilo::GRIS_APAGADO,
               Valor::de({{"k", a.k}, {"n", 1}}));
        _boton(b10, "+10", puntos >= 10 ? "sube" : "", puntos >= 10 ? Estilo::BOTON_VERDE : Estilo::GRIS_APAGADO,
               Valor::de({{"k", a.k}, {"n", 10}}));
        y += fila;
    }
    _boton({r.x, y + 4 * e, r.ancho, 40 * e}, "Repartir solo (recomendado por la clase)", puntos > 0 ? "auto" : "",
           puntos > 0 ? Estilo::BOTON_VERDE : Estilo::GRIS_APAGADO);
}

void Ficha::_pelea(const Rect& r) {
    const float e = _e;
    const Valor s = _yo.obtener("stats").es_dic() ? _yo.obtener("stats") : Valor::nuevo_dic();
    _texto({r.x, r.y + 20 * e}, "En la pelea", 18, Estilo::ORO);
    char vel[32];
    // aspd is divided by 1000 to show seconds: 850 reads "0.85 s", and a record without it reads
    // "1.00 s".
    std::snprintf(vel, sizeof vel, "%.2f s", s.real("aspd", 1000) / 1000.0);
    const std::pair<const char*, std::string> filas[] = {
        {"Daño", ent(s, "dmg_min") + " – " + ent(s, "dmg_max")},
        {"Defensa", ent(s, "defense")},
        {"Vida", ent(s, "max_hp")},
        {"Maná", ent(s, "max_mp")},
        {"Crítico", ent(s, "crit") + "%"},
        {"Absorbe", ent(s, "absorb") + "%"},
        {"Velocidad de golpe", vel},
        {"Alcance", ent(s, "range", 1) + " casillas"},
    };
    float y = r.y + 48 * e;
    for (const auto& [k, v] : filas) {
        _texto({r.x, y}, k, 14, Estilo::TEXTO_SUAVE);
        _derecha({r.derecha(), y}, v, 14, Estilo::TEXTO);
        y += 24 * e;
    }
    if (s.entero("set", 0) > 0) {
        _texto({r.x, y}, "Set completo: +10% defensa, +5% daño", 13, Estilo::CURA);
        y += 22 * e;
    }
    // The attack block gets whatever height is left. Below 40e it is skipped, as its switch alone
    // reaches down to 38e.
    if (r.abajo() - y >= 40 * e) _pk({r.x, y, r.ancho, r.abajo() - y});
}

// Draws the switch, then one of three texts by killer level: 0 or less, 1, and 2 or more. The
// first two return early, so the button for clearing the name belongs to the last.
void Ficha::_pk(const Rect& r) {
    const float e = _e;
    const Valor pkx = _yo.obtener("pkx").es_dic() ? _yo.obtener("pkx") : Valor::nuevo_dic();
    if (_l) _l->rect({r.x, r.y, r.ancho, 1 * e}, Estilo::BORDE);
    const bool prendido = pkx.ent("mode", 0) > 0;
    _texto({r.x, r.y + 28 * e}, "Atacar jugadores", 15);
    _boton({r.derecha() - 110 * e, r.y + 8 * e, 110 * e, 30 * e}, prendido ? "Prendido" : "Apagado", "pk_modo",
           prendido ? ROJO : Estilo::BOTON_GRIS, {}, 14);
    const int nivel = nivel_pk(_yo), muertes = pkx.ent("n", 0);
    float y = r.y + 60 * e;
    if (nivel <= 0) {
        _texto({r.x, y}, "Prendido podés pegarle a otros jugadores", 12, Estilo::TEXTO_SUAVE, false, r.ancho);
        return;
    }
    if (nivel == 1) {
        _texto({r.x, y}, "Peligroso · " + std::to_string(muertes) + " " + plural(muertes, "muerte", "muertes"), 15,
               NARANJA);
        _texto({r.x, y + 20 * e}, "Se te va solo matando monstruos", 12, Estilo::TEXTO_SUAVE, false, r.ancho);
        return;
    }
    _texto({r.x, y}, "Asesino · " + std::to_string(muertes) + " muertes", 15, Estilo::ENEMIGO);
    _texto({r.x, y + 20 * e}, "No podés usar NPC, ni viajar, ni resetear", 12, Estilo::TEXTO_SUAVE, false, r.ancho);
    const Rect b{r.x, y + 32 * e, r.ancho, 34 * e};
    // The clear button ends 126e below the top of r. It is left out when that doesn't fit or when
    // the record gives no price.
    if (pkx.entero("zen", 0) <= 0 || b.abajo() > r.abajo()) return;
    // While the answer is out the button carries no action, so the request can't be sent twice.
    if (_limpiando)
        _boton(b, "…", "", Estilo::GRIS_APAGADO, {}, 14);
    else
        _boton(b, "Limpiar el nombre · " + Textos::miles(pkx.entero("zen", 0)) + " zen", "pk_limpiar", ROJO, {}, 14);
}

void Ficha::_pie(const Rect& c) {
    const float e = _e;
    const float y = c.abajo() - 52 * e;
    _texto({c.x + 22 * e, y + 22 * e}, Textos::miles(_yo.entero("zen", 0)) + " zen", 17, Estilo::ORO);
    const Rect b{c.derecha() - 22 * e - 230 * e, y, 230 * e, 34 * e};
    const std::string falta = falta_reset(_yo);
    if (!falta.empty()) {
        // A record that doesn't allow the reset also takes back the question; once the reset is
        // possible again, the player has to confirm anew.
        _confirma_reset = false;
        _boton(b, "Resetear el personaje", "", Estilo::GRIS_APAGADO);
        // The reason ends 12e left of the button and must not run into the zen, which keeps the
        // first 180e. In a box 820 wide at e = 1, libre is 376: a text 200 wide starts at 356, and
        // one wider than 376 starts at 180 and is limited to libre.
        const float libre = b.x - 12 * e - (c.x + 180 * e);
        const float ancho = motor::medir_texto(*_fuente, falta, static_cast<int>(13 * _e));
        _texto({b.x - 12 * e - std::min(ancho, libre), y + 22 * e}, falta, 13, NARANJA, false, libre);
    } else if (!_confirma_reset) {
        _boton(b, "Resetear el personaje", "preguntar_reset", Estilo::BOTON_GRIS);
    } else {
        _boton(b, "Sí, resetear ahora", "reset", ROJO);
        _texto({c.x + 22 * e, y + 44 * e}, "Volvés al nivel 1 y te quedan todos los puntos para repartir de nuevo.",
               12, NARANJA);
    }
}

}  // namespace velmora
