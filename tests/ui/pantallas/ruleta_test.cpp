// The prize wheel on the recording canvas: the spin's end angle for indices
// in and out of range, the ease to a stop on the chosen sector, merging the
// server's records, the result text and one spin per tap.
#include "ui/pantallas/ruleta.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Ruleta;

namespace {

// The wheel is tested in two layers: the static angle math on its own, and the whole panel, fed
// answers through poner and stepped with avanzar until it stops. Both are judged by
// bajo_el_puntero, which works out the sector from the angle independently of the panel's code.
// The fixture replaces the random source with u and gathers the emitted actions in pedidos.
constexpr double PI = 3.14159265358979323846;

// The prizes repeat in threes, zen, gems and an item, so a wheel of three sectors or more draws
// all the kinds of label.
Valor rueda(int n) {
    Valor l = Valor::nueva_lista();
    for (int k = 0; k < n; k++)
        l.agregar(k % 3 == 0   ? Valor::de({{"zen", 1000 * (k + 1)}})
                  : k % 3 == 1 ? Valor::de({{"gems", 3}})
                               : Valor::de({{"item", Valor::de({{"code", "jw_chaos"}, {"q", 2}})}}));
    return l;
}

// The sector under the pointer (angle −π/2) at a wheel angle.
int bajo_el_puntero(double giro, int n) {
    // Turns the pointer's angle back by the wheel's. With giro 0 and n 12, −π/2 becomes 3π/2, and
    // divided by π/6 that is sector 9. fmod keeps the sign of its input, hence the correction for
    // negatives.
    const double paso = 2 * PI / n;
    double a = std::fmod(-PI / 2 - giro, 2 * PI);
    if (a < 0) a += 2 * PI;
    // A tiny negative angle plus 2π can round to 2π itself, which would give n; the remainder
    // brings it back to 0.
    return static_cast<int>(a / paso) % n;
}

class RuletaTest : public ::testing::Test {
protected:
    void SetUp() override {
        r.usar_grabador();
        // Reads u at each call, so a test can change it after the panel is open.
        r.azar = [this] { return u; };
        r.pedido.conectar([this](const std::string& a, const Valor&) { pedidos.push_back(a); });
        r.abrir();
    }
    std::string dibujado() { return prueba::textos_de(prueba::dibujar_en(r)); }
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Ruleta r;
    double u = 0.0;
    std::vector<std::string> pedidos;
};

TEST(Ruleta, ElGiroTerminaEnElSectorPedido) {
    struct Caso {
        double giro;
        std::int64_t i;
        int n;
        double u;
        int sector;
    };
    // Indices out of range wrap round: 14 of 12 is sector 2, and −1 and −13 are both 11. A wheel
    // of 0 sectors counts as one. The values of u shift the stop but must not push it into a
    // neighbouring sector.
    const Caso casos[] = {
        {0.0, 0, 12, 0.0, 0},   {0.0, 5, 12, 0.29, 5},  {7.5, 11, 12, -0.29, 11}, {100.0, 3, 8, 0.1, 3},
        {0.0, 14, 12, 0.0, 2},  {0.0, -1, 12, 0.0, 11}, {3.0, -13, 12, 0.2, 11},  {0.0, 0, 1, 0.3, 0},
        {2.0, 7, 0, 0.0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "i " << c.i << " n " << c.n << " giro " << c.giro);
        const double fin = Ruleta::angulo_final(c.giro, static_cast<int>(Ruleta::sector_de(c.i, c.n)), c.n, c.u);
        EXPECT_GE(fin, c.giro + 5 * 2 * PI);
        EXPECT_LT(fin, c.giro + 6 * 2 * PI + 1e-9);
        // The helper divides by n, so the case with no sectors is checked as a wheel of one.
        EXPECT_EQ(bajo_el_puntero(fin, std::max(1, c.n)), c.sector);
    }
    EXPECT_EQ(Ruleta::sector_de(-1, 12), 11);
    EXPECT_EQ(Ruleta::sector_de(-24, 12), 0);
}

TEST_F(RuletaTest, UnaVueltaGiraFrenaBrillaYDiceElPremio) {
    EXPECT_NE(dibujado().find("Un momento…"), std::string::npos);
    r.poner(Valor::de({{"sectores", rueda(12)}, {"gratis", 1}}));
    ASSERT_TRUE(prueba::pulsar(r, "girar"));
    EXPECT_FALSE(prueba::pulsar(r, "girar")) << "a second tap sends nothing until the answer";
    EXPECT_NE(dibujado().find("Girando…"), std::string::npos);
    EXPECT_EQ(pedidos, std::vector<std::string>{"girar"});
    u = 0.2;
    // The index −1 wraps to the last of the 12 sectors, which is why 11 is expected under the
    // pointer below.
    r.poner(Valor::de({{"gratis", 0},
                       {"giro", Valor::de({{"i", -1}, {"zen", 1500}, {"gems", 1},
                                           {"items", Valor::lista_de({Valor::de({{"n", "Joya del caos"}, {"q", 2}})})}})}}));
    EXPECT_TRUE(r.girando());
    EXPECT_EQ(r.sectores.tam(), 12u) << "an answer without sectors keeps them";
    int clics = 0;
    // The limit of 300 steps, 5 s of play, keeps a wheel that never stops from hanging the test.
    for (int k = 0; k < 300 && r.girando(); k++) {
        const std::size_t antes = sonidos.oidos.size();
        r.avanzar(1.0 / 60);
        for (std::size_t j = antes; j < sonidos.oidos.size(); j++) clics += sonidos.oidos[j].first == "clic";
    }
    EXPECT_FALSE(r.girando());
    EXPECT_EQ(bajo_el_puntero(r.giro(), 12), 11);
    // Five full turns take 60 sectors past the pointer, so this asks for nearly a click per
    // sector.
    EXPECT_GT(clics, 50);
    EXPECT_EQ(sonidos.oidos.back().first, "nivel");
    EXPECT_DOUBLE_EQ(r.brillo(), Ruleta::BRILLO);
    const std::string t = dibujado();
    EXPECT_NE(t.find("¡Ganaste!"), std::string::npos);
    EXPECT_NE(t.find("2× Joya del caos, 1.500 zen, 1 gema"), std::string::npos);
    EXPECT_NE(t.find("Mañana hay otra vuelta gratis"), std::string::npos);
    EXPECT_NE(t.find("Ya usaste la vuelta extra de hoy."), std::string::npos);
    EXPECT_NE(t.find("1.000|"), std::string::npos);
    EXPECT_NE(t.find("1 gema|"), std::string::npos);
    EXPECT_NE(t.find("×2|"), std::string::npos);
    r.avanzar(3.0);
    EXPECT_EQ(r.brillo(), 0.0);
}

TEST_F(RuletaTest, RegistrosQueNoGiran) {
    r.poner(Valor::de({{"sectores", rueda(6)}, {"lugares", Valor::de({{"ruleta", 1}})}}));
    // The giro key wins over the valid dado beside it, so nothing spins even though dado has an
    // index.
    r.poner(Valor::de({{"giro", "no"}, {"dado", Valor::de({{"i", 2}})}}));
    EXPECT_FALSE(r.girando()) << "a key giro that is no record starts nothing";
    r.poner(Valor::de({{"giro", Valor::de({{"zen", 5}})}}));
    EXPECT_FALSE(r.girando()) << "no i";
    // dado alone spins the wheel as giro does, on the sectors kept from the first answer.
    r.poner(Valor::de({{"dado", Valor::de({{"i", 2}})}}));
    EXPECT_TRUE(r.girando());
    EXPECT_EQ(r.lugares.ent("ruleta"), 1);
    r.fallo("No se pudo");
    EXPECT_EQ(r.aviso, "No se pudo");
}

}  // namespace
