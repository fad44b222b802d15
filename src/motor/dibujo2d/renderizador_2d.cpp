/*
 * Turns the commands of canvas lists into indexed OpenGL triangles, gathering them on the CPU and
 * sending them in batches. comenzar resets the batch and sets the GL state, dibujar appends
 * transformed vertices to _v and _i, and _vaciar uploads and draws them; terminar sends what is
 * left. A batch has one clip, one program and at most two textures, so a change that breaks this
 * flushes first, which also keeps the painting order. A flush empties the vertices and frees the
 * units, so unit numbers and base indices have to be taken after the last step that can flush.
 */
#include "motor/dibujo2d/renderizador_2d.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cmath>
#include <map>
#include <string>

#include "motor/base/log.h"
#include "motor/gpu/dibujo_descrito.h"
#include "motor/gpu/estrenos_fondo.h"
#include "motor/gpu/programa_gl.h"
#include "motor/gpu/textura.h"

namespace motor {

namespace {

// The third component of 1 lets the matrix's translation act on the point; the result's third
// component is dropped, so the matrix is taken as affine.
glm::vec2 aplicar(const glm::mat3& m, glm::vec2 p) {
    glm::vec3 q = m * glm::vec3(p, 1.0f);
    return {q.x, q.y};
}

// Looks at the 2×2 part alone, with exact comparisons: the slightest rotation or scale answers
// false, and _glifos then stops snapping to whole pixels.
bool es_traslacion(const glm::mat3& m) {
    return m[0][0] == 1.0f && m[0][1] == 0.0f && m[1][0] == 0.0f && m[1][1] == 1.0f;
}

// The screen rectangle that holds a canvas rectangle once transformed.
Rect caja_transformada(const glm::mat3& m, const Rect& r) {
    glm::vec2 p[4] = {aplicar(m, r.pos()), aplicar(m, {r.derecha(), r.y}), aplicar(m, {r.derecha(), r.abajo()}),
                      aplicar(m, {r.x, r.abajo()})};
    // The box grows from all four corners, since a rotation can make any of them the extreme one.
    // A 10×10 rectangle at the origin turned 45° gives a box about 14.14 wide, from -7.07 to 7.07,
    // so a rotated clip is looser than the shape itself.
    glm::vec2 a = p[0], b = p[0];
    for (auto& q : p) a = glm::min(a, q), b = glm::max(b, q);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Checked before a command or glyph is appended. A single command with more vertices than this
// still goes whole into an empty batch, which the 32-bit indices allow.
constexpr std::size_t LOTE_MAX_VERTICES = 65536;

// The kind of a texture as the driver compiles a program for it: format,
// each side a power of two or not, mipmaps and sampling (its size aside).
std::uint32_t clase_de(const Textura& t) {
    // n & (n - 1) clears the lowest set bit, so it leaves zero just for powers of two: 4 & 3 is 0,
    // while 3 & 2 is 2. The n > 0 test keeps zero out.
    auto pot = [](int n) { return n > 0 && (n & (n - 1)) == 0 ? 1u : 0u; };
    // The format takes the two lowest bits, the ones es_pagina masks. The whole value has to fit
    // in ten bits, because _combinacion packs two of them side by side.
    return static_cast<std::uint32_t>(t.formato()) | (t.srgb() ? 1u : 0u) << 2 | pot(t.ancho()) << 3 |
           pot(t.alto()) << 4 | (t.con_mipmaps() ? 1u : 0u) << 5 | static_cast<std::uint32_t>(t.filtro()) << 6 |
           static_cast<std::uint32_t>(t.envoltura()) << 7;
}

// Glyph pages are the one-channel textures: each joins any picture in a batch.
bool es_pagina(std::uint32_t clase) { return (clase & 3u) == static_cast<std::uint32_t>(FormatoPixel::R8); }

// Ten set bits, standing for an empty unit in the keys of _combinacion; no real kind may take this
// value.
constexpr std::uint32_t SIN_TEXTURA = 0x3FFu;

// The kinds of the interface's textures, each by a small one: glyph pages,
// and pictures and render targets (colour, linear, clamped, one level) of
// sides that are powers of two or not.
struct Muestra {
    FormatoPixel formato;
    int ancho, alto;
};
// The glyph page must stay first: _encargar_estrenos takes entry 0 as the page and the entries
// from 1 on as pictures.
constexpr Muestra MUESTRAS[] = {{FormatoPixel::R8, 4, 4},
                                {FormatoPixel::RGBA8, 4, 4},
                                {FormatoPixel::RGBA8, 3, 4},
                                {FormatoPixel::RGBA8, 4, 3},
                                {FormatoPixel::RGBA8, 3, 3}};

// Seconds since the first shader rectangle, for animated 2D shaders.
float reloj_lienzo() {
    // Set on the first call, so the time starts near zero; a steady clock does not jump when the
    // system time is changed.
    static const auto inicio = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - inicio).count();
}

}  // namespace

// Defined here, where ProgramaGL is a complete type, as the unique_ptr members need.
Renderizador2D::Renderizador2D() = default;

Renderizador2D::~Renderizador2D() {
    if (!hay_contexto_gl()) return;  // the context went first, with its objects
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ebo) glDeleteBuffers(1, &_ebo);
    if (_blanca) glDeleteTextures(1, &_blanca);
}

std::unique_ptr<Renderizador2D> Renderizador2D::crear() {
    auto p = ProgramaGL::cargar("shaders/lienzo.vert", "shaders/lienzo.frag");
    if (!p) {
        error("[lienzo] no se pudo preparar el programa del lienzo");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<Renderizador2D> r(new Renderizador2D());
    r->_programa = std::move(p);
    // Batches of fewer textures take a program that reads only those (the
    // full one stands in for any that fails).
    r->_por_unidades[0] = ProgramaGL::cargar("shaders/lienzo.vert", "shaders/lienzo.frag", "LOTE_0");
    r->_por_unidades[1] = ProgramaGL::cargar("shaders/lienzo.vert", "shaders/lienzo.frag", "LOTE_1");
    // Sampler values belong to each program and last, so u_tex[0] = 0 and u_tex[1] = 1 are set
    // once here and _vaciar has only textures to bind.
    for (const ProgramaGL* q : {r->_por_unidades[0].get(), r->_por_unidades[1].get(), r->_programa.get()})
        if (q)
            for (int u = 0; u < UNIDADES; ++u) q->poner("u_tex[" + std::to_string(u) + "]", u);
    glGenVertexArrays(1, &r->_vao);
    glGenBuffers(1, &r->_vbo);
    glGenBuffers(1, &r->_ebo);
    // The vertex array records the element buffer and the attribute layout, so it has to be bound
    // before them; the layout follows VerticeGL field by field.
    glBindVertexArray(r->_vao);
    glBindBuffer(GL_ARRAY_BUFFER, r->_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->_ebo);
    const GLsizei paso = sizeof(VerticeGL);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, paso, reinterpret_cast<void*>(offsetof(VerticeGL, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, paso, reinterpret_cast<void*>(offsetof(VerticeGL, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, paso, reinterpret_cast<void*>(offsetof(VerticeGL, color)));
    glEnableVertexAttribArray(3);
    // The integer variant passes the unit unconverted, so -1 reaches the shader as an integer.
    glVertexAttribIPointer(3, 1, GL_INT, paso, reinterpret_cast<void*>(offsetof(VerticeGL, unidad)));
    glBindVertexArray(0);
    // A white texel bound when a batch has no texture at all.
    const unsigned char blanco[4] = {255, 255, 255, 255};
    glGenTextures(1, &r->_blanca);
    glBindTexture(GL_TEXTURE_2D, r->_blanca);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, blanco);
    // The default minifying filter expects mipmaps, and with this single level the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Quads already batched hold coordinates into the atlas pages, so they must be drawn before
    // the pages are emptied. The raw pointer stays good because the atlas is a member of the
    // renderer it points to.
    r->_atlas.antes_de_vaciar = [rp = r.get()] { rp->_vaciar(); };
    return r;
}

std::shared_ptr<ProgramaGL> Renderizador2D::sombreador(std::string_view nombre) {
    // Shared by the whole process, not by one renderer. std::less<> lets find take the string_view
    // without building a string.
    static std::map<std::string, std::shared_ptr<ProgramaGL>, std::less<>> cache;
    auto it = cache.find(nombre);
    if (it != cache.end()) return it->second;
    std::string frag = "shaders/" + std::string(nombre) + ".frag";
    std::shared_ptr<ProgramaGL> p(ProgramaGL::cargar("shaders/lienzo.vert", frag).release());
    if (!p) error(fmt("[lienzo] no se pudo preparar el sombreador %s", frag.c_str()));
    // A failure is stored too, as a null pointer, so later calls return it without loading or
    // logging again.
    cache.emplace(std::string(nombre), p);
    return p;
}

void Renderizador2D::comenzar(int ancho, int alto, bool nuevo_cuadro) {
    // At least one pixel, since the projection below divides by both sides.
    _ancho = std::max(1, ancho);
    _alto = std::max(1, alto);
    if (nuevo_cuadro) {
        _est = {};
        _atlas.nuevo_cuadro();
    }
    // Anything still batched is dropped here undrawn, so a pass has to end with terminar.
    _v.clear();
    _i.clear();
    _n_tex = 0;
    _recorte_lote.reset();
    // Bottom is the height and top is 0, so y grows downwards as in the canvas.
    _proyeccion = glm::ortho(0.0f, static_cast<float>(_ancho), static_cast<float>(_alto), 0.0f, -1.0f, 1.0f);
    glViewport(0, 0, _ancho, _alto);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target gathers coverage: a source alpha of 0.5 over an
    // empty target leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _encargar_estrenos();
    // Forgotten last, because the step above may change the current program, and so may other
    // drawing between passes. The first batch then sets its program and this pass's projection
    // again.
    _en_uso = nullptr;
}

// Handed over behind what the workers have to do already (a world being
// built waits for its own draws), in the order they run: pairs of pictures,
// pictures alone, pictures with a glyph page, and last what a first frame
// draws at once itself (text and shapes).
void Renderizador2D::_encargar_estrenos() {
    // While no workers are open the flag stays unset, so the next comenzar tries again. Once they
    // are, the work is tried a single time, even if a sample texture fails.
    EstrenosFondo* f = _estrenos_pedidos ? nullptr : EstrenosFondo::abierto();
    if (!f) return;
    _estrenos_pedidos = true;
    std::vector<TexturaPtr> muestras;
    for (const Muestra& m : MUESTRAS)
        if (auto t = Textura::desde_bytes(m.ancho, m.alto, m.formato, nullptr)) muestras.push_back(std::move(t));
    if (muestras.size() != std::size(MUESTRAS)) return;
    glBindVertexArray(_vao);
    // Poses as a real batch by filling the batch's own texture fields, so the same ordering,
    // program choice and key apply as in _vaciar. It relies on comenzar having emptied _v, and
    // leaves _n_tex at 0 for the first real batch.
    auto encargar = [&](const Textura* a, const Textura* b) {
        _n_tex = 0;
        // The comma runs the left assignment first, so id and kind land in the same slot before
        // _n_tex moves on.
        for (const Textura* t : {a, b})
            if (t) _tex_lote[_n_tex] = t->id(), _clase_lote[_n_tex++] = clase_de(*t);
        _ordenar_unidades();
        const ProgramaGL* p = _programa_de(_n_tex);
        if (p && !_combinaciones.count(_combinacion(p))) {
            p->usar();
            _enlazar_unidades();
            if (auto d = DibujoDescrito::describir(*p, true, false, true)) {
                // Read before the call, since argument order is not fixed and the move could empty
                // d first.
                const std::uint64_t clave = d->huella();
                f->encargar(clave, std::move(d));
                ++_encargados;
            }
        }
        _n_tex = 0;
    };
    const Textura* pagina = muestras[0].get();
    // With five samples these calls ask for at most 15 combinations: 5 pairs of one kind, 4 single
    // pictures, 4 pictures with a page, the page alone and no texture.
    for (const TexturaPtr& t : muestras) encargar(t.get(), t.get());
    for (std::size_t i = 1; i < muestras.size(); ++i) encargar(muestras[i].get(), nullptr);
    for (std::size_t i = 1; i < muestras.size(); ++i) encargar(pagina, muestras[i].get());
    encargar(pagina, nullptr);
    encargar(nullptr, nullptr);
}

void Renderizador2D::_enlazar_unidades() const {
    for (int u = 0; u < UNIDADES; ++u) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
        glBindTexture(GL_TEXTURE_2D, u < _n_tex ? _tex_lote[u] : _blanca);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Must run before the vertices are uploaded and before the key is made, as it changes both. With
// kind 26 on unit 0 and 24 on unit 1, the two swap and each vertex's unit is flipped by ^ 1;
// untextured vertices keep their -1.
void Renderizador2D::_ordenar_unidades() {
    if (_n_tex < 2 || _clase_lote[0] <= _clase_lote[1]) return;
    std::swap(_tex_lote[0], _tex_lote[1]);
    std::swap(_clase_lote[0], _clase_lote[1]);
    for (VerticeGL& v : _v)
        if (v.unidad >= 0) v.unidad ^= 1;
}

// Program id from bit 20 up, unit 0's kind in bits 10 to 19 and unit 1's in bits 0 to 9. Program 3
// with kind 24 alone gives 3 << 20 | 24 << 10 | 1023 = 3171327. The textures have to be ordered
// first, or one pair would count as two.
std::uint64_t Renderizador2D::_combinacion(const ProgramaGL* p) const {
    const std::uint64_t a = _n_tex > 0 ? _clase_lote[0] : SIN_TEXTURA, b = _n_tex > 1 ? _clase_lote[1] : SIN_TEXTURA;
    return static_cast<std::uint64_t>(p ? p->id() : 0) << 20 | a << 10 | b;
}

// Zero or one texture picks the narrower program; two, or a narrower one that failed to load, fall
// back to the full program.
const ProgramaGL* Renderizador2D::_programa_de(int unidades) const {
    if (unidades < UNIDADES && _por_unidades[std::max(unidades, 0)]) return _por_unidades[std::max(unidades, 0)].get();
    return _programa.get();
}

void Renderizador2D::_vaciar() {
    // Without indices there is nothing to draw, but the texture slots are still released, as
    // callers count on an empty batch afterwards.
    if (_i.empty()) {
        _v.clear();
        _n_tex = 0;
        return;
    }
    _ordenar_unidades();
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_v.size() * sizeof(VerticeGL)), _v.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_i.size() * sizeof(std::uint32_t)), _i.data(),
                 GL_STREAM_DRAW);
    if (_recorte_lote) {
        const Rect& r = *_recorte_lote;
        // Rounded outwards so that partly covered pixels stay in: a clip from x 10.4 to 20.2
        // becomes 10 to 21, 11 pixels wide.
        const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
        const int x1 = static_cast<int>(std::ceil(r.derecha())), y1 = static_cast<int>(std::ceil(r.abajo()));
        glEnable(GL_SCISSOR_TEST);
        // GL counts scissor rows from the bottom: on a target 600 high, a clip from y 100 to 150
        // starts at row 450. The sizes are held at zero because GL rejects negative ones.
        glScissor(x0, _alto - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // A 2D shader's rectangle draws with its own program, already in use.
    const ProgramaGL* p = _propio ? _propio : _programa_de(_n_tex);
    // The projection is a uniform of each program, so it is sent whenever the program changes. A
    // 2D shader got its own from dibujar.
    if (p != _en_uso && !_propio) {
        p->usar();
        p->poner("u_proyeccion", _proyeccion);
        _en_uso = p;
    }
    _combinaciones.insert(_combinacion(p));
    _enlazar_unidades();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_i.size()), GL_UNSIGNED_INT, nullptr);
    ++_est.llamadas;
    _est.vertices += static_cast<int>(_v.size());
    _v.clear();
    _i.clear();
    _n_tex = 0;
}

// May flush, which empties _v, so callers read _v.size() after this call. The returned unit holds
// until the next flush.
int Renderizador2D::_unidad(unsigned id, std::uint32_t clase) {
    for (int u = 0; u < _n_tex; ++u)
        if (_tex_lote[u] == id) return u;
    // Looking at unit 0 is enough: with two units, a taken second one forces the flush anyway.
    // After it _n_tex is 0 and the texture goes on unit 0.
    const bool junta = _n_tex == 0 || _clase_lote[0] == clase || es_pagina(_clase_lote[0]) || es_pagina(clase);
    if (_n_tex == UNIDADES || !junta) _vaciar();
    _tex_lote[_n_tex] = id;
    _clase_lote[_n_tex] = clase;
    return _n_tex++;
}

void Renderizador2D::_poner_recorte(const std::optional<Rect>& r) {
    const bool igual = r.has_value() == _recorte_lote.has_value() && (!r || *r == *_recorte_lote);
    if (igual) return;
    // The scissor applies to a whole draw call, so what was batched goes out under the old clip
    // before the new one is stored.
    _vaciar();
    _recorte_lote = r;
}

void Renderizador2D::dibujar(const ListaDibujo& l, const glm::mat3& m, float opacidad,
                             const std::optional<Rect>& recorte_capa) {
    if (!_programa || opacidad <= 0) return;
    ++_est.listas;
    for (const ComandoLista& c : l.comandos) {
        // Clip: the layer's, narrowed by the command's (moved with the layer).
        std::optional<Rect> rc = recorte_capa;
        if (c.con_recorte) {
            Rect r = caja_transformada(m, c.recorte);
            rc = rc ? rc->interseccion(r) : r;
        }
        if (rc && rc->vacio()) continue;
        _poner_recorte(rc);
        if (c.tipo == ComandoLista::Tipo::GLIFOS) {
            _glifos(l, c, m, opacidad);
            continue;
        }
        if (c.tipo == ComandoLista::Tipo::SOMBREADOR) {
            // Earlier commands must be painted before this one, and this flush may change the
            // current program, so it comes before usar. A command with no program then draws
            // nothing.
            _vaciar();
            if (!c.programa) continue;
            c.programa->usar();
            c.programa->poner("u_proyeccion", _proyeccion);
            c.programa->poner("u_textura", 0);
            c.programa->poner("u_tiempo", reloj_lienzo());
            if (c.nv >= 3) {
                // The first and third vertices are taken as opposite corners, so the size is in
                // the list's own units, before the layer's transform.
                const glm::vec2 a = l.vertices[c.v0].pos, b = l.vertices[c.v0 + 2].pos;
                c.programa->poner("u_tamano", glm::abs(b - a));
            }
            // Any count other than 1 or 2 is sent as a vec4.
            for (const auto& u : c.uniformes) {
                if (u.n == 1)
                    c.programa->poner(u.nombre, u.v[0]);
                else if (u.n == 2)
                    c.programa->poner(u.nombre, glm::vec2(u.v[0], u.v[1]));
                else
                    c.programa->poner(u.nombre, glm::vec4(u.v[0], u.v[1], u.v[2], u.v[3]));
            }
            _n_tex = 0;
            // The batch is empty, so the texture lands on unit 0, the one u_textura was given.
            const int u = c.textura ? _unidad(c.textura->id(), clase_de(*c.textura)) : -1;
            for (std::uint32_t k = 0; k < c.nv; ++k) {
                const Vertice2D& q = l.vertices[c.v0 + k];
                _v.push_back({aplicar(m, q.pos), q.uv, {q.color.r, q.color.g, q.color.b, q.color.a * opacidad}, u});
            }
            // No base is added because these vertices start at 0 in the empty batch.
            for (std::uint32_t k = 0; k < c.ni; ++k) _i.push_back(l.indices[c.i0 + k]);
            _propio = c.programa.get();
            _vaciar();
            _propio = nullptr;
            // The shader's program is now the current one, so the next ordinary batch has to call
            // usar again.
            _en_uso = nullptr;
            continue;
        }
        // Comes before _unidad, since a flush afterwards would free the unit just given.
        if (_v.size() + c.nv > LOTE_MAX_VERTICES) _vaciar();
        const int u = c.textura ? _unidad(c.textura->id(), clase_de(*c.textura)) : -1;
        // Indices in the list count from the command's first vertex: with 4 vertices already
        // batched, index 2 becomes 6.
        const auto base = static_cast<std::uint32_t>(_v.size());
        const bool mover = !(m == glm::mat3(1.0f));
        for (std::uint32_t k = 0; k < c.nv; ++k) {
            const Vertice2D& q = l.vertices[c.v0 + k];
            // A uv.x below -0.5 marks an untextured vertex, so one command can mix plain shapes
            // and textured ones.
            _v.push_back({mover ? aplicar(m, q.pos) : q.pos,
                          q.uv,
                          {q.color.r, q.color.g, q.color.b, q.color.a * opacidad},
                          q.uv.x < -0.5f ? -1 : u});
        }
        for (std::uint32_t k = 0; k < c.ni; ++k) _i.push_back(base + l.indices[c.i0 + k]);
    }
}

void Renderizador2D::_glifos(const ListaDibujo& l, const ComandoLista& c, const glm::mat3& capa, float opacidad) {
    // The command's own transform acts first, then the layer's.
    const glm::mat3 m = capa * c.transformacion;
    const bool ajustar = es_traslacion(m);
    const float lado = static_cast<float>(_atlas.lado());
    for (std::uint32_t k = 0; k < c.ng; ++k) {
        const GlifoLista& g = l.glifos[c.g0 + k];
        if (!g.fuente) continue;
        // This lookup can make the atlas flush the batch through antes_de_vaciar, so the unit and
        // the base index are taken after it.
        const EntradaGlifo& e = _atlas.glifo(*g.fuente, g.indice, g.tam, g.contorno);
        if (e.pagina < 0) continue;
        if (_v.size() + 4 > LOTE_MAX_VERTICES) _vaciar();
        const Textura& pagina = *_atlas.pagina(e.pagina);
        const int u = _unidad(pagina.id(), clase_de(pagina));
        glm::vec2 pluma = g.pluma;
        glm::vec2 p0, p1, p2, p3;
        // The entry's arriba counts upwards from the pen while y grows downwards, hence the sign:
        // a value of 12 puts the top edge 12 above the pen.
        const float x0 = static_cast<float>(e.izquierda), y0 = -static_cast<float>(e.arriba);
        const float w = static_cast<float>(e.ancho), h = static_cast<float>(e.alto);
        if (ajustar) {
            // Whole pixels on screen keep glyphs sharp.
            glm::vec2 s = glm::round(aplicar(m, pluma));
            p0 = s + glm::vec2(x0, y0);
            p1 = p0 + glm::vec2(w, 0);
            p2 = p0 + glm::vec2(w, h);
            p3 = p0 + glm::vec2(0, h);
        } else {
            // Under rotation or scale each corner is transformed and left unrounded, since
            // rounding would bend the quad.
            p0 = aplicar(m, pluma + glm::vec2(x0, y0));
            p1 = aplicar(m, pluma + glm::vec2(x0 + w, y0));
            p2 = aplicar(m, pluma + glm::vec2(x0 + w, y0 + h));
            p3 = aplicar(m, pluma + glm::vec2(x0, y0 + h));
        }
        // Texels to 0..1 of the page: x 64 and width 16 on a page of side 1024 run from 0.0625 to
        // 0.078125.
        const glm::vec2 uv0{e.x / lado, e.y / lado}, uv1{(e.x + e.ancho) / lado, (e.y + e.alto) / lado};
        glm::vec4 col = g.color;
        col.a *= opacidad;
        const auto b = static_cast<std::uint32_t>(_v.size());
        _v.push_back({p0, uv0, col, u});
        _v.push_back({p1, {uv1.x, uv0.y}, col, u});
        _v.push_back({p2, uv1, col, u});
        _v.push_back({p3, {uv0.x, uv1.y}, col, u});
        // Two triangles that share the diagonal from corner 0 to corner 2.
        _i.insert(_i.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        ++_est.glifos;
    }
}

void Renderizador2D::terminar() {
    _vaciar();
    // An enabled scissor would also cut later clears and draws that are not the canvas's.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace motor
