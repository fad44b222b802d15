// Acceso: the scene's ways in and out. The world entry when the loading
// screen lets go of a built world (once per scene: the camera's entry move
// and the map's name), the full reload of the scene (view change, back to
// the character list, sign-out), stopping the workers and the polling, the
// clean quit of developer runs, the test screenshot with its log lines, the
// debug text line, and the ground point under a screen position.
#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace velmora {

class Mundo;

class Acceso {
public:
    static constexpr double PASO_RAYO = 0.5;
    static constexpr int PASOS_RAYO = 160;
    static constexpr const char* FOTO = "foto.png";

    explicit Acceso(Mundo& m) : _m(m) {}

    void entrada_al_mundo();
    // The camera's entry move and, 1.2 s later, the map's name.
    void movida_de_entrada();
    void rearmar_escena();
    void frenar_todo();
    void salir_prolijo();
    void sacar_foto();
    void refrescar_hud();
    // The terrain point seen at a screen position; infinities when the ray
    // meets no ground within 80 units.
    glm::vec3 suelo_en(glm::vec2 pantalla) const;
    // The size of the 3D view in pixels.
    glm::vec2 tam_vista() const;

private:
    void _despues_de_foto(const std::string& ruta, bool ok);
    // The live actors of the map, for the statistics lines.
    int _bichos() const;
    void _en_dos_cuadros(void (Acceso::*f)());
    void _recargar();
    void _terminar();

    Mundo& _m;
};

}  // namespace velmora
