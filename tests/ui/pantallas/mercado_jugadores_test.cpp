// The player market on the recording canvas: price steps, the fee, the level
// gate, the two-tap purchase, a list that changes under a chosen listing, a
// suggestion for a row no longer chosen, and what the sell tab offers.
#include "ui/pantallas/mercado_jugadores.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::MercadoJugadores;

namespace {

// A market row whose name, seller and expiry are fixed; mio 1 marks it as the player's own.
Valor listado(int id, int precio, int mio = 0) {
    return Valor::de(
        {{"id", id}, {"name", "Arco"}, {"precio", precio}, {"vendedor", "Seren"}, {"mio", mio}, {"vence", 3600000}});
}

// Whether a picture ends just left of the text `t`, on its line (the gems icon before an amount).
bool icono_antes_de(const motor::LienzoGrabador& l, const std::string& t) {
    // For a text starting at x = 100, the picture's right edge must lie above 92 and at most at
    // 100.5, and the two must overlap vertically. A text that was not drawn gives false.
    const motor::LlamadaLienzo* x = l.buscar_texto(t);
    if (!x) return false;
    for (const auto& c : l.llamadas())
        if (c.tipo == motor::TipoLlamada::TEXTURA && c.rect.derecha() <= x->rect.x + 0.5f &&
            c.rect.derecha() > x->rect.x - 8 && c.rect.y < x->rect.abajo() && c.rect.abajo() > x->rect.y)
            return true;
    return false;
}

// The clock is pinned to 0, before the expiry that listado gives, and the level is read from nivel
// through a hook, so a test can change it between calls. Requests are stored in order, with their
// own copy of the data.
class Mercado_J : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.reloj_srv = [] { return std::int64_t{0}; };
        p.nivel_jugador = [this] { return nivel; };
        p.pedido.conectar([this](const std::string& a, const Valor& d) { pedidos.push_back({a, d.copia()}); });
    }
    std::vector<std::string> acciones() const {
        std::vector<std::string> r;
        for (const auto& [a, d] : pedidos) r.push_back(a);
        return r;
    }
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    MercadoJugadores p;
    std::int64_t nivel = 400;
    std::vector<std::pair<std::string, Valor>> pedidos;
};

TEST_F(Mercado_J, ComisionYPasosDePrecio) {
    // Ten percent rounded up: 2 gives 0.2 and so 1, 15 gives 1.5 and so 2, 101 gives 10.1 and so
    // 11, while 100 is exactly 10.
    struct Fee {
        std::int64_t precio, fee;
    } fees[] = {{2, 1}, {15, 2}, {101, 11}, {100, 10}};
    for (const Fee& f : fees) EXPECT_EQ(p.comision_de(f.precio), f.fee) << f.precio;
    EXPECT_GT(p.comision_de(INT64_MAX), 0);  // no overflow into a negative fee

    // -50 rises to the lowest price, 2, and 50090 falls to 50000, the cap in force before an
    // answer carries precio_max.
    EXPECT_EQ(p.acotar(50 - 100), 2);
    EXPECT_EQ(p.acotar(49990 + 100), 50000);
    p.poner(Valor::de({{"precio_max", 1}}));  // a cap under 2 still leaves a valid price
    EXPECT_EQ(p.acotar(500), 2);
    EXPECT_EQ(MercadoJugadores::gemas_txt(1), "1 gema");
    EXPECT_EQ(MercadoJugadores::gemas_txt(1500), "1.500 gemas");
    EXPECT_EQ(MercadoJugadores::gemas_txt(0), "0 gemas");
}

TEST_F(Mercado_J, ElNivelCuentaCadaReinicioComo400) {
    // The limit is inclusive: with nivel 30 a player at 30 enters and one at 25 does not. puede 0
    // shuts the market even at 500, with the same message.
    struct Caso {
        std::int64_t nivel;
        int puede;
        bool bloqueado;
    } casos[] = {{25, 1, true}, {420, 1, false}, {30, 1, false}, {500, 0, true}};
    for (const Caso& c : casos) {
        nivel = c.nivel;
        p.poner(Valor::de({{"nivel", 30}, {"puede", c.puede}}));
        EXPECT_EQ(p.bloqueado(), c.bloqueado) << c.nivel;
        if (c.bloqueado) {
            EXPECT_NE(prueba::dibujar_en(p).buscar_texto("El mercado se usa desde el nivel 30"), nullptr);
        }
    }
}

TEST_F(Mercado_J, ComprarSonDosToquesYUnaListaNuevaDesarma) {
    p.abrir_con("");
    p.poner(
        Valor::de({{"gemas", 500}, {"lista", Valor::lista_de({listado(1, 120), listado(2, 900), listado(3, 5, 1)})}}));
    // Choosing a listing offers confirmar; that tap arms the purchase and makes comprar available,
    // with nothing sent yet.
    ASSERT_TRUE(prueba::pulsar(p, "listado", 1));
    EXPECT_NE(prueba::dibujar_en(p).buscar_texto("Comprar por 120 gemas"), nullptr);
    ASSERT_TRUE(prueba::pulsar(p, "confirmar"));
    EXPECT_NE(prueba::dibujar_en(p).buscar_texto("¿Seguro? Tocá para pagar 120"), nullptr);

    // The list comes again with the listing dearer: it is taken from it and the confirmation disarmed.
    p.poner(Valor::de({{"lista", Valor::lista_de({listado(1, 450), listado(2, 900)})}}));
    // If the armed state survived, the next tap would pay 450 where the player had agreed to 120,
    // so confirmar has to be tapped again before comprar exists.
    EXPECT_FALSE(p.confirmando());
    EXPECT_EQ(p.elegida().entero("precio", 0), 450);
    EXPECT_FALSE(prueba::pulsar(p, "comprar"));
    ASSERT_TRUE(prueba::pulsar(p, "confirmar"));
    ASSERT_TRUE(prueba::pulsar(p, "comprar"));
    EXPECT_EQ(pedidos.back(), (std::pair<std::string, Valor>{"comprar", Valor::de({{"id", 1}})}));
    EXPECT_FALSE(prueba::pulsar(p, "comprar"));  // out: nothing twice

    // Too dear, and one's own.
    ASSERT_TRUE(prueba::pulsar(p, "listado", 2));
    // The second answer had no gemas, so the 500 from the first still count: 900 - 500 = 400.
    EXPECT_NE(prueba::dibujar_en(p).buscar_texto("Te faltan 400 gemas"), nullptr);
    p.poner(Valor::de({{"lista", Valor::lista_de({listado(3, 5, 1)})}}));  // the chosen one went: nothing chosen
    EXPECT_FALSE(p.elegida().es_dic());
    ASSERT_TRUE(prueba::pulsar(p, "listado", 3));
    const auto& l = prueba::dibujar_en(p);
    EXPECT_NE(l.buscar_texto("Es tuyo (Mis ventas)"), nullptr);
    EXPECT_NE(l.buscar_texto("tuyo"), nullptr);
}

TEST_F(Mercado_J, LaVentaOfreceLoVendibleYLaSugerenciaSoloPrecioSuFila) {
    p.abrir_con("v_market");
    // Opening at a merchant asks for the bag at once, and for nothing else.
    ASSERT_EQ(acciones(), std::vector<std::string>{"bolsa"});
    Valor vence = Valor::de({{"id", 4}, {"loc", "inv"}, {"kind", "weapon"}, {"vence", 99}});
    p.poner(
        Valor::de({{"items", Valor::lista_de({Valor::de({{"id", 1}, {"loc", "inv"}, {"kind", "weapon"}, {"qty", 3}}),
                                              Valor::de({{"id", 2}, {"loc", "equip"}, {"kind", "weapon"}}),
                                              Valor::de({{"id", 3}, {"loc", "inv"}, {"kind", "qmat"}}), vence,
                                              Valor::de({{"id", 5}, {"loc", "inv"}, {"kind", "ring"}})})}}));
    std::vector<std::int64_t> ids;
    // Row 2 is worn, row 3 has a kind that is not sold, and row 4 carries vence; 1 and 5 remain,
    // in the order they came.
    for (const auto& o : p.vendibles()) ids.push_back(o.id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 5}));

    ASSERT_TRUE(prueba::pulsar(p, "elegir", 1));
    EXPECT_EQ(pedidos.back(), (std::pair<std::string, Valor>{"sugerir", Valor::de({{"row", 1}})}));
    EXPECT_EQ(p.cantidad(), 3);
    ASSERT_TRUE(prueba::pulsar(p, "elegir", 5));
    // The answer for row 1 arrives after row 5 was chosen: it prices nothing.
    p.poner(Valor::de({{"sugerido", Valor::de({{"unidad", 70}})}}), 1);
    // The second argument of poner names the row the answer belongs to; 1 is not the chosen 5, so
    // the price stays at its starting 10.
    EXPECT_EQ(p.precio(), 10);
    p.poner(Valor::de({{"sugerido", Valor::de({{"unidad", 40}})}}), 5);
    EXPECT_EQ(p.precio(), 40);

    struct Paso {
        int dato;
        std::int64_t queda;
    } pasos[] = {{-100, 2}, {10, 12}, {1, 13}, {-1, 12}, {100, 112}};
    // Each step starts from the last price and is held to the limits: 40 - 100 comes up to 2, then
    // 12, 13, 12 and 112. Ten percent of 112 is 11.2, which makes the fee drawn below 12.
    for (const Paso& s : pasos) {
        ASSERT_TRUE(prueba::pulsar(p, "precio", s.dato));
        EXPECT_EQ(p.precio(), s.queda) << s.dato;
    }
    EXPECT_NE(prueba::textos_de(prueba::dibujar_en(p)).find("Para el servidor (10 %): 12 gemas"), std::string::npos);
    ASSERT_TRUE(prueba::pulsar(p, "publicar"));
    EXPECT_EQ(pedidos.back(),
              (std::pair<std::string, Valor>{
                  "publicar", Valor::de({{"row", 5}, {"qty", 1}, {"precio", 112}, {"npc", "v_market"}})}));
    EXPECT_FALSE(prueba::pulsar(p, "publicar"));  // waits for its answer
    p.poner(Valor::de({{"ok", true}, {"publicado", Valor::de({{"id", 9}})}}));
    EXPECT_EQ(p.toast(), "¡Publicado! Te avisamos cuando se venda.");
    EXPECT_FALSE(p.elegida().es_dic());
}

TEST_F(Mercado_J, LasGemasLlevanSuIconoYElTotalSugeridoNoDesborda) {
    cargador.agregar("ui_iconos/boton_gemas.png");
    p.abrir_con("");
    p.poner(Valor::de({{"gemas", 2500}, {"lista", Valor::lista_de({listado(1, 1500)})}}));
    const auto& l = prueba::dibujar_en(p);
    EXPECT_TRUE(icono_antes_de(l, "2.500 gemas"));  // the header
    EXPECT_TRUE(icono_antes_de(l, "1.500"));        // the listing's price
    EXPECT_EQ(prueba::textos_de(l).find("◆"), std::string::npos);

    p.abrir_con("v_market");  // at the merchant: the sell tab
    p.poner(Valor::de(
        {{"items", Valor::lista_de({Valor::de({{"id", 1}, {"loc", "inv"}, {"kind", "jewel"}, {"qty", 3}})})}}));
    ASSERT_TRUE(prueba::pulsar(p, "elegir", 1));
    p.poner(Valor::de({{"sugerido", Valor::de({{"unidad", INT64_MAX / 2}})}}), 1);
    // Three units at INT64_MAX / 2 exceed the type, so the total stops at INT64_MAX instead of
    // wrapping negative. The text shows that total, while the price offered is held to 50000.
    EXPECT_EQ(p.total_sugerido(), INT64_MAX);
    EXPECT_EQ(p.precio(), 50000);  // the cap
    const auto& v = prueba::dibujar_en(p);
    EXPECT_NE(v.buscar_texto("Tobías te sugiere: 9.223.372.036.854.775.807 gemas"), nullptr);
    EXPECT_TRUE(icono_antes_de(v, "50.000"));  // the price row
}

TEST_F(Mercado_J, SinMercaderLaVentaSoloExplicaDondeEsta) {
    p.abrir_con("");
    // Without a merchant the sell tab can still be opened, but it holds directions and a button
    // that asks to go to him.
    ASSERT_TRUE(prueba::pulsar(p, "solapa", 1));
    EXPECT_NE(prueba::dibujar_en(p).buscar_texto("Para vender, hablá con Tobías, el Mercader"), nullptr);
    ASSERT_TRUE(prueba::pulsar(p, "ir_npc"));
    EXPECT_EQ(pedidos.back().first, "ir_npc");
}

}  // namespace
