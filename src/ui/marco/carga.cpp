#include "ui/marco/carga.h"

#include <algorithm>
#include <cmath>

#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/recursos.h"
#include "motor/gpu/textura.h"
#include "motor/gpu/texturas.h"

namespace velmora {
using motor::Color;
using motor::Rect;

std::string Carga::ruta_fondo(std::string_view nombre) {
    return "ui_iconos/fondos/" + std::string(nombre) + ".jpg";
}

motor::FuentePtr Carga::letra(std::string_view ruta, int peso) {
    if (!motor::Recursos::global().existe(ruta)) return nullptr;
    return motor::FuentesInterfaz::cargar(ruta, static_cast<float>(peso));
}

const motor::Imagen& Carga::imagen_halo() {
    static const motor::Imagen im = [] {
        constexpr int LADO = 128;
        motor::Imagen r = motor::Imagen::llena(LADO, LADO, 255, 255, 255, 0);
        const float radio = LADO / 2.0f;
        for (int y = 0; y < LADO; y++) {
            for (int x = 0; x < LADO; x++) {
                const float dx = x + 0.5f - radio, dy = y + 0.5f - radio;
                const float d = std::sqrt(dx * dx + dy * dy) / radio;
                float a;
                if (d <= 0.4f) a = 1.0f + (0.35f - 1.0f) * (d / 0.4f);
                else if (d < 1.0f) a = 0.35f * (1.0f - (d - 0.4f) / 0.6f);
                else a = 0.0f;
                r.pixel(x, y)[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
            }
        }
        return r;
    }();
    return im;
}

Carga::TexturaPtr Carga::halo() {
    static TexturaPtr t;
    if (!t) t = motor::Texturas::desde_crudo(imagen_halo().ancho, imagen_halo().alto, 4, imagen_halo().pixeles.data(),
                                          imagen_halo().pixeles.size());
    return t;
}

float Carga::dibujar_logo(motor::Lienzo& lienzo, const TexturaPtr& llama, const TexturaPtr& titulo,
                          const TexturaPtr& halo, double t, glm::vec2 centro, float ancho) {
    if (!titulo || titulo->ancho() <= 0) return 0.0f;
    const float k = ancho / static_cast<float>(titulo->ancho());
    const glm::vec2 T{titulo->ancho() * k, titulo->alto() * k};
    glm::vec2 L{0, 0};
    if (llama) L = glm::vec2{llama->ancho() * k * 1.25f, llama->alto() * k * 1.25f};

    const float tf = static_cast<float>(t);
    const float u = std::clamp(tf / 0.9f, 0.0f, 1.0f);
    const float entrada = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
    const float latido = 1.0f + 0.035f * std::sin(2.6f * tf) + 0.015f * std::sin(6.1f * tf);
    const float vaiven = 12.0f * k * std::sin(1.3f * tf);

    const glm::vec2 P = centro + glm::vec2{0.0f, -T.y / 2.0f - 0.42f * L.y + vaiven};
    if (halo && llama) {
        const float medio = L.x * (1.9f + 0.25f * std::sin(2.6f * tf)) * entrada;
        lienzo.textura(halo, Rect{P.x - medio, P.y - medio, 2 * medio, 2 * medio}, Color{1.0f, 0.55f, 0.18f, 0.55f * entrada});
    }
    if (llama) {
        const glm::vec2 tam = L * (0.6f + 0.4f * entrada) * latido;
        lienzo.textura(llama, Rect{P.x - tam.x / 2, P.y - tam.y / 2, tam.x, tam.y}, Color{1, 1, 1, entrada});
    }

    const float aparece = std::clamp((tf - 0.35f) / 0.9f, 0.0f, 1.0f);
    const Rect r{centro.x - T.x / 2.0f, centro.y - T.y / 2.0f + (1.0f - aparece) * 42.0f * k, T.x, T.y};
    lienzo.textura(titulo, r, Color{1, 1, 1, aparece});

    // The shine: every 3.6 s from 1.4 s on, three bands sweep the title in 1.1 s.
    if (tf >= 1.4f) {
        const float m = std::fmod(tf - 1.4f, 3.6f);
        if (m < 1.1f) {
            const float p = m / 1.1f;
            const float fracciones[3] = {0.05f, 0.09f, 0.13f};
            const float alfas[3] = {0.3f, 0.22f, 0.14f};
            for (int i = 0; i < 3; i++) {
                const float wf = fracciones[i];
                const float x0 = std::clamp(p * (1.0f + wf) - wf, 0.0f, 1.0f);
                const float x1 = std::clamp(x0 + wf, 0.0f, 1.0f);
                if (x1 <= x0) continue;
                const Rect origen{x0 * titulo->ancho(), 0, (x1 - x0) * titulo->ancho(), static_cast<float>(titulo->alto())};
                const Rect destino{r.x + x0 * r.ancho, r.y, (x1 - x0) * r.ancho, r.alto};
                lienzo.textura_region(titulo, destino, origen, Color{1.8f, 1.6f, 1.2f, alfas[i]});
            }
        }
    }
    return r.y + r.alto;
}

}  // namespace velmora
