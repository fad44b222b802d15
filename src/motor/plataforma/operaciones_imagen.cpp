/*
 * Measures, cuts and resizes RGBA pictures, returning new ones and leaving the source as it was.
 * Resizing works in two passes over weights prepared by pesos: columns into an intermediate buffer
 * of doubles, then rows into the final bytes. The weights depend on sizes alone, so they are
 * computed once per axis and reused for every row or column.
 */
#include "motor/plataforma/operaciones_imagen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace motor {
namespace {

constexpr double A = 3.0;
constexpr double PI = 3.14159265358979323846;

double sinc(double x) {
    // The limit at zero, where the division below would be 0 / 0.
    if (std::abs(x) < 1e-9) return 1.0;
    x *= PI;
    return std::sin(x) / x;
}

// The Lanczos kernel: 1 at the centre, 0 from distance A on, with negative lobes between, which is
// why results can overshoot and need clamping.
double nucleo(double x) { return std::abs(x) < A ? sinc(x) * sinc(x / A) : 0.0; }

// The weights of one output column or row: first input index and the weights from it.
struct Pesos {
    int desde = 0;
    std::vector<double> w;
};

// Pixel centres lie at half positions. Going from 4 to 2, escala is 2 and output 0 has its centre
// at 0.5 * 2 - 0.5 = 0.5, midway between inputs 0 and 1. The support grows to 6 and paso is 0.5,
// so the kernel spans more inputs and averages them.
std::vector<Pesos> pesos(int entrada, int salida) {
    std::vector<Pesos> r(static_cast<std::size_t>(salida));
    const double escala = static_cast<double>(entrada) / salida;
    const double soporte = escala > 1.0 ? A * escala : A;  // widened when shrinking
    const double paso = escala > 1.0 ? 1.0 / escala : 1.0;
    for (int o = 0; o < salida; ++o) {
        const double centro = (o + 0.5) * escala - 0.5;
        const int a = std::max(0, static_cast<int>(std::floor(centro - soporte)));
        const int b = std::min(entrada - 1, static_cast<int>(std::ceil(centro + soporte)));
        Pesos& p = r[static_cast<std::size_t>(o)];
        p.desde = a;
        double suma = 0.0;
        for (int i = a; i <= b; ++i) {
            const double w = nucleo((i - centro) * paso);
            p.w.push_back(w);
            suma += w;
        }
        // Makes the weights add up to 1, also where the window is cut at a border; otherwise edges
        // would change in brightness and alpha.
        if (suma != 0.0)
            for (double& w : p.w) w /= suma;
    }
    return r;
}

}  // namespace

std::optional<RectPixeles> OperacionesImagen::rect_usado(const Imagen& img, int umbral) {
    // Starts as an inverted box, so the first pixel found sets all four sides, and x1 still at -1
    // means none was found.
    int x0 = img.ancho, y0 = img.alto, x1 = -1, y1 = -1;
    for (int y = 0; y < img.alto; ++y)
        for (int x = 0; x < img.ancho; ++x)
            if (img.pixel(x, y)[3] > umbral) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    // Both corners are inclusive: columns 2 to 5 give a width of 4.
    return RectPixeles{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

double OperacionesImagen::parte_opaca(const Imagen& img, double alfa, int paso) {
    // A step of 0 would keep the loops from advancing.
    paso = std::max(1, paso);
    // The comparison is strict: alfa 0.5 gives 127.5, rounded to 128, so alpha counts from 129 up.
    const int limite = static_cast<int>(std::lround(alfa * 255.0));
    long vistos = 0, opacos = 0;
    for (int y = 0; y < img.alto; y += paso)
        for (int x = 0; x < img.ancho; x += paso) {
            ++vistos;
            if (img.pixel(x, y)[3] > limite) ++opacos;
        }
    return vistos ? static_cast<double>(opacos) / static_cast<double>(vistos) : 0.0;
}

// Parts of `r` outside the source, or landing outside the result, are skipped pixel by pixel and
// stay transparent. With x = -2 the first two columns are lost. Pixels are replaced, not blended.
Imagen OperacionesImagen::copiar(const Imagen& img, const RectPixeles& r, int ancho, int alto, int x, int y) {
    Imagen s = Imagen::llena(std::max(0, ancho), std::max(0, alto), 0, 0, 0, 0);
    for (int j = 0; j < r.alto; ++j)
        for (int i = 0; i < r.ancho; ++i) {
            const int sx = r.x + i, sy = r.y + j, dx = x + i, dy = y + j;
            if (sx < 0 || sy < 0 || sx >= img.ancho || sy >= img.alto || dx < 0 || dy < 0 || dx >= s.ancho ||
                dy >= s.alto)
                continue;
            std::copy_n(img.pixel(sx, sy), 4, s.pixel(dx, dy));
        }
    return s;
}

Imagen OperacionesImagen::lanczos(const Imagen& img, int ancho, int alto) {
    if (img.vacia() || ancho <= 0 || alto <= 0) return {};
    // Premultiplied, in doubles: columns first, then rows.
    const std::vector<Pesos> px = pesos(img.ancho, ancho), py = pesos(img.alto, alto);
    // Already `ancho` wide but still as high as the source; the second pass changes the height.
    std::vector<double> medio(static_cast<std::size_t>(ancho) * img.alto * 4, 0.0);
    for (int y = 0; y < img.alto; ++y)
        for (int o = 0; o < ancho; ++o) {
            const Pesos& p = px[static_cast<std::size_t>(o)];
            double acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < p.w.size(); ++k) {
                const std::uint8_t* c = img.pixel(p.desde + static_cast<int>(k), y);
                // Colour is weighted by alpha so that transparent pixels do not tint the edges of
                // visible ones.
                const double a = c[3] / 255.0;
                acc[0] += p.w[k] * c[0] * a, acc[1] += p.w[k] * c[1] * a, acc[2] += p.w[k] * c[2] * a;
                acc[3] += p.w[k] * c[3];
            }
            std::copy_n(acc, 4, &medio[(static_cast<std::size_t>(y) * ancho + o) * 4]);
        }
    Imagen s = Imagen::llena(ancho, alto, 0, 0, 0, 0);
    for (int o = 0; o < alto; ++o)
        for (int x = 0; x < ancho; ++x) {
            const Pesos& p = py[static_cast<std::size_t>(o)];
            double acc[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < p.w.size(); ++k) {
                const double* c = &medio[(static_cast<std::size_t>(p.desde + static_cast<int>(k)) * ancho + x) * 4];
                for (int i = 0; i < 4; ++i) acc[i] += p.w[k] * c[i];
            }
            std::uint8_t* d = s.pixel(x, o);
            // Clamped before it is used as divisor, since the negative lobes can push it outside
            // 0..255.
            const double a = std::clamp(acc[3], 0.0, 255.0);
            d[3] = static_cast<std::uint8_t>(std::lround(a));
            // Undoes the premultiplication: red 200 at alpha 128 was carried as about 100.4, and
            // 100.4 * 255 / 128 gives 200 again. With alpha at 0.5 or less the colour becomes 0,
            // which avoids dividing by almost nothing.
            for (int i = 0; i < 3; ++i)
                d[i] = a > 0.5 ? static_cast<std::uint8_t>(std::lround(std::clamp(acc[i] * 255.0 / a, 0.0, 255.0))) : 0;
        }
    return s;
}

}  // namespace motor
