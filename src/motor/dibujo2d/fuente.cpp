/*
 * Opens font files with FreeType and answers questions about them: line metrics, advances, which
 * font of a chain holds a character, and the coverage of a glyph. Several FuenteFT objects can
 * share one Cara, the open face. As a face holds a single weight and size at a time, scaled
 * queries go through Impl::poner_tam first. Metrics, advances and lookups are then cached per font
 * in its Impl. Character lookups go from a font to its fall-backs in order, and FuentesInterfaz
 * builds those chains from resource paths and keeps them for the whole run.
 */
#include "motor/dibujo2d/fuente.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

#include "motor/base/log.h"
#include "motor/plataforma/recurso_lienzo.h"
#include "motor/plataforma/recursos.h"

namespace motor {

namespace {
std::atomic<std::uint64_t> g_siguiente_id{1};

FT_Library biblioteca() {
    // Kept for the whole run: faces may outlive any single owner.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        // A failed start leaves null in the static, so it is logged once and not tried again;
        // desde_bytes then gives no font.
        if (FT_Init_FreeType(&l) != 0) {
            error("[fuente] no se pudo iniciar FreeType");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

constexpr FT_ULong TAG_WGHT = FT_MAKE_TAG('w', 'g', 'h', 't');
}  // namespace

Fuente::Fuente() : _id(g_siguiente_id.fetch_add(1)) {}

// One FreeType face per font file, shared by every weight of it: a WOFF2 file
// is unpacked once. The face holds the last weight and size set on it; each
// font sets its own before asking.
namespace {
std::atomic<int> g_caras_vivas{0};
}  // namespace

struct FuenteFT::Cara {
    // FreeType reads from this buffer for as long as the face is open and makes no copy. The
    // destructor closes the face in its body, before the members go, so the bytes outlive it.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    FT_Face cara = nullptr;
    // Callers of poner_tam pass positive sizes only, so -1 matches none and forces the size to be
    // set.
    int tam = -1;
    // This is the address of an Impl, used for comparison only and never followed.
    const void* peso_de = nullptr;  // the font whose weight is set now
    Cara() { g_caras_vivas.fetch_add(1); }
    ~Cara() {
        if (cara) FT_Done_Face(cara);
        g_caras_vivas.fetch_sub(1);
    }
};

namespace {
// The faces of font resources by path, while some font uses them.
struct CarasPorRuta {
    std::mutex m;
    // Weak pointers let a face close with its last font; the dead entry stays until cargar asks
    // for that path again. std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::weak_ptr<FuenteFT::Cara>, std::less<>> caras;
};
CarasPorRuta& caras_por_ruta() {
    static CarasPorRuta c;
    return c;
}
}  // namespace

struct FuenteFT::Impl {
    std::shared_ptr<Cara> compartida;
    // A copy of the handle in compartida, which owns it; null until the font is opened, or for
    // good if opening fails.
    FT_Face cara = nullptr;
    std::string por_abrir;  // a font opened at its first use: its resource, until then
    float eje_min = 0, eje_max = 0, eje_defecto = 0;
    bool variable = false;
    std::vector<FT_Fixed> coordenadas;  // this font's design coordinates (variable fonts)
    mutable std::unordered_map<std::uint64_t, float> avances;   // (tam << 32 | c)
    mutable std::unordered_map<int, MetricasFuente> metricas;
    // A null font records a miss. The plain pointers lead to this font or to one held through its
    // fall-backs, so they last as long as this font does.
    mutable std::unordered_map<char32_t, std::pair<const FuenteFT*, unsigned>> resueltos;

    // Puts this font's weight on the shared face (the size is set again after a change).
    void poner_peso() const {
        Cara& c = *compartida;
        if (c.peso_de == this) return;
        c.peso_de = this;
        c.tam = -1;
        if (!coordenadas.empty())
            FT_Set_Var_Design_Coordinates(cara, static_cast<FT_UInt>(coordenadas.size()),
                                          const_cast<FT_Fixed*>(coordenadas.data()));
    }
    // The weight goes first because poner_peso resets c.tam. When two weights of one file take
    // turns at size 16, each turn sets 16 again, although the number asked for has not changed.
    bool poner_tam(int tam) const {
        if (!cara) return false;
        poner_peso();
        Cara& c = *compartida;
        if (tam == c.tam) return true;
        if (FT_Set_Pixel_Sizes(cara, 0, static_cast<FT_UInt>(tam)) != 0) return false;
        c.tam = tam;
        return true;
    }
    ~Impl() {
        // A later Impl could be allocated at this same address, and poner_peso would then take its
        // weight as already set.
        if (compartida && compartida->peso_de == this) compartida->peso_de = nullptr;
    }
};

FuenteFT::FuenteFT(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
FuenteFT::~FuenteFT() = default;

std::shared_ptr<FuenteFT> FuenteFT::cargar(std::string_view ruta, float peso) {
    CarasPorRuta& cp = caras_por_ruta();
    {
        std::lock_guard<std::mutex> g(cp.m);
        if (auto it = cp.caras.find(ruta); it != cp.caras.end()) {
            // Another weight of this file is alive, so its face is reused and nothing is read.
            if (std::shared_ptr<Cara> c = it->second.lock()) return _con_cara(std::move(c), std::string(ruta), peso);
            cp.caras.erase(it);
        }
    }
    // The lock is not held while the file is read and unpacked; it is taken again only to record
    // the face.
    auto b = leer_recurso_lienzo(ruta, "fuente");
    if (!b) return nullptr;
    auto f = desde_bytes(std::move(*b), std::string(ruta), peso);
    if (f) {
        std::lock_guard<std::mutex> g(cp.m);
        cp.caras[std::string(ruta)] = f->_impl->compartida;
    }
    return f;
}

std::shared_ptr<FuenteFT> FuenteFT::desde_bytes(std::vector<std::uint8_t> bytes, std::string nombre, float peso) {
    FT_Library lib = biblioteca();
    if (!lib) return nullptr;
    auto c = std::make_shared<Cara>();
    c->bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    FT_Error e = FT_New_Memory_Face(lib, c->bytes->data(), static_cast<FT_Long>(c->bytes->size()), 0, &c->cara);
    if (e != 0 || !c->cara) {
        // Keeps the destructor of Cara from closing a face that was never opened.
        c->cara = nullptr;
        avisar(fmt("[fuente] %s no es una fuente que se pueda leer (error %d)", nombre.c_str(), e));
        return nullptr;
    }
    if (!FT_IS_SCALABLE(c->cara)) {
        avisar(fmt("[fuente] %s no es escalable", nombre.c_str()));
        return nullptr;
    }
    // resolver hands Unicode code points to FT_Get_Char_Index, which looks them up in the selected
    // character map.
    FT_Select_Charmap(c->cara, FT_ENCODING_UNICODE);
    return _con_cara(std::move(c), std::move(nombre), peso);
}

std::shared_ptr<FuenteFT> FuenteFT::_con_cara(std::shared_ptr<Cara> c, std::string nombre, float peso) {
    auto impl = std::make_unique<Impl>();
    // The handle is copied before the next line empties c.
    impl->cara = c->cara;
    impl->compartida = std::move(c);
    // std::make_shared could not reach the private constructor.
    std::shared_ptr<FuenteFT> f(new FuenteFT(std::move(impl)));
    f->_nombre = std::move(nombre);
    Impl& im = *f->_impl;
    FT_MM_Var* mm = nullptr;
    if (FT_HAS_MULTIPLE_MASTERS(im.cara) && FT_Get_MM_Var(im.cara, &mm) == 0) {
        for (FT_UInt i = 0; i < mm->num_axis; ++i) {
            if (mm->axis[i].tag == TAG_WGHT) {
                im.variable = true;
                // Axis values are 16.16 fixed point: a weight of 400 is stored as 26214400.
                im.eje_min = mm->axis[i].minimum / 65536.0f;
                im.eje_max = mm->axis[i].maximum / 65536.0f;
                im.eje_defecto = mm->axis[i].def / 65536.0f;
            }
        }
        if (im.variable) {
            std::vector<FT_Fixed> coords(mm->num_axis);
            for (FT_UInt i = 0; i < mm->num_axis; ++i) coords[i] = mm->axis[i].def;
            // Zero or less asks for the axis default. On an axis from 100 to 900, a weight of 950
            // becomes 900. The other axes stay at their defaults.
            float p = peso > 0 ? std::clamp(peso, im.eje_min, im.eje_max) : im.eje_defecto;
            for (FT_UInt i = 0; i < mm->num_axis; ++i)
                if (mm->axis[i].tag == TAG_WGHT) coords[i] = static_cast<FT_Fixed>(std::lround(p * 65536.0f));
            // Tried once here, so a weight the face refuses is told now and not at every use.
            im.compartida->peso_de = &im;
            im.compartida->tam = -1;
            if (FT_Set_Var_Design_Coordinates(im.cara, mm->num_axis, coords.data()) == 0) {
                f->_peso = p;
                im.coordenadas = std::move(coords);
            } else {
                avisar(fmt("[fuente] %s: no se pudo poner el peso %.0f", f->_nombre.c_str(), p));
                // The axis defaults stand in, put back on the face at each use.
                for (FT_UInt i = 0; i < mm->num_axis; ++i) im.coordenadas.push_back(mm->axis[i].def);
                // Nothing of this font is on the face, so the next poner_peso must apply the
                // defaults instead of returning early.
                im.compartida->peso_de = nullptr;
            }
        }
        FT_Done_MM_Var(biblioteca(), mm);
    }
    return f;
}

// Gives a new font with its own id and caches on the same face. The fall-back list is copied, so
// one added later to either font does not reach the other.
std::shared_ptr<FuenteFT> FuenteFT::con_peso(float peso) const {
    auto f = _con_cara(_impl->compartida, _nombre, peso);
    if (f) f->_respaldos = _respaldos;
    return f;
}

int FuenteFT::caras_vivas() { return g_caras_vivas.load(); }

std::shared_ptr<FuenteFT> FuenteFT::al_usarse(std::string_view ruta) {
    auto impl = std::make_unique<Impl>();
    impl->por_abrir = std::string(ruta);
    std::shared_ptr<FuenteFT> f(new FuenteFT(std::move(impl)));
    f->_nombre = std::string(ruta);
    return f;
}

// False before the first use, and also after an opening that failed.
bool FuenteFT::abierta() const { return _impl->por_abrir.empty() && _impl->cara; }

void FuenteFT::_abrir() const {
    if (_impl->por_abrir.empty()) return;
    // The path is taken out before loading, so a file that fails is not tried again at every
    // query.
    const std::string ruta = std::move(_impl->por_abrir);
    _impl->por_abrir.clear();
    std::shared_ptr<FuenteFT> f = cargar(ruta, 0);
    if (!f) return;  // told by cargar; this font has no characters from now on
    Impl& de = *f->_impl;
    // The temporary font shares its face here and dies on return. Its Impl then clears peso_de, so
    // this one puts its own weight on the face at its next use.
    _impl->compartida = de.compartida;
    _impl->cara = de.cara;
    _impl->variable = de.variable;
    _impl->eje_min = de.eje_min;
    _impl->eje_max = de.eje_max;
    _impl->eje_defecto = de.eje_defecto;
    _impl->coordenadas = de.coordenadas;
    const_cast<FuenteFT*>(this)->_peso = f->_peso;
}

void FuenteFT::agregar_respaldo(std::shared_ptr<const FuenteFT> f) {
    // A font that was its own fall-back would make resolver call itself without end for a missing
    // character.
    if (!f || f.get() == this) return;
    _respaldos.push_back(std::move(f));
    // Both caches may hold answers for characters that only the new fall-back has: misses here,
    // and widths of the missing-glyph box in avances. Metrics come from this font alone and stay.
    _impl->resueltos.clear();
    _impl->avances.clear();
}

bool FuenteFT::es_variable() const {
    _abrir();
    return _impl->variable;
}

std::pair<float, float> FuenteFT::rango_peso() const {
    _abrir();
    if (!_impl->variable) return {0.0f, 0.0f};
    return {_impl->eje_min, _impl->eje_max};
}

MetricasFuente FuenteFT::metricas(int tam) const {
    if (tam <= 0) return {};
    _abrir();
    auto it = _impl->metricas.find(tam);
    if (it != _impl->metricas.end()) return it->second;
    MetricasFuente m;
    if (_impl->poner_tam(tam)) {
        const FT_Size_Metrics& sm = _impl->cara->size->metrics;
        // FreeType gives these in 64ths of a pixel, with the descender negative below the
        // baseline: -256 becomes a descenso of 4. If the size could not be set, the zeros are
        // cached as well.
        m.ascenso = sm.ascender / 64.0f;
        m.descenso = -sm.descender / 64.0f;
        m.alto_linea = sm.height / 64.0f;
    }
    _impl->metricas.emplace(tam, m);
    return m;
}

// Searches depth first: this font, then each fall-back together with its own fall-backs. Index 0
// is FreeType's answer for a missing character. A font made by al_usarse is opened only when a
// lookup gets as far as it, so a character found earlier never loads it.
const FuenteFT* FuenteFT::resolver(char32_t c, unsigned& indice) const {
    auto it = _impl->resueltos.find(c);
    if (it != _impl->resueltos.end()) {
        indice = it->second.second;
        return it->second.first;
    }
    const FuenteFT* quien = nullptr;
    _abrir();
    unsigned idx = _impl->cara ? FT_Get_Char_Index(_impl->cara, c) : 0;
    if (idx) quien = this;
    for (std::size_t i = 0; !quien && i < _respaldos.size(); ++i) {
        unsigned j = 0;
        if (const FuenteFT* r = _respaldos[i]->resolver(c, j)) {
            quien = r;
            idx = j;
        }
    }
    _impl->resueltos.emplace(c, std::make_pair(quien, idx));
    indice = idx;
    return quien;
}

bool FuenteFT::tiene(char32_t c) const {
    unsigned i = 0;
    return resolver(c, i) != nullptr;
}

float FuenteFT::avance(char32_t c, int tam) const {
    if (tam <= 0 || c == U'\n') return 0.0f;
    // Size in the high half, character in the low half: 'A' (65) at size 16 gives 16 * 2^32 + 65 =
    // 68719476801.
    const std::uint64_t k = (static_cast<std::uint64_t>(tam) << 32) | c;
    auto it = _impl->avances.find(k);
    if (it != _impl->avances.end()) return it->second;
    unsigned idx = 0;
    const FuenteFT* f = resolver(c, idx);
    if (!f) f = this;  // .notdef of this font
    f->_abrir();
    float a = 0;
    FT_Fixed adv = 0;
    // The size is set on the face of the font that has the glyph, which may be a fall-back. The
    // unhinted advance is 16.16 fixed point and keeps its fraction: 557056 is 8.5 pixels.
    if (f->_impl->poner_tam(tam) && FT_Get_Advance(f->_impl->cara, idx, FT_LOAD_NO_HINTING, &adv) == 0)
        a = adv / 65536.0f;
    _impl->avances.emplace(k, a);
    return a;
}

bool FuenteFT::rasterizar(unsigned indice, int tam, int contorno, GlifoRaster& s) const {
    s = GlifoRaster{};
    _abrir();
    if (tam <= 0 || !_impl->poner_tam(tam)) return false;
    FT_Face cara = _impl->cara;
    // Bitmaps embedded in the file are ignored, so an outline is there to be stroked.
    if (FT_Load_Glyph(cara, indice, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_Bitmap* bm = nullptr;
    FT_Glyph glifo = nullptr;
    if (contorno > 0 && cara->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (FT_Get_Glyph(cara->glyph, &glifo) != 0) return false;
        FT_Stroker trazo = nullptr;
        if (FT_Stroker_New(biblioteca(), &trazo) == 0) {
            // The stroker's radius is in 64ths of a pixel, so an outline of 2 pixels is 128.
            FT_Stroker_Set(trazo, contorno * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // Keeps only the outer border, which gives the whole letter grown by the radius and
            // not a hollow ring. The plain glyph has to be drawn over it.
            FT_Glyph_StrokeBorder(&glifo, trazo, 0, 1);
            FT_Stroker_Done(trazo);
        }
        if (FT_Glyph_To_Bitmap(&glifo, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
            FT_Done_Glyph(glifo);
            return false;
        }
        auto* bg = reinterpret_cast<FT_BitmapGlyph>(glifo);
        bm = &bg->bitmap;
        s.izquierda = bg->left;
        s.arriba = bg->top;
    } else {
        if (FT_Render_Glyph(cara->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
        // This bitmap belongs to the face and is overwritten by the next glyph loaded, which is
        // why the coverage is copied out below.
        bm = &cara->glyph->bitmap;
        s.izquierda = cara->glyph->bitmap_left;
        s.arriba = cara->glyph->bitmap_top;
    }
    bool ok = bm->width > 0 && bm->rows > 0 &&
              (bm->pixel_mode == FT_PIXEL_MODE_GRAY || bm->pixel_mode == FT_PIXEL_MODE_MONO);
    if (ok) {
        s.ancho = static_cast<int>(bm->width);
        s.alto = static_cast<int>(bm->rows);
        s.cobertura.resize(static_cast<std::size_t>(s.ancho) * s.alto);
        for (int y = 0; y < s.alto; ++y) {
            const unsigned char* fila = bm->buffer + static_cast<std::ptrdiff_t>(y) * bm->pitch;
            for (int x = 0; x < s.ancho; ++x) {
                // One-bit rows hold the leftmost pixel in the highest bit: x = 10 is byte 1,
                // shifted right by 5. A set bit becomes 255.
                s.cobertura[static_cast<std::size_t>(y) * s.ancho + x] =
                    bm->pixel_mode == FT_PIXEL_MODE_GRAY ? fila[x] : ((fila[x >> 3] >> (7 - (x & 7))) & 1) * 255;
            }
        }
    }
    // Freed only now, because in the outline case bm points inside this glyph.
    if (glifo) FT_Done_Glyph(glifo);
    return ok;
}

// ------------------------------------------------------------ interface fonts

namespace {

constexpr std::string_view RUTA_SIMBOLOS = "fonts/simbolos.woff2";

// The default wide-coverage font and the symbol font, loaded once.
const std::shared_ptr<const FuenteFT>& respaldo_general() {
    // A failed load stays null for the whole run; agregar_respaldo ignores null, so the chains
    // simply go without it.
    static std::shared_ptr<const FuenteFT> f = FuenteFT::cargar("fonts/predeterminada.woff2");
    return f;
}
// The symbol font is large and only asked for the few characters the
// others lack: it is opened at its first such character.
const std::shared_ptr<const FuenteFT>& respaldo_simbolos() {
    static std::shared_ptr<const FuenteFT> f = Recursos::global().existe(RUTA_SIMBOLOS)
                                                   ? FuenteFT::al_usarse(RUTA_SIMBOLOS)
                                                   : FuenteFT::cargar(RUTA_SIMBOLOS);
    return f;
}

std::shared_ptr<FuenteFT> cargar_con_respaldos(std::string_view ruta, float peso) {
    const auto& general = respaldo_general();
    const auto& simbolos = respaldo_simbolos();
    std::shared_ptr<FuenteFT> f = FuenteFT::cargar(ruta, peso);
    if (!f) {
        // The default font stands in for the missing one.
        auto b = leer_recurso_lienzo("fonts/predeterminada.woff2", "fuente");
        if (b) f = FuenteFT::desde_bytes(std::move(*b), "fonts/predeterminada.woff2");
        if (!f) return simbolos ? std::const_pointer_cast<FuenteFT>(simbolos) : nullptr;
        // The general fall-back is not added, as this font already comes from the same file.
        f->agregar_respaldo(simbolos);
        return f;
    }
    f->agregar_respaldo(general);
    f->agregar_respaldo(simbolos);
    return f;
}

}  // namespace

std::shared_ptr<const FuenteFT> FuentesInterfaz::inter(float peso) {
    static std::map<int, std::shared_ptr<const FuenteFT>> por_peso;
    // Whole weights bound the cache: 449.6 and 450 share one entry, and 950 is served as 900.
    int p = static_cast<int>(std::lround(std::clamp(peso, 100.0f, 900.0f)));
    auto it = por_peso.find(p);
    if (it != por_peso.end()) return it->second;
    auto f = cargar_con_respaldos("fonts/inter.woff2", static_cast<float>(p));
    por_peso.emplace(p, f);
    return f;
}

std::shared_ptr<const FuenteFT> FuentesInterfaz::predeterminada() { return inter(400); }

std::shared_ptr<const FuenteFT> FuentesInterfaz::cargar(std::string_view ruta, float peso) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<const FuenteFT>> cache;
    const int p = peso > 0 ? static_cast<int>(std::lround(peso)) : 0;
    std::pair<std::string, int> clave{std::string(ruta), p};
    auto it = cache.find(clave);
    if (it != cache.end()) return it->second;
    std::shared_ptr<FuenteFT> f = FuenteFT::cargar(clave.first, static_cast<float>(p));
    if (f) {
        f->agregar_respaldo(respaldo_general());
        f->agregar_respaldo(respaldo_simbolos());
    }
    // A null result is cached too, so a missing file is read and logged once per path and weight.
    // No other font stands in for it here.
    cache.emplace(std::move(clave), f);
    return f;
}

std::shared_ptr<const FuenteFT> FuentesInterfaz::titulos() {
    static std::shared_ptr<const FuenteFT> f = cargar_con_respaldos("fonts/cinzel.woff2", 0);
    return f;
}

}  // namespace motor
