/*
 * Asks a question in a panel and reports the button pressed. preguntar() stores the texts and the
 * height before abrir(), _cuerpo() lays them out from that state, and _accion() turns a press into
 * the answer.
 */
#include "ui/marco/confirmar.h"

#include <algorithm>

#include "motor/dibujo2d/texto.h"

namespace velmora {

Confirmar::Confirmar() : Pantalla("Confirmar") {
    titulo = "¿Seguro?";
    ancho_base = 700;
    alto_base = 520;
}

float Confirmar::alto_para(std::string_view intro, const std::vector<std::string>& renglones) {
    std::size_t largo = motor::contar_caracteres(intro) + 40;
    for (const std::string& r : renglones) largo += motor::contar_caracteres(r);
    // Intro of 60 characters and lines of 100: 60 + 40 + 100 = 200, so 230 + 84 = 314. Counts
    // under about 167 stay at 300.
    return std::clamp(230.0f + 0.42f * static_cast<float>(largo), 300.0f, 520.0f);
}

void Confirmar::preguntar(std::string_view t, std::string_view intro, const std::vector<std::string>& renglones,
                          std::string_view si, std::string_view no, const Color& col_si) {
    alto_base = alto_para(intro, renglones);
    titulo = std::string(t);
    _intro = std::string(intro);
    _renglones = renglones;
    _si = std::string(si);
    _no = std::string(no);
    _col_si = col_si;
    abrir();
}

void Confirmar::_cuerpo(const Rect& r) {
    const float e = _escala;
    float y = r.y;
    if (!_intro.empty()) y = parrafo(r.x, y, r.ancho, _intro, 16) + 6 * e;
    for (const std::string& renglon : _renglones) {
        texto({r.x + 4 * e, y + 17 * e}, "•", 16, {1.0f, 0.55f, 0.4f});
        y = parrafo(r.x + 22 * e, y, r.ancho - 22 * e, renglon, 15.5f, Estilo::TEXTO_SUAVE) + 4 * e;
    }
    const float alto = 50 * e, arriba = r.abajo() - alto;
    // The single button takes half the width, and starting a quarter in centres it.
    if (_no.empty()) {
        boton({r.x + r.ancho / 4, arriba, r.ancho / 2, alto}, _si, "si", _col_si, {}, 17);
        return;
    }
    const float ancho = (r.ancho - 14 * e) / 2;
    boton({r.x, arriba, ancho, alto}, _no, "no", {0.3f, 0.34f, 0.42f}, {}, 17);
    boton({r.x + ancho + 14 * e, arriba, ancho, alto}, _si, "si", _col_si, {}, 17);
}

void Confirmar::_accion(const std::string& accion, const motor::Valor& /*dato*/) {
    if (accion != "si" && accion != "no") return;
    // Hidden before emitting: the other order would also hide a new question opened by a listener.
    poner_visible(false);
    respuesta.emitir(accion == "si");
}

}  // namespace velmora
