/*
 * Uploads rows of pixels into OpenGL 2D textures and keeps two program-wide totals, textures alive
 * and bytes held. Both factories end in desde_bytes, which may halve the picture, uploads it, sets
 * the sampling and adds to the totals; the destructor takes the same amount off again. The later
 * changes to texels, mipmaps or sampling bind the texture on whichever unit is active and leave it
 * bound there, so code that counts on an earlier binding must bind again.
 */
#include "motor/gpu/textura.h"

#include "motor/gpu/programa_gl.h"

#include <epoxy/gl.h>

#include <atomic>
#include <vector>

#include "motor/gpu/texturas_a_mitad.h"

#include "motor/plataforma/imagen.h"
#include "motor/base/log.h"

namespace motor {
namespace {
std::atomic<int> g_vivas{0};
std::atomic<std::int64_t> g_memoria{0};
// Read only when a texture is created; changing it leaves existing textures at their size.
bool g_mitad = false;

// Each pixel of the half-size picture is the mean of a 2 × 2 block (the last
// row or column of an odd side is dropped).
std::vector<std::uint8_t> a_mitad(const std::uint8_t* datos, int ancho, int alto, int bpp) {
    // Integer halves: 5 × 4 becomes 2 × 2, and the fifth column is never read.
    const int w = ancho / 2, h = alto / 2;
    std::vector<std::uint8_t> r(static_cast<std::size_t>(w) * h * bpp);
    const std::size_t fila = static_cast<std::size_t>(ancho) * bpp;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* a = datos + static_cast<std::size_t>(2 * y) * fila;
        // The row below a. It stays inside the data because y < alto / 2, so 2y + 1 is at most
        // alto - 1.
        const std::uint8_t* b = a + fila;
        std::uint8_t* o = r.data() + static_cast<std::size_t>(y) * w * bpp;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < bpp; ++c) {
                const std::size_t i = static_cast<std::size_t>(2 * x) * bpp + c;
                // The sum is done in int, so four bytes cannot overflow. Adding 2 rounds to
                // nearest: 10, 11, 11, 11 give 45 / 4 = 11, where plain division would give 10.
                o[x * bpp + c] = static_cast<std::uint8_t>((a[i] + a[i + bpp] + b[i] + b[i + bpp] + 2) / 4);
            }
    }
    return r;
}

// Must agree with formato_gl: row strides and the byte totals are worked out from this number.
int bytes_por_pixel(FormatoPixel f) {
    switch (f) {
        case FormatoPixel::RGBA8: return 4;
        case FormatoPixel::RGB8: return 3;
        case FormatoPixel::R8: return 1;
    }
    return 4;
}

// A value outside the enum leaves both outputs untouched, which is why callers preset them to
// RGBA.
void formato_gl(FormatoPixel f, GLint& interno, GLenum& formato) {
    switch (f) {
        case FormatoPixel::RGBA8: interno = GL_RGBA8; formato = GL_RGBA; return;
        case FormatoPixel::RGB8: interno = GL_RGB8; formato = GL_RGB; return;
        case FormatoPixel::R8: interno = GL_R8; formato = GL_RED; return;
    }
}

GLint envoltura_gl(EnvolturaTextura e) {
    switch (e) {
        case EnvolturaTextura::BORDE: return GL_CLAMP_TO_EDGE;
        case EnvolturaTextura::REPETIR: return GL_REPEAT;
        case EnvolturaTextura::ESPEJO: return GL_MIRRORED_REPEAT;
    }
    return GL_CLAMP_TO_EDGE;
}
}  // namespace

std::shared_ptr<Textura> Textura::desde_imagen(const Imagen& im, const OpcionesTextura& op) {
    // desde_bytes gets a bare pointer and cannot check its length, so a short buffer has to be
    // stopped here or GL would read past its end.
    if (im.vacia() || im.pixeles.size() != static_cast<std::size_t>(im.ancho) * im.alto * 4) {
        avisar("[textura] imagen vacía o incompleta");
        return nullptr;
    }
    return desde_bytes(im.ancho, im.alto, FormatoPixel::RGBA8, im.pixeles.data(), op);
}

std::shared_ptr<Textura> Textura::desde_bytes(int ancho, int alto, FormatoPixel formato, const std::uint8_t* datos,
                                              const OpcionesTextura& op) {
    // Returns without a log line; Texturas tells this case from a real failure by asking
    // hay_contexto_gl() itself.
    if (!hay_contexto_gl()) return nullptr;  // nothing to upload to yet; the caller may ask again
    GLint lado_max = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &lado_max);
    if (ancho <= 0 || alto <= 0 || ancho > lado_max || alto > lado_max) {
        avisar(fmt("[textura] tamaño no válido: %dx%d (máximo %d)", ancho, alto, lado_max));
        return nullptr;
    }
    std::vector<std::uint8_t> mitad;
    if (g_mitad && op.mipmaps && datos && ancho >= MITAD_DESDE && alto >= MITAD_DESDE) {
        // mitad owns the smaller picture and must live until glTexImage2D has read it, since datos
        // now points into it.
        mitad = a_mitad(datos, ancho, alto, bytes_por_pixel(formato));
        datos = mitad.data();
        // From here on the halved size is the texture's size: ancho(), alto() and the rectangles
        // given to actualizar() are in these texels.
        ancho /= 2;
        alto /= 2;
    }
    std::shared_ptr<Textura> t(new Textura());
    t->_ancho = ancho;
    t->_alto = alto;
    t->_formato = formato;
    t->_mipmaps = op.mipmaps;
    t->_filtro = op.filtro;
    t->_envoltura = op.envoltura;
    // Clears errors left by earlier GL calls, so that the check after the upload reports only this
    // texture's own.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &t->_id);
    glBindTexture(GL_TEXTURE_2D, t->_id);
    GLint interno = GL_RGBA8;
    GLenum fmt_gl = GL_RGBA;
    formato_gl(formato, interno, fmt_gl);
    // R8 has no sRGB form here: asking for it keeps GL_R8, and srgb() then answers false.
    if (op.srgb && formato == FormatoPixel::RGBA8) interno = GL_SRGB8_ALPHA8;
    else if (op.srgb && formato == FormatoPixel::RGB8) interno = GL_SRGB8;
    t->_srgb = interno == GL_SRGB8_ALPHA8 || interno == GL_SRGB8;
    GLint alin = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alin);
    // Rows are tightly packed. With an alignment of 4, an RGB8 row of 3 pixels (9 bytes) would be
    // read as 12 and the picture would slant. The previous value is put back for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, interno, ancho, alto, 0, fmt_gl, GL_UNSIGNED_BYTE, datos);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alin);
    if (formato == FormatoPixel::R8) {
        // Shaders read (1, 1, 1, red), so a one-channel mask can be tinted like any white picture
        // with alpha.
        const GLint swz[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swz[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swz[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swz[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swz[3]);
    }
    if (op.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    t->_aplicar_muestreo();
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        avisar(fmt("[textura] fallo de GL 0x%x al crear %dx%d", err, ancho, alto));
        return nullptr;  // the destructor frees the name
    }
    std::size_t b = static_cast<std::size_t>(ancho) * alto * bytes_por_pixel(formato);
    // Each mipmap level has a quarter of the texels of the one before, and the series adds up to
    // 4/3: 256 × 256 RGBA8 goes from 262144 to 349525 bytes.
    if (op.mipmaps) b = b * 4 / 3;
    // Set only once the upload has succeeded. A texture dropped earlier still has 0 here, and the
    // destructor then leaves the totals alone.
    t->_bytes = b;
    g_vivas.fetch_add(1);
    g_memoria.fetch_add(static_cast<std::int64_t>(b));
    return t;
}

void poner_texturas_a_mitad(bool si) { g_mitad = si; }
bool texturas_a_mitad() { return g_mitad; }

Textura::~Textura() {
    if (_id && hay_contexto_gl()) glDeleteTextures(1, &_id);
    if (_bytes) {
        g_vivas.fetch_sub(1);
        g_memoria.fetch_sub(static_cast<std::int64_t>(_bytes));
    }
}

// Writes level 0 only. With mipmaps the smaller levels keep the old picture until
// regenerar_mipmaps(), so several rewrites can share one rebuild.
bool Textura::actualizar(int x, int y, int ancho, int alto, const std::uint8_t* datos) {
    // The rectangle must fit whole, nothing is clipped: in a texture 256 wide, x = 200 takes a
    // width of 56 but not 57.
    if (!datos || x < 0 || y < 0 || ancho <= 0 || alto <= 0 || x + ancho > _ancho || y + alto > _alto) return false;
    glBindTexture(GL_TEXTURE_2D, _id);
    GLint interno = GL_RGBA8;
    GLenum fmt_gl = GL_RGBA;
    formato_gl(_formato, interno, fmt_gl);
    GLint alin = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alin);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, ancho, alto, fmt_gl, GL_UNSIGNED_BYTE, datos);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alin);
    return true;
}

void Textura::regenerar_mipmaps() {
    if (!_mipmaps) return;
    glBindTexture(GL_TEXTURE_2D, _id);
    glGenerateMipmap(GL_TEXTURE_2D);
}

void Textura::poner_filtro(FiltroTextura f) {
    _filtro = f;
    glBindTexture(GL_TEXTURE_2D, _id);
    _aplicar_muestreo();
}

void Textura::poner_envoltura(EnvolturaTextura e) {
    _envoltura = e;
    glBindTexture(GL_TEXTURE_2D, _id);
    _aplicar_muestreo();
}

// Works on the texture bound at the moment, so callers bind theirs first.
void Textura::_aplicar_muestreo() {
    const bool lineal = _filtro == FiltroTextura::LINEAL;
    // A mipmap filter on a texture without its smaller levels makes it incomplete in GL and it
    // would not sample properly, so the choice depends on _mipmaps.
    GLint min = lineal ? (_mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : (_mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, lineal ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, envoltura_gl(_envoltura));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, envoltura_gl(_envoltura));
}

void Textura::enlazar(int unidad) const {
    // The unit stays active afterwards, and later binds land on it.
    glActiveTexture(GL_TEXTURE0 + unidad);
    glBindTexture(GL_TEXTURE_2D, _id);
}

int Textura::cuenta_viva() { return g_vivas.load(); }
std::int64_t Textura::memoria_total() { return g_memoria.load(); }

}  // namespace motor
