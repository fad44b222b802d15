// The HUD's frame (canvases, scale, redraw policy, Bus signals), the own
// panel with its status chips, and the target panel.
#include "ui/hud/hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/bus.h"
#include "motor/base/cadenas.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/escena3d/camara3d.h"
#include "net/ses.h"
#include "ui/marco/estilo.h"
#include "world/entorno/camara_juego.h"

namespace velmora {
using motor::Color;
using motor::Lienzo;
using motor::Rect;

namespace {

// Each row holds the key used in `buffs`, the shown name, a printf format for the amount and the
// colour. A non-empty format must take exactly one int and write a percent sign as %%, since
// con_formato passes it straight to snprintf; an empty one means that no amount is shown.
constexpr Hud::Efecto TABLA_EFECTOS[] = {
    {"bless", "Bendición", "+%d%% daño, defensa y vida", {1.0f, 0.85f, 0.4f}},
    {"dmg", "Daño", "+%d%%", {1.0f, 0.55f, 0.4f}},
    {"def", "Defensa", "+%d%%", {0.55f, 0.75f, 1.0f}},
    {"hp", "Vida", "+%d%%", {0.45f, 0.95f, 0.55f}},
    {"absorb", "Escudo", "absorbe %d%%", {0.6f, 0.85f, 1.0f}},
    {"venom", "Arma envenenada", "+%d%% daño", {0.55f, 0.95f, 0.4f}},
    {"poison", "Envenenado", "", {0.6f, 0.95f, 0.3f}},
    {"chill", "Congelado", "", {0.55f, 0.85f, 1.0f}},
    {"burn", "Quemado", "", {1.0f, 0.55f, 0.15f}},
    {"antidote", "Antídoto", "", {0.45f, 0.85f, 0.5f}},
    {"hero", "Héroe", "", {1.0f, 0.8f, 0.3f}},
};

constexpr Color BUFF_SIN_FILA{0.85f, 0.85f, 0.9f};

// Replaces the opacity outright; the colour's former alpha is lost.
Color alfa(Color c, float a) {
    c.a = a;
    return c;
}

// A whole count of units not below v / unidad.
std::int64_t techo(double v, double unidad) { return static_cast<std::int64_t>(std::ceil(v / unidad)); }

// The view is copied into a string because snprintf needs a terminated format. With "+%d%%" and 15
// the result is "+15%"; text beyond 95 bytes is cut.
std::string con_formato(std::string_view formato, std::int64_t n) {
    char b[96];
    std::snprintf(b, sizeof b, std::string(formato).c_str(), static_cast<int>(n));
    return b;
}

}  // namespace

std::span<const Hud::Efecto> Hud::EFECTOS() { return TABLA_EFECTOS; }

const Hud::Efecto* Hud::efecto(std::string_view clave) {
    for (const Efecto& e : TABLA_EFECTOS)
        if (e.clave == clave) return &e;
    return nullptr;
}

bool Hud::con_hambre(const motor::Valor& yo) {
    const motor::Valor* com = yo.es_dic() ? yo.como_dic()->buscar("com") : nullptr;
    // Hunger needs `com` to hold an `ms` of exactly 0 while `safe` is 0. A missing `com` or `ms`
    // means not hungry, so a partial record raises no alarm.
    return com && com->es_dic() && com->tiene("ms") && com->entero("ms", -1) == 0 && yo.entero("safe", 0) == 0;
}

// ------------------------------------------------------------------ frame

Hud::Hud() : motor::Nodo("hud") {
    poner_proceso(true);
    _fuente = Estilo::fuente();
    // Two canvases split the cost: this one is redrawn when its contents change or a timer runs
    // out, the other on each step.
    _fijo = crear<motor::Capa>(ORDEN, "hud_fijo");
    _cuadro = crear<motor::Capa>(ORDEN, "hud_cuadro");
    _fijo->dibujo.conectar(this, [this](Lienzo& l) { _dibujar_fijo(l); });
    _cuadro->dibujo.conectar(this, [this](Lienzo& l) { _dibujar_cuadro(l); });
    // When no Bus exists yet, the HUD stays unconnected until conectar is called on it.
    if (Bus* bus = Bus::uno()) conectar(*bus);
}

Hud::~Hud() = default;

// The handlers store values and ask for no redraw themselves; for life, mana and experience the
// next paso notices the change through the signature.
void Hud::conectar(Bus& bus) {
    bus.vida_cambio.conectar(this, [this](int hp, int hm, int mp, int mm) { vida_cambio(hp, hm, mp, mm); });
    bus.exp_cambio.conectar(this, [this](std::int64_t e, std::int64_t n) { exp_cambio(e, n); });
    bus.objetivo_cambio.conectar(this, [this](int id) { objetivo_cambio(id); });
}

void Hud::vida_cambio(int hp, int hp_max, int mp, int mp_max) {
    // The floor of 1 prevents a division by zero before a maximum is known; 30 of 120 gives 0.25.
    _vida = static_cast<float>(hp) / static_cast<float>(std::max(1, hp_max));
    _mana = static_cast<float>(mp) / static_cast<float>(std::max(1, mp_max));
    // A heal shows no trail.
    if (_vida > _vida_suave) _vida_suave = _vida;
}

void Hud::exp_cambio(std::int64_t exp, std::int64_t necesita) {
    // Divided as doubles and narrowed afterwards, so large experience totals keep their precision
    // until the fraction is formed.
    _exp = static_cast<float>(static_cast<double>(exp) / static_cast<double>(std::max<std::int64_t>(1, necesita)));
}

Rect Hud::rect_propio() const {
    // Reads the canvas instead of _tam, so it can answer before the first draw; a canvas without a
    // height is taken as 720.
    const float alto = _cuadro->lienzo().tam().y > 0 ? _cuadro->lienzo().tam().y : 720.0f;
    // The scale formula must match the one in both draw methods, and the 288 by 86 size the one in
    // _propio. Otherwise the zone kept clear of signs drifts away from the panel.
    const float e = Estilo::escala_ui(1.2f * alto, 0.72f, 1.6f);
    const float m = Estilo::MARGEN * e;
    return {m, m, 288 * e, 86 * e};
}

const motor::Valor* Hud::_yo() const {
    // The callback comes before the session, and its answer is final even when it is null. Callers
    // must be ready for a null result.
    if (yo) return yo();
    const Ses* s = Ses::uno();
    return s ? &s->yo : nullptr;
}

std::int64_t Hud::_ahora() const { return reloj ? reloj() : motor::Reloj::ms(); }

const motor::Camara3D* Hud::_cam() const {
    // A live game camera decides the result even if it holds no 3D camera; camara3d serves only
    // when there is no game camera.
    if (CamaraJuego* c = camara.get()) return c->camara();
    return camara3d;
}

bool Hud::_proyectar(const motor::Camara3D& cam, glm::vec3 p, glm::vec2& out) const {
    // Points behind the camera are refused first, since projecting them would give a misleading
    // place on screen. `out` may be written even when the result is false, so use it only on true.
    if (cam.esta_detras(p)) return false;
    out = cam.proyectar(p, _tam);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool Hud::_sobre_propio(const Rect& caja) const { return !caja.interseccion(_zona_propia).vacio(); }

bool Hud::_sobre_controles(const Rect& caja) const {
    for (const Rect& z : _zonas)
        if (!caja.interseccion(z).vacio()) return true;
    return false;
}

Hud::Firma Hud::_firma() const {
    Firma f;
    f.vida = _vida;
    f.mana = _mana;
    f.exp = _exp;
    // Rounded to steps of 0.002 so that tiny movements of the trail do not redraw the panel:
    // 0.5013 becomes 0.502.
    f.suave = std::round(_vida_suave / 0.002f) * 0.002f;
    if (const motor::Valor* y = _yo()) {
        f.nivel = y->entero("level", 1);
        f.hp = y->entero("hp", 0);
        f.nombre = y->texto("name");
    }
    return f;
}

void Hud::paso(double dt) {
    _dt = dt;
    // The trail moves 0.55 of the bar per second, so a drop from full to 0.45 takes one second to
    // catch up. The max and min below stop it exactly at the real value.
    const float d = static_cast<float>(0.55 * dt);
    if (_vida_suave > _vida)
        _vida_suave = std::max(_vida, _vida_suave - d);
    else
        _vida_suave = std::min(_vida, _vida_suave + d);
    for (FloatingNumber& n : _numeros) {
        // A negative time marks a free slot; a number past DURA is put back to -1 and its slot can
        // be told apart from the live ones.
        if (n.t < 0) continue;
        n.t += dt;
        if (n.t > DURA) n.t = -1.0;
    }
    _cuadro->redibujar();
    _desde_fijo += dt;
    Firma f = _firma();
    // The timed redraw matters even when the signature is equal: the chips' countdowns and pulses
    // are not part of it and would otherwise stand still.
    if (!(f == _firma_fija) || _desde_fijo >= REDIBUJO_FIJO) {
        _firma_fija = std::move(f);
        _desde_fijo = 0.0;
        _fijo->redibujar();
    }
}

void Hud::_dibujar_fijo(Lienzo& l) {
    // Size and scale are set again at the start of each canvas's draw, because the helpers below
    // read them from the members.
    _tam = l.tam();
    _escala = Estilo::escala_ui(1.2f * _tam.y, 0.72f, 1.6f);
    ++_redibujos_fijo;
    const motor::Valor* y = _yo();
    // Without a character record nothing is drawn, so the panel stays absent until the data
    // arrives.
    if (!y || !y->es_dic() || y->vacio()) return;
    _propio(l, *y);
}

void Hud::_dibujar_cuadro(Lienzo& l) {
    _tam = l.tam();
    _escala = Estilo::escala_ui(1.2f * _tam.y, 0.72f, 1.6f);
    _banner(l);
    // Fetched before the world passes, so that _sobre_controles tests against this frame's zones.
    _zonas = zonas_controles ? zonas_controles() : std::vector<Rect>{};
    // The own panel and a row of its chips: no NPC sign or loot label over them.
    _zona_propia = rect_propio();
    // At scale 1 the 34 units hold the 6 unit gap and the 22 unit chip, with 6 to spare. Further
    // chip rows are not covered.
    _zona_propia.alto += 34 * _escala;
    const motor::Camara3D* cam = _cam();
    // Parts tied to a place in the world need a camera; the banner and the target panel are drawn
    // without one.
    if (cam) {
        _placas(l, *cam);
        _dibujar_gestos(l, *cam);
        _letreros(l, *cam);
        _carteles(l, *cam);
        // The hero's own harvest goes over the world's signs and labels.
        _recoleccion(l, *cam);
    }
    _blanco_panel(l);
    // Last, so the floating numbers lie over the target panel and the signs.
    if (cam) _numeros_dibujar(l, *cam);
}

// ------------------------------------------------------------------ own panel

void Hud::_caja(Lienzo& l, const Rect& r, bool vivo) const {
    l.rect(r.crecido(3), {0, 0, 0, 0.28f});
    l.rect(r, Estilo::FONDO_SOLIDO);
    l.rect_borde(r, vivo ? Estilo::BORDE_VIVO : Estilo::BORDE, 1.5f);
}

Color Hud::_color_vida(const motor::Valor& yo) const {
    Color c = Estilo::VIDA;
    // The first state that holds wins, in the order hunger, `ahogo`, `brn_on`, `chl_on`, `psn_on`.
    // A hungry and poisoned character therefore shows the hunger colour. With none of them the
    // plain colour returns at once, without the pulse.
    if (con_hambre(yo))
        c = {0.78f, 0.5f, 0.16f};
    else if (yo.entero("ahogo", 0) == 1)
        c = {0.25f, 0.78f, 1.0f};
    else if (yo.entero("brn_on", 0) == 1)
        c = {1.0f, 0.5f, 0.1f};
    else if (yo.entero("chl_on", 0) == 1)
        c = {0.45f, 0.7f, 1.0f};
    else if (yo.entero("psn_on", 0) == 1)
        c = {0.42f, 0.85f, 0.2f};
    else
        return c;
    const float t = static_cast<float>(_ahora());
    // Blends in up to 18% white; with the clock in milliseconds the absolute sine repeats about
    // every 942 ms.
    return c.mezcla({1, 1, 1, 1}, 0.18f * std::fabs(std::sin(t / 300.0f)));
}

void Hud::_propio(Lienzo& l, const motor::Valor& yo) {
    const float e = _escala;
    const motor::Fuente& f = *_fuente;
    // The same rectangle as rect_propio, worked out here from the current scale; change both
    // together.
    const Rect r{Estilo::MARGEN * e, Estilo::MARGEN * e, 288 * e, 86 * e};
    _caja(l, r, false);
    const int tn = static_cast<int>(17 * e);
    const glm::vec2 base{r.x + 14 * e, r.y + 22 * e};
    Estilo::texto(l, f, tn, base, yo.texto("name"), Estilo::TEXTO);
    const std::string nv = motor::fmt("Nv %d", static_cast<int>(yo.entero("level", 1)));
    const int tv = static_cast<int>(0.88f * 17 * e);
    // Measured first so that the level ends 14 units from the right edge however many digits it
    // has.
    Estilo::texto(l, f, tv, {r.derecha() - 14 * e - motor::medir_texto(f, nv, tv), base.y}, nv, Estilo::EXP);

    const float x = r.x + 14 * e, w = 288 * e - 28 * e, bh = Estilo::BARRA_ALTA * e;
    const Rect vida{x, r.y + 32 * e, w, bh};
    Estilo::barra(l, vida, _vida, _color_vida(yo), Estilo::VIDA_FONDO, _vida_suave);
    // The bars stack with gaps of 4 units: the mana bar is 0.78 of the life bar's height, which is
    // where the 1.78 in the next offset comes from.
    Estilo::barra(l, {x, r.y + 32 * e + bh + 4 * e, w, 0.78f * bh}, _mana, Estilo::MANA, Estilo::MANA_FONDO);
    Estilo::barra(l, {x, r.y + 32 * e + 1.78f * bh + 8 * e, w, 5 * e}, _exp, Estilo::EXP, Estilo::EXP_FONDO);

    // The figures come from the record, while the bar's fraction comes from vida_cambio, so the
    // two can differ until both sources are updated.
    const motor::Valor stats = yo.dic("stats");
    const std::string hp = motor::fmt("%lld / %lld", static_cast<long long>(yo.entero("hp", 0)),
                                      static_cast<long long>(std::max<std::int64_t>(1, stats.entero("max_hp", 1))));
    Estilo::texto(l, f, Estilo::letra(11, e), {vida.centro().x, r.y + 32 * e + bh - 3 * e}, hp, {1, 1, 1, 0.85f}, true);
    _chips(l, yo, {r.x, r.y + 86 * e + 6 * e});
}

// A chip at p (its top left); gives its width.
float Hud::_chip(Lienzo& l, glm::vec2 p, std::string_view txt, const Color& col, const Color& fondo,
                 bool comida) const {
    const float e = _escala;
    const int tam = Estilo::letra(12, e);
    const float wt = motor::medir_texto(*_fuente, txt, tam);
    // The food icon takes 14 more units of width, the same 14 by which the text start moves from 8
    // to 22.
    const float w = wt + (comida ? 30 : 16) * e, h = 22 * e;
    const Rect r{p.x, p.y, w, h};
    l.rect(r, fondo);
    l.rect_borde(r, col, std::max(1.0f, 1.5f * e));
    if (comida) {
        const glm::vec2 c{p.x + 11 * e, p.y + h / 2};
        // The icon takes its opacity from the text colour, so it pulses together with the chip.
        l.disco(c, 6 * e, {0.82f, 0.55f, 0.22f, col.a});
        l.disco(c - glm::vec2(1.5f * e), 3 * e, {1.0f, 0.82f, 0.48f, col.a});
    }
    Estilo::texto(l, *_fuente, tam, {p.x + (comida ? 22 : 8) * e, p.y + 11 * e + 0.36f * static_cast<float>(tam)}, txt,
                  col);
    return w;
}

void Hud::_chips(Lienzo& l, const motor::Valor& yo, glm::vec2 desde) {
    const float e = _escala;
    const float t = static_cast<float>(_ahora());
    // One cursor runs through all the chips, so an absent one leaves no hole. The drowning, food
    // and trial chips stay on the first row; only the buffs below can wrap.
    glm::vec2 p = desde;
    auto siguiente = [&](float w) { p.x += w + 6 * e; };

    if (yo.entero("ahogo", 0) == 1) {
        const Color c{0.45f, 0.85f, 1.0f, 0.55f + 0.45f * std::fabs(std::sin(t / 260.0f))};
        siguiente(_chip(l, p, "Te estás ahogando: poné el Pez burbuja", c, {0.02f, 0.08f, 0.14f, 0.85f}, false));
    }
    const motor::Valor com = yo.obtener("com");
    // A missing or negative `ms` shows no chip, 0 shows the hunger text, and a positive value
    // shows the time left.
    if (com.es_dic() && com.tiene("ms") && com.entero("ms", -1) >= 0) {
        const std::int64_t ms = com.entero("ms", -1);
        std::string txt;
        Color c;
        if (ms == 0) {
            txt = yo.entero("safe", 0) == 0 ? "¡Tenés hambre! Comé algo (botón de comida)"
                                            : "Hambre: comé antes de salir a cazar";
            c = {1.0f, 0.62f, 0.22f, 0.55f + 0.45f * std::fabs(std::sin(t / 220.0f))};
        } else {
            // Minutes are rounded up, so a fed character never reads 0 min: 61000 ms gives 2 min,
            // and 5400000 ms gives 90, shown as 1 h 30 min.
            const std::int64_t n = techo(static_cast<double>(ms), 60000.0);
            txt = "Alimentado · " +
                  (n >= 60 ? motor::fmt("%d h %02d min", static_cast<int>(n / 60), static_cast<int>(n % 60))
                           : motor::fmt("%d min", static_cast<int>(n)));
            if (const std::int64_t regen = com.entero("regen", 0); regen > 0)
                txt += motor::fmt(" · +%d %% vida", static_cast<int>(regen));
            // Under three minutes the chip turns amber and pulses as a warning.
            c = ms < 180000 ? Color{1.0f, 0.78f, 0.3f, 0.6f + 0.4f * std::fabs(std::sin(t / 300.0f))}
                            : Color{0.62f, 0.88f, 0.45f, 1.0f};
        }
        siguiente(_chip(l, p, txt, c, {0.1f, 0.07f, 0.03f, 0.85f}, true));
    }
    const std::int64_t pr = yo.entero("pr", 0);
    // The local time is noted only when the value changes, and the countdown runs from there
    // between updates. A value of 600 seen 5400 ms ago gives 600 - 5 = 595, shown as 9:55.
    if (pr != _pr_visto) {
        _pr_visto = pr;
        _pr_tick = _ahora();
    }
    if (pr > 0) {
        // Held at zero, so the chip shows 0:00 if the local count runs out while `pr` is still
        // positive.
        const std::int64_t q =
            std::max<std::int64_t>(0, motor::restar_sat(_pr_visto, motor::restar_sat(_ahora(), _pr_tick) / 1000));
        const std::string resto =
            q >= 3600 ? motor::fmt("%d h %02d min", static_cast<int>(q / 3600), static_cast<int>((q % 3600) / 60))
                      : motor::fmt("%d:%02d", static_cast<int>(q / 60), static_cast<int>(q % 60));
        siguiente(_chip(l, p, "A MODO DE PRUEBA · quedan " + resto, {1.0f, 0.55f, 0.88f, 1.0f},
                        {0.16f, 0.03f, 0.12f, 0.85f}, false));
    }

    const motor::Valor buffs = yo.obtener("buffs");
    const std::int64_t ahora = ahora_srv ? ahora_srv() : (Ses::uno() ? Ses::uno()->ahora_srv() : 0);
    // Buff ends are absolute server times, so without a server clock, marked by 0, no remaining
    // time can be worked out and none are listed.
    if (!buffs.es_dic() || buffs.vacio() || ahora == 0) return;
    const motor::Valor pct = yo.obtener("buffs_pct");
    const std::int64_t bendicion = buffs.entero("bless", 0);
    const float limite = desde.x + 1.6f * 288 * e;
    for (const auto& [clave, fin_v] : *buffs.como_dic()) {
        const std::int64_t fin = fin_v.a_entero(0);
        // A blessing's own row already speaks of damage, defence and life, so those three are
        // hidden when they end within 1500 ms of it. With `bless` ending at 100000, a `dmg` ending
        // at 100800 is skipped and one ending at 102000 gets its own chip. The difference becomes
        // a double before abs, since the smallest 64-bit integer has no positive counterpart.
        if (bendicion > 0 && (clave == "dmg" || clave == "def" || clave == "hp") &&
            std::abs(static_cast<double>(motor::restar_sat(fin, bendicion))) < 1500)
            continue;
        const std::int64_t resta = motor::restar_sat(fin, ahora);
        if (resta <= 0) continue;
        const Efecto* fila = efecto(clave);
        // A key without a row still gets a chip, with a name made from the key and the neutral
        // colour, so a new buff shows up before the table knows it.
        std::string txt = fila ? std::string(fila->nombre) : motor::en_palabras(clave);
        const std::int64_t por = pct.es_dic() ? pct.entero(clave, 0) : 0;
        if (fila && !fila->detalle.empty() && por > 0) txt += " " + con_formato(fila->detalle, por);
        // Rounded up, so the final moment reads 0:01 and not 0:00; 125000 ms gives 2:05.
        const std::int64_t s = techo(static_cast<double>(resta), 1000.0);
        txt += s < 3600 ? motor::fmt("  %d:%02d", static_cast<int>(s / 60), static_cast<int>(s % 60))
                        : motor::fmt("  %dh %02dm", static_cast<int>(s / 3600), static_cast<int>((s % 3600) / 60));
        const int tam = Estilo::letra(12, e);
        const float w = motor::medir_texto(*_fuente, txt, tam) + 16 * e;
        // Wraps at 1.6 panel widths from the start. The second test keeps a chip wider than the
        // limit on the row it begins, instead of leaving an empty row above it.
        if (p.x + w > limite && p.x > desde.x) {
            p.x = desde.x;
            p.y += 22 * e + 4 * e;
        }
        // During the last ten seconds the opacity swings between 0.55 and 1, carrying the
        // background and border with it.
        const float a = s <= 10 ? 0.55f + 0.45f * std::fabs(std::sin(t / 180.0f)) : 1.0f;
        const Color col = fila ? fila->color : BUFF_SIN_FILA;
        const Rect r{p.x, p.y, w, 22 * e};
        l.rect(r, {0.05f, 0.06f, 0.09f, 0.78f * a});
        l.rect_borde(r, alfa(col, 0.85f * a), std::max(1.0f, 1.5f * e));
        Estilo::texto(l, *_fuente, tam, {p.x + 8 * e, p.y + 11 * e + 0.36f * static_cast<float>(tam)}, txt,
                      alfa(col, a));
        siguiente(w);
    }
}

// ------------------------------------------------------------------ target panel

void Hud::_blanco_panel(Lienzo& l) {
    if (_blanco == 0 || !entidades) return;
    ActorHud a;
    // A target that is no longer in the table hides the panel but stays selected, so the panel
    // returns if the actor does.
    if (!entidades->datos(_blanco, a)) return;
    const float e = _escala;
    const Rect r{(_tam.x - 260 * e) / 2, Estilo::MARGEN * e, 260 * e, 54 * e};
    _caja(l, r, true);
    // Printed with an explicit length because the name is a view and need not end in a null
    // character.
    const std::string txt = motor::fmt("%.*s  Nv %d", static_cast<int>(a.nombre.size()), a.nombre.data(), a.nivel);
    Estilo::texto(l, *_fuente, static_cast<int>(16 * e), {r.centro().x, r.y + 21 * e}, txt, Estilo::TEXTO, true);
    // The bar is 260 less a 14 unit margin on each side, 232 in all. The life fraction comes from
    // the source unchecked, so it is clamped here to keep the fill inside the bar.
    Estilo::barra(l, {r.x + 14 * e, r.y + 28 * e, 232 * e, 13 * e}, std::clamp(a.hp, 0.0f, 1.0f), Estilo::ENEMIGO,
                  Estilo::VIDA_FONDO);
}

}  // namespace velmora
