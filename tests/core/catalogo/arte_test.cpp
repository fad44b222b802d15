// Arte: recipes to material parameters, the cache and private copies, texture
// sets and gains (missing, bad and partial files), the conversion of imported
// materials, the ground and water materials, the style switch and the warm-up.
#include "core/catalogo/arte.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "apoyo/captura_log.h"
#include "apoyo/carpeta_temporal.h"
#include "apoyo/contexto_gl.h"
#include "core/quality.h"
#include "motor/base/arbol.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/nodo3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/gpu/texturas.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/salida_imagen.h"

using namespace velmora;
using motor::Color;

namespace {

constexpr Color BLANCO{1, 1, 1, 1};

// A service on settings in memory and a graphics level of its own.
struct Banco {
    AjustesEnMemoria ajustes;
    Quality calidad{ajustes, VistaCalidad{}};
    std::unique_ptr<Arte> arte;

    explicit Banco(bool anime = false, bool compat = false) {
        calidad.contornos = true;
        calidad.texturas = true;
        calidad.relieve = true;
        calidad.capas_suelo = 3;
        Arte::Arranque a;
        a.argumento_anime = anime;
        a.compatibilidad = compat;
        arte = std::make_unique<Arte>(ajustes, a);
        arte->poner_calidad(&calidad);
    }
};

// A resource root with the game's shaders and nothing else: no texture set,
// no gains file, whatever the generator has made.
class SoloShaders {
public:
    SoloShaders() {
        std::error_code ec;
        std::filesystem::copy(std::string(VELMORA_RES_DIR) + "/shaders", std::filesystem::path(tmp.ruta()) / "shaders",
                              std::filesystem::copy_options::recursive, ec);
        motor::Recursos::global().usar_raiz(tmp.ruta());
    }
    ~SoloShaders() { motor::Recursos::global().usar_raiz(""); }

private:
    CarpetaTemporal tmp{"arte-sombreadores"};
};

// A resource root of its own with a few texture sets and a gains file.
class ArteConTexturas : public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = prueba::ContextoGL::uno();
        if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
        c.hacer_actual();
        banco = std::make_unique<Banco>();  // shaders come from the game's resources
        motor::Texturas::global().vaciar();
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
    }
    void TearDown() override {
        motor::Recursos::global().usar_raiz("");
        motor::Texturas::global().vaciar();
    }
    void png(const std::string& rel) {
        auto b = motor::SalidaImagen::png(motor::Imagen::llena(4, 4, 128, 128, 128));
        ASSERT_TRUE(b);
        tmp.escribir(rel, std::string(b->begin(), b->end()));
    }
    void juego(const std::string& n) {
        png("textures/" + n + "_c.png");
        png("textures/" + n + "_n.png");
        png("textures/" + n + "_arm.png");
    }
    CarpetaTemporal tmp{"arte"};
    std::unique_ptr<Banco> banco;
};

}  // namespace

TEST(Arte, ClaveDeColor) {
    EXPECT_EQ(Arte::clave_color(BLANCO), "4294967295");
    EXPECT_EQ(Arte::clave_color({1, 0, 0, 1}), std::to_string(0xff0000ffu));
    // Channels are taken to the nearest byte: 0.5 → 128.
    EXPECT_EQ(Arte::clave_color({0.5f, 0.5f, 0.5f, 0.5f}), std::to_string(0x80808080u));
    EXPECT_EQ(Arte::clave_color({2, -1, 0, 1}), std::to_string(0xff0000ffu));
}

TEST(Arte, TablasCompletas) {
    EXPECT_EQ(Arte::RECETAS().size(), 28u);
    for (const auto& r : Arte::RECETAS()) EXPECT_EQ(r.contorno, 0.0f) << r.nombre;
    EXPECT_EQ(Arte::capas_de("volcano")[3], "lava");
    EXPECT_EQ(Arte::capas_de("no_existe")[0], "grass_ground");
    EXPECT_FLOAT_EQ(Arte::contorno_anime_de("criatura"), 1.8f);
    EXPECT_FLOAT_EQ(Arte::contorno_anime_de("roca"), 0.0f);
}

// Recipe → parameters, without any texture file (every set is missing here).
TEST(Arte, RecetaAParametros) {
    SoloShaders solo_shaders;
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    Banco b;
    struct Caso {
        const char* receta;
        float aspereza, metal, especular, saturacion, brillo, varia;
    };
    const Caso casos[] = {
        {"personaje", 0.72f, 0.0f, 0.42f, 1.0f, 1.0f, 0.2f}, {"metal", 0.42f, 1.0f, 0.6f, 1.0f, 1.0f, 0.3f},
        {"coral", 0.78f, 0.0f, 0.3f, 1.25f, 1.45f, 0.2f},    {"ojos", 0.1f, 0.0f, 0.95f, 1.0f, 1.0f, 0.0f},
        {"no_existe", 0.72f, 0.0f, 0.42f, 1.0f, 1.0f, 0.2f},
    };
    for (const Caso& c : casos) {
        auto m = b.arte->mat(c.receta, {0.5f, 0.25f, 1.0f, 1.0f});
        ASSERT_TRUE(m) << c.receta;
        EXPECT_FLOAT_EQ(m->real("aspereza"), c.aspereza) << c.receta;
        EXPECT_FLOAT_EQ(m->real("metal"), c.metal) << c.receta;
        EXPECT_FLOAT_EQ(m->real("especular"), c.especular) << c.receta;
        EXPECT_FLOAT_EQ(m->real("saturacion"), c.saturacion) << c.receta;
        EXPECT_FLOAT_EQ(m->real("brillo"), c.brillo) << c.receta;
        EXPECT_FLOAT_EQ(m->real("aspereza_varia"), c.varia) << c.receta;
        EXPECT_EQ(m->vec4("tinte"), glm::vec4(0.5f, 0.25f, 1.0f, 1.0f)) << c.receta;
        EXPECT_FALSE(m->logico("con_mapas")) << c.receta;  // no colour texture anywhere
        EXPECT_EQ(m->sombreador(), b.arte->sombreador(Arte::Tipo::PRINCIPAL).get());
        EXPECT_FALSE(m->siguiente_pasada()) << "el estilo realista no lleva contornos";
    }
    // The unknown name is cached under its own key.
    EXPECT_TRUE(b.arte->en_cache("no_existe|" + Arte::clave_color({0.5f, 0.25f, 1.0f, 1.0f})));
    // A missing texture set warns once per file, however many materials use it.
    b.arte->mat("personaje", {1, 0, 0, 1});
    b.arte->mat("piel");
    EXPECT_EQ(log.contar("[arte] falta la textura textures/piel_c.png"), 1);
    EXPECT_EQ(log.contar("[arte] falta la textura textures/piel_arm.png"), 1);
}

TEST(Arte, CacheYCopiasPrivadas) {
    Banco b(true);
    auto a = b.arte->mat("metal");
    EXPECT_EQ(a, b.arte->mat("metal", BLANCO, false));
    EXPECT_NE(a, b.arte->mat("metal", BLANCO, true));
    // Tints that come to the same bytes share a material.
    EXPECT_EQ(b.arte->mat("tela", {0.5f, 0.5f, 0.5f, 1}), b.arte->mat("tela", {0.501f, 0.5f, 0.5f, 1}));
    EXPECT_NE(b.arte->mat("tela", {0.5f, 0.5f, 0.5f, 1}), b.arte->mat("tela", {0.51f, 0.5f, 0.5f, 1}));

    auto c1 = b.arte->instancia("metal");
    auto c2 = b.arte->instancia("metal");
    ASSERT_TRUE(c1 && c2);
    EXPECT_NE(c1, c2);
    EXPECT_NE(c1, a);
    ASSERT_TRUE(a->siguiente_pasada());
    EXPECT_EQ(c1->siguiente_pasada(), a->siguiente_pasada());
    EXPECT_EQ(c2->siguiente_pasada(), a->siguiente_pasada());
    c1->poner_color("tinte", glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(c2->vec4("tinte"), glm::vec4(1.0f));
    EXPECT_EQ(a->vec4("tinte"), glm::vec4(1.0f));
    auto contorno = std::dynamic_pointer_cast<motor::MaterialShader>(a->siguiente_pasada());
    EXPECT_FLOAT_EQ(contorno->real("grosor_px"), 1.4f);
}

TEST(Arte, ContornosPorEstilo) {
    {
        Banco r(false);
        for (const auto& f : Arte::RECETAS()) EXPECT_FALSE(r.arte->mat(f.nombre)->siguiente_pasada()) << f.nombre;
    }
    Banco b(true);
    ASSERT_TRUE(b.arte->anime());
    auto metal = std::dynamic_pointer_cast<motor::MaterialShader>(b.arte->mat("metal")->siguiente_pasada());
    ASSERT_TRUE(metal);
    EXPECT_FLOAT_EQ(metal->real("grosor_px"), 1.4f);
    EXPECT_TRUE(metal->logico("usar_uv2"));
    EXPECT_EQ(metal->vec4("linea_color"), Color(0.055f, 0.05f, 0.085f).vec4());
    EXPECT_FLOAT_EQ(metal->real("lejos_desde"), 38.0f);
    EXPECT_TRUE(b.arte->en_cache("contorno|1.40"));
    // Every recipe of one width shares the pass; the graphics level knows its pixel size.
    EXPECT_EQ(b.arte->mat("cuero")->siguiente_pasada(), b.arte->mat("metal")->siguiente_pasada());
    EXPECT_GT(metal->real("metro_por_px"), 0.0f);
    EXPECT_FALSE(b.arte->mat("metal", BLANCO, true)->siguiente_pasada());
    EXPECT_FALSE(b.arte->mat("roca")->siguiente_pasada());
    // An unknown name takes personaje's values but has no outline of its own.
    EXPECT_FALSE(b.arte->mat("no_existe")->siguiente_pasada());
    // Outlines switched off by the graphics level.
    b.calidad.contornos = false;
    EXPECT_FALSE(b.arte->mat("piel", {0.9f, 0.8f, 0.7f, 1})->siguiente_pasada());
}

TEST(Arte, EstiloYCompatibilidad) {
    {
        Banco b;
        EXPECT_FALSE(b.arte->anime());
    }
    {
        Banco b;
        b.ajustes.claves[{"video", "anime"}] = true;
        Arte otro(b.ajustes, {});
        EXPECT_TRUE(otro.anime());
    }
    Banco c(true, /*compat=*/true);
    c.ajustes.claves[{"video", "anime"}] = true;
    EXPECT_FALSE(c.arte->anime());
    c.arte->mat("metal");
    c.arte->poner_anime(true);
    EXPECT_FALSE(c.arte->anime());
    EXPECT_TRUE(c.ajustes.leer("video", "anime").a_logico());
    EXPECT_EQ(c.arte->materiales_en_cache(), 0u);
}

TEST(Arte, CambioDeEstiloVaciaLaCache) {
    Banco b;
    auto viejo = b.arte->mat("metal");
    b.arte->poner_anime(true);
    EXPECT_TRUE(b.arte->anime());
    EXPECT_GE(b.ajustes.escrituras, 1);
    auto nuevo = b.arte->mat("metal");
    EXPECT_NE(viejo, nuevo);
    EXPECT_EQ(nuevo->sombreador(), b.arte->sombreador(Arte::Tipo::PRINCIPAL).get());
    EXPECT_NE(viejo->sombreador(), nuevo->sombreador());
    EXPECT_TRUE(nuevo->siguiente_pasada());
    b.arte->poner_anime(false);
    EXPECT_FALSE(b.arte->anime());
    EXPECT_FALSE(b.arte->mat("metal")->siguiente_pasada());
}

TEST(Arte, SueloPorTemaYNivel) {
    SoloShaders solo_shaders;
    Banco b;
    auto mar = b.arte->suelo("sea");
    EXPECT_FLOAT_EQ(mar->real("causticas"), 0.55f);
    EXPECT_EQ(mar, b.arte->suelo("sea"));
    auto raro = b.arte->suelo("no_existe");
    EXPECT_FLOAT_EQ(raro->real("causticas"), 0.0f);
    EXPECT_TRUE(b.arte->en_cache("suelo:no_existe"));
    EXPECT_EQ(raro->entero("capas"), 3);
    EXPECT_FLOAT_EQ(raro->real("fuerza_relieve"), 1.0f);
    EXPECT_FLOAT_EQ(raro->real("fuerza_color"), 0.8f);
    EXPECT_FLOAT_EQ(raro->real("ganancia_roca"), 1.0f);
    b.calidad.capas_suelo = 1;
    b.calidad.relieve = false;
    auto bajo = b.arte->suelo("snow");
    EXPECT_EQ(bajo->entero("capas"), 1);
    EXPECT_FLOAT_EQ(bajo->real("fuerza_relieve"), 0.0f);
    b.calidad.texturas = false;
    b.calidad.capas_suelo = 3;
    auto sin_tex = b.arte->suelo("desert");
    EXPECT_EQ(sin_tex->entero("capas"), 1);
    EXPECT_FLOAT_EQ(sin_tex->real("fuerza_color"), 0.0f);
}

TEST(Arte, AguaPorColor) {
    Banco b;
    auto m = b.arte->agua(Color(0.2f, 0.5f, 0.7f));
    glm::vec4 o = m->vec4("color_orilla"), h = m->vec4("color_hondo");
    EXPECT_NEAR(o.r, 0.48f, 1e-5);
    EXPECT_NEAR(o.g, 0.675f, 1e-5);
    EXPECT_NEAR(o.b, 0.805f, 1e-5);
    EXPECT_NEAR(h.r, 0.11f, 1e-5);
    EXPECT_NEAR(h.g, 0.275f, 1e-5);
    EXPECT_NEAR(h.b, 0.385f, 1e-5);
    EXPECT_EQ(m->vec4("color_espuma"), Color(0.92f, 0.97f, 1.0f).vec4());
    EXPECT_EQ(m, b.arte->agua(std::nullopt));
    auto lava = b.arte->agua(Color(0.9f, 0.35f, 0.05f));
    EXPECT_NE(lava, m);
    EXPECT_GT(lava->vec4("color_hondo").r, lava->vec4("color_hondo").b);
    EXPECT_EQ(b.arte->fuente_agua(), b.arte->fuente_agua());
    EXPECT_NE(b.arte->fuente_agua(), b.arte->fuente_chorro());
}

TEST(Arte, ConversionDeEstandar) {
    Banco b(true);
    // Plain red, no textures.
    motor::MaterialEstandar rojo;
    rojo.editar().albedo = {1, 0, 0, 1};
    rojo.editar().aspereza = 0.3f;
    rojo.editar().metalico = 0.6f;
    auto m = b.arte->desde_estandar(rojo);
    EXPECT_FALSE(m->logico("con_mapas"));
    EXPECT_EQ(m->vec4("tinte"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Arte::color_base_de(*m), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m->real("aspereza"), 0.3f);
    EXPECT_FLOAT_EQ(m->real("metal"), 0.6f);
    EXPECT_FLOAT_EQ(m->real("alpha_corte"), 0.0f);
    EXPECT_TRUE(m->siguiente_pasada()) << "opaco en el estilo anime: contorno";
    EXPECT_EQ(m->siguiente_pasada(), b.arte->contorno_anime());
    EXPECT_FALSE(m->tiene_meta("brillo_propio"));
    // A tint multiplies the base colour.
    auto t = b.arte->desde_estandar(rojo, {0.5f, 1, 1, 1});
    EXPECT_EQ(t->vec4("tinte"), glm::vec4(0.5f, 0, 0, 1));
    // Blended and glowing far past the limit.
    motor::MaterialEstandar vidrio;
    vidrio.editar().transparencia = motor::Transparencia::ALFA;
    vidrio.editar().emision_activa = true;
    vidrio.editar().emision = {0.2f, 0.9f, 1.0f};
    vidrio.editar().energia_emision = 10.0f;
    auto v = b.arte->desde_estandar(vidrio);
    EXPECT_FLOAT_EQ(v->real("alpha_corte"), 0.5f);
    EXPECT_FALSE(v->siguiente_pasada());
    EXPECT_FLOAT_EQ(v->real("emision_fuerza"), 6.0f);
    EXPECT_TRUE(v->meta("brillo_propio").a_logico());
    EXPECT_TRUE(v->estado().sombra_con_fragmento);
    // Not cached: every call a new material.
    EXPECT_NE(b.arte->desde_estandar(rojo), b.arte->desde_estandar(rojo));
}

TEST(Arte, PrecalentadoSeVa) {
    Banco b(true);
    motor::Arbol arbol;
    auto* padre = arbol.raiz()->crear<motor::Nodo3D>("mundo");
    prueba::CapturaLog log;
    b.arte->precalentar(padre, "sea");
    motor::Nodo* nodo = padre->buscar("precalentado", false);
    ASSERT_TRUE(nodo);
    // Ground (whole, without rock, grass only, paving only), two meshes a
    // recipe, the anime and pet outlines, two fountains.
    EXPECT_EQ(nodo->num_hijos(), 4u + 2u * Arte::RECETAS_N + 2u + 2u);
    EXPECT_TRUE(log.contiene("[arte] precalentando "));
    auto usado = b.arte->mat("filo");
    arbol.paso(0.2);
    EXPECT_TRUE(padre->buscar("precalentado", false));
    arbol.paso(0.3);
    arbol.paso(0.01);
    EXPECT_FALSE(padre->buscar("precalentado", false));
    EXPECT_EQ(b.arte->mat("filo"), usado);
    EXPECT_TRUE(b.arte->en_cache("suelo:sea"));
}

// Under a loading screen the world's view makes a few first draws a frame:
// the warm-up meshes stay past 0.45 s while that view still holds some
// back, and go on the next check once it holds none.
TEST(Arte, PrecalentadoEsperaALaVistaQueCalienta) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    gl.hacer_actual();
    motor::Renderizador3D& r = motor::Renderizador3D::global();
    ASSERT_TRUE(r.iniciar());
    Banco b;
    motor::Arbol arbol;
    auto* padre = arbol.raiz()->crear<motor::Nodo3D>("mundo");
    auto* cam = padre->crear<motor::Camara3D>("camara");
    cam->poner_posicion({0.3f, 0.5f, 2.0f});
    auto vista = motor::VistaTextura::crear(32, 32);
    ASSERT_TRUE(vista);
    b.arte->precalentar(padre, "meadow");
    motor::OpcionesVista calentando;
    calentando.presupuesto_estrenos_ms = 1e-6;
    r.dibujar_en(*vista, *padre, *cam, motor::Entorno3D{}, calentando);
    ASSERT_GT(r.estrenos_pendientes(), 0);
    arbol.paso(0.3);
    arbol.paso(0.3);
    EXPECT_TRUE(padre->buscar("precalentado", false));
    calentando.presupuesto_estrenos_ms = 1e9;  // the rest at once
    r.dibujar_en(*vista, *padre, *cam, motor::Entorno3D{}, calentando);
    EXPECT_EQ(r.estrenos_pendientes(), 0);
    arbol.paso(Arte::PRECALENTADO_REPASO_S + 0.01);
    EXPECT_FALSE(padre->buscar("precalentado", false));
}

TEST(Arte, PrecalentadoConPadreLiberado) {
    Banco b;
    motor::Arbol arbol;
    auto* padre = arbol.raiz()->crear<motor::Nodo3D>("mundo");
    b.arte->precalentar(padre);
    padre->liberar();
    arbol.paso(0.1);
    arbol.paso(0.5);  // the timer finds nothing to free
    SUCCEED();
}

// ---------------------------------------------------------------- with texture files

TEST_F(ArteConTexturas, JuegoCompletoYGanancias) {
    juego("acero");
    tmp.escribir("textures/ganancias.json", R"({"acero": 1.6, "piel": "mucho"})");
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    auto m = banco->arte->mat("metal");
    EXPECT_TRUE(m->logico("con_mapas"));
    EXPECT_TRUE(m->textura("mapa_color"));
    EXPECT_TRUE(m->textura("mapa_normal"));
    EXPECT_TRUE(m->textura("mapa_arm"));
    EXPECT_FLOAT_EQ(m->real("escala_uv"), 2.2f);
    EXPECT_FLOAT_EQ(m->real("ganancia"), 1.6f);
    EXPECT_FLOAT_EQ(m->real("fuerza_color"), 0.55f);
    EXPECT_FLOAT_EQ(m->real("fuerza_relieve"), 1.2f);
    EXPECT_FLOAT_EQ(banco->arte->ganancia_de("piel"), 1.0f);  // not a number
    EXPECT_FLOAT_EQ(banco->arte->ganancia_de("otro"), 1.0f);
    EXPECT_EQ(log.contar_prefijo("[arte] falta la textura"), 0);
    // Relief off keeps the textures.
    banco->calidad.relieve = false;
    auto sin_relieve = banco->arte->mat("metal", {1, 1, 1, 0.5f});
    EXPECT_TRUE(sin_relieve->logico("con_mapas"));
    EXPECT_FLOAT_EQ(sin_relieve->real("fuerza_relieve"), 0.0f);
    // Recipes without a set never get textures.
    for (const char* r : {"ojos", "planta", "pasto", "magia", "pez", "coral"})
        EXPECT_FALSE(banco->arte->mat(r)->logico("con_mapas")) << r;
}

TEST_F(ArteConTexturas, SinColorNoHayMapas) {
    png("textures/piel_n.png");
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    auto m = banco->arte->mat("personaje");
    auto c = banco->arte->mat("criatura");
    EXPECT_FALSE(m->logico("con_mapas"));
    EXPECT_FALSE(c->logico("con_mapas"));
    EXPECT_TRUE(m->textura("mapa_normal"));
    EXPECT_EQ(log.contar("[arte] falta la textura textures/piel_c.png"), 1);
    EXPECT_EQ(log.contar("[arte] falta la textura textures/piel_n.png"), 0);
}

TEST_F(ArteConTexturas, GananciasMalasOVacias) {
    for (const char* texto : {"[1, 2]", "{no es json", "{}", "3.5"}) {
        tmp.escribir("textures/ganancias.json", texto);
        Banco b;
        EXPECT_FLOAT_EQ(b.arte->ganancia_de("acero"), 1.0f) << texto;
    }
    tmp.escribir("textures/ganancias.json", R"({"acero": 0.5})");
    Banco b;
    EXPECT_FLOAT_EQ(b.arte->ganancia_de("acero"), 0.5f);
    // Read once: a later change of the file is not seen.
    tmp.escribir("textures/ganancias.json", R"({"acero": 2.0})");
    EXPECT_FLOAT_EQ(b.arte->ganancia_de("acero"), 0.5f);
}

TEST_F(ArteConTexturas, SueloConSusCapas) {
    juego("grass_ground");
    png("textures/stony_dirt_path_c.png");
    tmp.escribir("textures/ganancias.json", R"({"grass_ground": 1.25})");
    auto s = banco->arte->suelo("meadow");
    EXPECT_TRUE(s->textura("pasto_c"));
    EXPECT_TRUE(s->textura("pasto_n"));
    EXPECT_TRUE(s->textura("tierra_c"));
    EXPECT_FALSE(s->textura("tierra_n"));
    EXPECT_FALSE(s->textura("roca_c"));
    EXPECT_FLOAT_EQ(s->real("ganancia_pasto"), 1.25f);
}

// A level samples only some of a set's pictures: without relief no normal
// map, and the ground only the layers it draws. What a later level needs is
// loaded when a material made then asks for it; a missing file warns once.
TEST_F(ArteConTexturas, CadaNivelCargaSoloLasTexturasQueDibuja) {
    for (const char* n : {"acero", "grass_ground", "stony_dirt_path", "cobblestone_05"}) juego(n);
    png("textures/rock_wall_10_c.png");
    prueba::CapturaLog log(motor::NivelLog::AVISO);
    banco->calidad.relieve = false;
    banco->calidad.capas_suelo = 1;
    auto metal = banco->arte->mat("metal");
    EXPECT_TRUE(metal->textura("mapa_color"));
    EXPECT_TRUE(metal->textura("mapa_arm"));
    EXPECT_FALSE(metal->textura("mapa_normal"));
    auto suelo = banco->arte->suelo("meadow");
    EXPECT_TRUE(suelo->textura("pasto_c"));
    EXPECT_TRUE(suelo->textura("pasto_arm"));
    for (const char* t : {"pasto_n", "tierra_c", "tierra_arm", "piso_c", "roca_c"})
        EXPECT_FALSE(suelo->textura(t)) << t;
    EXPECT_FALSE(motor::Texturas::global().en_cache("textures/acero_n.png"));
    EXPECT_FALSE(motor::Texturas::global().en_cache("textures/stony_dirt_path_c.png"));
    EXPECT_EQ(log.contar_prefijo("[arte] falta la textura"), 0);

    // Two layers and relief: the materials made now hold what they draw.
    banco->calidad.relieve = true;
    banco->calidad.capas_suelo = 2;
    auto metal_alto = banco->arte->mat("metal", {1, 1, 1, 0.5f});
    EXPECT_TRUE(metal_alto->textura("mapa_normal"));
    EXPECT_EQ(metal_alto->textura("mapa_color"), metal->textura("mapa_color"));
    auto suelo_alto = banco->arte->suelo("snow");  // its piso and roca are the meadow's sets
    EXPECT_TRUE(suelo_alto->textura("piso_c"));
    EXPECT_TRUE(suelo_alto->textura("piso_n"));
    EXPECT_FALSE(suelo_alto->textura("roca_c"));
    EXPECT_FALSE(metal->textura("mapa_normal")) << "a material made earlier keeps what it was made with";
    // Three layers: the rock's colour is there, its missing maps warn once each.
    banco->calidad.capas_suelo = 3;
    auto tres = banco->arte->suelo("sea");
    EXPECT_TRUE(tres->textura("roca_c"));
    EXPECT_FALSE(tres->textura("roca_n"));
    banco->arte->suelo("desert");
    EXPECT_EQ(log.contar("[arte] falta la textura textures/rock_wall_10_n.png"), 1);
    EXPECT_EQ(log.contar("[arte] falta la textura textures/rock_wall_10_arm.png"), 1);
}

TEST_F(ArteConTexturas, ConversionConTexturas) {
    auto tex = motor::Texturas::desde_crudo(1, 1, 4, std::vector<std::uint8_t>{200, 10, 10, 255}.data(), 4);
    auto orm = motor::Texturas::desde_crudo(1, 1, 4, std::vector<std::uint8_t>{255, 128, 0, 255}.data(), 4);
    ASSERT_TRUE(tex && orm);
    motor::MaterialEstandar m;
    m.editar().albedo = {0.2f, 0.3f, 0.4f, 1.0f};
    m.editar().textura_albedo = tex;
    m.editar().textura_aspereza = orm;
    m.editar().textura_metal = orm;
    m.editar().textura_normal = orm;
    m.editar().normal_activo = true;
    m.editar().escala_normal = 0.7f;
    auto c = banco->arte->desde_estandar(m, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(c->logico("con_mapas"));
    EXPECT_EQ(c->vec4("tinte"), glm::vec4(0.5f, 0.5f, 0.5f, 1));  // the tint alone: the picture has the colour
    EXPECT_FALSE(c->tiene_meta("color_base"));
    EXPECT_EQ(c->textura("mapa_arm"), orm);
    EXPECT_FLOAT_EQ(c->real("aspereza"), 0.75f);
    EXPECT_FLOAT_EQ(c->real("metal"), 1.0f);
    EXPECT_FLOAT_EQ(c->real("fuerza_ao"), 0.85f);
    EXPECT_FLOAT_EQ(c->real("fuerza_relieve"), 0.7f);
    // Separate roughness and metal pictures are no ARM texture.
    m.editar().textura_metal = tex;
    auto d = banco->arte->desde_estandar(m);
    EXPECT_FALSE(d->textura("mapa_arm"));
    EXPECT_FLOAT_EQ(d->real("fuerza_ao"), 0.0f);
    banco->calidad.relieve = false;
    EXPECT_FLOAT_EQ(banco->arte->desde_estandar(m)->real("fuerza_relieve"), 0.0f);
}
