/*
 * Shows a player's mount and the mounts that can be crafted, and turns presses into named
 * requests. The owner opens it with abrir_con and later hands in the state with poner, or an error
 * with fallo; drawing reads everything from `info`. _cuerpo splits the panel between _mia, which
 * goes on to _evolucion, and _tipos, which draws each _tipo. Buttons return through _accion, and
 * crafting and evolving pass through _enviar, which blocks a second request until poner, fallo or
 * a new opening clears the wait. Costs are checked here just to colour texts and enable buttons.
 */
#include "ui/pantallas/maestro_monturas.h"

#include <algorithm>
#include <cmath>

#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/iconos.h"
#include "world/actores/montura.h"

namespace velmora {

using motor::Valor;

namespace {

const Pantalla::Color VERDE{0.2f, 0.55f, 0.28f};
const Pantalla::Color AZUL{0.26f, 0.42f, 0.72f};
const Pantalla::Color ROJO{0.92f, 0.4f, 0.36f};
const Pantalla::Color NARANJA{1.0f, 0.45f, 0.25f};
const Pantalla::Color ORO{1.0f, 0.84f, 0.4f};

// Each key and value of a record, in its order (nothing for another value).
template <class F>
void cada(const Valor& r, F f) {
    if (const motor::Dic* d = r.como_dic())
        for (const auto& [k, v] : *d) f(k, v);
}

// Short names for the cost line of a type, where space is tight; other codes, such as "zen", are
// shown as they are.
std::string corto(std::string_view c) {
    if (c == "mt_silla") return "silla";
    if (c == "mt_alma") return "almas";
    return std::string(c);
}

std::string cantidad(const std::string& codigo, std::int64_t n) {
    return codigo == "zen" ? Textos::miles(n) : std::to_string(n);
}

}  // namespace

MaestroMonturas::MaestroMonturas() : Pantalla("MaestroMonturas") {
    titulo = "Maestro de monturas";
    ancho_base = 980;
    alto_base = 680;
}

// An unknown key is returned as it came, so a bonus without a translation still shows. The view
// then points into the caller's string.
std::string_view MaestroMonturas::que_da(std::string_view k) {
    if (k == "hp") return "vida";
    if (k == "dmg") return "daño";
    if (k == "def") return "defensa";
    return k;
}

std::string_view MaestroMonturas::nombre(std::string_view m) {
    if (m == "mt_silla") return "Silla de montar";
    if (m == "mt_alma") return "Almas de montura";
    if (m == "jw_soul") return "Joyas de alma";
    if (m == "jw_chaos") return "Joyas del caos";
    if (m == "zen") return "zen";
    return m;
}

std::string_view MaestroMonturas::etapa(int n) {
    static constexpr std::string_view ETAPAS[] = {"Etapa 0", "Etapa 1 · despierta", "Etapa 2 · runas",
                                                  "Etapa 3 · alada"};
    // Out-of-range stages are pulled to the nearest valid one, so 5 reads as stage 3 and the index
    // never leaves the table.
    return ETAPAS[std::clamp(n, 0, 3)];
}

int MaestroMonturas::mas_rapido(double vel) {
    // Must come before the lower bound: max(0.3, NaN) gives 0.3, so a NaN would read as the top
    // gain of 233 instead of 0.
    if (!std::isfinite(vel)) vel = 1.0;
    // Turns a time factor into a speed gain: 0.5 takes half the time, so it gives 100 percent. The
    // bound of 0.3 avoids a division by zero and caps the result at 233.
    const double g = (1.0 / std::max(0.3, vel) - 1.0) * 100.0;
    return std::min(233, static_cast<int>(std::lround(g)));
}

std::string MaestroMonturas::da_texto(const Valor& da, double vel) {
    std::string r = motor::fmt("+%d%% velocidad", mas_rapido(vel));
    // Bonuses follow the record's own order, after the speed. A value that is not a record adds
    // nothing and leaves the speed alone.
    cada(da, [&r](const std::string& k, const Valor& v) {
        r += motor::fmt(", +%d%% %s", v.a_int(), std::string(que_da(k)).c_str());
    });
    return r;
}

// Puts the panel in its loading state but asks for nothing itself. `info` may still hold the
// answer of an earlier opening; _cuerpo does not show it while `_cargando` is set.
void MaestroMonturas::abrir_con(const std::string& codigo_npc) {
    npc = codigo_npc;
    _cargando = true;
    _sin_estado = false;
    _esperando = false;
    abrir();
}

void MaestroMonturas::poner(const Valor& d) {
    // Something other than a record becomes an empty one, so the lookups while drawing fall back
    // to their defaults.
    info = d.es_dic() ? d : Valor::nuevo_dic();
    _cargando = false;
    _sin_estado = false;
    _esperando = false;
    redibujar();
}

void MaestroMonturas::fallo(const std::string& t) {
    _esperando = false;
    // `_cargando` has to be read before it is cleared: only a failure while the first answer is
    // pending leaves the panel without a state. A later failure keeps `info` on show.
    if (_cargando) _sin_estado = true;
    _cargando = false;
    decir(t);
}

// A material missing from "tengo" counts as 0 held.
std::int64_t MaestroMonturas::_tengo(const std::string& c) const { return info.dic("tengo").entero(c, 0); }

// "matar" and "nivel" are conditions of the riding mission, not materials, so they are left out.
// Holding exactly the amount asked is enough, and an empty record lacks nothing.
bool MaestroMonturas::falta(const Valor& pide) const {
    bool r = false;
    cada(pide, [&](const std::string& k, const Valor& v) {
        if (k != "matar" && k != "nivel" && v.a_entero() > _tengo(k)) r = true;
    });
    return r;
}

// Looks the code up among the craftable types; a mount not listed there shows its code.
std::string MaestroMonturas::_nombre_tipo(const std::string& code) const {
    const Valor tipos = info.lista("tipos");
    for (std::size_t i = 0; i < tipos.tam(); i++)
        if (tipos.en(i).texto("code") == code) return tipos.en(i).texto("name", code);
    return code;
}

void MaestroMonturas::_enviar(const std::string& accion, Valor datos) {
    if (_esperando) return;
    // Set before the signal goes out, so an owner that answers at once by calling poner or fallo
    // from its handler really ends the wait. Set afterwards, the flag would stay on and block the
    // buttons.
    _esperando = true;
    redibujar();
    pedido.emitir(accion, datos);
}

// ------------------------------------------------------------------ drawing

void MaestroMonturas::_cuerpo(const Rect& r) {
    const float e = _escala;
    if (_cargando) return texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Preguntando…", 18, Estilo::TEXTO_SUAVE, true);
    float y = parrafo(r.x, r.y + 4 * e, r.ancho,
                      "Las monturas corren más, te dan vida, daño o defensa y tienen un golpe propio. Se arman con "
                      "Sillas de montar y Almas de montura (en la tienda de gemas) y se equipan en el hueco de "
                      "montura de la bolsa.",
                      13.5f, Estilo::TEXTO_SUAVE);
    if (_sin_estado) return;
    // The defaults of 0 and 1 make an empty state count as not evolved enough. This only adds a
    // warning and moves the rest down; both halves are still drawn.
    if (info.entero("evo_pj", 0) < info.entero("evo_min", 1)) {
        texto({r.x, y + 14 * e},
              motor::fmt("Tu personaje necesita la evolución %d para montar.", info.ent("evo_min", 1)), 15, NARANJA);
        y += 24 * e;
    }
    y += 6 * e;
    // The left column takes 44 percent of the width, and the types get the rest after a gap of 14
    // scaled units.
    const float izq = r.ancho * 0.44f;
    _mia({r.x, y, izq, r.abajo() - y});
    _tipos({r.x + izq + 14 * e, y, r.ancho - izq - 14 * e, r.abajo() - y});
}

void MaestroMonturas::_mia(const Rect& q) {
    const float e = _escala;
    caja(q, true);
    const float x = q.x + 14 * e, ancho = q.ancho - 28 * e;
    const Valor mia = info.obtener("mia");
    // No mount worn: the column offers the shop instead, and nothing below runs without a record.
    if (!mia.es_dic()) {
        texto({x, q.y + 30 * e}, "No tenés una montura puesta", 18);
        parrafo(x, q.y + 44 * e, ancho,
                "Armá una de la lista y equipala en el hueco de montura de tu bolsa. Después volvé acá para "
                "montarla y evolucionarla.",
                14, Estilo::TEXTO_SUAVE);
        boton({x, q.abajo() - 56 * e, ancho, 44 * e}, "Comprar sillas y almas", "tienda", AZUL);
        return;
    }
    const std::string code = mia.texto("code");
    if (_lienzo)
        Iconos::dibujar_objeto(*_lienzo, Valor::de({{"code", code}, {"icon", "mount"}}),
                               {x, q.y + 12 * e, 64 * e, 64 * e}, Estilo::TEXTO);
    // Clamped because the stage is also the number of filled stars out of three.
    const int et = std::clamp(mia.ent("etapa", 0), 0, 3);
    std::string estrellas;
    for (int i = 0; i < 3; i++) estrellas += i < et ? "★" : "☆";
    const float tx = x + 74 * e;
    texto({tx, q.y + 30 * e}, _nombre_tipo(code), 18, Estilo::TEXTO, false, ancho - 74 * e);
    texto({tx, q.y + 52 * e}, estrellas + "  " + std::string(etapa(et)), 14, ORO);
    texto({tx, q.y + 72 * e}, da_texto(mia.obtener("da"), mia.real("vel", 1.0)), 13, Estilo::CURA, false,
          ancho - 74 * e);
    const bool montado = mia.entero("montado", 0) == 1;
    // The last argument is the state being asked for, not the current one: 0 to get off, 1 to
    // ride. _accion sends it on as "on".
    boton({x, q.y + 86 * e, ancho, 40 * e}, montado ? "Bajarse" : "Montar", "montar", montado ? AZUL : VERDE,
          montado ? 0 : 1);
    const Valor evo = info.obtener("evo");
    // No "evo" record means there is no next stage, so the mission and its button are skipped.
    if (!evo.es_dic()) {
        parrafo(x, q.y + 140 * e, ancho, "Tu montura ya está en su última etapa.", 14, Estilo::TEXTO_SUAVE);
        return;
    }
    _evolucion(q, q.y + 140 * e, evo);
}

// Writes downward from `y`, moving it past each block, and returns where the text ended. The
// button ignores `y` and is fixed to the bottom of `q`.
float MaestroMonturas::_evolucion(const Rect& q, float y, const Valor& evo) {
    const float e = _escala;
    const float x = q.x + 14 * e, ancho = q.ancho - 28 * e;
    const Valor pide = evo.dic("pide");
    texto({x, y + 14 * e}, motor::fmt("Evolucionar a la etapa %d", evo.ent("a", 1)), 16, ORO);
    y += 22 * e;
    y = parrafo(x, y, ancho,
                motor::fmt("Montado, vencé %d monstruos de nivel %d o más", pide.ent("matar", 0), pide.ent("nivel", 0)),
                13.5f);
    // A "mision" record exists once the mission has been accepted; its presence decides between
    // the progress bar with delivery and the button to accept.
    const Valor mision = evo.obtener("mision");
    const bool en_mision = mision.es_dic();
    const int k = en_mision ? mision.ent("k", 0) : 0;
    // At least 1, because the bar divides by it.
    const int n = en_mision ? std::max(1, mision.ent("n", 1)) : 1;
    if (en_mision) {
        const Rect b{x, y, ancho, 20 * e};
        if (_lienzo)
            Estilo::barra(*_lienzo, b, std::clamp(static_cast<float>(k) / n, 0.0f, 1.0f), ORO, Estilo::EXP_FONDO);
        texto({x + ancho / 2, y + 15 * e}, motor::fmt("%d / %d", k, n), 12, Estilo::TEXTO, true);
        y += 28 * e;
    }
    texto({x, y + 12 * e}, "Y entregá:", 14, Estilo::TEXTO_SUAVE);
    y += 18 * e;
    const Valor entregar = pide.dic("entregar");
    cada(entregar, [&](const std::string& c, const Valor& v) {
        // The same two keys that falta skips, so the lines listed match what enables the delivery
        // button.
        if (c == "matar" || c == "nivel") return;
        const std::int64_t cuanto = v.a_entero(), hay = _tengo(c);
        texto({x + 8 * e, y + 12 * e},
              cantidad(c, cuanto) + " " + std::string(nombre(c)) + "  (tenés " + cantidad(c, hay) + ")", 13,
              hay >= cuanto ? Estilo::CURA : ROJO, false, ancho - 8 * e);
        y += 18 * e;
    });
    const Rect pie{x, q.abajo() - 56 * e, ancho, 44 * e};
    if (!en_mision) {
        texto({x, pie.y - 8 * e}, "Sólo cuentan los que vencés yendo montado", 12.5f, Estilo::TEXTO_SUAVE);
        // An empty action together with the grey colour marks a button that cannot be used now.
        boton(pie, "Aceptar la misión", _esperando ? "" : "mision", _esperando ? Estilo::GRIS_APAGADO : VERDE);
    } else {
        // Delivery needs the kill count reached, every material held and no request pending.
        const bool puede = k >= n && !falta(entregar) && !_esperando;
        boton(pie, "Entregar y evolucionar", puede ? "entregar" : "", puede ? VERDE : Estilo::GRIS_APAGADO);
    }
    return y;
}

void MaestroMonturas::_tipos(const Rect& q) {
    const float e = _escala;
    const Valor tipos = info.lista("tipos");
    const int total = static_cast<int>(tipos.tam());
    const float alto = ALTO_TIPO * e;
    // A row takes 104 scaled units, so a column 500 high at scale 1 shows 4 types. At least one is
    // shown however low the panel is.
    const int caben = std::max(1, static_cast<int>(q.alto / alto));
    flechas(q, total, caben);
    // `_desde` is the first type of the current page; the second condition ends a last page that
    // is not full. The 50 units at the right are kept free for the arrows.
    for (int i = 0; i < caben && _desde + i < total; i++)
        _tipo({q.x, q.y + static_cast<float>(i) * alto, q.ancho - 50 * e, alto - 8 * e},
              tipos.en(static_cast<std::size_t>(_desde + i)));
}

void MaestroMonturas::_tipo(const Rect& q, const Valor& t) {
    const float e = _escala;
    const std::string code = t.texto("code");
    const bool raro = t.entero("raro", 0) == 1;
    caja(q, raro);
    if (_lienzo)
        Iconos::dibujar_objeto(*_lienzo, Valor::de({{"code", code}, {"icon", "mount"}}),
                               {q.x + 8 * e, q.y + 10 * e, 60 * e, 60 * e}, Estilo::TEXTO);
    const float x = q.x + 76 * e, ancho = q.ancho - 76 * e - 120 * e;
    const Color color = raro ? Montura::color_de(code) : Estilo::TEXTO;
    texto({x, q.y + 24 * e}, t.texto("name", code) + (raro ? "  ★" : ""), 16, color, false, ancho);
    texto({x, q.y + 46 * e}, da_texto(t.obtener("da"), t.real("vel", 1.0)), 12.5f, Estilo::CURA, false, ancho);
    const Valor pide = t.dic("pide");
    std::string linea = "Pide: ";
    cada(pide, [&linea](const std::string& c, const Valor& v) {
        linea += cantidad(c, v.a_entero()) + " " + corto(c) + "  ";
    });
    const bool falta_algo = falta(pide);
    texto({x, q.y + 68 * e}, linea, 12.5f, falta_algo ? ROJO : Estilo::TEXTO_SUAVE, false, ancho);
    // Uses the same evolution test and defaults as the warning in _cuerpo, so no type can be
    // crafted while that warning shows.
    const bool puede = !falta_algo && info.entero("evo_pj", 0) >= info.entero("evo_min", 1) && !_esperando;
    // The type's code travels as the button's datum and comes back in _accion as the "code" of the
    // craft request.
    boton({q.derecha() - 112 * e, q.y + (q.alto - 40 * e) / 2, 104 * e, 40 * e}, "Armar", puede ? "armar" : "",
          puede ? VERDE : Estilo::GRIS_APAGADO, code);
}

// Maps button actions to request names. Crafting, accepting and delivering go through _enviar and
// so wait for an answer; riding and the shop are emitted directly, neither starting a wait nor
// being held back by one.
void MaestroMonturas::_accion(const std::string& accion, const Valor& dato) {
    if (accion == "armar") return _enviar("craft", Valor::de({{"code", dato.como_texto()}, {"npc", npc}}));
    if (accion == "montar") return pedido.emitir("ride", Valor::de({{"on", dato.a_int(1)}}));
    if (accion == "mision") return _enviar("evo_start", Valor::de({{"npc", npc}}));
    if (accion == "entregar") return _enviar("evo_finish", Valor::de({{"npc", npc}}));
    if (accion == "tienda") return pedido.emitir("tienda", Valor::nuevo_dic());
}

}  // namespace velmora
