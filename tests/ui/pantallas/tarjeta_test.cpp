// Another player's card on the recording canvas: its lines from the record,
// which buttons are live, and that every button hands over the whole record.
#include "ui/pantallas/tarjeta.h"

#include <gtest/gtest.h>

#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"

using motor::Valor;
using velmora::Tarjeta;

namespace {

// Opens one card on a recording canvas with small hand-made records, then checks it three ways:
// the strings it builds, the presses its buttons accept and the texts and rectangles it draws. The
// fixture keeps one card for a whole test, so each table row reopens it with abrir_con before
// checking. Presses come back through the card's pedido signal, which the fixture stores as pairs
// of action and record id. The layout test compares drawn positions in units of the card's scale.
class TarjetaTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.usar_grabador();
        p.pedido.conectar([this](const std::string& a, const Valor& d) { pedidos.push_back({a, d.entero("id")}); });
    }
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    Tarjeta p;
    std::vector<std::pair<std::string, std::int64_t>> pedidos;
};

TEST_F(TarjetaTest, LosRenglonesSaleDelRegistro) {
    // Absent fields matter as much as present ones: no "lv" reads as level 1, no "r" drops the
    // resets part, and the separator between title and medals appears only when both exist.
    struct {
        Valor d;
        const char* clase;
        const char* logros;
    } casos[] = {
        {Valor::de({{"n", "Kaelen"}, {"lv", 80}}), " · nivel 80", ""},
        {Valor::de({{"n", "Nimue"}, {"lv", 300}, {"r", 2}, {"md", 3}}), " · nivel 300 · 2 resets", "3 medallas"},
        {Valor::de({{"n", "Seren"}, {"ti", "jefes"}, {"md", 3}}), " · nivel 1", "« tit.jefes »   ·   3 medallas"},
        {Valor::de({{"n", "Draven"}, {"ti", "jefes"}}), " · nivel 1", "« tit.jefes »"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.d.texto("n"));
        p.abrir_con(c.d, false);
        EXPECT_EQ(p.titulo, c.d.texto("n"));
        // Only the ending is compared, so the text before " · nivel" is left open; the message
        // prints the whole line on failure.
        EXPECT_TRUE(p.renglon_clase().ends_with(c.clase)) << p.renglon_clase();
        EXPECT_EQ(p.renglon_logros(), c.logros);
        const std::string t = prueba::textos_de(prueba::dibujar_en(p));
        // An empty expectation is skipped because find("") matches in any text and would prove
        // nothing.
        if (*c.logros) {
            EXPECT_NE(t.find(c.logros), std::string::npos);
        }
    }
    p.abrir_con(Valor(), false);  // no record at all
    EXPECT_EQ(p.titulo, "?");
}

TEST_F(TarjetaTest, ElGrupoSoloSinGrupoYElAtaqueSoloSiSePuedePegar) {
    struct {
        int pt;
        bool pegar;
    } casos[] = {{0, false}, {7, false}, {0, true}, {7, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "pt " << c.pt << " pegar " << c.pegar);
        // The list outlives each row, so without this the ids of earlier rows would be checked
        // again.
        pedidos.clear();
        p.abrir_con(Valor::de({{"id", 42}, {"n", "Kaelen"}, {"pt", c.pt}}), c.pegar);
        for (const char* a : {"amigo", "seguir", "mensaje", "comerciar", "duelo"})
            EXPECT_TRUE(prueba::pulsar(p, a)) << a;
        // A "pt" of 0 leaves the group button live; 7 makes the press return false.
        EXPECT_EQ(prueba::pulsar(p, "grupo"), c.pt == 0);
        EXPECT_EQ(prueba::pulsar(p, "atacar"), c.pegar);
        for (const auto& [a, id] : pedidos) EXPECT_EQ(id, 42) << a;
        const std::string t = prueba::textos_de(prueba::dibujar_en(p));
        // The hint and a live attack button exclude each other: the hint is drawn exactly when
        // pegar is false.
        EXPECT_EQ(t.find(Tarjeta::PISTA_PK) != std::string::npos, !c.pegar);
        // Inert buttons are still drawn.
        EXPECT_NE(t.find("people.party"), std::string::npos);
        EXPECT_NE(t.find("people.attack"), std::string::npos);
    }
}

TEST_F(TarjetaTest, ElClanVaEnSuColorSoloSiEsUnColor) {
    // "#3366ff" has a blue byte of 255, hence 1.0 below; "azul" does not parse as a colour and
    // falls back to the soft text colour.
    for (const char* cc : {"#3366ff", "azul"}) {
        SCOPED_TRACE(cc);
        p.abrir_con(Valor::de({{"n", "Kaelen"}, {"ct", "Lobos"}, {"cc", cc}}), false);
        const motor::LienzoGrabador& l = prueba::dibujar_en(p);
        bool visto = false;
        for (const auto& o : l.llamadas()) {
            if (o.texto != "Clan: Lobos") continue;
            visto = true;
            if (cc[0] == '#') {
                EXPECT_NEAR(o.color.b, 1.0f, 0.01f);
            } else {
                EXPECT_NEAR(o.color.r, velmora::Estilo::TEXTO_SUAVE.r, 0.01f);
            }
        }
        // Without this, a card that never drew the clan line would pass, since the colour checks
        // sit inside the loop.
        EXPECT_TRUE(visto);
    }
}

}  // namespace

// The box is as high as its lines and buttons need, with or without a
// notice: the last line of the record stands close above the PK hint and
// never reaches it or the buttons.
TEST_F(TarjetaTest, LaCajaSeAjustaALosRenglonesYALosBotones) {
    struct {
        const char* que;
        Valor d;
        const char* ultimo;
    } casos[] = {
        {"todo", Valor::de({{"n", "Ilsa"}, {"md", 4}, {"ti", "jefes"}, {"ct", "Lobos"}}), "Clan: Lobos"},
        {"sin logros", Valor::de({{"n", "Brom"}, {"ct", "Lobos"}}), "Clan: Lobos"},
        {"solo la clase", Valor::de({{"n", "Yara"}, {"lv", 7}}), nullptr},
    };
    for (const auto& c : casos)
        for (const bool con_aviso : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.que << (con_aviso ? " con aviso" : ""));
            p.abrir_con(c.d, false);
            EXPECT_LE(p.alto_base, Tarjeta::ALTO_MAX);
            if (con_aviso) p.decir("Le pediste amistad a " + c.d.texto("n"));
            const motor::LienzoGrabador& l = prueba::dibujar_en(p, {1280, 720});
            const float e = p.escala();
            // A null ultimo means the class line is the last one; its text is asked of the card
            // because it depends on the open record.
            const motor::LlamadaLienzo* ultimo = l.buscar_texto(c.ultimo ? c.ultimo : p.renglon_clase());
            const motor::LlamadaLienzo* pista = l.buscar_texto(Tarjeta::PISTA_PK);
            const velmora::HitEntry* amigo = prueba::entrada(p.botones(), "amigo");
            // Fatal on purpose: the pointers are dereferenced just below.
            ASSERT_TRUE(ultimo && pista && amigo);
            // From the bottom of the last line to the top of the hint: at scale 1, a line ending
            // at 400 and a hint starting at 412 give 12, inside the 4 to 30 allowed.
            const float hueco = pista->rect.y - ultimo->rect.abajo();
            EXPECT_GT(hueco, 4 * e) << "the lines reach the hint";
            EXPECT_LT(hueco, 30 * e) << "an empty band above the buttons";
            EXPECT_LT(pista->rect.abajo(), amigo->rect.y);
        }
}
