// With VELMORA_FOTOS set to a folder, a test's picture is also written there
// as <nombre>.png, to look at; without it nothing is written.
#pragma once
#include <cstdlib>
#include <fstream>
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

}  // namespace prueba
