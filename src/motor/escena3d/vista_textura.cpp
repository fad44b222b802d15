/*
 * Owns a framebuffer whose only attachment is a colour texture. Creation and resizing both go
 * through _hacer(), which makes a new texture each time but keeps the framebuffer, so fbo() stays
 * the same while a pointer taken earlier from textura() goes on showing the old picture.
 */
#include "motor/escena3d/vista_textura.h"

#include "motor/gpu/gl3d.h"
#include "motor/gpu/programa_gl.h"
#include "motor/base/log.h"
#include "motor/gpu/textura.h"

namespace motor {

VistaTextura::~VistaTextura() {
    // Deleting needs a current context; without one the GL call is skipped.
    if (_fbo && hay_contexto_gl()) glDeleteFramebuffers(1, &_fbo);
}

std::unique_ptr<VistaTextura> VistaTextura::crear(int ancho, int alto) {
    std::unique_ptr<VistaTextura> v(new VistaTextura());
    if (!v->_hacer(ancho, alto)) return nullptr;
    return v;
}

bool VistaTextura::redimensionar(int ancho, int alto) {
    if (glm::ivec2(ancho, alto) == _tamano) return true;
    return _hacer(ancho, alto);
}

bool VistaTextura::_hacer(int ancho, int alto) {
    // Checked before any GL call, so a bad size leaves the current target as it was.
    if (ancho <= 0 || alto <= 0 || ancho > 8192 || alto > 8192) {
        avisar(fmt("[vista] tamaño de vista no válido: %dx%d", ancho, alto));
        return false;
    }
    auto t = Textura::desde_bytes(ancho, alto, FormatoPixel::RGBA8, nullptr);
    if (!t) return false;
    if (!_fbo) glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->id(), 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        error("[vista] el destino de la vista no está completo");
        return false;
    }
    _textura = std::move(t);
    // Recorded only on success, so redimensionar() tries a failed size again instead of returning
    // early.
    _tamano = {ancho, alto};
    return true;
}

std::optional<Imagen> VistaTextura::leer() const {
    if (!_fbo) return std::nullopt;
    Imagen im;
    im.ancho = _tamano.x;
    im.alto = _tamano.y;
    std::vector<std::uint8_t> v(static_cast<std::size_t>(im.ancho) * im.alto * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, im.ancho, im.alto, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    im.pixeles.resize(v.size());
    std::size_t fila = static_cast<std::size_t>(im.ancho) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 4, output
    // row 0 comes from row 3 and row 3 from row 0.
    for (int y = 0; y < im.alto; ++y)
        std::copy_n(v.begin() + static_cast<std::ptrdiff_t>((im.alto - 1 - y) * fila), fila,
                    im.pixeles.begin() + static_cast<std::ptrdiff_t>(y * fila));
    return im;
}

}  // namespace motor
