// Canvas lists and the recording canvas, without a GPU: text measuring and
// wrapping with the fixed-metric font, recorded calls, batching.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <span>

#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/recurso_lienzo.h"
#include "motor/dibujo2d/texto.h"

using namespace motor;

// Checks 2D drawing by its data: a test draws on a canvas of its own, then reads back the
// vertices, indices and commands from lista(), or the calls noted in llamadas(). No canvas passes
// from one test to another, so their order does not matter. The text tests use a font whose
// advance is half the size, so expected widths follow from counting characters. Sizes are asserted
// before elements are indexed, since a failed ASSERT leaves the test there instead of reading out
// of range.
TEST(Utf8, DecodificaYRecuperaSecuenciasMalas) {
    EXPECT_EQ(a_utf32("a✓🎲"), std::u32string(U"a✓🎲"));
    EXPECT_EQ(a_utf8(U"«★»"), "«★»");
    // Truncated, overlong, surrogate and stray continuation bytes each give U+FFFD and move on.
    struct Caso {
        // The replacement count goes by bytes, not by sequences: the two bytes of a cut-off
        // three-byte character give two U+FFFD, and the three of an encoded surrogate give three.
        // F4 90 80 80 would be U+110000, one past the last code point, so its four bytes give
        // four.
        std::string entrada;
        std::u32string salida;
    } casos[] = {
        {"\xE2\x9C", U"\uFFFD\uFFFD"},
        {"\xC0\xAF" "a", U"\uFFFD\uFFFD" "a"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"\x80z", U"\uFFFDz"},
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (auto& c : casos) EXPECT_EQ(a_utf32(c.entrada), c.salida) << c.entrada;
    EXPECT_EQ(contar_caracteres("ñandú"), 5u);
    // The ñ takes two bytes, so character 1, the first "a", starts at byte 2.
    EXPECT_EQ(byte_de_caracter("ñandú", 1), 2u);
    // An index past the end gives the length in bytes, here 2, which is still a valid place to
    // cut.
    EXPECT_EQ(byte_de_caracter("ab", 9), 2u);
}

TEST(Texto, MideYCortaConMetricasFijas) {
    FuenteFija f(0.5f);  // 10 px a character at size 20
    EXPECT_FLOAT_EQ(medir_texto(f, "hola", 20), 40);
    EXPECT_FLOAT_EQ(medir_texto(f, "ab\nabcd\nc", 20), 40);  // widest line
    EXPECT_EQ(cortar_texto(f, "abcdef", 20, 35), 3u);
    // A width that fits exactly is not cut: six characters at 10 px fill the 60.
    EXPECT_EQ(cortar_texto(f, "abcdef", 20, 60), 6u);
    // The cut also stops at a line break, whatever room is left: 100 px would hold all the
    // characters, yet only the two before the newline count.
    EXPECT_EQ(cortar_texto(f, "ab\ncd", 20, 100), 2u);
    // 25 px hold two characters of 10 px, and each ñ is two bytes, hence 4.
    EXPECT_EQ(cortar_texto(f, "ññññ", 20, 25), 4u);  // whole characters, bytes counted
}

TEST(Texto, EnvuelveEnEspaciosYPartePalabrasLargas) {
    FuenteFija f(0.5f);  // 10 px a character
    // envolver_texto gives byte ranges into the text, with fin exclusive; the lambda cuts them out
    // as strings so that whole lines can be compared.
    auto lineas = [&](std::string_view t, float ancho) {
        std::vector<std::string> r;
        for (auto& l : envolver_texto(f, t, 20, ancho)) r.emplace_back(t.substr(l.inicio, l.fin - l.inicio));
        return r;
    };
    using V = std::vector<std::string>;
    // "uno dos" is 7 characters, 70 px of the 75; adding " tres" would make 120. The space at the
    // break belongs to neither line.
    EXPECT_EQ(lineas("uno dos tres", 75), (V{"uno dos", "tres"}));
    EXPECT_EQ(lineas("uno dos tres", 1000), (V{"uno dos tres"}));
    // A word wider than the line is split at the last character that fits: 40 px take four, and
    // the rest carries on below.
    EXPECT_EQ(lineas("abcdefghij", 40), (V{"abcd", "efgh", "ij"}));
    // The whole run of spaces at a break is dropped, so the second line does not start indented.
    EXPECT_EQ(lineas("uno   dos", 45), (V{"uno", "dos"}));
    EXPECT_EQ(lineas("a\n\nb", 100), (V{"a", "", "b"}));
    // A trailing newline opens one more, empty line, while the empty text below has no lines at
    // all.
    EXPECT_EQ(lineas("fin\n", 100), (V{"fin", ""}));
    EXPECT_EQ(lineas("", 100), V{});
    // A width of 0 means no limit, not a line with room for nothing.
    EXPECT_EQ(lineas("sin limite aqui", 0), (V{"sin limite aqui"}));
    auto l = envolver_texto(f, "uno dos tres", 20, 75);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_FLOAT_EQ(l[0].ancho, 70);
    EXPECT_FLOAT_EQ(l[1].ancho, 40);
    // The height is the line count times the line height, which is 25 px for this font at size 20.
    EXPECT_FLOAT_EQ(alto_texto_envuelto(f, "uno dos tres", 20, 75), 2 * 25.0f);
}

TEST(LienzoGrabador, RegistraLasLlamadasExternasConSuRectangulo) {
    LienzoGrabador g({800, 600});
    FuenteFija f(0.5f);
    EstiloCaja caja;
    caja.fondo = {0.1f, 0.1f, 0.1f, 1};
    caja.poner_radio(10).poner_borde(1);
    g.caja({10, 20, 100, 50}, caja);
    g.texto(f, 20, {30, 60}, "Hola", Color(1, 0, 0));
    g.circulo({50, 50}, 10, Color(0, 1, 0));
    g.texto(f, 20, {400, 100}, "centrado", EstiloTexto{Color(1, 1, 1), -1, Alineacion::CENTRO});
    g.texto(f, 20, {0, 0}, "largo de mas", Color(1, 1, 1), 45);

    ASSERT_EQ(g.llamadas().size(), 5u);  // the box's own shapes and the circle's arc are not recorded
    EXPECT_EQ(g.llamadas()[0].tipo, TipoLlamada::CAJA);
    EXPECT_EQ(g.llamadas()[0].rect, Rect(10, 20, 100, 50));
    const LlamadaLienzo* t = g.buscar_texto("Hola");
    ASSERT_NE(t, nullptr);
    // The position given to texto is the baseline. At size 20 the ascent is 16, so the rectangle
    // starts at y = 44, and four characters make it 40 wide.
    EXPECT_EQ(t->rect, Rect(30, 60 - 16, 40, 20));  // from the ascent down, measured width
    EXPECT_EQ(t->color, Color(1, 0, 0));
    EXPECT_EQ(t->tam, 20);
    EXPECT_EQ(g.llamadas()[2].tipo, TipoLlamada::ARCO);
    // Eight characters measure 80 px, and centring on x = 400 moves the left edge back by half of
    // that, to 360.
    EXPECT_FLOAT_EQ(g.buscar_texto("centrado")->rect.x, 400 - 40);
    EXPECT_FLOAT_EQ(g.buscar_texto("largo de mas")->rect.ancho, 40);  // cut to 4 whole characters
    // Clearing must empty both records, the calls and the draw list; the two checks below look at
    // them separately.
    g.limpiar();
    EXPECT_TRUE(g.llamadas().empty());
    EXPECT_TRUE(g.lista().vacia());
}

TEST(LienzoGrabador, ParrafoDevuelveElAltoDeLasLineas) {
    LienzoGrabador g({800, 600});
    FuenteFija f(0.5f);
    float alto = g.parrafo(f, 20, {0, 20}, 75, "uno dos tres", EstiloTexto{});
    EXPECT_FLOAT_EQ(alto, 50);
    ASSERT_EQ(g.llamadas().size(), 1u);
    // A paragraph is recorded as one call, not one per line. Its rectangle has the wrapping width,
    // 75, rather than the 70 of the widest line, and starts 16 above the first baseline.
    EXPECT_EQ(g.llamadas()[0].rect, Rect(0, 4, 75, 50));
}

TEST(Lienzo, AgrupaFormasSinTexturaEnUnComando) {
    Lienzo l;
    for (int i = 0; i < 64; ++i) {
        EstiloCaja c;
        c.fondo = {0, 0, 0, 1};
        c.poner_radio(6).poner_borde(1);
        c.color_borde = {1, 1, 1, 1};
        l.caja({i * 10.0f, 0, 9, 9}, c);
        l.rect({i * 10.0f, 20, 9, 9}, Color(1, 0, 0));
        l.linea({0, 0}, {10, 10}, Color(1, 1, 1), 2, true);
    }
    ASSERT_EQ(l.lista().comandos.size(), 1u);
    const auto& c = l.lista().comandos[0];
    // With a single command, its vertex count has to cover the whole list; the loop below then
    // proves that no index reaches past it.
    EXPECT_EQ(c.nv, l.lista().vertices.size());
    EXPECT_EQ(c.ni % 3, 0u);
    for (std::uint32_t i = 0; i < c.ni; ++i) ASSERT_LT(l.lista().indices[c.i0 + i], c.nv);
    // A clip starts a new command; leaving it, another.
    l.recortar({0, 0, 50, 50});
    l.rect({0, 0, 10, 10}, Color(1, 1, 1));
    l.quitar_recorte();
    l.rect({0, 0, 10, 10}, Color(1, 1, 1));
    EXPECT_EQ(l.lista().comandos.size(), 3u);
    EXPECT_TRUE(l.lista().comandos[1].con_recorte);
}

TEST(Lienzo, PoligonoConcavoSeTriangulaDentroDeSuContorno) {
    Lienzo l;
    // An L shape: the area of its triangles is the area of the L.
    const glm::vec2 p[] = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    l.poligono(p, Color(1, 1, 1));
    const auto& v = l.lista().vertices;
    const auto& idx = l.lista().indices;
    // A simple polygon of n corners splits into n - 2 triangles: six corners give four, so 12
    // indices.
    ASSERT_EQ(idx.size(), 12u);
    float area = 0;
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        glm::vec2 a = v[idx[i]].pos, b = v[idx[i + 1]].pos, c = v[idx[i + 2]].pos;
        // Half the cross product of two edges is the triangle's area. Taking it without sign keeps
        // a triangle that spills into the notch from being cancelled by one wound the other way:
        // the sum would then exceed 20 × 10 + 10 × 10 = 300.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    EXPECT_FLOAT_EQ(area, 300);
}

// A disc is a closed fan of one colour: the centre, then its rim from angle
// 0 clockwise on screen, a triangle from the centre to each rim edge (the
// last one back to the first rim point), and one call recorded, a disc.
TEST(Lienzo, UnDiscoEsUnAbanicoCerradoDeUnColor) {
    struct Caso {
        float radio;
        // Three segments are the fewest honoured. Asking for 2, which cannot enclose an area,
        // falls back to the count by radius, 16 for a radius of 4.
        int pedidos, lados;  // segments asked for and drawn (0: by the radius)
    } casos[] = {{9, 12, 12}, {5, 3, 3}, {2, 0, 16}, {300, 0, 256}, {4, 2, 16}};
    const Color c{1, 0.5f, 0.25f, 0.75f};
    const glm::vec2 centro{40, 30};
    for (const Caso& k : casos) {
        LienzoGrabador l({200, 200});
        l.disco(centro, k.radio, c, k.pedidos);
        const auto& v = l.lista().vertices;
        const auto& idx = l.lista().indices;
        ASSERT_EQ(v.size(), static_cast<std::size_t>(k.lados) + 1) << k.radio;
        ASSERT_EQ(idx.size(), 3u * static_cast<std::size_t>(k.lados)) << k.radio;
        EXPECT_EQ(v[0].pos, centro);
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i].color, glm::vec4(c.r, c.g, c.b, c.a)) << k.radio << " " << i;
            EXPECT_EQ(v[i].uv, glm::vec2(-1, -1));
        }
        for (int i = 0; i < k.lados; ++i) {
            const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(k.lados);
            const glm::vec2 p = v[1 + static_cast<std::size_t>(i)].pos;
            // The tolerance grows with the radius, as float rounding does: 0.002 px for a radius
            // of 2, 0.3 px for 300.
            EXPECT_NEAR(p.x, centro.x + k.radio * std::cos(a), 1e-3f * k.radio) << k.radio << " " << i;
            EXPECT_NEAR(p.y, centro.y + k.radio * std::sin(a), 1e-3f * k.radio) << k.radio << " " << i;
            const std::uint32_t* t = &idx[3 * static_cast<std::size_t>(i)];
            EXPECT_EQ(t[0], 0u);
            EXPECT_EQ(t[1], 1u + static_cast<std::uint32_t>(i));
            // The remainder closes the fan: with 12 sides, the last triangle (i = 11) ends at 1 +
            // 12 % 12 = 1, the first rim point.
            EXPECT_EQ(t[2], 1u + static_cast<std::uint32_t>((i + 1) % k.lados));
        }
        ASSERT_EQ(l.llamadas().size(), 1u);
        EXPECT_EQ(l.llamadas()[0].tipo, TipoLlamada::DISCO);
        EXPECT_EQ(l.llamadas()[0].rect, Rect(centro.x - k.radio, centro.y - k.radio, 2 * k.radio, 2 * k.radio));
        EXPECT_EQ(l.llamadas()[0].color, c);
    }
    LienzoGrabador vacio({200, 200});
    vacio.disco(centro, 0, c);
    EXPECT_TRUE(vacio.lista().vacia()) << "no radius, nothing drawn";
    // The call is recorded even though it drew nothing, so the record tells what was asked for,
    // not what reached the list.
    EXPECT_EQ(vacio.llamadas().size(), 1u);
}

TEST(Lienzo, IndicesFueraDeRangoNoSeDibujan) {
    Lienzo l;
    Vertice2D v[3] = {{{0, 0}, {0, 0}, {1, 1, 1, 1}}, {{1, 0}, {0, 0}, {1, 1, 1, 1}}, {{0, 1}, {0, 0}, {1, 1, 1, 1}}};
    // Index 7 has no vertex among the three. One bad index discards the whole call, so nothing is
    // added to the list.
    const std::uint32_t malos[] = {0, 1, 7};
    l.triangulos(v, malos);
    EXPECT_TRUE(l.lista().vacia());
}

// The shapes build their vertices in buffers the canvas keeps from one call
// to the next: a canvas that drew large shapes before (and a transform)
// gives each shape exactly the list a fresh canvas gives.
TEST(Lienzo, CadaFormaDaLaMismaListaTrasOtrasMasGrandes) {
    const glm::vec2 estrella[8] = {{0, -9}, {2, -2}, {9, 0}, {2, 2}, {0, 9}, {-2, 2}, {-9, 0}, {-2, -2}};
    const Color dos[2] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    EstiloCaja con_todo;
    con_todo.fondo = {0.2f, 0.3f, 0.4f, 1};
    con_todo.poner_radio(30).poner_borde(3);
    con_todo.color_borde = {1, 1, 1, 1};
    con_todo.color_sombra = {0, 0, 0, 0.5f};
    con_todo.tam_sombra = 12;
    con_todo.desplazamiento_sombra = {2, 3};
    EstiloCaja sencilla;
    sencilla.fondo = {1, 1, 1, 1};
    sencilla.poner_radio(4);
    const Vertice2D tri[3] = {
        {{0, 0}, {0, 0}, {1, 1, 1, 1}}, {{9, 0}, {1, 0}, {1, 1, 1, 1}}, {{0, 9}, {0, 1}, {1, 1, 1, 1}}};
    const std::uint32_t idx[3] = {0, 1, 2};
    struct Caso {
        const char* nombre;
        // Holding each shape as a function lets the same drawing run on both canvases with
        // identical arguments.
        std::function<void(Lienzo&)> dibujar;
    } casos[] = {
        {"disco",
         [](Lienzo& l) {
             l.disco({60, 60}, 9, {1, 0.5f, 0, 1}, 12);
         }},
        {"degradado_radial",
         [](Lienzo& l) {
             l.degradado_radial({6, 6}, 7, {1, 1, 1, 1}, {0, 0, 0, 0});
         }},
        {"caja",
         [&](Lienzo& l) {
             l.caja({10, 10, 40, 20}, sencilla);
         }},
        {"caja con sombra",
         [&](Lienzo& l) {
             l.caja({10, 10, 40, 20}, con_todo);
         }},
        {"linea suave",
         [](Lienzo& l) {
             l.linea({0, 0}, {50, 30}, {1, 1, 1, 1}, 3, true);
         }},
        {"arco",
         [](Lienzo& l) {
             l.arco({40, 40}, 20, 0.2f, 2.5f, 5, {1, 1, 1, 1}, 2);
         }},
        {"abanico abierto",
         [&](Lienzo& l) {
             l.abanico({0, 0}, estrella, {1, 1, 1, 1}, {0, 0, 0, 1}, false);
         }},
        {"poligono",
         [&](Lienzo& l) {
             l.poligono(std::span(estrella, 5), {0, 1, 0, 1});
         }},
        {"poligono de colores", [&](Lienzo& l) { l.poligono(std::span(estrella, 4), dos); }},
        {"triangulos", [&](Lienzo& l) { l.triangulos(tri, idx); }},
    };
    // Leaves a canvas with its buffers used by larger shapes. The final limpiar has to drop the
    // transform as well as the list: if the rotation and scale stayed, the positions compared
    // below would differ.
    auto antes = [&](Lienzo& l) {
        l.poner_transformacion({13, 7}, 0.3f, {1.5f, 0.8f});
        l.caja({0, 0, 300, 200}, con_todo);
        l.polilinea(estrella, {1, 0, 0, 1}, 4, true, true);
        l.poligono(estrella, dos);
        l.circulo({40, 40}, 300, {1, 1, 1, 1}, 2, 256, true);
        l.degradado_radial({40, 40}, 300, {1, 1, 1, 1}, {0, 0, 0, 0});
        l.limpiar();
    };
    for (const Caso& c : casos) {
        // Both canvases are new for each case, so a shape is compared after the same preparation
        // and not after the cases before it.
        Lienzo nuevo, usado;
        antes(usado);
        c.dibujar(nuevo);
        c.dibujar(usado);
        const ListaDibujo &a = nuevo.lista(), &b = usado.lista();
        // Two empty lists would compare equal, so a shape that draws nothing has to fail here.
        ASSERT_FALSE(a.vacia()) << c.nombre;
        ASSERT_EQ(a.vertices.size(), b.vertices.size()) << c.nombre;
        for (std::size_t i = 0; i < a.vertices.size(); ++i) {
            EXPECT_EQ(a.vertices[i].pos, b.vertices[i].pos) << c.nombre << " " << i;
            EXPECT_EQ(a.vertices[i].uv, b.vertices[i].uv) << c.nombre << " " << i;
            EXPECT_EQ(a.vertices[i].color, b.vertices[i].color) << c.nombre << " " << i;
        }
        EXPECT_EQ(a.indices, b.indices) << c.nombre;
    }
}

TEST(FuentesDelJuego, SonWoff2) {
    for (const char* r : {"fonts/inter.woff2", "fonts/cinzel.woff2", "fonts/predeterminada.woff2", "fonts/simbolos.woff2"}) {
        auto b = leer_recurso_lienzo(r);
        ASSERT_TRUE(b) << r;
        // The length is checked first because the next line reads four bytes from the start; they
        // are the signature that opens a WOFF2 file.
        ASSERT_GE(b->size(), 4u);
        EXPECT_EQ(std::string(b->begin(), b->begin() + 4), "wOF2") << r;
    }
}
