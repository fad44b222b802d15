// The generated human models, read back through the engine's model loader:
// the shared library holds every clip of the animation vocabulary, the
// human bodies carry the bone names the game's code looks for, the walk and
// the run plant their support foot, and every skin fits the GPU's limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <cmath>
#include <string>
#include <vector>

#include "core/catalogo/aspecto.h"
#include "core/catalogo/elenco.h"
#include "core/catalogo/vestidor.h"
#include "motor/animacion/esqueleto.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/nodo3d.h"
#include "motor/plataforma/recursos.h"

namespace {

using namespace motor;
using velmora::Elenco;

const std::vector<std::string> VOCABULARIO = {
    "reposo", "reposo2", "caminar", "correr", "nadar", "golpe", "golpe2", "patada", "disparar", "conjuro", "conjuro2",
    "dolor", "morir", "saltar", "girar", "bloquear", "g_saludar", "g_festejar", "g_bailar", "g_reir", "g_corazon",
    "g_aplaudir"};

std::vector<std::string> huesos_humanos() {
    std::vector<std::string> h = {"Hips", "Spine", "Spine1", "Spine2", "Neck", "Head", "HeadTop_End"};
    for (std::string l : {"Left", "Right"}) {
        for (const char* b : {"Shoulder", "Arm", "ForeArm", "Hand", "UpLeg", "Leg", "Foot", "ToeBase"}) h.push_back(l + b);
        for (const char* d : {"Thumb", "Index", "Middle", "Ring", "Pinky"})
            for (int f = 1; f <= 3; ++f) h.push_back(l + "Hand" + d + std::to_string(f));
    }
    return h;
}

std::shared_ptr<Modelo> modelo(const std::string& nombre) { return Modelo::cargar("models/" + nombre + ".glb"); }

TEST(ModelosHumanos, LaBibliotecaCompartidaTieneCadaClipDelVocabulario) {
    auto m = modelo("anim_humano");
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->animaciones());
    for (const auto& n : VOCABULARIO) {
        auto clip = m->animaciones()->obtener(n);
        ASSERT_TRUE(clip) << n;
        EXPECT_GT(clip->duracion(), 0.3f) << n;
        // Real motion: some bone turns by more than a few degrees over the clip.
        float mayor = 0.0f;
        for (int p = 0; p < clip->num_pistas(); ++p) {
            if (clip->pista(p).tipo != TipoPista::ROTACION || clip->num_claves(p) < 2) continue;
            glm::quat a = clip->muestrear_rotacion(p, 0.0f);
            for (float t = 0.0f; t <= clip->duracion(); t += 0.05f)
                mayor = std::max(mayor, glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, clip->muestrear_rotacion(p, t)))))));
        }
        const bool quieto = n.starts_with("reposo");  // idles breathe; everything else moves a limb
        EXPECT_GT(mayor, quieto ? 1.5f : 8.0f) << n;
    }
}

TEST(ModelosHumanos, LosCuerposHumanosTienenLosHuesosQueElJuegoBusca) {
    std::vector<std::string> nombres = {"anim_humano", "heroe", std::string(Elenco::NPC_POR_DEFECTO)};
    for (const auto& fila : Elenco::CLASES)
        for (auto m : fila) nombres.emplace_back(m);
    for (const auto& p : Elenco::NPCS) nombres.emplace_back(p.valor);
    for (const auto& n : nombres) {
        auto m = modelo(n);
        ASSERT_TRUE(m) << n;
        auto inst = m->instanciar();
        auto* esq = inst->buscar_como<Esqueleto>("Esqueleto");
        ASSERT_TRUE(esq) << n;
        for (const auto& h : huesos_humanos()) EXPECT_GE(esq->buscar_hueso(h), 0) << n << " sin " << h;
        EXPECT_LE(esq->num_huesos(), 64) << n;
    }
}

// Ground speed of the cycle at its natural rate, in m/s.
// Height of the toe joint when the foot rests flat on the ground.
constexpr float TOBILLO_SUELO = 0.02f;

struct Ciclo {
    const char* clip;
    float velocidad;
};

class PieApoyado : public ::testing::TestWithParam<Ciclo> {};

// While a foot is down its toe does not slide: with the figure moving forward
// at the clip's natural speed, the toe's place in the world stays put.
TEST_P(PieApoyado, LaPuntaDelPieNoResbalaMientrasApoya) {
    auto m = modelo("anim_humano");
    ASSERT_TRUE(m);
    auto inst = m->instanciar();
    auto* rep = inst->buscar_como<ReproductorAnimacion>("ReproductorAnimacion");
    auto* esq = inst->buscar_como<Esqueleto>("Esqueleto");
    ASSERT_TRUE(rep && esq);
    ASSERT_TRUE(rep->reproducir(GetParam().clip, 0.0));
    const float dur = rep->animacion(GetParam().clip)->duracion();
    for (const char* pie : {"LeftToeBase", "RightToeBase"}) {
        const int h = esq->buscar_hueso(pie);
        ASSERT_GE(h, 0);
        float suelo = 1e9f;
        std::vector<glm::vec3> mundo;
        const int N = 120;
        for (int k = 0; k < N; ++k) {
            const float t = dur * static_cast<float>(k) / N;
            rep->buscar(t, true);
            glm::vec3 p = glm::vec3(esq->pose_global(h)[3]);
            p.z -= GetParam().velocidad * t;  // the figure walks towards -z
            mundo.push_back(p);
            suelo = std::min(suelo, p.y);
        }
        EXPECT_NEAR(suelo, TOBILLO_SUELO, 0.006f) << pie << ": the toe should meet the ground";
        // Runs of frames with the toe down: its world place stays within 2.5 cm.
        int apoyadas = 0;
        std::vector<glm::vec3> tramo;
        auto cerrar = [&] {
            if (tramo.size() >= 3) {
                for (const auto& q : tramo) {
                    EXPECT_NEAR(q.z, tramo.front().z, 0.025f) << pie;
                    EXPECT_NEAR(q.x, tramo.front().x, 0.025f) << pie;
                }
            }
            tramo.clear();
        };
        for (const auto& p : mundo) {
            if (p.y < TOBILLO_SUELO + 0.005f) {
                tramo.push_back(p);
                ++apoyadas;
            } else {
                cerrar();
            }
        }
        cerrar();
        EXPECT_GT(apoyadas, N / 5) << pie << ": too short a support phase";
    }
}

INSTANTIATE_TEST_SUITE_P(Ciclos, PieApoyado,
                         ::testing::Values(Ciclo{"caminar", 1.6f}, Ciclo{"correr", 5.2f}),
                         [](const auto& i) { return std::string(i.param.clip); });

TEST(ModelosHumanos, CadaPielCabeEnElLimiteDeHuesos) {
    auto& r = Recursos::global();
    int vistos = 0;
    for (const auto& f : r.listar("models")) {
        if (!f.ends_with(".glb")) continue;
        auto m = Modelo::cargar("models/" + f);
        ASSERT_TRUE(m) << f;
        auto inst = m->instanciar();
        inst->recorrer([&](Nodo& n) {
            if (auto* mm = dynamic_cast<MallaModelo*>(&n); mm && mm->piel()) {
                EXPECT_LE(mm->piel()->num_uniones(), static_cast<int>(MallaModelo::MAX_UNIONES_GPU)) << f;
            }
        });
        ++vistos;
    }
    EXPECT_GT(vistos, 20);
}

}  // namespace

namespace {

// Pieces of a surface: triangles joined through shared corners (corners at
// one place count as one, as the mesher welds them).
int trozos(const ArreglosMalla& a) {
    std::vector<int> padre(a.posiciones.size());
    for (std::size_t i = 0; i < padre.size(); ++i) padre[i] = static_cast<int>(i);
    auto raiz = [&](int i) {
        while (padre[static_cast<std::size_t>(i)] != i) i = padre[static_cast<std::size_t>(i)];
        return i;
    };
    std::map<std::tuple<int, int, int>, int> lugar;
    auto unir = [&](int x, int y) { padre[static_cast<std::size_t>(raiz(x))] = raiz(y); };
    for (std::size_t i = 0; i < a.posiciones.size(); ++i) {
        const glm::vec3 p = a.posiciones[i] * 1e4f;
        auto [it, nuevo] = lugar.try_emplace({int(std::lround(p.x)), int(std::lround(p.y)), int(std::lround(p.z))}, int(i));
        if (!nuevo) unir(static_cast<int>(i), it->second);
    }
    for (std::size_t t = 0; t + 2 < a.indices.size(); t += 3) {
        unir(static_cast<int>(a.indices[t]), static_cast<int>(a.indices[t + 1]));
        unir(static_cast<int>(a.indices[t]), static_cast<int>(a.indices[t + 2]));
    }
    std::set<int> usadas;
    for (std::uint32_t i : a.indices) usadas.insert(raiz(static_cast<int>(i)));
    return static_cast<int>(usadas.size());
}

}  // namespace

// A cape is one sheet of cloth: thinner than the mesher's grid it came out
// as scattered scraps, holes through which the background showed.
TEST(ModelosHumanos, LaCapaDeLosJefesEsUnaSolaPieza) {
    for (const char* nombre : {"jefe_paladin", "jefe_rey", "jefe_paladin_lod", "jefe_rey_lod"}) {
        auto m = modelo(nombre);
        if (!m) GTEST_SKIP() << "sin modelos generados";
        int capas = 0;
        for (std::size_t k = 0; k < m->num_mallas(); ++k)
            for (std::size_t i = 0; i < m->malla(k)->num_superficies(); ++i) {
                const std::shared_ptr<Malla>& malla = m->malla(k);
                if (malla->nombre_superficie(i) != "capa") continue;
                ++capas;
                EXPECT_EQ(trozos(malla->arreglos(i)), 1) << nombre << ": the cape in scraps";
            }
        EXPECT_EQ(capas, 1) << nombre;
    }
}

// Euler characteristic (V − E + F) of a model's whole surface, corners at one
// place welded: a thick-walled tube open at both ends is 0, and every hole
// worn through its wall takes 2 off.
int caracteristica(const Modelo& m) {
    std::map<std::tuple<int, int, int>, int> lugar;
    std::set<std::pair<int, int>> aristas;
    int caras = 0;
    for (std::size_t k = 0; k < m.num_mallas(); ++k)
        for (std::size_t i = 0; i < m.malla(k)->num_superficies(); ++i) {
            const ArreglosMalla& a = m.malla(k)->arreglos(i);
            std::vector<int> soldado(a.posiciones.size());
            for (std::size_t v = 0; v < a.posiciones.size(); ++v) {
                const glm::vec3 p = a.posiciones[v] * 1e4f;
                soldado[v] = lugar.try_emplace({int(std::lround(p.x)), int(std::lround(p.y)), int(std::lround(p.z))},
                                               static_cast<int>(lugar.size()))
                                 .first->second;
            }
            for (std::size_t t = 0; t + 2 < a.indices.size(); t += 3) {
                ++caras;
                for (int e = 0; e < 3; ++e) {
                    const int x = soldado[a.indices[t + static_cast<std::size_t>(e)]];
                    const int y = soldado[a.indices[t + static_cast<std::size_t>((e + 1) % 3)]];
                    aristas.insert({std::min(x, y), std::max(x, y)});
                }
            }
        }
    return static_cast<int>(lugar.size()) - static_cast<int>(aristas.size()) + caras;
}

// The kit's tunic is a tube of cloth from waist to hem. Meshed on the grid
// its triangle cap allows, a wall thinner than two steps came out riddled
// with holes.
TEST(ModelosHumanos, LaTunicaDelKitNoTieneAgujeros) {
    auto m = modelo("kit_tunica");
    if (!m) GTEST_SKIP() << "sin modelos generados";
    EXPECT_EQ(caracteristica(*m), 0) << "holes through the tunic's wall";
}

// Cloth wears its texture flat: within a triangle the box projection maps
// every edge by the same plane, so no edge's texture length over its length
// in metres runs far past the piece's usual figure. A triangle whose corners
// took different planes packs the whole texture between them into a streak.
TEST(ModelosHumanos, LaTelaNoSeEstrujaEnRayas) {
    using velmora::Vestidor;
    int vistas = 0;
    for (const char* sx : {"h_", "m_"})
        for (auto pieza : {Vestidor::TUNICA, Vestidor::PANTALON, Vestidor::TOGA}) {
            const std::string nombre = "persona/" + std::string(sx) + std::string(pieza);
            auto m = modelo(nombre);
            if (!m) GTEST_SKIP() << "sin modelos generados";
            for (std::size_t k = 0; k < m->num_mallas(); ++k)
                for (std::size_t i = 0; i < m->malla(k)->num_superficies(); ++i) {
                    const ArreglosMalla& a = m->malla(k)->arreglos(i);
                    ASSERT_EQ(a.uv.size(), a.posiciones.size()) << nombre;
                    std::vector<float> estiron;
                    for (std::size_t t = 0; t + 2 < a.indices.size(); t += 3)
                        for (int e = 0; e < 3; ++e) {
                            const std::uint32_t p = a.indices[t + static_cast<std::size_t>(e)];
                            const std::uint32_t q = a.indices[t + static_cast<std::size_t>((e + 1) % 3)];
                            const float l = glm::length(a.posiciones[p] - a.posiciones[q]);
                            if (l > 1e-4f) estiron.push_back(glm::length(a.uv[p] - a.uv[q]) / l);
                        }
                    if (estiron.size() < 30) continue;
                    std::vector<float> orden = estiron;
                    std::nth_element(orden.begin(), orden.begin() + static_cast<long>(orden.size() / 2), orden.end());
                    const float mediana = orden[orden.size() / 2];
                    const auto rayas = std::count_if(estiron.begin(), estiron.end(), [&](float x) { return x > 1.5f * mediana; });
                    EXPECT_EQ(rayas, 0) << nombre << " " << m->malla(k)->nombre_superficie(i) << ": " << rayas << " of "
                                        << estiron.size() << " edges squeezed, usual " << mediana;
                    ++vistas;
                }
        }
    EXPECT_GE(vistas, 6);
}
