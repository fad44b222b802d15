/*
 * Turns one server record into the crypt's entry screen and sends the request to enter. poner
 * stores the record and asks for a redraw; _cuerpo then lays out, from top to bottom, the rules,
 * the step cards, the party beside the chest, and the button. The static functions decide the
 * texts and states from the record alone, so they work without a drawn panel. A press goes through
 * _accion, which sets _entrando and emits pedido; entrada_lista has to be called afterwards to
 * make the button act again.
 */
#include "ui/pantallas/cripta.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/iconos.h"
#include "ui/pantallas/tareas.h"

namespace velmora {

using motor::Valor;

namespace {

constexpr motor::Color VIOLETA{0.78f, 0.56f, 1.0f};
constexpr motor::Color ENTRAR{0.45f, 0.24f, 0.62f};

// The reasons why the party may not enter, with the figures they name.
enum class Cifras { NADA, MIN_MAX, MIN, MAX, NIVEL };
struct Falta {
    const char* clave;
    const char* texto;
    Cifras cifras;
};
// Each text must hold as many %d as its Cifras value supplies in texto_falta: two for MIN_MAX, one
// for MIN, MAX and NIVEL. NADA texts skip the formatting.
constexpr Falta FALTA[] = {
    {"sin_grupo", "Armá un grupo de %d a %d (Menú > Gente > Grupo)", Cifras::MIN_MAX},
    {"pocos", "Faltan compañeros: hacen falta por lo menos %d", Cifras::MIN},
    {"muchos", "Son demasiados: entran %d como mucho", Cifras::MAX},
    {"lider", "La abre el líder del grupo", Cifras::NADA},
    {"desconectado", "Alguien del grupo no está conectado", Cifras::NADA},
    {"lejos", "Tienen que estar todos en Derivud", Cifras::NADA},
    {"nivel", "Todos tienen que ser nivel %d o más", Cifras::NIVEL},
};

// These three readers serve both the rules paragraph and the refusal texts, so the two cannot show
// different figures or defaults.
int minimo(const Valor& d) { return d.ent("min", 3); }
int maximo(const Valor& d) { return d.ent("max", 5); }
int nivel(const Valor& d) { return d.ent("nivel", 80); }

const Valor& vacia() {
    static const Valor v = Valor::nueva_lista();
    return v;
}

}  // namespace

Cripta::Cripta() : Pantalla("Cripta") {
    titulo = "La Cripta de Ónix";
    ancho_base = 920;
    alto_base = 660;
}

void Cripta::poner(const Valor& d) {
    // Anything but a dictionary becomes an empty one, so hay_datos turns false and the waiting
    // text is drawn. _entrando is left alone: a new record does not end the wait for an entry.
    _datos = d.es_dic() ? d : Valor::nuevo_dic();
    redibujar();
}

void Cripta::entrada_lista() {
    _entrando = false;
    redibujar();
}

void Cripta::paso_cripta(double delta) {
    Pantalla::paso(delta);
    if (!visible()) return;
    // The pulse clock runs only while the panel is visible, so the glow resumes from the same
    // phase when it is shown again.
    _t += delta;
    _desde_dibujo += delta;
    if (_desde_dibujo < 0.1) return;
    // Time beyond the tenth of a second is dropped, so one long frame causes a single redraw and
    // not a burst.
    _desde_dibujo = 0;
    if (_datos.lista("falta").vacio()) redibujar();
}

std::string Cripta::texto_falta(const std::string& clave, const Valor& d) {
    for (const Falta& f : FALTA) {
        if (clave != f.clave) continue;
        switch (f.cifras) {
            case Cifras::MIN_MAX: return motor::fmt(f.texto, minimo(d), maximo(d));
            case Cifras::MIN: return motor::fmt(f.texto, minimo(d));
            case Cifras::MAX: return motor::fmt(f.texto, maximo(d));
            case Cifras::NIVEL: return motor::fmt(f.texto, nivel(d));
            case Cifras::NADA: return f.texto;
        }
    }
    // A reason key that is not in the table still gives the button a readable text.
    return NO_SE_PUEDE;
}

bool Cripta::listo(const Valor& m) {
    return m.entero("en", 0) == 1 && m.entero("aca", 0) == 1 && m.entero("nivel", 0) == 1;
}

// Reports the first failed condition, so a member who is both offline and below the level reads
// "desconectado". The weekly chest is looked at last because having taken it does not keep anyone
// out.
std::string Cripta::nota(const Valor& m) {
    if (m.entero("en", 0) != 1) return "desconectado";
    if (m.entero("aca", 0) != 1) return "lejos de Derivud";
    if (m.entero("nivel", 0) != 1) return "le falta nivel";
    return m.entero("semana", 0) == 1 ? "cofre ya cobrado" : "listo";
}

std::string Cripta::texto_entrada(const Valor& d, bool* activo) {
    // Set before the early returns, so each refusal leaves the caller with an inert button.
    if (activo) *activo = false;
    if (d.entero("adentro", 0) == 1) return "Tu grupo ya está adentro";
    const Valor falta = d.lista("falta");
    // Only the first reason is shown; the order of the list therefore decides which one the player
    // reads. Being inside already wins over all of them.
    if (!falta.vacio()) return texto_falta(falta.en(0).como_texto(), d);
    if (activo) *activo = true;
    return "Entrar con mi grupo";
}

// ------------------------------------------------------------------ drawing

void Cripta::_cuerpo(const Rect& r) {
    const float e = _escala;
    if (!hay_datos()) return texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Un momento…", 18, Estilo::TEXTO_SUAVE, true);
    const std::string reglas = motor::fmt(
        "Morgana guarda la entrada a la Cripta: tres salas y su jefe, sólo para tu grupo. Entran de %d a %d, desde el "
        "nivel %d, y tienen %d minutos.",
        minimo(_datos), maximo(_datos), nivel(_datos), _datos.ent("minutos", 30));
    float y = parrafo(r.x, r.y, r.ancho, reglas, 15, Estilo::TEXTO_SUAVE) + 4 * e;

    const std::vector<Tareas::Paso> pasos = {
        {"boton_gente", "Entran juntos", "El líder habla con Morgana y entra todo el grupo"},
        {"boton_atacar", "Tres salas",
         motor::fmt("Maten %d entre todos y se abre la escalera del norte", _datos.ent("kills", 15))},
        {"boton_pk", "El jefe", "Si cae, cobran todos los que están adentro"},
    };
    Tareas::pasos(*this, {r.x, y, r.ancho, ALTO_PASOS * e}, pasos);
    y += ALTO_PASOS * e + 12 * e;

    // The button starts 56 units above the bottom; reserving 72 leaves 16 between it and the two
    // boxes.
    const float abajo = r.abajo() - 72 * e;
    // A rules paragraph that wraps into many lines could push y below this limit; the max keeps
    // the height from going negative.
    const float alto = std::max(0.0f, abajo - y);
    const float ancho_grupo = r.ancho * 0.56f;
    _grupo({r.x, y, ancho_grupo, alto});
    _cofre({r.x + ancho_grupo + 12 * e, y, r.ancho - ancho_grupo - 12 * e, alto});

    bool activo = false;
    const std::string t = texto_entrada(_datos, &activo);
    // While an entry is pending the caption stays the same and only the action is emptied.
    const bool va = activo && !_entrando;
    const float w = r.ancho * 0.6f;
    boton({r.x + (r.ancho - w) / 2, r.abajo() - 56 * e, w, 52 * e}, t, va ? "entrar" : "", ENTRAR, {}, 16);
}

void Cripta::_grupo(const Rect& q) {
    const float e = _escala;
    caja(q, false);
    texto({q.x + 14 * e, q.y + 26 * e}, "Tu grupo", 17, Estilo::ORO);
    const Valor gente = _datos.lista("gente");
    const Rect lista{q.x + 10 * e, q.y + 38 * e, q.ancho - 20 * e, std::max(0.0f, q.alto - 46 * e)};
    if (gente.vacio()) {
        parrafo(lista.x + 4 * e, lista.y, lista.ancho - 8 * e,
                "Todavía no tenés grupo. Invitá gente tocándola en el mundo («Grupo») o buscá uno en Menú > Gente.",
                14, Estilo::TEXTO_SUAVE);
        return;
    }
    const float n = static_cast<float>(gente.tam());
    // Lines shrink so that the whole party fits. With a scale of 1, a list 160 high and five
    // members, each gets 32 instead of 40; _miembro takes off a gap of 3, leaving 29, and its text
    // scale becomes 29 / 34, about 0.85. The early return above keeps n from being zero.
    const float alto = std::min(ALTO_MIEMBRO * e, lista.alto / n);
    for (std::size_t i = 0; i < gente.tam(); i++)
        _miembro({lista.x, lista.y + static_cast<float>(i) * alto, lista.ancho, alto}, gente.en(i));
}

void Cripta::_miembro(const Rect& q, const Valor& m) {
    const float e = _escala;
    const bool si = listo(m);
    const float hueco = std::min(3 * e, q.alto * 0.1f);
    const Rect fila{q.x, q.y, q.ancho, q.alto - hueco};
    // The text shrinks with the line: full size at 40 units, never below a third.
    const float k = std::clamp(fila.alto / (34 * e), 0.35f, 1.0f);
    if (_lienzo) {
        _lienzo->rect(fila, si ? motor::Color{0.2f, 0.6f, 0.3f, 0.16f} : motor::Color{0.7f, 0.2f, 0.18f, 0.16f});
        _lienzo->disco({fila.x + 12 * e, fila.y + fila.alto / 2}, std::max(2.0f, 5 * e * k),
                       si ? Estilo::ALIADO : Estilo::ENEMIGO);
    }
    std::string nv = motor::fmt("Nv %d", m.ent("lv", 1));
    if (m.ent("r", 0) > 0) nv += motor::fmt(" · R%d", m.ent("r", 0));
    const float base = fila.y + fila.alto / 2 + 5 * e * k;
    texto({fila.x + 26 * e, base}, m.texto("n"), 15 * k, Estilo::TEXTO, false, fila.ancho * 0.4f);
    texto({fila.x + 26 * e + fila.ancho * 0.42f, base}, nv, 14 * k, Estilo::TEXTO_SUAVE);
    const std::string n = nota(m);
    const int tam = static_cast<int>(13 * k * e);
    // The note is right-aligned by subtracting its measured width, so the size measured must match
    // the one drawn below.
    const float w = _fuente ? motor::medir_texto(*_fuente, n, tam) : 0.0f;
    // A member whose chest is taken passes listo() and gets a green dot, yet the note stays in the
    // soft colour because it is not "listo".
    texto({fila.derecha() - 10 * e - w, base}, n, 13 * k, n == "listo" ? Estilo::ALIADO : Estilo::TEXTO_SUAVE);
}

void Cripta::_cofre(const Rect& q) {
    const float e = _escala;
    const bool cobrado = _datos.entero("semana", 0) == 1;
    if (!cobrado && _lienzo) {
        // The sine is mapped to 0..1, so the opacity swings between 0.05 and 0.13 about every 1.6
        // seconds. The rectangle goes before the box and 8 units past each side, which makes it a
        // halo.
        const float k = 0.5f + 0.5f * std::sin(4.0f * static_cast<float>(_t));
        const float fuerza = 0.05f + 0.08f * k;
        const float g = 8 * e;
        _lienzo->rect({q.x - g, q.y - g, q.ancho + 2 * g, q.alto + 2 * g}, {0.6f, 0.3f, 0.95f, fuerza});
    }
    caja(q, !cobrado);
    texto({q.x + 14 * e, q.y + 26 * e}, cobrado ? "Ya lo cobraste esta semana" : "Cofre de la semana", 17,
          cobrado ? Estilo::TEXTO_SUAVE : VIOLETA, false, q.ancho - 28 * e);
    const Valor premio = _datos.dic(cobrado ? "consuelo" : "premio");
    float y = _premio(q, q.y + 42 * e, premio);
    std::string zen = Textos::miles(premio.entero("zen", 0)) + " zen";
    if (const int gemas = premio.ent("gems", 0); gemas > 0) zen += motor::fmt(" y %d gemas", gemas);
    y = parrafo(q.x + 14 * e, y, q.ancho - 28 * e, zen, 16, Estilo::EXP);
    const std::string pie = "Uno por semana (de lunes a domingo). Las demás veces, zen y dos Bendiciones.";
    const float alto_pie = alto_parrafo(q.ancho - 28 * e, pie, 12);
    // The footer sits at the bottom of the box, unless the prize reaches lower; then it follows
    // the prize instead of covering it.
    parrafo(q.x + 14 * e, std::max(y, q.abajo() - alto_pie - 8 * e), q.ancho - 28 * e, pie, 12, Estilo::TEXTO_SUAVE);
}

// The prize's pictures in rows; gives the top of what goes under them.
float Cripta::_premio(const Rect& q, float y, const Valor& premio) {
    const float e = _escala, lado = LADO_PREMIO * e, paso_x = lado + 10 * e, paso_y = lado + 22 * e;
    // A prize whose "items" is not a list is treated as having no pictures, and y comes back
    // unchanged so the zen line moves up.
    const Valor items = premio.obtener("items").es_lista() ? premio.lista("items") : vacia();
    if (items.vacio()) return y;
    const float x0 = q.x + 14 * e, fin = q.derecha() - 14 * e;
    float x = x0;
    for (std::size_t i = 0; i < items.tam(); i++) {
        const Valor o = items.en(i);
        // Wraps when the next picture would pass the right margin. At scale 1 a box 390 wide
        // leaves 362, so with a step of 62 six pictures fit, the last ending exactly at 362.
        // Without x > x0, a box narrower than one picture would skip a row before the first.
        if (x > x0 && x + lado > fin) {
            x = x0;
            y += paso_y;
        }
        const Rect c{x, y, lado, lado};
        if (_lienzo) {
            const auto [t, suplente] = Iconos::textura_objeto(o.texto("code"), o.texto("icon"), true);
            if (t)
                _lienzo->textura(t, c);
            else
                Iconos::dibujar(*_lienzo, o.texto("icon"), c, Estilo::TEXTO);
        }
        texto({c.x + lado / 2, c.abajo() + 16 * e}, motor::fmt("×%d", o.ent("q", 1)), 12, Estilo::TEXTO, true);
        x += paso_x;
    }
    return y + paso_y + 4 * e;
}

void Cripta::_accion(const std::string& accion, const Valor&) {
    if (accion != "entrar" || _entrando) return;
    // Set before emitting: if the owner ends the wait from inside the signal, a later assignment
    // would undo it and leave the button inert.
    _entrando = true;
    redibujar();
    pedido.emitir(accion);
}

}  // namespace velmora
