/*
 * Draws the shrine panel from the last answer kept in _info and turns a press on a blessing button
 * into one bendecir_pedido signal. The owner calls abrir_con first, which shows a waiting text,
 * then poner with the answer, which stamps its arrival in _llego so that queda can count down
 * locally. Drawing runs through _cuerpo, and the static corta and larga decide from the record and
 * the seconds left what the buttons read and whether they act. _pidiendo bars a second request
 * until pedido_listo or a new abrir_con clears it.
 */
#include "ui/pantallas/santuario.h"

#include <algorithm>
#include <string_view>

#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "ui/marco/iconos3d.h"

namespace velmora {

using motor::Valor;

namespace {

constexpr motor::Color VERDE{0.22f, 0.52f, 0.3f};
constexpr motor::Color DORADO{0.62f, 0.46f, 0.16f};
constexpr motor::Color ORO_FIESTA{1.0f, 0.84f, 0.4f};

// A figure of the answer, held where the client's sums cannot overflow.
std::int64_t cifra(const Valor& d, std::string_view k, std::int64_t def = 0) {
    // With both ends at 10^15, sums of two figures and the seconds-to-milliseconds product in
    // larga stay far inside 64 bits, whose limit is about 9.2 × 10^18.
    constexpr std::int64_t TOPE = 1'000'000'000'000'000;
    return std::clamp(d.entero(k, def), -TOPE, TOPE);
}

struct Precio {
    std::int64_t pct, ms, cost;
};

// An answer without these keys reads as 12 %, 300000 ms (5 minutes) and cost 0, which corta shows
// as free.
Precio corta_de(const Valor& info) {
    return {cifra(info, "pct", 12), cifra(info, "ms", 300000), cifra(info, "cost")};
}

Precio larga_de(const Valor& info) {
    const Valor l = info.dic("largo");
    return {cifra(l, "pct"), cifra(l, "ms", Santuario::LARGO_MS), cifra(l, "cost")};
}

int minutos(std::int64_t ms) { return static_cast<int>(ms / 60000); }

}  // namespace

Santuario::Santuario() : Pantalla("Santuario") {
    titulo = "Santuario";
    ancho_base = 640;
    alto_base = 480;
    con_reloj = true;
}

std::int64_t Santuario::_reloj() const { return reloj ? reloj() : Pantalla::ahora(); }

// Without a text table the key itself comes back and vars go unused, so the panel still draws.
std::string Santuario::_t(const std::string& clave, const Valor& vars) const {
    const Textos* t = textos ? textos : Textos::uno();
    return t ? t->t(clave, vars) : clave;
}

// The flags change before abrir(), so the first drawing already shows the waiting text and not the
// figures of an earlier visit, which stay in _info until poner replaces them.
void Santuario::abrir_con(const std::string& codigo_npc) {
    npc = codigo_npc;
    _cargando = true;
    _pidiendo = false;
    abrir();
}

// Anything but a record becomes an empty one, so later reads fall back to their defaults.
// _pidiendo is left alone: the owner must also call pedido_listo to free the buttons.
void Santuario::poner(const Valor& d) {
    _info = d.es_dic() ? d : Valor::nuevo_dic();
    _llego = _reloj();
    _cargando = false;
    redibujar();
}

void Santuario::pedido_listo() {
    _pidiendo = false;
    redibujar();
}

// `left` is in milliseconds and the clock in seconds: left = 90500 gives 90 on arrival and 70
// twenty seconds later. It stops at zero.
std::int64_t Santuario::queda() const {
    return std::max<std::int64_t>(0, cifra(_info, "left") / 1000 - (_reloj() - _llego));
}

bool Santuario::con_larga(const Valor& info) {
    const Valor l = info.obtener("largo");
    return l.es_dic() && !l.vacio();
}

Santuario::Oferta Santuario::corta(const Valor& info, std::int64_t queda) {
    const Precio p = corta_de(info);
    const std::int64_t zen = cifra(info, "zen");
    // A running blessing blocks the short one only if it is at least as strong: with pct 12, have
    // = 12 is refused, while have = 8 goes on to the price check.
    if (queda > 0 && cifra(info, "have") >= p.pct) return {"Ya estás bendecido", false};
    if (p.cost > 0 && p.cost > zen) return {"Te falta zen", false};
    const std::string precio = p.cost <= 0 ? std::string("gratis") : Textos::miles(p.cost) + " zen";
    return {motor::fmt("Corta · %d min · %s", minutos(p.ms), precio.c_str()), true};
}

Santuario::Oferta Santuario::larga(const Valor& info, std::int64_t queda) {
    const Precio p = larga_de(info);
    // The long one can be renewed once more than a minute of its length has gone, or over a weaker
    // blessing. With 1800000 ms, 1740 seconds left is refused and 1739 is allowed.
    const bool puede = queda * 1000 < p.ms - 60000 || cifra(info, "have") < p.pct;
    if (!puede) return {"Ya estás bendecido", false};
    if (p.cost > cifra(info, "zen")) return {"Larga · te falta zen", false};
    return {motor::fmt("Larga · %d min · %s zen", minutos(p.ms), Textos::miles(p.cost).c_str()), true};
}

// ------------------------------------------------------------------ drawing

void Santuario::_cuerpo(const Rect& r) {
    if (_cargando) return texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Preguntando…", 18, Estilo::TEXTO_SUAVE, true);
    const std::int64_t ahora = _reloj();
    _cabeza(r);
    _fiesta(r, ahora);
    _botones(r, queda());
}

// The icon, the description and the price line.
void Santuario::_cabeza(const Rect& r) {
    const float e = _escala;
    if (_lienzo) Iconos3D::dibujar(*_lienzo, Iconos3D::textura("poder_holy"), {r.x + 48 * e, r.y + 48 * e}, 48 * e);
    const Precio p = corta_de(_info);
    const float x = r.x + 112 * e, ancho = r.ancho - 112 * e;
    float y = parrafo(x, r.y + 6 * e, ancho, _t("bless.what", Valor::de({{"p", p.pct}, {"m", minutos(p.ms)}})), 17);
    y += 4 * e;
    if (p.cost <= 0) {
        parrafo(x, y, ancho, _t("bless.free", Valor::de({{"n", cifra(_info, "free", 20)}})), 15, Estilo::CURA);
    } else {
        const std::string linea = _t("bless.cost", Valor::de({{"z", Textos::miles(p.cost)}})) + "  ·  tenés " +
                                  Textos::miles(cifra(_info, "zen"));
        parrafo(x, y, ancho, linea, 15, Estilo::TEXTO_SUAVE);
    }
}

// The festival of blessings, running or coming.
void Santuario::_fiesta(const Rect& r, std::int64_t ahora) {
    const Valor ev = _info.obtener("ev");
    if (!ev.es_dic() || ev.vacio()) return;
    const float e = _escala;
    const std::int64_t pct = cifra(ev, "pct"), min = cifra(ev, "min");
    const float y = r.y + 128 * e;
    if (ev.entero("active", 0) > 0) {
        const Rect q{r.x, y, r.ancho, 58 * e};
        caja(q, true);
        // The saturating subtraction keeps a far-off or missing date from overflowing. `end` and
        // `next` are compared with the panel's clock in Unix seconds.
        const std::string t = Textos::duracion(motor::restar_sat(cifra(ev, "end"), ahora));
        parrafo(q.x + 14 * e, q.y + 12 * e, q.ancho - 28 * e,
                _t("bless.ev_on", Valor::de({{"p", pct}, {"m", min}, {"t", t}})), 15, ORO_FIESTA);
        return;
    }
    const std::int64_t prox = cifra(ev, "next");
    const Valor vars = Valor::de(
        {{"h", Textos::hora(prox)}, {"t", Textos::duracion(motor::restar_sat(prox, ahora))}, {"p", pct}, {"m", min}});
    parrafo(r.x, y + 10 * e, r.ancho, _t("bless.ev_next", vars), 14, Estilo::TEXTO_SUAVE);
}

// The line over the buttons and the two buttons.
void Santuario::_botones(const Rect& r, std::int64_t queda) {
    const float e = _escala;
    const float alto = 50 * e, y = r.abajo() - alto;
    // Without a long offer, the hint and the right button are left out, and the short button keeps
    // its half of the width.
    const bool larga_hay = con_larga(_info);
    if (queda > 0)
        texto({r.x + r.ancho / 2, y - 46 * e}, _t("bless.active", Valor::de({{"t", Textos::duracion(queda)}})), 16,
              Estilo::CURA, true, r.ancho);
    else if (larga_hay)
        texto({r.x + r.ancho / 2, y - 46 * e}, PISTA, 13, Estilo::TEXTO_SUAVE, true, r.ancho);

    const float medio = (r.ancho - 12 * e) / 2;
    const Rect izq{r.x, y, medio, alto};
    if (queda > 0 && cifra(_info, "have") < corta_de(_info).pct)
        texto({izq.x + izq.ancho / 2, y - 10 * e}, _t("bless.upgrade"), 13, Estilo::ORO, true, izq.ancho);
    const Oferta c = corta(_info, queda);
    // An empty action name leaves the button drawn but inert, since _accion ignores anything
    // except "corta" and "larga".
    const bool c_va = c.activo && !_pidiendo;
    boton(izq, c.texto, c_va ? "corta" : "", VERDE, {}, 15);
    if (!larga_hay) return;
    const Oferta l = larga(_info, queda);
    const bool l_va = l.activo && !_pidiendo;
    boton({r.x + medio + 12 * e, y, medio, alto}, l.texto, l_va ? "larga" : "", DORADO, {}, 15);
}

void Santuario::_accion(const std::string& accion, const Valor&) {
    if (_pidiendo || (accion != "corta" && accion != "larga")) return;
    // Set before the signal goes out, so an owner that calls pedido_listo from inside the handler
    // still leaves the buttons free afterwards.
    _pidiendo = true;
    redibujar();
    bendecir_pedido.emitir(accion == "larga" ? std::string("largo") : std::string());
}

}  // namespace velmora
