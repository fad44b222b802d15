/*
 * Keeps the transforms and colours of a mesh's instances and offers them to the renderer, one
 * queue element per surface. The instance setters change only CPU data and raise dirty flags:
 * bounds are worked out again when next asked for, and the GPU buffer is filled again when vao()
 * next runs. recolectar() picks the near or the far mesh by the camera's distance and queues
 * elements that point back at this node; vao() then supplies the vertex array that joins a
 * surface's attributes with the shared instance buffer.
 */
#include "motor/escena3d/malla_instanciada.h"

#include "motor/base/log.h"
#include "motor/escena3d/cola_render.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/gpu/gl3d.h"
#include "motor/gpu/programa_gl.h"

namespace motor {

MallaInstanciada::MallaInstanciada(std::string nombre) : Nodo3D(std::move(nombre)) {}
MallaInstanciada::~MallaInstanciada() { _liberar(); }

void MallaInstanciada::_liberar() {
    _borrar_vaos(_vaos);
    _borrar_vaos(_vaos_lejos);
    if (hay_contexto_gl() && _buffer) glDeleteBuffers(1, &_buffer);
    _buffer = 0;
    // The byte total is corrected even when no context is left to delete the buffer in; zeroing
    // _bytes keeps a second call from subtracting twice.
    gl3d::sumar_bytes(-static_cast<std::ptrdiff_t>(_bytes));
    _bytes = 0;
    _buffer_sucio = true;
}

void MallaInstanciada::poner_malla(std::shared_ptr<Malla> m) {
    _malla = std::move(m);
    _caja_sucia = _cajas_sucias = true;
    // VAOs hold the old mesh's buffers.
    _borrar_vaos(_vaos);
}

void MallaInstanciada::_borrar_vaos(std::vector<Vao>& vaos) {
    if (hay_contexto_gl())
        for (auto& v : vaos)
            if (v.id) glDeleteVertexArrays(1, &v.id);
    vaos.clear();
}

void MallaInstanciada::poner_malla_lejos(std::shared_ptr<Malla> m, float desde) {
    // The bounds flags stay as they are: caja() uses only the main mesh, and caja_superficie()
    // notices another mesh by its address.
    if (m != _lejos) _borrar_vaos(_vaos_lejos);
    _lejos = std::move(m);
    _desde_lejos = desde;
}

bool MallaInstanciada::poner_transformaciones(const float* r, std::size_t n) {
    // A refused list leaves the current instances untouched: 30 reals leave a remainder of 6, so
    // nothing is replaced.
    if (n % 12 != 0) {
        avisar(fmt("[instancias] %s: %zu reales no son un múltiplo de 12", nombre().c_str(), n));
        return false;
    }
    _transformaciones.assign(r, r + n);
    // Colours go back to white even if the count is the same, so set them after the transforms.
    _colores.assign(n / 12, glm::vec4(1.0f));
    _caja_sucia = _cajas_sucias = true;
    _buffer_sucio = true;
    return true;
}

void MallaInstanciada::poner_cuenta(std::size_t n) {
    std::size_t viejo = cuenta();
    _transformaciones.resize(n * 12);
    // Existing instances keep their values; when the count shrinks this loop doesn't run.
    for (std::size_t i = viejo; i < n; ++i) {
        float* t = &_transformaciones[i * 12];
        std::fill(t, t + 12, 0.0f);
        // With rows of four, 0, 5 and 10 are the basis diagonal, and 3, 7 and 11 the origin, left
        // at zero.
        t[0] = t[5] = t[10] = 1.0f;
    }
    _colores.resize(n, glm::vec4(1.0f));
    _caja_sucia = _cajas_sucias = true;
    _buffer_sucio = true;
}

void MallaInstanciada::poner_transformacion_instancia(std::size_t i, const glm::mat4& m) {
    if (i >= cuenta()) return;
    transformacion_a_filas(m, &_transformaciones[i * 12]);
    _caja_sucia = _cajas_sucias = true;
    _buffer_sucio = true;
}

glm::mat4 MallaInstanciada::transformacion_instancia(std::size_t i) const {
    if (i >= cuenta()) return glm::mat4(1.0f);
    return transformacion_desde_filas(&_transformaciones[i * 12]);
}

void MallaInstanciada::poner_color_instancia(std::size_t i, glm::vec4 c) {
    if (i >= _colores.size()) return;
    _colores[i] = c;
    // A colour can't move the bounds, so only the buffer is marked.
    _buffer_sucio = true;
}

glm::vec4 MallaInstanciada::color_instancia(std::size_t i) const {
    return i < _colores.size() ? _colores[i] : glm::vec4(1.0f);
}

void MallaInstanciada::poner_caja_propia(const CajaEjes& c) {
    _caja_propia = c;
    _con_caja_propia = true;
}

// The calculated box kept its own dirty flag meanwhile, so caja() can go back to it at once.
void MallaInstanciada::quitar_caja_propia() { _con_caja_propia = false; }

CajaEjes MallaInstanciada::caja() const {
    if (_con_caja_propia) return _caja_propia;
    if (_caja_sucia) {
        _caja_calculada = {};
        if (_malla) {
            const CajaEjes& base = _malla->caja();
            for (std::size_t i = 0; i < cuenta(); ++i)
                _caja_calculada.crecer(base.transformada(transformacion_desde_filas(&_transformaciones[i * 12])));
        }
        _caja_sucia = false;
    }
    return _caja_calculada;
}

// Slot 0 caches the main mesh's boxes and slot 1 those of another mesh. Custom bounds play no part
// here.
CajaEjes MallaInstanciada::caja_superficie(const Malla& m, std::size_t superficie) const {
    if (superficie >= m.num_superficies()) return {};
    if (_cajas_sucias) {
        // One flag covers both slots, so both are emptied before it is cleared; otherwise the slot
        // not asked for now would keep old boxes.
        for (CajasSuperficies& c : _cajas_sup) c.malla = nullptr;
        _cajas_sucias = false;
    }
    CajasSuperficies& c = _cajas_sup[&m == _malla.get() ? 0 : 1];
    if (c.malla != &m || c.cajas.size() != m.num_superficies()) {
        c.malla = &m;
        c.cajas.assign(m.num_superficies(), CajaEjes{});
        for (std::size_t s = 0; s < m.num_superficies(); ++s) {
            const CajaEjes base = m.caja_superficie(s);
            for (std::size_t i = 0; i < cuenta(); ++i)
                c.cajas[s].crecer(base.transformada(transformacion_desde_filas(&_transformaciones[i * 12])));
        }
    }
    return c.cajas[superficie];
}

void MallaInstanciada::recolectar(ColaRender& cola) {
    _dibujo_lejos = false;
    if (!_malla || cuenta() == 0) return;
    const CajaEjes c = caja().transformada(global());
    if (!_lejos) {
        _agregar(cola, *_malla, c, _sombra, false);
        return;
    }
    // The point of the box nearest the camera; with the camera inside it is the camera itself, at
    // distance 0. For a box from x = 0 to 10 and a camera at x = 25, level with it, the distance
    // is 15: a range of 12 draws the far mesh, a range of 15 still the near one.
    const glm::vec3 q = glm::clamp(cola.camara, c.min, c.max);
    _dibujo_lejos = _desde_lejos > 0.0f && glm::length(cola.camara - q) > _desde_lejos;
    if (_dibujo_lejos) {
        _agregar(cola, *_lejos, c, _sombra, false);
        return;
    }
    // When the far mesh casts the shadow, the near one is queued without it and a second,
    // shadow-only element follows, so the shadow isn't cast twice.
    _agregar(cola, *_malla, c, _sombra && !_sombra_lejos, false);
    if (_sombra && _sombra_lejos) _agregar(cola, *_lejos, c, true, true);
}

void MallaInstanciada::_agregar(ColaRender& cola, Malla& m, const CajaEjes& caja, bool sombra, bool solo_sombra) {
    const glm::mat4& g = global();
    for (std::size_t i = 0; i < m.num_superficies(); ++i) {
        ElementoRender e;
        e.malla = &m;
        e.superficie = i;
        // The node's material, when set, replaces those of every surface. The element holds bare
        // pointers, so mesh, material and node must outlive the queue's use of them.
        e.material = _material ? _material.get() : m.material(i).get();
        e.modelo = g;
        e.caja = caja;
        // A model of several surfaces: each keeps its own place in the order
        // (the roof that hides the walls below it is drawn before them).
        if (m.num_superficies() > 1) e.caja_orden = caja_superficie(m, i).transformada(g);
        e.instancias = this;
        e.sombra = sombra;
        e.solo_sombra = solo_sombra;
        e.fin_visibilidad = _fin_visibilidad;
        e.nodo = this;
        cola.agregar(e);
    }
}

void MallaInstanciada::_subir() {
    if (!_buffer_sucio && _buffer) return;
    // Interleaved: 12 reals of transform and 4 of colour per instance.
    std::size_t n = cuenta();
    std::vector<float> datos(n * 16);
    for (std::size_t i = 0; i < n; ++i) {
        std::copy_n(&_transformaciones[i * 12], 12, &datos[i * 16]);
        const glm::vec4& c = _colores[i];
        datos[i * 16 + 12] = c.r;
        datos[i * 16 + 13] = c.g;
        datos[i * 16 + 14] = c.b;
        datos[i * 16 + 15] = c.a;
    }
    if (!_buffer) glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    std::size_t b = datos.size() * sizeof(float);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b), datos.empty() ? nullptr : datos.data(), GL_DYNAMIC_DRAW);
    // Only the difference is added, signed because the buffer may shrink: from 100 instances (6400
    // bytes) to 50 it adds -3200.
    gl3d::sumar_bytes(static_cast<std::ptrdiff_t>(b) - static_cast<std::ptrdiff_t>(_bytes));
    _bytes = b;
    _buffer_sucio = false;
}

unsigned MallaInstanciada::vao(const Malla& cual, std::size_t s) {
    // Finds which of the node's own meshes was passed; a mesh that is neither gives 0.
    Malla* m = &cual == _lejos.get() ? _lejos.get() : &cual == _malla.get() ? _malla.get() : nullptr;
    if (!m || s >= m->num_superficies()) return 0;
    _subir();
    std::vector<Vao>& vaos = m == _malla.get() ? _vaos : _vaos_lejos;
    if (vaos.size() < m->num_superficies()) vaos.resize(m->num_superficies());
    auto& v = vaos[s];
    // The mesh sends its buffers on first use; its generation tells when they were made again.
    m->vao(s);
    std::uint64_t gen = m->generacion(s);
    // Reused only while both the mesh's buffers and the instance buffer are those it was built
    // with. New contents in the same instance buffer need no rebuild.
    if (v.id && v.generacion == gen && v.buffer == _buffer) return v.id;
    if (!v.id) glGenVertexArrays(1, &v.id);
    glBindVertexArray(v.id);
    m->atar(s);
    // glVertexAttribPointer records the buffer bound at the time, so this must come after the
    // mesh's attributes and before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const GLsizei paso = 16 * sizeof(float);
    // Locations 8 to 10 take the transform rows and 11 the colour, at byte 48 of the 64 per
    // instance; divisor 1 moves them on once per instance instead of once per vertex.
    for (GLuint k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(8 + k);
        glVertexAttribPointer(8 + k, 4, GL_FLOAT, GL_FALSE, paso, reinterpret_cast<const void*>(k * 4 * sizeof(float)));
        glVertexAttribDivisor(8 + k, 1);
    }
    glBindVertexArray(0);
    v.generacion = gen;
    v.buffer = _buffer;
    return v.id;
}

}  // namespace motor
