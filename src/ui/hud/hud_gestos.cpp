// Gesture bubbles over characters and the gathering bar over the hero.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "motor/dibujo2d/lienzo.h"
#include "motor/escena3d/camara3d.h"
#include "net/ses.h"
#include "ui/hud/hud.h"
#include "ui/marco/estilo.h"

namespace velmora {
using motor::Lienzo;

// A new gesture replaces the one the id already shows and restarts its age at zero, so a character
// has at most one bubble at a time.
void Hud::gesto_sobre(std::int64_t id, std::string_view g) { _gestos[id] = {std::string(g), _ahora()}; }

void Hud::_dibujar_gestos(Lienzo& l, const motor::Camara3D& cam) {
    const std::int64_t ahora = _ahora();
    // Expired entries go before the drawing loop. At exactly 3200 ms an entry is still kept, but
    // its alpha has already reached (3.2 - 3.2) / 0.4 = 0, so nothing pops off visibly.
    std::erase_if(_gestos, [&](const auto& g) { return ahora - g.second.desde > GESTO_DURA; });
    if (_gestos.empty()) return;
    const float e = _escala;
    const motor::Valor* y = _yo();
    const std::int64_t propio = y ? y->entero("id", 0) : 0;
    for (const auto& [id, g] : _gestos) {
        const double t = static_cast<double>(ahora - g.desde) / 1000.0;
        std::optional<glm::vec3> punto;
        // The own hero is placed through pos_heroe; when that hook is absent or gives nothing, the
        // actor source below is asked for the same id. With neither, the bubble is skipped this
        // frame but keeps ageing.
        if (id == propio && pos_heroe) {
            if (auto h = pos_heroe()) punto = *h + glm::vec3(0, 2.6f, 0);
        }
        ActorHud a;
        if (!punto && entidades && entidades->datos(id, a) && a.con_figura && a.visible)
            punto = a.pos + glm::vec3(0, 2.4f + a.alto_extra, 0);
        glm::vec2 p;
        if (!punto || !_proyectar(cam, *punto, p)) continue;
        const float tf = static_cast<float>(t);
        const float en = std::clamp(tf / 0.25f, 0.0f, 1.0f);
        // The bubble swells past its size while it opens: at 0.125 s en is 0.5 and b is 1.25, so
        // the radius is 26 * 0.5 * 1.25 = 16.25 e, and from 0.25 s on it stays at 26 e.
        const float b = en < 1 ? 1 + 0.25f * std::sin(std::numbers::pi_v<float> * en) : 1.0f;
        const float a_ = std::clamp((3.2f - tf) / 0.4f, 0.0f, 1.0f);
        const float r = 26 * e * en * b;
        const glm::vec2 c = p - glm::vec2(0, 14 * e + 8 * e * tf);
        const glm::vec2 cola[3] = {{c.x - 7, c.y + 0.8f * r}, {c.x + 7, c.y + 0.8f * r}, {c.x, c.y + r + 10 * e}};
        const motor::Color crema{0.98f, 0.95f, 0.88f, 0.95f * a_};
        l.poligono(cola, crema);
        l.disco(c, r + 3 * e, {0.9f, 0.7f, 0.3f, 0.95f * a_});
        l.disco(c, r, crema);
        if (dibujar_gesto) dibujar_gesto(l, g.g, c, 0.8f * r, a_, t);
    }
}

void Hud::_recoleccion(Lienzo& l, const motor::Camara3D& cam) {
    // A negative value means nobody is gathering; zero already shows an empty bar.
    if (recoleccion < 0 || !pos_heroe) return;
    const std::optional<glm::vec3> h = pos_heroe();
    glm::vec2 p;
    if (!h || !_proyectar(cam, *h + glm::vec3(0, 2.4f, 0), p)) return;
    const float e = _escala;
    const motor::Rect B{p.x - 70 * e, p.y - 8 * e, 140 * e, 14 * e};
    l.rect(B.crecido(3 * e), {0.05f, 0.06f, 0.04f, 0.75f});
    Estilo::barra(l, B, recoleccion, {0.45f, 0.85f, 0.35f}, {0.12f, 0.18f, 0.1f, 0.9f});
    Estilo::texto(l, *_fuente, Estilo::letra(13, e), {p.x, B.y - 6 * e}, recoleccion_txt, {0.8f, 1.0f, 0.7f}, true);
}

}  // namespace velmora
