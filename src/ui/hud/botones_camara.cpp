/*
 * Turns the minimap's square into two button squares each frame, then uses those same squares for
 * drawing and for presses. The map of squares is the shared state: empty means hidden, and
 * otherwise it holds both ids, since the frame step fills and clears them together.
 */
#include "ui/hud/botones_camara.h"

#include <glm/geometric.hpp>

#include "core/audio.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/ventana.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"

namespace velmora {

namespace {
constexpr const char* IDS[2] = {"acercar", "alejar"};
}

BotonesCamara::BotonesCamara() : motor::Capa(ORDEN, "botones_camara") { poner_proceso(true); }

std::optional<motor::Rect> BotonesCamara::rect(const std::string& id) const {
    auto it = _rects.find(id);
    if (it == _rects.end()) return std::nullopt;
    return it->second;
}

void BotonesCamara::paso(double) {
    std::optional<motor::Rect> r = rect_minimapa ? rect_minimapa() : std::nullopt;
    if (r && menu_abierto && menu_abierto()) r.reset();
    if (!r) {
        // The redraw is asked for only on the change to hidden; clearing the pressed id keeps a
        // button from coming back looking pressed.
        if (!_rects.empty()) {
            _rects.clear();
            _apretado.clear();
            redibujar();
        }
        return;
    }
    glm::vec2 tam = tam_pantalla ? tam_pantalla() : glm::vec2(0.0f);
    if (tam.y <= 0)
        if (motor::Ventana* v = motor::Ventana::actual(); v && v->abierta())
            tam = {static_cast<float>(v->ancho_px()), static_cast<float>(v->alto_px())};
    if (tam.y <= 0) tam = Estilo::dispositivo().pantalla;
    const float e = Estilo::escala_ui(tam.y, 0.55f, 1.35f), lado = LADO * e;
    const float medio = r->x + r->ancho / 2, arriba = r->abajo() + 10 * e;
    // At scale 1, a minimap at x 100, 200 wide, has its middle at 200: "acercar" starts at 152 and
    // "alejar" at 204, 8 pixels apart.
    const motor::Rect cerca{medio - lado - 4 * e, arriba, lado, lado};
    auto it = _rects.find("acercar");
    // Both squares come from the same middle, top and side, so comparing one is enough.
    if (it != _rects.end() && it->second == cerca) return;
    _rects["acercar"] = cerca;
    _rects["alejar"] = {medio + 4 * e, arriba, lado, lado};
    redibujar();
}

void BotonesCamara::al_dibujar(motor::Lienzo& l) {
    for (const char* id : IDS) {
        auto it = _rects.find(id);
        if (it == _rects.end()) continue;
        Iconos3D::dibujar(l, Iconos3D::textura(std::string("boton_") + id), it->second.centro(), it->second.ancho / 2,
                          false, _apretado == id);
    }
}

void BotonesCamara::tomar(motor::Evento& e) {
    if (Estilo::eco(e) || !visible_en_arbol() || _rects.empty()) return;
    const bool toque = e.tipo == motor::TipoEvento::TOQUE;
    const bool raton = e.tipo == motor::TipoEvento::BOTON_RATON;
    if (!toque && !raton) return;
    if (!e.pulsado || (raton && e.boton != 1)) {
        if (!_apretado.empty()) {
            _apretado.clear();
            redibujar();
        }
        return;
    }
    const glm::vec2 p{e.x, e.y};
    if (menu_ocupa && menu_ocupa(p)) return;
    for (const char* id : IDS) {
        const motor::Rect& r = _rects[id];
        // The 6 is not scaled. At scale 1 the centres are 52 apart and each reach is 28, so the
        // circles overlap slightly and the order of IDS decides.
        if (glm::length(p - r.centro()) > r.ancho / 2 + 6) continue;
        _apretado = id;
        redibujar();
        if (sonar)
            sonar("clic", 0.5);
        else if (Audio* a = Audio::uno())
            a->sonar("clic", 0.5);
        apretado.emitir(_apretado);
        e.marcar_manejado();
        return;
    }
}

}  // namespace velmora
