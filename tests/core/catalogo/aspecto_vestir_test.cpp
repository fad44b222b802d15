/*
 * Dresses a recording figure through Aspecto and checks what it was asked to wear. The dressing
 * tests build appearance parts, usually with a look value, pass them to aplicar_base or aplicar,
 * and read the resulting calls back from the figure's fields. The figure keeps the latest value
 * per slot, so a check that needs a clean start makes a new one. The other tests call the finish
 * and face-piece lookups directly; the face one swaps a process-wide existence check and must put
 * it back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/catalogo/aspecto.h"
#include "core/catalogo/elenco.h"
#include "core/catalogo/vestidor.h"

using namespace velmora;
using motor::Color;

namespace {

// Records what the appearance code asks of a figure.
class Maniqui : public FiguraVestible {
public:
    struct Pieza {
        std::string archivo;
        Color tinte;
        double brillo;
        FinishParams acabado;
    };
    std::string modelo = "pj_prueba";
    std::map<std::string, Pieza> piezas;
    // Logs removals in call order, repeats and already empty slots included, so a test can prove a
    // slot was emptied on purpose.
    std::vector<std::string> quitadas;
    std::vector<PiezaHueso> kit;
    Color tinte_kit, piel_c, ropa_c, acento_c, pelo_c, acc_tinte, brillo_c;
    // Starts at -1 so that a strength or pulse of 0 can be told from no call.
    double luz = -1, fuerza_brillo = -1, pulso_brillo = -1;
    std::string efecto, peinado, accesorio, acc_hueso, marca, ojos;
    std::vector<std::string> formas;
    int llamadas_brillo = 0;

    std::string_view modelo_vestido() const override { return modelo; }
    void tenir_aspecto(const Color& p, const Color& r, const Color& a, double l) override {
        piel_c = p, ropa_c = r, acento_c = a, luz = l;
    }
    void poner_kit(const std::vector<PiezaHueso>& p, const Color& t) override { kit = p, tinte_kit = t; }
    void poner_efecto(std::string_view t, const Color&) override { efecto = std::string(t); }
    void poner_pelo(const Color& c, std::string_view p) override { pelo_c = c, peinado = std::string(p); }
    void poner_accesorio(std::string_view m, std::string_view h, const Color& t) override {
        accesorio = std::string(m), acc_hueso = std::string(h), acc_tinte = t;
    }
    void brillo_contorno(const Color& c, double f, double p) override {
        brillo_c = c, fuerza_brillo = f, pulso_brillo = p;
        ++llamadas_brillo;
    }
    void poner_colores_base(const Color& p, const Color& pe, std::string_view o) override {
        piel_c = p, pelo_c = pe, ojos = std::string(o);
    }
    void poner_pieza(std::string_view r, std::string_view a, const Color& t, double, double, double b, int,
                     const FinishParams& f) override {
        // An empty file name takes the piece off. Going through quitar_pieza logs it too; storing
        // it would make tiene true for a bare slot.
        if (a.empty()) {
            quitar_pieza(r);
            return;
        }
        piezas[std::string(r)] = {std::string(a), t, b, f};
    }
    void quitar_pieza(std::string_view r) override {
        piezas.erase(std::string(r));
        quitadas.push_back(std::string(r));
    }
    void poner_marca(std::string_view c) override { marca = std::string(c); }
    void poner_formas_cara(const std::vector<std::string>& f) override { formas = f; }
    // Uses count because operator[] inserts an empty entry for a missing key. Reading piezas[...]
    // in a test does insert, so check tiene on that slot first.
    bool tiene(const std::string& r) const { return piezas.count(r) > 0; }
};

AppearanceParts base(int estilo) {
    AppearanceParts p{};
    p[Aspecto::Parte::ESTILO] = estilo;
    return p;
}

// The equipment text is split by commas into places, helmet first and chest second. An entry is a
// set code, optionally followed by a colour and two numbers between bars, as in kn5|#ff0000|7|1.
motor::Valor look(int cl, std::string eq = "", int cp = 0) {
    return motor::Valor::de({{"cl", cl}, {"eq", eq}, {"cp", cp}});
}

// A set code whose male chest piece comes from a source.
std::string set_con_pecho(std::string_view fuente) {
    // Returns the first match, trying numbers 1 to 15 per class prefix, or an empty text when no
    // set uses the source; the caller then skips.
    for (std::string_view c : Vestidor::CLASES_SET)
        for (int n = 1; n <= 15; ++n) {
            std::string code = std::string(c) + std::to_string(n);
            if (Vestidor::pieza_de_set(1, code, false).tallo == std::string(fuente) + "_pecho") return code;
        }
    return {};
}

TEST(AspectoVestir, AcabadoDeNivelYMejora) {
    // White gives an empty finish, even at upgrade 9 with the excellent flag set.
    EXPECT_TRUE(Aspecto::acabado(5, Color(1, 1, 1, 1), 9, true).vacio());
    const FinishParams a = Aspecto::acabado(1, Color(1, 0, 0, 1), 0, false);
    const auto* acento = a.buscar("ropa_acento");
    ASSERT_TRUE(acento);
    EXPECT_NEAR(acento->valor.r, 0.7f, 1e-5);
    EXPECT_NEAR(acento->valor.g, 0.0f, 1e-5);
    EXPECT_NEAR(acento->valor.a, 0.25f, 1e-5);
    EXPECT_NEAR(a.buscar("ropa_color")->valor.a, 0.08f, 1e-5);
    EXPECT_DOUBLE_EQ(a.real("saturacion"), 1.0);
    EXPECT_DOUBLE_EQ(a.real("grabado"), 0.0);
    // Emission and sparkle are left out of the list, not stored as zero, which is why this plain
    // piece has six parameters.
    EXPECT_EQ(a.buscar("emision_color"), nullptr);
    EXPECT_EQ(a.buscar("destello"), nullptr);
    EXPECT_EQ(a.params.size(), 6u);

    const FinishParams b = Aspecto::acabado(15, Color(0, 0, 1, 1), 13, true);
    EXPECT_NEAR(b.real("grabado"), 0.73, 1e-6);
    EXPECT_NEAR(b.real("acento_luz"), 0.14, 1e-6);
    EXPECT_NEAR(b.real("emision_fuerza"), 0.155, 1e-6);
    EXPECT_NEAR(b.real("emision_pulso"), 2.2, 1e-6);
    EXPECT_NEAR(b.real("destello"), 0.9, 1e-6);
    EXPECT_EQ(b.buscar("destello_color")->valor, glm::vec4(1.0f, 0.95f, 0.8f, 1.0f));
    EXPECT_NEAR(b.real("flujo"), 0.51, 1e-6);
    // An excellent piece below upgrade 11 sparkles a little.
    EXPECT_NEAR(Aspecto::acabado(3, Color(0, 1, 0, 1), 2, true).real("destello"), 0.2, 1e-6);
}

TEST(AspectoVestir, CuerpoBaseSinPiezasLlevaLaRopaDeSuClase) {
    Maniqui m;
    Aspecto::aplicar_base(m, base(49), look(1));
    EXPECT_TRUE(m.tiene("ropa_tunica"));
    EXPECT_TRUE(m.tiene("ropa_pantalon"));
    EXPECT_TRUE(m.tiene("ropa_botas"));
    EXPECT_FALSE(m.tiene("ropa_toga"));
    EXPECT_EQ(m.piezas["ropa_tunica"].archivo, "h_tunica");
    EXPECT_EQ(m.piezas["ropa_tunica"].tinte, *Color::desde_hex("#4a6aa8"));
    // These classes wear a toga instead of a tunic. A new figure per class keeps earlier pieces
    // out of the checks.
    for (int c : {2, 6, 7}) {
        Maniqui r;
        Aspecto::aplicar_base(r, base(50), look(c));
        EXPECT_TRUE(r.tiene("ropa_toga")) << c;
        EXPECT_TRUE(r.tiene("ropa_botas")) << c;
        EXPECT_FALSE(r.tiene("ropa_tunica")) << c;
        EXPECT_EQ(r.piezas["ropa_toga"].archivo, "m_toga");
    }
    Maniqui arq;
    Aspecto::aplicar_base(arq, base(49), look(3));
    EXPECT_TRUE(arq.tiene("ropa_guantes"));
    // Cape value 0, the default of look, leaves the slot empty. Below, cape value 1 on class 4
    // gives h_capa_4: the number follows the class.
    EXPECT_FALSE(m.tiene("capa"));
    Maniqui capa;
    Aspecto::aplicar_base(capa, base(49), look(4, "", 1));
    EXPECT_EQ(capa.piezas["capa"].archivo, "h_capa_4");
}

TEST(AspectoVestir, TogaConPechoPuestoPasaATunicaPantalonYBotas) {
    Maniqui m;
    // The leading comma leaves the helmet place empty, so kn5 lands on the chest. Class 2 wears a
    // toga when unarmoured; with a chest piece on, trousers and boots have to cover the legs and
    // feet instead.
    Aspecto::aplicar_base(m, base(49), look(2, ",kn5|#ff0000|7|1"));
    ASSERT_TRUE(m.tiene("pecho"));
    EXPECT_FALSE(m.tiene("ropa_toga"));
    EXPECT_FALSE(m.tiene("ropa_tunica"));  // covered by the chest piece
    EXPECT_TRUE(m.tiene("ropa_pantalon"));
    EXPECT_TRUE(m.tiene("ropa_botas"));
    // The chest piece: file with the sex letter, the colour, the set's finish.
    EXPECT_EQ(m.piezas["pecho"].archivo.rfind("h_", 0), 0u);
    EXPECT_EQ(m.piezas["pecho"].tinte, Color(1, 0, 0, 1));
    EXPECT_NEAR(m.piezas["pecho"].acabado.real("emision_fuerza"), 0.035, 1e-6);
    EXPECT_NEAR(m.piezas["pecho"].acabado.real("flujo"), 0.33, 1e-6);
    // Two entries: legs, arms and feet are emptied.
    for (const char* r : {"piernas", "brazos", "pies"})
        EXPECT_NE(std::find(m.quitadas.begin(), m.quitadas.end(), r), m.quitadas.end()) << r;
}

TEST(AspectoVestir, TorsoDesnudoLlevaLaTunicaOscuraDebajo) {
    const std::string set = set_con_pecho("sf_gladiador");
    if (set.empty()) GTEST_SKIP() << "ningún set da el pecho sf_gladiador";
    Maniqui h;
    Aspecto::aplicar_base(h, base(49), look(1, "," + set));
    ASSERT_TRUE(h.tiene("ropa_tunica"));
    const Color tela = *Color::desde_hex("#4a6aa8");
    // The undertunic is the dark #3a332e with a 0.25 share of class 1's cloth colour, unlike the
    // plain cloth tunic of an unarmoured body. The female body below gets none.
    EXPECT_EQ(h.piezas["ropa_tunica"].tinte, Color::desde_hex("#3a332e")->mezcla(tela, 0.25f));
    Maniqui m;
    Aspecto::aplicar_base(m, base(50), look(1, "," + set));
    EXPECT_FALSE(m.tiene("ropa_tunica"));
}

TEST(AspectoVestir, CascoQuitaPeloYAccesorio) {
    AppearanceParts p = base(49);
    p[Aspecto::Parte::PEINADO] = 0;
    p[Aspecto::Parte::ACCESORIO] = 1;
    Maniqui m;
    // A bare code in the first place counts as a helmet. The second figure wears the same parts
    // without it, which shows that the helmet is what removes them.
    Aspecto::aplicar_base(m, p, look(1, "kn3"));
    EXPECT_FALSE(m.tiene("pelo"));
    EXPECT_EQ(m.accesorio, "");
    Maniqui sin;
    Aspecto::aplicar_base(sin, p, look(1));
    EXPECT_EQ(sin.piezas["pelo"].archivo, "h_pelo_corto");
    EXPECT_EQ(sin.accesorio, "acc_vincha");
    EXPECT_EQ(sin.acc_tinte, *Color::desde_hex("#4a6aa8"));  // a cloth accessory in the cloth colour
}

TEST(AspectoVestir, PeinadoOcultoLlevaElDeSuSustituto) {
    const auto lista = Aspecto::lista_para(Aspecto::Parte::PEINADO, 49);
    int rizos = -1;
    // Searched by name because the part stores a position in the list for body 49, and positions
    // shift when entries are added.
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i].n == "Rizos") rizos = static_cast<int>(i);
    ASSERT_GE(rizos, 0);
    AppearanceParts p = base(49);
    p[Aspecto::Parte::PEINADO] = rizos;
    Maniqui m;
    Aspecto::aplicar_base(m, p, look(1));
    EXPECT_EQ(m.piezas["pelo"].archivo, "h_pelo_afro");
}

TEST(AspectoVestir, EntradaSinColorEsBlancaYSinAcabado) {
    Maniqui m;
    // The text rojo is no hex colour, so the piece turns white, and white drops the finish
    // although 9 and 1 are given.
    Aspecto::aplicar_base(m, base(49), look(1, ",kn5|rojo|9|1"));
    ASSERT_TRUE(m.tiene("pecho"));
    EXPECT_EQ(m.piezas["pecho"].tinte, Color(1, 1, 1, 1));
    EXPECT_TRUE(m.piezas["pecho"].acabado.vacio());
}

TEST(AspectoVestir, CaraMarcasYFormas) {
    AppearanceParts p = base(49);
    p[Aspecto::Parte::BARBA] = 3;
    p[Aspecto::Parte::MARCAS] = 1;
    p[Aspecto::Parte::FORMA_OJOS] = 0;
    p[Aspecto::Parte::RASGOS] = 2;
    p[Aspecto::Parte::AURA] = 9;
    Maniqui m;
    Aspecto::aplicar_base(m, p, look(1));
    EXPECT_EQ(m.piezas["barba"].archivo, "h_barba_completa");
    EXPECT_EQ(m.piezas["cejas"].archivo, "h_cejas_naturales");
    EXPECT_EQ(m.marca, "pecas");
    // Eye shape comes first and features second. Eye shape 0 gives an empty text but still holds
    // its place.
    ASSERT_EQ(m.formas.size(), 2u);
    EXPECT_EQ(m.formas[0], "");
    EXPECT_EQ(m.formas[1], "rasgos_respingada");
    EXPECT_DOUBLE_EQ(m.fuerza_brillo, 0.6);  // a special aura, always on a base body
    EXPECT_DOUBLE_EQ(m.pulso_brillo, 1.4);
    Maniqui mujer;
    // Dressed first as the man, beard included, then again as style 50: the second pass has to
    // clear the beard left by the first.
    Aspecto::aplicar_base(mujer, p, look(1));
    AppearanceParts pm = p;
    pm[Aspecto::Parte::ESTILO] = 50;
    Aspecto::aplicar_base(mujer, pm, look(1));
    EXPECT_FALSE(mujer.tiene("barba"));
}

TEST(AspectoVestir, EstiloConKitYAura) {
    int caballero = -1;
    for (std::size_t i = 0; i < Aspecto::ESTILOS.size(); ++i)
        if (Aspecto::ESTILOS[i].n == "Caballera") caballero = static_cast<int>(i);
    ASSERT_GE(caballero, 0);
    AppearanceParts p = base(caballero);
    p[Aspecto::Parte::AURA] = 2;
    Maniqui m;
    Aspecto::aplicar(m, p, false);
    ASSERT_EQ(m.kit.size(), 1u);
    EXPECT_EQ(m.kit[0].modelo, "kit_capa");
    EXPECT_DOUBLE_EQ(m.kit[0].metros, 0.88);  // the female kit body's Spine2
    EXPECT_EQ(m.tinte_kit, *Color::desde_hex("#2f55a8"));
    EXPECT_EQ(m.efecto, "destellos");
    EXPECT_EQ(m.acento_c, *Color::desde_hex("#e0bc58"));
    EXPECT_NEAR(m.ropa_c.a, 140.0f / 255.0f, 1e-6);  // the kit colour as the style's own tint
    EXPECT_DOUBLE_EQ(m.fuerza_brillo, 0.35);
    EXPECT_DOUBLE_EQ(m.pulso_brillo, 0.0);
    Maniqui brilla;
    // With true as the third argument the outline glow isn't requested at all, not even at
    // strength 0, hence the call counter.
    Aspecto::aplicar(brilla, p, true);
    EXPECT_EQ(brilla.llamadas_brillo, 0);
    // An armour colour replaces the outfit colour everywhere.
    Maniqui arm;
    Aspecto::aplicar(arm, p, false, Color(0, 1, 0, 1));
    EXPECT_EQ(arm.ropa_c, Color(0, 1, 0, 1));
    EXPECT_EQ(arm.tinte_kit, Color(0, 1, 0, 1));
}

TEST(AspectoVestir, PiezaDeCaraConVarianteSoloSiExiste) {
    // The hook receives the full path with folder and extension, while pieza_cara returns the bare
    // model name. Face 3 finds its variant here; face 2 falls back to the plain file.
    Elenco::poner_existencia([](std::string_view r) { return r == "models/persona/h_af_barba_completa.glb"; });
    EXPECT_EQ(Aspecto::pieza_cara("h", 3, "barba_completa"), "h_af_barba_completa");
    EXPECT_EQ(Aspecto::pieza_cara("h", 2, "barba_completa"), "h_barba_completa");
    EXPECT_EQ(Aspecto::pieza_cara("h", 0, "cejas_finas"), "h_cejas_finas");
    // The hook is static, so leaving it set would limit later tests to this one model.
    Elenco::poner_existencia({});
}

}  // namespace
