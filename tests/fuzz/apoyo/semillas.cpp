// Writes the binary seeds of the fuzz targets (models, pictures, sounds,
// packs) into a folder, made by the same helpers the tests use, so no binary
// file is committed for them:
//   semillas_fuzz <folder>    -> <folder>/<target>/<seed>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apoyo/gltf_prueba.h"
#include "apoyo/wav_prueba.h"
#include "apoyo/zip_prueba.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/salida_imagen.h"

namespace fs = std::filesystem;

namespace {

// Missing folders on the way are created, and a file already there is replaced, so the tool can be
// run again over the same folder. Binary mode keeps line-end bytes from being translated on
// platforms that do so.
void escribir(const fs::path& ruta, const void* datos, std::size_t n) {
    fs::create_directories(ruta.parent_path());
    std::ofstream f(ruta, std::ios::binary);
    f.write(static_cast<const char*>(datos), static_cast<std::streamsize>(n));
}
void escribir(const fs::path& ruta, const std::vector<std::uint8_t>& b) { escribir(ruta, b.data(), b.size()); }
// The length comes from the string, not from a terminator, so content with zero bytes in it is
// written whole.
void escribir(const fs::path& ruta, const std::string& s) { escribir(ruta, s.data(), s.size()); }

// One triangle that carries a skin of two joints, a morph target and an animation clip, so a
// single small model reaches all three. Each accessor call returns the index that the later JSON
// refers to, so the data has to be added first.
GltfPrueba figura() {
    GltfPrueba g;
    int pos = g.accesor({1, 1, 0, -1, 1, 0, 0, 1.5f, 0}, "VEC3");
    // Four joint slots per vertex, of which only the first has weight: the two lower vertices
    // follow joint 0 and the top one joint 1. These numbers index the skin's joint list, not the
    // nodes, so joint 1 is node 2, "Spine".
    int hue = g.accesor_u16({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, "VEC4");
    int pes = g.accesor({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4");
    int ind = g.accesor_u16({0, 1, 2}, "SCALAR");
    // Offsets added to the positions: at full weight the lower vertices go from y 1 to 0.9 and the
    // top one stays at 1.5.
    int forma = g.accesor({0, -0.1f, 0, 0, -0.1f, 0, 0, 0, 0}, "VEC3");
    g.agregar("materials", {{"name", "piel"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.8, 0.6, 0.5, 1.0}}}}});
    g.agregar("meshes", {{"name", "cuerpo"},
                         {"primitives", {{{"attributes", {{"POSITION", pos}, {"JOINTS_0", hue}, {"WEIGHTS_0", pes}}},
                                          {"indices", ind},
                                          {"material", 0},
                                          {"targets", {{{"POSITION", forma}}}}}}},
                         {"weights", {0.0}}});
    // Nodes are referred to by their place in the order of these calls: Armature 0, Hips 1, Spine
    // 2, Cuerpo 3. Moving one means changing the children, the skin's joints and the clip's target
    // too.
    g.nodo({{"name", "Armature"}, {"children", {1, 3}}}, true);
    g.nodo({{"name", "Hips"}, {"translation", {0, 1, 0}}, {"children", {2}}});
    g.nodo({{"name", "Spine"}, {"translation", {0, 0.5, 0}}});
    g.nodo({{"name", "Cuerpo"}, {"mesh", 0}, {"skin", 0}});
    g.agregar("skins", {{"joints", {1, 2}}});
    // Key times in seconds: "Hips" rises from y 1 at 0 to y 2 at 1.
    int t = g.accesor({0, 1}, "SCALAR");
    int tras = g.accesor({0, 1, 0, 0, 2, 0}, "VEC3");
    g.agregar("animations", {{"name", "subir"},
                             {"samplers", {{{"input", t}, {"output", tras}}}},
                             {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}});
    return g;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const fs::path raiz = argv[1];
    GltfPrueba g = figura();
    escribir(raiz / "modelo/figura.glb", g.glb());
    std::string texto = g.gltf("data:application/octet-stream;base64,");
    escribir(raiz / "modelo/sin_buffer.gltf", texto);

    // An encoder that returns nothing just leaves its seed out, and the rest are still written.
    motor::Imagen im = motor::Imagen::llena(4, 3, 200, 100, 50);
    if (auto b = motor::SalidaImagen::png(im)) escribir(raiz / "imagen/cuadro.png", *b);
    if (auto b = motor::SalidaImagen::jpg(im)) escribir(raiz / "imagen/cuadro.jpg", *b);
    if (auto b = motor::SalidaImagen::webp(im)) escribir(raiz / "imagen/cuadro.webp", *b);
    if (auto b = motor::SalidaImagen::webp(im, 90, true)) escribir(raiz / "imagen/cuadro_sin_perdida.webp", *b);

    escribir(raiz / "sonido/mono16.wav", prueba::wav(1, 22050, 16, 64));
    escribir(raiz / "sonido/estereo8.wav", prueba::wav(2, 11025, 8, 32));

    ZipPrueba z;
    z.agregar("datos/textos.json", R"({"err.red":{"es":"Sin conexión"}})");
    z.agregar("models/vacio.txt", "");
    z.agregar("sonidos/uno/dos.txt", "hola");
    escribir(raiz / "paquete/parche.pck", z.bytes());

    // The hostile lists, too large to commit: a map answer with 100,000 NPCs
    // and a snapshot with 100,000 players.
    std::string npcs, jugadores;
    for (int i = 1; i <= 100000; ++i) {
        // Both coordinates stay within 2 to 61, inside the 64 by 64 map, and cells repeat every
        // 3600 entries: 125 and 3725 both land on x 7, y 4.
        const std::string n = std::to_string(i), x = std::to_string(i % 60 + 2), y = std::to_string(i / 60 % 60 + 2);
        npcs +=
            (i > 1 ? "," : "") + std::string(R"({"id":)") + n + R"(,"x":)" + x + R"(,"y":)" + y + R"(,"role":"smith"})";
        jugadores += (i > 1 ? "," : "") + std::string(R"({"id":)") + n + R"(,"n":"J)" + n + R"(","c":)" +
                     std::to_string(i % 7 + 1) + R"(,"x":)" + x + R"(,"y":)" + y + R"(,"hp":1})";
    }
    escribir(raiz / "mundo/cien_mil_npcs.json", R"({"mapa":{"ok":true,"id":"gentio","w":64,"h":64,"rows":[],"npcs":[)" +
                                                    npcs + R"(]},"fotos":[{"now":2000,"me":{"id":5,"x":30,"y":30}}]})");
    // The ids run from 1, so the hero's own id, 5, also appears among the players.
    escribir(raiz / "fotos_mundo/cien_mil_jugadores.txt",
             R"({"now":2000,"me":{"id":5,"x":30,"y":30},"players":[)" + jugadores + "]}\n");
    return 0;
}
