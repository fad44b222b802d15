/*
 * Tests mesh data from raw vertex arrays up to their copies on the GPU. The first tests need no
 * graphics context: they validate arrays, measure the generated shapes, and follow a mesh through
 * adding, replacing and refilling its surfaces. The MallaGL tests run on a shared GL context and
 * are skipped where there is none; there the first vao() call uploads a surface, and byte totals,
 * bound attributes and arrays read back are compared. The byte totals are static, shared by all
 * meshes, so each test compares against a reading of its own. The log hook is global too, and is
 * set back to null after each capture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "apoyo/contexto_gl.h"
#include "motor/escena3d/arreglos_malla.h"
#include "motor/base/log.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/primitivas.h"

using namespace motor;

namespace {

// Three positions and no indices already pass valido(); the cases below extend or spoil this base.
ArreglosMalla triangulo() {
    ArreglosMalla a;
    a.posiciones = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    return a;
}

TEST(ArreglosMalla, Validacion) {
    // `tocar` edits the triangle in place, and `valido` is the verdict expected afterwards.
    struct Caso {
        const char* que;
        std::function<void(ArreglosMalla&)> tocar;
        bool valido;
    };
    // Per-vertex arrays may be missing, but one that is present has to match the three positions:
    // one normal or four uv2 are refused. Bones are refused without weights. Index 3 is out of
    // range for three vertices, and two indices, or four vertices without indices, do not make
    // whole triangles.
    const Caso casos[] = {
        {"triangulo sin indices", [](ArreglosMalla&) {}, true},
        {"sin posiciones", [](ArreglosMalla& a) { a.posiciones.clear(); }, false},
        {"normales cortas", [](ArreglosMalla& a) { a.normales = {{0, 0, 1}}; }, false},
        {"colores completos", [](ArreglosMalla& a) { a.colores.assign(3, glm::vec4(1)); }, true},
        {"uv2 largas", [](ArreglosMalla& a) { a.uv2.assign(4, glm::vec2(0)); }, false},
        {"huesos sin pesos", [](ArreglosMalla& a) { a.huesos.assign(3, glm::u16vec4(0)); }, false},
        {"huesos con pesos",
         [](ArreglosMalla& a) {
             a.huesos.assign(3, glm::u16vec4(0));
             a.pesos.assign(3, glm::vec4(1, 0, 0, 0));
         },
         true},
        {"indice fuera", [](ArreglosMalla& a) { a.indices = {0, 1, 3}; }, false},
        {"indices sueltos", [](ArreglosMalla& a) { a.indices = {0, 1}; }, false},
        {"vertices sueltos", [](ArreglosMalla& a) { a.posiciones.push_back({}); }, false},
    };
    for (const auto& c : casos) {
        // A new triangle for each case, so that one edit does not carry over into the next.
        ArreglosMalla a = triangulo();
        c.tocar(a);
        std::string porque;
        EXPECT_EQ(a.valido(&porque), c.valido) << c.que;
        // A refusal has to explain itself through `porque`; for accepted arrays the text is not
        // looked at.
        if (!c.valido) {
            EXPECT_FALSE(porque.empty()) << c.que;
        }
    }
}

// Every triangle of a closed convex shape faces away from its centre.
void caras_hacia_fuera(const ArreglosMalla& a, const char* que) {
    // The loop below indexes the positions unchecked, so invalid arrays must stop here. An ASSERT
    // leaves only this helper; the caller goes on with its other checks.
    ASSERT_TRUE(a.valido()) << que;
    int mal = 0;
    for (std::size_t t = 0; t < a.indices.size(); t += 3) {
        glm::vec3 p0 = a.posiciones[a.indices[t]], p1 = a.posiciones[a.indices[t + 1]],
                  p2 = a.posiciones[a.indices[t + 2]];
        // The cross product points to the side from which the corners run counter-clockwise, so
        // this also fixes the winding order.
        glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
        // The shapes are centred on the origin, so the triangle's centroid serves as the outward
        // direction. A triangle without area has a zero normal, gives a dot product of 0 and is
        // counted as wrong.
        glm::vec3 c = (p0 + p1 + p2) / 3.0f;
        if (glm::dot(n, c) <= 0) ++mal;
    }
    EXPECT_EQ(mal, 0) << que;
}

// Each vertex needs a normal, a tangent and a uv. Normals have length one, and tangents lie at
// right angles to them, with a w of +1 or -1, the sign that by convention picks the side of the
// bitangent.
void normales_unitarias_y_tangentes(const ArreglosMalla& a, const char* que) {
    ASSERT_EQ(a.normales.size(), a.posiciones.size()) << que;
    ASSERT_EQ(a.tangentes.size(), a.posiciones.size()) << que;
    ASSERT_EQ(a.uv.size(), a.posiciones.size()) << que;
    for (std::size_t i = 0; i < a.normales.size(); ++i) {
        ASSERT_NEAR(glm::length(a.normales[i]), 1.0f, 1e-3f) << que << " " << i;
        glm::vec4 t = a.tangentes[i];
        ASSERT_NEAR(std::abs(t.w), 1.0f, 1e-6f) << que;
        ASSERT_NEAR(glm::dot(glm::vec3(t), a.normales[i]), 0.0f, 1e-3f) << que;
    }
}

// Compares axis by axis with a tolerance, since the extremes of round shapes come out of float
// trigonometry.
void caja_cerca(const CajaEjes& c, glm::vec3 min, glm::vec3 max, const char* que) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(c.min[i], min[i], 1e-3f) << que;
        EXPECT_NEAR(c.max[i], max[i], 1e-3f) << que;
    }
}

TEST(Primitivas, FormasCerradasMirandoAfuera) {
    struct Caso {
        const char* que;
        ArreglosMalla a;
        glm::vec3 min, max;
    };
    // The sphere takes a radius and a full height, so radius 1 with height 1 is flattened to y
    // from -0.5 to 0.5. The cylinder takes the top radius, the bottom radius and the height: the
    // truncated one is bounded by its wider base, and a top radius of 0 makes a cone.
    Caso casos[] = {
        {"caja", primitivas::caja({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}},
        {"esfera", primitivas::esfera(1.0f, 2.0f, 24, 12), {-1, -1, -1}, {1, 1, 1}},
        {"esfera achatada", primitivas::esfera(1.0f, 1.0f, 24, 12), {-1, -0.5f, -1}, {1, 0.5f, 1}},
        {"cilindro", primitivas::cilindro(0.5f, 0.5f, 2.0f, 16, 2), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"tronco", primitivas::cilindro(0.25f, 1.0f, 1.0f, 16), {-1, -0.5f, -1}, {1, 0.5f, 1}},
        {"cono", primitivas::cilindro(0.0f, 1.0f, 2.0f, 16), {-1, -1, -1}, {1, 1, 1}},
    };
    for (auto& c : casos) {
        caras_hacia_fuera(c.a, c.que);
        normales_unitarias_y_tangentes(c.a, c.que);
        caja_cerca(c.a.caja(), c.min, c.max, c.que);
    }
}

TEST(Primitivas, CilindroAbiertoOCerrado) {
    auto cerrado = primitivas::cilindro(0.5f, 0.5f, 1.0f, 12, 0, true, true);
    auto abierto = primitivas::cilindro(0.5f, 0.5f, 1.0f, 12, 0, false, false);
    auto medio = primitivas::cilindro(0.5f, 0.5f, 1.0f, 12, 0, true, false);
    // Twelve segments give a side of 12 quads, 24 triangles. Each cap adds 12 more, hence 48 with
    // both and 36 with one.
    EXPECT_EQ(abierto.num_triangulos(), 24u);
    EXPECT_EQ(cerrado.num_triangulos(), 48u);
    EXPECT_EQ(medio.num_triangulos(), 36u);
    // Caps face up and down.
    int arriba = 0, abajo = 0;
    // With equal radii the side normals are horizontal, so only cap vertices are counted. More
    // than 12 each way means that a cap has vertices of its own beyond one per segment.
    for (auto n : cerrado.normales) {
        arriba += n.y > 0.99f;
        abajo += n.y < -0.99f;
    }
    EXPECT_GT(arriba, 12);
    EXPECT_GT(abajo, 12);
    // A cone skips its degenerate tip triangles and its missing top cap.
    auto cono = primitivas::cilindro(0.0f, 0.5f, 1.0f, 12);
    // One triangle per segment on the side, 12, plus the 12 of the bottom cap.
    EXPECT_EQ(cono.num_triangulos(), 24u);
}

TEST(Primitivas, PlanoToroYCuadro) {
    // The subdivisions are inner cuts: 3 cuts across make 4 cells and 5 vertices, 1 cut makes 2
    // cells and 3 vertices. That is 15 vertices and 8 cells of two triangles.
    auto p = primitivas::plano({4, 6}, 3, 1);
    EXPECT_EQ(p.num_vertices(), 5u * 3u);
    EXPECT_EQ(p.num_triangulos(), 4u * 2u * 2u);
    caja_cerca(p.caja(), {-2, 0, -3}, {2, 0, 3}, "plano");
    for (std::size_t t = 0; t < p.indices.size(); t += 3) {
        glm::vec3 n = glm::cross(p.posiciones[p.indices[t + 1]] - p.posiciones[p.indices[t]],
                                 p.posiciones[p.indices[t + 2]] - p.posiciones[p.indices[t]]);
        ASSERT_GT(n.y, 0.0f);
    }
    // The two radii are the inner and outer edge of the ring. From 1 to 2 the tube has a radius of
    // 0.5, which is why the box is 0.5 high to each side.
    auto t = primitivas::toro(1.0f, 2.0f, 16, 8);
    ASSERT_TRUE(t.valido());
    normales_unitarias_y_tangentes(t, "toro");
    caja_cerca(t.caja(), {-2, -0.5f, -2}, {2, 0.5f, 2}, "toro");
    // Torus triangles face along their normals (outwards from the tube).
    for (std::size_t k = 0; k < t.indices.size(); k += 3) {
        // The outward test from the origin does not work here, because the inner side of the ring
        // faces the centre. The face is compared with the sum of its three vertex normals instead.
        auto i = t.indices[k], j = t.indices[k + 1], l = t.indices[k + 2];
        glm::vec3 g = glm::cross(t.posiciones[j] - t.posiciones[i], t.posiciones[l] - t.posiciones[i]);
        ASSERT_GT(glm::dot(g, t.normales[i] + t.normales[j] + t.normales[l]), 0.0f);
    }
    // The quad stands in the XY plane with no depth, and its first triangle has to face +Z.
    auto q = primitivas::cuadro({2, 1});
    caja_cerca(q.caja(), {-1, -0.5f, 0}, {1, 0.5f, 0}, "cuadro");
    EXPECT_GT(glm::cross(q.posiciones[q.indices[1]] - q.posiciones[q.indices[0]],
                         q.posiciones[q.indices[2]] - q.posiciones[q.indices[0]]).z, 0.0f);
}

TEST(Primitivas, NormalesCalculadas) {
    auto c = primitivas::caja();
    // Emptied first, so that whatever is compared below was computed from positions and indices.
    c.normales.clear();
    primitivas::calcular_normales(c);
    // Each face has its own vertices: computed normals equal the face normals.
    auto ref = primitivas::caja();
    for (std::size_t i = 0; i < c.normales.size(); ++i)
        EXPECT_NEAR(glm::dot(c.normales[i], ref.normales[i]), 1.0f, 1e-4f);
}

TEST(Malla, SuperficiesLecturaYCaja) {
    Malla m;
    EXPECT_TRUE(m.caja().vacia());
    EXPECT_EQ(m.agregar_superficie(primitivas::caja(), nullptr, "cuerpo"), 0);
    auto esfera = primitivas::esfera(0.5f, 1.0f, 8, 4);
    // Raised by 3 to stand clear of the box: the sphere then spans y from 2.5 to 3.5, and the
    // whole mesh from -0.5 to 3.5.
    for (auto& p : esfera.posiciones) p += glm::vec3(0, 3, 0);
    EXPECT_EQ(m.agregar_superficie(esfera, nullptr, "cabeza"), 1);
    {
        std::vector<std::string> lineas;
        // The hook holds a reference to `lineas`, so it has to be removed before this block ends.
        poner_gancho_log([&](NivelLog, std::string_view l) { lineas.emplace_back(l); });
        ArreglosMalla mala = triangulo();
        mala.indices = {0, 1, 7};
        // Index 7 does not exist among three vertices. The surface is refused with -1 and one log
        // line, and the count stays at 2 below.
        EXPECT_EQ(m.agregar_superficie(mala), -1);
        poner_gancho_log(nullptr);
        ASSERT_EQ(lineas.size(), 1u);
        EXPECT_NE(lineas[0].find("[malla]"), std::string::npos);
    }
    EXPECT_EQ(m.num_superficies(), 2u);
    EXPECT_EQ(m.buscar_superficie("cabeza"), 1);
    EXPECT_EQ(m.buscar_superficie("cola"), -1);
    // The box has 6 faces with 4 vertices each, not shared between faces.
    EXPECT_EQ(m.arreglos(0).num_vertices(), 24u);
    EXPECT_EQ(m.arreglos(1).num_vertices(), esfera.num_vertices());
    // An index past the last surface is answered with empty arrays, as the bounds further down are
    // with an empty box.
    EXPECT_TRUE(m.arreglos(9).vacio());
    caja_cerca(m.caja(), {-0.5f, -0.5f, -0.5f}, {0.5f, 3.5f, 0.5f}, "malla");
    caja_cerca(m.caja_superficie(1), {-0.5f, 2.5f, -0.5f}, {0.5f, 3.5f, 0.5f}, "cabeza");
    EXPECT_TRUE(m.caja_superficie(5).vacia());

    // Replacing arrays updates the bounds; a bad replacement keeps the old ones.
    EXPECT_TRUE(m.reemplazar_arreglos(1, primitivas::caja()));
    // The top falls from 3.5 to 0.5, so the bounds must be measured anew; merely growing the old
    // ones would fail here.
    caja_cerca(m.caja(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, "reemplazada");
    ArreglosMalla vacia;
    // The two refusals below are expected, so their log lines are swallowed.
    poner_gancho_log([](NivelLog, std::string_view) {});
    EXPECT_FALSE(m.reemplazar_arreglos(1, vacia));
    EXPECT_FALSE(m.reemplazar_arreglos(7, primitivas::caja()));
    poner_gancho_log(nullptr);
    EXPECT_EQ(m.arreglos(1).num_vertices(), 24u);
}

TEST(Malla, UnaFuenteRehaceTodasLasSuperficiesAlPrimerUsoYSeSuelta) {
    Malla m;
    m.agregar_superficie(primitivas::caja(), nullptr, "caja");
    m.agregar_superficie(primitivas::plano(), nullptr, "plano");
    m.poner_soltar_tras_subir(true);
    // Noted while the arrays are still held, to check that the same answers come once a source has
    // taken their place.
    const std::uint8_t atributos = m.atributos(0);
    const CajaEjes caja = m.caja();
    const std::size_t antes = Malla::bytes_cpu_total();
    int llamadas = 0;
    m.poner_fuente([&](std::vector<ArreglosMalla>& s) {
        ++llamadas;
        s = {primitivas::caja(), primitivas::plano()};
        return true;
    });
    // Setting the source already lets go of the arrays of both surfaces, without any upload.
    // Counts, attributes and bounds are still answered, and answering them does not call the
    // source.
    EXPECT_FALSE(m.arreglos_en_cpu(0));
    EXPECT_FALSE(m.arreglos_en_cpu(1));
    EXPECT_LT(Malla::bytes_cpu_total(), antes);
    EXPECT_EQ(m.num_vertices(0), 24u);
    EXPECT_EQ(m.num_elementos(1), 6u);
    EXPECT_EQ(m.atributos(0), atributos);
    EXPECT_EQ(m.caja(), caja);
    EXPECT_EQ(llamadas, 0) << "nothing made before it is needed";
    // The first read of the arrays runs the source. It was asked for surface 1, yet surface 0 is
    // refilled by the same call.
    EXPECT_EQ(m.arreglos(1).posiciones, primitivas::plano().posiciones);
    EXPECT_TRUE(m.arreglos_en_cpu(0)) << "every surface from one call";
    EXPECT_EQ(m.arreglos(0).indices, primitivas::caja().indices);
    EXPECT_EQ(llamadas, 1);
    // After it has delivered, the source is dropped, and the CPU total is back at exactly its
    // earlier value.
    EXPECT_FALSE(m.con_fuente());
    EXPECT_EQ(Malla::bytes_cpu_total(), antes);
}

TEST(Malla, UnaFuenteQueFallaDejaLasSuperficiesVaciasYLoDice) {
    struct Caso {
        const char* nombre;
        std::function<bool(std::vector<ArreglosMalla>&)> fuente;
    };
    // Besides a plain failure, the result is refused when the number of surfaces differs, and also
    // when the number is right but a plane arrives where the box was.
    const Caso casos[] = {
        {"falla", [](std::vector<ArreglosMalla>&) { return false; }},
        {"una superficie de menos",
         [](std::vector<ArreglosMalla>& s) {
             s = {primitivas::caja()};
             return true;
         }},
        {"otra superficie",
         [](std::vector<ArreglosMalla>& s) {
             s = {primitivas::plano(), primitivas::plano()};
             return true;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Malla m;
        m.agregar_superficie(primitivas::caja());
        m.agregar_superficie(primitivas::plano());
        m.poner_fuente(c.fuente);
        int errores = 0;
        // Only messages at error level are counted; the comparison adds 0 or 1.
        poner_gancho_log([&](NivelLog n, std::string_view) { errores += n == NivelLog::ERROR; });
        // This read is what runs the source, so the hook has to be in place before it.
        const ArreglosMalla& a = m.arreglos(0);
        poner_gancho_log(nullptr);
        EXPECT_TRUE(a.posiciones.empty());
        // The element count drops to 0 along with the arrays, so that no draw relies on indices
        // that could not be made.
        EXPECT_EQ(m.num_elementos(0), 0u) << "nothing left to draw";
        EXPECT_GE(errores, 1);
        // A source that failed is dropped as well, and is not tried again on the next read.
        EXPECT_FALSE(m.con_fuente());
    }
}

}  // namespace

namespace {

// Skipping in SetUp keeps the test body from running, so the tests below can call GL without
// checking for a context.
class MallaGL : public ::testing::Test {
protected:
    void SetUp() override {
        auto& c = prueba::ContextoGL::uno();
        if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
        // GL calls act on the context current in the calling thread, so it is made current before
        // each test.
        c.hacer_actual();
    }
};

TEST_F(MallaGL, SubeAlPrimerUsoYLiberaAlMorir) {
    // Other meshes may still hold buffers, so the total is compared with this reading and not with
    // zero.
    std::size_t antes = Malla::bytes_gpu_total();
    {
        auto a = primitivas::caja();
        a.colores.assign(a.num_vertices(), glm::vec4(1));
        a.huesos.assign(a.num_vertices(), glm::u16vec4(0, 1, 0, 0));
        a.pesos.assign(a.num_vertices(), glm::vec4(0.5f, 0.5f, 0, 0));
        auto m = Malla::desde(a);
        ASSERT_TRUE(m);
        EXPECT_EQ(Malla::bytes_gpu_total(), antes);  // nothing sent yet
        // Asking for the vertex array is what uploads the surface; until here the total has not
        // moved.
        unsigned vao = m->vao(0);
        EXPECT_NE(vao, 0u);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(m->vao(0), vao);  // kept
        EXPECT_TRUE(m->indexada(0));
        EXPECT_EQ(m->num_elementos(0), 36u);
        // Per vertex: position 12, normal 12, tangent 16, colour 16, uv 8, bones 8 and weights 16,
        // 88 bytes in all. For 24 vertices that is 2112, and 36 indices of 4 bytes bring it to
        // 2256.
        std::size_t esperado = 24 * (12 + 12 + 16 + 16 + 8 + 8 + 16) + 36 * 4;
        EXPECT_EQ(Malla::bytes_gpu_total(), antes + esperado);
        GLint habilitado = 0;
        // Which attributes are enabled is state of the vertex array, so it must be bound before it
        // is queried.
        glBindVertexArray(vao);
        glGetVertexAttribiv(6, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &habilitado);
        EXPECT_EQ(habilitado, 1);  // skinning joints
        glGetVertexAttribiv(5, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &habilitado);
        EXPECT_EQ(habilitado, 0);  // no uv2
        glBindVertexArray(0);
        // The attributes bound are those the arrays have, also after a replacement with fewer.
        auto enlazados_como_atributos = [&](const char* cuando) {
            SCOPED_TRACE(cuando);
            glBindVertexArray(m->vao(0));
            // Bit i of atributos() stands for attribute i. The vertex array is asked for again on
            // each call, so the second use sees the replaced surface.
            for (GLuint i = 0; i < 8; ++i) {
                GLint activo = 0;
                glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &activo);
                EXPECT_EQ(activo != 0, ((m->atributos(0) >> i) & 1u) != 0) << "attribute " << i;
            }
            glBindVertexArray(0);
        };
        enlazados_como_atributos("with colours and bones");
        // Every attribute but number 5, uv2, which this box was not given.
        EXPECT_EQ(m->atributos(0), 0b11011111);
        auto g = m->generacion(0);
        ASSERT_TRUE(m->reemplazar_arreglos(0, primitivas::plano()));
        // Called for its upload of the new arrays. By now the generation must differ from the one
        // read before the replacement.
        m->vao(0);
        EXPECT_NE(m->generacion(0), g);
        EXPECT_EQ(m->num_elementos(0), 6u);
        EXPECT_EQ(m->atributos(0) & 0b11001000, 0) << "no colours, no bones";
        enlazados_como_atributos("replaced by a plane");
    }
    // The last owner of the mesh went away with the block above, and its buffers with it.
    EXPECT_EQ(Malla::bytes_gpu_total(), antes);
}

TEST_F(MallaGL, SoltarTrasSubirDejaCajaYCuentasYLeeDeVueltaLosMismosArreglos) {
    auto a = primitivas::caja();
    a.colores.assign(a.num_vertices(), glm::vec4(0.25f, 0.5f, 0.75f, 1));
    a.uv2.assign(a.num_vertices(), glm::vec2(0.125f, 0.5f));
    a.huesos.assign(a.num_vertices(), glm::u16vec4(0, 1, 2, 3));
    a.pesos.assign(a.num_vertices(), glm::vec4(0.5f, 0.25f, 0.125f, 0.125f));
    // A small shift that differs for each vertex, so that vertices read back in another order
    // would be noticed.
    for (std::size_t v = 0; v < a.num_vertices(); ++v) a.posiciones[v] += glm::vec3(0.001f * static_cast<float>(v));
    auto con_forma = primitivas::caja();
    // This shape moves positions and has no normals, while the next has both. Read back, the
    // missing normals must come out empty, not as a list of zeros.
    con_forma.formas.push_back({"abrir", std::vector<glm::vec3>(con_forma.num_vertices(), glm::vec3(0, 1, 0)), {}});
    FormaMezcla inflar{"inflar", {}, {}};
    for (std::size_t v = 0; v < con_forma.num_vertices(); ++v) {
        inflar.posiciones.push_back(con_forma.normales[v] * (0.25f + 0.01f * static_cast<float>(v)));
        inflar.normales.push_back(glm::vec3(0.0f, -0.5f, 0.125f * static_cast<float>(v % 3)));
    }
    con_forma.formas.push_back(inflar);

    auto m = std::make_shared<Malla>();
    // Set before the first upload, since the upload is the moment at which the arrays are let go.
    m->poner_soltar_tras_subir(true);
    ASSERT_EQ(m->agregar_superficie(a), 0);
    ASSERT_EQ(m->agregar_superficie(con_forma), 1);
    auto suelta = Malla::desde(a);  // not told: keeps its arrays
    const CajaEjes caja = m->caja();
    EXPECT_TRUE(m->arreglos_en_cpu(0));  // nothing let go before the upload
    // Read once all meshes are made, so that the drop seen below comes from letting arrays go and
    // nothing else.
    const std::size_t en_cpu = Malla::bytes_cpu_total();
    ASSERT_NE(m->vao(0), 0u);
    ASSERT_NE(m->vao(1), 0u);
    ASSERT_NE(suelta->vao(0), 0u);
    EXPECT_FALSE(m->arreglos_en_cpu(0));
    EXPECT_FALSE(m->arreglos_en_cpu(1));  // blend shapes are drawn from their texture
    EXPECT_TRUE(suelta->arreglos_en_cpu(0));
    EXPECT_LT(Malla::bytes_cpu_total(), en_cpu);
    // Their names and count stay for the instances.
    EXPECT_EQ(m->num_formas(1), 2u);
    EXPECT_EQ(m->nombre_forma(1, 0), "abrir");
    EXPECT_EQ(m->nombre_forma(1, 1), "inflar");
    // An index past the last shape gives an empty name.
    EXPECT_EQ(m->nombre_forma(1, 2), "");
    EXPECT_NE(m->textura_formas(1), 0u);
    // What drawing and placing read stays without the arrays.
    EXPECT_EQ(m->caja().min, caja.min);
    EXPECT_EQ(m->caja().max, caja.max);
    EXPECT_EQ(m->num_elementos(0), 36u);
    EXPECT_TRUE(m->indexada(0));
    EXPECT_EQ(m->num_vertices(0), a.num_vertices());
    EXPECT_TRUE(m->con_huesos(0));
    EXPECT_FALSE(m->con_huesos(1));
    // Asking again with the arrays gone returns the same vertex array and must not try to upload
    // anew.
    EXPECT_EQ(m->vao(0), m->vao(0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // A reader gets the very arrays back, read from the GPU, and they stay.
    const ArreglosMalla& b = m->arreglos(0);
    EXPECT_TRUE(m->arreglos_en_cpu(0));
    // These comparisons have no tolerance: the values must come through the GPU buffers unrounded.
    EXPECT_EQ(b.posiciones, a.posiciones);
    EXPECT_EQ(b.normales, a.normales);
    EXPECT_EQ(b.tangentes, a.tangentes);
    EXPECT_EQ(b.colores, a.colores);
    EXPECT_EQ(b.uv, a.uv);
    EXPECT_EQ(b.uv2, a.uv2);
    EXPECT_EQ(b.huesos, a.huesos);
    EXPECT_EQ(b.pesos, a.pesos);
    EXPECT_EQ(b.indices, a.indices);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // And the blend shapes, from their texture.
    const ArreglosMalla& f = m->arreglos(1);
    ASSERT_EQ(f.formas.size(), 2u);
    EXPECT_EQ(f.posiciones, con_forma.posiciones);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(f.formas[k].nombre, con_forma.formas[k].nombre);
        EXPECT_EQ(f.formas[k].posiciones, con_forma.formas[k].posiciones);
        EXPECT_EQ(f.formas[k].normales, con_forma.formas[k].normales);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Read back, the surface is drawn as before and keeps its arrays.
    EXPECT_NE(m->vao(0), 0u);
    // Drawing after the read does not let the arrays go a second time.
    EXPECT_TRUE(m->arreglos_en_cpu(0));
    EXPECT_EQ(m->arreglos(0).indices, a.indices);
}

// How a surface's attributes are bound must not depend on how many vertices
// it has: a software driver builds its vertex fetch for each binding layout
// it sees, so a box and a sphere with the same attributes must look alike to
// it (every attribute from the start of a buffer of its own).
TEST_F(MallaGL, ElEnlaceDeLosAtributosNoDependeDeCuantosVerticesHay) {
    // Takes a copy and adds the same optional arrays to both shapes, so that they differ in vertex
    // count but not in attributes.
    auto con_todo = [](ArreglosMalla a) {
        a.colores.assign(a.num_vertices(), glm::vec4(1));
        a.uv2.assign(a.num_vertices(), glm::vec2(0.5f));
        return a;
    };
    auto chica = Malla::desde(con_todo(primitivas::caja()));
    auto grande = Malla::desde(con_todo(primitivas::esfera(1.0f, 2.0f, 32, 16)));
    ASSERT_TRUE(chica && grande);
    // With equal counts the offsets would match whatever the layout, and the test would show
    // nothing.
    ASSERT_NE(chica->num_vertices(0), grande->num_vertices(0));
    EXPECT_EQ(chica->atributos(0), grande->atributos(0));
    EXPECT_EQ(chica->atributos(0), 0b00111111) << "position, normal, tangent, colour, uv, uv2";
    auto enlace = [](unsigned vao) {
        std::vector<std::pair<GLint, void*>> r;  // buffer (0: none), offset per attribute
        glBindVertexArray(vao);
        for (GLuint i = 0; i < 8; ++i) {
            GLint activo = 0, buffer = 0;
            void* desde = nullptr;
            glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &activo);
            glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
            // With a buffer bound, this pointer is the byte offset into it.
            glGetVertexAttribPointerv(i, GL_VERTEX_ATTRIB_ARRAY_POINTER, &desde);
            r.emplace_back(activo ? buffer : 0, activo ? desde : nullptr);
        }
        glBindVertexArray(0);
        return r;
    };
    const auto a = enlace(chica->vao(0)), b = enlace(grande->vao(0));
    for (GLuint i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].first != 0, i < 6);
        EXPECT_EQ(b[i].first != 0, i < 6);
        // With the arrays packed one after another in a single buffer, the normals of the
        // 24-vertex box would start at byte 288, and those of the larger sphere further on.
        EXPECT_EQ(a[i].second, b[i].second) << "the offset follows the vertex count";
        // Attributes that are off are all noted as buffer 0 and would look shared.
        if (!a[i].first) continue;
        for (GLuint j = 0; j < i; ++j)
            EXPECT_NE(a[i].first, a[j].first) << "attributes " << j << " and " << i << " share a buffer";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
