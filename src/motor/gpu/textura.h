// Textura: a 2D texture in GPU memory (OpenGL). Made from an Imagen or from
// raw RGBA8 / RGB8 / R8 bytes, with optional mipmaps, filtering and wrapping;
// parts of it can be rewritten (the glyph atlas does). The live textures and
// the bytes they hold are counted for the performance overlay.
// Main thread only, with the GL context current; shared_ptr owns the texture.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace motor {

struct Imagen;

enum class FormatoPixel : std::uint8_t {
    RGBA8,
    RGB8,
    R8,  // one channel; sampled as white with the channel as alpha
};

enum class FiltroTextura : std::uint8_t { CERCANO, LINEAL };
enum class EnvolturaTextura : std::uint8_t { BORDE, REPETIR, ESPEJO };  // BORDE: clamp to edge

struct OpcionesTextura {
    bool mipmaps = false;
    FiltroTextura filtro = FiltroTextura::LINEAL;
    EnvolturaTextura envoltura = EnvolturaTextura::BORDE;
    // A colour picture stored in sRGB (photos, painted albedo): sampled as
    // linear values. Leave it off for data (normals, roughness) and for the 2D canvas.
    bool srgb = false;
};

class Textura {
public:
    ~Textura();
    Textura(const Textura&) = delete;
    Textura& operator=(const Textura&) = delete;

    static std::shared_ptr<Textura> desde_imagen(const Imagen& im, const OpcionesTextura& op = {});
    // `datos` holds alto rows of ancho pixels, tightly packed; nullptr gives
    // uninitialised texels. Nothing (with a log line) on a bad size or a GL failure.
    static std::shared_ptr<Textura> desde_bytes(int ancho, int alto, FormatoPixel formato, const std::uint8_t* datos,
                                                const OpcionesTextura& op = {});

    // Rewrites a rectangle of texels (same format as the texture). False when out of bounds.
    bool actualizar(int x, int y, int ancho, int alto, const std::uint8_t* datos);
    void regenerar_mipmaps();
    void poner_filtro(FiltroTextura f);
    void poner_envoltura(EnvolturaTextura e);

    unsigned id() const { return _id; }
    int ancho() const { return _ancho; }
    int alto() const { return _alto; }
    FormatoPixel formato() const { return _formato; }
    bool con_mipmaps() const { return _mipmaps; }
    bool srgb() const { return _srgb; }
    FiltroTextura filtro() const { return _filtro; }
    EnvolturaTextura envoltura() const { return _envoltura; }
    std::size_t bytes() const { return _bytes; }
    // Binds to texture unit `unidad`.
    void enlazar(int unidad = 0) const;

    // Live textures and the bytes of GPU memory they hold (mipmaps included).
    static int cuenta_viva();
    static std::int64_t memoria_total();

private:
    Textura() = default;
    void _aplicar_muestreo();

    unsigned _id = 0;
    int _ancho = 0;
    int _alto = 0;
    FormatoPixel _formato = FormatoPixel::RGBA8;
    bool _mipmaps = false;
    bool _srgb = false;
    FiltroTextura _filtro = FiltroTextura::LINEAL;
    EnvolturaTextura _envoltura = EnvolturaTextura::BORDE;
    std::size_t _bytes = 0;
};

using TexturaPtr = std::shared_ptr<Textura>;

}  // namespace motor
