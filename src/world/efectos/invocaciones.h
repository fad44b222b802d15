// Invocaciones: the ghost animals of summoning powers. Copies of the animal
// models "models/fa_*.glb", drawn wholly with the effect shader (shape 7) in
// two colours, run or fly from the caster to the target in a fan, face their
// way, strike on arrival and fade in and out.
//
// Copies are made in advance by preparar() (the effects' warm-up prepares
// every model of every class), never during play, and never taken from a
// running summon: a model has a fixed number of copies (CUANTAS) and a
// summons shows no more than are idle. A model whose resource is missing is
// never prepared and its summons show nothing, silently; a model without an
// animation player or without a clip moves without it.
//
// The node is the child `invocaciones` of the effects node; the update runs
// from the effects node's avanzar(). Main thread only.
#pragma once
#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/escena3d/nodo3d.h"

namespace motor {
class MaterialShader;
class ReproductorAnimacion;
}  // namespace motor

namespace velmora {

class Invocaciones : public motor::Nodo3D {
public:
    struct Modelo {
        std::string_view nombre;
        int cuantas;
        float agranda;
        float vuela;  // flying height; 0 walks on the ground
    };
    static const std::vector<Modelo>& MODELOS();
    static const Modelo& modelo_de(std::string_view nombre);  // 1 copy, 1.0, ground for one not listed
    // The models a class needs (empty for classes 1, 2, 4 and unknown ones).
    static std::vector<std::string_view> de_clase(int clase);

    struct Copia {
        motor::Nodo3D* raiz = nullptr;
        motor::ReproductorAnimacion* anim = nullptr;
        std::vector<std::shared_ptr<motor::MaterialShader>> mats;
    };
    struct Viva {
        Copia copia;
        std::string modelo;
        double t = 0.0;  // negative while waiting
        double vida = 0.9;
        glm::vec3 p0{0.0f}, p1{0.0f};
        bool quieta = false;
    };

    Invocaciones();
    ~Invocaciones() override;

    // The material copies start from this one (the effect material with shape 7).
    void poner_base(std::shared_ptr<motor::MaterialShader> base) { _base = std::move(base); }
    // Makes the copies of each model not yet prepared.
    void preparar(const std::vector<std::string_view>& modelos);
    bool preparado(std::string_view modelo) const { return _libres.count(std::string(modelo)) != 0; }
    // Starts up to n copies from `desde` towards `hasta`.
    void invocar(std::string_view modelo, int n, glm::vec3 desde, glm::vec3 hasta, glm::vec3 c, glm::vec3 c2,
                 float dura = 0.9f, bool quieta = false, float retraso = 0.0f);

    void avanzar(double delta);
    // The graphics level (0 low ... 2 high), given by the effects node.
    void poner_nivel(std::function<int()> f) { _nivel = std::move(f); }

    const std::vector<Viva>& vivas() const { return _vivas; }
    std::size_t libres(std::string_view modelo) const;

private:
    void _mover(Viva& v, float t);

    std::shared_ptr<motor::MaterialShader> _base;
    std::map<std::string, std::vector<Copia>, std::less<>> _libres;
    std::vector<Viva> _vivas;
    std::function<int()> _nivel;
};

}  // namespace velmora
