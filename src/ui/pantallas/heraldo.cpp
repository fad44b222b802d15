/*
 * Shows timed events as a scrolling list of rows with countdowns, and turns the player's taps into
 * signals. An answer enters through poner, which sorts it and notes the clock at that moment; from
 * then on each drawing works out the server's time anew and passes it down to the rows. The rows
 * register their buttons and touch areas with an action name and the event's code, and those two
 * come back to _accion, which changes the flags and emits. The static helpers work on a bare event
 * record, so they can be used without a panel.
 */
#include "ui/pantallas/heraldo.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/catalogo/mapas.h"
#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"

namespace velmora {

using motor::Valor;

namespace {

// Decided by the record's type, not its code, so several events of one type share the behaviour.
bool es_entrable(const Valor& ev) {
    const std::string tipo = ev.texto("type");
    return tipo == "arena" || tipo == "clanwar";
}

// A record without "active" counts as not running.
bool en_curso(const Valor& ev) { return ev.entero("active", 0) > 0; }

// The separator depends on what has been written so far, not on the index, so an empty part leaves
// no stray mark: {"", "a", "", "b"} with " · " gives "a · b".
std::string unir(const std::vector<std::string>& partes, const char* sep) {
    std::string r;
    for (const std::string& p : partes) {
        if (p.empty()) continue;
        if (!r.empty()) r += sep;
        r += p;
    }
    return r;
}

}  // namespace

Heraldo::Heraldo() : Pantalla("Heraldo") {
    titulo = "Eventos";
    ancho_base = 820;
    alto_base = 660;
    con_reloj = true;
}

// Both the moment of the answer and the present are read through here. Mixing two clocks would
// shift all the countdowns.
std::int64_t Heraldo::_reloj() const { return reloj ? reloj() : Pantalla::ahora(); }

// The server's time at the answer plus the device time elapsed since: an answer saying 1000, noted
// at device time 5000, reads 1030 when the device says 5030. A device set to the wrong hour does
// no harm, as only the difference counts.
std::int64_t Heraldo::ahora_srv() const { return motor::hora_corrida(_ahora_srv, _reloj(), _pedido_en); }

// Tries the panel's own texts, then the running game's. With neither, the fallback is filled in
// with the parameters, or the key itself when there is no fallback, so something readable still
// appears.
std::string Heraldo::_t(const std::string& clave, const Valor& vars, const std::string& respaldo) const {
    const Textos* t = textos ? textos : Textos::uno();
    if (t) return t->t(clave, vars, respaldo);
    return Textos::rellenar(respaldo.empty() ? clave : respaldo, vars);
}

// The flags are set before abrir() so that the panel opens already waiting. An earlier schedule
// may still be in _eventos, but _cargando hides it until poner runs.
void Heraldo::abrir_con(const std::string& codigo_npc) {
    npc = codigo_npc;
    _cargando = true;
    _entrando = false;
    abrir();
}

void Heraldo::poner(const Valor& d) {
    // Anything but a list under "events" ends as an empty schedule, shown as "No hay eventos".
    const Valor lista = d.obtener("events");
    std::vector<Valor> evs;
    if (lista.es_lista())
        for (std::size_t i = 0; i < lista.tam(); i++) evs.push_back(lista.en(i));
    // Running events first, then by the nearest start; ties keep the order of the answer. Take A
    // (not running, next 500), B (running, next 900) and C (not running, next 300): the result is
    // B, C, A.
    std::stable_sort(evs.begin(), evs.end(), [](const Valor& a, const Valor& b) {
        const std::int64_t aa = a.entero("active", 0), ab = b.entero("active", 0);
        if (aa != ab) return aa > ab;
        return a.entero("next", 0) < b.entero("next", 0);
    });
    _eventos = Valor::nueva_lista();
    for (const Valor& e : evs) _eventos.agregar(e);
    // Noted first because the next line falls back on it: without `now` in the answer, the
    // device's clock stands in for the server's.
    _pedido_en = _reloj();
    _ahora_srv = d.tiene("now") ? motor::hora_s(d.entero("now", _pedido_en)) : _pedido_en;
    _cargando = false;
    redibujar();
}

void Heraldo::entrada_lista() {
    _entrando = false;
    redibujar();
}

// Sets each parameter even when the record lacks it, numbers as 0 and the map as empty text. The
// fee z is already formatted text, while the other numbers stay integers.
Valor Heraldo::variables(const Valor& ev) {
    Valor v = Valor::nuevo_dic();
    v["lv"] = ev.entero("min_level", 0);
    v["z"] = Textos::miles(ev.entero("entry_zen", 0));
    const Valor mapas = ev.lista("maps");
    std::string mapa;
    // Only the first map is named. An id missing from the map table is shown as it came.
    if (!mapas.vacio()) {
        const std::string id = mapas.en(0).como_texto();
        const Mapas::Fila* f = Mapas::fila(id);
        mapa = f ? std::string(f->nombre) : id;
    }
    v["map"] = mapa;
    v["x"] = ev.entero("exp_pct", 0);
    for (const char* k : {"dur", "bp", "bm", "be", "bd", "n", "p0", "m0"}) v[k] = ev.entero(k, 0);
    return v;
}

// For an event starting at 1000 and a present of 400, it writes the hour of 1000 and the duration
// of 600 seconds.
std::string Heraldo::linea_tiempo(const Valor& ev, std::int64_t ahora) {
    if (en_curso(ev)) return "¡En curso! Termina en " + Textos::duracion(motor::restar_sat(ev.entero("end", 0), ahora));
    const std::int64_t prox = motor::hora_s(ev.entero("next", 0));
    return Textos::hora(prox) + "  ·  en " + Textos::duracion(motor::restar_sat(prox, ahora));
}

std::string Heraldo::texto_entrar(const Valor& ev, bool* activo) {
    // A record without "open" counts as open, but being open is not enough: the event must also be
    // running. That separates "Cerrado" (running, shut) from "Todavía no" (not running).
    const bool abierto = en_curso(ev) && ev.entero("open", 1) > 0;
    if (activo) *activo = abierto;
    if (!abierto) return en_curso(ev) ? "Cerrado" : "Todavía no";
    // Tested before the fee, so a clan entry shows no price.
    if (ev.entero("clan", 0) > 0) return "Entrar con mi clan";
    return "Entrar (" + Textos::miles(ev.entero("entry_zen", 0)) + " zen)";
}

// ------------------------------------------------------------------ drawing

void Heraldo::_cuerpo(const Rect& r) {
    const float e = _escala;
    // Comes before the test for an empty list; otherwise a panel still waiting would claim that
    // there are no events.
    if (_cargando) return texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Preguntando…", 18, Estilo::TEXTO_SUAVE, true);
    const int total = static_cast<int>(_eventos.tam());
    if (total == 0) return texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "No hay eventos", 18, Estilo::TEXTO_SUAVE, true);
    const float alto = ALTO_FILA * e;
    // At least one row, even in an area lower than a row. At scale 1, a height of 560 over rows of
    // 124 gives 4.
    const int caben = std::max(1, static_cast<int>(r.alto / alto));
    flechas(r, total, caben);
    const float ancho = total > caben ? r.ancho - 44 * e : r.ancho;
    // Read once for the whole drawing, so that all rows count down from the same instant.
    const std::int64_t ahora = ahora_srv();
    for (int i = 0; i < caben && _desde + i < total; i++) {
        const Rect q{r.x, r.y + static_cast<float>(i) * alto, ancho, alto - 8 * e};
        _fila(q, _eventos.en(static_cast<std::size_t>(_desde + i)), ahora);
    }
}

void Heraldo::_fila(const Rect& q, const Valor& ev, std::int64_t ahora) {
    const float e = _escala;
    const std::string code = ev.texto("code");
    const bool corre = en_curso(ev);
    caja(q, corre);
    // The speaker badge: a disc with a small loudspeaker.
    const glm::vec2 c{q.x + 26 * e, q.y + 26 * e};
    const float radio = 16 * e;
    // Without a canvas only the badge is skipped; the touch areas and buttons below are still
    // registered.
    if (_lienzo) {
        _lienzo->disco(c, radio, {0.24f, 0.34f, 0.52f});
        _lienzo->circulo(c, radio, {0.9f, 0.8f, 0.55f, 0.8f}, 1.5f * e);
        const std::array<glm::vec2, 6> cuerpo = {{{c.x - 8 * e, c.y - 3 * e},
                                                  {c.x - 4 * e, c.y - 3 * e},
                                                  {c.x + 2 * e, c.y - 8 * e},
                                                  {c.x + 2 * e, c.y + 8 * e},
                                                  {c.x - 4 * e, c.y + 3 * e},
                                                  {c.x - 8 * e, c.y + 3 * e}}};
        _lienzo->poligono(cuerpo, Estilo::TEXTO);
        _lienzo->arco(c, 6.5f * e, -0.8f, 0.8f, 8, Estilo::TEXTO, 1.5f * e);
        _lienzo->arco(c, 10.0f * e, -0.8f, 0.8f, 8, Estilo::TEXTO, 1.5f * e);
    }
    // The touch area is a square wider than the disc, for fingers: at scale 1 the radius of 16
    // becomes 22.4, a side of 44.8.
    const float toque = radio * 1.4f;
    zona({c.x - toque, c.y - toque, 2 * toque, 2 * toque}, "escuchar", code);

    const std::string nombre = _t("ev." + code, {}, Mapas::legible(code));
    texto({q.x + 52 * e, q.y + 32 * e}, nombre, 19, corre ? ORO : Estilo::TEXTO, false, q.ancho * 0.5f);

    const std::string tiempo = linea_tiempo(ev, ahora);
    // Measured at the scaled size of the 14 used to write it. The two must change together or the
    // text loses its right alignment.
    const int tt = static_cast<int>(14 * e);
    const float wt = motor::medir_texto(*_fuente, tiempo, tt);
    texto({q.derecha() - 14 * e - wt, q.y + 28 * e}, tiempo, 14, corre ? Estilo::CURA : Estilo::TEXTO_SUAVE);

    if (avisos_disp) {
        // Looked up with find so that drawing adds no entries to the owner's map; a missing code
        // reads as off.
        const auto it = avisar.find(code);
        const bool si = it != avisar.end() && it->second;
        boton({q.derecha() - 150 * e, q.y + 38 * e, 138 * e, 30 * e}, si ? "✔ Te aviso" : "Avisarme", "avisar",
              si ? Color{0.22f, 0.55f, 0.3f} : Color{0.26f, 0.28f, 0.36f}, code, 13);
    }

    const bool entrable = es_entrable(ev);
    // Keeps the description clear of the buttons at the right; the enter button, the wider one,
    // decides when both are there. In a row of 740 at scale 1 the text gets 508 with an enter
    // button, 548 with only the notice toggle and 708 with neither.
    const float libre = entrable ? ANCHO_ENTRAR * e : avisos_disp ? 160 * e : 0;
    const float ancho_texto = q.ancho - 32 * e - libre;
    parrafo(q.x + 16 * e, q.y + 44 * e, ancho_texto, _t("ev." + code + ".d", variables(ev)), 13.5f,
            Estilo::TEXTO_SUAVE);
    if (corre) _ultima_linea(q, ev, ancho_texto);

    if (entrable) {
        bool activo = false;
        const std::string t = texto_entrar(ev, &activo);
        const Rect b{q.derecha() - (ANCHO_ENTRAR + 10) * e, q.abajo() - 48 * e, ANCHO_ENTRAR * e, 40 * e};
        // A button that can't act is still drawn with its label, but grey and with an empty action
        // name, which matches no case in _accion.
        const bool actua = activo && !_entrando;
        boton(b, t, actua ? "entrar" : "", actua ? Color{0.2f, 0.55f, 0.28f} : Estilo::GRIS_APAGADO, code, 14);
    }
}

// The leaders and the lucky maps of a running event, on the row's last line (both: one line joined by " · ").
void Heraldo::_ultima_linea(const Rect& q, const Valor& ev, float ancho) {
    const float e = _escala;
    std::vector<std::string> lideres;
    const Valor top = ev.lista("top");
    // Takes the first three as they come, without sorting: the ranking is the order of the answer.
    for (std::size_t i = 0; i < top.tam() && i < 3; i++) {
        const Valor p = top.en(i);
        lideres.push_back(motor::fmt("%d. %s (%d)", static_cast<int>(i + 1), p.texto("n").c_str(), p.ent("s")));
    }
    std::vector<std::string> suerte;
    const Valor lucky = ev.lista("lucky");
    for (std::size_t i = 0; i < lucky.tam(); i++) {
        const Valor l = lucky.en(i);
        const std::string id = l.texto("map");
        const Mapas::Fila* f = Mapas::fila(id);
        suerte.push_back((f ? std::string(f->nombre) : id) + ": " + l.obtener("n").como_texto());
    }
    // Leaders are parted by two spaces and maps by " · ". If one group is empty, the outer join
    // drops its separator too.
    const std::string linea = unir({unir(lideres, "  "), unir(suerte, " · ")}, " · ");
    if (!linea.empty()) texto({q.x + 16 * e, q.abajo() - 14 * e}, linea, 14, ORO, false, ancho);
}

void Heraldo::_accion(const std::string& accion, const Valor& dato) {
    const std::string code = dato.como_texto();
    if (accion == "entrar") {
        if (_entrando) return;
        // Raised before the signal goes out. A listener that answers at once calls entrada_lista
        // from inside emitir, and raising the flag afterwards would undo that and leave the
        // buttons inert.
        _entrando = true;
        redibujar();
        entrar_pedido.emitir(code);
    } else if (accion == "escuchar") {
        escuchar_pedido.emitir(code);
    } else if (accion == "avisar") {
        // Indexing creates a missing entry as false, so the first tap on an event turns its notice
        // on.
        const bool si = !avisar[code];
        avisar[code] = si;
        avisar_pedido.emitir(code, si);
        redibujar();
    }
}

}  // namespace velmora
