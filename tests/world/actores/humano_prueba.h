// HumanoPrueba: small rigged models built in test code for the figure tests.
// A humanoid has the usual bone names (Hips, Spine..Spine2, Neck, Head,
// HeadTop_End, arms, hands with three phalanges of each finger, legs), one
// box per body bone skinned to it, one primitive per material name, optional
// blend shapes and clips. A creature has a short chain without "Hips".
// Every clip turns the spine a little over one second, so a test can see
// which clip plays.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "apoyo/carpeta_temporal.h"
#include "apoyo/gltf_prueba.h"

namespace prueba {

struct HuesoPrueba {
    std::string nombre;
    int padre;
    glm::vec3 pos;
};

struct OpcionesModelo {
    bool humano = true;    // humanoid bones (else a creature chain without Hips)
    bool con_piel = true;  // skinned (false: no skeleton at all)
    bool dedos = true;     // finger bones
    std::vector<std::string> materiales = {"piel_cuerpo", "ropa_tunica", "metal_placas"};
    std::vector<std::string> clips;   // clip names of the file
    std::vector<std::string> formas;  // blend shape names of the body mesh
    float alto_cadera = 1.0f;
    glm::vec4 color = {0.8f, 0.6f, 0.5f, 1.0f};
    float tamano_caja = 1.0f;  // scale of the boxes (a weapon, a plain prop)
    std::vector<HuesoPrueba> huesos;  // bones of their own (in place of the humanoid or creature ones)
};

inline std::vector<HuesoPrueba> huesos_humano(bool dedos, float cadera) {
    std::vector<HuesoPrueba> h;
    auto agregar = [&](std::string n, int padre, glm::vec3 p) {
        h.push_back({std::move(n), padre, p});
        return static_cast<int>(h.size()) - 1;
    };
    int hips = agregar("Hips", -1, {0, cadera, 0});
    int sp = agregar("Spine", hips, {0, 0.1f, 0});
    int sp1 = agregar("Spine1", sp, {0, 0.12f, 0});
    int sp2 = agregar("Spine2", sp1, {0, 0.12f, 0});
    int cuello = agregar("Neck", sp2, {0, 0.15f, 0});
    int cabeza = agregar("Head", cuello, {0, 0.1f, 0});
    agregar("HeadTop_End", cabeza, {0, 0.2f, 0});
    for (int lado = 0; lado < 2; ++lado) {
        const std::string L = lado == 0 ? "Left" : "Right";
        const float s = lado == 0 ? 1.0f : -1.0f;
        int hom = agregar(L + "Shoulder", sp2, {0.05f * s, 0.1f, 0});
        int brazo = agregar(L + "Arm", hom, {0.1f * s, 0, 0});
        int ante = agregar(L + "ForeArm", brazo, {0.25f * s, 0, 0});
        int mano = agregar(L + "Hand", ante, {0.25f * s, 0, 0});
        if (dedos) {
            const char* nombres[] = {"Thumb", "Index", "Middle", "Ring", "Pinky"};
            const float z[] = {0.04f, 0.03f, 0.01f, -0.01f, -0.03f};
            const float x[] = {0.03f, 0.08f, 0.085f, 0.08f, 0.075f};
            for (int d = 0; d < 5; ++d) {
                int p = agregar(L + "Hand" + nombres[d] + "1", mano, {x[d] * s, 0, z[d]});
                p = agregar(L + "Hand" + nombres[d] + "2", p, {0.03f * s, 0, 0});
                agregar(L + "Hand" + nombres[d] + "3", p, {0.025f * s, 0, 0});
            }
        }
        int muslo = agregar(L + "UpLeg", hips, {0.1f * s, -0.05f, 0});
        int pierna = agregar(L + "Leg", muslo, {0, -0.45f * cadera, 0});
        agregar(L + "Foot", pierna, {0, -0.45f * cadera, 0});
    }
    return h;
}

inline std::vector<HuesoPrueba> huesos_criatura() {
    return {{"Root", -1, {0, 0.5f, 0}},
            {"Body", 0, {0, 0, 0.2f}},
            {"Neck", 1, {0, 0.1f, 0.3f}},
            {"Head", 2, {0, 0.1f, 0.1f}}};
}

// The glTF of a model with these options.
inline GltfPrueba modelo_prueba(const OpcionesModelo& op) {
    GltfPrueba g;
    std::vector<HuesoPrueba> huesos;
    if (op.con_piel) huesos = op.humano ? huesos_humano(op.dedos, op.alto_cadera) : huesos_criatura();
    if (op.con_piel && !op.huesos.empty()) huesos = op.huesos;
    std::vector<glm::vec3> global(huesos.size());
    for (std::size_t i = 0; i < huesos.size(); ++i)
        global[i] =
            huesos[i].pos + (huesos[i].padre >= 0 ? global[static_cast<std::size_t>(huesos[i].padre)] : glm::vec3(0));

    // One box per bone (or one box without bones), shared out over the materials.
    const std::size_t n_mat = std::max<std::size_t>(op.materiales.size(), 1);
    std::vector<std::vector<float>> pos(n_mat), nor(n_mat), pes(n_mat), formas_pos(op.formas.size() * n_mat);
    std::vector<std::vector<std::uint16_t>> ind(n_mat), hue(n_mat);
    const std::size_t cajas = huesos.empty() ? 1 : huesos.size();
    for (std::size_t b = 0; b < cajas; ++b) {
        const std::size_t m = b % n_mat;
        glm::vec3 c = huesos.empty() ? glm::vec3(0, 0.5f, 0) : global[b];
        float t = (huesos.empty() ? 0.5f : 0.06f) * op.tamano_caja;
        if (!huesos.empty() && huesos[b].nombre.find("Hand") != std::string::npos && huesos[b].nombre.size() > 9)
            t = 0.012f;
        const std::uint16_t base = static_cast<std::uint16_t>(pos[m].size() / 3);
        static const int caras[6][3] = {{0, 1, 2}, {0, -1, 2}, {1, 0, 2}, {1, 0, -2}, {2, 0, 1}, {2, 0, -1}};
        for (int f = 0; f < 6; ++f) {
            glm::vec3 n(0);
            int eje = std::abs(caras[f][2]) % 3;
            float sig = caras[f][2] < 0 || caras[f][1] < 0 ? -1.0f : 1.0f;
            (void)eje;
            // Faces as ±x, ±y, ±z.
            int e = f / 2;
            float sg = (f % 2) ? -1.0f : 1.0f;
            (void)sig;
            n[e] = sg;
            glm::vec3 u(0), v(0);
            u[(e + 1) % 3] = 1;
            v[(e + 2) % 3] = 1;
            if (sg < 0) std::swap(u, v);
            const glm::vec3 esq[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
            for (const auto& q : esq) {
                glm::vec3 p = c + q * t;
                pos[m].insert(pos[m].end(), {p.x, p.y, p.z});
                nor[m].insert(nor[m].end(), {n.x, n.y, n.z});
                hue[m].insert(hue[m].end(), {static_cast<std::uint16_t>(huesos.empty() ? 0 : b), 0, 0, 0});
                pes[m].insert(pes[m].end(), {1, 0, 0, 0});
                for (std::size_t k = 0; k < op.formas.size(); ++k)
                    formas_pos[k * n_mat + m].insert(formas_pos[k * n_mat + m].end(), {0.0f, -0.01f * (k + 1), 0.0f});
            }
            const std::uint16_t o = static_cast<std::uint16_t>(base + f * 4);
            ind[m].insert(ind[m].end(), {o, static_cast<std::uint16_t>(o + 1), static_cast<std::uint16_t>(o + 2), o,
                                         static_cast<std::uint16_t>(o + 2), static_cast<std::uint16_t>(o + 3)});
        }
    }
    nlohmann::json prims = nlohmann::json::array();
    for (std::size_t m = 0; m < n_mat; ++m) {
        if (pos[m].empty()) continue;
        nlohmann::json at = {{"POSITION", g.accesor(pos[m], "VEC3")}, {"NORMAL", g.accesor(nor[m], "VEC3")}};
        if (!huesos.empty()) {
            at["JOINTS_0"] = g.accesor_u16(hue[m], "VEC4");
            at["WEIGHTS_0"] = g.accesor(pes[m], "VEC4");
        }
        nlohmann::json p = {{"attributes", at}, {"indices", g.accesor_u16(ind[m], "SCALAR")}};
        if (m < op.materiales.size()) {
            glm::vec4 col = op.color;
            p["material"] = g.agregar("materials", {{"name", op.materiales[m]},
                                                    {"pbrMetallicRoughness",
                                                     {{"baseColorFactor", {col.r, col.g, col.b, col.a}},
                                                      {"metallicFactor", 0.0},
                                                      {"roughnessFactor", 0.8}}}});
        }
        if (!op.formas.empty()) {
            nlohmann::json t = nlohmann::json::array();
            for (std::size_t k = 0; k < op.formas.size(); ++k)
                t.push_back({{"POSITION", g.accesor(formas_pos[k * n_mat + m], "VEC3")}});
            p["targets"] = t;
        }
        prims.push_back(p);
    }
    nlohmann::json malla = {{"name", "cuerpo"}, {"primitives", prims}};
    if (!op.formas.empty()) {
        malla["extras"] = {{"targetNames", op.formas}};
        malla["weights"] = std::vector<float>(op.formas.size(), 0.0f);
    }
    g.agregar("meshes", malla);

    if (huesos.empty()) {
        g.nodo({{"name", "Cuerpo"}, {"mesh", 0}}, true);
        return g;
    }
    // Nodes: 0 Armature, 1..n bones, n+1 the body mesh.
    const int n = static_cast<int>(huesos.size());
    nlohmann::json hijos_arm = {1, n + 1};
    g.nodo({{"name", "Armature"}, {"children", hijos_arm}}, true);
    for (int i = 0; i < n; ++i) {
        nlohmann::json nodo = {{"name", huesos[static_cast<std::size_t>(i)].nombre},
                               {"translation",
                                {huesos[static_cast<std::size_t>(i)].pos.x, huesos[static_cast<std::size_t>(i)].pos.y,
                                 huesos[static_cast<std::size_t>(i)].pos.z}}};
        nlohmann::json hijos = nlohmann::json::array();
        for (int j = 0; j < n; ++j)
            if (huesos[static_cast<std::size_t>(j)].padre == i) hijos.push_back(j + 1);
        if (!hijos.empty()) nodo["children"] = hijos;
        g.nodo(nodo);
    }
    g.nodo({{"name", "Cuerpo"}, {"mesh", 0}, {"skin", 0}});
    std::vector<float> ibm;
    nlohmann::json juntas = nlohmann::json::array();
    for (int i = 0; i < n; ++i) {
        const glm::vec3 p = global[static_cast<std::size_t>(i)];
        ibm.insert(ibm.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p.x, -p.y, -p.z, 1});
        juntas.push_back(i + 1);
    }
    g.agregar("skins", {{"joints", juntas}, {"inverseBindMatrices", g.accesor(ibm, "MAT4")}});

    // Clips: the first spine-like bone turns about x by 10° per clip index over 1 s.
    const int giro = op.humano && op.huesos.empty() ? 3 : 2;  // node of Spine1 / the second bone
    for (std::size_t c = 0; c < op.clips.size(); ++c) {
        float a = glm::radians(10.0f * static_cast<float>(c + 1)) * 0.5f;
        int t = g.accesor({0, 1}, "SCALAR");
        int r = g.accesor({0, 0, 0, 1, std::sin(a), 0, 0, std::cos(a)}, "VEC4");
        g.agregar("animations", {{"name", op.clips[c]},
                                 {"samplers", {{{"input", t}, {"output", r}}}},
                                 {"channels", {{{"sampler", 0}, {"target", {{"node", giro}, {"path", "rotation"}}}}}}});
    }
    return g;
}

// Copies the game's shaders into a test resource folder (the figures' materials need them).
inline void copiar_shaders(CarpetaTemporal& tmp, const std::string& raiz) {
    std::filesystem::copy(raiz + "/shaders", tmp / "shaders",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Writes a model as models/<nombre>.glb (or another path) in the folder.
inline void escribir_modelo(CarpetaTemporal& tmp, const std::string& ruta, const OpcionesModelo& op) {
    auto b = modelo_prueba(op).glb();
    tmp.escribir(ruta, std::string(b.begin(), b.end()));
}

}  // namespace prueba
