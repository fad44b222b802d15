/*
 * Dresses figures built from small generated models and reads the result back from material
 * parameters, shape weights and node pointers, without drawing a picture. The fixture writes a
 * resource folder, points the global resources at it and hangs its figures under one root node. A
 * test then changes a figure through a whole look given to vestir, or through single calls such as
 * poner_pieza and poner_colores_base, and inspects the materials by zone, by piece or by surface
 * order. The model, wardrobe and human-library caches are shared by the process, so they are
 * emptied on both sides of each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "apoyo/contexto_gl.h"
#include "core/catalogo/vestidor.h"
#include "humano_prueba.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/salida_imagen.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/figura.h"
#include "world/actores/mascota.h"
#include "world/actores/montura.h"

using namespace velmora;
using motor::Color;
using prueba::OpcionesModelo;

namespace {

// The colour the test models are made in, under every tint.
constexpr Color MODELADO(0.8f, 0.6f, 0.5f);
// Gives the base colour expected when tint t lies over the modelled colour, channel by channel,
// with the alpha taken from the tint. For example (0.9, 0.7, 0.6) becomes (0.72, 0.42, 0.30).
Color por_modelado(const Color& t) { return Color(t.r * MODELADO.r, t.g * MODELADO.g, t.b * MODELADO.b, t.a); }

// Holds the temporary resource folder and the root that owns the figures. Model names, material
// names and their order are part of the contract with the tests, which look them up by name or by
// index.
class AspectoFiguraTest : public ::testing::Test {
protected:
    // The files are written first, then the root is switched, and only then are the caches
    // emptied, so that no model remembered from an earlier test's folder answers for the same
    // name.
    void SetUp() override {
        OpcionesModelo anim;
        anim.clips = {"reposo", "caminar", "golpe"};
        prueba::escribir_modelo(tmp, "models/anim_humano.glb", anim);
        prueba::escribir_modelo(tmp, "models/pj_prueba.glb", OpcionesModelo{});
        OpcionesModelo cuerpo;
        // The prefixes matter: the tests find the skin and eye materials through zona("piel") and
        // zona("ojos").
        cuerpo.materiales = {"piel_cuerpo", "ojos_base", "fijo_unas"};
        cuerpo.formas = {"encoge_cabeza", "encoge_pies", "encoge_torso", "cara_ojos_grandes", "cara_rasgos_aguilena"};
        prueba::escribir_modelo(tmp, "models/persona_h.glb", cuerpo);
        OpcionesModelo pieza;
        // The order fixes the surface indices used below: 0 is the metal, 1 the skin and 2 the
        // "src" material. The last one names pj_prueba, which is written above.
        pieza.materiales = {"pz_metal.001", "piel_cuello", "pz_src|pj_prueba|0"};
        for (const char* n : {"h_sf_placas_casco", "h_sf_placas_pies", "h_tunica", "h_pantalon", "h_botas",
                              "h_pelo_corto", "h_cejas_naturales"})
            prueba::escribir_modelo(tmp, std::string("models/persona/") + n + ".glb", pieza);
        OpcionesModelo arma;
        arma.con_piel = false;
        arma.materiales = {"metal_punta"};
        prueba::escribir_modelo(tmp, "models/arma_lanza.glb", arma);
        OpcionesModelo lobo;
        lobo.humano = false;
        lobo.clips = {"reposo", "reposo2", "caminar", "correr"};
        prueba::escribir_modelo(tmp, "models/fa_lobo.glb", lobo);
        prueba::copiar_shaders(tmp, motor::Recursos::raiz_por_defecto());
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, with
        // raiz null.
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
        motor::Modelo::vaciar_cache();
        Vestidor::vaciar_caches();
        BibliotecaHumana::reiniciar();
        raiz = std::make_unique<motor::Nodo3D>("raiz");
    }
    // Releases the figures before the caches they were built from, and leaves the temporary folder
    // as resource root only after that, while tmp still exists.
    void TearDown() override {
        raiz.reset();
        Vestidor::vaciar_caches();
        BibliotecaHumana::reiniciar();
        motor::Modelo::vaciar_cache();
        motor::Recursos::global().usar_raiz("");
    }
    // The figure belongs to raiz, so the returned pointer is valid until TearDown resets it.
    // EXPECT is used because ASSERT cannot return from a function with a result; a failed mount is
    // reported, yet the figure is still returned.
    Figura* figura(std::string_view modelo) {
        auto* f = raiz->crear<Figura>();
        EXPECT_TRUE(f->montar_nombre(modelo));
        return f;
    }
    // Collects the shader materials under n in visiting order, surface by surface; a null node
    // gives an empty list. Surfaces with another kind of material are left out, which would shift
    // the indices after them, so check the size before relying on an index. The pointers are
    // borrowed from the meshes.
    static std::vector<motor::MaterialShader*> de(motor::Nodo3D* n) {
        std::vector<motor::MaterialShader*> r;
        if (!n) return r;
        n->recorrer([&](motor::Nodo& x) {
            if (auto* mi = dynamic_cast<motor::InstanciaMalla*>(&x))
                for (std::size_t s = 0; s < mi->malla()->num_superficies(); ++s)
                    if (auto* m = dynamic_cast<motor::MaterialShader*>(mi->material_superficie(s).get()))
                        r.push_back(m);
        });
        return r;
    }
    // Reads a shape's weight on the body itself, skipping meshes whose name begins with "pieza_".
    // The result is −1 when no body mesh has the shape, so a missing shape cannot pass for a
    // weight of 0. If several have it, the last one visited counts.
    float peso(Figura* f, const char* forma) {
        float w = -1;
        f->cuerpo->recorrer([&](motor::Nodo& n) {
            if (auto* mm = dynamic_cast<motor::MallaModelo*>(&n); mm && mm->nombre().rfind("pieza_", 0) != 0)
                if (mm->buscar_forma(forma) >= 0) w = mm->peso_forma(std::string_view(forma));
        });
        return w;
    }
    CarpetaTemporal tmp{"velmora-aspecto-figura"};
    std::unique_ptr<motor::Nodo3D> raiz;
};

// Either wt 5 or we 1 is enough for a strength of 0.3. Adding wp 7 to wt 5 raises it to 0.4. The
// pulse of 2.2 comes with wp 7 or we 1, while wt 5 alone glows steadily.
TEST_F(AspectoFiguraTest, BrilloDelArmaSegunNivelYMejora) {
    struct Caso {
        int wt, wp, we;
        float fuerza, pulso;
    };
    for (const Caso& c :
         {Caso{4, 0, 0, 0.0f, 0.0f}, Caso{5, 0, 0, 0.3f, 0.0f}, Caso{5, 7, 0, 0.4f, 2.2f}, Caso{4, 0, 1, 0.3f, 2.2f}}) {
        // A new figure for each case, so no glow is carried over from the case before.
        Figura* f = figura("pj_prueba");
        f->vestir(motor::Valor::de({{"w", "spear"}, {"wt", c.wt}, {"wp", c.wp}, {"we", c.we}, {"wc", "#ff0000"}}));
        auto mats = de(f->equipo_modelo("arma"));
        ASSERT_FALSE(mats.empty());
        EXPECT_NEAR(mats[0]->real("emision_fuerza"), c.fuerza, 1e-5) << c.wt << " " << c.wp;
        EXPECT_NEAR(mats[0]->real("emision_pulso"), c.pulso, 1e-5) << c.wt << " " << c.wp;
        EXPECT_EQ(mats[0]->vec4("tinte"), glm::vec4(1, 0, 0, 1));  // the metal zone takes the weapon colour
    }
}

TEST_F(AspectoFiguraTest, BrilloDeArmaduraOBrilloDelCuerpo) {
    Figura* f = figura("pj_prueba");
    f->vestir(motor::Valor::de({{"a", "#ff0000"}, {"at", 9}}));
    // This raw pointer is read again after the second dressing, so the test depends on vestir
    // updating the zone's material in place.
    auto* metal = f->zona("metal")[0].get();
    EXPECT_NEAR(metal->real("emision_fuerza"), 0.65f, 1e-5);
    EXPECT_NEAR(metal->real("emision_borde"), 0.9f, 1e-5);
    EXPECT_EQ(metal->real("emision_pulso"), 0.0f);
    EXPECT_EQ(metal->vec4("tinte"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(f->zona("piel")[0]->real("emision_fuerza"), 0.0f);
    // Dressing starts every untinted zone from the colour the model gives it, not from white.
    EXPECT_EQ(f->zona("piel")[0]->vec4("tinte"), prueba::OpcionesModelo{}.color);
    // Only gl is added to the look. The metal drops from 0.65 to 0.14 × 0.125 = 0.0175, so the two
    // glows are not summed, and the skin, which had none, gets the same value.
    f->vestir(motor::Valor::de({{"a", "#ff0000"}, {"at", 9}, {"gl", 7}}));
    EXPECT_NEAR(metal->real("emision_fuerza"), 0.14f * 0.125f, 1e-5);  // the body glow in its place
    EXPECT_NEAR(f->zona("piel")[0]->real("emision_fuerza"), 0.14f * 0.125f, 1e-5);
}

// With s set, at 6 shows the aura and at 5 hides it. The node remains after the second dressing
// and only its visibility changes.
TEST_F(AspectoFiguraTest, AuraDeSueloConConjuntoCompleto) {
    Figura* f = figura("pj_prueba");
    f->vestir(motor::Valor::de({{"a", "#20a0ff"}, {"at", 6}, {"s", 1}}));
    ASSERT_TRUE(f->aura_suelo());
    EXPECT_TRUE(f->aura_suelo()->visible());
    auto* m =
        dynamic_cast<motor::MaterialShader*>(static_cast<motor::InstanciaMalla*>(f->aura_suelo())->material().get());
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->real("fuerza"), 0.8f, 1e-5);
    f->vestir(motor::Valor::de({{"a", "#20a0ff"}, {"at", 5}, {"s", 1}}));
    EXPECT_FALSE(f->aura_suelo()->visible());
}

TEST_F(AspectoFiguraTest, MascotaMonturaYReinicioSinRastro) {
    Figura* f = figura("pj_prueba");
    f->es_heroe = true;
    f->vestir(motor::Valor::de({{"w", "spear"}, {"pet", "pet_lobo"}, {"mt", "mt_huargo"}, {"mon", 1}}));
    EXPECT_TRUE(f->equipo("arma"));
    ASSERT_TRUE(f->mascota());
    EXPECT_TRUE(f->mascota()->fig);
    ASSERT_TRUE(f->montado());
    // The same mount is still named in the look; mon alone decides whether the figure rides.
    f->vestir(motor::Valor::de({{"w", "spear"}, {"pet", "pet_lobo"}, {"mt", "mt_huargo"}, {"mon", 0}}));
    EXPECT_FALSE(f->montado());
    f->dorar(true);
    // The reset meets a figure that still has its weapon, its pet and dorar switched on. The mount
    // is already off, so the last montado check only shows that the reset does not bring it back.
    f->reiniciar();
    EXPECT_EQ(f->equipo("arma"), nullptr);
    EXPECT_EQ(f->mascota(), nullptr);
    EXPECT_FALSE(f->montado());
    EXPECT_EQ(f->efecto_clave(), "");
}

// The look names no pieces directly: the clothes, hair, eyebrows and both colours asserted here
// all come from the "ax" text.
TEST_F(AspectoFiguraTest, CuerpoModularVestidoPorSuLook) {
    Figura* f = figura("persona_h");
    f->vestir(motor::Valor::de({{"cl", 1}, {"ax", "49.1.0.0.0.0.1.0.0.0.0.0.0"}}));
    EXPECT_FALSE(f->pieza("ropa_tunica").empty());
    EXPECT_FALSE(f->pieza("ropa_pantalon").empty());
    EXPECT_FALSE(f->pieza("pelo").empty());
    EXPECT_FALSE(f->pieza("cejas").empty());
    EXPECT_EQ(f->color_piel, *Color::desde_hex("#f1d0b5"));
    EXPECT_EQ(f->color_pelo, *Color::desde_hex("#1c1614"));
    // The piece is skinned to the figure's own skeleton, bone by bone name.
    motor::Esqueleto* e = f->esqueleto();
    auto* mm = dynamic_cast<motor::MallaModelo*>(f->pieza("ropa_tunica")[0]);
    ASSERT_TRUE(mm);
    EXPECT_EQ(mm->padre(), e);
    EXPECT_EQ(mm->esqueleto(), e);
    const auto& res = mm->huesos_resueltos();
    // There is one resolved index for each joint of the skin. A negative one means no bone was
    // found, so it is ruled out before being used as an index.
    ASSERT_EQ(static_cast<int>(res.size()), mm->piel()->num_uniones());
    for (int i = 0; i < mm->piel()->num_uniones(); ++i) {
        ASSERT_GE(res[static_cast<std::size_t>(i)], 0);
        EXPECT_EQ(e->nombre_hueso(res[static_cast<std::size_t>(i)]), mm->piel()->union_(i).hueso);
    }
    // Tints by type: skin pieces take the skin colour, "src" a touch of the piece tint, cloth the tint;
    // the base colour is the modelled colour under it (the generic cloth is white).
    auto mats = de(mm);
    // Exactly three shader materials means no surface was skipped, so the indices match the order
    // in the fixture's list.
    ASSERT_EQ(mats.size(), 3u);
    EXPECT_EQ(Figura::color_base(*mats[1]), por_modelado(f->color_piel));
    EXPECT_EQ(Figura::color_base(*mats[0]), *Color::desde_hex("#4a6aa8"));
    EXPECT_EQ(Figura::color_base(*mats[2]), por_modelado(Color(1, 1, 1).mezcla(*Color::desde_hex("#4a6aa8"), 0.08f)));
    // Pieces are in the figure's materials list: the figure-wide tint reaches them.
    EXPECT_NE(std::find(f->materiales().begin(), f->materiales().end(), f->zona("piel").front()),
              f->materiales().end());
    // The value is read with no frame step in between, so 1.0 is what the hit sets at once.
    f->golpear(false);
    EXPECT_EQ(mats[0]->real("golpe"), 1.0f);
}

// A second dressing with the same look (a later snapshot, the preview) gives
// every material the colour the first one gave: the modelled colour under
// the tint stays, so a dark skin does not turn white.
TEST_F(AspectoFiguraTest, VestirDosVecesConUnLookDejaLosMismosColores) {
    Figura* f = figura("persona_h");
    const motor::Valor look =
        motor::Valor::de({{"cl", 1}, {"a", "#8a3020"}, {"ax", "49.1.0.0.0.0.1.0.0.0.0.0.0"}});
    f->vestir(look);
    // Takes the tints in the order of materiales(). Comparing them by index requires every
    // dressing to leave the same number of materials in the same order.
    auto colores = [f] {
        std::vector<glm::vec4> c;
        for (const Figura::Mat& m : f->materiales()) c.push_back(m->vec4("tinte"));
        return c;
    };
    const std::vector<glm::vec4> primera = colores();
    ASSERT_FALSE(primera.empty());
    // The skin keeps the model's own colour times the skin tint.
    ASSERT_FALSE(f->zona("piel").empty());
    const glm::vec4 piel = f->zona("piel").front()->vec4("tinte");
    EXPECT_NEAR(piel.r, f->color_piel.r * MODELADO.r, 1e-4);
    EXPECT_NEAR(piel.g, f->color_piel.g * MODELADO.g, 1e-4);
    EXPECT_NEAR(piel.b, f->color_piel.b * MODELADO.b, 1e-4);
    // Each repeat is compared with the first dressing, not the previous one, so a small drift
    // cannot hide. Multiplying by the modelled colour again would take a red factor of 0.8 to
    // 0.64.
    for (int vez = 0; vez < 2; ++vez) {
        f->vestir(look);
        const std::vector<glm::vec4> otra = colores();
        ASSERT_EQ(otra.size(), primera.size());
        for (std::size_t i = 0; i < otra.size(); ++i)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(otra[i][k], primera[i][k], 1e-5)
                    << "material " << i << " (" << f->materiales()[i]->meta("nombre").a_texto() << ") tras "
                    << vez + 2 << " vestidas";
    }
}

TEST_F(AspectoFiguraTest, PiezaConstruidaUnaVezHastaQueCambianLosColores) {
    Figura* f = figura("persona_h");
    f->poner_colores_base(Color(1, 1, 1), Color(0.3f, 0.2f, 0.1f), "brown");
    f->poner_pieza("casco", "h_sf_placas_casco", Color(1, 0, 0), -1, -1, 0, 0, {});
    motor::Nodo3D* antes = f->pieza("casco")[0];
    const std::size_t n = f->materiales().size();
    f->poner_pieza("casco", "h_sf_placas_casco", Color(1, 0, 0), -1, -1, 0, 0, {});
    // The same node address shows that an identical request keeps the built piece, and the
    // unchanged count that no materials were added twice.
    EXPECT_EQ(f->pieza("casco")[0], antes);
    EXPECT_EQ(f->materiales().size(), n);
    // The request below is the same as before, but the skin colour has changed and the piece has a
    // skin surface, so it must be built again.
    f->poner_colores_base(Color(0.5f, 0.4f, 0.3f), Color(0.3f, 0.2f, 0.1f), "brown");
    f->poner_pieza("casco", "h_sf_placas_casco", Color(1, 0, 0), -1, -1, 0, 0, {});
    EXPECT_NE(f->pieza("casco")[0], antes);
    EXPECT_EQ(f->materiales().size(), n);  // the old piece's materials left the list
    // Metal and roughness −1 keep the values of the piece's material (the generic metal here).
    auto mats = de(f->pieza("casco")[0]);
    auto generico = std::dynamic_pointer_cast<motor::MaterialEstandar>(Vestidor::material("pz_metal.001", nullptr));
    ASSERT_TRUE(generico);
    EXPECT_NEAR(mats[0]->real("aspereza"), generico->props().aspereza, 1e-5);
    // Values from 0 up replace those of the piece's material. The materials are collected again
    // afterwards because the earlier pointers may belong to the replaced piece.
    f->poner_pieza("casco", "h_sf_placas_casco", Color(1, 0, 0), 0.9, 0.1, 0.12, 0, {});
    mats = de(f->pieza("casco")[0]);
    EXPECT_NEAR(mats[0]->real("metal"), 0.9f, 1e-5);
    EXPECT_NEAR(mats[0]->real("emision_fuerza"), 0.12f, 1e-5);
    // A model name that does not exist empties the slot instead of leaving the previous helmet on.
    f->poner_pieza("casco", "no_existe", Color(1, 0, 0), -1, -1, 0, 0, {});
    EXPECT_TRUE(f->pieza("casco").empty());
}

// Base clothes shrink the body where the armour slot that covers them would:
// the tunic the torso, the boots the feet; taking the tunic off restores it.
TEST_F(AspectoFiguraTest, LaRopaDeBaseEncogeLoQueCubre) {
    Figura* f = figura("persona_h");
    f->poner_pieza("ropa_tunica", "h_tunica", Color(1, 1, 1), -1, -1, 0, 0, {});
    f->poner_pieza("ropa_botas", "h_botas", Color(1, 1, 1), -1, -1, 0, 0, {});
    EXPECT_FLOAT_EQ(peso(f, "encoge_torso"), 1.0f);
    // The feet shrink with a weight of 1.7, beyond the usual 1, so this weight must not be clamped
    // to 1. The armour boots in the next test expect the same value.
    EXPECT_FLOAT_EQ(peso(f, "encoge_pies"), 1.7f);
    EXPECT_FLOAT_EQ(peso(f, "encoge_cabeza"), 0.0f);
    f->quitar_pieza("ropa_tunica");
    EXPECT_FLOAT_EQ(peso(f, "encoge_torso"), 0.0f);
    EXPECT_FLOAT_EQ(peso(f, "encoge_pies"), 1.7f);
}

TEST_F(AspectoFiguraTest, EncogeElCuerpoBajoLasPiezas) {
    Figura* f = figura("persona_h");
    f->poner_pieza("casco", "h_sf_placas_casco", Color(1, 1, 1), -1, -1, 0, 0, {});
    f->poner_pieza("pies", "h_sf_placas_pies", Color(1, 1, 1), -1, -1, 0, 0, {});
    EXPECT_FLOAT_EQ(peso(f, "encoge_cabeza"), 1.0f);
    EXPECT_FLOAT_EQ(peso(f, "encoge_pies"), 1.7f);
    EXPECT_FLOAT_EQ(peso(f, "encoge_torso"), 0.0f);
    f->quitar_pieza("casco");
    f->quitar_pieza("pies");
    EXPECT_FLOAT_EQ(peso(f, "encoge_cabeza"), 0.0f);
    EXPECT_FLOAT_EQ(peso(f, "encoge_pies"), 0.0f);
    // Face shapes are named here without the "cara_" prefix that they carry in the model.
    f->poner_formas_cara({"", "ojos_grandes"});
    EXPECT_FLOAT_EQ(peso(f, "cara_ojos_grandes"), 1.0f);
    EXPECT_FLOAT_EQ(peso(f, "cara_rasgos_aguilena"), 0.0f);
}

TEST_F(AspectoFiguraTest, OjosConTexturaYMarcaComoPasada) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    gl.hacer_actual();
    // The PNG has zero bytes inside, so the string is built from the whole range and not from a C
    // string. The file must be in place before poner_marca asks for the mark.
    auto png = *motor::SalidaImagen::png(motor::Imagen::llena(4, 4, 120, 60, 40, 200));
    tmp.escribir("models/persona/tex/marca_pecas.png", std::string(png.begin(), png.end()));
    motor::Recursos::global().usar_raiz(tmp.ruta());
    Figura* f = figura("persona_h");
    f->poner_colores_base(Color(0.9f, 0.7f, 0.6f), Color(0.2f, 0.1f, 0.05f), "blue");
    const auto& piel = f->zona("piel");
    ASSERT_FALSE(piel.empty());
    EXPECT_EQ(Figura::color_base(*piel[0]), por_modelado(Color(0.9f, 0.7f, 0.6f)));
    EXPECT_EQ(piel[0]->siguiente_pasada(), nullptr);
    f->poner_marca("pecas");
    ASSERT_FALSE(f->zona("piel").empty());
    // The mark is drawn as an extra pass chained to the skin material, which had no next pass
    // before.
    auto pasada = f->zona("piel")[0]->siguiente_pasada();
    ASSERT_TRUE(pasada);
    EXPECT_EQ(dynamic_cast<motor::MaterialShader*>(pasada.get())->sombreador()->nombre(), "marca_piel");
    // The eyes keep the plain modelled colour although "blue" was asked for, so the iris colour is
    // not applied as a tint.
    EXPECT_EQ(Figura::color_base(*f->zona("ojos")[0]), MODELADO);
}

}  // namespace
