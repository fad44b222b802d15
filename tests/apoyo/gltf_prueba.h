// GltfPrueba: builds small glTF 2.0 files in test code (JSON plus one binary
// buffer), written as .glb bytes or as a .gltf text with an external buffer.
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Collects glTF JSON in j and raw data in bin, and turns both into a file at the end. The adding
// methods give back the index of what they added, which the caller puts into later entries:
// accessors into meshes, meshes into nodes. glb() and gltf() describe the buffer only in a copy of
// j, so a model can be extended and written out again.
class GltfPrueba {
public:
    nlohmann::json j;
    std::vector<std::uint8_t> bin;

    GltfPrueba() {
        j["asset"] = {{"version", "2.0"}};
        j["scene"] = 0;
        j["scenes"] = nlohmann::json::array({nlohmann::json::object({{"nodes", nlohmann::json::array()}})});
    }

    // A buffer view over new bytes; gives its index.
    int vista(const void* datos, std::size_t n) {
        while (bin.size() % 4) bin.push_back(0);
        // Taken after the padding, so a view starts on a multiple of 4: after three 16-bit indices
        // (6 bytes) the next one starts at 8, and the two filler bytes belong to no view.
        std::size_t inicio = bin.size();
        bin.resize(inicio + n);
        std::memcpy(bin.data() + inicio, datos, n);
        j["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", inicio}, {"byteLength", n}});
        return static_cast<int>(j["bufferViews"].size()) - 1;
    }

    // A name other than the first four counts as 16 numbers, so a misspelt type gives a wrong
    // count instead of an error.
    static int componentes(const std::string& tipo) {
        if (tipo == "SCALAR") return 1;
        if (tipo == "VEC2") return 2;
        if (tipo == "VEC3") return 3;
        if (tipo == "VEC4") return 4;
        return 16;  // MAT4
    }

    int accesor(const std::vector<float>& datos, const std::string& tipo) {
        int v = vista(datos.data(), datos.size() * 4);
        // count is in elements, not floats: 9 floats as VEC3 give 3.
        nlohmann::json a = {{"bufferView", v}, {"componentType", 5126},
                            {"count", datos.size() / componentes(tipo)}, {"type", tipo}};
        if (tipo == "VEC3") {  // positions need their bounds
            float mn[3] = {1e30f, 1e30f, 1e30f}, mx[3] = {-1e30f, -1e30f, -1e30f};
            // i % 3 picks the axis: the points (0,0,0), (2,0,0), (0,3,0) give min 0,0,0 and max
            // 2,3,0.
            for (std::size_t i = 0; i < datos.size(); ++i) {
                mn[i % 3] = std::min(mn[i % 3], datos[i]);
                mx[i % 3] = std::max(mx[i % 3], datos[i]);
            }
            a["min"] = {mn[0], mn[1], mn[2]};
            a["max"] = {mx[0], mx[1], mx[2]};
        }
        j["accessors"].push_back(a);
        return static_cast<int>(j["accessors"].size()) - 1;
    }

    int accesor_u16(const std::vector<std::uint16_t>& datos, const std::string& tipo) {
        int v = vista(datos.data(), datos.size() * 2);
        j["accessors"].push_back({{"bufferView", v}, {"componentType", 5123},
                                  {"count", datos.size() / componentes(tipo)}, {"type", tipo}});
        return static_cast<int>(j["accessors"].size()) - 1;
    }

    // en_escena makes the node a root of the scene; leave it false for a node that another one
    // lists as its child.
    int nodo(nlohmann::json n, bool en_escena = false) {
        j["nodes"].push_back(std::move(n));
        int i = static_cast<int>(j["nodes"].size()) - 1;
        if (en_escena) j["scenes"][0]["nodes"].push_back(i);
        return i;
    }

    int agregar(const char* lista, nlohmann::json x) {
        j[lista].push_back(std::move(x));
        return static_cast<int>(j[lista].size()) - 1;
    }

    std::vector<std::uint8_t> glb() {
        while (bin.size() % 4) bin.push_back(0);
        nlohmann::json copia = j;
        copia["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()}}});
        // Chunk lengths must be multiples of 4. The text is filled up with spaces, which JSON
        // ignores, while bin gets zeros.
        std::string texto = copia.dump();
        while (texto.size() % 4) texto.push_back(' ');
        std::vector<std::uint8_t> r;
        auto u32 = [&](std::uint32_t x) {
            for (int i = 0; i < 4; ++i) r.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
        };
        r.reserve(12 + 8 + texto.size() + 8 + bin.size());
        for (char c : {'g', 'l', 'T', 'F'}) r.push_back(static_cast<std::uint8_t>(c));
        u32(2);
        // The whole file: a 12-byte header plus 8 bytes before each chunk. With 200 bytes of text
        // and 36 of data that is 264.
        u32(static_cast<std::uint32_t>(12 + 8 + texto.size() + 8 + bin.size()));
        u32(static_cast<std::uint32_t>(texto.size()));
        u32(0x4E4F534A);
        r.insert(r.end(), texto.begin(), texto.end());
        u32(static_cast<std::uint32_t>(bin.size()));
        u32(0x004E4942);
        r.insert(r.end(), bin.begin(), bin.end());
        return r;
    }

    // The JSON text with the buffer in the file `uri`.
    std::string gltf(const std::string& uri) {
        // bin is not written here: the caller saves it under `uri`, after the last addition, so
        // that its size matches byteLength.
        nlohmann::json copia = j;
        copia["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()}, {"uri", uri}}});
        return copia.dump();
    }
};
