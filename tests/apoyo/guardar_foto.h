// With VELMORA_FOTOS set to a folder, a test's picture is also written there
// as <nombre>.png, to look at; without it nothing is written. guardar_hoja
// writes pictures of one size side by side. contar_magenta counts the pixels
// of the marker colour picture tests paint what must be seen with.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>

#include "motor/plataforma/imagen.h"
#include "motor/plataforma/salida_imagen.h"

namespace prueba {

inline void guardar_foto(const motor::Imagen& im, const std::string& nombre) {
    const char* d = std::getenv("VELMORA_FOTOS");
    if (!d) return;
    if (auto b = motor::SalidaImagen::png(im))
        std::ofstream(std::string(d) + "/" + nombre + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(b->data()), static_cast<std::streamsize>(b->size()));
}

inline void guardar_hoja(const std::string& nombre, std::initializer_list<const motor::Imagen*> fotos) {
    if (fotos.size() == 0 || !std::getenv("VELMORA_FOTOS")) return;
    const int ancho = (*fotos.begin())->ancho, alto = (*fotos.begin())->alto;
    motor::Imagen hoja = motor::Imagen::llena(ancho * static_cast<int>(fotos.size()), alto, 0, 0, 0);
    int k = 0;
    for (const motor::Imagen* f : fotos) {
        for (int y = 0; y < std::min(alto, f->alto); ++y)
            for (int x = 0; x < std::min(ancho, f->ancho); ++x) std::copy_n(f->pixel(x, y), 4, hoja.pixel(ancho * k + x, y));
        ++k;
    }
    guardar_foto(hoja, nombre);
}

inline int contar_magenta(const motor::Imagen& im) {
    int n = 0;
    for (int y = 0; y < im.alto; ++y)
        for (int x = 0; x < im.ancho; ++x) {
            const std::uint8_t* q = im.pixel(x, y);
            n += q[0] > 180 && q[2] > 180 && q[1] < 90;
        }
    return n;
}

}  // namespace prueba
