// ElencoFoto: the contact sheet of models, a developer tool run as a program
// of its own (tools_dev/elenco_foto). Every model stands in rows of seven,
// 1.5 apart, rows 3.2 deeper each, playing its idle on loop, lit by one sun
// over a plain grey-blue background; on the 40th frame the window's picture
// is written as a PNG file to the output path and the program ends (exit 0,
// or 1 when the picture could not be written). Without an output path it
// says so and ends with 1 at once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "motor/base/nodo.h"

namespace motor {
class Vista3D;
}

namespace velmora {

class ElencoFoto : public motor::Nodo {
public:
    static constexpr int POR_FILA = 7;
    static constexpr float ENTRE = 1.5f, FONDO_FILA = 3.2f;
    static constexpr int CUADRO_FOTO = 40;

    ElencoFoto(std::string salida, std::vector<std::string> modelos);

    // Where model i stands.
    static glm::vec3 lugar(int i);
    // The camera's place and target for n models (the far one past a row).
    static glm::vec3 camara_desde(int n);
    static glm::vec3 camara_mira(int n);

    // From the user arguments: "--salida=<png>" and the model names.
    static ElencoFoto* desde_argumentos(const std::vector<std::string>& args, std::unique_ptr<motor::Nodo>& nodo);

protected:
    void al_listo() override;
    void procesar(double delta) override;

private:
    std::string _salida;
    std::vector<std::string> _modelos;
    motor::Vista3D* _vista = nullptr;
    std::int64_t _cuadros = 0;
    bool _pedida = false;
};

}  // namespace velmora
