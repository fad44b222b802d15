// Malla: a mesh resource, shared by every node that draws it. It holds one or
// more surfaces, each with its vertex arrays, an optional material and a
// name, and the box around all of them. The arrays stay readable after the
// mesh is sent to the GPU (on its first draw); replacing a surface's arrays
// sends them again. GPU buffers are freed with the mesh (on the GL thread).
//
// A mesh told to let its arrays go once sent (poner_soltar_tras_subir: the
// meshes of imported models and the terrain, read again by few) keeps only
// its boxes, counts and blend-shape names after the first draw of each
// surface (blend shapes are drawn from their texture); asking for those
// arrays later reads them back from the GPU buffers and the blend-shape
// texture once (GL thread, context current) and keeps them from then on.
//
// A mesh given a source (poner_fuente: an imported model's file, which can
// make its arrays again) lets every surface's arrays go at once, before any
// upload: a mesh loaded ahead and never drawn then holds only its file's
// bytes in the source. The first upload or read of a surface asks the source
// for all of them, and the source is let go once no surface waits on it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "motor/escena3d/arreglos_malla.h"
#include "motor/base/caja_ejes.h"

namespace motor {

class Material;

class Malla {
public:
    Malla();
    ~Malla();
    Malla(const Malla&) = delete;
    Malla& operator=(const Malla&) = delete;

    // A mesh of one surface (nullptr when the arrays are not valid).
    static std::shared_ptr<Malla> desde(ArreglosMalla a, std::shared_ptr<Material> m = nullptr);

    // Adds a surface; gives its index, or -1 (and a warning) for invalid arrays.
    int agregar_superficie(ArreglosMalla a, std::shared_ptr<Material> m = nullptr, std::string nombre = {});
    // Replaces a surface's arrays (false for a bad index or invalid arrays).
    bool reemplazar_arreglos(std::size_t i, ArreglosMalla a);
    void quitar_superficies();

    std::size_t num_superficies() const { return _sup.size(); }
    const ArreglosMalla& arreglos(std::size_t i) const;
    const std::shared_ptr<Material>& material(std::size_t i) const;
    void poner_material(std::size_t i, std::shared_ptr<Material> m);
    const std::string& nombre_superficie(std::size_t i) const;
    void poner_nombre_superficie(std::size_t i, std::string n);
    void poner_soltar_tras_subir(bool si);
    bool soltar_tras_subir() const { return _soltar_tras_subir; }
    // Makes the arrays of every surface again, in order; false (or another
    // count of surfaces) when it cannot, and the surfaces are then left empty.
    using Fuente = std::function<bool(std::vector<ArreglosMalla>&)>;
    // Lets the surfaces' arrays go now, to be made again by `f` when needed
    // (boxes, counts, attributes and blend-shape names stay).
    void poner_fuente(Fuente f);
    bool con_fuente() const { return _fuente != nullptr; }
    // Whether the surface's arrays are held on the CPU (false once let go).
    bool arreglos_en_cpu(std::size_t i) const;
    std::size_t num_vertices(std::size_t i) const;
    bool con_huesos(std::size_t i) const;  // skinned (bone indices per vertex)
    // The vertex attributes the surface has arrays for, bit k for attribute k
    // (0 position, 1 normal, 2 tangent, 3 colour, 4 uv, 5 uv2, 6 and 7 bones).
    std::uint8_t atributos(std::size_t i) const;
    // Index of the surface with that name, or -1.
    int buscar_superficie(const std::string& nombre) const;
    CajaEjes caja_superficie(std::size_t i) const;
    const CajaEjes& caja() const { return _caja; }

    const std::string& nombre() const { return _nombre; }
    void poner_nombre(std::string n) { _nombre = std::move(n); }

    // ---- renderer side (GL thread)
    // Binds the surface's buffers into the current vertex array object (vertex
    // attributes 0 to 7 and the index buffer), sending them first if needed.
    // False when the surface has nothing to draw.
    bool atar(std::size_t i);
    // Number of indices (or vertices when not indexed) and whether indexed.
    std::uint32_t num_elementos(std::size_t i) const;
    bool indexada(std::size_t i) const;
    // Changes whenever the surface's buffers are made again (VAOs built on them must be too).
    std::uint64_t generacion(std::size_t i) const;
    // A vertex array object with only this mesh's attributes, made on first use.
    unsigned vao(std::size_t i);
    // Whether the surface is on the GPU already (vao() has nothing left to send).
    bool en_gpu(std::size_t i) const;
    // Texture of the surface's blend-shape offsets (0 without blend shapes):
    // texel 2 * (forma * vertices + vertice) holds the position offset, the
    // next one the normal offset, in rows of ANCHO_TEXTURA_FORMAS texels.
    unsigned textura_formas(std::size_t i);
    std::size_t num_formas(std::size_t i) const;
    // The name of blend shape k of a surface (empty when there is none), held while the arrays are let go.
    const std::string& nombre_forma(std::size_t i, std::size_t k) const;
    static constexpr int ANCHO_TEXTURA_FORMAS = 2048;
    // Sum of the GPU bytes of every mesh alive.
    static std::size_t bytes_gpu_total();
    // Sum of the bytes of the vertex arrays held on the CPU by every mesh alive.
    static std::size_t bytes_cpu_total();

private:
    struct Superficie;
    void _rehacer_caja();
    // The arrays of a surface let go to the source, made again (every surface at once).
    void _desde_fuente(std::size_t i) const;
    std::vector<std::unique_ptr<Superficie>> _sup;
    CajaEjes _caja;
    std::string _nombre;
    bool _soltar_tras_subir = false;
    mutable std::shared_ptr<const Fuente> _fuente;
};

}  // namespace motor
