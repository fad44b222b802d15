/*
 * Turns a scene description held in plain arrays into the bytes of a binary glTF file. The entry
 * point copies the materials, then writes bones, skin, meshes and clips in that order into one
 * tinygltf model, and serialises it at the end. All numeric data passes through a small helper
 * that appends it to a single shared buffer and hands back accessor indices. The order matters:
 * bones become the first nodes, so a bone's index is also its node index, and the skin joints and
 * animation targets rely on that without any lookup table.
 */
#include "generador/modelos/glb.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_FS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

namespace gen::modelos {

namespace tg = tinygltf;

std::size_t MallaGlb::triangulos() const {
    std::size_t n = 0;
    for (const auto& s : superficies) n += s.indices.size() / 3;
    return n;
}

// Materials are unique by name. When the name is already present its index is returned and the
// colour, metal and roughness passed in are ignored, so the first caller decides how it looks.
// Indices stay valid because entries are only appended here.
int EscenaGlb::material(const std::string& nombre, glm::vec4 color, float metal, float aspereza) {
    for (std::size_t i = 0; i < materiales.size(); ++i)
        if (materiales[i].nombre == nombre) return static_cast<int>(i);
    MaterialGlb m;
    m.nombre = nombre;
    m.color = color;
    m.metal = metal;
    m.aspereza = aspereza;
    materiales.push_back(m);
    return static_cast<int>(materiales.size()) - 1;
}

// Linear search that returns the first bone with that name, or -1 when there is none; the result
// must be checked before it is used as an index.
int EscenaGlb::buscar_hueso(const std::string& nombre) const {
    for (std::size_t i = 0; i < huesos.size(); ++i)
        if (huesos[i].nombre == nombre) return static_cast<int>(i);
    return -1;
}

std::size_t EscenaGlb::triangulos() const {
    std::size_t n = 0;
    for (const auto& m : mallas) n += m.triangulos();
    return n;
}

namespace {

// Appends raw data to buffer 0 of the model and registers the views and accessors that describe
// it. It keeps a reference to the model, which must outlive it, and its constructor adds the
// buffer that the other methods write to.
class Armador {
public:
    explicit Armador(tg::Model& m) : _m(m) {
        _m.buffers.emplace_back();
    }

    // A buffer view holding `bytes`, aligned to 4.
    int vista(const void* datos, std::size_t bytes, int destino) {
        // Padding goes in before the offset is taken, so the view itself starts on a multiple of
        // 4: with 6 bytes stored, two zeros are added and the view begins at 8.
        auto& b = _m.buffers[0].data;
        while (b.size() % 4) b.push_back(0);
        tg::BufferView v;
        v.buffer = 0;
        v.byteOffset = b.size();
        v.byteLength = bytes;
        // A target of 0 leaves the field unset, as used for matrices and animation data, which are
        // neither vertex nor index buffers.
        if (destino) v.target = destino;
        const auto* p = static_cast<const unsigned char*>(datos);
        b.insert(b.end(), p, p + bytes);
        _m.bufferViews.push_back(v);
        return static_cast<int>(_m.bufferViews.size()) - 1;
    }

    // `tam_elem` is the size in bytes of one whole element and must match `componente` and `tipo`,
    // since the view's length is n * tam_elem and nothing here cross-checks them.
    int accesor(const void* datos, std::size_t n, int componente, int tipo, std::size_t tam_elem, int destino,
                std::vector<double> minimo = {}, std::vector<double> maximo = {}, bool normalizado = false) {
        tg::Accessor a;
        a.bufferView = vista(datos, n * tam_elem, destino);
        a.componentType = componente;
        a.type = tipo;
        a.count = n;
        a.normalized = normalizado;
        a.minValues = std::move(minimo);
        a.maxValues = std::move(maximo);
        _m.accessors.push_back(a);
        return static_cast<int>(_m.accessors.size()) - 1;
    }

    // Limits are computed per axis, starting from the first vertex rather than from zero, so a
    // mesh far from the origin gets a tight box. glTF requires them on POSITION accessors; normals
    // and animation values go without.
    int vec3(const std::vector<glm::vec3>& v, bool con_limites, int destino = TINYGLTF_TARGET_ARRAY_BUFFER) {
        std::vector<double> mn, mx;
        if (con_limites && !v.empty()) {
            glm::vec3 a = v[0], b = v[0];
            for (const auto& p : v) {
                a = glm::min(a, p);
                b = glm::max(b, p);
            }
            mn = {a.x, a.y, a.z};
            mx = {b.x, b.y, b.z};
        }
        return accesor(v.data(), v.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, sizeof(glm::vec3), destino,
                       mn, mx);
    }

private:
    tg::Model& _m;
};

// Local rest transform of a bone: rotation first, then translation, with no scale, matching the
// two fields written to its node.
glm::mat4 trs(const HuesoGlb& h) {
    return glm::translate(glm::mat4(1.0f), h.posicion) * glm::mat4_cast(h.rotacion);
}

void escribir_huesos(const EscenaGlb& e, tg::Model& m, tg::Scene& escena) {
    for (std::size_t i = 0; i < e.huesos.size(); ++i) {
        tg::Node n;
        n.name = e.huesos[i].nombre;
        const auto& p = e.huesos[i].posicion;
        const auto& q = e.huesos[i].rotacion;
        n.translation = {p.x, p.y, p.z};
        n.rotation = {q.x, q.y, q.z, q.w};
        m.nodes.push_back(n);
    }
    // Children are linked in a second pass over nodes that already exist. A bone whose parent is
    // negative or not earlier in the list becomes a root of the scene.
    for (std::size_t i = 0; i < e.huesos.size(); ++i) {
        int p = e.huesos[i].padre;
        if (p >= 0 && p < static_cast<int>(i)) m.nodes[static_cast<std::size_t>(p)].children.push_back(static_cast<int>(i));
        else escena.nodes.push_back(static_cast<int>(i));
    }
}

// Accumulates rest transforms from parent to child in one pass, which works because a parent
// precedes its children, and stores the inverse of each. For a root at y = 1 with an unrotated
// child at y = 0.5, the child's global height is 1.5 and its inverse matrix moves vertices down by
// 1.5.
int escribir_piel(const EscenaGlb& e, tg::Model& m, Armador& ar) {
    std::vector<glm::mat4> global(e.huesos.size());
    std::vector<float> inversas;
    tg::Skin s;
    s.name = "Piel";
    for (std::size_t i = 0; i < e.huesos.size(); ++i) {
        int p = e.huesos[i].padre;
        global[i] = (p >= 0 ? global[static_cast<std::size_t>(p)] : glm::mat4(1.0f)) * trs(e.huesos[i]);
        glm::mat4 inv = glm::inverse(global[i]);
        const float* f = glm::value_ptr(inv);
        inversas.insert(inversas.end(), f, f + 16);
        s.joints.push_back(static_cast<int>(i));
        if (p < 0 && s.skeleton < 0) s.skeleton = static_cast<int>(i);
    }
    s.inverseBindMatrices = ar.accesor(inversas.data(), e.huesos.size(), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                       TINYGLTF_TYPE_MAT4, 64, 0);
    m.skins.push_back(s);
    return static_cast<int>(m.skins.size()) - 1;
}

void escribir_malla(const MallaGlb& ml, int piel, tg::Model& m, tg::Scene& escena, Armador& ar) {
    if (ml.posiciones.empty() || ml.superficies.empty()) return;
    tg::Mesh gm;
    gm.name = ml.nombre;
    const int pos = ar.vec3(ml.posiciones, true);
    // An optional array counts only if it has one entry per vertex; otherwise its index stays -1
    // and the attribute is left out.
    const int nor = ml.normales.size() == ml.posiciones.size() ? ar.vec3(ml.normales, false) : -1;
    int uv = -1, jn = -1, ws = -1;
    if (ml.uv.size() == ml.posiciones.size())
        uv = ar.accesor(ml.uv.data(), ml.uv.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, 8,
                        TINYGLTF_TARGET_ARRAY_BUFFER);
    const bool con_piel = piel >= 0 && ml.huesos.size() == ml.posiciones.size() && ml.pesos.size() == ml.posiciones.size();
    if (con_piel) {
        jn = ar.accesor(ml.huesos.data(), ml.huesos.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4,
                        8, TINYGLTF_TARGET_ARRAY_BUFFER);
        ws = ar.accesor(ml.pesos.data(), ml.pesos.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 16,
                        TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    std::vector<int> formas;
    for (const auto& f : ml.formas)
        if (f.delta.size() == ml.posiciones.size()) formas.push_back(ar.vec3(f.delta, true));
    // Each surface becomes a primitive with its own indices, while all of them share the vertex
    // accessors made above.
    for (const auto& s : ml.superficies) {
        if (s.indices.empty()) continue;
        tg::Primitive pr;
        pr.mode = TINYGLTF_MODE_TRIANGLES;
        pr.material = s.material;
        pr.attributes["POSITION"] = pos;
        if (nor >= 0) pr.attributes["NORMAL"] = nor;
        if (uv >= 0) pr.attributes["TEXCOORD_0"] = uv;
        if (con_piel) {
            pr.attributes["JOINTS_0"] = jn;
            pr.attributes["WEIGHTS_0"] = ws;
        }
        for (int f : formas) pr.targets.push_back({{"POSITION", f}});
        // Short indices are used up to 65535 vertices, whose highest index is 65534. One more
        // vertex would need 65535, which glTF reserves as the primitive restart value.
        if (ml.posiciones.size() < 65536) {
            std::vector<std::uint16_t> cortos(s.indices.begin(), s.indices.end());
            pr.indices = ar.accesor(cortos.data(), cortos.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                    TINYGLTF_TYPE_SCALAR, 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        } else {
            pr.indices = ar.accesor(s.indices.data(), s.indices.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                    TINYGLTF_TYPE_SCALAR, 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        }
        gm.primitives.push_back(std::move(pr));
    }
    if (!formas.empty()) {
        tg::Value::Array nombres;
        // The same size test as when the deltas were written, so that names and targets stay in
        // step.
        for (const auto& f : ml.formas)
            if (f.delta.size() == ml.posiciones.size()) nombres.emplace_back(f.nombre);
        tg::Value::Object extras;
        extras["targetNames"] = tg::Value(nombres);
        gm.extras = tg::Value(extras);
        // Zero weights leave the mesh in its base shape until something drives them.
        gm.weights.assign(formas.size(), 0.0);
    }
    m.meshes.push_back(std::move(gm));
    tg::Node n;
    n.name = ml.nombre;
    n.mesh = static_cast<int>(m.meshes.size()) - 1;
    if (con_piel) n.skin = piel;
    m.nodes.push_back(n);
    escena.nodes.push_back(static_cast<int>(m.nodes.size()) - 1);
}

void escribir_clip(const ClipGlb& c, tg::Model& m, Armador& ar) {
    tg::Animation a;
    a.name = c.nombre;
    for (const auto& p : c.pistas) {
        // A track is skipped when it has no keys, its times and values differ in number, or it has
        // no bone.
        if (p.tiempos.empty() || p.tiempos.size() != p.valores.size() || p.hueso < 0) continue;
        const auto [mn, mx] = std::minmax_element(p.tiempos.begin(), p.tiempos.end());
        tg::AnimationSampler s;
        s.interpolation = "LINEAR";
        // glTF requires the time limits on a sampler's input.
        s.input = ar.accesor(p.tiempos.data(), p.tiempos.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 4,
                             0, {*mn}, {*mx});
        if (p.posicion) {
            std::vector<glm::vec3> v;
            for (const auto& x : p.valores) v.emplace_back(x);
            s.output = ar.vec3(v, false, 0);
        } else {
            s.output = ar.accesor(p.valores.data(), p.valores.size(), TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4,
                                  16, 0);
        }
        a.samplers.push_back(s);
        tg::AnimationChannel ch;
        ch.sampler = static_cast<int>(a.samplers.size()) - 1;
        ch.target_node = p.hueso;
        ch.target_path = p.posicion ? "translation" : "rotation";
        a.channels.push_back(ch);
    }
    // A clip whose tracks were all skipped is dropped, because a glTF animation needs at least one
    // channel.
    if (!a.channels.empty()) m.animations.push_back(std::move(a));
}

}  // namespace

std::string a_glb(const EscenaGlb& e) {
    tg::Model m;
    m.asset.version = "2.0";
    m.asset.generator = "velmora generador";
    Armador ar(m);
    tg::Scene escena;
    for (const auto& mt : e.materiales) {
        tg::Material gm;
        gm.name = mt.nombre;
        gm.pbrMetallicRoughness.baseColorFactor = {mt.color.r, mt.color.g, mt.color.b, mt.color.a};
        gm.pbrMetallicRoughness.metallicFactor = mt.metal;
        gm.pbrMetallicRoughness.roughnessFactor = mt.aspereza;
        gm.emissiveFactor = {mt.emision.r, mt.emision.g, mt.emision.b};
        gm.doubleSided = mt.doble_cara;
        // Blending is switched on only for colours that are visibly translucent; 0.999 and above
        // stays opaque.
        if (mt.color.a < 0.999f) gm.alphaMode = "BLEND";
        m.materials.push_back(gm);
    }
    escribir_huesos(e, m, escena);
    // Without bones the skin index is -1, and meshes are then written unskinned even if they carry
    // weights.
    const int piel = e.huesos.empty() ? -1 : escribir_piel(e, m, ar);
    for (const auto& ml : e.mallas) escribir_malla(ml, piel, m, escena, ar);
    for (const auto& c : e.clips) escribir_clip(c, m, ar);
    m.scenes.push_back(escena);
    m.defaultScene = 0;
    std::ostringstream salida;
    tg::TinyGLTF escritor;
    if (!escritor.WriteGltfSceneToStream(&m, salida, false, true)) return {};
    return salida.str();
}

}  // namespace gen::modelos
