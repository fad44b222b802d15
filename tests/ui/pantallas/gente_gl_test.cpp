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
#include "ui/pantallas/tarjeta.h"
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

// Another player's card: the player's lines stand right above the two rows
// of buttons, with no empty band of the box between them.
TEST_F(GenteGL, LaTarjetaSinBandaVaciaSobreLosBotones) {
    motor::Arbol arbol;
    arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
    velmora::Tarjeta t;
    t.abrir_con(motor::Valor::de({{"id", 41},
                                  {"n", "Ilsa"},
                                  {"c", 2},
                                  {"lv", 212},
                                  {"r", 3},
                                  {"md", 4},
                                  {"ti", "jefes"},
                                  {"ct", "Lobos"},
                                  {"cc", "#e0a030"},
                                  {"pt", 0}}),
                false);
    const motor::Imagen im = pintar({&t}, "tarjeta");
    const velmora::HitEntry* amigo = prueba::entrada(t.botones(), "amigo");
    ASSERT_NE(amigo, nullptr);
    const motor::Rect caja = t.caja_panel();
    ASSERT_GT(caja.ancho, 0);
    // From the clan line down to the upper row, every band of the box's
    // middle holds some text: no 40-pixel run of rows is the plain box.
    int vacias = 0, peor = 0;
    const int x0 = static_cast<int>(caja.x + caja.ancho * 0.1f), x1 = static_cast<int>(caja.x + caja.ancho * 0.6f);
    const std::uint8_t* fondo =
        im.pixel(static_cast<int>(caja.x + caja.ancho * 0.95f), static_cast<int>(amigo->rect.y - 4));
    for (int y = static_cast<int>(caja.y + 60); y < static_cast<int>(amigo->rect.y) - 2; ++y) {
        bool algo = false;
        for (int x = x0; x < x1 && !algo; ++x) {
            const std::uint8_t* p = im.pixel(x, y);
            algo = std::abs(p[0] - fondo[0]) + std::abs(p[1] - fondo[1]) + std::abs(p[2] - fondo[2]) > 60;
        }
        vacias = algo ? 0 : vacias + 1;
        peor = std::max(peor, vacias);
    }
    EXPECT_LT(peor, 40) << "an empty band of " << peor << " px above the buttons";
}

}  // namespace
