// Fuente: a font as the interface sees it, usable at any whole pixel size.
// Two kinds: FuenteFT (a TTF, OTF or WOFF2 file read by FreeType, with a
// weight for variable fonts and a chain of fall-back fonts for the
// characters it lacks; every weight of one resource shares one open face, so
// a file is read and unpacked once while any of its weights is alive) and FuenteFija (fixed metrics, for layout tests
// without files or GPU). Measuring, cutting and wrapping text (motor/texto.h)
// work on either.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

struct MetricasFuente {
    float ascenso = 0;    // baseline to the top of the tallest letters, pixels (positive)
    float descenso = 0;   // baseline to the bottom of descenders, pixels (positive)
    float alto_linea = 0; // distance between baselines
};

class Fuente : public std::enable_shared_from_this<Fuente> {
public:
    virtual ~Fuente() = default;
    virtual MetricasFuente metricas(int tam) const = 0;
    // Horizontal advance of one character at size `tam`, pixels.
    virtual float avance(char32_t c, int tam) const = 0;
    // Whether some font of the chain draws the character (else a box is drawn).
    virtual bool tiene(char32_t c) const = 0;
    virtual const std::string& nombre() const = 0;
    // Identity of the font and weight, for glyph caches.
    std::uint64_t id() const { return _id; }

protected:
    Fuente();

private:
    std::uint64_t _id;
};

using FuentePtr = std::shared_ptr<const Fuente>;

// Fixed metrics: every character advances avance × tam, ascent 0.8 tam,
// descent 0.2 tam, line height 1.25 tam. A newline advances 0.
class FuenteFija : public Fuente {
public:
    explicit FuenteFija(float avance = 0.5f, std::string nombre = "fija") : _avance(avance), _nombre(std::move(nombre)) {}
    MetricasFuente metricas(int tam) const override { return {0.8f * tam, 0.2f * tam, 1.25f * tam}; }
    float avance(char32_t c, int tam) const override { return c == U'\n' ? 0.0f : _avance * tam; }
    bool tiene(char32_t) const override { return true; }
    const std::string& nombre() const override { return _nombre; }

private:
    float _avance;
    std::string _nombre;
};

// A glyph rasterised for drawing: coverage bytes (one per pixel), and where
// it sits relative to the pen on the baseline.
struct GlifoRaster {
    int ancho = 0, alto = 0;
    int izquierda = 0;  // from the pen to the bitmap's left edge
    int arriba = 0;     // from the baseline up to the bitmap's top edge
    std::vector<std::uint8_t> cobertura;
};

class FuenteFT : public Fuente {
public:
    ~FuenteFT() override;

    // Reads a font resource ("fonts/inter.woff2"). Nothing, with a log line, when
    // the file is missing or not a font. `peso` sets the "wght" axis of a
    // variable font (ignored by fonts without it).
    static std::shared_ptr<FuenteFT> cargar(std::string_view ruta, float peso = 0);
    static std::shared_ptr<FuenteFT> desde_bytes(std::vector<std::uint8_t> bytes, std::string nombre, float peso = 0);
    // The same file at another weight (shares the face and the fall-backs).
    std::shared_ptr<FuenteFT> con_peso(float peso) const;
    // Font files open now: the weights of one file share its face.
    static int caras_vivas();
    // A font resource read and opened at its first use (a fall-back seldom
    // asked); a file that then turns out missing or bad is told once and the
    // font has no characters.
    static std::shared_ptr<FuenteFT> al_usarse(std::string_view ruta);
    bool abierta() const;

    // Fall-backs are tried in the order added for characters this font lacks.
    void agregar_respaldo(std::shared_ptr<const FuenteFT> f);
    const std::vector<std::shared_ptr<const FuenteFT>>& respaldos() const { return _respaldos; }

    MetricasFuente metricas(int tam) const override;
    float avance(char32_t c, int tam) const override;
    bool tiene(char32_t c) const override;
    const std::string& nombre() const override { return _nombre; }

    bool es_variable() const;
    // The weight in use (the axis default when none was set); 0 without the axis.
    float peso() const { return _peso; }
    // Range of the weight axis; {0, 0} without one.
    std::pair<float, float> rango_peso() const;

    // Which font of the chain draws `c` (this one, a fall-back, or nullptr)
    // and its glyph index there.
    const FuenteFT* resolver(char32_t c, unsigned& indice) const;
    // Rasterises glyph `indice` of this font at size `tam`, with an outline
    // of `contorno` pixels (0: the plain glyph). Nothing for an empty glyph.
    bool rasterizar(unsigned indice, int tam, int contorno, GlifoRaster& salida) const;

    struct Cara;  // one open font file, shared by its weights

private:
    struct Impl;
    explicit FuenteFT(std::unique_ptr<Impl> impl);
    static std::shared_ptr<FuenteFT> _con_cara(std::shared_ptr<Cara> c, std::string nombre, float peso);
    void _abrir() const;
    std::unique_ptr<Impl> _impl;
    std::string _nombre;
    float _peso = 0;
    std::vector<std::shared_ptr<const FuenteFT>> _respaldos;
};

// The interface fonts, loaded once: "fonts/inter.woff2" and "fonts/cinzel.woff2"
// each followed by the default wide-coverage font and the symbol font (opened
// at the first character only it has). A font
// that cannot be loaded falls back to the next that can; nullptr only when
// none can.
struct FuentesInterfaz {
    static std::shared_ptr<const FuenteFT> predeterminada();  // Inter at weight 400
    static std::shared_ptr<const FuenteFT> titulos();         // the display serif
    // Inter at a weight (100 to 900), cached per weight.
    static std::shared_ptr<const FuenteFT> inter(float peso);
    // Any font resource at a weight (0: the font's default), followed by the
    // same fall-backs, cached per path and weight; nullptr (logged) when the
    // file is missing or not a font.
    static std::shared_ptr<const FuenteFT> cargar(std::string_view ruta, float peso = 0);
};

}  // namespace motor
