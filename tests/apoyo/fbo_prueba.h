// An off-screen colour target for drawing tests (with depth and stencil
// unless told otherwise), with pixel read-back in top-down window
// coordinates. Needs the test GL context current.
#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <vector>

namespace prueba {

// Wraps one GL framebuffer with a colour renderbuffer and an optional depth and stencil one, so a
// test can draw into it and read the result back. The constructor leaves it bound with a matching
// viewport, so drawing can start at once when ok() is true. After another target has been bound,
// enlazar() or limpiar() selects this one again. The readers bind it too, but leave the viewport
// alone.
class FboPrueba {
public:
    FboPrueba(int ancho, int alto, bool con_profundidad = true) : _ancho(ancho), _alto(alto) {
        glGenFramebuffers(1, &_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glGenRenderbuffers(1, &_rb);
        glBindRenderbuffer(GL_RENDERBUFFER, _rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, ancho, alto);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _rb);
        if (con_profundidad) {
            glGenRenderbuffers(1, &_prof);
            glBindRenderbuffer(GL_RENDERBUFFER, _prof);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, ancho, alto);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _prof);
        }
        _ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, ancho, alto);
    }
    // Needs the same GL context current as the constructor did. Framebuffer 0 is bound afterwards,
    // not whichever one was bound before this object existed.
    ~FboPrueba() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &_rb);
        if (_prof) glDeleteRenderbuffers(1, &_prof);
        glDeleteFramebuffers(1, &_fbo);
    }
    bool ok() const { return _ok; }
    void enlazar() const {
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glViewport(0, 0, _ancho, _alto);
    }
    void limpiar(float r, float g, float b, float a = 1.0f) const {
        enlazar();
        glClearColor(r, g, b, a);
        // glClear obeys the scissor test and the write masks, so state left on by an earlier draw
        // can leave part of the old picture in place.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // RGBA of the pixel at (x, y), y counted from the top.
    std::array<int, 4> pixel(int x, int y) const {
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        unsigned char p[4] = {};
        // GL counts rows from the bottom: with a height of 4, y = 0 reads GL row 3. p starts at
        // zero, so an incomplete framebuffer reads as 0, 0, 0, 0.
        glReadPixels(x, _alto - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
    // Every pixel, top row first, RGBA.
    std::vector<std::uint8_t> todo() const {
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        std::vector<std::uint8_t> v(static_cast<std::size_t>(_ancho) * _alto * 4);
        // Four bytes per pixel make each row a multiple of 4, so the default pack alignment adds
        // no padding and v has exactly the size needed.
        glReadPixels(0, 0, _ancho, _alto, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
        std::vector<std::uint8_t> r(v.size());
        for (int y = 0; y < _alto; ++y)
            std::copy_n(v.begin() + (std::size_t)(_alto - 1 - y) * _ancho * 4, _ancho * 4,
                        r.begin() + (std::size_t)y * _ancho * 4);
        return r;
    }
    unsigned id() const { return _fbo; }
    int ancho() const { return _ancho; }
    int alto() const { return _alto; }

private:
    int _ancho, _alto;
    GLuint _fbo = 0, _rb = 0, _prof = 0;
    bool _ok = false;
};

}  // namespace prueba
