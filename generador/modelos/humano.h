// The human figure: the rig every human-shaped model of the game is built on
// (the shared animation library's rig, with the bone names the game's code
// looks for) and the body made on it from a description of build, clothes,
// headgear and monster features.
//
// Standard proportions stand 1.78 m to the crown, hips at 0.95 m, arms in a
// relaxed A pose, facing -z, the figure's right on +x. Whole-body models of
// the shared library's own rig must keep the standard proportions (they play
// its clips unchanged); monster, boss and modular bodies may change them
// (their clips are re-based to their skeleton).
#pragma once
#include <array>
#include <string>

#include "generador/modelos/glb.h"
#include "motor/plataforma/imagen.h"
#include "generador/modelos/rig.h"
#include "generador/modelos/sdf.h"

namespace gen::modelos {

struct Proporciones {
    float altura = 1.0f;   // the whole figure
    float hombros = 1.0f;  // shoulder width
    float caderas = 1.0f;
    float brazos = 1.0f;   // arm length
    float piernas = 1.0f;  // leg length
    float cuello = 1.0f;
    bool operator==(const Proporciones&) const = default;
};

constexpr int IZQ = 0, DER = 1;
constexpr std::array<const char*, 2> LADO = {"Left", "Right"};
constexpr std::array<const char*, 5> DEDOS = {"Thumb", "Index", "Middle", "Ring", "Pinky"};

struct HuesosHumano {
    int hips, spine, spine1, spine2, neck, head, top;
    std::array<int, 2> shoulder, arm, forearm, hand, upleg, leg, foot, toe;
    std::array<std::array<std::array<int, 3>, 5>, 2> dedo;  // side, finger, phalanx
};

Rig rig_humano(const Proporciones& p = {});
HuesosHumano huesos_humano(const Rig& rig);

// What a human body wears and looks like. Colours are linear RGBA.
struct Atuendo {
    bool mujer = false;
    float corpulencia = 1.0f;  // girth of trunk and limbs
    float barriga = 0.0f;      // 0..1
    float musculo = 0.0f;      // 0..1: shoulders and arms
    glm::vec4 piel{0.80f, 0.58f, 0.45f, 1.0f};
    glm::vec4 pelo{0.20f, 0.12f, 0.07f, 1.0f};
    glm::vec4 ojos{0.25f, 0.15f, 0.08f, 1.0f};
    glm::vec4 ropa{0.30f, 0.35f, 0.55f, 1.0f};
    glm::vec4 ropa2{0.25f, 0.22f, 0.20f, 1.0f};  // trousers, sleeves, trims of cloth
    glm::vec4 cuero{0.32f, 0.20f, 0.11f, 1.0f};
    glm::vec4 metal{0.62f, 0.63f, 0.66f, 1.0f};
    glm::vec4 metal2{0.85f, 0.66f, 0.25f, 1.0f};  // trims
    glm::vec4 magia{0.4f, 0.7f, 1.0f, 1.0f};

    enum class Torso { DESNUDO, CAMISA, TUNICA, ARMADURA, TOGA, HARAPOS, VENDAS };
    enum class Cabeza { NADA, CAPUCHA, YELMO, YELMO_ABIERTO, SOMBRERO, CORONA, CUERNOS_YELMO, PANUELO, TIARA };
    enum class Peinado { CALVO, CORTO, MEDIO, LARGO, COLA, RODETE, CRESTA };
    Torso torso = Torso::TUNICA;
    Cabeza cabeza = Cabeza::NADA;
    Peinado peinado = Peinado::CORTO;
    bool barba = false;
    bool capa = false;
    bool hombreras = false;
    bool cinturon = true;
    bool botas = true;
    bool guantes = false;
    bool falda = false;      // skirt over the trousers
    bool pantalon = true;    // legs covered by ropa2 (else bare skin)
    bool descalzo = false;

    // Monster features.
    bool cuernos = false;
    bool cola = false;
    bool orejas_largas = false;
    bool colmillos = false;
    bool ojos_brillan = false;
    bool garras = false;
    bool joroba = false;
    bool huesudo = false;    // thin limbs with knobbly joints (skeletons, mummies)
    bool calavera = false;   // a skull for a head
    float cabeza_grande = 1.0f;
};

// Materials of a human model, in the order they are added to a scene; the
// names carry the figure's zones ("piel", "pelo", "ojos", "ropa", "cuero",
// "metal", "capa", "magia").
struct MaterialesHumano {
    int piel, pelo, ojos, ropa, ropa2, cuero, metal, metal2, capa, magia;
};
MaterialesHumano materiales_humano(EscenaGlb& e, const Atuendo& a);

// The body's solids, in three parts meshed at their own resolutions: the
// trunk and limbs, the head (with hair and headgear), the hands.
struct PartesHumano {
    Cuerpo cuerpo, cabeza, manos;
};
PartesHumano partes_humano(const Rig& rig, const Atuendo& a, const MaterialesHumano& m);

// Adds the meshed body to a scene (bones from the rig); `detalle` scales the
// grid (1 = the figure's standard; smaller is finer). The hair is told apart
// in the UVs for the hair mask (below).
void agregar_humano(EscenaGlb& e, const Rig& rig, const Atuendo& a, float detalle = 1.0f);

// The grid of one mesh of a body against the standard: `paso` scales the
// spacing, `tope` the triangle cap.
struct RejillaMalla {
    float paso = 1.0f, tope = 1.0f;
};
// The same with a grid of its own for the body, the head and the hands (a
// coarser body for drawing far off; limbs break apart past about 1.3).
void agregar_humano(EscenaGlb& e, const Rig& rig, const Atuendo& a, float detalle, RejillaMalla cuerpo,
                    RejillaMalla cabeza, RejillaMalla manos);

// Hair mask of a whole human model (models/<model>_pelo.png, read by the
// figure through the body's UVs with the texture clamped at its edges): the
// UVs of vertices on the hair are moved DESVIO_UV_PELO to the right, all
// others as far to the left, so the mask reads white on the hair and black
// elsewhere, whatever the model. The shift is a whole number of repeats for
// every texture scale of the recipes (whole multiples of 0.01), so tiled
// textures on the body look the same as before.
constexpr float DESVIO_UV_PELO = 100.0f;
void separar_pelo_en_uv(MallaGlb& ml, int material_pelo);
motor::Imagen mascara_pelo();

}  // namespace gen::modelos
