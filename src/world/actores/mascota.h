// Mascota: the pet that follows a character. A 3D node beside the owner's
// figure (a child of the owner's parent, so it moves by itself) holding the
// pet's own Figura. It trails the owner at a fixed offset (behind and to the
// right), walks or runs to keep up, jumps when left far behind, stands on
// the terrain or flies above it, and strikes when told.
//
// The owner's figure creates it (Figura::poner_mascota) and frees it. A pet
// whose owner is gone does nothing. Main thread only.
#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <span>
#include <string_view>

#include "motor/base/color.h"
#include "motor/base/vida.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {
class Modelo;
}

namespace velmora {

class Figura;
class Terreno;

class Mascota : public motor::Nodo3D {
public:
    struct Tipo {
        std::string_view codigo, modelo;
        double tamano, vuela;
        motor::Color color;
        bool rara;
        std::string_view chispas;
        motor::Color color_chispas;
        std::string_view reposo;
    };
    static constexpr double ATRAS = 1.1, DERECHA = 0.9;
    static constexpr double SALTO = 12.0, QUIETA = 0.25;
    static constexpr double LENTA = 3.4, RAPIDA = 7.0, CERCA = 3.0, CORRE_DESDE = 2.2;
    static constexpr double BAMBOLEO = 0.12, BAMBOLEO_RAD_S = 2.4;

    static const Tipo* tipo_de(std::string_view codigo);
    // Every row of the table, in table order (the generator draws a picture for each).
    static std::span<const Tipo> tipos();
    static std::shared_ptr<motor::Modelo> escena_de(std::string_view codigo);

    explicit Mascota(std::string nombre = "Mascota");

    motor::Ref<motor::Nodo3D> dueno;
    std::string codigo;
    Figura* fig = nullptr;
    const Terreno* terreno = nullptr;
    double reloj = 0.0;

    void poner(std::string_view codigo);
    void atacar(glm::vec3 objetivo);
    // Where the pet heads for: behind and to the right of the owner.
    glm::vec3 punto_seguir() const;

    void procesar(double delta) override;
};

}  // namespace velmora
