/*
 * Takes a snapshot of the GL state behind a draw and later rebuilds an equivalent draw from that
 * snapshot alone. The two halves mirror each other: the describir_* helpers fill a DibujoDescrito
 * through GL queries, and the poner_* helpers, with textura() and almacen(), turn the same fields
 * back into GL objects and state. Between them huella() folds the fields into one number, by which
 * equal draws are recognised. A field added to the description therefore needs a reader, a writer
 * and a place in huella(). Names made for a repetition belong to one Objetos, whose destructor
 * frees them on every return.
 */
#include "motor/gpu/dibujo_descrito.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>

#include "motor/base/log.h"

namespace motor {
namespace {

constexpr int LADO = 4;  // the worker's target and textures
constexpr int MAX_ATRIBUTOS = 16;
constexpr int MAX_RECORTES = 8;

// Tells samplers from plain uniforms. It has to know the kinds that cannot be copied as well,
// because describir_programa() skips what is not a sampler but refuses the whole draw for a
// sampler that is not 2D. A kind left out here would be skipped in silence.
bool es_muestreo(GLenum t) {
    switch (t) {
        case GL_SAMPLER_1D:
        case GL_SAMPLER_2D:
        case GL_SAMPLER_3D:
        case GL_SAMPLER_CUBE:
        case GL_SAMPLER_1D_SHADOW:
        case GL_SAMPLER_2D_SHADOW:
        case GL_SAMPLER_1D_ARRAY:
        case GL_SAMPLER_2D_ARRAY:
        case GL_SAMPLER_1D_ARRAY_SHADOW:
        case GL_SAMPLER_2D_ARRAY_SHADOW:
        case GL_SAMPLER_2D_MULTISAMPLE:
        case GL_SAMPLER_2D_MULTISAMPLE_ARRAY:
        case GL_SAMPLER_CUBE_SHADOW:
        case GL_SAMPLER_BUFFER:
        case GL_SAMPLER_2D_RECT:
        case GL_SAMPLER_2D_RECT_SHADOW:
        case GL_INT_SAMPLER_1D:
        case GL_INT_SAMPLER_2D:
        case GL_INT_SAMPLER_3D:
        case GL_INT_SAMPLER_CUBE:
        case GL_INT_SAMPLER_1D_ARRAY:
        case GL_INT_SAMPLER_2D_ARRAY:
        case GL_INT_SAMPLER_2D_MULTISAMPLE:
        case GL_INT_SAMPLER_2D_MULTISAMPLE_ARRAY:
        case GL_INT_SAMPLER_BUFFER:
        case GL_INT_SAMPLER_2D_RECT:
        case GL_UNSIGNED_INT_SAMPLER_1D:
        case GL_UNSIGNED_INT_SAMPLER_2D:
        case GL_UNSIGNED_INT_SAMPLER_3D:
        case GL_UNSIGNED_INT_SAMPLER_CUBE:
        case GL_UNSIGNED_INT_SAMPLER_1D_ARRAY:
        case GL_UNSIGNED_INT_SAMPLER_2D_ARRAY:
        case GL_UNSIGNED_INT_SAMPLER_2D_MULTISAMPLE:
        case GL_UNSIGNED_INT_SAMPLER_2D_MULTISAMPLE_ARRAY:
        case GL_UNSIGNED_INT_SAMPLER_BUFFER:
        case GL_UNSIGNED_INT_SAMPLER_2D_RECT:
            return true;
        default:
            return false;
    }
}

bool es_muestreo_2d(GLenum t) {
    return t == GL_SAMPLER_2D || t == GL_SAMPLER_2D_SHADOW || t == GL_INT_SAMPLER_2D || t == GL_UNSIGNED_INT_SAMPLER_2D;
}

// A power of two has a single bit set, so clearing its lowest bit leaves zero: 256 & 255 is 0,
// while 100 & 99 is 96. The test for n > 0 keeps out zero, which would pass the bit test.
bool potencia_de_dos(GLint n) { return n > 0 && (n & (n - 1)) == 0; }

// The format and size of an attachment of the draw framebuffer; false for a
// kind not copied (a texture that is not a plain 2D one).
bool leer_adjunto(GLenum adjunto, int& formato, int& muestras) {
    GLint tipo = GL_NONE, nombre = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, adjunto, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &tipo);
    formato = muestras = 0;
    // Nothing attached is a valid answer and not a refusal: formato stays 0, and poner_destino()
    // then makes no such attachment.
    if (tipo == GL_NONE) return true;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, adjunto, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &nombre);
    if (tipo == GL_RENDERBUFFER) {
        // The renderbuffer can only be queried through the binding point, so the caller's binding
        // is kept and put back; the draw about to be made must find its state untouched.
        GLint antes = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &antes);
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(nombre));
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &formato);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &muestras);
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(antes));
        return true;
    }
    if (tipo != GL_TEXTURE) return false;
    // Layer, face and level can be asked of a texture attachment only, hence after the test of the
    // type. Any value but zero means a slice, a cube face or a smaller level, which almacen() does
    // not reproduce.
    GLint capa = 0, cara = 0, nivel = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, adjunto, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LAYER, &capa);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, adjunto, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE,
                                          &cara);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, adjunto, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL,
                                          &nivel);
    if (capa != 0 || cara != 0 || nivel != 0) return false;
    GLint antes = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &antes);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(nombre));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &formato);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(antes));
    // A texture attachment leaves muestras at 0, so the repetition uses a renderbuffer with plain
    // storage of the same format in its place.
    return formato != 0;
}

bool describir_destino(DibujoDescrito::Destino& d, bool en_ventana) {
    GLint fbo = 0, buf0 = GL_NONE, buf1 = GL_NONE;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    if (fbo == 0) {  // the window's own buffers: their formats are the window system's
        d.ventana = true;
        return en_ventana;
    }
    glGetIntegerv(GL_DRAW_BUFFER0, &buf0);
    glGetIntegerv(GL_DRAW_BUFFER1, &buf1);
    // A second draw buffer, or a first one that is not attachment 0, is refused, because
    // poner_destino() builds at most one colour attachment. GL_NONE in the first is accepted:
    // d.color stays 0 and the draw is told as depth only.
    if (buf1 != GL_NONE || (buf0 != GL_NONE && buf0 != GL_COLOR_ATTACHMENT0)) return false;
    if (buf0 == GL_COLOR_ATTACHMENT0 && !leer_adjunto(GL_COLOR_ATTACHMENT0, d.color, d.muestras_color)) return false;
    return leer_adjunto(GL_DEPTH_ATTACHMENT, d.profundidad, d.muestras_profundidad);
}

// The 2D binding belongs to the active unit, so the sampler's unit is made active for the queries
// and the previous one restored at the end. With no texture bound, m.formato stays 0 and repetir()
// makes none for this sampler.
void describir_textura(DibujoDescrito::Muestreo& m) {
    GLint activa = GL_TEXTURE0, tex = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activa);
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + m.unidad));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
    if (tex) {
        GLint w = 0, h = 0, w1 = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &m.formato);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        // A level that was never defined has width 0. A 256 wide texture with mipmaps gives w1 =
        // 128, and one without gives 0.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &w1);
        // The real size is not kept, only whether each side is a power of two. A 256 × 100 texture
        // gives true and false, and textura() later makes it 4 × 3, so textures of many sizes
        // share one description.
        m.ancho_pot = potencia_de_dos(w);
        m.alto_pot = potencia_de_dos(h);
        m.con_niveles = w1 > 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &m.min);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &m.mag);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &m.envolver_s);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &m.envolver_t);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &m.comparar);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, &m.funcion);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, m.mezcla);
    }
    glActiveTexture(static_cast<GLenum>(activa));
}

bool describir_programa(GLuint p, DibujoDescrito& d) {
    GLint n = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &n);
    char nombre[256];
    for (GLint i = 0; i < n; ++i) {
        GLint tam = 0;
        GLenum tipo = 0;
        GLsizei largo = 0;
        glGetActiveUniform(p, static_cast<GLuint>(i), sizeof nombre, &largo, &tam, &tipo, nombre);
        // Values of plain uniforms are not recorded; in the program that repetir() links they stay
        // as linking leaves them.
        if (!es_muestreo(tipo)) continue;
        if (!es_muestreo_2d(tipo) || tam < 1) return false;
        // An array is named by its first element ("u_tex[0]"): each element on its own.
        std::string base(nombre, static_cast<std::size_t>(largo));
        // With tam 3, "u_tex[0]" is cut to "u_tex" and the loop below builds "u_tex[0]",
        // "u_tex[1]" and "u_tex[2]", since each element can hold a different unit. With tam 1 the
        // reported name is kept as it is, because glGetUniformLocation takes it in either form.
        if (tam > 1) {
            if (base.size() < 3 || base.compare(base.size() - 3, 3, "[0]") != 0) return false;
            base.resize(base.size() - 3);
        }
        for (GLint k = 0; k < tam; ++k) {
            DibujoDescrito::Muestreo m;
            m.nombre = tam > 1 ? base + "[" + std::to_string(k) + "]" : base;
            glGetUniformiv(p, glGetUniformLocation(p, m.nombre.c_str()), &m.unidad);
            describir_textura(m);
            d.muestreos.push_back(std::move(m));
        }
    }
    // From here n counts uniform blocks. Their contents are not read: the binding point and the
    // size are enough for repetir() to put a zeroed buffer behind each one.
    glGetProgramiv(p, GL_ACTIVE_UNIFORM_BLOCKS, &n);
    for (GLint i = 0; i < n; ++i) {
        GLsizei largo = 0;
        glGetActiveUniformBlockName(p, static_cast<GLuint>(i), sizeof nombre, &largo, nombre);
        DibujoDescrito::Bloque b;
        b.nombre.assign(nombre, static_cast<std::size_t>(largo));
        glGetActiveUniformBlockiv(p, static_cast<GLuint>(i), GL_UNIFORM_BLOCK_BINDING, &b.enlace);
        glGetActiveUniformBlockiv(p, static_cast<GLuint>(i), GL_UNIFORM_BLOCK_DATA_SIZE, &b.bytes);
        d.bloques.push_back(std::move(b));
    }
    return true;
}

void describir_atributos(std::vector<DibujoDescrito::Atributo>& as) {
    // Buffer names seen so far, in order of first use. Attributes store the position in this list
    // and not the GL name, so two meshes with the same layout in different buffers are described
    // alike: names 7, 7, 9 become 0, 0, 1.
    std::vector<GLint> buferes;
    for (int i = 0; i < MAX_ATRIBUTOS; ++i) {
        GLint activo = 0;
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &activo);
        // An array that is off makes the shader read the context's constant value for that
        // location, which poner_atributos_sueltos() sets, so it is left out of the list.
        if (!activo) continue;
        DibujoDescrito::Atributo a;
        a.ubicacion = i;
        GLint v = 0, bufer = 0;
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.tam);
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.tipo);
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.paso);
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &a.divisor);
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &v);
        a.normalizado = v != 0;
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_INTEGER, &v);
        a.entero = v != 0;
        glGetVertexAttribiv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &bufer);
        void* desplazamiento = nullptr;
        glGetVertexAttribPointerv(static_cast<GLuint>(i), GL_VERTEX_ATTRIB_ARRAY_POINTER, &desplazamiento);
        // With a buffer bound to the attribute, GL's "pointer" is really a byte offset into that
        // buffer, so it is kept as an integer.
        a.desplazamiento = reinterpret_cast<std::uintptr_t>(desplazamiento);
        auto it = std::find(buferes.begin(), buferes.end(), bufer);
        // The index is taken before push_back, which may invalidate the iterator. For a name not
        // yet seen, the distance to end() is exactly the position it is about to get.
        a.bufer = static_cast<int>(it - buferes.begin());
        if (it == buferes.end()) buferes.push_back(bufer);
        as.push_back(a);
    }
}

// Reads the fixed state that poner_estado() writes back. Factors and functions are read even while
// their test is off, so they count in huella() all the same.
void describir_estado(DibujoDescrito& d) {
    d.mezcla = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC_RGB, &d.mezcla_origen);
    glGetIntegerv(GL_BLEND_DST_RGB, &d.mezcla_destino);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &d.mezcla_origen_alfa);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &d.mezcla_destino_alfa);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &d.ecuacion);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &d.ecuacion_alfa);
    GLboolean m[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}, escribe = GL_TRUE;
    glGetBooleanv(GL_COLOR_WRITEMASK, m);
    for (int i = 0; i < 4; ++i) d.mascara[i] = m[i] != GL_FALSE;
    d.prueba_profundidad = glIsEnabled(GL_DEPTH_TEST);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &escribe);
    d.escribe_profundidad = escribe != GL_FALSE;
    glGetIntegerv(GL_DEPTH_FUNC, &d.funcion_profundidad);
    d.cull = glIsEnabled(GL_CULL_FACE);
    glGetIntegerv(GL_CULL_FACE_MODE, &d.cara_cull);
    glGetIntegerv(GL_FRONT_FACE, &d.frente);
    d.desplazamiento_poligono = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &d.desplazamiento_factor);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &d.desplazamiento_unidades);
    d.pinza_profundidad = glIsEnabled(GL_DEPTH_CLAMP);
    d.alfa_a_cobertura = glIsEnabled(GL_SAMPLE_ALPHA_TO_COVERAGE);
    d.multimuestreo = glIsEnabled(GL_MULTISAMPLE);
    d.srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    // One bit for each clip distance: with distances 0 and 2 on, recortes is 1 | 4 = 5.
    for (int i = 0; i < MAX_RECORTES; ++i)
        if (glIsEnabled(static_cast<GLenum>(GL_CLIP_DISTANCE0 + i))) d.recortes |= 1 << i;
}

// ---- the worker's side

void poner(GLenum cap, bool si) {
    if (si)
        glEnable(cap);
    else
        glDisable(cap);
}

// A format and type that glTexImage2D takes with an internal format.
void externo(GLint interno, GLenum& formato, GLenum& tipo) {
    // No pixels are uploaded, yet glTexImage2D still checks that format and type agree with the
    // internal format: a depth format needs a depth pair and an integer format an _INTEGER one.
    // The default pair suits normalised and floating point colour formats.
    switch (interno) {
        case GL_DEPTH_COMPONENT:
        case GL_DEPTH_COMPONENT16:
        case GL_DEPTH_COMPONENT24:
        case GL_DEPTH_COMPONENT32:
            formato = GL_DEPTH_COMPONENT;
            tipo = GL_UNSIGNED_INT;
            return;
        case GL_DEPTH_COMPONENT32F:
            formato = GL_DEPTH_COMPONENT;
            tipo = GL_FLOAT;
            return;
        case GL_DEPTH_STENCIL:
        case GL_DEPTH24_STENCIL8:
            formato = GL_DEPTH_STENCIL;
            tipo = GL_UNSIGNED_INT_24_8;
            return;
        case GL_R8I:
        case GL_R16I:
        case GL_R32I:
        case GL_R8UI:
        case GL_R16UI:
        case GL_R32UI:
            formato = GL_RED_INTEGER;
            tipo = GL_INT;
            return;
        case GL_RGBA8I:
        case GL_RGBA16I:
        case GL_RGBA32I:
        case GL_RGBA8UI:
        case GL_RGBA16UI:
        case GL_RGBA32UI:
            formato = GL_RGBA_INTEGER;
            tipo = GL_INT;
            return;
        default:
            formato = GL_RGBA;
            tipo = GL_UNSIGNED_BYTE;
    }
}

// Leaves the new texture bound to the sampler's unit, where the draw will read it; the caller owns
// the name. Two samplers on one unit were described from the same texture, so the second binding
// replaces an equal one.
GLuint textura(const DibujoDescrito::Muestreo& m) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + m.unidad));
    glBindTexture(GL_TEXTURE_2D, t);
    GLenum formato = GL_RGBA, tipo = GL_UNSIGNED_BYTE;
    externo(m.formato, formato, tipo);
    // 3 stands in for any side that is not a power of two.
    int w = m.ancho_pot ? LADO : LADO - 1, h = m.alto_pot ? LADO : LADO - 1;
    // Without mipmaps the loop stops after level 0. With them it halves down to 1 × 1, each side
    // held at 1 at least: 4 × 3, 2 × 1, 1 × 1, so the last level is 2.
    for (int nivel = 0;; ++nivel) {
        glTexImage2D(GL_TEXTURE_2D, nivel, m.formato, w, h, 0, formato, tipo, nullptr);
        if (!m.con_niveles || (w == 1 && h == 1)) {
            // A min filter that reads mipmaps needs the levels up to MAX_LEVEL, whose default is
            // far above what is made here. Ending it at the last level made keeps the texture
            // complete whatever m.min says.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, nivel);
            break;
        }
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m.min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, m.mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, m.envolver_s);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, m.envolver_t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, m.comparar);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, m.funcion);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, m.mezcla);
    return t;
}

// The new renderbuffer stays bound and its name passes to the caller. Zero samples means plain
// storage, matching what leer_adjunto() reports for a target that is not multisampled.
GLuint almacen(int formato, int muestras) {
    GLuint r = 0;
    glGenRenderbuffers(1, &r);
    glBindRenderbuffer(GL_RENDERBUFFER, r);
    if (muestras > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, muestras, static_cast<GLenum>(formato), LADO, LADO);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, static_cast<GLenum>(formato), LADO, LADO);
    return r;
}

// What a repeated draw made, deleted when it ends.
struct Objetos {
    // Zero means not made, so an early return from repetir() can destroy a half filled set.
    GLuint programa = 0, fbo = 0, color = 0, profundidad = 0, vao = 0, indices = 0, bloque = 0;
    std::vector<GLuint> texturas, buferes;
    ~Objetos() {
        // The program and the vertex array are released before they are deleted: GL only flags a
        // program for deletion while it is in use, and a buffer attached to a vertex array keeps
        // its storage until that array lets go.
        glBindVertexArray(0);
        glUseProgram(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!texturas.empty()) glDeleteTextures(static_cast<GLsizei>(texturas.size()), texturas.data());
        if (!buferes.empty()) glDeleteBuffers(static_cast<GLsizei>(buferes.size()), buferes.data());
        for (GLuint b : {indices, bloque})
            if (b) glDeleteBuffers(1, &b);
        for (GLuint r : {color, profundidad})
            if (r) glDeleteRenderbuffers(1, &r);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (programa) glDeleteProgram(programa);
    }
};

void poner_destino(const DibujoDescrito::Destino& d, Objetos& o) {
    // The worker's own back buffer takes the place of the window's, and no framebuffer is created,
    // so o.fbo stays 0. The 1 × 1 viewport holds the draw to a single pixel.
    if (d.ventana) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        glViewport(0, 0, 1, 1);
        return;
    }
    glGenFramebuffers(1, &o.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, o.fbo);
    if (d.color) {
        o.color = almacen(d.color, d.muestras_color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, o.color);
    }
    if (d.profundidad) {
        o.profundidad = almacen(d.profundidad, d.muestras_profundidad);
        // A packed format goes to the combined attachment point, a pure depth format to the depth
        // point alone; the latter on a stencil point would leave the framebuffer incomplete.
        const bool con_plantilla = d.profundidad == GL_DEPTH24_STENCIL8 || d.profundidad == GL_DEPTH32F_STENCIL8 ||
                                   d.profundidad == GL_DEPTH_STENCIL;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, con_plantilla ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, o.profundidad);
    }
    // Without a colour attachment the draw buffer must be GL_NONE, which describes a depth only
    // pass.
    const GLenum buf = d.color ? GL_COLOR_ATTACHMENT0 : GL_NONE;
    glDrawBuffers(1, &buf);
    glViewport(0, 0, LADO, LADO);
}

void poner_vertices(const DibujoDescrito& d, Objetos& o) {
    glGenVertexArrays(1, &o.vao);
    glBindVertexArray(o.vao);
    for (const DibujoDescrito::Atributo& a : d.atributos) {
        // Creates the buffers up to the one this attribute reads. Indices were given in order of
        // first use, so each attribute adds one buffer at most, and attributes sharing an index
        // share the buffer.
        while (static_cast<int>(o.buferes.size()) <= a.bufer) {
            // Big enough for three vertices (or instances) of any attribute that reads it.
            std::size_t bytes = 0;
            // The size is the largest need among the attributes that read this buffer. Offset 12
            // with stride 32 asks for 12 + 3 × 64 = 204 bytes; the floor of 64 also covers stride
            // 0, which means tightly packed and would otherwise add nothing.
            for (const DibujoDescrito::Atributo& b : d.atributos)
                if (b.bufer == static_cast<int>(o.buferes.size()))
                    bytes = std::max<std::size_t>(
                        bytes, b.desplazamiento + 3u * static_cast<std::size_t>(std::max(b.paso, 64)));
            GLuint id = 0;
            glGenBuffers(1, &id);
            glBindBuffer(GL_ARRAY_BUFFER, id);
            const std::vector<unsigned char> ceros(bytes, 0);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), ceros.data(), GL_STATIC_DRAW);
            o.buferes.push_back(id);
        }
        glBindBuffer(GL_ARRAY_BUFFER, o.buferes[static_cast<std::size_t>(a.bufer)]);
        const auto ubicacion = static_cast<GLuint>(a.ubicacion);
        const void* desde = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a.desplazamiento));
        if (a.entero)
            glVertexAttribIPointer(ubicacion, a.tam, static_cast<GLenum>(a.tipo), a.paso, desde);
        else
            glVertexAttribPointer(ubicacion, a.tam, static_cast<GLenum>(a.tipo), a.normalizado, a.paso, desde);
        glVertexAttribDivisor(ubicacion, static_cast<GLuint>(a.divisor));
        glEnableVertexAttribArray(ubicacion);
    }
    // The index buffer binding is stored in the vertex array, so this must come while o.vao is
    // bound. The three zero indices all name vertex 0, and their type must match the
    // GL_UNSIGNED_INT in repetir().
    if (d.indexado) {
        const GLuint ceros[3] = {0, 0, 0};
        glGenBuffers(1, &o.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, o.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof ceros, ceros, GL_STATIC_DRAW);
    }
}

// A worker's context lives on from one repetition to the next, so each switch is set both ways, on
// or off. Setting only those that are on would let the state of the previous draw leak into this
// one.
void poner_estado(const DibujoDescrito& d) {
    poner(GL_BLEND, d.mezcla);
    glBlendFuncSeparate(static_cast<GLenum>(d.mezcla_origen), static_cast<GLenum>(d.mezcla_destino),
                        static_cast<GLenum>(d.mezcla_origen_alfa), static_cast<GLenum>(d.mezcla_destino_alfa));
    glBlendEquationSeparate(static_cast<GLenum>(d.ecuacion), static_cast<GLenum>(d.ecuacion_alfa));
    glColorMask(d.mascara[0], d.mascara[1], d.mascara[2], d.mascara[3]);
    poner(GL_DEPTH_TEST, d.prueba_profundidad);
    glDepthMask(d.escribe_profundidad ? GL_TRUE : GL_FALSE);
    glDepthFunc(static_cast<GLenum>(d.funcion_profundidad));
    poner(GL_CULL_FACE, d.cull);
    glCullFace(static_cast<GLenum>(d.cara_cull));
    glFrontFace(static_cast<GLenum>(d.frente));
    poner(GL_POLYGON_OFFSET_FILL, d.desplazamiento_poligono);
    glPolygonOffset(d.desplazamiento_factor, d.desplazamiento_unidades);
    poner(GL_DEPTH_CLAMP, d.pinza_profundidad);
    poner(GL_SAMPLE_ALPHA_TO_COVERAGE, d.alfa_a_cobertura);
    poner(GL_MULTISAMPLE, d.multimuestreo);
    poner(GL_FRAMEBUFFER_SRGB, d.srgb);
    for (int i = 0; i < MAX_RECORTES; ++i) poner(static_cast<GLenum>(GL_CLIP_DISTANCE0 + i), (d.recortes >> i) & 1);
}

struct Huella {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Each value is mixed with the running state, so the order of the calls matters and the same
    // numbers in swapped fields give another print.
    void operator()(std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0x100000001b3ull;
    }
    void operator()(const std::string& s) { (*this)(std::hash<std::string>{}(s)); }
};

}  // namespace

// EstrenosFondo runs one job per print. A field that repetir() uses but this leaves out would let
// two different draws share a print, and the second would never be repeated.
std::uint64_t DibujoDescrito::huella() const {
    Huella h;
    // The address of the shared texts stands for the program, so the texts need not be hashed.
    // Equal texts held in two copies count as two programs.
    h(reinterpret_cast<std::uintptr_t>(programa.get()));
    for (const Muestreo& m : muestreos) {
        h(m.nombre);
        for (int v :
             {m.unidad, m.formato, int{m.ancho_pot}, int{m.alto_pot}, int{m.con_niveles}, m.min, m.mag, m.envolver_s,
              m.envolver_t, m.comparar, m.funcion, m.mezcla[0], m.mezcla[1], m.mezcla[2], m.mezcla[3]})
            h(static_cast<std::uint64_t>(v));
    }
    for (const Bloque& b : bloques) {
        h(b.nombre);
        h(static_cast<std::uint64_t>(b.enlace));
        h(static_cast<std::uint64_t>(b.bytes));
    }
    for (const Atributo& a : atributos) {
        for (int v : {a.ubicacion, a.tam, a.tipo, a.paso, a.divisor, a.bufer, int{a.normalizado}, int{a.entero}})
            h(static_cast<std::uint64_t>(v));
        h(a.desplazamiento);
    }
    for (int v : {destino.color,
                  int{destino.ventana},
                  destino.muestras_color,
                  destino.profundidad,
                  destino.muestras_profundidad,
                  int{indexado},
                  int{instancias},
                  int{mezcla},
                  mezcla_origen,
                  mezcla_destino,
                  mezcla_origen_alfa,
                  mezcla_destino_alfa,
                  ecuacion,
                  ecuacion_alfa,
                  int{mascara[0]},
                  int{mascara[1]},
                  int{mascara[2]},
                  int{mascara[3]},
                  int{prueba_profundidad},
                  int{escribe_profundidad},
                  funcion_profundidad,
                  int{cull},
                  cara_cull,
                  frente,
                  int{desplazamiento_poligono},
                  int{pinza_profundidad},
                  int{alfa_a_cobertura},
                  int{multimuestreo},
                  int{srgb},
                  recortes})
        h(static_cast<std::uint64_t>(static_cast<unsigned>(v)));
    // The floats go in as fixed point steps of 1/1024: a factor of 1.5 becomes 1536. The step
    // through a signed integer matters for negative offsets, as converting a negative float
    // straight to unsigned is undefined.
    h(static_cast<std::uint64_t>(static_cast<std::int64_t>(desplazamiento_factor * 1024.0f)));
    h(static_cast<std::uint64_t>(static_cast<std::int64_t>(desplazamiento_unidades * 1024.0f)));
    return h.h;
}

std::optional<DibujoDescrito> DibujoDescrito::describir(const ProgramaGL& p, bool indexado, bool instancias,
                                                        bool en_ventana) {
    DibujoDescrito d;
    d.programa = p.fuentes();
    // These refusals come before any description work. The stencil test is refused because no
    // stencil state is recorded, so a repetition could not set it.
    if (!d.programa || glIsEnabled(GL_STENCIL_TEST)) return std::nullopt;
    d.indexado = indexado;
    d.instancias = instancias;
    if (!describir_destino(d.destino, en_ventana) || !describir_programa(p.id(), d)) return std::nullopt;
    describir_atributos(d.atributos);
    describir_estado(d);
    return d;
}

bool DibujoDescrito::enlazar(const ProgramaGL::Fuentes& f) {
    const GLuint p = enlazar_textos(f.vertices, f.fragmentos);
    if (p) glDeleteProgram(p);
    return p != 0;
}

// These values belong to the context and not to a vertex array, so they hold whichever array
// object is bound, and only at locations whose array is off. Location 6 uses the integer call
// because GL keeps the type with the value. Bones of 0 with weights (1, 0, 0, 0) put the full
// weight on bone 0.
void DibujoDescrito::poner_atributos_sueltos() {
    glVertexAttrib3f(1, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(2, 1.0f, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib2f(4, 0.0f, 0.0f);
    glVertexAttrib2f(5, 0.0f, 0.0f);
    glVertexAttribI4ui(6, 0, 0, 0, 0);
    glVertexAttrib4f(7, 1.0f, 0.0f, 0.0f, 0.0f);
}

bool DibujoDescrito::repetir() const {
    if (!programa) return false;
    // Declared before any GL object is made, so each return below frees what exists by then.
    Objetos o;
    o.programa = enlazar_textos(programa->vertices, programa->fragmentos);
    if (!o.programa) {
        error("[render3d] un programa que el hilo principal enlazó no enlaza en un contexto compartido");
        return false;
    }
    glUseProgram(o.programa);
    for (const Muestreo& m : muestreos) {
        // glUniform1i acts on the program in use, hence glUseProgram first. A name that is not
        // found gives location -1, which GL ignores.
        glUniform1i(glGetUniformLocation(o.programa, m.nombre.c_str()), m.unidad);
        if (m.formato) o.texturas.push_back(textura(m));
    }
    int bytes = 0;
    // One zeroed buffer, as large as the largest block, serves all the blocks: sizes 64, 256 and
    // 1024 make a buffer of 1024 bytes, bound at each block's own binding point.
    for (const Bloque& b : bloques) bytes = std::max(bytes, b.bytes);
    if (bytes > 0) {
        glGenBuffers(1, &o.bloque);
        glBindBuffer(GL_UNIFORM_BUFFER, o.bloque);
        const std::vector<unsigned char> ceros(static_cast<std::size_t>(bytes), 0);
        glBufferData(GL_UNIFORM_BUFFER, bytes, ceros.data(), GL_STATIC_DRAW);
    }
    for (const Bloque& b : bloques) {
        const GLuint i = glGetUniformBlockIndex(o.programa, b.nombre.c_str());
        if (i == GL_INVALID_INDEX) continue;
        glUniformBlockBinding(o.programa, i, static_cast<GLuint>(b.enlace));
        glBindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(b.enlace), o.bloque);
    }
    poner_destino(destino, o);
    poner_atributos_sueltos();
    poner_vertices(*this, o);
    poner_estado(*this);
    // One triangle, and one instance where instancing was described, made through the same kind of
    // call as the real draw.
    if (indexado && instancias)
        glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
    else if (indexado)
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    else if (instancias)
        glDrawArraysInstanced(GL_TRIANGLES, 0, 3, 1);
    else
        glDrawArrays(GL_TRIANGLES, 0, 3);
    // Waits until the driver has carried out the draw, so that true is not returned while the work
    // is still queued.
    glFinish();
    return true;
}

}  // namespace motor
