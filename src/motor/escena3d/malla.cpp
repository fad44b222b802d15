/*
 * Keeps the vertex arrays of a mesh's surfaces in CPU memory, only in GPU buffers, or with a
 * source that can make them again, and moves them on demand. Drawing through atar() or vao() asks
 * the source first, then subir() makes the buffers, and atar_en_vao() fills the index buffer and
 * may let the arrays go. Reading through arreglos() brings them back from the source or, by
 * recuperar(), from the GPU. Counts, attribute bits and shape names are taken by contar() while
 * the arrays are present, and the later steps rely on them once the arrays are gone.
 */
#include "motor/escena3d/malla.h"

#include <atomic>
#include <cstring>

#include "motor/gpu/gl3d.h"
#include "motor/gpu/programa_gl.h"
#include "motor/base/log.h"
#include "motor/escena3d/material.h"

namespace motor {

namespace {
// Atomic: a mesh may be dropped by a worker that built it (its GPU side is then already gone).
std::atomic<std::size_t> g_bytes_mallas{0};
std::atomic<std::size_t> g_bytes_cpu{0};
// One counter for all meshes, so two uploads never share a number, even from different surfaces; 0
// is left for a surface not sent yet.
std::atomic<std::uint64_t> g_generacion{0};
// The getters that return references hand these out for a bad index, since a reference to a local
// value would dangle.
const ArreglosMalla ARREGLOS_VACIOS;
const std::shared_ptr<Material> MATERIAL_NULO;
const std::string NOMBRE_VACIO;

template <class V>
std::size_t bytes_de(const V& v) {
    // Counts the elements in use, not the vector's reserved capacity.
    return v.size() * sizeof(typename V::value_type);
}
std::size_t bytes_de(const ArreglosMalla& a) {
    std::size_t b = bytes_de(a.posiciones) + bytes_de(a.normales) + bytes_de(a.tangentes) + bytes_de(a.colores) +
                    bytes_de(a.uv) + bytes_de(a.uv2) + bytes_de(a.huesos) + bytes_de(a.pesos) + bytes_de(a.indices);
    for (const FormaMezcla& f : a.formas) b += bytes_de(f.posiciones) + bytes_de(f.normales);
    return b;
}
}  // namespace

// One surface with its CPU arrays, GL objects and the flags that tell where its vertices are. It
// is held by unique_ptr, so its address stays the same when the mesh gains more surfaces.
struct Malla::Superficie {
    ArreglosMalla a;
    std::shared_ptr<Material> material;
    std::string nombre;
    CajaEjes caja;
    // GPU
    // One buffer per attribute: attributes sharing a buffer would be bound as
    // one vertex buffer at offsets that depend on the vertex count, and a
    // software driver compiles its vertex fetch anew for every such layout.
    GLuint vbos[8] = {};
    GLuint ebo = 0, vao = 0, tex_formas = 0;
    bool subida = false;
    std::size_t bytes = 0;
    // The counts the drawing reads, kept while the arrays are let go.
    std::size_t n_vertices = 0, n_indices = 0;
    bool con_huesos = false;
    // The blend shapes' names and which have normal offsets, kept while the arrays are let go.
    std::vector<std::string> nombres_formas;
    std::vector<char> formas_con_normales;
    bool soltar = false;     // let the arrays go once on the GPU
    bool soltada = false;    // they are only on the GPU now
    bool en_fuente = false;  // they are nowhere: the mesh's source makes them again

    // Without a context the handles are just forgotten, but the byte counts are still taken back.
    // Everything is zeroed at the end, so a second call, such as the destructor's after a
    // replacement, subtracts nothing.
    void liberar_gpu() {
        if (hay_contexto_gl()) {
            if (vao) glDeleteVertexArrays(1, &vao);
            for (GLuint& b : vbos)
                if (b) glDeleteBuffers(1, &b);
            if (ebo) glDeleteBuffers(1, &ebo);
            if (tex_formas) glDeleteTextures(1, &tex_formas);
        }
        vao = ebo = tex_formas = 0;
        for (GLuint& b : vbos) b = 0;
        // The next element buffer is a new, empty one, so atar_en_vao() has to fill it again.
        ebo_lleno = false;
        g_bytes_mallas -= bytes;
        gl3d::sumar_bytes(-static_cast<std::ptrdiff_t>(bytes));
        bytes = 0;
        subida = false;
    }
    ~Superficie() {
        liberar_gpu();
        g_bytes_cpu -= bytes_cpu;
    }

    // The bytes of the arrays held now, kept in step with the count of every mesh.
    std::size_t bytes_cpu = 0;
    // Takes out this surface's earlier share before adding the new one, so it can be called after
    // any change: going from 1000 bytes to 0 lowers the total by 1000.
    void contar_cpu() {
        g_bytes_cpu -= bytes_cpu;
        bytes_cpu = bytes_de(a);
        g_bytes_cpu += bytes_cpu;
    }

    // Call it only while the arrays are present: on arrays already let go it would set the counts,
    // attributes and shape names to nothing. The places that empty the arrays call contar_cpu()
    // alone for that reason.
    void contar() {
        n_vertices = a.posiciones.size();
        n_indices = a.indices.size();
        con_huesos = !a.huesos.empty();
        nombres_formas.clear();
        formas_con_normales.clear();
        for (const FormaMezcla& f : a.formas) {
            nombres_formas.push_back(f.nombre);
            formas_con_normales.push_back(!f.normales.empty());
        }
        contar_cpu();
        // Positions, normals and uv give 1 + 2 + 16 = 19. Bones set both bits 6 and 7 (64 + 128),
        // so weights are expected wherever there are bone indices.
        atributos = static_cast<std::uint8_t>(1u | (a.normales.empty() ? 0u : 2u) | (a.tangentes.empty() ? 0u : 4u) |
                                              (a.colores.empty() ? 0u : 8u) | (a.uv.empty() ? 0u : 16u) |
                                              (a.uv2.empty() ? 0u : 32u) | (a.huesos.empty() ? 0u : 192u));
    }
    // Bit k: attribute k has an array (0 position, 1 normal, 2 tangent, 3
    // colour, 4 uv, 5 uv2, 6 and 7 bones). Set with the arrays and kept while
    // they are let go, it says which buffers the GPU holds once sent.
    std::uint8_t atributos = 0;
    bool con(int attr) const { return (atributos >> attr) & 1u; }

    // Does nothing once sent, which also protects a surface whose arrays were let go from being
    // overwritten with empty data. Needs the arrays present on the first call.
    void subir() {
        if (subida) return;
        std::size_t n = a.posiciones.size();
        std::size_t total = 0;
        // Sizes every buffer by the number of positions, so each array present must hold one entry
        // per vertex.
        auto poner = [&](int attr, const void* datos, std::size_t bytes_por) {
            if (!con(attr)) return;
            if (!vbos[attr]) glGenBuffers(1, &vbos[attr]);
            glBindBuffer(GL_ARRAY_BUFFER, vbos[attr]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * bytes_por), datos, GL_STATIC_DRAW);
            total += n * bytes_por;
        };
        poner(0, a.posiciones.data(), sizeof(glm::vec3));
        poner(1, a.normales.data(), sizeof(glm::vec3));
        poner(2, a.tangentes.data(), sizeof(glm::vec4));
        poner(3, a.colores.data(), sizeof(glm::vec4));
        poner(4, a.uv.data(), sizeof(glm::vec2));
        poner(5, a.uv2.data(), sizeof(glm::vec2));
        poner(6, a.huesos.data(), sizeof(glm::u16vec4));
        poner(7, a.pesos.data(), sizeof(glm::vec4));
        std::size_t b = total;
        if (!a.formas.empty()) b += subir_formas();
        if (!a.indices.empty()) {
            if (!ebo) glGenBuffers(1, &ebo);
            // The element buffer binding belongs to a VAO: bind it on a scratch one.
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            // Only the size is counted here; the indices themselves are sent by atar_en_vao(),
            // when a vertex array object is bound to take the element buffer.
            b += a.indices.size() * 4;
        }
        bytes = b;
        g_bytes_mallas += b;
        gl3d::sumar_bytes(static_cast<std::ptrdiff_t>(b));
        subida = true;
        // The number moves on upload, not when the old buffers are freed, so it is current only
        // after subir() has run.
        gen = ++g_generacion;
    }
    std::uint64_t gen = 0;

    // Blend-shape offsets into a float texture; gives its bytes.
    std::size_t subir_formas() {
        const int ancho = Malla::ANCHO_TEXTURA_FORMAS;
        std::size_t n = a.posiciones.size();
        std::size_t texeles = a.formas.size() * n * 2;
        // Rounds up to whole rows: 2 shapes of 3000 vertices need 12000 texels, and (12000 + 2047)
        // / 2048 gives 6 rows, or 12288 texels. The spare ones stay zero.
        int alto = static_cast<int>((texeles + ancho - 1) / ancho);
        std::vector<glm::vec4> datos(static_cast<std::size_t>(ancho) * alto, glm::vec4(0.0f));
        for (std::size_t f = 0; f < a.formas.size(); ++f) {
            const auto& fm = a.formas[f];
            for (std::size_t v = 0; v < n; ++v) {
                // With 3000 vertices, vertex 10 of shape 1 lands at (3000 + 10) * 2 = 6020, which
                // is row 2, column 1924. The index is even and so is the row width, so the
                // position and normal texels always share a row.
                std::size_t k = (f * n + v) * 2;
                datos[k] = glm::vec4(fm.posiciones[v], 0.0f);
                // A shape without normals leaves its second texel at zero, which adds no offset;
                // the layout stays the same for all shapes.
                if (!fm.normales.empty()) datos[k + 1] = glm::vec4(fm.normales[v], 0.0f);
            }
        }
        GLint activa = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activa);
        // Works on unit 1 and puts the active unit back afterwards; the texture bound to unit 1
        // before is replaced.
        glActiveTexture(GL_TEXTURE1);
        if (!tex_formas) glGenTextures(1, &tex_formas);
        glBindTexture(GL_TEXTURE_2D, tex_formas);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, ancho, alto, 0, GL_RGBA, GL_FLOAT, datos.data());
        // The texels are data addressed one by one, so they must not be blended. The default
        // minifying filter also expects mipmaps, and without them the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glActiveTexture(static_cast<GLenum>(activa));
        return datos.size() * sizeof(glm::vec4);
    }

    // The blend shapes back from their texture (the layout subir_formas() wrote).
    bool recuperar_formas() {
        GLint ancho = 0, alto = 0, activa = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activa);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, tex_formas);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &ancho);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &alto);
        const std::size_t n = n_vertices, texeles = static_cast<std::size_t>(ancho) * static_cast<std::size_t>(alto);
        const bool cabe = tex_formas && texeles >= nombres_formas.size() * n * 2;
        std::vector<glm::vec4> datos(cabe ? texeles : 0);
        // Reads the whole image, so the destination has room for every texel of it, the padding of
        // the last row included.
        if (cabe) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, datos.data());
        glActiveTexture(static_cast<GLenum>(activa));
        a.formas.assign(nombres_formas.size(), {});
        for (std::size_t f = 0; f < a.formas.size(); ++f) {
            FormaMezcla& fm = a.formas[f];
            fm.nombre = nombres_formas[f];
            fm.posiciones.assign(n, glm::vec3(0.0f));
            if (formas_con_normales[f]) fm.normales.assign(n, glm::vec3(0.0f));
            if (!cabe) continue;
            for (std::size_t v = 0; v < n; ++v) {
                const std::size_t k = (f * n + v) * 2;
                fm.posiciones[v] = glm::vec3(datos[k]);
                if (formas_con_normales[f]) fm.normales[v] = glm::vec3(datos[k + 1]);
            }
        }
        return cabe;
    }

    // Writes into whichever vertex array object is bound, so the caller binds it first, and
    // subir() must have run.
    void atar_en_vao() {
        for (GLuint i = 0; i < 8; ++i) {
            if (!con(static_cast<int>(i))) {
                // The bound object may have served another mesh before; an attribute left enabled
                // would go on reading that mesh's buffer.
                glDisableVertexAttribArray(i);
                continue;
            }
            glBindBuffer(GL_ARRAY_BUFFER, vbos[i]);
            glEnableVertexAttribArray(i);
            switch (i) {
                case 0: case 1: glVertexAttribPointer(i, 3, GL_FLOAT, GL_FALSE, 0, nullptr); break;
                case 4: case 5: glVertexAttribPointer(i, 2, GL_FLOAT, GL_FALSE, 0, nullptr); break;
                case 6: glVertexAttribIPointer(i, 4, GL_UNSIGNED_SHORT, 0, nullptr); break;
                default: glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 0, nullptr); break;
            }
        }
        if (n_indices > 0) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
            // The contents belong to the buffer, not to the vertex array object, so one fill is
            // enough for all of them. Filling again after the arrays were let go would send an
            // empty list.
            if (!ebo_lleno) {
                glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(a.indices.size() * 4),
                             a.indices.data(), GL_STATIC_DRAW);
                ebo_lleno = true;
            }
        }
        // The blend shapes are drawn from their texture (made by subir()).
        if (soltar && !soltada && subida) {
            // Comes after the index buffer is filled: let go any earlier, the indices would be
            // lost, as subir() only creates that buffer's name.
            a = ArreglosMalla{};
            soltada = true;
            contar_cpu();
        }
    }
    bool ebo_lleno = false;

    // The arrays of a surface whose arrays were let go, read back from its
    // buffers; kept from then on (whoever reads them may read them again).
    void recuperar() {
        if (!soltada) return;
        // The flags stay as they were, so a later call with a context can still read the arrays;
        // until then the caller sees them empty.
        if (!hay_contexto_gl()) {
            error("[malla] los vértices de una superficie solo están en la GPU y no hay contexto para leerlos");
            return;
        }
        // Cleared before reading, so a failed read is not tried again. With soltar off, the next
        // draw does not drop the arrays just recovered.
        soltada = false;
        soltar = false;
        const std::size_t n = n_vertices;
        auto leer = [](GLuint buffer, std::size_t desde, std::size_t bytes, void* destino) {
            // The copy-read target is used by no drawing state, so the vertex array object and its
            // element buffer stay untouched.
            glBindBuffer(GL_COPY_READ_BUFFER, buffer);
            const void* p = glMapBufferRange(GL_COPY_READ_BUFFER, static_cast<GLintptr>(desde),
                                             static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
            if (p) std::memcpy(destino, p, bytes);
            if (p) glUnmapBuffer(GL_COPY_READ_BUFFER);
            glBindBuffer(GL_COPY_READ_BUFFER, 0);
            return p != nullptr;
        };
        bool ok = true;
        auto bloque = [&](int attr, auto& v) {
            if (!con(attr) || n == 0) return;
            v.resize(n);
            // The read stands before "&& ok" so that it still runs after an earlier attribute has
            // failed.
            ok = leer(vbos[attr], 0, n * sizeof(v[0]), v.data()) && ok;
        };
        bloque(0, a.posiciones);
        bloque(1, a.normales);
        bloque(2, a.tangentes);
        bloque(3, a.colores);
        bloque(4, a.uv);
        bloque(5, a.uv2);
        bloque(6, a.huesos);
        bloque(7, a.pesos);
        if (n_indices > 0) {
            a.indices.resize(n_indices);
            ok = leer(ebo, 0, n_indices * 4, a.indices.data()) && ok;
        }
        if (!nombres_formas.empty()) ok = recuperar_formas() && ok;
        if (!ok) error("[malla] no se pudieron leer de vuelta los vértices de una superficie");
        contar_cpu();
    }
};

Malla::Malla() = default;
Malla::~Malla() = default;

std::shared_ptr<Malla> Malla::desde(ArreglosMalla a, std::shared_ptr<Material> m) {
    auto r = std::make_shared<Malla>();
    if (r->agregar_superficie(std::move(a), std::move(m)) < 0) return nullptr;
    return r;
}

// Validates before creating anything, so rejected arrays leave the mesh unchanged. The box is
// taken before the arrays are moved out.
int Malla::agregar_superficie(ArreglosMalla a, std::shared_ptr<Material> m, std::string nombre) {
    std::string porque;
    if (!a.valido(&porque)) {
        avisar("[malla] superficie rechazada: " + porque);
        return -1;
    }
    auto s = std::make_unique<Superficie>();
    s->caja = a.caja();
    s->a = std::move(a);
    s->contar();
    s->soltar = _soltar_tras_subir;
    s->material = std::move(m);
    s->nombre = std::move(nombre);
    _sup.push_back(std::move(s));
    _rehacer_caja();
    return static_cast<int>(_sup.size()) - 1;
}

// Surfaces already sent or already waiting are passed over and keep their state. If none is left
// to empty, the source is not stored.
void Malla::poner_fuente(Fuente f) {
    if (!f) return;
    bool alguna = false;
    for (auto& s : _sup) {
        if (s->subida || s->soltada || s->en_fuente) continue;
        s->a = ArreglosMalla{};
        s->en_fuente = true;
        s->contar_cpu();
        alguna = true;
    }
    if (alguna) _fuente = std::make_shared<const Fuente>(std::move(f));
}

// Runs the source once for the whole mesh and fills only the surfaces still waiting, so one
// replaced meanwhile keeps its new arrays. The source must give one entry per surface, in the same
// order and with the same attributes.
void Malla::_desde_fuente(std::size_t i) const {
    if (i >= _sup.size() || !_sup[i]->en_fuente) return;
    std::vector<ArreglosMalla> hechos;
    const bool ok = _fuente && (*_fuente)(hechos) && hechos.size() == _sup.size();
    if (!ok) error("[malla] la fuente de " + _nombre + " no rehizo sus vértices; sus superficies quedan vacías");
    for (std::size_t k = 0; k < _sup.size(); ++k) {
        Superficie& s = *_sup[k];
        if (!s.en_fuente) continue;
        s.en_fuente = false;
        // Only arrays like the ones let go: counts, attributes and box were kept from them.
        if (ok && hechos[k].posiciones.size() == s.n_vertices && hechos[k].indices.size() == s.n_indices) {
            s.a = std::move(hechos[k]);
        } else {
            if (ok) error("[malla] la fuente de " + _nombre + " rehizo otra superficie; queda vacía");
            // With both counts at zero, num_elementos() gives 0 and nothing is drawn from the
            // empty arrays.
            s.n_vertices = s.n_indices = 0;
        }
        s.contar_cpu();
    }
    // Dropped after a failure too: no surface waits any more, so the source is not asked twice.
    _fuente.reset();
}

bool Malla::reemplazar_arreglos(std::size_t i, ArreglosMalla a) {
    if (i >= _sup.size()) return false;
    std::string porque;
    if (!a.valido(&porque)) {
        avisar("[malla] arreglos rechazados: " + porque);
        return false;
    }
    auto& s = *_sup[i];
    // Frees the old buffers and vertex array object and clears subida, so the next draw sends the
    // new arrays under a new generation.
    s.liberar_gpu();
    s.caja = a.caja();
    s.a = std::move(a);
    s.soltada = false;
    s.en_fuente = false;
    s.contar();
    _rehacer_caja();
    return true;
}

void Malla::quitar_superficies() {
    _sup.clear();
    _fuente.reset();
    _caja = {};
}

// The reference stays valid while the surface exists, but its contents change if the arrays are
// replaced or let go by a later draw.
const ArreglosMalla& Malla::arreglos(std::size_t i) const {
    if (i >= _sup.size()) return ARREGLOS_VACIOS;
    _desde_fuente(i);  // as loaded: still let go once on the GPU
    _sup[i]->recuperar();
    return _sup[i]->a;
}

// Also sets what surfaces added later start with. Those already let go are skipped; recuperar()
// turns their flag off when they are read.
void Malla::poner_soltar_tras_subir(bool si) {
    _soltar_tras_subir = si;
    for (auto& s : _sup)
        if (!s->soltada) s->soltar = si;
}

bool Malla::arreglos_en_cpu(std::size_t i) const { return i < _sup.size() && !_sup[i]->soltada && !_sup[i]->en_fuente; }
std::size_t Malla::num_vertices(std::size_t i) const { return i < _sup.size() ? _sup[i]->n_vertices : 0; }
bool Malla::con_huesos(std::size_t i) const { return i < _sup.size() && _sup[i]->con_huesos; }
std::uint8_t Malla::atributos(std::size_t i) const { return i < _sup.size() ? _sup[i]->atributos : 0; }
const std::shared_ptr<Material>& Malla::material(std::size_t i) const {
    return i < _sup.size() ? _sup[i]->material : MATERIAL_NULO;
}
void Malla::poner_material(std::size_t i, std::shared_ptr<Material> m) {
    if (i < _sup.size()) _sup[i]->material = std::move(m);
}
const std::string& Malla::nombre_superficie(std::size_t i) const {
    return i < _sup.size() ? _sup[i]->nombre : NOMBRE_VACIO;
}
void Malla::poner_nombre_superficie(std::size_t i, std::string n) {
    if (i < _sup.size()) _sup[i]->nombre = std::move(n);
}
// With repeated names the first surface wins.
int Malla::buscar_superficie(const std::string& nombre) const {
    for (std::size_t i = 0; i < _sup.size(); ++i)
        if (_sup[i]->nombre == nombre) return static_cast<int>(i);
    return -1;
}
CajaEjes Malla::caja_superficie(std::size_t i) const { return i < _sup.size() ? _sup[i]->caja : CajaEjes{}; }

// Built anew from every surface, since a replaced one may have shrunk and growing the old box
// could not show that.
void Malla::_rehacer_caja() {
    _caja = {};
    for (auto& s : _sup) _caja.crecer(s->caja);
}

bool Malla::atar(std::size_t i) {
    if (i >= _sup.size()) return false;
    _desde_fuente(i);
    auto& s = *_sup[i];
    s.subir();
    s.atar_en_vao();
    return true;
}

// Checks vao as well as subida, because atar() or textura_formas() may have sent the buffers
// without making this object. The first call leaves it bound; later ones only return it, so the
// caller binds it.
unsigned Malla::vao(std::size_t i) {
    if (i >= _sup.size()) return 0;
    auto& s = *_sup[i];
    if (!s.subida || !s.vao) {
        _desde_fuente(i);
        s.subir();
        if (!s.vao) glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        s.atar_en_vao();
    }
    return s.vao;
}

bool Malla::en_gpu(std::size_t i) const { return i < _sup.size() && _sup[i]->subida && _sup[i]->vao; }

// Tests the kept names rather than the arrays, which may be gone while the texture still exists.
unsigned Malla::textura_formas(std::size_t i) {
    if (i >= _sup.size() || _sup[i]->nombres_formas.empty()) return 0;
    _desde_fuente(i);
    _sup[i]->subir();
    return _sup[i]->tex_formas;
}

std::size_t Malla::num_formas(std::size_t i) const { return i < _sup.size() ? _sup[i]->nombres_formas.size() : 0; }
const std::string& Malla::nombre_forma(std::size_t i, std::size_t k) const {
    return i < _sup.size() && k < _sup[i]->nombres_formas.size() ? _sup[i]->nombres_formas[k] : NOMBRE_VACIO;
}

// A quad of 4 vertices and 6 indices gives 6; the same quad without indices needs 6 vertices and
// also gives 6.
std::uint32_t Malla::num_elementos(std::size_t i) const {
    if (i >= _sup.size()) return 0;
    const auto& s = *_sup[i];
    return static_cast<std::uint32_t>(s.n_indices == 0 ? s.n_vertices : s.n_indices);
}

std::uint64_t Malla::generacion(std::size_t i) const { return i < _sup.size() ? _sup[i]->gen : 0; }

bool Malla::indexada(std::size_t i) const { return i < _sup.size() && _sup[i]->n_indices > 0; }

std::size_t Malla::bytes_gpu_total() { return g_bytes_mallas; }
std::size_t Malla::bytes_cpu_total() { return g_bytes_cpu; }

}  // namespace motor
