/*
 * Runs the gesture menu from one fixed table whose index ties together a gesture's place in the
 * fan, its icon, its label and its hit rectangle. Time enters through paso, which runs down the
 * cool-down, advances the opening clock and asks for redraws; al_dibujar then lays out the bubbles
 * and records where they landed. A press reaches tomar, which tests those recorded rectangles, so
 * an entry cannot be chosen until a draw has followed the opening. The layout is derived afresh
 * from the screen height each time, while the figure service works from the table alone.
 */
#include "ui/hud/gestos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/audio.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/plataforma/ventana.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"
#include "world/actores/figura.h"

namespace velmora {

namespace {

// Each row gives the code, the label, the gesture's own clip, the fallback clip and the seconds
// the figure is held. The codes must match the strings compared in Gestos::dibujar, or the bubble
// shows no icon.
constexpr std::array<Gestos::Dato, 6> LISTA = {{
    {"saludar", "Saludar", "g_saludar", "conjuro", 2.2},
    {"festejar", "Festejar", "g_festejar", "saltar", 2.9},
    {"bailar", "Bailar", "g_bailar", "girar", 4.0},
    {"reir", "Reírse", "g_reir", "reposo2", 3.0},
    {"corazon", "Corazón", "g_corazon", "conjuro2", 3.2},
    {"aplaudir", "Aplaudir", "g_aplaudir", "bloquear", 2.4},
}};

constexpr motor::Color ORO{1.0f, 0.82f, 0.36f, 1.0f};

}  // namespace

const std::array<Gestos::Dato, 6>& Gestos::lista() { return LISTA; }

// The pointer leads into the static table, so callers may keep it and must not free it.
const Gestos::Dato* Gestos::dato(std::string_view g) {
    for (const Dato& d : LISTA)
        if (d.codigo == g) return &d;
    return nullptr;
}

// An empty `tiene` counts as a model without the gesture's own clip, so a known code then gives
// its fallback.
std::string_view Gestos::clip(std::string_view g, const std::function<bool(std::string_view)>& tiene) {
    const Dato* d = dato(g);
    if (!d) return anim::REPOSO;
    return tiene && tiene(d->anim) ? d->anim : d->respaldo;
}

void Gestos::animar(Figura* fig, std::string_view g) {
    if (!fig || !fig->animador) return;
    const motor::ReproductorAnimacion& r = *fig->animador;
    const std::string_view c = clip(g, [&r](std::string_view n) { return r.tiene_animacion(n); });
    // The test is on the clip that was picked, not on the gesture's code, so a fallback clip does
    // not get its looping changed here.
    if (c == anim::G_SALUDAR || c == anim::G_APLAUDIR) fig->en_bucle(c, true);
    const Dato* d = dato(g);
    fig->animar(c, true, d ? d->dura : DURA_OTRO);
}

Gestos::Gestos() : motor::Capa(ORDEN, "gestos") { poner_proceso(true); }

// Both clocks restart even when the state does not change, so opening an open menu plays the
// spring again.
void Gestos::poner_abierto(bool a) {
    _abierto = a;
    _t = 0;
    _sin_dibujar = 0;
    redibujar();
}

// Tries the callback, then the open window, then the style's device size. Only the height decides
// whether a source is accepted, since the scale and the button's place depend on it.
glm::vec2 Gestos::_pantalla() const {
    glm::vec2 tam = tam_pantalla ? tam_pantalla() : glm::vec2(0.0f);
    if (tam.y <= 0)
        if (motor::Ventana* v = motor::Ventana::actual(); v && v->abierta())
            tam = {static_cast<float>(v->ancho_px()), static_cast<float>(v->alto_px())};
    if (tam.y <= 0) tam = Estilo::dispositivo().pantalla;
    return tam;
}

float Gestos::_escala() const { return Estilo::escala_ui(_pantalla().y, 0.6f, 1.5f); }

// Anchored to the bottom left corner: at scale 1 on a screen 720 high the centre is (300, 662).
glm::vec2 Gestos::_centro_boton() const {
    const float e = _escala();
    return {300 * e, _pantalla().y - 58 * e};
}

motor::Rect Gestos::rect_boton() const {
    const float r = RADIO_BOTON * _escala();
    const glm::vec2 c = _centro_boton();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

void Gestos::paso(double dt) {
    if (_enfria > 0) {
        // Clamping to zero makes the exact comparison below dependable: 0.01 s left with a step of
        // 0.016 s lands on 0 and asks for one redraw.
        _enfria = std::max(0.0, _enfria - dt);
        if (_enfria == 0) redibujar();  // the button lights up again
    }
    if (!_abierto) return;
    _t += dt;
    _sin_dibujar += dt;
    // The every-frame span of 0.3 s covers the 0.25 s spring; afterwards the icons keep moving at
    // about ten redraws a second.
    if (_t <= CADA_CUADRO || _sin_dibujar >= LUEGO_CADA) {
        _sin_dibujar = 0;
        redibujar();
    }
}

void Gestos::al_dibujar(motor::Lienzo& l) {
    const float e = _escala();
    const glm::vec2 c = _centro_boton();
    const motor::FuentePtr f = Estilo::fuente();
    Iconos3D::dibujar(l, Iconos3D::textura("boton_gestos"), c, RADIO_BOTON * e, _enfria > 0);
    if (f)
        Estilo::texto(l, *f, Estilo::letra(12, e), {c.x, c.y + (RADIO_BOTON + 15) * e}, "Gestos",
                      _enfria > 0 ? Estilo::GRIS_APAGADO : Estilo::TEXTO, true);
    // Cleared before the early return, so a closed menu leaves no rectangles behind.
    _entradas.fill({});
    _etiquetas.fill({});
    if (!_abierto) return;
    const double k = std::min(1.0, _t / ABRE);
    // A cubic ease-out: halfway through the spring k is 0.5, the factor is 1 - 0.125 = 0.875 and
    // the bubbles are already 131.25 scaled units out.
    const float d = DISTANCIA * e * static_cast<float>(1 - std::pow(1 - k, 3));
    std::array<glm::vec2, LISTA.size()> donde{};
    for (std::size_t i = 0; i < LISTA.size(); ++i) {
        const float ang = (ARCO_DESDE + ARCO_PASO * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
        donde[i] = c + d * glm::vec2(std::cos(ang), std::sin(ang));
        _dibujar_entrada(l, i, donde[i], e);
    }
    // The labels after every bubble, each just outside its own bubble on the
    // line from the button: the bubbles all lie nearer the button, so none covers one.
    if (f)
        for (std::size_t i = 0; i < LISTA.size(); ++i) {
            const int tam = Estilo::letra(LETRA_ETIQUETA, e);
            const glm::vec2 medida{motor::medir_texto(*f, LISTA[i].etiqueta, tam) + 10 * e, tam + 6 * e};
            // At the first instant the bubbles sit on the button's centre; normalizing that zero
            // vector would give NaN, so up is used instead.
            const glm::vec2 dir = donde[i] == c ? glm::vec2(0, -1) : glm::normalize(donde[i] - c);
            // Half the label's extent along `dir`. A label straight above its bubble needs half
            // its height, one straight beside it half its width, so the gap to the bubble stays
            // the same.
            const float salida = std::abs(dir.x) * medida.x / 2 + std::abs(dir.y) * medida.y / 2;
            const glm::vec2 centro = donde[i] + dir * ((RADIO_ENTRADA + 4) * e + salida);
            const motor::Rect r{centro.x - medida.x / 2, centro.y - medida.y / 2, medida.x, medida.y};
            motor::EstiloCaja banda;
            banda.fondo = {0.05f, 0.05f, 0.08f, 0.86f};
            banda.poner_radio(medida.y / 2);
            l.caja(r, banda);
            Estilo::texto(l, *f, tam, {centro.x, centro.y + 0.36f * static_cast<float>(tam)}, LISTA[i].etiqueta,
                          Estilo::TEXTO, true);
            _etiquetas[i] = r;
        }
}

void Gestos::_dibujar_entrada(motor::Lienzo& l, std::size_t i, glm::vec2 p, float e) {
    const float r = RADIO_ENTRADA * e;
    l.disco(p + glm::vec2(0, 3 * e), r + 2 * e, {0, 0, 0, 0.35f});
    l.disco(p, r + 2.5f * e, ORO);
    l.disco(p, r, {0.1f, 0.09f, 0.14f, 0.94f});
    dibujar(l, LISTA[i].codigo, p, 0.75f * r, 1.0f, 2 * _t);
    // The hit area is the square around the disc, so its corners count as part of the entry.
    _entradas[i] = {p.x - r, p.y - r, 2 * r, 2 * r};
}

void Gestos::_sonar(const std::string& n) {
    if (sonar)
        sonar(n, 0.5);
    else if (Audio* a = Audio::uno())
        a->sonar(n, 0.5);
}

void Gestos::tomar(motor::Evento& e) {
    if (Estilo::eco(e) || !visible_en_arbol() || e.manejado) return;
    const bool toque = e.tipo == motor::TipoEvento::TOQUE;
    const bool raton = e.tipo == motor::TipoEvento::BOTON_RATON;
    if (!e.pulsado || (!toque && !raton) || (raton && e.boton != 1)) return;
    const glm::vec2 p{e.x, e.y};
    // Tested before the entries, so the button wins while the bubbles are still springing out from
    // under it.
    if (rect_boton().crecido(8).contiene(p)) {
        poner_abierto(!_abierto);
        _sonar(_abierto ? "abrir" : "clic");
        e.marcar_manejado();
        return;
    }
    if (!_abierto) return;
    // Marked before the search so that each way out below consumes the press.
    e.marcar_manejado();
    for (std::size_t i = 0; i < _entradas.size(); ++i) {
        // An entry not drawn yet has zero width; without this test, growing it by 6 would make a
        // live 12 by 12 square at the screen's origin.
        if (_entradas[i].ancho <= 0 || !_entradas[i].crecido(6).contiene(p)) continue;
        poner_abierto(false);
        if (_enfria > 0) return;
        // Set before the signal goes out, so a listener that asks for enfriamiento() already sees
        // the wait running.
        _enfria = ENFRIA;
        redibujar();
        gesto.emitir(std::string(LISTA[i].codigo));
        return;
    }
    poner_abierto(false);
}

}  // namespace velmora
