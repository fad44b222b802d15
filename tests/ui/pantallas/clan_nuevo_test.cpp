// The clan founding form on the recording canvas: the checks in their order,
// the tag's capitals, the grey button while a founding is out, and the
// colour that survives reopening.
#include "ui/pantallas/clan_nuevo.h"

#include <gtest/gtest.h>

#include "motor/dibujo2d/campo_texto.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::ClanNuevo;

namespace {

// Each row gives the founder's data and the one message expected for it. A row that fails on the
// tag, the resets or the zen has passed the checks before it, so the table pins the order: name
// length, name characters, tag, resets, zen. An empty message means the founding may go out. "  Lo
// " shows that the length is counted after trimming.
TEST(ClanNuevoChequeos, PrimeroElQueFalla) {
    struct Caso {
        const char* nombre;
        const char* etiqueta;
        std::int64_t resets, zen;
        const char* fallo;
    };
    const Caso casos[] = {
        {"Lo", "LOB", 5, 900000, "El nombre necesita 3 letras o más"},
        {"  Lo  ", "LOB", 5, 900000, "El nombre necesita 3 letras o más"},
        {"Lo-b", "LOB", 5, 900000, "El nombre sólo lleva letras, números y espacios"},
        {"Lobos  de   Umbra", "LOB", 5, 900000, "El nombre sólo lleva letras, números y espacios"},
        {"Lobos  de Umbra", "LOB", 5, 900000, ""},
        {"Ñandúes del Sur", "ÑS", 5, 900000, "La etiqueta lleva de 2 a 4 letras o números"},
        {"Lobos", "L", 5, 900000, "La etiqueta lleva de 2 a 4 letras o números"},
        {"Lobos", "LOB1", 0, 900000, "Hace falta 1 reset"},
        {"Lobos", "LOB1", 5, 400000, "clan.need_zen"},
        {" Lobos ", " LB ", 5, 500000, ""},
        {"\tLobos\n", "LB\t", 5, 500000, ""},  // trimmed of any blank, not only of spaces
    };
    // The last two arguments are the price: 1 reset and 500000 zen. Having exactly 500000 is
    // enough, as the rows with an empty message and that amount show, while 400000 fails.
    for (const Caso& c : casos)
        EXPECT_EQ(ClanNuevo::fallo(c.nombre, c.etiqueta, c.resets, c.zen, 1, 500000), c.fallo) << c.nombre;
    // Having 1 reset is short of the 2 asked, and the message takes its plural from the asked
    // number.
    EXPECT_EQ(ClanNuevo::fallo("Lobos", "LOB", 1, 0, 2, 0), "Hace falta 2 resets");
}

class ClanNuevoTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        // The three arguments are joined with bars, so one string comparison checks the whole
        // request: name, tag, colour.
        p.fundar_pedido.conectar([this](const std::string& n, const std::string& t, const std::string& c) {
            dicho.push_back(n + "|" + t + "|" + c);
        });
        // 3 resets and 900000 zen cover the price, so in these tests the button depends on the
        // fields and on the wait, not on what the player owns.
        p.abrir_form(Valor::de({{"resets", 3}, {"zen", 900000}}), 1, 500000);
    }
    // Draws first, so that the buttons looked up belong to the present state. A greyed button has
    // no entry, which is how the tests tell it from a live one.
    bool puede() {
        prueba::dibujar_en(p);
        return prueba::entrada(p.botones(), "fundar") != nullptr;
    }
    // The fakes stand before the panel because members are built in this order and destroyed in
    // reverse: they exist before the panel and outlive it.
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    ClanNuevo p;
    std::vector<std::string> dicho;
};

TEST_F(ClanNuevoTest, LaEtiquetaPoneEnMayusculasTambienLaEnieYLosAcentos) {
    // The sign ÷ sits among the small accented letters in Latin-1, where capitals lie 32 codes
    // lower. Shifting it like a letter would turn it into ×, so it has to come through unchanged.
    const std::pair<const char*, const char*> casos[] = {{"ñu", "ÑU"}, {"áé1", "ÁÉ1"}, {"üö", "ÜÖ"}, {"a÷b", "A÷B"}};
    for (const auto& [escrito, queda] : casos) {
        p.campo_etiqueta().poner_texto(escrito);
        p.campo_etiqueta().cambio.emitir(p.campo_etiqueta().texto());
        EXPECT_EQ(p.campo_etiqueta().texto(), queda) << escrito;
    }
    // A capital beyond Latin letters is still no valid tag.
    EXPECT_EQ(ClanNuevo::fallo("Lobos", "ÑU", 5, 900000, 1, 500000), "La etiqueta lleva de 2 a 4 letras o números");
}

TEST_F(ClanNuevoTest, LaEtiquetaVaEnMayusculasYElBotonEspera) {
    EXPECT_FALSE(puede());
    p.campo_nombre().poner_texto(" Lobos de Umbra ");
    p.campo_etiqueta().poner_texto("lo");
    // With the caret after the first letter, replacing "lo" by "LO" must not send it to the end of
    // the text.
    p.campo_etiqueta().poner_cursor(1);
    p.campo_etiqueta().cambio.emitir(p.campo_etiqueta().texto());
    EXPECT_EQ(p.campo_etiqueta().texto(), "LO");
    EXPECT_EQ(p.campo_etiqueta().edicion().cursor(), 1u) << "the caret keeps its column";
    EXPECT_NE(prueba::textos_de(prueba::dibujar_en(p)).find("[LO]  Lobos de Umbra |"), std::string::npos)
        << "the preview shows the fields as typed";
    ASSERT_TRUE(prueba::pulsar(p, "color", Valor(ClanNuevo::COLORES[5])));
    ASSERT_TRUE(prueba::pulsar(p, "fundar"));
    // The request carries the trimmed name, although the field still holds the blanks typed around
    // it, and the colour as the text of the sixth palette entry.
    EXPECT_EQ(dicho, (std::vector<std::string>{"Lobos de Umbra|LO|#4f96e8"}));
    p.poner_esperando(true);
    EXPECT_FALSE(puede()) << "one founding at a time";
    EXPECT_NE(prueba::textos_de(prueba::dibujar_en(p)).find("…"), std::string::npos);
    // Reopening empties the name but leaves the chosen colour alone.
    p.abrir_form(Valor::de({{"resets", 3}, {"zen", 900000}}), 1, 500000);
    EXPECT_EQ(p.campo_nombre().texto(), "");
    EXPECT_EQ(p.color, ClanNuevo::COLORES[5]) << "the colour survives reopening";
}

}  // namespace
