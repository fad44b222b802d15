#include "generador/medios/retratos_asedio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "generador/medios/pintor.h"
#include "motor/base/log.h"
#include "motor/plataforma/operaciones_imagen.h"
#include "ui/pantallas/vista_previa.h"
#include "world/asedio/asedio.h"

namespace gen::medios {

namespace {

// The preview's picture cropped to the portrait's shape below the head and
// resampled to the portrait's size.
motor::Imagen recortar(const motor::Imagen& vista) {
    const int alto = std::min(vista.alto, vista.ancho * ALTO_RETRATO / ANCHO_RETRATO);
    int arriba = 0;
    if (auto usado = motor::OperacionesImagen::rect_usado(vista, 200)) arriba = std::max(0, usado->y - vista.alto / 40);
    arriba = std::min(arriba, vista.alto - alto);
    const motor::Imagen parte =
        motor::OperacionesImagen::copiar(vista, {0, arriba, vista.ancho, alto}, vista.ancho, alto, 0, 0);
    motor::Imagen r = motor::OperacionesImagen::lanczos(parte, ANCHO_RETRATO, ALTO_RETRATO);
    // Wide wings and staffs reach the edges: the corners fade out, so the card
    // behind shows there whatever the figure holds.
    const float cx = 0.5f * static_cast<float>(r.ancho), cy = 0.5f * static_cast<float>(r.alto);
    for (int y = 0; y < r.alto; ++y)
        for (int x = 0; x < r.ancho; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / cx, dy = (static_cast<float>(y) + 0.5f - cy) / cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float k = std::clamp((1.3f - d) / 0.3f, 0.0f, 1.0f);
            std::uint8_t* p = r.pixel(x, y);
            p[3] = static_cast<std::uint8_t>(static_cast<float>(p[3]) * k * k * (3 - 2 * k));
        }
    return r;
}

std::optional<motor::Imagen> retrato(std::string_view tipo, int etapa) {
    const motor::Valor look = velmora::look_heroe(std::string(tipo), etapa);
    velmora::VistaPrevia v;
    v.poner(look.ent("cl", 1), look);
    if (!v.figura()) return std::nullopt;
    v.prender(true);
    // Three-quarters to the viewer (the front is half a turn), a little nearer
    // than at rest; the turntable holds still while the view settles.
    v.girar(std::numbers::pi - 0.55);
    v.acercar(0.3);
    for (int i = 0; i < 4; ++i) v.paso(1.0);
    if (!v.dibujar_ahora()) return std::nullopt;
    auto im = v.leer();
    if (!im) return std::nullopt;
    return recortar(*im);
}

std::string ruta(std::string_view tipo, int etapa) {
    return "ui_asedio/" + std::string(tipo) + "_" + std::to_string(etapa) + ".webp";
}

}  // namespace

std::vector<std::string> rutas_retratos_asedio() {
    std::vector<std::string> r;
    for (std::string_view t : TIPOS_HEROE)
        for (int e = 0; e < ETAPAS_HEROE; ++e) r.push_back(ruta(t, e));
    return r;
}

bool hacer_retratos_asedio(const Contexto& c) {
    if (!Pintor::uno()) return false;  // opens the GL context the preview draws with
    bool ok = true;
    for (std::string_view t : TIPOS_HEROE)
        for (int e = 0; e < ETAPAS_HEROE; ++e) {
            auto im = retrato(t, e);
            if (!im) motor::avisar("[generador] sin figura para el retrato " + ruta(t, e));
            ok = escribir_imagen(c, ruta(t, e), im) && ok;
        }
    return ok;
}

GEN_FAMILIA_GL("retratos_asedio", hacer_retratos_asedio);

}  // namespace gen::medios
