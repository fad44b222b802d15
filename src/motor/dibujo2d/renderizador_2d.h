// Renderizador2D: draws canvas lists (motor/lienzo.h) with OpenGL, batching
// everything that shares a clip into one draw call, up to two textures a
// batch (each vertex names its texture unit), each batch by a program that
// reads only as many units as it binds. A software renderer compiles a
// program again for each kind of texture (format, sides a power of two or
// not, sampling) on each unit, at 20-45 ms a time: two textures share a batch
// only when they are of one kind or one is a glyph page, and they go on the
// units in the order of their kinds whichever came first, so that the kinds
// the interface uses make a small, fixed set of combinations. While the
// first-draw workers run (EstrenosFondo::abierto), the first frame hands
// them the combinations of the usual kinds it has not drawn yet. Lists are
// drawn with a transform (a layer's offset and rotation), an opacity and an
// optional clip in screen pixels. Glyphs are looked up in the glyph atlas
// at draw time, so lists kept by layers stay valid when the atlas evicts.
// Main thread only, with the GL context current.
#pragma once
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "motor/dibujo2d/atlas_glifos.h"
#include "motor/dibujo2d/lienzo.h"

namespace motor {

class ProgramaGL;

struct EstadisticasDibujo2D {
    int llamadas = 0;  // GL draw calls
    int vertices = 0;
    int glifos = 0;
    int listas = 0;
};

class Renderizador2D {
public:
    ~Renderizador2D();
    // Loads "shaders/lienzo.vert" and "shaders/lienzo.frag"; nothing (logged) when they fail.
    static std::unique_ptr<Renderizador2D> crear();

    // Starts drawing on the bound framebuffer of ancho × alto pixels; a new
    // frame resets the figures (else they add up over several passes of one frame).
    void comenzar(int ancho, int alto, bool nuevo_cuadro = true);
    void dibujar(const ListaDibujo& l, const glm::mat3& transformacion = glm::mat3(1.0f), float opacidad = 1.0f,
                 const std::optional<Rect>& recorte = std::nullopt);
    // Draws what is batched and leaves the GL state tidy.
    void terminar();

    // Figures of the frame in progress (or the last one after terminar).
    const EstadisticasDibujo2D& estadisticas() const { return _est; }
    // Programs and kinds of the textures on their units drawn so far, each
    // combination once (the driver compiles one variant for each).
    int combinaciones() const { return static_cast<int>(_combinaciones.size()); }
    // Combinations handed to the first-draw workers.
    int encargados() const { return _encargados; }
    AtlasGlifos& atlas() { return _atlas; }

    // The program of a 2D shader: "shaders/<nombre>.frag" with the canvas
    // vertex stage; cached by name; nullptr (logged once) when it fails.
    static std::shared_ptr<ProgramaGL> sombreador(std::string_view nombre);

private:
    Renderizador2D();
    struct VerticeGL {
        glm::vec2 pos;
        glm::vec2 uv;
        glm::vec4 color;
        int unidad;  // texture unit of the batch, -1: none
    };
    // Textures a batch binds at most: every pixel of a batch reads each of
    // them on a software renderer, so more would cost more than the draw
    // calls they save.
    static constexpr int UNIDADES = 2;
    void _vaciar();
    // The unit of a texture of kind `clase` in the batch (flushing when all
    // are taken, or when it may not join the one there).
    int _unidad(unsigned id, std::uint32_t clase);
    // Binds the batch's textures, and a white texel on the units it leaves.
    void _enlazar_unidades() const;
    // Puts the batch's two textures in the order of their kinds.
    void _ordenar_unidades();
    // The combination a batch of the program `p` and its textures meets.
    std::uint64_t _combinacion(const ProgramaGL* p) const;
    void _encargar_estrenos();
    void _poner_recorte(const std::optional<Rect>& r);
    void _glifos(const ListaDibujo& l, const ComandoLista& c, const glm::mat3& m, float opacidad);

    // The program of a batch that binds `unidades` textures.
    const ProgramaGL* _programa_de(int unidades) const;

    std::unique_ptr<ProgramaGL> _programa;         // both units
    std::unique_ptr<ProgramaGL> _por_unidades[2];  // none and one
    const ProgramaGL* _en_uso = nullptr;           // made current by the last batch
    const ProgramaGL* _propio = nullptr;           // a 2D shader's program while its rectangle draws
    unsigned _vao = 0, _vbo = 0, _ebo = 0;
    unsigned _blanca = 0;
    int _ancho = 0, _alto = 0;
    glm::mat4 _proyeccion{1.0f};
    std::vector<VerticeGL> _v;
    std::vector<std::uint32_t> _i;
    unsigned _tex_lote[UNIDADES] = {};
    std::uint32_t _clase_lote[UNIDADES] = {};
    int _n_tex = 0;
    std::unordered_set<std::uint64_t> _combinaciones;
    bool _estrenos_pedidos = false;
    int _encargados = 0;
    std::optional<Rect> _recorte_lote;
    EstadisticasDibujo2D _est;
    AtlasGlifos _atlas;
};

}  // namespace motor
