// FiguraVestible: what the appearance code dresses. Aspecto's dressing
// operations (aplicar, aplicar_base) turn a look into calls on a character
// figure through this interface, so the catalogue never includes the world's
// figure class. A colour with alpha 0 always means "no change": the model
// keeps its own colour. The figure keeps what it is given and skips a call
// that repeats the previous arguments.
//
// FinishParams: the finish of a tinted equipment piece, a list of shader
// parameter names with their values (reals, or colours as RGBA); the empty
// list means no finish.
#pragma once
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "motor/base/color.h"

namespace velmora {

struct FinishParams {
    struct Param {
        std::string nombre;
        glm::vec4 valor{0.0f};  // a real in x
        bool color = false;
    };
    std::vector<Param> params;

    bool vacio() const { return params.empty(); }
    const Param* buscar(std::string_view n) const {
        for (const Param& p : params)
            if (p.nombre == n) return &p;
        return nullptr;
    }
    double real(std::string_view n, double def = 0.0) const {
        const Param* p = buscar(n);
        return p ? p->valor.x : def;
    }
    void poner_real(std::string n, double v) {
        params.push_back({std::move(n), glm::vec4(static_cast<float>(v), 0, 0, 0), false});
    }
    void poner_color(std::string n, const motor::Color& c) { params.push_back({std::move(n), c.vec4(), true}); }
    // A short text of the whole record (a key for skipping repeats).
    std::string huella() const;
};

// One kit piece of a whole-model style: a model hung on a bone, its size in
// metres (1.0: as modelled) and an offset in metres.
struct PiezaHueso {
    std::string modelo, hueso;
    double metros = 1.0;
    glm::vec3 desplazamiento{0.0f};
};

class FiguraVestible {
public:
    virtual ~FiguraVestible() = default;

    // The model the figure was built from (kit fitting and hair values are per model).
    virtual std::string_view modelo_vestido() const = 0;

    // ---- whole-model styles
    virtual void tenir_aspecto(const motor::Color& piel, const motor::Color& ropa, const motor::Color& acento,
                               double luz) = 0;
    virtual void poner_kit(const std::vector<PiezaHueso>& piezas, const motor::Color& tinte) = 0;
    virtual void poner_efecto(std::string_view tipo, const motor::Color& color) = 0;
    virtual void poner_pelo(const motor::Color& color, std::string_view peinado) = 0;
    virtual void poner_accesorio(std::string_view modelo, std::string_view hueso, const motor::Color& tinte_tela) = 0;
    virtual void brillo_contorno(const motor::Color& color, double fuerza, double pulso) = 0;

    // ---- base bodies
    virtual void poner_colores_base(const motor::Color& piel, const motor::Color& pelo, std::string_view ojos) = 0;
    virtual void poner_pieza(std::string_view ranura, std::string_view archivo, const motor::Color& tinte, double metal,
                             double aspereza, double brillo, int variante, const FinishParams& acabado) = 0;
    virtual void quitar_pieza(std::string_view ranura) = 0;
    virtual void poner_marca(std::string_view cual) = 0;
    virtual void poner_formas_cara(const std::vector<std::string>& formas) = 0;
};

}  // namespace velmora
