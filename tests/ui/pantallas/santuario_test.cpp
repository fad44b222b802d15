// The blessing shrine on the recording canvas: what each button offers for
// the running blessing and the player's zen, the countdown on the device's
// clock, the hint, upgrade and festival lines, and one blessing per press.
#include "ui/pantallas/santuario.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/textos.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Santuario;
using velmora::Textos;

namespace {

// The tests cover the static offers, corta and larga, as a table of records, and then the open
// panel, with its countdown, lines and requests. The fixture's clock is the reloj field, which
// starts at this value and moves only when a test changes it, so remaining times are exact. The
// clock counts seconds while the answers give durations such as left in milliseconds. Each answer
// replaces the one before, so a record has to carry whatever its test needs.
constexpr std::int64_t T = 1'800'000'000;  // the device's clock, s

Valor info(std::initializer_list<std::pair<std::string_view, Valor>> p) { return Valor::de(p); }

Valor largo(std::int64_t pct, std::int64_t cost) { return Valor::de({{"pct", pct}, {"cost", cost}}); }

class SantuarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.usar_grabador();
        // Captures the fixture and reads its field on each call, so adding to reloj moves the
        // panel's time forward.
        s.reloj = [this] { return reloj; };
        s.textos = &tx;
        s.bendecir_pedido.conectar([this](const std::string& t) { pedidos.push_back(t); });
        s.abrir_con("12");
    }
    std::string dibujado() { return prueba::textos_de(prueba::dibujar_en(s)); }
    bool hay(const std::string& t) { return dibujado().find(t) != std::string::npos; }

    prueba::CargadorFalso cargador;  // no picture of the game is loaded here
    prueba::SonidosPanel sonidos;
    // The table holds just the lines these tests look for. bless.free is not among them, and the
    // hint test relies on that to see the key drawn as it is.
    Textos tx{"es", prueba::tabla_de_textos(R"({"bless.active": "Te quedan {t}", "bless.what": "+{p} % por {m} min",
                              "bless.ev_next": "Fiesta a las {h}, en {t}: +{p} % por {m} min",
                              "bless.ev_on": "Fiesta: +{p} % por {m} min, termina en {t}",
                              "bless.upgrade": "Mejora la tuya", "bless.cost": "Cuesta {z} zen"})")};
    Santuario s;
    std::int64_t reloj = T;
    std::vector<std::string> pedidos;
};

TEST(SantuarioOferta, LosDosBotonesSegunLoQueCorreYElZen) {
    // queda is the running blessing's remaining time in seconds. The two flags say whether each
    // button can be pressed.
    struct Caso {
        const char* que;
        Valor info;
        std::int64_t queda;
        std::string corta, larga;
        bool corta_va, larga_va;
    };
    // The short blessing reads as 12 % for 5 min when the record gives neither, so have 12 blocks
    // it and have 8 does not. A missing cost is free. The long one also needs to outlast what is
    // running unless it is stronger: at 29 min left an equal one is refused and one of 20 % is
    // allowed. A price of 0 reads "gratis" on the short button but "0 zen" on the long one.
    const Caso casos[] = {
        {"nada corre", info({{"cost", 20000}, {"zen", 50000}, {"largo", largo(12, 250000)}}), 0,
         "Corta · 5 min · 20.000 zen", "Larga · te falta zen", true, false},
        {"una igual corre 4 min", info({{"have", 12}, {"zen", 1}, {"largo", largo(12, 0)}}), 240,
         "Ya estás bendecido", "Larga · 30 min · 0 zen", false, true},
        {"una más débil corre", info({{"have", 8}, {"largo", largo(12, 0)}}), 240, "Corta · 5 min · gratis",
         "Larga · 30 min · 0 zen", true, true},
        {"gratis sin zen", info({{"cost", 0}, {"zen", 0}}), 0, "Corta · 5 min · gratis", "", true, false},
        {"corta cara", info({{"cost", 30000}, {"zen", 29999}}), 0, "Te falta zen", "", false, false},
        // The long one of 30 min with the same strength: refused while 29 min or more remain.
        {"29 min quedan", info({{"have", 12}, {"largo", largo(12, 0)}}), 29 * 60, "Ya estás bendecido",
         "Ya estás bendecido", false, false},
        {"28:59 quedan", info({{"have", 12}, {"largo", largo(12, 0)}}), 29 * 60 - 1, "Ya estás bendecido",
         "Larga · 30 min · 0 zen", false, true},
        {"larga más fuerte", info({{"have", 12}, {"largo", largo(20, 0)}}), 29 * 60, "Ya estás bendecido",
         "Larga · 30 min · 0 zen", false, true},
        {"largo de 60 min", info({{"largo", Valor::de({{"pct", 5}, {"ms", 3600000}, {"cost", 1000}})}, {"zen", 1000}}),
         0, "Corta · 5 min · gratis", "Larga · 60 min · 1.000 zen", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const Santuario::Oferta a = Santuario::corta(c.info, c.queda);
        EXPECT_EQ(a.texto, c.corta);
        EXPECT_EQ(a.activo, c.corta_va);
        // A case without a long text is a record without a long blessing: con_larga must deny it,
        // and there is no offer to compare.
        if (c.larga.empty()) {
            EXPECT_FALSE(Santuario::con_larga(c.info));
            continue;
        }
        const Santuario::Oferta b = Santuario::larga(c.info, c.queda);
        EXPECT_EQ(b.texto, c.larga);
        EXPECT_EQ(b.activo, c.larga_va);
    }
    // A largo record with nothing in it counts as no long blessing.
    EXPECT_FALSE(Santuario::con_larga(info({{"largo", Valor::nuevo_dic()}})));
}

TEST_F(SantuarioTest, EsperaLaRespuestaYCuentaElTiempoEnElRelojDelAparato) {
    EXPECT_TRUE(s.cargando());
    EXPECT_TRUE(hay("Preguntando…"));
    EXPECT_TRUE(s.botones().size() <= 1u) << "only the close button while waiting";
    // The 90 s left are shown as 2 min because minutes are rounded up; under a minute the seconds
    // are shown, as the 59 below.
    s.poner(info({{"left", 90 * 1000}, {"have", 12}}));
    EXPECT_FALSE(s.cargando());
    EXPECT_TRUE(hay("Te quedan 2 min"));
    reloj += 31;
    EXPECT_EQ(s.queda(), 59);
    EXPECT_TRUE(hay("Te quedan 59 s"));
    // Well past the end, the remaining time stops at 0 and the line goes away instead of counting
    // below zero.
    reloj += 600;
    EXPECT_EQ(s.queda(), 0);
    EXPECT_FALSE(hay("Te quedan"));
    // A new answer restarts the countdown from its own `left`.
    s.poner(info({{"left", 10 * 1000}}));
    EXPECT_EQ(s.queda(), 10);
}

TEST_F(SantuarioTest, PistaMejoraYUnSoloBotonSinLarga) {
    s.poner(info({{"cost", 20000}, {"zen", 5000000}, {"largo", largo(12, 250000)}}));
    std::string t = dibujado();
    EXPECT_NE(t.find(Santuario::PISTA), std::string::npos);
    EXPECT_NE(t.find("+12 % por 5 min"), std::string::npos);
    EXPECT_NE(t.find("Cuesta 20.000 zen  ·  tenés 5.000.000"), std::string::npos);

    // This answer has no largo, and the one from the previous record must not linger: the long
    // button and the hint both go.
    s.poner(info({{"cost", 0}}));
    t = dibujado();
    EXPECT_NE(t.find("bless.free"), std::string::npos) << "a missing text key shows the key";
    EXPECT_EQ(t.find(Santuario::PISTA), std::string::npos);
    EXPECT_EQ(t.find("Larga"), std::string::npos);
    const velmora::HitEntry* c = prueba::entrada(s.botones(), "corta");
    ASSERT_TRUE(c);
    EXPECT_LT(c->rect.derecha(), s.caja_panel().centro().x) << "the single button keeps the left half";
    EXPECT_EQ(t.find("Mejora la tuya"), std::string::npos);

    // A blessing of 8 % is running and the shrine gives 12 %, so the upgrade line appears; it was
    // absent above, with nothing running.
    s.poner(info({{"left", 60000}, {"have", 8}}));
    const auto& l = prueba::dibujar_en(s);
    const auto* mejora = l.buscar_texto("Mejora la tuya");
    ASSERT_TRUE(mejora);
    // Looked up again after the draw, so that the position compared belongs to the same picture as
    // the line's.
    c = prueba::entrada(s.botones(), "corta");
    ASSERT_TRUE(c);
    EXPECT_LT(mejora->rect.y, c->rect.y) << "the upgrade line stands over the short button";
}

TEST_F(SantuarioTest, LaFiesta) {
    s.poner(info({}));
    EXPECT_EQ(dibujado().find("Fiesta"), std::string::npos);
    // The start is already 50 s past, so the wait reads 0 s rather than a negative time. The
    // expected hour comes from Textos::hora, so the test fixes no time zone.
    s.poner(info({{"ev", Valor::de({{"active", 0}, {"next", T - 50}, {"pct", 20}, {"min", 15}})}}));
    EXPECT_TRUE(hay("Fiesta a las " + Textos::hora(T - 50) + ", en 0 s: +20 % por 15 min"));
    // The 125 s to the end are rounded up to 3 min.
    s.poner(info({{"ev", Valor::de({{"active", 1}, {"end", T + 125}, {"pct", 20}, {"min", 15}})}}));
    EXPECT_TRUE(hay("Fiesta: +20 % por 15 min, termina en 3 min"));
}

TEST_F(SantuarioTest, UnaBendicionPorToqueHastaLaRespuesta) {
    s.poner(info({{"cost", 0}, {"largo", largo(12, 0)}}));
    ASSERT_TRUE(prueba::pulsar(s, "corta"));
    EXPECT_TRUE(s.pidiendo());
    EXPECT_FALSE(prueba::pulsar(s, "corta")) << "inert while the blessing is out";
    EXPECT_FALSE(prueba::pulsar(s, "larga"));
    EXPECT_TRUE(hay("Corta · 5 min · gratis")) << "the buttons keep their texts while they wait";
    // One request in all: the two refused presses emitted nothing.
    EXPECT_EQ(pedidos, std::vector<std::string>{""});
    // Ends the wait as an answer would, which makes the buttons work again.
    s.pedido_listo();
    ASSERT_TRUE(prueba::pulsar(s, "larga"));
    EXPECT_EQ(pedidos, (std::vector<std::string>{"", "largo"}));
    // A new opening forgets a wait whose answer will be dropped.
    s.abrir_con("12");
    EXPECT_FALSE(s.pidiendo());
}

}  // namespace
