// The people window drawn on the GPU offscreen with the generated art and
// read back (written to $VELMORA_FOTOS for a look): the party tab of the
// sample player, who leads a party of three, and the clan tab of the sample
// clan with its join request, each a box over the dimmed backdrop; the two
// tabs unlike each other, and the leader's controls drawn as lit buttons.
#include <gtest/gtest.h>

#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/dibujo2d/campo_texto.h"
#include "tests/ui/marco/panel_gl.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/pantallas/gente.h"
#include "world/mundo/muestras.h"

namespace {

class GenteGL : public prueba::PanelGL {
protected:
    // The button of an action in the last drawing (null when none).
    static const velmora::HitEntry* boton(const velmora::Gente& g, const std::string& accion) {
        return prueba::entrada(g.botones(), accion);
    }
};

TEST_F(GenteGL, LasDosSolapas) {
    motor::Arbol arbol;
    arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
    velmora::Gente g;
    g.mostrar(velmora::Muestras::yo());
    const motor::Imagen grupo = pintar({&g, &g.campo()}, "gente_grupo");
    const motor::Rect caja = g.caja();
    ASSERT_GT(caja.ancho, 0);
    EXPECT_GT(diferencia(grupo, 4, 4, static_cast<int>(caja.centro().x), static_cast<int>(caja.centro().y)), 12)
        << "the box over the dimmed backdrop";
    // The leader sees "Dar mando" and "Sacar" on the others' rows: buttons unlike the box around them.
    for (const char* a : {"mando", "echar", "salir"}) {
        const velmora::HitEntry* b = boton(g, a);
        ASSERT_NE(b, nullptr) << a;
        const motor::Rect al_lado{b->rect.x - 14, b->rect.y, 8, b->rect.alto};
        EXPECT_GT(std::abs(brillo(grupo, b->rect) - brillo(grupo, al_lado)), 8) << a;
    }

    g.poner_clan(velmora::Muestras::clan());
    g.solapa = velmora::Gente::Solapa::CLAN;
    const motor::Imagen clan = pintar({&g, &g.campo()}, "gente_clan");
    EXPECT_GT(diferencia_media(grupo, clan), 4.0) << "the clan tab draws something else";
    for (const char* a : {"clan_si", "clan_panel", "clan_guerras"}) EXPECT_NE(boton(g, a), nullptr) << a;
    EXPECT_EQ(boton(g, "mando"), nullptr);
}

}  // namespace
