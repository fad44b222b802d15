// The shop and vault window on the recording canvas: the footer's texts and
// buttons, shortage, paging of both grids, rows found in their own half, the
// header's money buttons and the wait of a request in flight.
#include "ui/pantallas/mercado.h"

#include <gtest/gtest.h>

#include "core/bus.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Mercado;

namespace {

Valor fila(std::initializer_list<std::pair<std::string_view, Valor>> pares) { return Valor::de(pares); }

// pedidas keeps each action with the row number it was sent for. Tests choose a cell by number and
// half, because both grids can hold the same number.
class Tienda : public ::testing::Test {
protected:
    void SetUp() override {
        m.usar_grabador();
        m.accion_pedida.conectar([this](const std::string& a, std::int64_t f) { pedidas.push_back({a, f}); });
    }
    // Taps a row's cell in one half; false when it is not drawn.
    bool tocar_celda(std::int64_t id, bool izquierda) {
        // A frame is drawn first because the cells' places depend on the mode and page shown; a
        // row on another page has no width here.
        prueba::dibujar_en(m);
        const motor::Rect r = m.celda_de(id, izquierda);
        if (r.ancho <= 0) return false;
        motor::Evento e = prueba::toque_en(r.centro());
        m._recibir(e);
        return true;
    }
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(m)); }

    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Mercado m;
    std::vector<std::pair<std::string, std::int64_t>> pedidas;
};

TEST_F(Tienda, ElPieDiceLoQueCuestaOLoQueTePaganSegunLaMitad) {
    // Catalogue rows carry no id here; the first one answers to ID_CATALOGO.
    const Valor catalogo = Valor::lista_de({fila({{"name", "Poción chica"}, {"kind", "potion"}, {"price", 300}})});
    const Valor bolsa = Valor::lista_de({fila(
        {{"id", 7}, {"name", "Espada"}, {"kind", "weapon"}, {"slot", 3}, {"price", 1160}, {"dmin", 4}, {"dmax", 9}})});
    m.mostrar(Mercado::Modo::TIENDA, catalogo, bolsa, 1284500);
    EXPECT_NE(textos().find("Tocá algo para verlo"), std::string::npos);
    EXPECT_NE(textos().find("1.284.500 zen"), std::string::npos);

    ASSERT_TRUE(tocar_celda(Mercado::ID_CATALOGO, true));
    std::string t = textos();
    EXPECT_NE(t.find("cuesta 300"), std::string::npos);
    EXPECT_NE(t.find("100 · 30k"), std::string::npos);
    ASSERT_TRUE(prueba::pulsar(m, "buy100"));
    ASSERT_TRUE(prueba::pulsar(m, "buy"));
    EXPECT_EQ(pedidas, (std::vector<std::pair<std::string, std::int64_t>>{{"buy100", Mercado::ID_CATALOGO},
                                                                          {"buy", Mercado::ID_CATALOGO}}));

    ASSERT_TRUE(tocar_celda(7, false));
    t = textos();
    // Selling pays 30 percent of the price: 1160 gives 348.
    EXPECT_NE(t.find("daño 4-9   te pagan 348"), std::string::npos);
    EXPECT_NE(t.find("Vender"), std::string::npos);
    // The same cell again deselects.
    ASSERT_TRUE(tocar_celda(7, false));
    EXPECT_EQ(m.seleccion(), Mercado::SIN_NADA);
}

TEST_F(Tienda, CienPocionesSinZenAlcanzaDicenCuantoFalta) {
    std::vector<std::pair<std::string, std::string>> avisos;
    velmora::Bus bus;
    bus.aviso.conectar([&](const std::string& t, const std::string& k) { avisos.push_back({t, k}); });
    m.mostrar(Mercado::Modo::TIENDA, Valor::lista_de({fila({{"kind", "potion"}, {"price", 300}})}),
              Valor::nueva_lista(), 20000);
    ASSERT_TRUE(tocar_celda(Mercado::ID_CATALOGO, true));
    // A hundred cost 30000 against the 20000 held. The button's action then becomes sinzen with
    // the missing 10000, and pressing it sets a notice rather than sending a request.
    EXPECT_FALSE(prueba::pulsar(m, "buy100"));
    ASSERT_TRUE(prueba::pulsar(m, "sinzen:10000"));
    EXPECT_EQ(m.aviso, "Dinero insuficiente: te faltan 10.000 zen");
    EXPECT_TRUE(pedidas.empty());
}

TEST_F(Tienda, LaBolsaYElBaulPasanDePagina) {
    Valor baul = Valor::nueva_lista();
    // Sixty rows overfill one vault page, and 1050 falls on the second. The bag is paged by slot
    // and not by position in the list, so id 50 in slot 50 is off the first page although it comes
    // first.
    for (int i = 0; i < 60; i++) baul.agregar(fila({{"id", 1000 + i}, {"name", "Cosa"}}));
    const Valor bolsa = Valor::lista_de({fila({{"id", 50}, {"slot", 50}, {"name", "Anillo"}}),
                                         fila({{"id", 51}, {"slot", 2}, {"loc", "eq"}}),  // worn: never in the grid
                                         fila({{"id", 52}, {"slot", 2}})});
    m.mostrar(Mercado::Modo::BAUL, baul, bolsa, 10);
    EXPECT_FALSE(tocar_celda(50, false));
    EXPECT_FALSE(tocar_celda(1050, true));
    EXPECT_TRUE(tocar_celda(52, false));
    EXPECT_FALSE(tocar_celda(51, false));

    // pb turns the bag's page and pi the vault's, each on its own. The action offered follows the
    // half of the chosen cell: deposit from the bag, withdraw from the vault.
    ASSERT_TRUE(prueba::pulsar(m, "pb:1"));
    ASSERT_TRUE(tocar_celda(50, false));
    ASSERT_TRUE(prueba::pulsar(m, "deposit"));
    ASSERT_TRUE(prueba::pulsar(m, "pi:1"));
    ASSERT_TRUE(tocar_celda(1050, true));
    ASSERT_TRUE(prueba::pulsar(m, "withdraw"));
    EXPECT_EQ(pedidas, (std::vector<std::pair<std::string, std::int64_t>>{{"deposit", 50}, {"withdraw", 1050}}));
    EXPECT_FALSE(prueba::pulsar(m, "pi:1"));  // the last page
}

TEST_F(Tienda, UnaFilaDeLaBolsaConNumeroDeCatalogoSeBuscaEnSuMitad) {
    // Both halves hold the number ID_CATALOGO: the shop row by its position, the bag row by its
    // id. A lookup by number alone could return the shop's row and show its price of 10, instead
    // of the 300 paid for a bag item worth 1000.
    m.mostrar(Mercado::Modo::TIENDA, Valor::lista_de({fila({{"name", "Del catálogo"}, {"price", 10}})}),
              Valor::lista_de({fila({{"id", Mercado::ID_CATALOGO}, {"name", "Mía"}, {"price", 1000}})}), 5000);
    ASSERT_TRUE(tocar_celda(Mercado::ID_CATALOGO, false));
    ASSERT_NE(m.elegida(), nullptr);
    EXPECT_EQ(m.elegida()->name, "Mía");
    EXPECT_NE(textos().find("te pagan 300"), std::string::npos);
}

TEST_F(Tienda, BotonesDePlataDeLaCabecera) {
    // reparar -1 means no button, 0 nothing to repair, and above that the cost, which the exact
    // amount already pays: 5000 against 5000 is active, 4000 is not. In the vault each button
    // looks at its own source, zen in hand for zen_in and zen_baul for zen_out.
    struct Caso {
        Mercado::Modo modo;
        std::int64_t reparar, zen, baul;
        const char* texto;  // nullptr: no repair button at all
        const char* accion;
        bool activa;
    } casos[] = {
        {Mercado::Modo::TIENDA, -1, 9000, 0, nullptr, "reparar", false},
        {Mercado::Modo::TIENDA, 0, 9000, 0, "Tu equipo está como nuevo", "reparar", false},
        {Mercado::Modo::TIENDA, 5000, 4000, 0, "Reparar equipo: 5.000 zen", "reparar", false},
        {Mercado::Modo::TIENDA, 5000, 5000, 0, "Reparar equipo: 5.000 zen", "reparar", true},
        {Mercado::Modo::BAUL, -1, 0, 3, "Guardar zen", "zen_in", false},
        {Mercado::Modo::BAUL, -1, 1, 3, "Guardar zen", "zen_in", true},
        {Mercado::Modo::BAUL, -1, 1, 0, "Sacar zen", "zen_out", false},
        {Mercado::Modo::BAUL, -1, 1, 3, "Sacar zen", "zen_out", true},
    };
    for (const Caso& c : casos) {
        m.mostrar(c.modo, Valor::nueva_lista(), Valor::nueva_lista(), c.zen);
        m.reparar_zen = c.reparar;
        m.zen_baul = c.baul;
        const auto& l = prueba::dibujar_en(m);
        SCOPED_TRACE(std::string(c.texto ? c.texto : "sin botón") + " " + std::to_string(c.zen));
        if (c.texto) {
            EXPECT_NE(l.buscar_texto(c.texto), nullptr);
        } else {
            EXPECT_EQ(prueba::textos_de(l).find("equipo"), std::string::npos);
        }
        // A greyed button is still drawn with its text but has no entry in botones().
        EXPECT_EQ(prueba::entrada(m.botones(), c.accion) != nullptr, c.activa);
    }
}

TEST_F(Tienda, MientrasUnaCompraEstaAfueraNadaSeMandaYElPrecioSeVeDescontado) {
    m.mostrar(Mercado::Modo::TIENDA, Valor::lista_de({fila({{"name", "Yelmo"}, {"price", 2500}})}),
              Valor::nueva_lista(), 10000);
    ASSERT_TRUE(tocar_celda(Mercado::ID_CATALOGO, true));
    // esperar blocks further requests and shows the dots. reservar lowers the zen displayed, 10000
    // - 2500 = 7500, as a hold kept apart from m.zen, so a new balance can replace the old one
    // without losing it.
    m.esperar();
    m.reservar(2500);
    EXPECT_NE(textos().find("7.500 zen"), std::string::npos);
    EXPECT_EQ(m.aviso, "…");
    EXPECT_FALSE(prueba::pulsar(m, "buy"));
    EXPECT_FALSE(prueba::pulsar(m, "bulk"));
    // A snapshot lands meanwhile: the carried zen follows it, the hold stays until the answer.
    m.zen = 12000;
    EXPECT_NE(textos().find("9.500 zen"), std::string::npos);
    // terminar drops the hold and the wait together: the display returns to the full 12000, and
    // the helmet, still chosen, can be bought.
    m.terminar();
    EXPECT_NE(textos().find("12.000 zen"), std::string::npos);
    EXPECT_TRUE(prueba::pulsar(m, "buy"));
}

TEST(MercadoCifras, MilesYProductosQueNoDesbordan) {
    // The sign is dropped. INT64_MIN is the hard case, since its magnitude is one more than
    // INT64_MAX and does not fit the same signed type.
    EXPECT_EQ(Mercado::miles(1284500), "1.284.500");
    EXPECT_EQ(Mercado::miles(-4500), "4.500");
    EXPECT_EQ(Mercado::miles(999), "999");
    EXPECT_EQ(Mercado::miles(INT64_MIN), "9.223.372.036.854.775.808");
    // A product that fits is exact; one that does not stops at the limit on its own side instead
    // of wrapping to the other sign.
    EXPECT_EQ(Mercado::por(30000000000, 100), 3000000000000);
    EXPECT_EQ(Mercado::por(INT64_MAX / 2, 100), INT64_MAX);
    EXPECT_EQ(Mercado::por(INT64_MIN / 2, 100), INT64_MIN);
}

}  // namespace

// A notice does not move the window's content (the cells stay where a finger
// aimed), and its text stands under the title's divider, clear of the ornament.
TEST_F(Tienda, ElAvisoNoCorreLasCeldasNiPisaElAdorno) {
    const Valor catalogo = Valor::lista_de({fila({{"name", "Poción chica"}, {"kind", "potion"}, {"price", 300}})});
    const Valor bolsa = Valor::lista_de({fila({{"id", 7}, {"name", "Espada"}, {"kind", "weapon"}, {"slot", 3}})});
    m.mostrar(Mercado::Modo::TIENDA, catalogo, bolsa, 1000);
    // Each round measures the cells without a notice and then with one, at the same size, so a
    // difference can come from the notice alone.
    for (const glm::vec2 tam : {glm::vec2(1920, 1080), glm::vec2(1280, 720)}) {
        m.aviso.clear();
        prueba::dibujar_en(m, tam);
        const motor::Rect antes = m.celda_de(7, false), antes_izq = m.celda_de(Mercado::ID_CATALOGO, true);
        m.decir("Vendiste Espada: +348 zen");
        const auto& l = prueba::dibujar_en(m, tam);
        EXPECT_EQ(m.celda_de(7, false), antes);
        EXPECT_EQ(m.celda_de(Mercado::ID_CATALOGO, true), antes_izq);
        const auto* t = l.buscar_texto("Vendiste Espada: +348 zen");
        ASSERT_NE(t, nullptr);
        const float e = m.escala();
        const float divisor = m.caja().y + 52 * e;  // the title band's divider and its 6e diamond
        // At scale 1 the text has to begin 58 below the top of the box, with half a pixel allowed
        // for rounding.
        EXPECT_GE(t->rect.y + 0.5f, divisor + 6 * e) << "the text's box starts under the diamond; " << tam.y;
        EXPECT_LT(t->rect.y + t->rect.alto, antes.y) << "above the content";
    }
}
