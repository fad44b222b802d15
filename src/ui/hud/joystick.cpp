/*
 * Turns one captured finger, or the held mouse button, into a walking direction. tomar() captures
 * a press near the stick, _mover() turns each later position into the knob's offset and
 * `direccion`, and soltar() clears both. They share `_dedo`, which is NADIE while the stick is
 * free, RATON for the mouse and otherwise the finger's id, so another finger can neither move nor
 * release it. ajustar() works out the circle that both input and drawing use; the constructor
 * calls it so that presses can be tested before the first drawing.
 */
#include "ui/hud/joystick.h"

#include <glm/geometric.hpp>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/marco/estilo.h"

namespace velmora {
using motor::Color;
using motor::TipoEvento;

Joystick::Joystick() : motor::Capa(ORDEN, "joystick") { ajustar(Estilo::dispositivo().pantalla); }

void Joystick::ajustar(glm::vec2 tam) {
    // al_dibujar() calls this on each drawing; without the early return every drawing would ask
    // for another.
    if (tam == _tam) return;
    _tam = tam;
    _escala = Estilo::escala_ui(tam.y, 0.55f, 1.35f);
    _radio = RADIO * _escala;
    const float m = MARGEN * _escala;
    _centro = {m + _radio + 8 * _escala, tam.y - m - _radio - 6 * _escala};
    redibujar();
}

float Joystick::alto_ocupado() const { return 2 * _radio + 22 * _escala + 14 * _escala; }

bool Joystick::_dentro(glm::vec2 p) const { return glm::length(p - _centro) <= CAPTURA * _radio; }

void Joystick::_mover(glm::vec2 p) {
    // Offsets are in radii. At radius 66, 33 px to the right give 0.5, and 132 px give 2, cut to
    // 1. At 10 px (0.15) the knob moves but `direccion` stays zero.
    glm::vec2 v = (p - _centro) / _radio;
    if (glm::length(v) > 1.0f) v = glm::normalize(v);
    _perilla = v;
    direccion = glm::length(v) >= ZONA_MUERTA ? v : glm::vec2(0.0f);
    // `direccion` is already set when `empezo` goes out, and later moves of the same hold do not
    // emit it again.
    if (!activo) {
        activo = true;
        empezo.emitir();
    }
    redibujar();
}

void Joystick::soltar() {
    // Releasing a free stick does nothing, so `solto` goes out once per hold.
    if (!activo && _dedo == NADIE) return;
    _dedo = NADIE;
    _perilla = glm::vec2(0.0f);
    direccion = glm::vec2(0.0f);
    activo = false;
    solto.emitir();
    redibujar();
}

void Joystick::tomar(motor::Evento& e) {
    if (Estilo::eco(e) || !visible_en_arbol()) return;
    const glm::vec2 p{e.x, e.y};
    switch (e.tipo) {
        case TipoEvento::TOQUE:
            if (e.pulsado && _dedo == NADIE && _dentro(p)) {
                _dedo = e.dedo;
                _mover(p);
                e.marcar_manejado();
            } else if (!e.pulsado && _dedo == e.dedo) {
                soltar();
                e.marcar_manejado();
            }
            break;
        case TipoEvento::ARRASTRE:
            // A hold by the mouse follows MOVIMIENTO alone.
            if (_dedo == e.dedo && _dedo != RATON) {
                _mover(p);
                e.marcar_manejado();
            }
            break;
        case TipoEvento::BOTON_RATON:
            if (e.boton != 1) break;
            if (e.pulsado && _dedo == NADIE && _dentro(p)) {
                _dedo = RATON;
                _mover(p);
                e.marcar_manejado();
            } else if (!e.pulsado && _dedo == RATON) {
                soltar();
                e.marcar_manejado();
            }
            break;
        case TipoEvento::MOVIMIENTO:
            if (_dedo == RATON) {
                _mover(p);
                e.marcar_manejado();
            }
            break;
        default:
            break;
    }
}

void Joystick::al_dibujar(motor::Lienzo& l) {
    ajustar(l.tam());
    const float s = _escala;
    l.disco(_centro, _radio, {0.05f, 0.06f, 0.09f, activo ? 0.42f : 0.3f});
    l.circulo(_centro, _radio, {1.0f, 0.84f, 0.46f, activo ? 0.55f : 0.3f}, 2.5f * s, 48);
    // Four arrows, right, down, left and up, at 0.78 radii.
    const glm::vec2 dirs[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (glm::vec2 d : dirs) {
        const glm::vec2 punta = _centro + d * (0.78f * _radio + 4.5f * s);
        const glm::vec2 base = punta - d * (9 * s);
        const glm::vec2 lado{-d.y, d.x};
        const glm::vec2 tri[3] = {punta, base + lado * (7 * s), base - lado * (7 * s)};
        l.poligono(tri, {1, 1, 1, 0.35f});
    }
    const float rp = RADIO_PERILLA * s;
    const glm::vec2 k = _centro + _perilla * _radio;
    l.disco(k + glm::vec2(0, 3 * s), rp, {0, 0, 0, 0.35f});
    l.disco(k, rp, activo ? Color{0.78f, 0.62f, 0.3f, 0.92f} : Color{0.62f, 0.52f, 0.34f, 0.75f});
    l.disco(k - glm::vec2(0.28f * rp), 0.45f * rp, {1, 1, 1, 0.22f});
    l.circulo(k, rp, {1.0f, 0.9f, 0.6f, 0.9f}, 2 * s, 32);
}

}  // namespace velmora
