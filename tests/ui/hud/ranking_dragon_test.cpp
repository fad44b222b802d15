// The world boss's board on a recording canvas, fed snapshots by hand: the
// life fraction with a zero maximum, the first sight, the easing of a fall,
// the own row and the extra own line, the board's end, and its button.
#include "ui/hud/ranking_dragon.h"

#include <gtest/gtest.h>

#include "motor/base/evento.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "ui/marco/estilo.h"

using motor::Valor;
using velmora::RankingDragon;

namespace {

constexpr glm::vec2 TAM{1280, 720};

Valor fila(const char* n, std::int64_t d) { return Valor::de({{"n", n}, {"d", d}}); }

// A snapshot with the boss under `jm`. With a maximum of 1000, a life of 400 reads as 40.0 %.
// `mio` stays at 1234, a damage that no row of doce() has, so the figure in the own line can only
// be traced to `mio`, not to a row of `top`.
Valor foto(std::int64_t hp, std::int64_t max, std::int64_t yo = 0, Valor top = Valor::nueva_lista()) {
    return Valor::de({{"now", 1},
                      {"jm", Valor::de({{"n", "Dragón de Ceniza"},
                                        {"hp", hp},
                                        {"max", max},
                                        {"cuantos", 4},
                                        {"top", top},
                                        {"yo", yo},
                                        {"mio", 1234},
                                        {"x", 40},
                                        {"y", 22}})}});
}

// Rows already in falling order of damage: Ilsa 90.000, Brom 83.000, Yara 76.000, down to Vero
// with 90.000 - 7.000 × 11 = 13.000. The tests rely on Yara being third and Vero twelfth.
Valor doce() {
    Valor l = Valor::nueva_lista();
    const char* nombres[] = {"Ilsa", "Brom", "Yara", "Teo", "Nima", "Odo", "Pía", "Rul", "Sela", "Tum", "Uma", "Vero"};
    for (int i = 0; i < 12; ++i) l.agregar(fila(nombres[i], 90'000 - 7'000 * i));
    return l;
}

class RankingDragonTest : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        d.usar_grabador();
        d.sonar = [this](const std::string& n, double) { sonidos.push_back(n); };
        d.ir.conectar([this](glm::ivec2 c) { idas.push_back(c); });
        e = velmora::Estilo::escala_ui(TAM.y, 0.6f, 1.4f);
    }
    const motor::LienzoGrabador& dibujo() { return prueba::grabado(d, TAM); }
    // Frames of 1/60 s until the easing stops (at most 2 s).
    int suavizar() {
        // The cap keeps an easing that never settles from hanging the test. The count goes back to
        // the caller, which can turn it into seconds.
        int n = 0;
        while (d.suavizando() && n < 120) {
            d.paso(1.0 / 60);
            ++n;
        }
        return n;
    }
    RankingDragon d;
    float e = 1;
    std::vector<std::string> sonidos;
    std::vector<glm::ivec2> idas;
};

// Zero over zero in floating point would be NaN, which compares equal to nothing; the rule is a
// plain 0 instead.
TEST_F(RankingDragonTest, ConMaximoCeroLaVidaEsCero) {
    d.foto(foto(0, 0));
    EXPECT_DOUBLE_EQ(d.real(), 0.0);
    EXPECT_TRUE(dibujo().buscar_texto("0.0 %"));
}

// No step runs before the check. With no record real() is 1.0, so a bar that eased down from there
// would still read full here instead of 400 / 1000 = 0.4.
TEST_F(RankingDragonTest, LaPrimeraVistaMuestraLaVidaSinBajarDesdeLlena) {
    d.foto(foto(400, 1000));
    EXPECT_DOUBLE_EQ(d.mostrada(), 0.4);
    const auto& l = dibujo();
    EXPECT_TRUE(l.buscar_texto("40.0 %"));
    EXPECT_TRUE(l.buscar_texto("Dragón de Ceniza"));
    EXPECT_TRUE(l.buscar_texto("4 peleando"));
    EXPECT_TRUE(l.buscar_texto("Pegale para entrar al ranking")) << "nobody in the ranking yet";
}

TEST_F(RankingDragonTest, UnaCaidaSeSuavizaYQuedaExacta) {
    d.foto(foto(800, 1000));
    suavizar();
    d.foto(foto(700, 1000));
    EXPECT_TRUE(dibujo().buscar_texto("70.0 %")) << "the percentage shows the new life at once";
    // Text and bar part ways here: the text already says 70.0 % while the bar waits at the old 0.8
    // until a step moves it.
    EXPECT_DOUBLE_EQ(d.mostrada(), 0.8);
    d.paso(0.1);
    EXPECT_LT(d.mostrada(), 0.8);
    EXPECT_GT(d.mostrada(), 0.7);
    // The paso(0.1) above already used up six frames of 1/60 s, so they are added back before
    // comparing the total with EASE. Two frames of slack cover the rounding to whole frames.
    const int cuadros = suavizar() + 6;
    EXPECT_NEAR(cuadros / 60.0, RankingDragon::EASE, 2.0 / 60);
    EXPECT_DOUBLE_EQ(d.mostrada(), 0.7);
    // The same record again starts nothing.
    d.paso(0);
    // Draws first, so that a redraw left over from the easing can't be mistaken for one caused by
    // the repeated snapshot.
    prueba::grabado(d, TAM);
    d.foto(foto(700, 1000));
    EXPECT_FALSE(d.suavizando());
    EXPECT_FALSE(d.redibujo_pendiente());
}

TEST_F(RankingDragonTest, LaFilaPropiaYLaLineaDeMasAllaDelQuinto) {
    struct Caso {
        std::int64_t yo;
        bool linea;
    };
    // Third place is on the podium and needs no extra line; twelfth gets its row in the list and
    // the extra line as well.
    for (const Caso c : {Caso{3, false}, Caso{12, true}}) {
        d.foto(foto(500, 1000, c.yo, doce()));
        const auto& l = dibujo();
        const auto* tercero = l.buscar_texto("Yara");
        const auto* propio = l.buscar_texto(c.yo == 3 ? "Yara" : "Vero");
        ASSERT_TRUE(tercero && propio);
        // MEDALLA counts from 0, so index 2 is third place. With `yo` at 3 this also shows that
        // the own row keeps its medal colour.
        EXPECT_EQ(tercero->color.r, RankingDragon::MEDALLA[2].r) << "third place in bronze";
        // The faint gold band lies under the own row only.
        int bandas = 0;
        for (const auto& r : l.de_tipo(motor::TipoLlamada::RECT)) {
            // Picks the band out by look: nearly transparent, strong in red and at least 150
            // scaled units wide. A change to the band's colour or width must keep within these
            // limits, or the count below drops to 0.
            if (r.color.a > 0.2f || r.color.r < 0.9f || r.rect.ancho < 150 * e) continue;
            ++bandas;
            EXPECT_LE(r.rect.y, propio->rect.y);
            EXPECT_GE(r.rect.y + r.rect.alto, propio->rect.y + propio->rect.alto * 0.5f);
        }
        EXPECT_EQ(bandas, 1) << c.yo;
        EXPECT_EQ(l.buscar_texto("Vos: 12.º · 1.234") != nullptr, c.linea) << c.yo;
        EXPECT_TRUE(l.buscar_texto("83.000"));  // damage with dots
    }
}

TEST_F(RankingDragonTest, SinJmElTableroSeVaYNoTomaNada) {
    d.foto(foto(300, 1000));
    // Proves that the board and its button were there, so the empty drawing further down means
    // that they went away.
    ASSERT_GT(dibujo().llamadas().size(), 5u);
    ASSERT_GT(d.rect_boton().ancho, 0);
    d.foto(Valor::de({{"now", 2}}));
    EXPECT_TRUE(d.registro().vacio());
    // Without a boss the life goes back to full, not to 0 or to the last 0.3.
    EXPECT_DOUBLE_EQ(d.real(), 1.0);
    EXPECT_TRUE(dibujo().llamadas().empty());
    motor::Evento ev = prueba::toque(20, 360);
    d.tomar(ev);
    EXPECT_FALSE(ev.manejado);
    // A malformed `jm` counts as none.
    d.foto(Valor::de({{"jm", "dragón"}}));
    EXPECT_TRUE(dibujo().llamadas().empty());
}

TEST_F(RankingDragonTest, ElBotonPideIrTresFilasAntesDelDragon) {
    d.foto(foto(300, 1000));
    dibujo();
    motor::Evento fuera = prueba::toque(900, 100);
    d.tomar(fuera);
    EXPECT_FALSE(fuera.manejado);
    EXPECT_TRUE(idas.empty());
    motor::Evento ev = prueba::toque(d.rect_boton().centro());
    d.tomar(ev);
    EXPECT_TRUE(ev.manejado);
    ASSERT_EQ(idas.size(), 1u);
    // The snapshot puts the boss at (40, 22); the request keeps the column and takes 3 off the
    // row, 22 - 3 = 19.
    EXPECT_EQ(idas[0], glm::ivec2(40, 19));
    // The whole list is compared, so the press outside must have been silent too.
    EXPECT_EQ(sonidos, std::vector<std::string>{"clic"});
}

}  // namespace
