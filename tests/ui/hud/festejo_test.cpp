// The congratulations banner on the recording canvas: its queue (order,
// duplicates, bad ids, the milestone on screen coming again), the text of
// each kind, the ten seconds and the slide, the two buttons and the presses
// it leaves to the world.
#include "ui/hud/festejo.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/hud/apoyo_hud.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/hud/sonido_hud.h"
#include "ui/marco/estilo.h"

using motor::Valor;
using velmora::Festejo;

namespace {

// The same size must go to the drawing and to the rect queries, or presses would be aimed at
// places other than those drawn.
constexpr glm::vec2 TAM{1280, 720};

// The defaults give a valid level record, so tests about the queue need to vary only the id.
Valor evento(std::int64_t fid, const char* n = "Lyra", const char* q = "nivel", Valor x = Valor(400)) {
    return Valor::de({{"fid", fid}, {"n", n}, {"q", q}, {"x", x}});
}

class FestejoTest : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        // The hook is static and holds `this`, so TearDown removes it before the vectors are gone.
        // The pitch is dropped; only name and volume are kept.
        velmora::SonidoHud::poner([this](const std::string& n, double v, double) { sonidos.push_back({n, v}); });
        f.usar_grabador();
        f.felicitar.conectar([this](std::int64_t id) { felicitados.push_back(id); });
    }
    void TearDown() override { velmora::SonidoHud::poner(nullptr); }
    std::string dibujado() { return prueba::textos_de(prueba::grabado(f, TAM)); }
    // Margins in the tests are in unscaled pixels and must be multiplied by this before they are
    // compared with rects on screen.
    static float escala() { return velmora::Estilo::escala_ui(TAM.y, 0.6f, 1.5f); }
    // 0 can stand for "nothing shown" because the queue refuses a record with that id.
    std::int64_t fid() const { return f.mostrando() ? f.mostrado().entero("fid", 0) : 0; }
    // Frames of 0.1 s for s seconds.
    void pasar(double s) {
        // Adding 0.5 rounds to the nearest frame. Without it, a product falling just under a whole
        // number would lose a frame; 9.9 s gives 99 frames and 10.1 s gives 101.
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5); i++) f.paso(0.1);
    }
    // The default press is a touch and `raton` makes it a mouse click. The result is false when
    // the banner leaves the press to the world.
    bool apretar(glm::vec2 p, bool raton = false) {
        motor::Evento e = raton ? prueba::clic(p.x, p.y) : prueba::toque(p);
        f.tomar(e);
        return e.manejado;
    }

    Festejo f;
    std::vector<std::pair<std::string, double>> sonidos;
    std::vector<std::int64_t> felicitados;
};

}  // namespace

TEST(FestejoTexto, CadaClaseDeLogro) {
    const std::pair<Valor, const char*> casos[] = {
        {evento(1, "Lyra", "nivel", Valor(400)), "¡Lyra llegó al nivel 400!"},
        {evento(1, "Kaelen", "titulo", Valor("Duelista")), "¡Kaelen ganó el título «Duelista»!"},
        {evento(1, "Nimue", "jefe", Valor("x")), "¡Nimue logró algo grande!"},
        {Valor::de({{"fid", 1}, {"n", "Seren"}}), "¡Seren logró algo grande!"},
    };
    for (const auto& [d, texto] : casos) EXPECT_EQ(Festejo::texto_de(d), texto);
}

TEST_F(FestejoTest, TresEventosSeMuestranUnoTrasOtroDiezSegundosCadaUno) {
    f.poner(evento(7));
    f.poner(evento(8, "Kaelen"));
    f.poner(evento(9, "Nimue"));
    // The first record goes on screen inside `poner`, with no frame needed. The other two wait in
    // silence, hence a single sound.
    EXPECT_EQ(fid(), 7);
    EXPECT_EQ(f.en_espera(), 2u);
    ASSERT_EQ(sonidos.size(), 1u) << "the sound of the one that started";
    EXPECT_EQ(sonidos[0], (std::pair<std::string, double>{"abrir", 0.5}));
    EXPECT_NE(dibujado().find("¡Lyra llegó al nivel 400!"), std::string::npos);
    // The steps stop at 9.9 s and 10.1 s, never at exactly 10, because adding up frames of 0.1 s
    // is not exact.
    pasar(9.9);
    EXPECT_EQ(fid(), 7);
    pasar(0.2);
    EXPECT_EQ(fid(), 8);
    EXPECT_NE(dibujado().find("Kaelen"), std::string::npos);
    pasar(10.1);
    EXPECT_EQ(fid(), 9);
    pasar(10.1);
    EXPECT_FALSE(f.mostrando());
    EXPECT_EQ(dibujado(), "") << "an empty banner draws nothing";
}

TEST_F(FestejoTest, LaColaDescartaIdsMalosYRepetidosQueEsperan) {
    f.poner(Valor::de({{"n", "Sin id"}, {"q", "nivel"}}));
    f.poner(evento(0));
    f.poner(evento(-3));
    f.poner(Valor("no es un registro"));
    EXPECT_FALSE(f.mostrando()) << "no fid, 0, below 0 or not a record: never shown";

    // Only waiting records count as duplicates. The second 6 finds a 6 waiting and is dropped; the
    // second 5 finds only the one on screen, so it queues behind the 6.
    f.poner(evento(5));
    f.poner(evento(6));
    f.poner(evento(6, "Otra vez"));
    f.poner(evento(5, "Lyra de nuevo"));
    EXPECT_EQ(fid(), 5);
    EXPECT_EQ(f.en_espera(), 2u) << "the second 6 is dropped; the 5 on screen does not count as waiting";
    pasar(10.1);
    EXPECT_EQ(fid(), 6);
    pasar(10.1);
    EXPECT_EQ(fid(), 5);
    // The new name proves that the later record is shown, not the first one repeated.
    EXPECT_EQ(f.mostrado().texto("n"), "Lyra de nuevo");
}

TEST_F(FestejoTest, FelicitarYCerrarTerminanElCartel) {
    f.poner(evento(11));
    f.poner(evento(12));
    // One second lets the slide finish, so the buttons are at the resting rects that
    // `boton_felicitar` and `boton_cerrar` return.
    pasar(1);
    prueba::grabado(f, TAM);
    // Clears the sound of the banner's start, so that index 0 is the sound of the press. The next
    // banner starts within the same press, which is why only the first entry is checked.
    sonidos.clear();
    EXPECT_TRUE(apretar(f.boton_felicitar(TAM).centro()));
    EXPECT_EQ(felicitados, std::vector<std::int64_t>{11});
    ASSERT_FALSE(sonidos.empty());
    EXPECT_EQ(sonidos[0], (std::pair<std::string, double>{"nivel", 0.7}));
    EXPECT_EQ(fid(), 12) << "the next one follows at once";
    // The next banner's clock starts from zero, so it gets its full ten seconds.
    EXPECT_DOUBLE_EQ(f.tiempo(), 0.0);

    pasar(1);
    const motor::Rect x = f.boton_cerrar(TAM);
    // 7 scaled pixels beyond the right edge is outside the drawn square but within the margin of
    // 8, and a mouse click works as a touch does.
    EXPECT_TRUE(apretar({x.derecha() + 7 * escala(), x.y + 2}, true)) << "the close square is grown by 8";
    EXPECT_EQ(felicitados.size(), 1u) << "closing congratulates nobody";
    EXPECT_FALSE(f.mostrando());
}

TEST_F(FestejoTest, MientrasEntraLosBotonesEstanDondeSeVen) {
    f.poner(evento(5));
    f.poner(evento(6));
    // No frame has passed, so the text is recorded at its lowered position. That rect, not the
    // resting one, is where the press must land.
    const motor::LlamadaLienzo* dibujado = prueba::grabado(f, TAM).buscar_texto("¡Felicitar!");
    ASSERT_NE(dibujado, nullptr);
    ASSERT_GT(f.bajada(TAM).y, 30.0f) << "just put up: still low";
    EXPECT_FALSE(apretar(f.boton_felicitar(TAM).centro())) << "its resting place is empty yet";
    EXPECT_TRUE(apretar(dibujado->rect.centro()));
    EXPECT_EQ(felicitados, std::vector<std::int64_t>{5});
    // The next one slides in too: its close square is where it is drawn.
    prueba::grabado(f, TAM);
    // `boton_cerrar` gives the resting rect; moved by `bajada` it matches where the button is
    // drawn during the slide.
    EXPECT_TRUE(apretar(f.boton_cerrar(TAM).movido(f.bajada(TAM)).centro()));
    EXPECT_FALSE(f.mostrando());
}

TEST_F(FestejoTest, LoDemasQuedaParaElMundo) {
    EXPECT_FALSE(apretar(f.boton_felicitar(TAM).centro())) << "nothing shown: the button is not there";
    f.poner(evento(3));
    pasar(1);
    prueba::grabado(f, TAM);
    const motor::Rect b = f.banda(TAM);
    EXPECT_FALSE(apretar({b.x + 20, b.y + 20})) << "the banner itself is not a button";
    EXPECT_FALSE(apretar({640, 100}));
    motor::Evento eco = prueba::clic(f.boton_felicitar(TAM).centro().x, f.boton_felicitar(TAM).centro().y);
    // This click is aimed at the centre of the button and is still refused because of this flag
    // alone. The final check, with a single 3, confirms it congratulated nobody.
    eco.desde_toque = true;
    f.tomar(eco);
    EXPECT_FALSE(eco.manejado) << "a mouse click made from a touch is not a second press";
    const motor::Rect g = f.boton_felicitar(TAM);
    // 7 scaled pixels to the left misses the margin of 6, while 5 falls inside it.
    EXPECT_FALSE(apretar({g.x - 7 * escala(), g.centro().y}));
    EXPECT_TRUE(apretar({g.x - 5 * escala(), g.centro().y})) << "the button is grown by 6";
    EXPECT_EQ(felicitados, std::vector<std::int64_t>{3});
}

TEST_F(FestejoTest, SubeAlEntrarYLaLineaMideElTiempo) {
    f.poner(evento(4));
    const motor::Rect resto = f.banda(TAM);
    EXPECT_LE(resto.ancho, 560 * velmora::Estilo::escala_ui(TAM.y, 0.6f, 1.5f) + 0.01f);
    // With the height taken from both sides, this says that the band's top edge rests 190 scaled
    // pixels above the bottom of the screen.
    EXPECT_NEAR(resto.abajo(), TAM.y - 190 * velmora::Estilo::escala_ui(TAM.y, 0.6f, 1.5f) + resto.alto, 0.01f);
    auto linea = [&]() {
        // Starts at -1, a width no rect has, so a drawing without any rect cannot pass for a line
        // of zero width.
        float w = -1;
        for (const auto& c : prueba::grabado(f, TAM).llamadas())
            if (c.tipo == motor::TipoLlamada::RECT) w = c.rect.ancho;  // the time line is the last rect
        return w;
    };
    // Measured at time zero, when the line is at its full width; after 5 of the 10 seconds it must
    // be half of this.
    const float llena = linea();
    pasar(5);
    EXPECT_NEAR(linea(), llena / 2, 2.0f) << "half the time, half the line";

    // A narrow screen keeps 20 px on each side.
    EXPECT_FLOAT_EQ(f.banda({400, 720}).ancho, 360.0f);
}
