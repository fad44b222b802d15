// The hero's figure: a look that names nothing yet (a new character's empty
// `look`) wears the class's default clothes, as another player with an empty
// `lk` and the character list show it, not the bare body.
#include <gtest/gtest.h>

#include <string>

#include "core/catalogo/vestidor.h"
#include "motor/base/valor.h"
#include "world/actores/figura.h"
#include "world/mundo/heroe_figura.h"

TEST(HeroeFiguraTest, UnLookVacioVisteLaRopaDeSuClase) {
    for (int clase : {1, 2, 4}) {
        SCOPED_TRACE(clase);
        const motor::Valor vacio = motor::Valor::nuevo_dic();
        auto h = velmora::HeroeFigura::crear(clase, vacio);
        ASSERT_TRUE(h && h->figura());
        h->vestir(vacio);
        int ropa = 0;
        for (const velmora::Vestidor::Tapa& t : velmora::Vestidor::TAPA)
            ropa += !h->figura()->clave_pieza("ropa_" + std::string(t.pieza)).empty();
        EXPECT_GT(ropa, 0) << "the hero stands in its underwear";
    }
}
