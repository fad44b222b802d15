/*
 * Builds a small glTF figure in memory and checks what loading it yields: skeleton, skinned
 * meshes, materials, clips and textures. The fixture writes the figure to a temporary folder,
 * makes that folder the resource root and empties the model cache. Loading gives a shared model;
 * instancing gives a node tree with poses of its own over shared meshes and clips. Mesh arrays are
 * made at their first read or draw, so several tests depend on what happens between the load and
 * that moment. The later tests read altered or unusual files straight from bytes.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "apoyo/captura_log.h"
#include "apoyo/carpeta_temporal.h"
#include "apoyo/contexto_gl.h"
#include "apoyo/gltf_prueba.h"
#include "motor/animacion/esqueleto.h"
#include "motor/escena3d/malla.h"
#include "motor/animacion/malla_modelo.h"
#include "motor/escena3d/material.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/piel.h"
#include "motor/plataforma/recursos.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/plataforma/salida_imagen.h"
#include "motor/gpu/textura.h"

using namespace motor;
using nlohmann::json;

namespace {

float angulo_z(const glm::quat& q) {
    // Turns the x axis by q and measures where it lands: a 90° turn about z gives (0, 1, 0), and
    // atan2(1, 0) is 90°. This reads the full angle only for turns about z, as a value between
    // -180 and 180.
    glm::vec3 x = q * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

// A figure: Armature / Hips (at 1 m) / Spine (0.5 m above), a skinned body
// with one blend shape, a sword on a plain node under the spine, two clips.
GltfPrueba figura() {
    // Adding an accessor or a view returns its index, and the JSON below refers to things by
    // index, so the order of these calls is part of the figure.
    GltfPrueba g;
    // Body: vertices 0 and 1 on the hips, 2 on the spine.
    int pos = g.accesor({1, 1, 0, -1, 1, 0, 0, 1.5f, 0}, "VEC3");
    int nor = g.accesor({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
    int uv = g.accesor({0, 0, 1, 0, 0.5f, 1}, "VEC2");
    // Four joint numbers for each vertex, counted in the skin's list (0 Hips, 1 Spine). The
    // weights below put everything on the first of the four, so every vertex follows one bone
    // alone.
    int hue = g.accesor_u16({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, "VEC4");
    int pes = g.accesor({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4");
    int ind = g.accesor_u16({0, 1, 2}, "SCALAR");
    // At weight 1 the shape lowers the two hip vertices by 0.1 m and leaves the spine vertex where
    // it is.
    int forma = g.accesor({0, -0.1f, 0, 0, -0.1f, 0, 0, 0, 0}, "VEC3");
    // A 2x2 picture for the normal map, embedded.
    auto png = *SalidaImagen::png(Imagen::llena(2, 2, 128, 128, 255));
    int vista_png = g.vista(png.data(), png.size());
    g.agregar("images", {{"bufferView", vista_png}, {"mimeType", "image/png"}});
    g.agregar("textures", {{"source", 0}});
    g.agregar("textures", {{"source", 0}});  // the same picture as the blade's colour
    // These values differ from the glTF defaults (metallic 1, roughness 1, normal scale 1, cutoff
    // 0.5), so a property the loader skipped would show up in the material test.
    g.agregar("materials", {{"name", "piel_base"},
                            {"pbrMetallicRoughness",
                             {{"baseColorFactor", {0.8, 0.6, 0.5, 1.0}}, {"metallicFactor", 0.1}, {"roughnessFactor", 0.7}}},
                            {"normalTexture", {{"index", 0}, {"scale", 0.5}}},
                            {"emissiveFactor", {0.1, 0.0, 0.0}},
                            {"alphaMode", "MASK"},
                            {"alphaCutoff", 0.3},
                            {"doubleSided", true}});
    g.agregar("materials", {{"name", "metal_hoja"},
                            {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 1}}}}},
                            {"alphaMode", "BLEND"}});
    g.agregar("meshes", {{"name", "cuerpo"},
                         {"primitives", {{{"attributes", {{"POSITION", pos}, {"NORMAL", nor}, {"TEXCOORD_0", uv},
                                                          {"JOINTS_0", hue}, {"WEIGHTS_0", pes}}},
                                          {"indices", ind},
                                          {"material", 0},
                                          {"targets", {{{"POSITION", forma}}}}}}},
                         {"weights", {0.0}},
                         {"extras", {{"targetNames", {"encoge_pies"}}}}});
    int pos_espada = g.accesor({0, 0, 0, 1, 0, 0, 0, 0.1f, 0}, "VEC3");
    g.agregar("meshes", {{"name", "espada"}, {"primitives", {{{"attributes", {{"POSITION", pos_espada}}}, {"material", 1}}}}});

    // Nodes: 0 Armature, 1 Hips, 2 Spine, 3 Cuerpo, 4 Espada.
    g.nodo({{"name", "Armature"}, {"children", {1, 3}}}, true);
    g.nodo({{"name", "Hips"}, {"translation", {0, 1, 0}}, {"children", {2}}});
    g.nodo({{"name", "Spine"}, {"translation", {0, 0.5, 0}}, {"children", {4}}});
    g.nodo({{"name", "Cuerpo"}, {"mesh", 0}, {"skin", 0}});
    g.nodo({{"name", "Espada"}, {"mesh", 1}, {"translation", {1, 0, 0}}});
    // Stored column by column, so the last four numbers of a matrix hold its translation. Moving
    // down by 1 and 1.5 undoes the rest heights of hips and spine: at rest the body stays as
    // modelled.
    int ibm = g.accesor({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1,  //
                         1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1.5f, 0, 1},
                        "MAT4");
    g.agregar("skins", {{"joints", {1, 2}}, {"inverseBindMatrices", ibm}});

    // Clips: "girar" turns the spine 0..90° about z in 1 s; "subir" lifts the
    // hips 1..2 m and the blend shape 0..1.5 in 2 s.
    float s = std::sin(glm::radians(45.0f)), c = std::cos(glm::radians(45.0f));
    int t1 = g.accesor({0, 1}, "SCALAR");
    int rot = g.accesor({0, 0, 0, 1, 0, 0, s, c}, "VEC4");
    g.agregar("animations", {{"name", "girar"},
                             {"samplers", {{{"input", t1}, {"output", rot}}}},
                             {"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}}}}});
    int t2 = g.accesor({0, 2}, "SCALAR");
    int tras = g.accesor({0, 1, 0, 0, 2, 0}, "VEC3");
    int pesos = g.accesor({0, 1.5f}, "SCALAR");
    g.agregar("animations", {{"name", "subir"},
                             {"samplers", {{{"input", t2}, {"output", tras}}, {{"input", t2}, {"output", pesos}}}},
                             {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}},
                                           {{"sampler", 1}, {"target", {{"node", 3}, {"path", "weights"}}}}}}});
    // "mover" slides the sword (a plain node) with cubic-spline keys
    // (in-tangent, value, out-tangent) and the hips with step keys.
    int t3 = g.accesor({0, 1}, "SCALAR");
    // Three vectors belong to each key. The tangents of 9 stand out from the true values 1 and 3
    // if one is taken for the other.
    int spline = g.accesor({9, 9, 9, 1, 0, 0, 9, 9, 9, /**/ 9, 9, 9, 3, 0, 0, 9, 9, 9}, "VEC3");
    int paso = g.accesor({0, 1, 0, 0, 3, 0}, "VEC3");
    g.agregar("animations", {{"name", "mover"},
                             {"samplers", {{{"input", t3}, {"output", spline}, {"interpolation", "CUBICSPLINE"}},
                                           {{"input", t3}, {"output", paso}, {"interpolation", "STEP"}}}},
                             {"channels", {{{"sampler", 0}, {"target", {{"node", 4}, {"path", "translation"}}}},
                                           {{"sampler", 1}, {"target", {{"node", 1}, {"path", "translation"}}}}}}});
    return g;
}

class Modelos : public ::testing::Test {
protected:
    void SetUp() override {
        auto g = figura();
        auto b = g.glb();
        _tmp.escribir("models/figura.glb", std::string(b.begin(), b.end()));
        // The tests load the same relative path from different fixtures, so the root must be set
        // and the cache emptied before the first load; a model cached earlier would otherwise
        // answer for this test's file.
        ASSERT_TRUE(Recursos::global().usar_raiz(_tmp.ruta()));
        Modelo::vaciar_cache();
    }
    void TearDown() override {
        Modelo::vaciar_cache();
        Recursos::global().usar_raiz("");
    }
    CarpetaTemporal _tmp{"velmora-modelos"};
};

}  // namespace

TEST_F(Modelos, InstanceHasSkeletonSkinnedMeshAttachmentAndPlayer) {
    auto m = Modelo::cargar("models/figura.glb");
    ASSERT_TRUE(m);
    EXPECT_EQ(Modelo::cargar("models/figura.glb"), m);  // held once
    auto raiz = m->instanciar();
    // The root node takes the file's name without folder or ending.
    EXPECT_EQ(raiz->nombre(), "figura");
    auto* esq = raiz->buscar_como<Esqueleto>("Esqueleto");
    ASSERT_TRUE(esq);
    // The joints become bones and not nodes; the skeleton takes their place under Armature, the
    // parent of the topmost joint.
    EXPECT_EQ(esq->padre()->nombre(), "Armature");
    ASSERT_EQ(esq->num_huesos(), 2);
    EXPECT_EQ(esq->nombre_hueso(0), "Hips");
    EXPECT_EQ(esq->padre_hueso(esq->buscar_hueso("Spine")), 0);
    EXPECT_NEAR(glm::vec3(esq->reposo_global(1)[3]).y, 1.5f, 1e-6);
    auto* cuerpo = raiz->buscar_como<MallaModelo>("Cuerpo");
    ASSERT_TRUE(cuerpo);
    EXPECT_EQ(cuerpo->padre(), esq);
    EXPECT_EQ(cuerpo->huesos_resueltos(), (std::vector<int>{0, 1}));
    auto* espada = raiz->buscar_como<MallaModelo>("Espada");
    ASSERT_TRUE(espada);
    // In the file the sword hangs from a joint, which is a bone here, so a bone attachment stands
    // in between and carries the sword along.
    auto* adj = dynamic_cast<AdjuntoHueso*>(espada->padre());
    ASSERT_TRUE(adj);
    EXPECT_EQ(adj->hueso(), "Spine");
    auto* rep = raiz->buscar_como<ReproductorAnimacion>("ReproductorAnimacion");
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->lista_animaciones(), (std::vector<std::string>{"girar", "subir", "mover"}));
    EXPECT_FLOAT_EQ(rep->animacion("subir")->duracion(), 2.0f);

    // Seeking poses the skeleton, the skinned vertices and the sword at once.
    ASSERT_TRUE(rep->reproducir("girar"));
    // Half of a one second clip that turns 0 to 90° gives 45°. The checks read the result with no
    // frame in between, so seeking itself has to apply the pose.
    rep->buscar(0.5);
    EXPECT_NEAR(angulo_z(esq->pose(1).rotacion), 45.0f, 0.01f);
    auto v = cuerpo->arreglos_deformados(0);
    EXPECT_NEAR(v.posiciones[2].y, 1.5f, 1e-5);  // on the spine's origin: unmoved by its turn
    EXPECT_NEAR(v.posiciones[0].x, 1.0f, 1e-5);  // on the hips: unmoved
    glm::vec3 punta = espada->posicion_global();  // 1 m along the spine's turned x
    // The sword stands 1 m along x from the spine's origin at (0, 1.5, 0). Turned by 45° that
    // offset becomes (0.707, 0.707), which puts the sword at about (0.707, 2.207).
    EXPECT_NEAR(punta.x, std::cos(glm::radians(45.0f)), 1e-4);
    EXPECT_NEAR(punta.y, 1.5f + std::sin(glm::radians(45.0f)), 1e-4);

    ASSERT_TRUE(rep->reproducir("subir"));
    // Halfway through the two seconds the hips are between 1 and 2 m, at 1.5, and the weight
    // between 0 and 1.5, at 0.75. That weight times -0.1 m lowers the vertex by 0.075, so it ends
    // at 1.425 m.
    rep->buscar(1.0);
    EXPECT_NEAR(esq->pose(0).posicion.y, 1.5f, 1e-5);
    EXPECT_NEAR(cuerpo->peso_forma("encoge_pies"), 0.75f, 1e-6);
    v = cuerpo->arreglos_deformados(0);
    EXPECT_NEAR(v.posiciones[0].y, 1.0f + 0.5f - 0.075f, 1e-5);  // hips up 0.5, shape down 0.075
}

TEST_F(Modelos, PlainNodeTracksCubicValuesAndStepKeys) {
    auto m = Modelo::cargar("models/figura.glb");
    ASSERT_TRUE(m);
    auto raiz = m->instanciar();
    auto* rep = raiz->buscar_como<ReproductorAnimacion>("ReproductorAnimacion");
    auto* espada = raiz->buscar_como<MallaModelo>("Espada");
    auto* esq = raiz->buscar_como<Esqueleto>("Esqueleto");
    auto clip = rep->animacion("mover");
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->buscar_pista("Espada", TipoPista::POSICION), 0);
    EXPECT_GE(clip->buscar_pista_objetivo("Hips", TipoPista::POSICION), 0);
    ASSERT_TRUE(rep->reproducir("mover"));
    rep->buscar(0.5);
    // At the middle of a cubic curve equal tangents cancel, so the sword is at (1 + 3) / 2 = 2.
    // The hips' next key comes at 1 s, so at 0.5 s they still stand at 1 m.
    EXPECT_NEAR(espada->posicion().x, 2.0f, 1e-5);  // the values, not the tangents
    EXPECT_NEAR(esq->pose(0).posicion.y, 1.0f, 1e-5);  // a step key holds
    // Seeking to the very end shows the last keys and does not wrap round to the first ones.
    rep->buscar(1.0);
    EXPECT_NEAR(espada->posicion().x, 3.0f, 1e-5);
    EXPECT_NEAR(esq->pose(0).posicion.y, 3.0f, 1e-5);
}

TEST_F(Modelos, MaterialPropertiesAndNamesAreReadable) {
    auto m = Modelo::cargar("models/figura.glb");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->materiales().size(), 2u);
    auto* piel = dynamic_cast<MaterialEstandar*>(m->materiales()[0].get());
    ASSERT_TRUE(piel);
    const auto& p = piel->props();
    EXPECT_NEAR(p.albedo.r, 0.8f, 1e-6);
    EXPECT_NEAR(p.albedo.g, 0.6f, 1e-6);
    EXPECT_NEAR(p.metalico, 0.1f, 1e-6);
    EXPECT_NEAR(p.aspereza, 0.7f, 1e-6);
    EXPECT_TRUE(p.normal_activo);
    EXPECT_NEAR(p.escala_normal, 0.5f, 1e-6);
    EXPECT_TRUE(p.emision_activa);
    EXPECT_NEAR(p.emision.r, 0.1f, 1e-6);
    EXPECT_EQ(p.transparencia, Transparencia::CORTE_ALFA);
    EXPECT_NEAR(p.umbral_alfa, 0.3f, 1e-6);
    EXPECT_EQ(p.cull, Cara::NINGUNA);
    EXPECT_EQ(piel->meta("nombre").a_texto(), "piel_base");
    EXPECT_EQ(piel->meta("imagen_normal").a_int(-1), 0);
    EXPECT_EQ(dynamic_cast<MaterialEstandar*>(m->materiales()[1].get())->props().transparencia, Transparencia::ALFA);
    // Two textures point at this picture, yet it is held only once.
    ASSERT_EQ(m->imagenes().size(), 1u);
    EXPECT_EQ(m->imagenes()[0].ancho, 2);
    EXPECT_EQ(m->imagenes()[0].pixel(1, 1)[2], 255);
    ASSERT_GE(m->num_mallas(), 1u);
    EXPECT_EQ(m->malla(0)->nombre(), "cuerpo");
    EXPECT_EQ(m->malla(0)->nombre_superficie(0), "piel_base");
    // The surface holds the very object in the model's list, so an edit through either one is seen
    // by both.
    EXPECT_EQ(m->malla(0)->material(0), m->materiales()[0]);
}

TEST_F(Modelos, InstancesShareMeshesAndClipsButNotPoses) {
    auto m = Modelo::cargar("models/figura.glb");
    ASSERT_TRUE(m);
    auto a = m->instanciar(), b = m->instanciar();
    auto* ca = a->buscar_como<MallaModelo>("Cuerpo");
    auto* cb = b->buscar_como<MallaModelo>("Cuerpo");
    EXPECT_EQ(ca->malla(), cb->malla());
    auto* ra = a->buscar_como<ReproductorAnimacion>("ReproductorAnimacion");
    auto* rb = b->buscar_como<ReproductorAnimacion>("ReproductorAnimacion");
    EXPECT_EQ(ra->animacion("girar"), rb->animacion("girar"));
    ra->animacion("girar")->poner_bucle(true);  // shared by both figures
    EXPECT_TRUE(rb->animacion("girar")->bucle());
    // Only figure a is posed and weighted. The clip both share must not carry that over to b,
    // whose spine stays at 0° and whose shape weight stays at 0.
    ra->reproducir("girar");
    ra->buscar(1.0);
    ca->poner_peso_forma("encoge_pies", 1.7f);
    EXPECT_NEAR(angulo_z(b->buscar_como<Esqueleto>("Esqueleto")->pose(1).rotacion), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(cb->peso_forma("encoge_pies"), 0.0f);
}

TEST_F(Modelos, BadFilesGiveNothingAndExternalFilesStayInside) {
    EXPECT_EQ(Modelo::cargar("models/no_existe.glb"), nullptr);
    // This text begins with the four letters that open a glb but has no valid header after them,
    // so a check of those letters alone would not catch it.
    _tmp.escribir("models/roto.glb", "glTF esto no es un modelo");
    EXPECT_EQ(Modelo::cargar("models/roto.glb"), nullptr);
    _tmp.escribir("models/roto.gltf", "{ no es json");
    EXPECT_EQ(Modelo::cargar("models/roto.gltf"), nullptr);

    // Counts far beyond the data they point at: the mesh is left out, nothing is made for them.
    GltfPrueba h;
    int pos = h.accesor({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    // The data behind this accessor is three vertices, 36 bytes, while a count of 100 million
    // claims 1.2 GB.
    h.j["accessors"][pos]["count"] = 100000000;
    h.accesor({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    // This is accessor 2, the positions of the second mesh. It names no view of its own, only one
    // sparse entry, yet 16 million matrices of 64 bytes would need about 1 GB. A check against the
    // length of its view would have nothing to measure.
    h.j["accessors"].push_back({{"componentType", 5126}, {"count", 16000000}, {"type", "MAT4"},
                                {"sparse", {{"count", 1}, {"indices", {{"bufferView", 0}, {"componentType", 5125}}},
                                            {"values", {{"bufferView", 0}}}}}});
    h.agregar("meshes", {{"primitives", {{{"attributes", {{"POSITION", pos}}}}}}});
    h.agregar("meshes", {{"primitives", {{{"attributes", {{"POSITION", 2}}}}}}});
    h.nodo({{"mesh", 0}}, true);
    h.nodo({{"mesh", 1}}, true);
    auto hb = h.glb();
    _tmp.escribir("models/hostil.glb", std::string(hb.begin(), hb.end()));
    auto hm = Modelo::cargar("models/hostil.glb");
    // The damage stays local: the model loads and keeps both meshes in their places, but without
    // surfaces.
    ASSERT_TRUE(hm);
    EXPECT_EQ(hm->malla(0)->num_superficies(), 0u);
    EXPECT_EQ(hm->malla(1)->num_superficies(), 0u);

    auto g = figura();
    // Names in a gltf file count from the file's own folder, so datos/figura.bin beside
    // models/texto.gltf is models/datos/figura.bin under the root.
    _tmp.escribir("models/datos/figura.bin", std::string(g.bin.begin(), g.bin.end()));
    _tmp.escribir("models/texto.gltf", g.gltf("datos/figura.bin"));
    auto m = Modelo::cargar("models/texto.gltf");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->animaciones()->num_animaciones(), 3u);
    _tmp.escribir("fuera.bin", std::string(g.bin.begin(), g.bin.end()));
    // Two steps up from models/ lead above the resource root, so the whole model is refused.
    _tmp.escribir("models/escapa.gltf", g.gltf("../../fuera.bin"));
    EXPECT_EQ(Modelo::cargar("models/escapa.gltf"), nullptr);
    // The absolute path points to a file that exists, so null here means the path itself was
    // refused, not that nothing was found.
    _tmp.escribir("models/absoluta.gltf", g.gltf(_tmp / "fuera.bin"));
    EXPECT_EQ(Modelo::cargar("models/absoluta.gltf"), nullptr);
}

TEST_F(Modelos, FilesAreNotKeptInTheByteCacheOnceTheModelIsMade) {
    auto g = figura();
    _tmp.escribir("models/datos/figura.bin", std::string(g.bin.begin(), g.bin.end()));
    _tmp.escribir("models/texto.gltf", g.gltf("datos/figura.bin"));
    for (const char* ruta : {"models/figura.glb", "models/texto.gltf"}) {
        auto m = Modelo::cargar(ruta);
        ASSERT_TRUE(m) << ruta;
        EXPECT_EQ(Modelo::cargar(ruta), m) << ruta;
        EXPECT_FALSE(Recursos::global().en_cache(ruta)) << ruta;
    }
    EXPECT_FALSE(Recursos::global().en_cache("models/datos/figura.bin"));
    // The cache itself still works for the files that use it.
    ASSERT_TRUE(Recursos::global().cargar("models/datos/figura.bin"));
    EXPECT_TRUE(Recursos::global().en_cache("models/datos/figura.bin"));
}

TEST_F(Modelos, MeshesLetTheirVerticesAndShapesGoOnceDrawnAndReadThemBack) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    gl.hacer_actual();
    auto m = Modelo::cargar("models/figura.glb");
    ASSERT_TRUE(m);
    int sueltas = 0, con_formas = 0;
    for (std::size_t i = 0; i < m->num_mallas(); ++i) {
        const auto& malla = m->malla(i);
        ASSERT_TRUE(malla->soltar_tras_subir());
        for (std::size_t s = 0; s < malla->num_superficies(); ++s) {
            // Both are copies, not references: the upload below lets the mesh's arrays go, and a
            // reference would then no longer show what had been read from the file.
            const ArreglosMalla antes = malla->arreglos(s);
            const CajaEjes caja = malla->caja_superficie(s);
            // Asking for the vertex array is what uploads the surface. After it the arrays are
            // gone from the CPU, and the calls to arreglos below have to fetch the data back.
            ASSERT_NE(malla->vao(s), 0u);
            EXPECT_FALSE(malla->arreglos_en_cpu(s));
            if (malla->num_formas(s) > 0) {
                // The shapes come back from their texture as they were read.
                const auto& formas = malla->arreglos(s).formas;
                ASSERT_EQ(formas.size(), antes.formas.size());
                for (std::size_t k = 0; k < formas.size(); ++k) {
                    EXPECT_EQ(formas[k].nombre, antes.formas[k].nombre);
                    EXPECT_EQ(formas[k].posiciones, antes.formas[k].posiciones);
                }
                ++con_formas;
                continue;
            }
            EXPECT_EQ(malla->caja_superficie(s), caja);
            EXPECT_EQ(malla->arreglos(s).posiciones, antes.posiciones);
            EXPECT_EQ(malla->arreglos(s).huesos, antes.huesos);
            EXPECT_EQ(malla->arreglos(s).indices, antes.indices);
            ++sueltas;
        }
    }
    // The loop alone would pass with nothing checked. The sword has to count among the surfaces
    // without shapes and the body among those with them.
    EXPECT_GE(sueltas, 1);
    EXPECT_GE(con_formas, 1);
    // An instance made after the upload still has its blend shapes by name.
    auto inst = m->instanciar();
    ASSERT_TRUE(inst);
    int formas = 0;
    inst->recorrer([&](Nodo& n) {
        if (auto* mm = dynamic_cast<MallaModelo*>(&n)) formas += mm->num_formas();
    });
    EXPECT_GE(formas, 1);
}

TEST_F(Modelos, AModelLoadedAheadHoldsNoVerticesUntilItsFirstReadOrDraw) {
    // The counter spans the meshes of the whole program, so what loading adds is judged by the
    // difference from this value.
    const std::size_t antes = Malla::bytes_cpu_total();
    auto m = Modelo::cargar("models/figura.glb");
    ASSERT_TRUE(m);
    ASSERT_GE(m->num_mallas(), 2u);
    for (std::size_t i = 0; i < m->num_mallas(); ++i)
        for (std::size_t s = 0; s < m->malla(i)->num_superficies(); ++s) {
            EXPECT_FALSE(m->malla(i)->arreglos_en_cpu(s)) << "mesh " << i;
            EXPECT_EQ(m->malla(i)->num_vertices(s), 3u) << "counts kept for drawing";
            EXPECT_FALSE(m->malla(i)->caja_superficie(s).vacia()) << "box kept for culling";
        }
    EXPECT_EQ(Malla::bytes_cpu_total(), antes) << "only the file's bytes are held";
    const auto& cuerpo = m->malla(0);
    EXPECT_EQ(cuerpo->num_formas(0), 1u);
    EXPECT_EQ(cuerpo->nombre_forma(0, 0), "encoge_pies");
    // Read, the arrays are the file's.
    const ArreglosMalla& a = cuerpo->arreglos(0);
    // The call to arreglos is what made these arrays. The checks before it asked only for counts,
    // names and boxes, which must not set off a read.
    EXPECT_EQ(a.posiciones, (std::vector<glm::vec3>{{1, 1, 0}, {-1, 1, 0}, {0, 1.5f, 0}}));
    EXPECT_EQ(a.huesos[2], glm::u16vec4(1, 0, 0, 0));
    EXPECT_EQ(a.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(a.formas.size(), 1u);
    EXPECT_EQ(a.formas[0].posiciones[0], glm::vec3(0, -0.1f, 0));
    EXPECT_FALSE(cuerpo->con_fuente());
    // Drawn, they go to the GPU and are let go, as every model mesh's.
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    gl.hacer_actual();
    const auto& espada = m->malla(1);
    // The sword has not been read yet, so this one call has to read its data, upload it and drop
    // it again; the last check then gets it back.
    ASSERT_NE(espada->vao(0), 0u);
    EXPECT_FALSE(espada->arreglos_en_cpu(0));
    EXPECT_EQ(espada->arreglos(0).posiciones, (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0.1f, 0}}));
}

// A model loaded from the resources holds no copy of its file: a mesh made
// again reads the file again, and one no longer as it was leaves its meshes
// empty with a line instead of arrays of another file.
TEST_F(Modelos, AMeshMadeAgainReadsItsFileAgainFromTheResources) {
    struct Caso {
        const char* nombre;
        std::function<void(const CarpetaTemporal&)> cambiar;
        bool leida;
    };
    const auto bytes = figura().glb();
    // The lambdas below hold this string by reference, so it has to outlive the table of cases.
    const std::string igual(bytes.begin(), bytes.end());
    const Caso casos[] = {
        {"el mismo archivo", [&](const CarpetaTemporal& t) { t.escribir("models/figura.glb", igual); }, true},
        {"borrado", [](const CarpetaTemporal& t) { std::filesystem::remove(t.ruta() + "/models/figura.glb"); }, false},
        {"recortado",
         [&](const CarpetaTemporal& t) { t.escribir("models/figura.glb", igual.substr(0, igual.size() / 2)); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The round before may have deleted or cut the file, and the cached model's meshes have
        // already been read. Emptying the cache and writing the file anew gives each case a fresh
        // model.
        Modelo::vaciar_cache();
        _tmp.escribir("models/figura.glb", igual);
        auto m = Modelo::cargar("models/figura.glb");
        ASSERT_TRUE(m);
        // The change has to come after the load and before the first call to arreglos, which is
        // when the mesh goes back to the file.
        c.cambiar(_tmp);
        // Capturing starts here so that only messages of the reads count: none if the file is the
        // same, at least one naming it if it is not.
        prueba::CapturaLog log(NivelLog::AVISO);
        const ArreglosMalla& cuerpo = m->malla(0)->arreglos(0);
        if (c.leida) {
            EXPECT_EQ(cuerpo.posiciones, (std::vector<glm::vec3>{{1, 1, 0}, {-1, 1, 0}, {0, 1.5f, 0}}));
            EXPECT_EQ(cuerpo.indices, (std::vector<std::uint32_t>{0, 1, 2}));
            EXPECT_EQ(m->malla(1)->arreglos(0).posiciones.size(), 3u);
            EXPECT_TRUE(log.lineas().empty());
        } else {
            EXPECT_TRUE(cuerpo.posiciones.empty());
            EXPECT_TRUE(m->malla(1)->arreglos(0).posiciones.empty());
            const auto lineas = log.lineas();
            EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [](const std::string& l) {
                return l.find("models/figura.glb ya no es el archivo") != std::string::npos;
            }));
        }
        // The link to the file is gone either way, so a failed read is not left waiting for
        // another attempt.
        EXPECT_FALSE(m->malla(0)->con_fuente());
        EXPECT_FALSE(m->malla(1)->con_fuente());
    }
}

TEST_F(Modelos, TheMeshesOfAModelMadeAgainShareOneParseOfItsFile) {
    auto m = Modelo::cargar("models/figura.glb");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->num_mallas(), 2u);
    // Earlier loads move this counter as well, so only the difference counts.
    const int antes = Modelo::lecturas();
    // The sword first, then the body: each reads back as the file has it.
    EXPECT_EQ(m->malla(1)->arreglos(0).posiciones, (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0.1f, 0}}));
    const ArreglosMalla& cuerpo = m->malla(0)->arreglos(0);
    EXPECT_EQ(cuerpo.posiciones, (std::vector<glm::vec3>{{1, 1, 0}, {-1, 1, 0}, {0, 1.5f, 0}}));
    EXPECT_EQ(cuerpo.huesos[2], glm::u16vec4(1, 0, 0, 0));
    ASSERT_EQ(cuerpo.formas.size(), 1u);
    EXPECT_EQ(cuerpo.formas[0].posiciones[0], glm::vec3(0, -0.1f, 0));
    EXPECT_EQ(Modelo::lecturas(), antes + 1) << "one parse for both meshes";
    EXPECT_FALSE(m->malla(0)->con_fuente());
    EXPECT_FALSE(m->malla(1)->con_fuente());
    // Loaded again, the model's meshes parse their file again, once.
    Modelo::vaciar_cache();
    // With the cache emptied the next load builds a new model, and dropping m leaves nothing in
    // this test that owns the old one.
    m.reset();
    auto otra = Modelo::cargar("models/figura.glb");
    ASSERT_TRUE(otra);
    // Taken after the load, so the load's own parse is left out and the one counted below comes
    // from the meshes.
    const int cargada = Modelo::lecturas();
    EXPECT_EQ(otra->malla(0)->arreglos(0).indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(otra->malla(1)->arreglos(0).posiciones.size(), 3u);
    EXPECT_EQ(Modelo::lecturas(), cargada + 1);
}

TEST_F(Modelos, TexturesAreMadeOnceAGlContextIsThere) {
    // No GL context current while loading, whatever earlier tests made current.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    auto m = Modelo::cargar("models/figura.glb");
    ASSERT_TRUE(m);
    auto* piel = dynamic_cast<MaterialEstandar*>(m->materiales()[0].get());
    EXPECT_FALSE(piel->props().textura_normal);
    auto& c = prueba::ContextoGL::uno();
    if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
    c.hacer_actual();
    // Instancing with a context current is the step that fills the textures in. The materials
    // belong to the model, so the pointer taken before it sees them too.
    auto raiz = m->instanciar();
    ASSERT_TRUE(piel->props().textura_normal);
    EXPECT_EQ(piel->props().textura_normal->ancho(), 2);
    EXPECT_FALSE(piel->props().textura_albedo);  // the file gives none
    auto otra = m->instanciar();                  // made once, shared
    EXPECT_EQ(m->texturas()[0], piel->props().textura_normal);
    // Colour pictures are read as sRGB, data pictures as they are.
    auto* hoja = dynamic_cast<MaterialEstandar*>(m->materiales()[1].get());
    ASSERT_TRUE(hoja->props().textura_albedo);
    // One picture ends up as two textures, since the blade reads it as colour and the body's
    // normal map as plain data.
    EXPECT_TRUE(hoja->props().textura_albedo->srgb());
    EXPECT_FALSE(piel->props().textura_normal->srgb());
}

namespace {

// A triangle whose positions are the first view of the buffer (at offset 0).
GltfPrueba triangulo() {
    GltfPrueba g;
    int pos = g.accesor({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    // With one accessor and one view, both are number 0, and the tests that alter this file reach
    // them by that number.
    g.agregar("meshes", {{"primitives", {{{"attributes", {{"POSITION", pos}}}}}}});
    g.nodo({{"mesh", 0}}, true);
    return g;
}

std::shared_ptr<Modelo> leer(GltfPrueba& g) {
    auto b = g.glb();
    // The path only names the model, as in the warning checked further down; the bytes come from
    // b.
    return Modelo::desde_bytes(b, "models/prueba.glb");
}

}  // namespace

// Offsets and lengths from the file that wrap around when added must be
// refused, not read from before or past the buffer.
TEST(ModeloHostil, OffsetsThatWrapAroundAreRefused) {
    // For example, the triangle takes 36 bytes, and 2^64 - 8 + 36 wraps to 28, which looks as if
    // it fitted in the buffer. A bounds check that adds first would let it pass.
    const std::uint64_t casi_todo = 18446744073709551608ull;  // 2^64 - 8
    struct Caso {
        const char* que;
        std::function<void(GltfPrueba&)> romper;
    };
    for (const Caso& c : {Caso{"accessor offset", [&](GltfPrueba& g) { g.j["accessors"][0]["byteOffset"] = casi_todo; }},
                          Caso{"view offset", [&](GltfPrueba& g) { g.j["bufferViews"][0]["byteOffset"] = casi_todo; }},
                          Caso{"view length", [&](GltfPrueba& g) { g.j["bufferViews"][0]["byteLength"] = casi_todo; }},
                          Caso{"stride", [&](GltfPrueba& g) {
                                   g.j["bufferViews"][0]["byteStride"] = 252;
                                   g.j["accessors"][0]["count"] = 73201365371566ull;
                               }}}) {
        GltfPrueba g = triangulo();
        c.romper(g);
        auto m = leer(g);  // the file itself is read: the bad figures reach our checks
        ASSERT_TRUE(m) << c.que;
        ASSERT_EQ(m->num_mallas(), 1u) << c.que;
        EXPECT_EQ(m->malla(0)->num_superficies(), 0u) << c.que;
    }
    // Sparse indices past the end, or given as reals, change nothing.
    GltfPrueba g = triangulo();
    // Component type 5126 is float in glTF. Casting NaN or 1e30 to an integer is undefined
    // behaviour in C++, so refusing the accessor by its type avoids turning these values into
    // indices at all.
    std::vector<float> reales = {std::nanf(""), 1e30f};
    int vista_reales = g.vista(reales.data(), reales.size() * 4);
    std::vector<float> valores = {5, 5, 5, 6, 6, 6};
    int vista_valores = g.vista(valores.data(), valores.size() * 4);
    g.j["accessors"][0]["sparse"] = {{"count", 2},
                                     {"indices", {{"bufferView", vista_reales}, {"componentType", 5126}}},
                                     {"values", {{"bufferView", vista_valores}}}};
    auto m = leer(g);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->malla(0)->num_superficies(), 0u);  // a sparse accessor with real indices is refused
}

// Index values of a real kind (NaN, huge, negative) are never cast: the primitive is refused.
TEST(ModeloHostil, RealIndicesAreRefused) {
    // The accessor holds floats, so 0 and 1 are stored as reals too. 0.5 is finite and within
    // range, and still the primitive is refused: the kind decides, not the value.
    for (float malo : {std::nanf(""), 1e20f, -1.0f, 0.5f}) {
        GltfPrueba g = triangulo();
        int ind = g.accesor({0, 1, malo}, "SCALAR");
        g.j["meshes"][0]["primitives"][0]["indices"] = ind;
        auto m = leer(g);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->malla(0)->num_superficies(), 0u) << malo;
    }
    GltfPrueba g = triangulo();  // whole indices of an integer kind still load
    g.j["meshes"][0]["primitives"][0]["indices"] = g.accesor_u16({0, 1, 2}, "SCALAR");
    auto m = leer(g);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->malla(0)->num_superficies(), 1u);
}

// A second skin whose top joint hangs under a joint of the first: its
// skeleton follows that bone, and its mesh is skinned by it.
TEST(ModeloHostil, SkinUnderAnotherSkinsJointGetsItsSkeleton) {
    GltfPrueba g;
    int pos = g.accesor({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");
    int hue = g.accesor_u16({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "VEC4");
    int pes = g.accesor({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4");
    g.agregar("meshes", {{"name", "capa"},
                         {"primitives", {{{"attributes", {{"POSITION", pos}, {"JOINTS_0", hue}, {"WEIGHTS_0", pes}}}}}}});
    // 0 Raiz / 1 Hips / 2 Spine / 3 Cola (joint of the second skin); 4 Capa skinned by it.
    g.nodo({{"name", "Raiz"}, {"children", {1, 4}}}, true);
    g.nodo({{"name", "Hips"}, {"translation", {0, 1, 0}}, {"children", {2}}});
    g.nodo({{"name", "Spine"}, {"translation", {0, 0.5, 0}}, {"children", {3}}});
    g.nodo({{"name", "Cola"}, {"translation", {0, 0, -0.5}}});
    g.nodo({{"name", "Capa"}, {"mesh", 0}, {"skin", 1}});
    // Neither skin gives inverse bind matrices, and glTF then takes them as identities.
    g.agregar("skins", {{"joints", {1, 2}}});
    g.agregar("skins", {{"joints", {3}}});
    auto m = leer(g);
    ASSERT_TRUE(m);
    auto raiz = m->instanciar();
    auto* primero = raiz->buscar_como<Esqueleto>("Esqueleto");
    auto* segundo = raiz->buscar_como<Esqueleto>("Esqueleto2");
    ASSERT_TRUE(primero);
    ASSERT_TRUE(segundo);
    // Cola's parent node is Spine, a bone of the first skeleton, so the second skeleton hangs from
    // an attachment to that bone and moves with it.
    auto* adj = dynamic_cast<AdjuntoHueso*>(segundo->padre());
    ASSERT_TRUE(adj);
    EXPECT_EQ(adj->hueso(), "Spine");
    auto* capa = raiz->buscar_como<MallaModelo>("Capa");
    ASSERT_TRUE(capa);
    // The file puts Capa under Raiz; the instance puts it under the skeleton of the skin it names,
    // not under the first one.
    EXPECT_EQ(capa->padre(), segundo);
    std::vector<glm::mat4> matrices;
    // The list gets one matrix for each joint of the mesh's own skin: one here, although the first
    // skin has two.
    capa->matrices_piel(matrices);
    EXPECT_EQ(matrices.size(), 1u);
    EXPECT_EQ(capa->arreglos_deformados(0).posiciones.size(), 3u);
}

// A skinned mesh outside any skeleton has no bones to follow; asking for its
// matrices gives identities, not a read past an empty list.
TEST(ModeloHostil, SkinnedMeshWithoutSkeletonGivesIdentities) {
    auto piel = std::make_shared<Piel>();
    // Two joints with nothing filled in, so the list must have 2 entries although there is no
    // skeleton to take them from.
    piel->agregar(Piel::Union{});
    piel->agregar(Piel::Union{});
    MallaModelo mm("suelta");
    mm.poner_piel(piel);
    std::vector<glm::mat4> matrices;
    mm.matrices_piel(matrices);
    ASSERT_EQ(matrices.size(), 2u);
    EXPECT_EQ(matrices[1], glm::mat4(1.0f));
}

// A node tree deeper than the reader takes is refused whole, without recursing into it.
TEST(ModeloHostil, VeryDeepNodeTreesAreRefused) {
    auto cadena = [](int n) {
        // Node i has node i + 1 as its child and only node 0 is a scene root, so n nodes give a
        // tree n levels deep.
        GltfPrueba g;
        g.accesor({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3");  // a buffer with data, or the file is refused for that
        for (int i = 0; i < n; ++i) {
            nlohmann::json nodo = {{"name", "n" + std::to_string(i)}};
            if (i + 1 < n) nodo["children"] = {i + 1};
            g.nodo(nodo, i == 0);
        }
        return g;
    };
    // 200 levels load and 100000 do not, so the reader's limit lies in between; lowering it below
    // 200 makes this check fail.
    GltfPrueba llano = cadena(200);
    EXPECT_NE(leer(llano), nullptr);
    // Made after the first chain is read, so only the warnings of the deep one are counted.
    prueba::CapturaLog avisos(motor::NivelLog::AVISO);
    GltfPrueba hondo = cadena(100000);
    EXPECT_EQ(leer(hondo), nullptr);
    // One line for the whole file, not one for each node past the limit.
    EXPECT_EQ(avisos.contar_prefijo("[modelo] models/prueba.glb: nodos anidados"), 1);
}
