/*
 * Turns drawing callbacks into pictures: a hidden window supplies the GL context, a canvas records
 * what the callback draws, and the recorded list is rendered oversize, read back and averaged
 * down. The single painter from uno owns the window, the 2D renderer and one render target that
 * successive pictures share, so calls to pintar must not overlap. The averaging step works on
 * plain pixels and needs no GL.
 */
#include "generador/medios/pintor.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <memory>

#include "motor/base/log.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/ventana.h"

namespace gen::medios {

// Members are destroyed in reverse order, so the render target and the renderer go while the
// window that holds their GL context is still open. Keep the window first.
struct Pintor::Estado {
    motor::Ventana ventana;
    std::unique_ptr<motor::Renderizador2D> renderizador;
    std::unique_ptr<motor::VistaTextura> destino;
};

Pintor* Pintor::uno() {
    // The static runs this block once, so a failure is remembered as nullptr and not tried again.
    // A painter that opens lives until the process ends.
    static Pintor* p = [] () -> Pintor* {
        // No display (a build machine, CI): SDL's offscreen driver still gives GL.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* nuevo = new Pintor();
        nuevo->_e = new Estado();
        motor::OpcionesVentana o;
        o.titulo = "generador";
        o.ancho = 64;
        o.alto = 64;
        o.oculta = true;
        o.vsync = false;
        o.redimensionable = false;
        if (!nuevo->_e->ventana.abrir(o)) {
            motor::error("[generador] sin contexto GL: no se pueden dibujar las imágenes");
            delete nuevo;
            return nullptr;
        }
        nuevo->_e->renderizador = motor::Renderizador2D::crear();
        if (!nuevo->_e->renderizador) {
            motor::error("[generador] no se pudo crear el dibujante 2D (¿faltan shaders/lienzo.*?)");
            delete nuevo;
            return nullptr;
        }
        return nuevo;
    }();
    return p;
}

Pintor::~Pintor() { delete _e; }

std::optional<motor::Imagen> Pintor::pintar(int ancho, int alto, const std::function<void(motor::Lienzo&)>& dibujar,
                                            int ss, const motor::Color& fondo) {
    if (ancho <= 0 || alto <= 0 || ss < 1) return std::nullopt;
    const int w = ancho * ss, h = alto * ss;
    // The target is kept between calls and resized only when the size changes.
    if (!_e->destino) _e->destino = motor::VistaTextura::crear(w, h);
    else if (_e->destino->tamano() != glm::ivec2(w, h)) _e->destino->redimensionar(w, h);
    if (!_e->destino) return std::nullopt;

    motor::Lienzo lienzo;
    lienzo.poner_tam({static_cast<float>(ancho), static_cast<float>(alto)});
    dibujar(lienzo);

    glBindFramebuffer(GL_FRAMEBUFFER, _e->destino->fbo());
    glViewport(0, 0, w, h);
    glClearColor(fondo.r * fondo.a, fondo.g * fondo.a, fondo.b * fondo.a, fondo.a);
    glClear(GL_COLOR_BUFFER_BIT);
    _e->renderizador->comenzar(w, h);
    // The canvas is in picture pixels, so this matrix alone enlarges the drawing: a 128-pixel
    // picture with ss 4 fills a 512-pixel target.
    glm::mat3 escala(1.0f);
    escala[0][0] = static_cast<float>(ss);
    escala[1][1] = static_cast<float>(ss);
    _e->renderizador->dibujar(lienzo.lista(), escala);
    _e->renderizador->terminar();
    auto grande = _e->destino->leer();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!grande) return std::nullopt;
    return reducir(*grande, ss);
}

motor::Imagen reducir(const motor::Imagen& g, int f) {
    motor::Imagen r;
    r.ancho = g.ancho / f;
    r.alto = g.alto / f;
    r.pixeles.assign(static_cast<std::size_t>(r.ancho) * r.alto * 4, 0);
    const int n = f * f;
    for (int y = 0; y < r.alto; ++y)
        for (int x = 0; x < r.ancho; ++x) {
            int s[4] = {0, 0, 0, 0};
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const std::uint8_t* p = g.pixel(x * f + i, y * f + j);
                    for (int k = 0; k < 4; ++k) s[k] += p[k];
                }
            std::uint8_t* d = r.pixel(x, y);
            // With f = 2, two opaque red pixels and two empty ones average to alpha 127 and
            // premultiplied red 127. Dividing by alpha gives 127 * 255 / 127 = 255, so the edge
            // stays pure red instead of darkening.
            const int a = s[3] / n;
            d[3] = static_cast<std::uint8_t>(a);
            for (int k = 0; k < 3; ++k) {
                // The target holds premultiplied colour (the canvas blends alpha
                // as "one, one minus source alpha"): divide it back out.
                int v = a > 0 ? (s[k] / n) * 255 / a : 0;
                d[k] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
            }
        }
    return r;
}

}  // namespace gen::medios
