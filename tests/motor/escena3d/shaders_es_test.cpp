// Every 3D shader must also build as GLSL ES 3.00 (phones and the web build).
// Mesa's desktop contexts accept "#version 300 es" sources when they offer
// GL_ARB_ES3_compatibility, so the ES form is compiled and linked here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "apoyo/captura_log.h"
#include "apoyo/contexto_gl.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/sombreador.h"

using namespace motor;

namespace {

std::string leer(const std::string& ruta) {
    std::ifstream f(std::string(VELMORA_RES_DIR) + "/" + ruta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Compiles and links the ES form of a vertex/fragment pair; the driver's log on failure.
std::string enlazar_es(const std::string& v, const std::string& f) {
    prueba::CapturaLog registro(NivelLog::AVISO);
    if (ProgramaGL::compilar("es", v, f, /*es=*/true)) return "";
    std::string log;
    for (const std::string& l : registro.lineas()) log += l + "\n";
    return log.empty() ? "no compila" : log;
}

class ShadersES : public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = prueba::ContextoGL::uno();
        if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
        c.hacer_actual();
        if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) GTEST_SKIP() << "el driver no compila GLSL ES aquí";
    }
};

TEST_F(ShadersES, EstandarEnTodasSusVariantes) {
    auto s = Sombreador::desde_fuente("estandar", leer("shaders/estandar.glsl"));
    ASSERT_TRUE(s);
    const std::uint32_t variantes[] = {0, VARIANTE_INSTANCIAS, VARIANTE_PIEL, VARIANTE_SOMBRA,
                                       VARIANTE_INSTANCIAS | VARIANTE_SOMBRA, VARIANTE_PIEL | VARIANTE_SOMBRA,
                                       VARIANTE_PIEL | VARIANTE_FORMAS, VARIANTE_FORMAS | VARIANTE_SOMBRA,
                                       VARIANTE_SOMBRA | VARIANTE_SOMBRA_FRAGMENTO};
    const char* defines[] = {
        "",
        "TEXTURA_ALBEDO COLOR_VERTICE TEXTURA_NORMAL TEXTURA_ORM EMISION TEXTURA_EMISION",
        "SIN_SOMBREADO CORTE_ALFA CARTEL TRANSPARENTE ADITIVO",
        "CARTEL_Y TEXTURA_RM",
    };
    for (auto v : variantes)
        for (const char* d : defines) {
            std::string log = enlazar_es(s->fuente_etapa(true, v, d), s->fuente_etapa(false, v, d));
            EXPECT_TRUE(log.empty()) << "variante " << v << " [" << d << "]: " << log;
        }
}

// The game's own shaders (materials of the catalogue), each in the variants
// that its meshes use: plain, instanced, skinned, blend shapes, shadow pass.
TEST_F(ShadersES, ShadersDelJuego) {
    const char* nombres[] = {"realista", "anime", "outline", "terreno", "terreno_anime",
                             "agua", "fuente_agua", "fuente_chorro"};
    const std::uint32_t variantes[] = {0, VARIANTE_INSTANCIAS, VARIANTE_PIEL, VARIANTE_SOMBRA,
                                       VARIANTE_INSTANCIAS | VARIANTE_SOMBRA, VARIANTE_PIEL | VARIANTE_FORMAS,
                                       VARIANTE_PIEL | VARIANTE_SOMBRA | VARIANTE_SOMBRA_FRAGMENTO,
                                       VARIANTE_INSTANCIAS | VARIANTE_SOMBRA | VARIANTE_SOMBRA_FRAGMENTO,
                                       VARIANTE_SIN_SOMBRAS, VARIANTE_PIEL | VARIANTE_FORMAS | VARIANTE_SIN_SOMBRAS};
    for (const char* n : nombres) {
        auto s = Sombreador::cargar(n);
        ASSERT_TRUE(s) << n;
        for (auto v : variantes) {
            std::string log = enlazar_es(s->fuente_etapa(true, v, ""), s->fuente_etapa(false, v, ""));
            EXPECT_TRUE(log.empty()) << n << " variante " << v << ": " << log;
        }
    }
}

TEST_F(ShadersES, PasadasDePantalla) {
    std::string v = leer("shaders/motor/pantalla.vert");
    for (const char* f : {"cielo", "brillo", "tonos", "final"}) {
        std::string log = enlazar_es(v, leer(std::string("shaders/motor/") + f + ".frag"));
        EXPECT_TRUE(log.empty()) << f << ": " << log;
    }
    // The programs that compile parts in or out.
    const std::pair<const char*, const char*> variantes[] = {
        {"cielo", "DISCO HALO"},
        {"brillo", "UMBRAL"},
        {"brillo", "UMBRAL CUATRO_TOMAS"},
        {"tonos", "FILMICO BRILLO_SUAVE AJUSTES"},
        {"tonos", "REINHARD BRILLO_SUMA RECTO"},
        {"tonos", "FILMICO AJUSTES RECTO"},
    };
    for (const auto& [f, d] : variantes) {
        std::string log = enlazar_es(fuente_con_definiciones(v, d),
                                     fuente_con_definiciones(leer(std::string("shaders/motor/") + f + ".frag"), d));
        EXPECT_TRUE(log.empty()) << f << " [" << d << "]: " << log;
    }
}

// The canvas's programs by the number of texture units a batch binds.
TEST_F(ShadersES, LienzoPorUnidades) {
    const std::string v = leer("shaders/lienzo.vert"), f = leer("shaders/lienzo.frag");
    for (const char* d : {"", "LOTE_0", "LOTE_1"}) {
        std::string log = enlazar_es(fuente_con_definiciones(v, d), fuente_con_definiciones(f, d));
        EXPECT_TRUE(log.empty()) << d << ": " << log;
    }
}

}  // namespace
