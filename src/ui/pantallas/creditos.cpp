/*
 * Shows a list of text rows one stretch at a time. On each redraw _cuerpo clamps the first row,
 * measures rows with _alto, draws them with _dibujar until one no longer fits, and leaves in
 * _ultima and _quedan where it stopped. Those results decide whether the "mas" button acts; its
 * press returns through _accion, which moves the first row and asks for a redraw.
 */
#include "ui/pantallas/creditos.h"

#include <algorithm>

#include "motor/dibujo2d/lienzo.h"
#include "ui/pantallas/creditos_lista.h"

namespace velmora {

namespace {
constexpr motor::Color ORO{1.0f, 0.86f, 0.46f};
constexpr float TAM_TITULO = 19, TAM_TEXTO = 14;
}  // namespace

std::span<const Creditos::Fila> Creditos::lista() { return creditos_del_juego(); }

Creditos::Creditos() : Pantalla("creditos"), _filas(lista()) {
    titulo = "Créditos";
    ancho_base = 760;
    alto_base = 640;
}

void Creditos::_accion(const std::string& accion, const motor::Valor&) {
    if (accion != "mas") return;
    // No upper check is needed here, since _cuerpo clamps _desde before using it.
    _desde++;
    redibujar();
}

float Creditos::_alto(const Fila& f, float ancho) const {
    // The widths and sizes must match those in _dibujar, or rows would overlap. A heading's 8
    // extra units are the 6 that _dibujar leaves above it plus 2 below.
    if (f.tipo == 'h') return alto_parrafo(ancho, f.texto, TAM_TITULO) + 8 * _escala;
    if (f.tipo == 'i') return alto_parrafo(ancho - 16 * _escala, f.texto, TAM_TEXTO);
    return alto_parrafo(ancho, f.texto, TAM_TEXTO);
}

void Creditos::_dibujar(const Fila& f, float x, float y, float ancho) {
    const float e = _escala;
    if (f.tipo == 'h') {
        parrafo(x, y + 6 * e, ancho, f.texto, TAM_TITULO, ORO);
    } else if (f.tipo == 'i') {
        if (_lienzo) _lienzo->disco({x + 5 * e, y + 10 * e}, 3 * e, ORO);
        parrafo(x + 16 * e, y, ancho - 16 * e, f.texto, TAM_TEXTO, Estilo::TEXTO);
    } else {
        parrafo(x, y, ancho, f.texto, TAM_TEXTO, Estilo::TEXTO_SUAVE);
    }
}

void Creditos::_cuerpo(const Rect& r) {
    const float e = _escala;
    caja(r);
    const int n = static_cast<int>(_filas.size());
    // With an empty list n - 1 is -1; the inner max keeps the clamp's range valid.
    _desde = std::clamp(_desde, 0, std::max(0, n - 1));
    // The text ends 62 units before the right edge and the buttons start at 44, which leaves an
    // 18-unit gap.
    const float x = r.x + 18 * e, ancho = r.ancho - 80 * e, limite = r.abajo() - 10 * e;
    float y = r.y + 10 * e;
    _ultima = -1;
    for (int i = _desde; i < n; i++) {
        const Fila& f = _filas[static_cast<std::size_t>(i)];
        const float alto = _alto(f, ancho);
        if (y + alto > limite && i != _desde) break;
        _dibujar(f, x, y, ancho);
        y += alto;
        _ultima = i;
    }
    _quedan = _ultima >= 0 && _ultima < n - 1;
    if (_desde == 0 && !_quedan) return;
    const Color gris{0.26f, 0.28f, 0.36f};
    const float bx = r.derecha() - 44 * e;
    boton({bx, r.y + 6 * e, 34 * e, 30 * e}, "▲", _desde > 0 ? "arriba" : "", gris);
    boton({bx, r.abajo() - 36 * e, 34 * e, 30 * e}, "▼", _quedan ? "mas" : "", gris);
}

}  // namespace velmora
