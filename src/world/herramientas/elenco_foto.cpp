/*
 * Lines up the requested models in a 3D view, waits some frames, has the window captured to a file
 * and ends the program with the result. desde_argumentos makes the node; al_listo builds the scene
 * once it is in the tree; procesar counts frames and asks for the capture; the loop's signal
 * brings the outcome back. _vista stays null when there is no output path, which keeps procesar
 * idle.
 */
#include "world/herramientas/elenco_foto.h"

#include <glm/trigonometric.hpp>

#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/vista3d.h"
#include "motor/plataforma/bucle.h"
#include "world/actores/figura.h"

namespace velmora {

ElencoFoto::ElencoFoto(std::string salida, std::vector<std::string> modelos)
    : motor::Nodo("elenco_foto"), _salida(std::move(salida)), _modelos(std::move(modelos)) {
    poner_proceso(true);
}

// Fills rows from left to right, going away from the camera. The −4.5 centres a full row: columns
// 0 to 6 span −4.5 to 4.5. Model 9 is column 2 of row 1, at (−1.5, 0, −3.2).
glm::vec3 ElencoFoto::lugar(int i) {
    return {static_cast<float>(i % POR_FILA) * ENTRE - 4.5f, 0.0f, -static_cast<float>(i / POR_FILA) * FONDO_FILA};
}

// Up to 7 models use the near place; 8 or more share one farther back, however many rows there
// are.
glm::vec3 ElencoFoto::camara_desde(int n) {
    return n <= POR_FILA ? glm::vec3(0, 2.2f, 9.5f) : glm::vec3(0, 2.2f, 11.5f);
}
glm::vec3 ElencoFoto::camara_mira(int n) {
    return n <= POR_FILA ? glm::vec3(0, 0.6f, -1.6f) : glm::vec3(0, -0.2f, -1.6f);
}

void ElencoFoto::al_listo() {
    if (_salida.empty()) {
        motor::error("[elenco_foto] falta --salida=<archivo png>");
        if (arbol()) arbol()->salir(1);
        return;
    }
    _vista = crear<motor::Vista3D>("vista");
    _vista->entorno.color_fondo = {0.3f, 0.33f, 0.38f};
    _vista->entorno.ambiente = {0.6f, 0.6f, 0.66f};
    _vista->entorno.energia_ambiente = 1.0f;
    auto* sol = _vista->crear<motor::LuzSol>("sol");
    sol->poner_rotacion_euler({glm::radians(-40.0f), glm::radians(20.0f), 0.0f});
    sol->energia = 1.6f;
    const int n = static_cast<int>(_modelos.size());
    for (int i = 0; i < n; ++i) {
        auto* f = _vista->crear<Figura>("figura_" + std::to_string(i));
        if (!f->montar_nombre(_modelos[static_cast<std::size_t>(i)], "personaje")) {
            motor::avisar("[elenco_foto] sin modelo: " + _modelos[static_cast<std::size_t>(i)]);
            // The place stays empty, because the others are set by their index in the list.
            continue;
        }
        f->en_bucle("reposo", true);
        f->animar("reposo", true);
        f->poner_posicion(lugar(i));
    }
    auto* cam = _vista->crear<motor::Camara3D>("camara");
    cam->poner_fov(40.0f);
    cam->mirar_desde(camara_desde(n), camara_mira(n));
    cam->hacer_actual();
}

void ElencoFoto::procesar(double) {
    if (!_vista || _pedida) return;
    if (++_cuadros < CUADRO_FOTO) return;
    _pedida = true;
    motor::Bucle* b = motor::Bucle::actual();
    if (!b) {
        if (arbol()) arbol()->salir(1);
        return;
    }
    // Connected before the request, so the result cannot come too early to be heard. Captures of
    // other paths are ignored.
    b->captura_hecha.conectar(this, [this](const std::string& ruta, bool ok) {
        if (ruta != _salida) return;
        if (ok)
            motor::imprimir("[elenco_foto] listo: " + ruta);
        else
            motor::error("[elenco_foto] no se pudo escribir " + ruta);
        if (arbol()) arbol()->salir(ok ? 0 : 1);
    });
    b->pedir_captura(_salida);
}

// nodo takes ownership; the returned pointer is a plain view of the same object, valid as long as
// it lives.
ElencoFoto* ElencoFoto::desde_argumentos(const std::vector<std::string>& args, std::unique_ptr<motor::Nodo>& nodo) {
    std::string salida;
    std::vector<std::string> modelos;
    for (const std::string& a : args) {
        // The last --salida wins, and 9 is the length of that prefix. Other switches and empty
        // arguments are dropped.
        if (a.starts_with("--salida="))
            salida = a.substr(9);
        else if (!a.empty() && !a.starts_with("--"))
            modelos.push_back(a);
    }
    auto e = std::make_unique<ElencoFoto>(salida, modelos);
    ElencoFoto* r = e.get();
    nodo = std::move(e);
    return r;
}

}  // namespace velmora
