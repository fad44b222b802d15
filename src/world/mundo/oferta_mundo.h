// OfertaMundo: the better-item offer. When the hero picks an item up (or
// buys one singly in the shop), the answer's bag is looked at: when the new
// item is a power the hero can learn now, or a piece the hero can wear now
// that beats the piece worn in its slot (or whose slot is empty), the toast
// AvisoMejor offers it with a button that learns or wears it; accepting goes
// to the bag's own request (BolsaMundo::accion_bolsa).
//
// elegir() is the rule, without the scene. The toast is made on first use,
// node "aviso_mejor"; while a window is shown it takes no press.
//
// One per scene (Mundo::oferta_mundo()). Main thread only.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "motor/base/valor.h"
#include "ui/pantallas/objeto.h"

namespace velmora {

class AvisoMejor;
class Mundo;
struct SkillInfo;

class OfertaMundo {
public:
    static constexpr std::size_t LARGO_MAXIMO = 60;  // characters of the long text; longer shows the title

    struct Oferta {
        std::string titulo, texto, boton, accion;
        std::int64_t fila = -1;
    };

    explicit OfertaMundo(Mundo& m);

    // The pickup answer's `got` (code, plus, exc) and its bag.
    void ofrecer_lo_levantado(const motor::Valor& got, const motor::Valor& items);
    void preguntar_lo_levantado(const std::string& titulo, const std::string& texto, const std::string& boton,
                                const std::string& accion, std::int64_t fila);

    // The offer for an obtained item, the bag, the own record, the hero's class
    // and that class's powers; nothing when there is none.
    static std::optional<Oferta> elegir(const motor::Valor& got, const std::vector<ItemRecord>& bolsa,
                                        const motor::Valor& yo, int clase, const std::vector<SkillInfo>& poderes);

    AvisoMejor* aviso() const { return _aviso; }

private:
    Mundo& _m;
    AvisoMejor* _aviso = nullptr;
};

}  // namespace velmora
