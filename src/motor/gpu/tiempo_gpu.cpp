/*
 * Times a frame on the GPU by putting a GL_TIME_ELAPSED query around its drawing, using a ring of
 * CONSULTAS queries. terminar() marks the query as pending and steps to the next slot; empezar()
 * and ultimo_ms() both collect what has arrived into _ultimo_ms without blocking. _siguiente is
 * thus both the slot to use next and the oldest one issued.
 */
#include "motor/gpu/tiempo_gpu.h"

#include <epoxy/gl.h>

#include <limits>

#include "motor/plataforma/bucle.h"

namespace motor {

TiempoGpu::TiempoGpu() {
    if (!epoxy_is_desktop_gl()) {
        _disponible = epoxy_has_gl_extension("GL_EXT_disjoint_timer_query");
    } else {
        _disponible = epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query");
    }
    if (!_disponible) return;
    glGenQueries(CONSULTAS, _consultas.data());
    if (glGetError() != GL_NO_ERROR) {
        _disponible = false;
        _consultas.fill(0);
    }
}

TiempoGpu::~TiempoGpu() {
    if (!_disponible) return;
    if (_midiendo) glEndQuery(GL_TIME_ELAPSED);
    glDeleteQueries(CONSULTAS, _consultas.data());
}

void TiempoGpu::_recoger() {
    // The oldest results first, so that the latest one that has arrived wins.
    for (int k = 0; k < CONSULTAS; ++k) {
        // With _siguiente at 2 the slots are visited as 2, 3, 0, 1, the order in which they were
        // issued.
        int i = (_siguiente + k) % CONSULTAS;
        if (!_pendiente[static_cast<std::size_t>(i)]) continue;
        GLuint q = _consultas[static_cast<std::size_t>(i)];
        GLint listo = 0;
        glGetQueryObjectiv(q, GL_QUERY_RESULT_AVAILABLE, &listo);
        if (!listo) continue;
        GLuint64 ns = 0;
        glGetQueryObjectui64v(q, GL_QUERY_RESULT, &ns);
        _pendiente[static_cast<std::size_t>(i)] = false;
        _ultimo_ms = static_cast<double>(ns) / 1.0e6;
    }
}

void TiempoGpu::empezar() {
    if (!_disponible || _midiendo) return;
    // Collecting first may free the very slot about to be used.
    _recoger();
    std::size_t i = static_cast<std::size_t>(_siguiente);
    if (_pendiente[i]) return;  // every query still in flight: skip this frame
    glBeginQuery(GL_TIME_ELAPSED, _consultas[i]);
    _midiendo = true;
}

void TiempoGpu::terminar() {
    // A frame that empezar() skipped ends here, so no query is closed without having been opened
    // and the ring stays put.
    if (!_midiendo) return;
    glEndQuery(GL_TIME_ELAPSED);
    _midiendo = false;
    _pendiente[static_cast<std::size_t>(_siguiente)] = true;
    _siguiente = (_siguiente + 1) % CONSULTAS;
}

double TiempoGpu::ultimo_ms() {
    if (_disponible) _recoger();
    return _ultimo_ms;
}

void TiempoGpu::seguir(Bucle& bucle) {
    // The lowest finite double; min() would give the smallest positive one.
    constexpr double PRIMERO = -std::numeric_limits<double>::max();
    constexpr double ULTIMO = std::numeric_limits<double>::max();
    bucle.agregar_dibujo(PRIMERO, [this](const InfoDibujo&) { empezar(); }, this);
    bucle.agregar_dibujo(ULTIMO, [this](const InfoDibujo&) { terminar(); }, this);
}

}  // namespace motor
