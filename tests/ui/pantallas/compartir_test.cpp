// The invitation window on the recording canvas: the merged state, the
// collect button's texts, the collect message, the copy that may fail, the
// two share addresses, the owner's requests and the redraws it asks for.
#include "ui/pantallas/compartir.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Compartir;

namespace {

// Four visits in total and 1 of the day's 3. The list of prizes is empty, so tests about prizes
// fill it themselves.
Valor estado(int cobrar) {
    return Valor::de({{"enlace", "https://juego.test/i.php?c=V4K7Q"},
                      {"codigo", "V4K7Q"},
                      {"total", 4},
                      {"cobrar", cobrar},
                      {"hoy", 1},
                      {"dia", 3},
                      {"premio", Valor::nueva_lista()},
                      {"zen", 30000}});
}

Valor joya(const char* code, const char* nombre, int q) {
    return Valor::de({{"code", code}, {"icon", "jewel"}, {"q", q}, {"name", nombre}});
}

class CompartirTest : public ::testing::Test {
protected:
    void SetUp() override {
        c.usar_grabador();
        // The clipboard and the opening of links are replaced, so no test touches the real system.
        // The text arrives as a view and is copied to be kept after the call.
        c.copiar = [this](std::string_view t) {
            copiado = std::string(t);
            // Lets a test make the copy fail.
            return portapapeles_ok;
        };
        c.abrir_enlace = [this](std::string_view u) {
            abiertas.emplace_back(u);
            return true;
        };
        c.pedido.conectar([this](const std::string& a, const Valor& d) { pedidos.push_back({a, d}); });
        c.abrir();
    }
    std::string dibujado() { return prueba::textos_de(prueba::dibujar_en(c)); }
    // Frames of 1/60 s for s seconds; how many of them asked for a redraw.
    int redibujos_en(double s) {
        // Opening or new data may already have asked for a redraw; drawing once first keeps that
        // out of the count.
        prueba::dibujar_en(c);
        int n = 0;
        for (int i = 0; i < static_cast<int>(s * 60); i++) {
            c.paso(1.0 / 60);
            if (c.redibujo_pendiente()) {
                n++;
                // Drawing settles the request. Without it one request would be counted again on
                // each later frame.
                prueba::dibujar_en(c);
            }
        }
        return n;
    }

    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Compartir c;
    bool portapapeles_ok = true;
    std::string copiado;
    std::vector<std::string> abiertas;
    std::vector<std::pair<std::string, Valor>> pedidos;
};

}  // namespace

// No data was given yet, so the window shows the wait instead of a link that could be copied.
TEST_F(CompartirTest, SinDatosEspera) {
    const std::string t = dibujado();
    EXPECT_NE(t.find("Un momento…"), std::string::npos);
    EXPECT_EQ(t.find("Copiar el enlace"), std::string::npos);
}

TEST_F(CompartirTest, ElBotonDeCobrarSegunLasVisitas) {
    const struct {
        // The number sets the wording, singular for 1, and whether the button can be pressed: at 0
        // its text remains but it has no entry.
        int cobrar;
        const char* texto;
        bool vivo;
    } casos[] = {
        {1, "¡Cobrar 1 visita!", true},
        {2, "¡Cobrar 2 visitas!", true},
        {0, "Todavía nadie abrió tu invitación hoy", false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        c.poner(estado(k.cobrar));
        const std::string t = dibujado();
        EXPECT_NE(t.find(k.texto), std::string::npos);
        EXPECT_EQ(prueba::entrada(c.botones(), "cobrar") != nullptr, k.vivo);
    }
    // The last case left 0 to collect; the code, the link and the day's count are shown even then.
    const std::string t = dibujado();
    EXPECT_NE(t.find("Código: V4K7Q"), std::string::npos);
    EXPECT_NE(t.find("https://juego.test/i.php?c=V4K7Q"), std::string::npos);
    EXPECT_NE(t.find("Hoy: 1 de 3 · en total abrieron tu invitación 4 veces"), std::string::npos);
    EXPECT_NE(t.find("Cobrás"), std::string::npos) << "the three step cards";
}

TEST_F(CompartirTest, ElEstadoSeMezclaYElCobroSeCelebra) {
    Valor con_premio = estado(2);
    con_premio["premio"] = Valor::lista_de({joya("jw_bless", "Joya de la bendición", 1), joya("jw_soul", "Joya del alma", 2)});
    c.poner(con_premio);
    // A collect answer carries a part of the state. Its keys replace the old ones and the rest
    // stays; `premio_dado` sets off the message and the sound.
    c.poner(Valor::de({{"cobrar", 0}, {"hoy", 3}, {"premio_dado", Valor::de({{"n", 2}})},
                       {"items", Valor::lista_de({Valor::de({{"id", 1}})})}}));
    EXPECT_EQ(c.datos().lista("premio").tam(), 2u) << "an answer without `premio` keeps the prizes";
    EXPECT_EQ(c.datos().texto("codigo"), "V4K7Q");
    EXPECT_FALSE(c.datos().tiene("items")) << "the bag is not the window's";
    EXPECT_EQ(c.cobro(), "¡Cobraste 2 visitas!");
    ASSERT_FALSE(sonidos.oidos.empty());
    EXPECT_EQ(sonidos.oidos.back(), (std::pair<std::string, double>{"nivel", 0.8}));
    const std::string t = dibujado();
    EXPECT_NE(t.find("¡Cobraste 2 visitas!"), std::string::npos);
    EXPECT_NE(t.find("Por cada visita: 1× Joya de la bendición, 2× Joya del alma y 30.000 zen"), std::string::npos);
    // 183 frames of 1/60 s, just past the three seconds the message lasts.
    redibujos_en(3.05);
    EXPECT_EQ(dibujado().find("¡Cobraste"), std::string::npos) << "gone after 3 s";

    // The key alone is enough to celebrate, even with an empty dictionary.
    c.poner(Valor::de({{"premio_dado", Valor::nuevo_dic()}}));
    EXPECT_EQ(c.cobro(), "¡Cobraste 1 visita!") << "`n` defaults to 1";
}

TEST(CompartirPremio, ElTextoDeCadaVisita) {
    // The prizes are joined with commas between a fixed beginning and " y ", followed by the zen.
    // An empty list therefore leaves two blanks in a row, and missing zen reads as 0. Thousands
    // are set off with a dot.
    const std::pair<Valor, const char*> casos[] = {
        // One wording whatever the visit pays.
        {Valor::de({{"zen", 30000}}), "Por cada visita:  y 30.000 zen"},
        {Valor::de({{"premio", Valor::lista_de({joya("jw_bless", "Joya", 1)})}}), "Por cada visita: 1× Joya y 0 zen"},
        {Valor::de({{"premio", Valor::lista_de({joya("a", "A", 2), joya("b", "B", 1)})}, {"zen", 1500}}),
         "Por cada visita: 2× A, 1× B y 1.500 zen"},
    };
    for (const auto& [d, t] : casos) EXPECT_EQ(Compartir::texto_premio(d), t);
}

TEST_F(CompartirTest, CopiarDiceLaVerdad) {
    c.poner(estado(1));
    ASSERT_TRUE(prueba::pulsar(c, "copiar"));
    EXPECT_EQ(copiado, c.mensaje()) << "the whole message, not only the link";
    EXPECT_NE(copiado.find("V4K7Q empezás con un regalo: https://juego.test/i.php?c=V4K7Q"), std::string::npos);
    EXPECT_EQ(c.aviso, Compartir::COPIADO);
    // The same button now has to replace the earlier success notice, since the result of the copy
    // decides what is said.
    portapapeles_ok = false;
    ASSERT_TRUE(prueba::pulsar(c, "copiar"));
    EXPECT_EQ(c.aviso, "No se pudo copiar");
}

TEST_F(CompartirTest, LasDireccionesParaCompartir) {
    c.poner(estado(0));
    // The hosts are plain fields, so a test can set its own; the paths and parameters are added by
    // the window.
    c.host_mensajes = "https://mensajes.test";
    c.host_red = "https://red.test";
    ASSERT_TRUE(prueba::pulsar(c, "mensajes"));
    ASSERT_TRUE(prueba::pulsar(c, "red"));
    ASSERT_EQ(abiertas.size(), 2u);
    // The text is percent-encoded by its UTF-8 bytes: ¡ becomes %C2%A1, í becomes %C3%AD and a
    // blank %20. rfind with position 0 checks the beginning alone.
    EXPECT_EQ(abiertas[0].rfind("https://mensajes.test/send?text=%C2%A1Ven%C3%AD%20a%20jugar", 0), 0u) << abiertas[0];
    EXPECT_EQ(abiertas[0].find(' '), std::string::npos);
    EXPECT_NE(abiertas[0].find("https%3A%2F%2Fjuego.test%2Fi.php%3Fc%3DV4K7Q"), std::string::npos);
    // The link is encoded whole, its ?, = and / included, so that it stays one parameter value.
    EXPECT_EQ(abiertas[1], "https://red.test/sharer/sharer.php?u=https%3A%2F%2Fjuego.test%2Fi.php%3Fc%3DV4K7Q");
    // Opening an address goes through abrir_enlace and leaves the owner without a request.
    EXPECT_TRUE(pedidos.empty());
}

TEST_F(CompartirTest, LoQuePideAlDueno) {
    c.poner(estado(1));
    ASSERT_TRUE(prueba::pulsar(c, "nativo"));
    ASSERT_TRUE(prueba::pulsar(c, "cobrar"));
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].first, "nativo");
    // The native share gets the same message as the clipboard.
    EXPECT_EQ(pedidos[0].second.texto("texto"), c.mensaje());
    EXPECT_EQ(pedidos[1].first, "cobrar");
    // Collecting sends no data, not even the number of visits shown.
    EXPECT_TRUE(pedidos[1].second.vacio());
}

TEST_F(CompartirTest, SoloBrillaCuandoHayQueCobrar) {
    c.poner(estado(0));
    EXPECT_EQ(redibujos_en(10), 0) << "nothing to collect, no message: no redraw";
    c.poner(estado(1));
    // 600 frames at about twelve redraws a second make some 120; the bounds leave room for how the
    // frame times add up.
    const int n = redibujos_en(10);
    EXPECT_GE(n, 110);
    EXPECT_LE(n, 125) << "about twelve a second";
}
