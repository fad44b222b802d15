// CamaraMundo: the follow camera of the world while the game camera is not
// part of the build. It keeps the game camera's members and calls (target,
// distance, tilt and yaw in radians, the five modes saved in section
// "camara", zoom, placing at once, a short entry move and shake) so the
// world scene drives either the same way. It stands at the target plus
// (sin giro · cos tilt, sin tilt, cos giro · cos tilt) × distance, looks at
// the target, keeps above the ground, turns with the actions "cam_izq" and
// "cam_der" and zooms with the mouse wheel and "cam_acercar"/"cam_alejar".
// Processing runs late, after the hero has moved in the frame.
#pragma once
#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "motor/escena3d/nodo3d.h"

namespace motor {
class Camara3D;
}

namespace velmora {

class Terreno;

class CamaraMundo : public motor::Nodo3D {
public:
    static constexpr int MODO_TERCERA = 4;
    static constexpr int PRIORIDAD = 100000;
    struct Modo {
        const char* nombre;
        float inclinacion_grados;
        float distancia;
    };
    static const std::array<Modo, 5> MODOS;
    static constexpr float DIST_MIN = 3.0f, DIST_MAX = 28.0f;

    CamaraMundo();

    motor::Nodo3D* objetivo = nullptr;
    const Terreno* terreno = nullptr;
    float distancia = 12.0f;
    bool auto_alejar = true;
    float inclinacion = 0.5934f;  // 34 degrees
    float giro = 0.0f;
    float dist_extra = 0.0f;

    // The mode's name; -1 steps to the next mode. Saves "modo" and "dist".
    std::string poner_modo(int modo = -1, bool suave = true);
    int modo() const { return _modo; }
    void acercar(float paso);
    motor::Camara3D* camara() const { return _cam; }
    void plantar(glm::vec3 punto);
    void intro();
    void sacudir(float fuerza);
    bool pellizcando() const { return false; }
    float sacudida() const { return _sacudida; }

    // Where the camera stands for the target point now.
    glm::vec3 punto_de_vista(glm::vec3 mira) const;

protected:
    void procesar(double delta) override;
    void entrada_sin_manejar(motor::Evento& e) override;

private:
    void _guardar(const char* clave, double v) const;

    motor::Camara3D* _cam = nullptr;
    glm::vec3 _mira{0.0f};
    int _modo = 0;
    float _incl_meta = 0.5934f;
    float _sacudida = 0.0f;
    double _intro_t = -1.0;
    double _t = 0.0;
};

}  // namespace velmora
