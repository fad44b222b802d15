// Modelo: a glTF 2.0 model (.glb or .gltf) loaded by resource path, held once
// and instanced as many times as wanted. Every instance shares the model's
// meshes, materials, textures, skins and animation clips; what each instance
// owns is its nodes: transforms, skeleton poses, blend-shape weights and the
// animation player's state.
//
// An instance is a tree of 3D nodes named after the file's nodes, under a
// root named after the file ("models/heroe.glb" gives "heroe"):
//   - a mesh node becomes a MallaModelo (one surface per primitive, named after
//     its material; blend shapes by name);
//   - the joints of each group of skins that share joints become the bones of
//     one Esqueleto, put where the top joint's parent is; skinned meshes go
//     under their skeleton; a plain node under a joint hangs on an
//     AdjuntoHueso that follows that bone;
//   - the animations become the default library of a ReproductorAnimacion
//     named "ReproductorAnimacion" under the root. Bone tracks are named
//     "<skeleton>:<bone>", blend-shape tracks "<mesh node>:<shape>", other
//     node tracks "<node>".
// Materials are standard materials carrying the imported PBR properties, with
// metadata "nombre" (the material's name in the file). Textures are made when
// a GL context is current (at loading, else at the first instancing with one);
// the decoded pictures stay readable either way.
//
// External files of a .gltf are read through the resources, beside the file;
// a reference that would leave the resources is refused. Main thread.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "motor/animacion/animacion.h"
#include "motor/plataforma/imagen.h"

namespace motor {

class Malla;
class Material;
class Nodo3D;
class Textura;
struct FormasMezcla;

class Modelo {
public:
    ~Modelo();
    Modelo(const Modelo&) = delete;
    Modelo& operator=(const Modelo&) = delete;

    // The model of a resource path, loaded on the first request and then
    // shared; nullptr (logged) when missing or not valid glTF.
    static std::shared_ptr<Modelo> cargar(std::string_view ruta);
    // From the bytes of a file; `ruta` names it (its folder is where external
    // files are looked for). With `de_recursos` the bytes are the resource
    // `ruta`, read again when a mesh is first made again instead of held (one
    // no longer there, or of another size, leaves its meshes empty, logged).
    static std::shared_ptr<Modelo> desde_bytes(const std::vector<std::uint8_t>& bytes, std::string_view ruta,
                                               bool de_recursos = false);
    static void vaciar_cache();
    // Files parsed since start: each load, and each binary file once more
    // when the meshes that let their arrays go are first made again.
    static int lecturas();

    // A new instance (the caller owns it).
    std::unique_ptr<Nodo3D> instanciar() const;
    // The mesh of the first mesh node of an instance, depth first (what a prop
    // drawn by instancing takes); nullptr when the scene has none.
    std::shared_ptr<Malla> primera_malla() const;

    const std::string& nombre() const { return _nombre; }
    const std::string& ruta() const { return _ruta; }
    std::size_t num_mallas() const;
    const std::shared_ptr<Malla>& malla(std::size_t i) const;
    const std::vector<std::shared_ptr<Material>>& materiales() const { return _materiales; }
    const std::vector<Imagen>& imagenes() const { return _imagenes; }
    const std::vector<std::shared_ptr<Textura>>& texturas() const { return _texturas; }
    // Every clip of the file (empty when it has none).
    const BibliotecaPtr& animaciones() const { return _animaciones; }

    struct Datos;  // what an instance is built from

private:
    friend struct LectorGltf;
    Modelo();
    void _subir_texturas() const;
    std::string _nombre, _ruta;
    std::vector<std::shared_ptr<Material>> _materiales;
    std::vector<Imagen> _imagenes;
    mutable std::vector<std::shared_ptr<Textura>> _texturas;
    BibliotecaPtr _animaciones;
    std::unique_ptr<Datos> _datos;
};

}  // namespace motor
