// The friends window on the recording canvas: last-seen texts, the requests
// button, the offline friend's inert buttons, and the gift chooser's
// candidates and amounts.
#include "ui/pantallas/amigos.h"

#include <gtest/gtest.h>

#include "motor/dibujo2d/campo_texto.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Amigos;

namespace {

// Drives an Amigos window through the answers it is given and the presses it receives, then checks
// the drawn texts, the registered buttons and the requests it sends. Data goes in through poner()
// or the bolsa field. Each draw registers the buttons afresh from that state, and prueba::pulsar()
// touches one by action and datum. What a press asks for comes out of the pedido signal and lands
// in dicho as "action json", so a test compares whole messages. The clock is pinned to this
// constant, in milliseconds, which keeps the last-seen texts the same on every run.
constexpr std::int64_t AHORA = 1'800'000'000'000;

// Builds a friend row. The same row serves as the datum of buttons such as "quitar" and "regalo",
// compared by its JSON, so a press must rebuild it with the same values, visto included. A visto
// of 0 means no last-seen time.
Valor amigo(int id, const char* n, int on, std::int64_t visto = 0) {
    return Valor::de({{"id", id}, {"n", n}, {"c", 2}, {"lv", 120}, {"r", 0}, {"on", on}, {"map", "umbra"},
                      {"visto", visto}});
}

Valor objeto(int id, const char* loc, int stack, const char* kind, int vence, int qty = 5) {
    return Valor::de({{"id", id}, {"loc", loc}, {"stack", stack}, {"kind", kind}, {"vence", vence}, {"qty", qty},
                      {"name", "Poción"}, {"icon", "potion"}});
}

class AmigosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording canvas has to be in place before the first draw: dibujar_en() casts the
        // panel's canvas to LienzoGrabador without checking it.
        p.usar_grabador();
        p.ahora_ms = [] { return AHORA; };
        p.pedido.conectar([this](const std::string& a, const Valor& d) { dicho.push_back(a + " " + d.a_json()); });
        p.abrir();
    }
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p)); }
    bool boton(const std::string& a, const Valor& d = {}) {
        prueba::dibujar_en(p);
        return prueba::entrada(p.botones(), a, d) != nullptr;
    }

    prueba::CargadorFalso cargador;
    // Declared before the panel, so its sound handler is installed when the panel is built and
    // removed only after the panel is gone.
    prueba::SonidosPanel sonidos;
    Amigos p;
    std::vector<std::string> dicho;
};

TEST_F(AmigosTest, VistoHace) {
    struct Caso {
        std::int64_t hace_s;
        const char* texto;
    };
    // Times round down but never below one minute: 30 s gives "1 min", and 2 h 59 min, which is
    // 10,740 s, still gives "2 h". The -1 row stands for a visto of 0, which has no age to show.
    const Caso casos[] = {{-1, "desconectado"},
                          {30, "visto hace 1 min"},
                          {2 * 3600 + 59 * 60, "visto hace 2 h"},
                          {3 * 86400, "visto hace 3 días"}};
    for (const Caso& c : casos)
        EXPECT_EQ(Amigos::visto(c.hace_s < 0 ? 0 : AHORA - c.hace_s * 1000, AHORA), c.texto) << c.hace_s;
}

TEST_F(AmigosTest, SinAmigosYElBotonDePedidos) {
    EXPECT_NE(textos().find("Todavía no tenés amigos. ¡Agregá a alguien con quien jugaste!"), std::string::npos);
    EXPECT_TRUE(p.campo().visible());
    p.poner(Valor::de({{"piden", Valor::lista_de({amigo(5, "Bran", 0)})}}));
    EXPECT_NE(textos().find("1 te pide amistad: tocá para verlo"), std::string::npos);
    p.poner(Valor::de({{"piden", Valor::lista_de({amigo(5, "Bran", 0), amigo(6, "Liora", 0), amigo(7, "Marek", 0)})}}));
    EXPECT_NE(textos().find("3 te piden amistad: tocá para verlos"), std::string::npos);
    ASSERT_TRUE(prueba::pulsar(p, "ver_pedidos"));
    EXPECT_EQ(p.solapa, Amigos::PEDIDOS);
    EXPECT_FALSE(p.campo().visible()) << "the name field is only on the friends tab";
    // Here the datum is the bare id, matched as text. Answering 6 must leave the row of 7 in place
    // for the next press.
    ASSERT_TRUE(prueba::pulsar(p, "aceptar", 6));
    ASSERT_TRUE(prueba::pulsar(p, "rechazar", 7));
    EXPECT_EQ(dicho, (std::vector<std::string>{R"(responder {"de":6,"si":1})", R"(responder {"de":7,"si":0})"}));
}

TEST_F(AmigosTest, LasFilasYLosBotonesDelDesconectado) {
    p.poner(Valor::de({{"amigos", Valor::lista_de({amigo(1, "Nimue", 1), amigo(2, "Draven", 0, AHORA - 7200'000)})}}));
    const std::string t = textos();
    EXPECT_NE(t.find("2 amigos · 1 conectados"), std::string::npos);
    EXPECT_NE(t.find("Mago · nivel 120 · en Umbra"), std::string::npos);  // the map's name, not its id
    EXPECT_NE(t.find(" · visto hace 2 h"), std::string::npos);
    int mensajes = 0;
    prueba::dibujar_en(p);
    for (const auto& h : p.botones()) mensajes += h.accion == "mensaje";
    EXPECT_EQ(mensajes, 1) << "only the online friend can get a message";
    prueba::dibujar_en(p);
    for (const auto& h : p.botones())
        if (h.accion == "grupo") {
            EXPECT_EQ(h.dato.entero("id"), 1);
        }
    ASSERT_TRUE(prueba::pulsar(p, "quitar", amigo(2, "Draven", 0, AHORA - 7200'000)));
    EXPECT_EQ(dicho.back(), R"(quitar {"id":2})");
}

// `on` is a flag: a server 2^31 or 2^32 + 1 counts one friend online, never a wrapped sum.
TEST_F(AmigosTest, LaCuentaDeConectadosConBanderasEnLosBordes) {
    // Cut to 32 bits, the first flag would turn negative and the second would become 1. The third
    // is negative from the start and does not count as connected, hence 2 of 3.
    Valor a = amigo(1, "Nimue", 0), b = amigo(2, "Draven", 0), c = amigo(3, "Bran", 0);
    a["on"] = Valor(std::int64_t{2147483648});
    b["on"] = Valor(std::int64_t{4294967297});
    c["on"] = Valor(std::int64_t{-2147483648});
    p.poner(Valor::de({{"amigos", Valor::lista_de({a, b, c})}}));
    EXPECT_NE(textos().find("3 amigos · 2 conectados"), std::string::npos);
}

TEST_F(AmigosTest, AgregarRecortaYPideNombre) {
    // Spaces alone trim to an empty name: nothing is sent and the notice asks for one. A name that
    // is sent goes out trimmed and empties the field.
    p.campo().poner_texto("   ");
    ASSERT_TRUE(prueba::pulsar(p, "agregar"));
    EXPECT_TRUE(dicho.empty());
    EXPECT_EQ(p.aviso, "Escribí el nombre del personaje");
    p.campo().poner_texto(" Seren ");
    ASSERT_TRUE(prueba::pulsar(p, "agregar"));
    EXPECT_EQ(dicho, (std::vector<std::string>{R"(pedir {"name":"Seren"})"}));
    EXPECT_EQ(p.campo().texto(), "");
}

TEST_F(AmigosTest, LosCandidatosDelRegalo) {
    // Only 1 and 8 qualify among these eight. The others fall out for not stacking (2), for their
    // kind (3, 4, 5), for a vence other than 0 (6) and for being worn instead of in the bag (7).
    Valor b = Valor::lista_de({objeto(1, "inv", 1, "potion", 0), objeto(2, "inv", 0, "weapon", 0),
                               objeto(3, "inv", 1, "qmat", 0), objeto(4, "inv", 1, "gemmat", 0),
                               objeto(5, "inv", 1, "encargo", 0), objeto(6, "inv", 1, "potion", 1700000000),
                               objeto(7, "equip", 1, "potion", 0), objeto(8, "inv", 1, "jewel", 0)});
    for (int i = 0; i < 45; ++i) b.agregar(objeto(100 + i, "inv", 1, "jewel", 0));
    // The list stops at 40 and keeps the bag's order: ids 1 and 8 take two places, so 38 of the 45
    // jewels fit, and the last is 100 + 37 = 137.
    const auto c = Amigos::candidatos(b);
    ASSERT_EQ(c.size(), 40u);
    EXPECT_EQ(c[0].entero("id"), 1);
    EXPECT_EQ(c[1].entero("id"), 8);
    EXPECT_EQ(c[39].entero("id"), 137);
}

TEST_F(AmigosTest, LaCantidadDelRegalo) {
    struct Caso {
        int qty;
        std::vector<int> pasos;
        int queda;
    };
    // The amount stays between 1 and the smaller of 20 and the stack. With 3 held, a step of -5
    // stops at 1; with 50 held, it starts at 20, so upward steps change nothing and -1 gives 19.
    const Caso casos[] = {{3, {5}, 3}, {3, {99}, 3}, {3, {-5}, 1}, {50, {}, 20}, {50, {5, 5, 99}, 20}, {50, {-1}, 19}};
    for (const Caso& k : casos) {
        p.bolsa = Valor::lista_de({objeto(9, "inv", 1, "potion", 0, k.qty)});
        p.poner(Valor::de({{"amigos", Valor::lista_de({amigo(1, "Nimue", 1)})}}));
        ASSERT_TRUE(prueba::pulsar(p, "regalo", amigo(1, "Nimue", 1)));
        EXPECT_FALSE(p.campo().visible());
        ASSERT_TRUE(prueba::pulsar(p, "elegir", p.bolsa.en(0)));
        EXPECT_EQ(p.cantidad(), std::min(20, k.qty)) << "the amount starts at the cap";
        for (int paso : k.pasos) ASSERT_TRUE(prueba::pulsar(p, "paso", paso));
        EXPECT_EQ(p.cantidad(), k.queda) << k.qty;
        ASSERT_TRUE(prueba::pulsar(p, "regalar"));
        EXPECT_EQ(dicho.back(), "regalar {\"para\":1,\"row\":9,\"qty\":" + std::to_string(k.queda) + "}");
        // Sending the gift clears its recipient, which closes the chooser and lets the next row
        // start again from the friend's "regalo" button.
        EXPECT_TRUE(p.regalo_para().vacio());
    }
}

}  // namespace
