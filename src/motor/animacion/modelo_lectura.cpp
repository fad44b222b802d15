// The glTF reader of Modelo: the file parsed by the glTF library, then read
// section by section (pictures, materials, meshes, nodes, skeletons, skins,
// names, clips) into what instances are built from.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <type_traits>

#include "motor/animacion/gltf.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/modelo_datos.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/base/log.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/material.h"
#include "motor/plataforma/recursos.h"

namespace motor {

namespace tg = tinygltf;

namespace {

// "models/heroe.glb" gives "models". A path without a slash gives an empty string, which
// ruta_vecina takes as the root of the resources.
std::string carpeta_de(const std::string& ruta) {
    std::size_t p = ruta.rfind('/');
    return p == std::string::npos ? std::string() : ruta.substr(0, p);
}

// Cuts the folder and the last extension: "models/a.b.glb" gives "a.b". A name whose one dot comes
// first, such as ".glb", stays whole instead of becoming empty.
std::string base_de(const std::string& ruta) {
    std::size_t p = ruta.rfind('/');
    std::string b = p == std::string::npos ? ruta : ruta.substr(p + 1);
    std::size_t q = b.rfind('.');
    return q == std::string::npos || q == 0 ? b : b.substr(0, q);
}

// A file referenced by a .gltf, relative to its folder; nothing when it would
// leave the resources.
std::optional<std::string> ruta_vecina(const std::string& carpeta, const std::string& uri) {
    // Absolute paths, addresses with a scheme and backslashes are refused before splitting, since
    // the splitting below understands forward slashes alone.
    if (uri.empty() || uri[0] == '/' || uri.find("://") != std::string::npos || uri.find('\\') != std::string::npos)
        return std::nullopt;
    std::vector<std::string> partes;
    // Adds the parts of a path to `partes`, where ".." takes back the last one. The folder goes in
    // first, so with folder "models/a" the reference "../tex/x.png" gives "models/tex/x.png",
    // while "../../../x.png" finds the list empty and is refused.
    auto trocear = [&](const std::string& s) -> bool {
        std::size_t i = 0;
        // With j set to the length when no slash is left, i ends one past the length, which is
        // what stops the loop.
        while (i <= s.size()) {
            std::size_t j = s.find('/', i);
            if (j == std::string::npos) j = s.size();
            std::string t = s.substr(i, j - i);
            if (t == "..") {
                if (partes.empty()) return false;
                partes.pop_back();
            } else if (!t.empty() && t != ".") {
                partes.push_back(t);
            }
            i = j + 1;
        }
        return true;
    };
    if (!trocear(carpeta) || !trocear(uri)) return std::nullopt;
    std::string r;
    for (auto& p : partes) r += (r.empty() ? "" : "/") + p;
    return r;
}

// Handed to the callbacks below as their untyped user pointer, so the cast in each of them must
// name this type.
struct ContextoArchivos {
    std::string carpeta;
};

// A reference that ruta_vecina refuses counts as a file that does not exist.
bool fs_existe(const std::string& ruta, void* u) {
    auto r = ruta_vecina(static_cast<ContextoArchivos*>(u)->carpeta, ruta);
    return r && Recursos::global().existe(*r);
}
// Gives the name back as it came: the folder is applied later, in fs_existe and fs_leer, and
// nothing like a home folder or a variable is expanded.
std::string fs_expandir(const std::string& ruta, void*) { return ruta; }
bool fs_leer(std::vector<unsigned char>* salida, std::string* err, const std::string& ruta, void* u) {
    auto r = ruta_vecina(static_cast<ContextoArchivos*>(u)->carpeta, ruta);
    if (!r) {
        if (err) *err += "referencia fuera de los recursos: " + ruta;
        return false;
    }
    auto b = Recursos::global().leer_bytes(*r);
    if (!b) {
        // Reports the resolved path, which shows where the file was really looked for.
        if (err) *err += "falta " + *r;
        return false;
    }
    *salida = std::move(*b);
    return true;
}
// The library's callback set has a place for writing; this one fails at once.
bool fs_escribir(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Pictures are not wanted when only a mesh's vertices are made again.
bool sin_imagen(tg::Image* img, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Success with an empty picture: a false result would make the library give up the whole
    // parse.
    img->width = img->height = 0;
    img->image.clear();
    return true;
}

bool cargar_imagen(tg::Image* img, const int indice, std::string*, std::string* warn, int, int,
                   const unsigned char* datos, int n, void*) {
    auto im = decodificar_imagen(datos, static_cast<std::size_t>(std::max(n, 0)), "gltf");
    if (!im) {
        if (warn) *warn += fmt("imagen %d no se pudo leer; ", indice);
        img->width = img->height = 0;
        img->image.clear();
        return true;  // the model still loads, without that picture
    }
    img->width = im->ancho;
    img->height = im->alto;
    // imagenes() takes a picture just when its data is width x height x 4 bytes, so four channels
    // of 8 bits are stated here whatever the file held.
    img->component = 4;
    img->bits = 8;
    img->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    img->image = std::move(im->pixeles);
    return true;
}

// Reads an accessor into doubles (exact for every integer kind), `comps` a element.
// Whether `n` elements of `elem` bytes, `paso` bytes apart, starting at
// `inicio`, end inside `limite` bytes. Every figure comes from the file, so
// nothing here may wrap around.
bool cabe(std::size_t inicio, std::size_t paso, std::size_t n, std::size_t elem, std::size_t limite) {
    // With no elements there is nothing to end, so the start alone has to lie within the limit.
    if (n == 0) return inicio <= limite;
    // The last element needs its own bytes but not a full stride. Start 12, stride 16, 3 elements
    // of 12 bytes: the last begins at 12 + 32 = 44 and ends at 56, so a limit of 56 is enough.
    std::size_t salto, fin;
    if (__builtin_mul_overflow(paso, n - 1, &salto) || __builtin_add_overflow(inicio, salto, &fin) ||
        __builtin_add_overflow(fin, elem, &fin))
        return false;
    return fin <= limite;
}

// The unsigned kinds, which are the ones accepted for vertex indices and sparse indices; signed
// and real kinds give false.
bool es_tipo_entero(int tipo) {
    return tipo == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || tipo == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
           tipo == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
}

// A value of the file as a whole number of type T, or `fuera` when it is not
// one T can hold (NaN included): never a cast out of range.
template <class T>
T entero_o(double x, T fuera) {
    // The upper bound is built as max + 1, a power of two that a double holds exactly: for 16
    // bits, 65535 / 2 + 1 = 32768, times 2 is 65536, so 65535 passes and 65536 does not.
    // Converting max itself would round up for 64-bit types and let one value too many through.
    // NaN fails the comparisons, and the negation sends it to `fuera`.
    if (!(x >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
          x < static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0) ||
        x != std::floor(x))
        return fuera;
    return static_cast<T>(x);
}

// On success `out` holds cuenta x comps numbers, component k of element i at i * comps + k. On
// failure the outputs may be partly filled and are not to be used. The callers in this file treat
// an index of -1, an absent attribute, as a plain failure.
bool leer_accesor(const tg::Model& m, int idx, std::vector<double>& out, int& comps, std::size_t& cuenta) {
    out.clear();
    comps = 0;
    cuenta = 0;
    if (idx < 0 || idx >= static_cast<int>(m.accessors.size())) return false;
    const tg::Accessor& a = m.accessors[static_cast<std::size_t>(idx)];
    comps = tg::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    int tam_comp = tg::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    // No elements of a known type is a good read with an empty list; an unknown type is a failure.
    if (comps <= 0 || tam_comp <= 0 || a.count == 0) return comps > 0 && tam_comp > 0;
    // The size is checked against the data it reads before anything is made, so a
    // small hostile file cannot ask for gigabytes.
    const std::size_t elem = static_cast<std::size_t>(tam_comp) * static_cast<std::size_t>(comps);
    // At most 16777216 elements, which also keeps the products of count, components and size below
    // far from overflowing.
    if (a.count > (1u << 24)) return false;
    if (a.bufferView >= 0) {
        if (a.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
        const tg::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
        // A stride of 0 in the file means the elements are packed one after another. A stride
        // shorter than an element is refused just below.
        std::size_t paso = v.byteStride ? v.byteStride : elem;
        if (paso < elem || !cabe(a.byteOffset, paso, a.count, elem, v.byteLength)) return false;
    } else if (!a.sparse.isSparse || a.count * static_cast<std::size_t>(comps) > (1u << 24)) {
        return false;  // no data at all, or zeros of a hostile size
    }
    cuenta = a.count;
    // Starting from zeros matters for a sparse accessor without a base view: the elements its list
    // does not name stay 0.
    out.assign(cuenta * static_cast<std::size_t>(comps), 0.0);
    // Values are copied out byte by byte with memcpy, because an offset from the file need not be
    // aligned for the type.
    auto leer_uno = [&](const unsigned char* p, int tipo, bool normalizado) -> double {
        switch (tipo) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_DOUBLE: {
                double d;
                std::memcpy(&d, p, 8);
                return d;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalizado ? *p / 255.0 : *p;
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                auto v = static_cast<std::int8_t>(*p);
                // The signed range has one more step below zero than above: -128 / 127 is about
                // -1.008, so it is held at -1. The 16-bit case does the same.
                return normalizado ? std::max(v / 127.0, -1.0) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                return normalizado ? v / 65535.0 : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p, 2);
                return normalizado ? std::max(v / 32767.0, -1.0) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_INT: {
                std::int32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
        }
        return 0.0;
    };
    // Reads `n` elements of `c` components from a buffer view.
    auto leer_vista = [&](int vista, std::size_t desplazamiento, std::size_t n, int c, int tipo, bool norm,
                          const std::function<void(std::size_t, int, double)>& poner) -> bool {
        // Serves the plain data, the sparse indices and the sparse values alike; `poner` decides
        // where each number goes. The checks are made here again because the sparse views have not
        // been looked at before.
        if (vista < 0 || vista >= static_cast<int>(m.bufferViews.size())) return false;
        const tg::BufferView& v = m.bufferViews[static_cast<std::size_t>(vista)];
        if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) return false;
        const auto& datos = m.buffers[static_cast<std::size_t>(v.buffer)].data;
        int tc = tg::GetComponentSizeInBytes(static_cast<std::uint32_t>(tipo));
        if (tc <= 0 || c <= 0) return false;
        std::size_t elem = static_cast<std::size_t>(tc) * static_cast<std::size_t>(c);
        std::size_t paso = v.byteStride ? v.byteStride : elem;
        if (n == 0) return true;
        // The view must lie inside its buffer, and the elements inside the view.
        if (paso < elem || !cabe(v.byteOffset, 1, 1, v.byteLength, datos.size()) ||
            !cabe(desplazamiento, paso, n, elem, v.byteLength))
            return false;
        // Neither term can push the sum past the buffer: the view was found to end inside it, and
        // the offset to lie inside the view.
        const std::size_t inicio = v.byteOffset + desplazamiento;
        for (std::size_t i = 0; i < n; ++i)
            for (int k = 0; k < c; ++k) poner(i, k, leer_uno(datos.data() + inicio + i * paso + k * tc, tipo, norm));
        return true;
    };
    if (a.bufferView >= 0 &&
        !leer_vista(a.bufferView, a.byteOffset, cuenta, comps, a.componentType, a.normalized,
                    [&](std::size_t i, int k, double x) { out[i * comps + k] = x; }))
        return false;
    // Sparse entries replace elements of what was read above: with 4 elements and indices 1 and 3,
    // elements 0 and 2 keep their base values.
    if (a.sparse.isSparse && a.sparse.count > 0) {
        // More replacements than elements cannot be a valid list, and refusing it here bounds the
        // index list made next.
        if (static_cast<std::size_t>(a.sparse.count) > cuenta) return false;
        std::size_t n = static_cast<std::size_t>(a.sparse.count);
        std::vector<std::size_t> indices(n);
        if (!es_tipo_entero(a.sparse.indices.componentType)) return false;  // indices are whole numbers
        // An index that is no whole number becomes `cuenta`, one past the last element, and the
        // write below passes over anything from there up.
        if (!leer_vista(a.sparse.indices.bufferView, a.sparse.indices.byteOffset, n, 1, a.sparse.indices.componentType,
                        false, [&](std::size_t i, int, double x) { indices[i] = entero_o<std::size_t>(x, cuenta); }))
            return false;
        bool ok = leer_vista(a.sparse.values.bufferView, a.sparse.values.byteOffset, n, comps, a.componentType,
                             a.normalized, [&](std::size_t i, int k, double x) {
                                 if (indices[i] < cuenta) out[indices[i] * comps + k] = x;
                             });
        // `out` may already hold some replaced elements here, so the accessor as a whole is
        // refused.
        if (!ok) return false;
    }
    return true;
}

template <class V, int N>
std::vector<V> como_vectores(const std::vector<double>& d, int comps, std::size_t cuenta) {
    using T = typename V::value_type;
    // Components the file lacks stay 0: three numbers read into a vec4 leave w at 0, and extra
    // ones beyond N are dropped.
    std::vector<V> r(cuenta, V(0));
    for (std::size_t i = 0; i < cuenta; ++i)
        for (int k = 0; k < N && k < comps; ++k) {
            double x = d[i * comps + k];
            // A number that the integer type cannot hold, or one with a fraction, becomes 0
            // instead of being cast out of range.
            if constexpr (std::is_integral_v<T>) r[i][k] = entero_o<T>(x, T(0));
            else r[i][k] = static_cast<T>(x);
        }
    return r;
}

PoseHueso pose_de(const tg::Node& n) {
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        // glTF stores matrices by columns, as glm does: number 13 goes to column 3, row 1, which
        // is the y translation.
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
        return PoseHueso::desde_matriz(m);
    }
    PoseHueso p;
    if (n.translation.size() == 3) p.posicion = {n.translation[0], n.translation[1], n.translation[2]};
    // glTF writes x, y, z, w while the glm constructor takes w first, hence the 3, 0, 1, 2 order.
    // The length is brought back to 1 because the file may hold rounded numbers.
    if (n.rotation.size() == 4)
        p.rotacion = glm::normalize(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                              static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) p.escala = {n.scale[0], n.scale[1], n.scale[2]};
    return p;
}

// Gives the name itself when free, else the first free numbered one: "arma", then "arma_2", then
// "arma_3". A number already used as a name by the file is passed over. The result is entered in
// `usados`, so the order of calls decides who keeps the plain name.
std::string unico(std::string base, std::set<std::string>& usados) {
    if (usados.insert(base).second) return base;
    for (int i = 2;; ++i) {
        std::string n = base + "_" + std::to_string(i);
        if (usados.insert(n).second) return n;
    }
}

}  // namespace

// Reads a parsed glTF file into a model, one step per section of the file.
// Each step takes what the earlier ones made; indices and sizes from the file
// are checked before use.
struct LectorGltf {
    using Datos = Modelo::Datos;
    // Deepest node tree taken (instancing and freeing walk it recursively).
    static constexpr std::size_t PROFUNDIDAD_NODOS = 256;

    // These are references: the parsed file, the model and the path have to outlive the reader.
    // The parsed file is not left as it was, since imagenes() moves the pixels out of it.
    tg::Model& g;
    Modelo& mod;
    Modelo::Datos& d;
    const std::string& ruta;
    std::size_t N = 0;                 // nodes of the file
    std::vector<int> orden;            // the scene's nodes, depth first
    // Indexed by node of the file, not by place in `orden`; nodes outside the scene keep the
    // identity.
    std::vector<glm::mat4> global;     // their global transforms
    std::vector<char> visto;           // whether a node is in the scene
    std::vector<int> grupo_piel;       // skeleton of each skin
    std::vector<int> grupo_de_nodo;    // skeleton of each joint node, -1 for others
    // Skeleton names are entered too, so a node track and a bone track cannot start with the same
    // name by accident.
    std::set<std::string> usados;      // node names taken

    LectorGltf(tg::Model& modelo_g, Modelo& m, const std::string& r) : g(modelo_g), mod(m), d(*m._datos), ruta(r) {}

    // The arrays of mesh k of a parsed file, read apart from any model.
    static void arreglos_de_malla(tg::Model& g, const std::string& ruta, std::size_t k,
                                  std::vector<ArreglosMalla>& salida) {
        // The throwaway model gives malla() somewhere to work without touching the real one. Its
        // arrays come from the same code as at loading, so surfaces and shapes keep the order they
        // had the first time.
        std::shared_ptr<Modelo> aparte(new Modelo());
        LectorGltf lector(g, *aparte, ruta);
        const Datos::MallaD hecha = lector.malla(g.meshes[k]);
        salida.clear();
        for (std::size_t i = 0; i < hecha.malla->num_superficies(); ++i) salida.push_back(hecha.malla->arreglos(i));
    }

    // ---- pictures and textures (made once a GL context is current)
    void imagenes() {
        for (auto& im : g.images) {
            Imagen i;
            if (im.width > 0 && im.height > 0 && im.image.size() == static_cast<std::size_t>(im.width) * im.height * 4) {
                i.ancho = im.width;
                i.alto = im.height;
                i.pixeles = std::move(im.image);
            }
            // A picture that could not be read still takes its place as an empty one, because
            // textures and materials refer to pictures by number.
            mod._imagenes.push_back(std::move(i));
        }
        // One null entry per texture for now; _subir_texturas fills them by the same numbers.
        mod._texturas.resize(g.textures.size());
        for (std::size_t t = 0; t < g.textures.size(); ++t) {
            OpcionesTextura op;
            op.mipmaps = true;
            op.envoltura = EnvolturaTextura::REPETIR;
            int sm = g.textures[t].sampler;
            if (sm >= 0 && sm < static_cast<int>(g.samplers.size())) {
                const auto& smp = g.samplers[static_cast<std::size_t>(sm)];
                if (smp.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) op.envoltura = EnvolturaTextura::BORDE;
                else if (smp.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT) op.envoltura = EnvolturaTextura::ESPEJO;
                if (smp.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) op.filtro = FiltroTextura::CERCANO;
            }
            // The colour space is not known yet: materiales() marks the sRGB ones in d.texturas,
            // so it has to run after this and before the textures are made.
            d.texturas.push_back({g.textures[t].source, op});
        }
    }

    // ---- materials
    void materiales() {
        for (std::size_t i = 0; i < g.materials.size(); ++i) {
            const tg::Material& gm = g.materials[i];
            auto mat = std::make_shared<MaterialEstandar>();
            auto& p = mat->editar();
            const auto& pbr = gm.pbrMetallicRoughness;
            if (pbr.baseColorFactor.size() == 4)
                p.albedo = {pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2], pbr.baseColorFactor[3]};
            Datos::TexturasMaterial tm;
            // Texture numbers are kept instead of textures, which may not exist until a GL context
            // does; -1 means none.
            tm.albedo = pbr.baseColorTexture.index;
            p.metalico = static_cast<float>(pbr.metallicFactor);
            p.aspereza = static_cast<float>(pbr.roughnessFactor);
            // Occlusion packed with roughness and metal (the usual ORM picture) goes
            // whole; a metal-roughness picture alone leaves its red channel unused.
            if (pbr.metallicRoughnessTexture.index >= 0 && gm.occlusionTexture.index == pbr.metallicRoughnessTexture.index) {
                tm.orm = pbr.metallicRoughnessTexture.index;
            } else {
                tm.rm = pbr.metallicRoughnessTexture.index;
            }
            tm.normal = gm.normalTexture.index;
            p.normal_activo = gm.normalTexture.index >= 0;
            p.escala_normal = static_cast<float>(gm.normalTexture.scale);
            if (gm.emissiveFactor.size() == 3)
                p.emision = {gm.emissiveFactor[0], gm.emissiveFactor[1], gm.emissiveFactor[2]};
            tm.emision = gm.emissiveTexture.index;
            // Emission is on when there is either a colour or a picture.
            p.emision_activa = glm::length(p.emision) > 0.0f || gm.emissiveTexture.index >= 0;
            // The factor multiplies the picture and is black when the file leaves it out, so a
            // picture with a black factor gets white to stay visible.
            if (gm.emissiveTexture.index >= 0 && glm::length(p.emision) == 0.0f) p.emision = glm::vec3(1.0f);
            if (auto it = gm.extensions.find("KHR_materials_emissive_strength"); it != gm.extensions.end() &&
                                                                                  it->second.Has("emissiveStrength"))
                p.energia_emision = static_cast<float>(it->second.Get("emissiveStrength").GetNumberAsDouble());
            // Any other mode, the usual "OPAQUE" among them, leaves the material's default.
            if (gm.alphaMode == "BLEND") p.transparencia = Transparencia::ALFA;
            else if (gm.alphaMode == "MASK") p.transparencia = Transparencia::CORTE_ALFA;
            p.umbral_alfa = static_cast<float>(gm.alphaCutoff);
            if (gm.doubleSided) p.cull = Cara::NINGUNA;
            mat->poner_meta("nombre", Valor(gm.name));
            // Which pictures the material uses (they are readable without a GL context).
            auto imagen_de = [&](int tex) {
                return tex >= 0 && tex < static_cast<int>(g.textures.size()) ? g.textures[static_cast<std::size_t>(tex)].source
                                                                             : -1;
            };
            // These numbers point into imagenes(), not into the textures: a texture number is
            // followed to its source picture, and -1 stands for no texture or no picture.
            mat->poner_meta("imagen_albedo", Valor(imagen_de(pbr.baseColorTexture.index)));
            mat->poner_meta("imagen_normal", Valor(imagen_de(gm.normalTexture.index)));
            mat->poner_meta("imagen_orm", Valor(imagen_de(pbr.metallicRoughnessTexture.index)));
            mat->poner_meta("imagen_oclusion", Valor(imagen_de(gm.occlusionTexture.index)));
            mat->poner_meta("imagen_emision", Valor(imagen_de(gm.emissiveTexture.index)));
            mod._materiales.push_back(std::move(mat));
            // Pushed together with the material so that both lists share one index, which
            // _subir_texturas relies on.
            d.texturas_material.push_back(tm);
            // Base colour and emission pictures are sRGB (glTF); the others are data.
            for (int t : {tm.albedo, tm.emision})
                if (t >= 0 && t < static_cast<int>(d.texturas.size())) d.texturas[static_cast<std::size_t>(t)].opciones.srgb = true;
        }
    }

    // Turns one primitive into a surface of md.malla. Bad positions, indices or arrays drop this
    // primitive with a message and leave the rest of the mesh; an optional attribute that does not
    // fit is just left out. md.formas must be filled beforehand, since the shape names are taken
    // from it.
    void primitiva(const tg::Primitive& pr, Modelo::Datos::MallaD& md, std::size_t num_formas) {
            // -1 is a mode the file did not give, which means triangles.
            if (pr.mode != TINYGLTF_MODE_TRIANGLES && pr.mode != -1) {
                avisar(fmt("[modelo] %s: primitiva de modo %d ignorada (solo triangulos)", ruta.c_str(), pr.mode));
                return;
            }
            ArreglosMalla a;
            std::vector<double> v;
            int c;
            std::size_t n;
            auto atributo = [&](const char* nombre) -> int {
                auto it = pr.attributes.find(nombre);
                return it == pr.attributes.end() ? -1 : it->second;
            };
            if (!leer_accesor(g, atributo("POSITION"), v, c, n) || c != 3) {
                avisar("[modelo] " + ruta + ": primitiva sin posiciones validas");
                return;
            }
            a.posiciones = como_vectores<glm::vec3, 3>(v, c, n);
            // `n` is overwritten by each later read, so the vertex count is kept apart as the
            // measure the other attributes are held to.
            const std::size_t nv = n;
            auto opcional = [&](const char* nombre, auto& destino, auto tipo_tag) {
                using V = decltype(tipo_tag);
                // An attribute with another number of elements than the positions is left out,
                // because the arrays are read vertex by vertex.
                if (leer_accesor(g, atributo(nombre), v, c, n) && n == nv)
                    destino = como_vectores<V, V::length()>(v, c, n);
            };
            opcional("NORMAL", a.normales, glm::vec3());
            opcional("TANGENT", a.tangentes, glm::vec4());
            opcional("TEXCOORD_0", a.uv, glm::vec2());
            opcional("TEXCOORD_1", a.uv2, glm::vec2());
            if (leer_accesor(g, atributo("COLOR_0"), v, c, n) && n == nv) {
                a.colores = como_vectores<glm::vec4, 4>(v, c, n);
                // Colours given as RGB came out of the conversion with alpha 0 and are made opaque
                // here.
                if (c == 3)
                    for (auto& col : a.colores) col.a = 1.0f;
            }
            {
                std::vector<double> j;
                int cj;
                std::size_t nj;
                // Joints and weights are taken together or not at all, four of each per vertex.
                if (leer_accesor(g, atributo("JOINTS_0"), j, cj, nj) && nj == nv && cj == 4 &&
                    leer_accesor(g, atributo("WEIGHTS_0"), v, c, n) && n == nv && c == 4) {
                    // These numbers are places in the skin's joint list, not bones of the
                    // skeleton; the skin's bindings make the step from one to the other.
                    a.huesos = como_vectores<glm::u16vec4, 4>(j, cj, nj);
                    a.pesos = como_vectores<glm::vec4, 4>(v, c, n);
                }
            }
            // A primitive without indices is accepted and leaves the list empty.
            if (pr.indices >= 0) {
                // Indices are whole numbers of the file's integer kinds; a real (NaN
                // included) or a value past 32 bits refuses the primitive.
                bool enteros = pr.indices < static_cast<int>(g.accessors.size()) &&
                               es_tipo_entero(g.accessors[static_cast<std::size_t>(pr.indices)].componentType);
                if (!enteros || !leer_accesor(g, pr.indices, v, c, n) || c != 1) {
                    avisar("[modelo] " + ruta + ": indices no validos");
                    return;
                }
                a.indices.reserve(n);
                for (double x : v) {
                    // -1 marks a value that is not whole or does not fit, so one test below
                    // catches it together with the negative ones.
                    std::int64_t i = entero_o<std::int64_t>(x, -1);
                    if (i < 0 || i > static_cast<std::int64_t>(UINT32_MAX)) {
                        avisar("[modelo] " + ruta + ": indices no validos");
                        return;
                    }
                    a.indices.push_back(static_cast<std::uint32_t>(i));
                }
            }
            std::string porque;
            // Checked before the shapes are added and before the surface reaches the mesh, so a
            // refused primitive leaves no trace in it.
            if (!a.valido(&porque)) {
                avisar("[modelo] " + ruta + ": primitiva no valida: " + porque);
                return;
            }
            for (std::size_t k = 0; k < num_formas && k < MAX_FORMAS_MEZCLA; ++k) {
                FormaMezcla f;
                f.nombre = md.formas[k];
                // A primitive without target k still gets shape k with zero offsets. Each surface
                // then has the same shapes in the same places, and one weight moves the whole
                // mesh.
                f.posiciones.assign(nv, glm::vec3(0.0f));
                if (k < pr.targets.size()) {
                    auto it = pr.targets[k].find("POSITION");
                    if (it != pr.targets[k].end() && leer_accesor(g, it->second, v, c, n) && n == nv && c == 3)
                        f.posiciones = como_vectores<glm::vec3, 3>(v, c, n);
                    it = pr.targets[k].find("NORMAL");
                    // Normal offsets need base normals to be added to, so without those they are
                    // not read.
                    if (!a.normales.empty() && it != pr.targets[k].end() && leer_accesor(g, it->second, v, c, n) &&
                        n == nv && c == 3)
                        f.normales = como_vectores<glm::vec3, 3>(v, c, n);
                }
                a.formas.push_back(std::move(f));
            }
            std::shared_ptr<Material> mat;
            std::string nombre_mat;
            // When arrays are made again through arreglos_de_malla the model has no materials, and
            // the surface is added without one; just its arrays are used there.
            if (pr.material >= 0 && pr.material < static_cast<int>(mod._materiales.size())) {
                mat = mod._materiales[static_cast<std::size_t>(pr.material)];
                nombre_mat = g.materials[static_cast<std::size_t>(pr.material)].name;
            }
            md.malla->agregar_superficie(std::move(a), mat, nombre_mat);
    }

    // ---- meshes
    void mallas() {
        // Meshes go in at their number in the file, since nodes refer to them that way. The
        // materials must have been read before, or the surfaces would get none.
        for (const tg::Mesh& gmesh : g.meshes) d.mallas.push_back(malla(gmesh));
    }
    Datos::MallaD malla(const tg::Mesh& gmesh) {
        Datos::MallaD md;
        md.malla = std::make_shared<Malla>();
        md.malla->poner_nombre(gmesh.name);
        // Drawn from the GPU; the few that read a model's vertices get them read back.
        md.malla->poner_soltar_tras_subir(true);
        std::size_t num_formas = 0;
        // The primitive with the most targets sets the count for the whole mesh; the others are
        // filled up with still shapes in primitiva().
        for (auto& pr : gmesh.primitives) num_formas = std::max(num_formas, pr.targets.size());
        if (num_formas) {
            std::vector<std::string> nombres;
            // glTF has no field of its own for shape names; writers commonly put them in the
            // mesh's extras under this key.
            if (gmesh.extras.Has("targetNames") && gmesh.extras.Get("targetNames").IsArray()) {
                const auto& tn = gmesh.extras.Get("targetNames");
                for (std::size_t k = 0; k < tn.ArrayLen(); ++k)
                    nombres.push_back(tn.Get(static_cast<int>(k)).IsString()
                                          ? tn.Get(static_cast<int>(k)).Get<std::string>()
                                          : std::string());
            }
            for (std::size_t k = 0; k < num_formas; ++k) {
                // A missing, empty or non-text name becomes "forma_" and the number, so shape 2
                // without a name is "forma_2".
                md.formas.push_back(k < nombres.size() && !nombres[k].empty() ? nombres[k]
                                                                              : "forma_" + std::to_string(k));
                md.pesos.push_back(k < gmesh.weights.size() ? static_cast<float>(gmesh.weights[k]) : 0.0f);
            }
            if (num_formas > MAX_FORMAS_MEZCLA)
                avisar(fmt("[modelo] %s: malla %s con %zu formas de mezcla; se usan las %zu primeras", ruta.c_str(),
                           gmesh.name.c_str(), num_formas, MAX_FORMAS_MEZCLA));
        }
        // A primitive that is refused adds no surface, so surface numbers can fall behind the
        // primitive numbers of the file.
        for (const tg::Primitive& pr : gmesh.primitives) primitiva(pr, md, num_formas);
        return md;
    }

    // ---- nodes
    void nodos() {
        N = g.nodes.size();
        // Sized before the loop because a node writes itself as parent into its children, which
        // may come later in the file.
        d.nodos.resize(N);
        for (std::size_t i = 0; i < N; ++i) {
            const tg::Node& gn = g.nodes[i];
            auto& n = d.nodos[i];
            n.pose = pose_de(gn);
            // References out of range become -1 here, so later steps need test for no more than a
            // negative number.
            n.malla = gn.mesh >= 0 && gn.mesh < static_cast<int>(d.mallas.size()) ? gn.mesh : -1;
            n.piel = gn.skin >= 0 && gn.skin < static_cast<int>(g.skins.size()) ? gn.skin : -1;
            // The first node to claim a child keeps it. A child that is out of range, is the node
            // itself or already has a parent is left out, so a node ends up with one parent at
            // most.
            for (int h : gn.children)
                if (h >= 0 && h < static_cast<int>(N) && h != static_cast<int>(i) && d.nodos[static_cast<std::size_t>(h)].padre < 0) {
                    d.nodos[static_cast<std::size_t>(h)].padre = static_cast<int>(i);
                    n.hijos.push_back(h);
                }
        }
        // A cycle would have every node of it with a parent: such nodes are dropped.
        {
            // Without a valid default scene the first one is taken; a file with no scenes at all
            // uses its parentless nodes as roots.
            int escena = g.defaultScene >= 0 && g.defaultScene < static_cast<int>(g.scenes.size()) ? g.defaultScene : 0;
            std::vector<int> raices;
            if (!g.scenes.empty())
                for (int r : g.scenes[static_cast<std::size_t>(escena)].nodes)
                    if (r >= 0 && r < static_cast<int>(N) && d.nodos[static_cast<std::size_t>(r)].padre < 0) raices.push_back(r);
            if (g.scenes.empty())
                for (std::size_t i = 0; i < N; ++i)
                    if (d.nodos[i].padre < 0) raices.push_back(static_cast<int>(i));
            d.raices = raices;
        }
    }

    // Depth-first order of the scene's nodes and each one's global transform,
    // without recursion; a tree deeper than PROFUNDIDAD_NODOS refuses the model.
    bool ordenar() {
        orden.clear();
        global.assign(N, glm::mat4(1.0f));
        visto.assign(N, 0);
        struct Paso {
            int nodo;
            std::size_t nivel;
        };
        std::vector<Paso> pila;
        // Pushed last to first, here and for the children below, so that they are taken off the
        // stack in the order of the file.
        for (auto r = d.raices.rbegin(); r != d.raices.rend(); ++r) pila.push_back({*r, 0});
        while (!pila.empty()) {
            Paso p = pila.back();
            pila.pop_back();
            auto i = static_cast<std::size_t>(p.nodo);
            if (visto[i]) continue;
            // Roots are level 0, so levels 0 to 255 pass and the first node at level 256 refuses
            // the model.
            if (p.nivel >= PROFUNDIDAD_NODOS) {
                avisar(fmt("[modelo] %s: nodos anidados a mas de %zu niveles", ruta.c_str(), PROFUNDIDAD_NODOS));
                return false;
            }
            visto[i] = 1;
            int padre = d.nodos[i].padre;
            // A node is pushed when its parent is taken, so the parent's global transform is ready
            // here; a root starts from the identity.
            glm::mat4 base = padre >= 0 && visto[static_cast<std::size_t>(padre)] ? global[static_cast<std::size_t>(padre)]
                                                                                  : glm::mat4(1.0f);
            global[i] = base * d.nodos[i].pose.matriz();
            orden.push_back(p.nodo);
            const auto& hijos = d.nodos[i].hijos;
            for (auto h = hijos.rbegin(); h != hijos.rend(); ++h) pila.push_back({*h, p.nivel + 1});
        }
        return true;
    }

    // ---- skeletons: skins sharing a joint share a skeleton
    void agrupar_pieles() {
        grupo_piel.assign(g.skins.size(), -1);
        grupo_de_nodo.assign(N, -1);
        std::vector<int> representante(g.skins.size());
        // Each skin starts as its own group, and groups are joined when a joint turns up in both.
        // With skin 0 on joints a and b, skin 1 on c and skin 2 on b and c, joint b joins 2 with 0
        // and c then brings in 1: one skeleton for the three.
        for (std::size_t s = 0; s < g.skins.size(); ++s) representante[s] = static_cast<int>(s);
        auto raiz_de = [&](int s) {
            int r = s;
            while (representante[static_cast<std::size_t>(r)] != r) r = representante[static_cast<std::size_t>(r)];
            // Points the skins passed on the way straight at the group's root, which keeps later
            // searches short.
            while (representante[static_cast<std::size_t>(s)] != r) {
                int siguiente = representante[static_cast<std::size_t>(s)];
                representante[static_cast<std::size_t>(s)] = r;
                s = siguiente;
            }
            return r;
        };
        {
            std::vector<int> piel_de_nodo(N, -1);
            for (std::size_t s = 0; s < g.skins.size(); ++s)
                for (int j : g.skins[s].joints) {
                    // Joints outside the scene make no bone and must not join two skins either.
                    if (j < 0 || j >= static_cast<int>(N) || !visto[static_cast<std::size_t>(j)]) continue;
                    int& p = piel_de_nodo[static_cast<std::size_t>(j)];
                    // The first skin to use a joint is noted; a later one using it merges its
                    // group into that one's.
                    if (p < 0) p = static_cast<int>(s);
                    else representante[static_cast<std::size_t>(raiz_de(static_cast<int>(s)))] = raiz_de(p);
                }
            std::map<int, int> grupos;
            for (std::size_t s = 0; s < g.skins.size(); ++s) {
                int r = raiz_de(static_cast<int>(s));
                // Groups are numbered by their first skin in the file. A skin with no usable joint
                // still gets a skeleton, one without bones, so each skin has a valid group number.
                if (!grupos.count(r)) {
                    grupos[r] = static_cast<int>(d.esqueletos.size());
                    d.esqueletos.emplace_back();
                }
                grupo_piel[s] = grupos[r];
            }
            // Skins that share the joint are in one group by now, so the first one noted gives the
            // right answer for them all.
            for (std::size_t i = 0; i < N; ++i)
                if (piel_de_nodo[i] >= 0) grupo_de_nodo[i] = grupo_piel[static_cast<std::size_t>(piel_de_nodo[i])];
        }
    }

    void huesos() {
        for (std::size_t e = 0; e < d.esqueletos.size(); ++e) {
            auto& es = d.esqueletos[e];
            es.nombre = unico(e == 0 ? "Esqueleto" : "Esqueleto" + std::to_string(e + 1), usados);
            // Bone names need to be unique within one skeleton only. They must be, because
            // agregar_hueso refuses a repeated name, and a bone left out would shift the indices
            // of those after it.
            std::set<std::string> nombres;
            bool enganchado = false;
            // Depth-first order puts a parent joint before its children, so the parent's bone
            // number is already set and is lower than the child's.
            for (int i : orden) {
                if (grupo_de_nodo[static_cast<std::size_t>(i)] != static_cast<int>(e)) continue;
                auto& n = d.nodos[static_cast<std::size_t>(i)];
                int padre_hueso = -1;
                // Climbs past plain nodes to the nearest joint of this skeleton. For joint A,
                // plain node P, joint B, the parent of B is A, and the transform of P ends up
                // inside the rest pose of B.
                int a = n.padre;
                while (a >= 0 && grupo_de_nodo[static_cast<std::size_t>(a)] != static_cast<int>(e)) a = d.nodos[static_cast<std::size_t>(a)].padre;
                if (a >= 0) padre_hueso = d.nodos[static_cast<std::size_t>(a)].hueso;
                // The first joint met decides where the skeleton hangs: under that joint's own
                // parent, or under the root when it has none.
                if (!enganchado) {
                    es.enganche = n.padre;
                    enganchado = true;
                }
                // The space the rest pose is relative to: the parent bone's, else that of the node
                // the skeleton hangs from. A second top joint of the group is thus measured from
                // the hook, not from its own parent.
                glm::mat4 base = padre_hueso >= 0 ? global[static_cast<std::size_t>(a)]
                                 : es.enganche >= 0 ? global[static_cast<std::size_t>(es.enganche)]
                                                    : glm::mat4(1.0f);
                n.esqueleto = static_cast<int>(e);
                n.hueso = static_cast<int>(es.huesos.size());
                std::string nombre = g.nodes[static_cast<std::size_t>(i)].name;
                if (nombre.empty()) nombre = "hueso_" + std::to_string(i);
                es.huesos.push_back(unico(nombre, nombres));
                es.padres.push_back(padre_hueso);
                // inverse(base) * global takes the joint from the scene's space into its parent's.
                // With the parent at x = 2 and the joint at x = 5, both unrotated and unscaled,
                // the rest position is x = 3.
                es.reposos.push_back(PoseHueso::desde_matriz(glm::inverse(base) * global[static_cast<std::size_t>(i)]));
            }
        }
    }

    void pieles() {
        for (std::size_t s = 0; s < g.skins.size(); ++s) {
            Datos::PielD pd;
            pd.piel = std::make_shared<Piel>();
            pd.esqueleto = grupo_piel[s];
            std::vector<double> v;
            int c = 0;
            std::size_t n = 0;
            // The matrices are used just when they read as 16 numbers each; otherwise the bindings
            // keep the default of Piel::Union.
            bool con_inversas = leer_accesor(g, g.skins[s].inverseBindMatrices, v, c, n) && c == 16;
            const auto& es = d.esqueletos[static_cast<std::size_t>(pd.esqueleto)];
            // One binding per joint in the file's order, even for a joint that made no bone,
            // because the vertices refer to bindings by that place.
            for (std::size_t j = 0; j < g.skins[s].joints.size(); ++j) {
                Piel::Union u;
                int nodo = g.skins[s].joints[j];
                // Relies on huesos() having numbered the joints; a joint outside the scene still
                // has -1 and leaves the binding without a bone.
                if (nodo >= 0 && nodo < static_cast<int>(N) && d.nodos[static_cast<std::size_t>(nodo)].hueso >= 0) {
                    u.indice = d.nodos[static_cast<std::size_t>(nodo)].hueso;
                    u.hueso = es.huesos[static_cast<std::size_t>(u.indice)];
                }
                // A list shorter than the joints gives matrices to the first ones alone.
                if (con_inversas && j < n)
                    for (int k = 0; k < 16; ++k) u.inversa[k / 4][k % 4] = static_cast<float>(v[j * 16 + static_cast<std::size_t>(k)]);
                pd.piel->agregar(std::move(u));
            }
            d.pieles.push_back(std::move(pd));
        }
    }

    void nombres() {
        // Unique names of the other nodes.
        for (int i : orden) {
            auto& n = d.nodos[static_cast<std::size_t>(i)];
            // Joints have their names in the skeleton's own list, filled by huesos().
            if (n.esqueleto >= 0) continue;
            std::string nombre = g.nodes[static_cast<std::size_t>(i)].name;
            // Falls back from the node's name to its mesh's, then to "nodo_" and its number in the
            // file.
            if (nombre.empty())
                nombre = n.malla >= 0 && !g.meshes[static_cast<std::size_t>(n.malla)].name.empty()
                             ? g.meshes[static_cast<std::size_t>(n.malla)].name
                             : "nodo_" + std::to_string(i);
            n.nombre = unico(nombre, usados);
        }
        // A second pass, so names from the file come first: if a plain node is already called
        // "mano_malla", the one made for bone "mano" becomes "mano_malla_2".
        for (int i : orden)  // joints carrying a mesh hang it on a node of their own
            if (auto& n = d.nodos[static_cast<std::size_t>(i)]; n.esqueleto >= 0 && n.malla >= 0)
                n.nombre = unico(d.esqueletos[static_cast<std::size_t>(n.esqueleto)].huesos[static_cast<std::size_t>(n.hueso)] + "_malla", usados);
    }

    // Adds one track for a movement channel, or one per shape for a weights channel. A channel
    // that cannot be used returns early and the rest of the clip still loads. `dur` is raised to
    // the latest key time seen so far.
    void canal(const tg::Animation& ga, const tg::AnimationChannel& ch, Animacion& clip_, float& dur) {
        if (ch.sampler < 0 || ch.sampler >= static_cast<int>(ga.samplers.size())) return;
        // A node outside the scene is in no instance, so a track for it would have nothing to
        // move.
        if (ch.target_node < 0 || ch.target_node >= static_cast<int>(N) || !visto[static_cast<std::size_t>(ch.target_node)]) return;
        const tg::AnimationSampler& sm = ga.samplers[static_cast<std::size_t>(ch.sampler)];
        std::vector<double> tiempos, valores;
        int ct, cv;
        std::size_t nt, nv;
        if (!leer_accesor(g, sm.input, tiempos, ct, nt) || !leer_accesor(g, sm.output, valores, cv, nv) || ct != 1) return;
        const bool cubica = sm.interpolation == "CUBICSPLINE";
        const Interpolacion interp = sm.interpolation == "STEP" ? Interpolacion::PASO : Interpolacion::LINEAL;
        const auto& nodo = d.nodos[static_cast<std::size_t>(ch.target_node)];
        // The name is how the player finds its target, so bones and nodes must have their final
        // names before any channel is read.
        std::string destino = nodo.esqueleto >= 0
                                  ? d.esqueletos[static_cast<std::size_t>(nodo.esqueleto)].nombre + ":" +
                                        d.esqueletos[static_cast<std::size_t>(nodo.esqueleto)].huesos[static_cast<std::size_t>(nodo.hueso)]
                                  : nodo.nombre;
        // CUBICSPLINE keys are (in-tangent, value, out-tangent): the values are kept, joined linearly.
        auto valor = [&](std::size_t clave, std::size_t elementos_por_clave, std::size_t e) -> glm::vec4 {
            std::size_t por_clave = cubica ? elementos_por_clave * 3 : elementos_por_clave;
            // For cubic keys with one value each, key 2 covers elements 6, 7 and 8: 2 * 3 + 1 + 0
            // = 7 is the value between its two tangents. For the other kinds it is simply element
            // 2.
            std::size_t el = clave * por_clave + (cubica ? elementos_por_clave : 0) + e;
            glm::vec4 r(0.0f);
            for (int k = 0; k < cv && k < 4; ++k)
                if (el * cv + k < valores.size()) r[k] = static_cast<float>(valores[el * cv + k]);
            return r;
        };
        // Done before the path is looked at, so even a channel that ends up giving no track counts
        // towards the clip's length.
        for (double t : tiempos) dur = std::max(dur, static_cast<float>(t));
        if (ch.target_path == "weights") {
            if (nodo.malla < 0 || d.mallas[static_cast<std::size_t>(nodo.malla)].formas.empty()) return;
            const auto& formas = d.mallas[static_cast<std::size_t>(nodo.malla)].formas;
            std::size_t k_total = formas.size();
            // For a joint that carries a mesh this is the name of its separate mesh node, not the
            // bone's, because the weights belong to the mesh.
            const std::string& malla_nodo = nodo.nombre;
            for (std::size_t k = 0; k < k_total; ++k) {
                int p = clip_.agregar_pista(TipoPista::FORMA, malla_nodo + ":" + formas[k], interp);
                std::vector<ClaveAnimacion> claves;
                for (std::size_t i = 0; i < nt; ++i) {
                    std::size_t por_clave = cubica ? k_total * 3 : k_total;
                    // The weights of one key lie side by side, one per shape. With 3 shapes, shape
                    // 1 of key 2 is number 2 * 3 + 1 = 7; with cubic keys it is 2 * 9 + 3 + 1 =
                    // 22, past the 3 in-tangents.
                    std::size_t el = i * por_clave + (cubica ? k_total : 0) + k;
                    // Keys past the end of the values get weight 0 instead of being left out, so
                    // each shape has one key per time.
                    float w = el < valores.size() ? static_cast<float>(valores[el]) : 0.0f;
                    claves.push_back({static_cast<float>(tiempos[i]), glm::vec4(w, 0, 0, 0)});
                }
                clip_.poner_claves(p, std::move(claves));
            }
            return;
        }
        TipoPista tipo;
        // The number of components has to fit the path; a mismatch, like an unknown path, gives no
        // track.
        if (ch.target_path == "translation" && cv == 3) tipo = TipoPista::POSICION;
        else if (ch.target_path == "rotation" && cv == 4) tipo = TipoPista::ROTACION;
        else if (ch.target_path == "scale" && cv == 3) tipo = TipoPista::ESCALA;
        else return;
        int p = clip_.agregar_pista(tipo, destino, interp);
        std::vector<ClaveAnimacion> claves;
        for (std::size_t i = 0; i < nt; ++i) {
            glm::vec4 x = valor(i, 1, 0);
            if (tipo == TipoPista::ROTACION) {
                // Rotations are brought to length 1, and one of length 0, which has no direction,
                // becomes the identity. The order here is x, y, z, w, so the 1 goes last.
                float l = glm::length(x);
                x = l > 0.0f ? x / l : glm::vec4(0, 0, 0, 1);
            }
            claves.push_back({static_cast<float>(tiempos[i]), x});
        }
        clip_.poner_claves(p, std::move(claves));
    }

    // ---- animations
    void animaciones() {
        for (std::size_t ai = 0; ai < g.animations.size(); ++ai) {
            const tg::Animation& ga = g.animations[ai];
            auto clip = std::make_shared<Animacion>(ga.name.empty() ? "animacion_" + std::to_string(ai) : ga.name);
            float dur = 0.0f;
            for (const tg::AnimationChannel& ch : ga.channels) canal(ga, ch, *clip, dur);
            // The clip lasts until its latest key; one without usable channels gets length 0.
            clip->poner_duracion(dur);
            mod._animaciones->agregar(clip->nombre(), clip);
        }
    }
};

namespace {

// A plain counter with no lock, as models are handled on the main thread.
int g_lecturas = 0;

// The binary container starts with these four characters, which JSON text cannot do. The length
// test comes first so that a shorter input is not read past its end.
bool es_glb(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
}

// The file parsed; false (logged when `avisos`) when it is no glTF.
bool leer_gltf(const std::vector<std::uint8_t>& bytes, const std::string& ruta, tg::Model& g, bool con_imagenes,
               bool avisos) {
    // Counted before the result is known, so files that fail to parse are included.
    ++g_lecturas;
    tg::TinyGLTF cargador;
    // The callbacks get a pointer to this local, which is enough because the parse ends before the
    // function returns.
    ContextoArchivos ctx{carpeta_de(ruta)};
    cargador.SetFsCallbacks(tg::FsCallbacks{fs_existe, fs_expandir, fs_leer, fs_escribir, &ctx});
    cargador.SetImageLoader(con_imagenes ? cargar_imagen : sin_imagen, nullptr);
    std::string err, warn;
    // The library takes the length as an unsigned int, and a larger one would be cut down silently
    // by the casts below.
    if (bytes.size() > std::numeric_limits<unsigned>::max()) {
        if (avisos) avisar("[modelo] " + ruta + " es demasiado grande");
        return false;
    }
    // The base folder is left empty on purpose in both calls: the callbacks add it from `ctx`,
    // where a reference leaving the resources is refused.
    bool ok = es_glb(bytes) ? cargador.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(),
                                                            static_cast<unsigned>(bytes.size()), "")
                            : cargador.LoadASCIIFromString(&g, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<unsigned>(bytes.size()), "");
    // Warnings are shown even when the parse succeeds; this is where a picture that could not be
    // read is reported.
    if (avisos && !warn.empty()) avisar("[modelo] " + ruta + ": " + warn);
    if (!ok && avisos) avisar("[modelo] " + ruta + " no es glTF valido: " + err);
    return ok;
}

// A binary file whose meshes let their arrays go: the first mesh made again
// parses it, and the parse serves the other meshes still waiting, then goes
// with the last of them (the meshes of one model are mostly drawn together).
// A file read from the resources is read again then (`releer`, `tam` its
// size when loaded) instead of being held meanwhile.
struct ArchivoModelo {
    // Stays empty when `releer` is set, since the file is then read again by its path.
    std::vector<std::uint8_t> bytes;
    std::string ruta;
    bool releer = false;
    std::size_t tam = 0;
    std::size_t esperan = 0;  // meshes whose source has not run yet
    std::unique_ptr<tg::Model> leido;
    // Remembers a failed attempt, so the other meshes waiting on this file do not read it and log
    // the same message again.
    bool fallo = false;

    // The arrays of mesh k of the file; false when the file does not give them.
    bool rehacer(std::size_t k, std::vector<ArreglosMalla>& salida) {
        // Reads the file when no parse is at hand. Pictures are skipped and warnings are kept
        // quiet, since the first load already dealt with both.
        if (!leido && !fallo) {
            std::optional<std::vector<std::uint8_t>> otra;
            if (releer) otra = Recursos::global().leer_bytes(ruta);
            if (releer && (!otra || otra->size() != tam)) {
                avisar("[modelo] " + ruta + " ya no es el archivo que se cargó: sus mallas quedan vacías");
                fallo = true;
            } else if (auto g = std::make_unique<tg::Model>();
                       leer_gltf(releer ? *otra : bytes, ruta, *g, false, false)) {
                leido = std::move(g);
            } else {
                fallo = true;
            }
        }
        const bool ok = leido && k < leido->meshes.size();
        if (ok) LectorGltf::arreglos_de_malla(*leido, ruta, k, salida);
        // Counts this mesh off whether or not it got its arrays, and the last one waiting frees
        // the parse. The test against 0 keeps the unsigned counter from wrapping.
        if (esperan > 0 && --esperan == 0) leido.reset();
        return ok;
    }
};

}  // namespace

int Modelo::lecturas() { return g_lecturas; }

std::shared_ptr<Modelo> Modelo::desde_bytes(const std::vector<std::uint8_t>& bytes, std::string_view ruta_v,
                                            bool de_recursos) {
    const std::string ruta = std::string(ruta_v);
    tg::Model g;
    if (!leer_gltf(bytes, ruta, g, true, true)) return nullptr;

    // Built with new because the constructor is private, which make_shared cannot reach.
    std::shared_ptr<Modelo> mod(new Modelo());
    mod->_ruta = ruta;
    mod->_nombre = base_de(ruta);
    LectorGltf l(g, *mod, ruta);
    l.imagenes();
    l.materiales();
    // Has to come after materiales(), which settles the sRGB option of each texture. Without a GL
    // context it does nothing, and instanciar calls it again.
    mod->_subir_texturas();
    l.mallas();
    // A binary file holds all it needs: its meshes keep its bytes (or, from the
    // resources, its path), not their arrays, until first drawn or read (most
    // models loaded ahead are drawn late or never).
    if (es_glb(bytes)) {
        // Shared by the sources of the meshes below, so it lives as long as one of them still
        // holds its source, even after the model is gone.
        auto archivo = std::make_shared<ArchivoModelo>();
        if (de_recursos) {
            archivo->releer = true;
            archivo->tam = bytes.size();
        } else {
            // Copied, because the caller's bytes are lent for this call and the meshes may ask
            // much later.
            archivo->bytes = bytes;
        }
        archivo->ruta = ruta;
        for (std::size_t k = 0; k < mod->_datos->mallas.size(); ++k) {
            const std::shared_ptr<Malla>& m = mod->_datos->mallas[k].malla;
            if (!m || !m->soltar_tras_subir()) continue;
            m->poner_fuente([archivo, k](std::vector<ArreglosMalla>& salida) { return archivo->rehacer(k, salida); });
            // Counts just the meshes that kept their source; one counted without it would never
            // report back, and the parse would be held on to.
            if (m->con_fuente()) ++archivo->esperan;
        }
    }
    l.nodos();
    if (!l.ordenar()) return nullptr;
    // Each step needs the ones before it: grouping uses the nodes marked by ordenar(), bones use
    // the groups, skins use the bone numbers, naming has to know which nodes are joints, and the
    // clips use the final names.
    l.agrupar_pieles();
    l.huesos();
    l.pieles();
    l.nombres();
    l.animaciones();
    return mod;
}

}  // namespace motor
