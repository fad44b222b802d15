/*
 * Uploads pictures and compiles small shaders on a live GL context, then reads pixels, sizes and
 * uniforms back to compare them with what was sent. The fixture makes the context current before
 * each of its tests and skips them when there is none; the last test only rewrites source text and
 * needs no GL. Texture count, memory total, half-size switch and log hook are shared by the whole
 * process, so the tests compare totals with values taken at their start and put switch and hook
 * back.
 */
#include <gtest/gtest.h>

#include "apoyo/contexto_gl.h"
#include "motor/plataforma/imagen.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/textura.h"
#include "motor/gpu/texturas_a_mitad.h"
#include "motor/base/log.h"

using namespace motor;

namespace {
// Keeps the log lines written while it lives. The hook holds this object's address, so the
// destructor has to clear it; it sets no hook rather than an earlier one, so two captures must not
// overlap.
struct CapturaLog {
    std::vector<std::string> lineas;
    CapturaLog() {
        // The view is copied into a string because it need not outlive the call.
        poner_gancho_log([this](NivelLog, std::string_view l) { lineas.emplace_back(l); });
    }
    ~CapturaLog() { poner_gancho_log(nullptr); }
};

class TexturaGL : public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = prueba::ContextoGL::uno();
        // GTEST_SKIP returns from SetUp, and gtest then leaves the test body out.
        if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
        c.hacer_actual();
    }
};

// Reads back level 0 of a texture through a framebuffer.
std::vector<std::uint8_t> leer_textura(const Textura& t) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id(), 0);
    // The read asks for RGBA whatever the texture's format, so four bytes per pixel are needed.
    // Such rows are always a multiple of 4 bytes, so the default pack alignment adds no padding.
    std::vector<std::uint8_t> v(static_cast<std::size_t>(t.ancho()) * t.alto() * 4);
    glReadPixels(0, 0, t.ancho(), t.alto(), GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return v;
}
}  // namespace

TEST_F(TexturaGL, TextureUploadCountsMemoryAndFreesIt) {
    const int antes = Textura::cuenta_viva();
    const auto mem = Textura::memoria_total();
    {
        auto t = Textura::desde_imagen(Imagen::llena(8, 4, 10, 20, 30, 40));
        ASSERT_TRUE(t);
        EXPECT_EQ(Textura::cuenta_viva(), antes + 1);
        EXPECT_EQ(Textura::memoria_total(), mem + 8 * 4 * 4);
        auto v = leer_textura(*t);
        EXPECT_EQ(v[0], 10);
        EXPECT_EQ(v[3], 40);
        // A null pointer asks for storage without pixels; only the size is looked at here.
        auto m = Textura::desde_bytes(16, 16, FormatoPixel::RGB8, nullptr, {.mipmaps = true});
        ASSERT_TRUE(m);
        // A full mipmap chain adds about a third: 16 × 16 × 3 = 768 bytes, and 768 × 4 / 3 = 1024.
        EXPECT_EQ(m->bytes(), 16u * 16 * 3 * 4 / 3);
    }
    EXPECT_EQ(Textura::cuenta_viva(), antes);
    EXPECT_EQ(Textura::memoria_total(), mem);
}

TEST_F(TexturaGL, HalfSizeMaterialPicturesWhileTheSwitchIsOn) {
    // 2 × 2 blocks of 0, 40, 80 and 120: each becomes one texel of 60.
    std::vector<std::uint8_t> px(256 * 128 * 4);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            for (int c = 0; c < 4; ++c)
                px[(static_cast<std::size_t>(y) * 256 + x) * 4 + c] = static_cast<std::uint8_t>(40 * (x % 2 + 2 * (y % 2)));
    // The switch counts when a texture is made: material stays halved after it goes off, and
    // despues, made later, keeps its 256.
    poner_texturas_a_mitad(true);
    auto material = Textura::desde_bytes(256, 128, FormatoPixel::RGBA8, px.data(), {.mipmaps = true});
    auto lienzo = Textura::desde_bytes(256, 128, FormatoPixel::RGBA8, px.data());  // no mipmaps: the 2D canvas's
    // Reads only the first 200 × 100 × 4 = 80000 bytes of the 131072 in px.
    auto chica = Textura::desde_bytes(200, 100, FormatoPixel::RGBA8, px.data(), {.mipmaps = true});
    poner_texturas_a_mitad(false);
    auto despues = Textura::desde_bytes(256, 128, FormatoPixel::RGBA8, px.data(), {.mipmaps = true});
    ASSERT_TRUE(material && lienzo && chica && despues);
    EXPECT_EQ(material->ancho(), 128);
    EXPECT_EQ(material->alto(), 64);
    // 128 × 64 × 4 × 4 = 131072, and the integer division by 3 gives 43690.
    EXPECT_EQ(material->bytes(), 128u * 64 * 4 * 4 / 3);
    const auto v = leer_textura(*material);
    EXPECT_EQ(v[0], 60);
    EXPECT_EQ(v[v.size() - 1], 60);
    EXPECT_EQ(lienzo->ancho(), 256);
    EXPECT_EQ(chica->ancho(), 200);  // a side under 128 px: kept
    EXPECT_EQ(despues->ancho(), 256);
}

TEST_F(TexturaGL, RgbBytesWithOddRowLengthUploadTightly) {
    // 3 pixels of RGB: 9-byte rows, not a multiple of 4.
    std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9, 8, 8, 8, 7, 7, 7};
    // With GL's default unpack alignment of 4, rows would be taken 12 bytes apart: the second
    // would start at an 8 and run past the 18 bytes.
    auto t = Textura::desde_bytes(3, 2, FormatoPixel::RGB8, rgb.data());
    ASSERT_TRUE(t);
    auto v = leer_textura(*t);
    EXPECT_EQ(v[4 * 2 + 2], 255);  // third pixel blue
    EXPECT_EQ(v[4 * 3], 9);        // second row starts right after 9 bytes
}

TEST_F(TexturaGL, PartialUpdateAndBadSizes) {
    auto t = Textura::desde_imagen(Imagen::llena(4, 4, 0, 0, 0, 255));
    ASSERT_TRUE(t);
    std::uint8_t blanco[4] = {255, 255, 255, 255};
    EXPECT_TRUE(t->actualizar(2, 1, 1, 1, blanco));
    // Column 4 is already outside a texture 4 wide, so the update is refused.
    EXPECT_FALSE(t->actualizar(4, 0, 1, 1, blanco));
    auto v = leer_textura(*t);
    // Pixel (2, 1) starts at byte (1 × 4 + 2) × 4 = 24; its left neighbour, at 20, must stay
    // black.
    EXPECT_EQ(v[(1 * 4 + 2) * 4], 255);
    EXPECT_EQ(v[(1 * 4 + 1) * 4], 0);
    // Starts after the refused update, so it counts just the two failed creations, one line each.
    CapturaLog log;
    EXPECT_FALSE(Textura::desde_bytes(0, 4, FormatoPixel::RGBA8, nullptr));
    EXPECT_FALSE(Textura::desde_bytes(1 << 20, 4, FormatoPixel::RGBA8, nullptr));
    EXPECT_EQ(log.lineas.size(), 2u);
}

TEST_F(TexturaGL, ProgramCompilesAndSetsNamedUniforms) {
    const char* v = "#version 330 core\nlayout(location=0) in vec2 p;\nvoid main(){ gl_Position = vec4(p,0.0,1.0); }\n";
    // Both uniforms feed the output; a linker may drop an unused one, and tiene would then not
    // find it.
    const char* f =
        "#version 330 core\nuniform vec4 tinte;\nuniform float fuerza;\nout vec4 color;\n"
        "void main(){ color = tinte * fuerza; }\n";
    auto p = ProgramaGL::compilar("prueba", v, f);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->tiene("tinte"));
    EXPECT_FALSE(p->tiene("no_esta"));
    p->poner("fuerza", 0.5f);
    p->poner("no_esta", 1.0f);  // ignored
    float leido = 0;
    glGetUniformfv(p->id(), p->ubicacion("fuerza"), &leido);
    EXPECT_FLOAT_EQ(leido, 0.5f);
}

TEST_F(TexturaGL, ShaderErrorsAreLoggedWithTheProgramName) {
    CapturaLog log;
    // The vertex stage is valid and the undeclared name is in the fragment stage, so the one line
    // must name that stage.
    auto p = ProgramaGL::compilar("roto", "#version 330 core\nvoid main(){ gl_Position = vec4(1); }",
                                  "#version 330 core\nout vec4 c;\nvoid main(){ c = nada; }");
    EXPECT_FALSE(p);
    ASSERT_EQ(log.lineas.size(), 1u);
    EXPECT_NE(log.lineas[0].find("[shader] roto: no compila el shader de fragmentos"), std::string::npos);
}

TEST(ProgramaGLFuente, SwapsTheVersionLineForGles) {
    std::string es = fuente_glsl_para("#version 330 core\nvoid main(){}\n", true);
    // rfind from position 0 matches only at the very start, so this is a prefix test.
    EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;", 0), 0u);
    EXPECT_EQ(es.find("330"), std::string::npos);
    // Source with no version line gets the desktop one put in front.
    std::string gl = fuente_glsl_para("void main(){}\n", false);
    EXPECT_EQ(gl.rfind("#version 330 core\n", 0), 0u);
    EXPECT_NE(gl.find("void main(){}"), std::string::npos);
}
