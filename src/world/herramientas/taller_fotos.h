// TallerFotos: what the guide portrait and piece icon renderers share. It
// waits 1 s in the world, reads its list file (a JSON file given relative to
// the working directory), builds a studio (an off-screen picture with its
// own small 3D world: a key light, a back light, a camera with a 30° field of
// view, transparent background, 4× multisampling, filmic tones), then runs
// its jobs one after another, each a chain of steps that wait frames between
// them, and ends the program (0; 1 for an unreadable list or no studio).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "motor/base/nodo.h"
#include "motor/base/valor.h"
#include "motor/plataforma/imagen.h"
#include "world/herramientas/escena_herramientas.h"
#include "world/herramientas/salida_herramienta.h"

namespace motor {
class Camara3D;
class Estudio;
class LuzPunto;
class LuzSol;
class Nodo3D;
}  // namespace motor

namespace velmora {

class TallerFotos : public motor::Nodo {
public:
    static constexpr double ESPERA = 1.0;

    TallerFotos(EscenaHerramientas& e, std::string nombre, std::string lista_json, SalidaHerramienta salida);
    ~TallerFotos() override;

protected:
    // The log prefix ("fotos-guia", "retratos").
    virtual const char* _etiqueta() const = 0;
    // Reads the list; false when it is not of the right kind.
    virtual bool _leer(const motor::Valor& lista) = 0;
    // Dresses the studio (size, lights, environment) before the first job.
    virtual void _preparar(motor::Estudio& estudio) = 0;
    // The closing line, once every job ran.
    virtual std::string _cierre() const = 0;

    using Paso = std::function<void()>;
    // Queues a job (its first step).
    void trabajo(Paso p) { _trabajos.push_back(std::move(p)); }
    // The next step of the running job, after `cuadros` frames.
    void luego(int cuadros, Paso p);
    // Draws the studio now.
    std::optional<motor::Imagen> tomar();
    bool escribir(const std::string& rel, const std::vector<std::uint8_t>& bytes) const;

    void procesar(double delta) override;

    EscenaHerramientas& _e;
    SalidaHerramienta _salida;
    std::unique_ptr<motor::Estudio> _estudio;
    motor::Nodo3D* _raiz = nullptr;  // the studio's world, a child of this node
    motor::Camara3D* _cam = nullptr;
    motor::LuzSol* _clave = nullptr;
    motor::LuzPunto* _contra = nullptr;

    // A back light far behind the subject, shining toward it from that turn.
    void poner_contraluz(float giro_x, float giro_y, float energia, glm::vec3 color);

private:
    void _empezar();
    std::string _lista_json;
    EsperaMundo _espera;
    bool _empezado = false, _terminado = false;
    std::vector<Paso> _trabajos;
    std::size_t _sig = 0;
    int _cuadros = 0;
    Paso _luego;
};

}  // namespace velmora
