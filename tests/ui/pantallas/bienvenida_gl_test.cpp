// The welcome story and card drawn on the GPU offscreen with the game's
// script, fonts, pictures and fire shader, and read back (written to
// $VELMORA_FOTOS for a look): each of the eight scenes halfway through
// (past the blow of "h2", the black of "h4" cleared), none of them black
// between the bars and each unlike the others, the final title's flame
// rising from a soft base; and the card, whose
// medallion shows the class portrait's head (against a card without the
// picture, whose medallion stays its plain fill).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/textos.h"
#include "motor/base/arbol.h"
#include "tests/ui/marco/panel_gl.h"
#include "ui/pantallas/bienvenida.h"

namespace {

class BienvenidaGL : public prueba::PanelGL {
protected:
    void SetUp() override {
        prueba::PanelGL::SetUp();
        if (IsSkipped()) return;
        arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
    }
    void TearDown() override {
        velmora::Estilo::poner_dispositivo({});
        prueba::PanelGL::TearDown();
    }
    // The layer with the game's script and pictures, silent, started from the story's scene `escena`.
    std::unique_ptr<velmora::Bienvenida> hacer(int escena) {
        velmora::Dispositivo d;
        d.argumentos = {"--escena=" + std::to_string(escena)};
        velmora::Estilo::poner_dispositivo(d);
        auto b = std::make_unique<velmora::Bienvenida>();
        b->voz = {};
        b->sonar = [](const std::string&, double, double) {};
        b->musica = [](bool) {};
        b->nombre = "Arwenna";
        b->clase = 3;
        b->_dibujar_ahora({ANCHO, ALTO});
        return b;
    }
    // Frames of 1/30 s until the scene (or the card) has run `s` seconds.
    static void correr(velmora::Bienvenida& b, double s) {
        const int indice = b.indice();
        while (b.estado().t < s && b.indice() == indice && b.activa()) {
            b.paso(1.0 / 30);
            b._dibujar_ahora({ANCHO, ALTO});
        }
    }
    motor::Arbol arbol;
};

TEST_F(BienvenidaGL, CadaEscenaSeVeYNoSeParecenEntreSi) {
    const std::array<const char*, 8> ids = {"h1", "h1b", "h2", "h3", "h3c", "h3d", "h4", "h5"};
    std::vector<motor::Imagen> fotos;
    for (int i = 0; i < 8; i++) {
        auto b = hacer(i);
        b->historia();
        ASSERT_EQ(b->id_de(b->indice()), ids[static_cast<std::size_t>(i)]);
        correr(*b, 0.5 * b->estado().duracion);
        ASSERT_EQ(b->indice(), i) << "the scene still plays";
        fotos.push_back(pintar(*b, std::string("historia_") + ids[static_cast<std::size_t>(i)]));
        // Between the bars, something lit: not a black screen.
        const float barra = 0.11f * ALTO;
        const motor::Rect medio{0, barra + 4, ANCHO, ALTO - 2 * barra - 8};
        const std::uint8_t negro[3] = {0, 0, 0};
        EXPECT_GT(parte_distinta(fotos.back(), medio, negro, 45), 0.15) << ids[static_cast<std::size_t>(i)];
        EXPECT_GT(brillo(fotos.back(), medio), 8.0) << ids[static_cast<std::size_t>(i)];
        // The final title's flame stands over the world: its base fades in, no cut edge.
        if (b->id_de(i) == "h5") {
            const motor::Rect f = b->estado().rect_fuego;
            const motor::Rect base{f.x + 0.4f * f.ancho, f.abajo() - 3, 0.2f * f.ancho, 2};
            const motor::Rect debajo{base.x, f.abajo() + 2, base.ancho, 2};
            const motor::Rect llama{base.x, f.abajo() - 0.35f * f.alto, base.ancho, 4};
            EXPECT_GT(brillo(fotos.back(), llama), brillo(fotos.back(), debajo) + 60) << "the flame is lit";
            EXPECT_LT(brillo(fotos.back(), base), brillo(fotos.back(), debajo) + 40) << "the base ends in a cut";
        }
    }
    for (std::size_t i = 0; i < fotos.size(); i++)
        for (std::size_t j = i + 1; j < fotos.size(); j++)
            EXPECT_GT(diferencia_media(fotos[i], fotos[j]), 12.0) << ids[i] << " and " << ids[j] << " look alike";
}

TEST_F(BienvenidaGL, ElCartelConElRetratoDeLaClase) {
    motor::Imagen fotos[2];
    velmora::EstadoHistoria s;
    for (int i = 0; i < 2; i++) {
        auto b = hacer(0);
        if (i == 1) b->imagen = [](const std::string&) { return nullptr; };
        b->cartel();
        correr(*b, 1.2);
        fotos[i] = pintar(*b, i == 0 ? "bienvenida_cartel" : "bienvenida_cartel_sin_retrato");
        s = b->estado();
        if (i == 1) continue;
        // The card over the dimmed world, its go button lit.
        const motor::Rect ir = b->rect_ir();
        ASSERT_GT(ir.ancho, 0);
        EXPECT_GT(brillo(fotos[0], ir), brillo(fotos[0], {0, 0, 120, 120}) + 20);
    }
    // The medallion stands on the card's top edge, the card centred at 0.55 of the height.
    const float R = 62 * s.e, alto = std::min(480 * s.e, 0.84f * s.H);
    const glm::vec2 m{0.5f * s.W, 0.55f * s.H - alto / 2};
    const std::uint8_t fondo[3] = {41, 26, 31};  // the medallion's own fill
    const motor::Rect cara{m.x - 0.4f * R, m.y - 0.6f * R, 0.8f * R, 0.8f * R};
    EXPECT_GT(parte_distinta(fotos[0], cara, fondo, 60), 0.3) << "the portrait's head fills the medallion";
    EXPECT_LT(parte_distinta(fotos[1], cara, fondo, 60), 0.05) << "the region measured is the medallion's";
    const motor::Rect hombros{m.x - 0.3f * R, m.y + 0.55f * R, 0.6f * R, 0.3f * R};
    EXPECT_GT(parte_distinta(fotos[0], hombros, fondo, 40), 0.3) << "the picture goes on down to the rim";
    // Outside the rim, where the corners of the picture's region lie, the card looks as it does without it.
    for (float lado : {-1.0f, 1.0f}) {
        const int x = static_cast<int>(m.x + lado * 0.78f * R), y = static_cast<int>(m.y - 0.97f * R);
        EXPECT_LT(diferencia(fotos[0].pixel(x, y), fotos[1].pixel(x, y)), 10) << "nothing sticks out at " << lado;
    }
}

}  // namespace
