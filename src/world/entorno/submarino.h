// Submarino: the feel of being under water on a sea map, around the hero:
// bubbles rising all around (three emitters: the water, the hero's mouth
// while drowning, a wake while swimming), schools of small fish circling
// near the hero (one instanced mesh, rewritten each frame in one go) and
// slow-pulsing shafts of light from above (none at the low tier). It also
// builds the sea floor's meshes that the scattered vegetation places (fish,
// seaweed, coral) and the one seaweed material (shaders/alga) shared by all.
//
// The world scene makes one on every build of a map of the theme "sea"
// (and frees the previous one), sets `heroe` and `terreno` and adds it;
// everything is created when it enters the tree and follows the hero from
// then on. Without a hero (or once its figure is freed) nothing moves.
// Random choices come from a generator of its own, seeded once. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "motor/base/azar.h"
#include "motor/base/vida.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {
class EmisorParticulas;
class Malla;
class MallaInstanciada;
class Material;
class InstanciaMalla;
}  // namespace motor

namespace velmora {

class Arte;
class Terreno;

class Submarino : public motor::Nodo3D {
public:
    static constexpr int PECES_POR_CARDUMEN = 11;

    struct Cardumen {
        glm::vec3 centro{0.0f};
        float radio = 3, alto = 1.4f, velocidad = 0.25f, fase = 0;
        int primero = 0;
        bool puesto = false;
    };
    struct Rayo {
        motor::InstanciaMalla* nodo = nullptr;
        float fase = 0;
        glm::vec2 desvio{0.0f};
        bool puesto = false;
    };

    Submarino();
    ~Submarino() override;

    motor::Ref<motor::Nodo3D> heroe;
    Terreno* terreno = nullptr;
    // Whether the hero is drowning (`ahogo` of the own record) and swimming
    // (its animation is "nadar"); by default read from the services and the figure.
    std::function<bool()> ahogandose;
    std::function<bool()> nadando;

    // ---- the sea floor's meshes and the shared seaweed material
    static std::shared_ptr<motor::Malla> malla_pez();
    static std::shared_ptr<motor::Malla> malla_alga();
    static std::shared_ptr<motor::Malla> malla_coral();
    // "sub_alga" and "sub_coral" (the hook of the scattered vegetation); none for another name.
    static std::shared_ptr<motor::Malla> malla_de(const std::string& nombre);
    static std::shared_ptr<motor::Material> material_alga();

    // ---- read back
    const std::vector<Cardumen>& cardumenes() const { return _cardumenes; }
    const std::vector<Rayo>& rayos() const { return _rayos; }
    motor::MallaInstanciada* peces() const { return _peces; }
    motor::EmisorParticulas* burbujas(int cual) const { return _emisores[static_cast<std::size_t>(cual)]; }
    int nivel() const { return _nivel; }

    // One frame (the frame update runs it).
    void avanzar(double delta);
    // The graphics tier (the running Quality's by default, read when it enters the tree).
    std::function<int()> nivel_grafico;
    void poner_arte(Arte* a) {
        _arte = a;
        _arte_propio = true;
    }
    // Builds everything now (entering the tree does it once).
    void construir();

protected:
    void al_entrar_arbol() override { construir(); }
    void procesar(double delta) override { avanzar(delta); }

private:
    void _peces_paso(double dt, glm::vec3 c);
    void _rayos_paso(glm::vec3 c);

    bool _hecho = false;
    int _nivel = 1;
    double _tau = 0.0;
    motor::Azar _azar{0x5eaf00d};
    std::vector<Cardumen> _cardumenes;
    std::vector<Rayo> _rayos;
    std::vector<glm::vec4> _colores;
    motor::MallaInstanciada* _peces = nullptr;
    motor::EmisorParticulas* _emisores[3] = {nullptr, nullptr, nullptr};
    Arte* _arte = nullptr;
    bool _arte_propio = false;
};

}  // namespace velmora
