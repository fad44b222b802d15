/*
 * Paints colour gradients into RGBA pictures on the CPU and uploads them as textures. The stops
 * are copied and sorted once per call, then en() gives the colour for each pixel's position t; it
 * relies on that sorting.
 */
#include "motor/gpu/textura_gradiente.h"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {
// Clamped first so that values out of range do not wrap; 0.5 becomes 128.
std::uint8_t a_byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Stable, so two stops at the same position keep the caller's order and make a hard edge.
void ordenar(std::vector<ParadaGradiente>& p) {
    std::stable_sort(p.begin(), p.end(), [](auto& a, auto& b) { return a.posicion < b.posicion; });
}

glm::vec4 en(const std::vector<ParadaGradiente>& p, float t) {
    if (p.empty()) return glm::vec4(1.0f);
    if (t <= p.front().posicion) return p.front().color;
    if (t >= p.back().posicion) return p.back().color;
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (t <= p[i].posicion) {
            float d = p[i].posicion - p[i - 1].posicion;
            // Stops at 0.2 and 0.6 with t = 0.3 give k = 0.25. With two stops at 0.5, t = 0.5
            // takes the first one's colour and anything above blends from the second.
            float k = d > 0 ? (t - p[i - 1].posicion) / d : 1.0f;
            return glm::mix(p[i - 1].color, p[i].color, k);
        }
    }
    return p.back().color;
}

void pintar(Imagen& im, int x, int y, glm::vec4 c) {
    auto* px = im.pixel(x, y);
    px[0] = a_byte(c.r);
    px[1] = a_byte(c.g);
    px[2] = a_byte(c.b);
    px[3] = a_byte(c.a);
}
}  // namespace

glm::vec4 color_gradiente(std::vector<ParadaGradiente> p, float t) {
    ordenar(p);
    return en(p, t);
}

Imagen imagen_gradiente_lineal(const std::vector<ParadaGradiente>& paradas, int ancho, int alto, bool vertical) {
    auto p = paradas;
    ordenar(p);
    Imagen im = Imagen::llena(std::max(ancho, 1), std::max(alto, 1), 255, 255, 255, 255);
    int largo = vertical ? im.alto : im.ancho;
    for (int y = 0; y < im.alto; ++y) {
        for (int x = 0; x < im.ancho; ++x) {
            int k = vertical ? y : x;
            // Dividing by largo - 1 puts the end pixels exactly on 0 and 1: 5 pixels give 0, 0.25,
            // 0.5, 0.75, 1. A single pixel takes t = 0.
            float t = largo > 1 ? static_cast<float>(k) / static_cast<float>(largo - 1) : 0.0f;
            pintar(im, x, y, en(p, t));
        }
    }
    return im;
}

Imagen imagen_gradiente_radial(const std::vector<ParadaGradiente>& paradas, int lado) {
    auto p = paradas;
    ordenar(p);
    lado = std::max(lado, 1);
    Imagen im = Imagen::llena(lado, lado, 255, 255, 255, 255);
    float c = lado * 0.5f;
    for (int y = 0; y < lado; ++y) {
        for (int x = 0; x < lado; ++x) {
            // Measured at pixel centres: with lado 4 the first column is at -0.75, and the corner
            // pixel at about 1.06, past the circle's edge.
            float dx = (x + 0.5f - c) / c, dy = (y + 0.5f - c) / c;
            pintar(im, x, y, en(p, std::sqrt(dx * dx + dy * dy)));
        }
    }
    return im;
}

std::shared_ptr<Textura> textura_gradiente_lineal(const std::vector<ParadaGradiente>& paradas, int ancho, int alto,
                                                  bool vertical) {
    return Textura::desde_imagen(imagen_gradiente_lineal(paradas, ancho, alto, vertical));
}

std::shared_ptr<Textura> textura_gradiente_radial(const std::vector<ParadaGradiente>& paradas, int lado) {
    OpcionesTextura op;
    op.mipmaps = true;
    return Textura::desde_imagen(imagen_gradiente_radial(paradas, lado), op);
}

}  // namespace motor
