/*
 * Drives a photo tool as a small state machine, with one action per call of procesar: wait for the
 * world, set up once, then count down frames, run the pending step or start the next job.
 * Subclasses fill the queue with trabajo, and a running job extends itself with luego. A new job
 * starts only when no step is pending, so the jobs never overlap in the single shared studio.
 */
#include "world/herramientas/taller_fotos.h"

#include <fstream>
#include <iterator>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "motor/base/log.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/estudio.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/nodo3d.h"

namespace velmora {

TallerFotos::TallerFotos(EscenaHerramientas& e, std::string nombre, std::string lista_json, SalidaHerramienta salida)
    : motor::Nodo(std::move(nombre)), _e(e), _salida(std::move(salida)), _lista_json(std::move(lista_json)) {
    poner_proceso(true);
}

TallerFotos::~TallerFotos() = default;

// There is room for one pending step, so a second call before it runs replaces the first. With
// cuadros = 2, two calls of procesar count down and the third runs the step.
void TallerFotos::luego(int cuadros, Paso p) {
    _cuadros = cuadros;
    _luego = std::move(p);
}

std::optional<motor::Imagen> TallerFotos::tomar() {
    if (!_estudio || !_raiz || !_cam) return std::nullopt;
    return _estudio->tomar(*_raiz, *_cam);
}

bool TallerFotos::escribir(const std::string& rel, const std::vector<std::uint8_t>& bytes) const {
    if (_salida.escribir(rel, bytes)) return true;
    motor::avisar(std::string("[") + _etiqueta() + "] no se pudo escribir " + rel);
    return false;
}

void TallerFotos::poner_contraluz(float giro_x, float giro_y, float energia, glm::vec3 color) {
    // The renderer lights with one sun: the back light is a point light far off, even across the subject.
    const glm::quat q = glm::angleAxis(glm::radians(giro_y), glm::vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(giro_x), glm::vec3(1, 0, 0));
    // The pitch is applied first, then the yaw. Turns of 0 and 0 put the light at (0, 0, 400); a
    // giro_y of 90 moves it to (400, 0, 0).
    _contra->poner_posicion(q * glm::vec3(0, 0, 1) * 400.0f);
    _contra->alcance = 2000.0f;
    _contra->atenuacion = 0.0f;
    _contra->energia = energia;
    _contra->color = color;
}

void TallerFotos::procesar(double delta) {
    if (_terminado) return;
    if (!_empezado) {
        if (!_espera.paso(_e, delta, ESPERA)) return;
        _empezado = true;
        _empezar();
        return;
    }
    if (_cuadros > 0) {
        --_cuadros;
        return;
    }
    if (_luego) {
        // The slot is emptied before the call because the step may use luego to set its own
        // successor.
        Paso p = std::move(_luego);
        _luego = nullptr;
        p();
        return;
    }
    if (_sig < _trabajos.size()) {
        // The job is moved out and the index advanced before it runs, so a job may queue others
        // even if the vector reallocates.
        Paso p = std::move(_trabajos[_sig++]);
        p();
        return;
    }
    _terminado = true;
    motor::imprimir(_cierre());
    _e.terminar(0);
}

void TallerFotos::_empezar() {
    std::ifstream f(_lista_json, std::ios::binary);
    std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    bool ok = false;
    const motor::Valor lista = motor::Valor::desde_json(texto, &ok);
    // A file that does not open, broken JSON and a list refused by the subclass all end here with
    // exit code 1. Setting _terminado keeps procesar from printing the closing line afterwards.
    if (!f || !ok || !_leer(lista)) {
        motor::error(std::string("[") + _etiqueta() + "] no se pudo leer " + _lista_json);
        _terminado = true;
        _e.terminar(1);
        return;
    }
    _estudio = motor::Estudio::crear(256, 256, 4, true);
    if (!_estudio) {
        motor::error(std::string("[") + _etiqueta() + "] sin estudio: no se pudo hacer la vista");
        _terminado = true;
        _e.terminar(1);
        return;
    }
    _estudio->entorno.tonos = motor::MapeoTonos::FILMICO;
    _raiz = crear<motor::Nodo3D>("estudio");
    _clave = _raiz->crear<motor::LuzSol>("clave");
    _contra = _raiz->crear<motor::LuzPunto>("contraluz");
    _cam = _raiz->crear<motor::Camara3D>("camara");
    _cam->poner_fov(30.0f);
    // Runs last so that the subclass finds the root, both lights and the camera already made.
    _preparar(*_estudio);
}

}  // namespace velmora
