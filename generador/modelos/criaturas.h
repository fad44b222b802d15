// Creatures with body plans of their own: four-legged beasts (and the
// mounts among them, with their saddle bones), spiders, crabs and insects,
// birds, bats and winged dragons, fish, snakes, slimes, ghosts, floating
// skulls and eyes. Each is built in metres facing -z, with a skeleton that
// has no "Hips" bone and clips of its own under the animation vocabulary's
// names (reposo, reposo2, caminar, correr, nadar, golpe, golpe2, patada,
// disparar, conjuro, conjuro2, dolor, morir, saltar).
#pragma once
#include <string>

#include "generador/modelos/glb.h"

namespace gen::modelos {

struct Especie {
    enum class Plan { CUADRUPEDO, ARACNIDO, VOLADOR, INSECTO, PEZ, SERPIENTE, GELATINA, FANTASMA, CALAVERA, OJO };
    Plan plan = Plan::CUADRUPEDO;
    float largo = 1.0f;    // body length, m
    float alto = 0.6f;     // back (or body) height, m
    float patas = 1.0f;    // leg length against the height
    float cuello = 0.3f;   // neck length, m
    float cabeza = 0.16f;  // head radius, m
    float cola = 0.4f;     // tail length, m
    float grosor = 1.0f;   // girth
    float hocico = 1.0f;   // muzzle length factor
    glm::vec4 color{0.5f, 0.4f, 0.3f, 1.0f};
    glm::vec4 color2{0.8f, 0.75f, 0.65f, 1.0f};  // belly, mane, markings
    glm::vec4 color3{0.9f, 0.88f, 0.8f, 1.0f};   // horns, claws, teeth, shell
    glm::vec4 ojos{0.05f, 0.04f, 0.03f, 1.0f};
    bool ojos_brillan = false;
    bool cuernos = false, astas = false, melena = false, joroba = false, colmillos = false, orejas_largas = false,
         orejas = true, alas = false, aleta = false, espinas = false, pinzas = false, aguijon = false,
         cuello_largo = false, cascos = false, caparazon = false, trompa = false;
    bool crin = false;           // quadrupeds: a crest mane along the neck and a hanging hair tail (horses)
    float cuello_alto = 0.0f;    // quadrupeds: 0 a neck reaching forward .. 1 carried upright
    int patas_n = 8;             // arachnids: 6 or 8
    std::string silla = "Spine_1";  // name of the mid-back bone (mounts seat their rider on it)
};

EscenaGlb hacer_criatura(const Especie& e);

// Scales a whole model (bones, meshes, position keys) by k.
void escalar(EscenaGlb& e, float k);

}  // namespace gen::modelos
