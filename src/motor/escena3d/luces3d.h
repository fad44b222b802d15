// Lights of the 3D renderer. LuzSol is a directional light shining along its
// node's -Z, with optional shadow maps in two splits over the first
// `distancia_sombra` units from the camera. LuzPunto lights a sphere of
// `alcance` units, fading as (1 - d / alcance) ^ atenuacion, its highlight
// scaled by `especular`; it casts no shadow. The renderer takes the first visible sun of the tree and the point
// lights closest to the camera (up to 8).
#pragma once
#include <glm/glm.hpp>

#include "motor/escena3d/nodo3d.h"

namespace motor {

class LuzSol : public Nodo3D {
public:
    explicit LuzSol(std::string nombre = "LuzSol");

    glm::vec3 color{1.0f};
    float energia = 1.0f;
    bool sombras = false;
    float distancia_sombra = 60.0f;
    float division = 0.3f;      // end of the first split, as a share of the distance
    float sesgo = 0.04f;        // normal offset of the shadow test, in world units
    float sesgo_profundidad = 0.0f;  // the shadow test's point moved towards the sun, in world units
    float sesgo_normal = 0.0f;       // a further normal offset, in texels of the first split (its world size)
    float desenfoque = 1.0f;    // softness of the shadow edges, in shadow-map texels (0: hard)
    int resolucion = 2048;      // of each split's square
    // Items whose box lies farther than this from the camera cast no shadow
    // (0: every item in reach of the splits casts).
    float alcance_proyectores = 0.0f;
    float tamano_disco = 0.0f;  // the sun drawn on the sky (radians; 0: none)

    // Direction the light travels (unit), and towards the sun.
    glm::vec3 direccion() const { return adelante(); }
    // Points the light along a direction.
    void apuntar(glm::vec3 direccion);

    void recolectar(ColaRender& cola) override;
};

class LuzPunto : public Nodo3D {
public:
    explicit LuzPunto(std::string nombre = "LuzPunto");

    glm::vec3 color{1.0f};
    float energia = 1.0f;
    float alcance = 5.0f;
    float atenuacion = 1.0f;
    float especular = 1.0f;  // share of the highlight it gives (0: diffuse light only)

    void recolectar(ColaRender& cola) override;
};

}  // namespace motor
