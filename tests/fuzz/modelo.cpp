// A glTF or GLB file read into a model and instanced, as the game loads its
// figures: the reader must refuse what it cannot use without reading outside
// the file.
#include <cstdint>
#include <vector>

#include "apoyo_fuzz.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/nodo3d.h"

namespace {
void recorrer(motor::Nodo* n) {
    if (auto* mm = dynamic_cast<motor::MallaModelo*>(n)) {
        std::vector<glm::mat4> m;
        mm->matrices_piel(m);
        auto malla = mm->malla();
        if (malla)
            for (std::size_t s = 0; s < malla->num_superficies(); ++s) (void)mm->arreglos_deformados(s);
    }
    for (std::size_t i = 0; i < n->num_hijos(); ++i) recorrer(n->hijo(i));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    std::vector<std::uint8_t> bytes(datos, datos + n);
    auto m = motor::Modelo::desde_bytes(bytes, "models/fuzz.glb");
    if (!m) return 0;
    auto raiz = m->instanciar();
    recorrer(raiz.get());
    return 0;
}
