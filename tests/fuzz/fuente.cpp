// A font file as the resources could hold one: opened by FreeType from its
// bytes, its metrics and the advances of a few characters (letters, an
// accented one, a symbol, an emoji, a newline) read at three sizes, the
// glyphs that resolve rasterised plain and outlined, and a variable font at
// another weight.
#include <cstdint>
#include <vector>

#include "apoyo_fuzz.h"
#include "motor/dibujo2d/fuente.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    const auto f = motor::FuenteFT::desde_bytes(std::vector<std::uint8_t>(datos, datos + n), "fuzz");
    if (!f) return 0;
    for (const int tam : {1, 14, 48}) {
        (void)f->metricas(tam);
        for (const char32_t c : {U'A', U'g', U'ñ', U'€', U'\U0001F600', U'\n'}) {
            (void)f->avance(c, tam);
            (void)f->tiene(c);
            unsigned indice = 0;
            if (const motor::FuenteFT* quien = f->resolver(c, indice)) {
                motor::GlifoRaster r;
                (void)quien->rasterizar(indice, tam, tam == 14 ? 2 : 0, r);
            }
        }
    }
    if (f->es_variable())
        if (const auto otra = f->con_peso(900)) (void)otra->avance(U'W', 20);
    return 0;
}
