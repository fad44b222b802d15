// Lienzo: the 2D drawing interface of every screen. Drawing calls (shapes,
// style boxes, textures, text, shader rectangles) turn into a ListaDibujo:
// triangles in canvas pixels (top-left origin) grouped by texture and
// shader, plus runs of glyphs that are looked up in the glyph atlas when the
// list is drawn. Building a list needs no GPU; Renderizador2D draws lists.
// A layer (motor/capa.h) keeps its list until it is asked to redraw.
//
// LienzoGrabador is the same canvas that also records each call (kind,
// rectangle, colour, text) so tests check layout without a GPU.
#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/base/color.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/base/rect.h"

namespace motor {

class Textura;
class ProgramaGL;
class FuenteFT;
using TexturaPtr = std::shared_ptr<Textura>;

struct Vertice2D {
    glm::vec2 pos;
    glm::vec2 uv;     // (-1, -1): no texture, the colour alone
    glm::vec4 color;  // channels above 1 brighten a texture (not clamped)
};

// Corners: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
// Sides: 0 left, 1 top, 2 right, 3 bottom.
struct EstiloCaja {
    Color fondo{0, 0, 0, 0};
    float radio[4] = {0, 0, 0, 0};
    float borde[4] = {0, 0, 0, 0};
    Color color_borde{0, 0, 0, 0};
    float margen[4] = {0, 0, 0, 0};  // content margins
    Color color_sombra{0, 0, 0, 0};
    float tam_sombra = 0;             // blur size of the drop shadow, pixels
    glm::vec2 desplazamiento_sombra{0, 0};
    bool dibujar_fondo = true;
    int segmentos_esquina = 0;        // 0: chosen by the radius

    EstiloCaja& poner_radio(float r) { radio[0] = radio[1] = radio[2] = radio[3] = r; return *this; }
    EstiloCaja& poner_borde(float w) { borde[0] = borde[1] = borde[2] = borde[3] = w; return *this; }
    EstiloCaja& poner_margen(float h, float v) { margen[0] = margen[2] = h; margen[1] = margen[3] = v; return *this; }
    // The rectangle inside the content margins.
    Rect contenido(const Rect& r) const {
        return {r.x + margen[0], r.y + margen[1], r.ancho - margen[0] - margen[2], r.alto - margen[1] - margen[3]};
    }
};

// Uniform values of a shader rectangle, by name (floats, vec2 … vec4).
struct UniformeLienzo {
    std::string nombre;
    int n = 1;  // components
    float v[4] = {0, 0, 0, 0};
};
class UniformesLienzo {
public:
    UniformesLienzo& poner(std::string_view nombre, float x);
    UniformesLienzo& poner(std::string_view nombre, glm::vec2 v);
    UniformesLienzo& poner(std::string_view nombre, glm::vec4 v);
    const std::vector<UniformeLienzo>& lista() const { return _lista; }

private:
    UniformeLienzo& _buscar(std::string_view nombre);
    std::vector<UniformeLienzo> _lista;
};

enum class Alineacion : std::uint8_t { IZQUIERDA, CENTRO, DERECHA };

struct EstiloTexto {
    Color color{1, 1, 1, 1};
    float ancho_max = -1;             // > 0: glyphs past this width are not drawn
    Alineacion alineacion = Alineacion::IZQUIERDA;  // around the x of the position
    int contorno = 0;                 // outline width in pixels (0: none)
    Color color_contorno{0, 0, 0, 1};
    Color color_sombra{0, 0, 0, 0};   // alpha 0: no shadow
    glm::vec2 desplazamiento_sombra{1, 2};
};

// One glyph of a text run, resolved to the font that draws it.
struct GlifoLista {
    const FuenteFT* fuente = nullptr;
    unsigned indice = 0;
    glm::vec2 pluma;  // pen position on the baseline, canvas pixels
    glm::vec4 color;
    int tam = 0;
    int contorno = 0;
};

struct ComandoLista {
    enum class Tipo : std::uint8_t { TRIANGULOS, GLIFOS, SOMBREADOR };
    Tipo tipo = Tipo::TRIANGULOS;
    TexturaPtr textura;                      // TRIANGULOS / SOMBREADOR (may be null)
    std::shared_ptr<ProgramaGL> programa;    // SOMBREADOR
    std::vector<UniformeLienzo> uniformes;   // SOMBREADOR
    std::uint32_t v0 = 0, nv = 0;            // vertex range
    std::uint32_t i0 = 0, ni = 0;            // index range (indices relative to v0)
    std::uint32_t g0 = 0, ng = 0;            // glyph range
    bool con_recorte = false;
    Rect recorte;                            // canvas pixels, before the layer's transform
    glm::mat3 transformacion{1.0f};          // GLIFOS: the canvas transform when drawn
};

struct ListaDibujo {
    std::vector<Vertice2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<GlifoLista> glifos;
    std::vector<ComandoLista> comandos;
    std::vector<std::shared_ptr<const Fuente>> fuentes;  // kept alive while listed

    void limpiar();
    bool vacia() const { return comandos.empty(); }
};

// What the recording canvas keeps of each call.
enum class TipoLlamada : std::uint8_t {
    RECT, RECT_BORDE, DEGRADADO, CAJA, LINEA, POLILINEA, ARCO, DISCO, ABANICO, POLIGONO, TRIANGULOS,
    TEXTURA, NUEVE, SOMBREADOR, TEXTO,
};
const char* nombre_llamada(TipoLlamada t);

struct LlamadaLienzo {
    TipoLlamada tipo;
    Rect rect;        // bounds of what was drawn (texts: from the line top, measured width)
    Color color;
    std::string texto;
    int tam = 0;      // text size
    float ancho = 0;  // line width
};

class Lienzo {
public:
    Lienzo() = default;
    virtual ~Lienzo() = default;
    Lienzo(const Lienzo&) = delete;
    Lienzo& operator=(const Lienzo&) = delete;

    // Size of the canvas (the screen for a layer).
    glm::vec2 tam() const { return _tam; }
    void poner_tam(glm::vec2 t) { _tam = t; }

    // Starts over: drops every call drawn so far.
    virtual void limpiar();
    const ListaDibujo& lista() const { return _lista; }
    ListaDibujo& lista() { return _lista; }

    // Transform applied to everything drawn after it (canvas pixels to canvas pixels).
    void poner_transformacion(const glm::mat3& m) { _transf = m; _identidad = false; }
    void poner_transformacion(glm::vec2 desplazamiento, float rotacion = 0, glm::vec2 escala = {1, 1});
    void quitar_transformacion() { _transf = glm::mat3(1.0f); _identidad = true; }
    const glm::mat3& transformacion() const { return _transf; }

    // Clipping to a rectangle (canvas pixels; the canvas transform does not
    // apply to it), nested by intersection; quitar_recorte() goes back to the
    // previous one.
    void recortar(const Rect& r);
    void quitar_recorte();

    // ---- shapes
    void rect(const Rect& r, const Color& c);
    void rect_borde(const Rect& r, const Color& c, float ancho = 1);
    // Vertical (arriba → abajo) or horizontal (izquierda → derecha) gradient.
    void degradado(const Rect& r, const Color& a, const Color& b, bool horizontal = false);
    void caja(const Rect& r, const EstiloCaja& e);
    void linea(glm::vec2 a, glm::vec2 b, const Color& c, float ancho = 1, bool suave = false);
    // A band from a to b whose width and colour go from (ancho_a, ca) to (ancho_b, cb).
    void linea_degradada(glm::vec2 a, glm::vec2 b, const Color& ca, const Color& cb, float ancho_a, float ancho_b);
    void polilinea(std::span<const glm::vec2> p, const Color& c, float ancho = 1, bool cerrada = false,
                   bool suave = false);
    // Arc from angle `desde` to `hasta` (radians, clockwise on screen since y grows down).
    void arco(glm::vec2 centro, float radio, float desde, float hasta, int segmentos, const Color& c,
              float ancho = 1, bool suave = false);
    void circulo(glm::vec2 centro, float radio, const Color& c, float ancho = 1, int segmentos = 0,
                 bool suave = false);
    void disco(glm::vec2 centro, float radio, const Color& c, int segmentos = 0);
    // A disc whose colour goes from `centro_color` at the centre to `borde` at the rim.
    void degradado_radial(glm::vec2 centro, float radio, const Color& centro_color, const Color& borde,
                          int segmentos = 0);
    // Fan around `centro` through the points of `borde` (closed when cerrado).
    void abanico(glm::vec2 centro, std::span<const glm::vec2> borde, const Color& c_centro, const Color& c_borde,
                 bool cerrado = true);
    // A simple polygon (convex or not), one colour or one colour per vertex.
    void poligono(std::span<const glm::vec2> p, const Color& c);
    void poligono(std::span<const glm::vec2> p, std::span<const Color> colores);
    // Raw triangles (optionally textured, uv in 0..1).
    void triangulos(std::span<const Vertice2D> v, std::span<const std::uint32_t> idx, const TexturaPtr& t = nullptr);

    // ---- textures
    void textura(const TexturaPtr& t, const Rect& destino, const Color& tinte = {1, 1, 1, 1});
    void textura_en(const TexturaPtr& t, glm::vec2 pos, const Color& tinte = {1, 1, 1, 1});
    // `origen` in texels of the texture. A negative width or height flips the
    // picture that way: Rect(0, h, w, -h) shows a render target (whose first
    // row is its bottom, as GL draws) the right way up.
    void textura_region(const TexturaPtr& t, const Rect& destino, const Rect& origen,
                        const Color& tinte = {1, 1, 1, 1});
    // Nine-patch: margins in texels (left, top, right, bottom) kept unscaled
    // (shrunk together when the destination is smaller than them).
    void nueve(const TexturaPtr& t, const Rect& destino, float izq, float arr, float der, float aba,
               const Color& tinte = {1, 1, 1, 1}, bool centro = true);

    // ---- a rectangle drawn by a 2D shader (Renderizador2D::sombreador, GLSL in
    // res/shaders/<name>.frag with the canvas vertex stage): v_uv goes from
    // (0, 0) at the top-left to (1, 1), v_color is `c`, u_textura is `t`; the
    // renderer also sets u_tiempo (seconds, a running clock) and u_tamano
    // (the rectangle's size in pixels). Named uniforms are set per call.
    void sombreador(const Rect& r, const std::shared_ptr<ProgramaGL>& programa, const UniformesLienzo& u,
                    const Color& c = {1, 1, 1, 1}, const TexturaPtr& t = nullptr);

    // ---- text. `pos` is the left end of the first baseline.
    void texto(const Fuente& f, int tam, glm::vec2 pos, std::string_view t, const Color& c, float ancho_max = -1);
    void texto(const Fuente& f, int tam, glm::vec2 pos, std::string_view t, const EstiloTexto& e);
    // Wrapped into lines of `ancho`; the first baseline at pos.y; returns the height drawn.
    float parrafo(const Fuente& f, int tam, glm::vec2 pos, float ancho, std::string_view t, const EstiloTexto& e,
                  float interlineado = 0);

    // Calls recorded (LienzoGrabador only).
    bool grabando() const { return _grabando; }

protected:
    explicit Lienzo(bool grabar) : _grabando(grabar) {}
    virtual void _registrar(LlamadaLienzo) {}

private:
    struct Nivel;  // nesting of high-level calls: only the outermost is recorded
    void _anotar(TipoLlamada t, const Rect& r, const Color& c, std::string_view texto = {}, int tam = 0,
                 float ancho = 0);
    // Appends triangles: vertices in canvas pixels (transformed here).
    void _emitir(const TexturaPtr& t, const Vertice2D* v, std::size_t nv, const std::uint32_t* idx, std::size_t ni);
    void _emitir_quad(const TexturaPtr& t, const Rect& r, glm::vec2 uv0, glm::vec2 uv1, const glm::vec4& c);
    void _franja(std::span<const glm::vec2> p, const Color& c, float ancho, bool cerrada, bool suave);
    void _texto_linea(const Fuente& f, int tam, glm::vec2 pos, std::string_view t, const EstiloTexto& e);
    glm::vec2 _aplicar(glm::vec2 p) const;
    ComandoLista& _comando_para(ComandoLista::Tipo tipo, const TexturaPtr& t);

    // Scratch of the shape calls, emptied by each use and kept with its room,
    // so that a canvas drawing the same again allocates nothing. A call
    // holds at most the four outlines of a box, the vertices and indices it
    // hands to _emitir, a line's normals and a polygon's ring at once.
    struct PiezaTexto {
        const FuenteFT* fuente;
        unsigned indice;
        float x;
    };
    std::vector<glm::vec2>& _tmp_puntos(int i) { return (_puntos[i].clear(), _puntos[i]); }
    std::vector<Vertice2D>& _tmp_vertices() { return (_vertices.clear(), _vertices); }
    std::vector<std::uint32_t>& _tmp_indices() { return (_indices.clear(), _indices); }
    std::vector<glm::vec2> _puntos[4];
    std::vector<Vertice2D> _vertices;
    std::vector<std::uint32_t> _indices, _tmp_anillo;
    std::vector<glm::vec2> _tmp_normales;
    std::vector<float> _tmp_largos;
    std::vector<PiezaTexto> _tmp_piezas;

    ListaDibujo _lista;
    glm::vec2 _tam{0, 0};
    glm::mat3 _transf{1.0f};
    bool _identidad = true;
    std::vector<Rect> _recortes;
    bool _grabando = false;
    int _profundidad = 0;
};

class LienzoGrabador : public Lienzo {
public:
    LienzoGrabador() : Lienzo(true) {}
    explicit LienzoGrabador(glm::vec2 t) : Lienzo(true) { poner_tam(t); }
    void limpiar() override;
    const std::vector<LlamadaLienzo>& llamadas() const { return _llamadas; }
    // Calls of one kind / whose text equals `t`.
    std::vector<LlamadaLienzo> de_tipo(TipoLlamada t) const;
    const LlamadaLienzo* buscar_texto(std::string_view t) const;

protected:
    void _registrar(LlamadaLienzo l) override { _llamadas.push_back(std::move(l)); }

private:
    std::vector<LlamadaLienzo> _llamadas;
};

}  // namespace motor
