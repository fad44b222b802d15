/*
 * Serves icon pictures by name from one cache, fed by lookups and prepared by a preload. precargar
 * asks the loader to read the files ahead and notes their names; the first textura() call for a
 * noted name removes the note, loads the picture and stores the result. After that the cache alone
 * answers, and a later precargar skips the name.
 */
#include "ui/marco/iconos3d.h"

#include <set>
#include <unordered_map>

#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/gpu/textura.h"
#include "ui/marco/cargador_texturas.h"

namespace velmora {

namespace {
struct Cache {
    std::unordered_map<std::string, Iconos3D::TexturaPtr> fotos;  // nullptr: no picture
    // std::less<> lets find and count take a string_view directly, without building a string.
    std::set<std::string, std::less<>> pendientes;
};
Cache& cache() {
    static Cache c;
    return c;
}
}  // namespace

std::string Iconos3D::ruta(std::string_view nombre) {
    return std::string(CARPETA) + "/" + std::string(nombre) + ".png";
}

Iconos3D::TexturaPtr Iconos3D::textura(std::string_view nombre) {
    Cache& c = cache();
    const std::string clave(nombre);
    if (auto it = c.fotos.find(clave); it != c.fotos.end()) return it->second;
    TexturaPtr t;
    CargadorTexturas& cargador = CargadorTexturas::actual();
    if (!nombre_llano(nombre)) {
        motor::avisar("[iconos] nombre de icono no válido: \"" + clave + "\"");
    } else if (auto p = c.pendientes.find(nombre); p != c.pendientes.end()) {
        // Read ahead: decoded now from the bytes read (waiting for the read if it still runs).
        c.pendientes.erase(p);
        // No existe() test here: the name came from the folder listing in precargar.
        t = cargador.cargar(ruta(nombre));
    } else if (cargador.existe(ruta(nombre))) {
        t = cargador.cargar(ruta(nombre));
    }
    // Stored even when null, so a missing picture is searched for, and a bad name logged, once
    // until olvidar().
    c.fotos.emplace(clave, t);
    return t;
}

Iconos3D::TexturaPtr Iconos3D::de_poder(std::string_view fx) {
    // A name that is not plain is refused (and logged once) by the lookup.
    if (TexturaPtr t = textura("poder_" + std::string(fx))) return t;
    return textura(PODER_COMUN);
}

void Iconos3D::dibujar(motor::Lienzo& l, const TexturaPtr& t, glm::vec2 c, float r, bool apagado, bool apretado) {
    if (!t) return;
    // The circle fills 0.9 of the picture, so r = 45 needs a side of 100, or 93 when pressed. An
    // icon both off and pressed shrinks but takes the grey tint.
    float lado = 2.0f * r / 0.9f;
    if (apretado) lado *= 0.93f;
    motor::Color tinte{1, 1, 1, 1};
    if (apagado)
        tinte = {0.46f, 0.46f, 0.5f, 0.92f};
    else if (apretado)
        tinte = {0.82f, 0.82f, 0.82f, 1};
    l.textura(t, motor::Rect{c.x - lado / 2, c.y - lado / 2, lado, lado}, tinte);
}

int Iconos3D::precargar() {
    Cache& c = cache();
    CargadorTexturas& cargador = CargadorTexturas::actual();
    int n = 0;
    for (const std::string& archivo : cargador.listar(CARPETA)) {
        // The length test drops a file called just ".png", which would leave an empty name.
        if (archivo.size() <= 4 || !archivo.ends_with(".png")) continue;
        const std::string nombre = archivo.substr(0, archivo.size() - 4);
        if (!nombre_llano(nombre) || c.fotos.count(nombre) || c.pendientes.count(nombre)) continue;
        cargador.adelantar(ruta(nombre));
        c.pendientes.insert(nombre);
        n++;
    }
    return n;
}

bool Iconos3D::pendiente(std::string_view nombre) { return cache().pendientes.count(nombre) > 0; }

void Iconos3D::olvidar() {
    cache().fotos.clear();
    cache().pendientes.clear();
}

}  // namespace velmora
