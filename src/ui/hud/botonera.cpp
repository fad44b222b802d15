/*
 * Turns state tables keyed by button id into a drawn cluster, and touches on it into signals.
 * Setters write the tables and ask for a redraw when a value differs; drawing first places the
 * circles for the canvas size, then paints each visible button from the tables. Presses are tested
 * against those same circles, so nothing can be hit before a layout exists. The frame step runs
 * the cool-downs, kept as a fraction left plus a length in seconds, and repeats the attack while a
 * finger recorded by the press handler stays on it.
 */
#include "ui/hud/botonera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "core/audio.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"

namespace velmora {
using motor::Color;
using motor::Lienzo;

namespace {

struct Dibujo {
    std::string_view id, icono, rotulo;
};
// Looked up by id, so the order here is free. The three power slots take their drawn picture from
// their effect instead; an empty label draws no text.
constexpr Dibujo DIBUJOS[] = {
    {"atacar", "boton_atacar", ""},
    {"poder1", "boton_poder", ""},
    {"poder2", "boton_poder", ""},
    {"poder3", "boton_poder", ""},
    {"juntar", "boton_juntar", ""},
    {"bolsa", "boton_bolsa", ""},
    {"vida", "objeto_potion_hp", ""},
    {"mana", "objeto_potion_mp", ""},
    {"cura", "objeto_potion_antidote", ""},
    {"comida", "boton_comida", ""},
    {"auto", "boton_auto", "AUTO"},
    {"poderes", "boton_poder", "poderes"},
    {"montar", "boton_montar", "montar"},
    {"golpe_mt", "boton_golpe_mt", "embestir"},
    {"pk", "boton_pk", "PK"},
};

const Dibujo* dibujo_de(std::string_view id) {
    for (const Dibujo& d : DIBUJOS)
        if (d.id == id) return &d;
    return nullptr;
}

// The match is exact on purpose: "poderes" shares the prefix but opens a panel, so it gets 0 and
// keeps its picture from the table.
int ranura_de(std::string_view id) {
    if (id == "poder1") return 1;
    if (id == "poder2") return 2;
    if (id == "poder3") return 3;
    return 0;
}

}  // namespace

std::string_view Botonera::dibujo(std::string_view id) {
    const Dibujo* d = dibujo_de(id);
    return d ? d->icono : std::string_view{};
}

std::string_view Botonera::rotulo(std::string_view id) {
    const Dibujo* d = dibujo_de(id);
    return d ? d->rotulo : std::string_view{};
}

Botonera::Botonera() : motor::Capa(ORDEN, "botonera") {
    poner_proceso(true);
    _fuente = Estilo::fuente();
    // Every button gets an entry and starts enabled; the next lines take back those that need
    // something first, with the reason shown until a setter replaces it.
    for (std::string_view id : BOTONES) puede[std::string(id)] = true;
    puede["juntar"] = puede["montar"] = puede["golpe_mt"] = false;
    motivo["juntar"] = "nada cerca";
    motivo["montar"] = "evolución 1";
    oculto["montar"] = oculto["golpe_mt"] = true;
    for (const char* id : {"poder1", "poder2", "poder3", "golpe_mt"}) _frio[id] = 0.0;
    for (const char* id : {"poder1", "poder2", "poder3"}) _largo[id] = 1.0;
    _largo["golpe_mt"] = 10.0;
}

void Botonera::_sonar(const std::string& n, double v) {
    // A hook that is set replaces the game's audio entirely; with neither of them the sound is
    // skipped.
    if (sonar)
        sonar(n, v);
    else if (Audio* a = Audio::uno())
        a->sonar(n, v);
}

// ------------------------------------------------------------------ state

template <class T>
bool Botonera::_poner(TablaDe<T>& t, std::string_view id, const T& v) {
    // Lookup takes the view without building a string; a key is allocated only when the value is
    // written. An equal value returns early, so callers can repeat a state every frame at no
    // redraw cost, while a missing key counts as a change.
    auto it = t.find(id);
    if (it != t.end() && it->second == v) return false;
    t[std::string(id)] = v;
    redibujar();
    return true;
}

void Botonera::poner_puede(std::string_view id, bool v) { _poner(puede, id, v); }
void Botonera::poner_oculto(std::string_view id, bool v) { _poner(oculto, id, v); }
void Botonera::poner_prendido(std::string_view id, bool v) { _poner(prendido, id, v); }
void Botonera::poner_imagen(std::string_view id, TexturaPtr t) { _poner(imagen, id, t); }

void Botonera::poner_motivo(std::string_view id, std::string_view v) {
    // An empty reason removes the entry, and the redraw is asked for only if there was one to
    // remove.
    if (v.empty()) {
        if (auto it = motivo.find(id); it != motivo.end()) {
            motivo.erase(it);
            redibujar();
        }
        return;
    }
    _poner(motivo, id, std::string(v));
}

void Botonera::poner_cantidad(std::string_view id, std::optional<int> n) {
    // Zero is a real count and is drawn as "0"; only an absent value takes the number off the
    // button.
    if (n) {
        _poner(cantidad, id, *n);
    } else if (auto it = cantidad.find(id); it != cantidad.end()) {
        cantidad.erase(it);
        redibujar();
    }
}

bool Botonera::es_puede(std::string_view id) const {
    auto it = puede.find(id);
    // An id without an entry counts as enabled.
    return it == puede.end() || it->second;
}

void Botonera::actualizar(bool hay_objetivo, bool hay_botin) {
    // Flag and reason are set as a pair, so a button that becomes usable drops its old reason.
    poner_puede("atacar", hay_objetivo);
    poner_motivo("atacar", hay_objetivo ? "" : "sin objetivo");
    poner_puede("juntar", hay_botin);
    poner_motivo("juntar", hay_botin ? "" : "nada cerca");
}

void Botonera::enfriar_id(std::string_view id, double segundos) {
    // The 0.2 s floor also keeps the division in the frame step away from zero. The fraction
    // restarts at 1, whatever was left of an earlier cool-down.
    _largo[std::string(id)] = std::max(0.2, segundos);
    _frio[std::string(id)] = 1.0;
    redibujar();
}

void Botonera::enfriar_resto(int ranura, double fraccion) {
    // Sets only the part left; the slot's length stays. With a length of 4 s, a fraction of 0.5
    // leaves 2 s to run.
    if (ranura < 1 || ranura > 3) return;
    _frio["poder" + std::to_string(ranura)] = std::clamp(fraccion, 0.0, 1.0);
    redibujar();
}

double Botonera::frio(std::string_view id) const {
    auto it = _frio.find(id);
    return it == _frio.end() ? 0.0 : it->second;
}

double Botonera::largo_frio(std::string_view id) const {
    auto it = _largo.find(id);
    // One second for an unknown id, so dividing by the result stays valid.
    return it == _largo.end() ? 1.0 : it->second;
}

void Botonera::poner_poderes(const std::array<motor::Valor, 3>& poderes) {
    for (int i = 1; i <= 3; i++) {
        const motor::Valor& p = poderes[static_cast<std::size_t>(i - 1)];
        const std::string id = "poder" + std::to_string(i);
        std::string fx;
        bool ok = false;
        std::string por_que = "elegí";
        // A slot without data ends up disabled with "elegí" and no effect, which draws the common
        // power picture; its length and running cool-down are left alone.
        if (p.es_dic() && !p.vacio()) {
            // Milliseconds to seconds: 1500 gives 1.5, and 50 is raised to 0.2. The running
            // fraction is not touched, so a new length also stretches or shrinks the time left.
            _largo[id] = std::max(0.2, static_cast<double>(p.entero("cd", 1000)) / 1000.0);
            fx = p.texto("fx");
            ok = p.logico("ok", true);
            por_que = ok ? "" : p.texto("por_que");
        }
        _poner(puede, id, ok);
        poner_motivo(id, por_que);
        if (_efecto[static_cast<std::size_t>(i - 1)] != fx) {
            _efecto[static_cast<std::size_t>(i - 1)] = fx;
            redibujar();
        }
    }
}

void Botonera::poner(Tabla t, std::string_view clave, const motor::Valor& valor) {
    switch (t) {
        case Tabla::cantidad:
            // A value that is not a number removes the count.
            poner_cantidad(clave, valor.es_numero() ? std::optional<int>(valor.a_int()) : std::nullopt);
            break;
        case Tabla::puede:
            poner_puede(clave, valor.a_logico(true));
            break;
        case Tabla::motivo:
            poner_motivo(clave, valor.a_texto());
            break;
        case Tabla::prendido:
            poner_prendido(clave, valor.a_logico(false));
            break;
    }
}

// ------------------------------------------------------------------ layout

void Botonera::ajustar(glm::vec2 tam) {
    // The emptiness test lets the first call through even if the canvas has the same zero size the
    // member starts with.
    if (tam == _tam && !_circulos.empty()) return;
    _tam = tam;
    const float e = _escala = Estilo::escala_ui(tam.y, 0.55f, 1.35f);
    const float r = RADIO * e, rc = RADIO_CHICO * e, m = MARGEN * e, g = SEPARACION * e;
    _circulos.clear();
    // Everything is measured from the attack button's centre. On a canvas 1280 wide at scale 1,
    // its x is 1280 - 26 - 64 = 1190.
    const glm::vec2 A{tam.x - m - r, tam.y - m - r};
    _circulos["atacar"] = {A, r};
    const float paso = 2 * rc + g;
    // Gaps are kept between rims, not centres: at scale 1 the step is 2 * 47 + 12 = 106, so with
    // A.x at 1190 the slots lie at 1067, 961 and 855.
    const float x3 = A.x - r - g - rc;
    _circulos["poder3"] = {{x3, A.y}, rc};
    _circulos["poder2"] = {{x3 - paso, A.y}, rc};
    _circulos["poder1"] = {{x3 - 2 * paso, A.y}, rc};
    const float Y = A.y - r - g - rc;
    _circulos["juntar"] = {{A.x, Y}, rc};
    _circulos["bolsa"] = {{A.x, Y - paso}, rc};
    const float rk = 0.8f * rc;
    _circulos["pk"] = {{A.x, Y - paso - (rc + g + rk)}, rk};
    const float x1 = x3 - 2 * paso;
    _circulos["auto"] = {{x1, Y}, rc};
    // The four small buttons share the width of slots 2 and 3. At scale 1 that is 4 * 47 + 12 =
    // 200, the radius is 188 / 8 = 23.5, and four diameters plus three gaps of 4 fill the 200
    // exactly.
    const float inicio = x3 - paso - rc, span = 4 * rc + g, rs = (span - g) / 8;
    const char* chicos[4] = {"comida", "cura", "mana", "vida"};
    for (int i = 0; i < 4; i++)
        _circulos[chicos[i]] = {{inicio + rs + static_cast<float>(i) * (2 * rs + g / 3), Y + rc - rs}, rs};
    const float rp = 0.78f * rc;
    // Lowered by rc - rp so that its bottom edge lines up with the power slots despite the smaller
    // radius.
    _circulos["poderes"] = {{x1 - rc - g - rp, A.y + rc - rp}, rp};
    _circulos["montar"] = {{x1 - rc - g - rc, Y}, rc};
    _circulos["golpe_mt"] = {{x1 - rc - g - rc - paso, Y}, rc};
}

std::optional<motor::Rect> Botonera::rect(std::string_view id) const {
    auto it = _circulos.find(id);
    // Also the answer for any id before the first layout.
    if (it == _circulos.end()) return std::nullopt;
    const Circulo& k = it->second;
    return motor::Rect{k.c.x - k.r, k.c.y - k.r, 2 * k.r, 2 * k.r};
}

glm::vec2 Botonera::centro(std::string_view id) const {
    auto it = _circulos.find(id);
    return it == _circulos.end() ? glm::vec2(0.0f) : it->second.c;
}

float Botonera::radio(std::string_view id) const {
    auto it = _circulos.find(id);
    return it == _circulos.end() ? 0.0f : it->second.r;
}

// ------------------------------------------------------------------ drawing

void Botonera::al_dibujar(Lienzo& l) {
    // Must come before the loop, which reads the circles; it returns at once while the size is the
    // same.
    ajustar(l.tam());
    _cajas_motivo.clear();
    for (std::string_view id : BOTONES) {
        auto it = _circulos.find(id);
        if (it == _circulos.end()) continue;
        if (auto o = oculto.find(id); o != oculto.end() && o->second) continue;
        _boton(l, id, it->second);
    }
}

void Botonera::_boton(Lienzo& l, std::string_view id, const Circulo& k) {
    const float e = _escala, R = k.r;
    const glm::vec2 c = k.c;
    const bool activo = es_puede(id);
    const auto pr = prendido.find(id);
    const bool encendido = pr != prendido.end() && pr->second;

    TexturaPtr icono;
    // A picture set from outside wins, then the slot's effect, then the table. A null picture in
    // the map counts as none and falls through.
    if (auto im = imagen.find(id); im != imagen.end() && im->second)
        icono = im->second;
    else if (const int s = ranura_de(id); s > 0)
        icono = _efecto[static_cast<std::size_t>(s - 1)].empty()
                    ? Iconos3D::textura(Iconos3D::PODER_COMUN)
                    : Iconos3D::de_poder(_efecto[static_cast<std::size_t>(s - 1)]);
    else
        icono = Iconos3D::textura(dibujo(id).empty() ? "boton_" + std::string(id) : std::string(dibujo(id)));

    // Drawn before the icon, so the glow stays behind it and mainly its rim shows.
    if (encendido) {
        const Color anillo = id == "pk" ? Color{1.0f, 0.25f, 0.2f} : Color{1.0f, 0.84f, 0.36f};
        l.disco(c, 1.16f * R, {anillo.r, anillo.g, anillo.b, 0.3f});
        l.circulo(c, 1.08f * R, anillo, 3 * e, 40);
    }
    Iconos3D::dibujar(l, icono, c, R, !activo, _apretado == id);

    const motor::Fuente& f = *_fuente;
    if (const std::string_view r = rotulo(id); !r.empty()) {
        const int tam = Estilo::letra(12, e);
        Estilo::texto(l, f, tam, {c.x, c.y + 0.95f * R}, r, encendido ? Color{1.0f, 0.92f, 0.7f} : Estilo::TEXTO, true);
    }
    // A disabled button's reason ("sin comida", "no hay") stands where its count would:
    // it says the same, and the two would overlap on a small button.
    const auto mo = motivo.find(id);
    const bool con_motivo = !activo && mo != motivo.end() && !mo->second.empty();
    if (auto n = cantidad.find(id); n != cantidad.end() && !con_motivo) {
        const int tam = Estilo::letra(14, e);
        Estilo::texto(l, f, tam, {c.x + 0.62f * R, c.y + 0.86f * R}, std::to_string(n->second), Estilo::TEXTO, true);
    }
    if (const double fr = frio(id); fr > 0.001) {
        // The dark sector of the cool-down: from straight up, clockwise, over the part still to run.
        glm::vec2 borde[25];
        // Screen y grows downwards, so a rising angle turns clockwise from -90 degrees. With a
        // quarter left the arc ends at three o'clock; 25 points make 24 segments.
        const float giro = 2 * std::numbers::pi_v<float> * static_cast<float>(std::min(1.0, fr));
        for (int i = 0; i < 25; i++) {
            const float a = -std::numbers::pi_v<float> / 2 + giro * static_cast<float>(i) / 24;
            borde[i] = c + 0.86f * R * glm::vec2(std::cos(a), std::sin(a));
        }
        l.abanico(c, borde, {0, 0, 0, 0.58f}, {0, 0, 0, 0.58f}, false);
    }
    if (con_motivo) {
        const int tam = Estilo::letra(11, e);
        const float w = motor::medir_texto(f, mo->second, tam);
        motor::Rect caja{c.x - w / 2 - 6 * e, c.y + 0.52f * R, w + 12 * e, static_cast<float>(tam) + 6 * e};
        // Small neighbours (the potions and the food) are closer than a reason is
        // wide: one that would cover a reason already drawn goes over its button.
        const auto tapa = [&](const motor::Rect& r) {
            return std::any_of(_cajas_motivo.begin(), _cajas_motivo.end(),
                               [&](const motor::Rect& o) { return !r.interseccion(o).vacio(); });
        };
        if (tapa(caja)) caja.y = c.y - 0.52f * R - caja.alto;
        // Stored after the possible move, so later buttons are tested against where the reason
        // really stands.
        _cajas_motivo.push_back(caja);
        l.rect(caja, {0.05f, 0.05f, 0.08f, 0.8f});
        Estilo::texto(l, f, tam, {c.x, caja.y + static_cast<float>(tam) + 1 * e}, mo->second, Estilo::TEXTO_SUAVE,
                      true);
    }
}

// ------------------------------------------------------------------ input and frame

void Botonera::tomar(motor::Evento& e) {
    if (Estilo::eco(e) || !visible_en_arbol()) return;
    int dedo;
    if (e.tipo == motor::TipoEvento::TOQUE)
        dedo = e.dedo;
    else if (e.tipo == motor::TipoEvento::BOTON_RATON && e.boton == 1)
        dedo = -1;
    else
        return;
    // A release is matched by finger, not position, so sliding off the button before lifting still
    // ends the hold. Fingers that pressed no button change nothing.
    if (!e.pulsado) {
        if (_dedos.erase(dedo) > 0) {
            _apretado.clear();
            redibujar();
        }
        return;
    }
    // The touch area is a little larger than the drawing: at scale 1 the attack button answers up
    // to 70 from its centre. Where areas overlap, the first in BOTONES wins.
    const float holgura = 6 * _escala;
    for (std::string_view id : BOTONES) {
        auto it = _circulos.find(id);
        if (it == _circulos.end()) continue;
        if (auto o = oculto.find(id); o != oculto.end() && o->second) continue;
        if (glm::length(glm::vec2(e.x, e.y) - it->second.c) > it->second.r + holgura) continue;
        const std::string boton(id);
        // Recorded before the signal, so a listener already sees this button as the pressed one.
        _dedos[dedo] = boton;
        _apretado = boton;
        redibujar();
        // A disabled button still takes the press and shows it, but stays silent. Ids starting
        // with "poder" are exempt: a press on an unusable or empty slot still reaches the
        // listener, as does the powers panel.
        if (es_puede(id) || id.starts_with("poder")) {
            _sonar("clic", 0.6);
            apretado.emitir(boton);
        }
        e.marcar_manejado();
        return;
    }
}

void Botonera::paso(double dt) {
    const bool sobre_ataque =
        std::any_of(_dedos.begin(), _dedos.end(), [](const auto& d) { return d.second == "atacar"; });
    if (sobre_ataque) {
        _sostener += dt;
        // The tolerance absorbs rounding when frame times add up to just under 0.3. The timer
        // restarts at zero, so a single long frame gives one repeat, not several.
        if (_sostener >= REPETIR - 1e-9) {
            _sostener = 0.0;
            apretado.emitir("atacar_sigue");
        }
    } else {
        _sostener = 0.0;
    }
    bool movio = false;
    for (auto& [id, f] : _frio) {
        if (f <= 0) continue;
        // Each frame removes its share of the whole length: 0.5 s of a 10 s cool-down takes off
        // 0.05. The frame that reaches zero still counts as movement, so a last redraw wipes the
        // sector.
        f = std::max(0.0, f - dt / largo_frio(id));
        movio = true;
    }
    if (movio) redibujar();
}

}  // namespace velmora
