// Benchmark scene of the 3D renderer: a 64 x 64-tile ground, 2,000 instanced
// props, 40 figures drawn as boxes and a sun with shadows, at 1280 x 720.
// Prints the CPU and GPU time per frame and the draw calls.
//   banco_render3d [frames=120] [--msaa N] [--escala S] [--fxaa] [--foto archivo.png]
// (--foto writes the last frame to a file at that path, for a look at the scene)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "apoyo/contexto_gl.h"
#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/entorno3d.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/primitivas.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/plataforma/salida_imagen.h"
#include "motor/escena3d/vista_textura.h"

using namespace motor;

// Reads the options, builds a fixed scene, draws it from a camera that circles it and prints
// averages for the frame. The order matters: the GL context must be current before the renderer
// starts and before the view is made. Each frame is finished on the GPU before its figures are
// read, and the first five count for nothing. A missing context, renderer or view ends the run
// with code 1, as does a picture that can't be read back or encoded.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    int frames = 120;
    OpcionesVista op;
    const char* foto = nullptr;
    for (int i = 1; i < argc; ++i) {
        // An option that takes a value is accepted only if another argument follows it. As the
        // last word it drops to the final branch, where atoi gives 0 and the frame count becomes
        // 1, which also keeps the averages from dividing by zero.
        if (!std::strcmp(argv[i], "--msaa") && i + 1 < argc) op.msaa = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--escala") && i + 1 < argc) op.escala = static_cast<float>(std::atof(argv[++i]));
        else if (!std::strcmp(argv[i], "--fxaa")) op.fxaa = true;
        else if (!std::strcmp(argv[i], "--foto") && i + 1 < argc) foto = argv[++i];
        else frames = std::max(1, std::atoi(argv[i]));
    }
    auto& ctx = prueba::ContextoGL::uno(64, 64);
    if (!ctx.ok()) {
        std::fprintf(stderr, "sin contexto GL\n");
        return 1;
    }
    ctx.hacer_actual();
    Renderizador3D r;
    if (!r.iniciar()) return 1;
    auto vista = VistaTextura::crear(1280, 720);
    if (!vista) return 1;

    Nodo3D raiz("escena");
    // Ground: 64 x 64 tiles, one vertex per tile corner.
    auto suelo_arr = primitivas::plano({64.0f, 64.0f}, 63, 63);
    for (auto& p : suelo_arr.posiciones) p.y = 0.3f * std::sin(p.x * 0.3f) * std::cos(p.z * 0.25f);
    // Has to follow the height change above, because the normals of the flat plane no longer fit
    // the waves.
    primitivas::calcular_normales(suelo_arr);
    auto suelo_mat = std::make_shared<MaterialEstandar>();
    suelo_mat->editar().albedo = {0.3f, 0.55f, 0.25f, 1.0f};
    auto* suelo = raiz.crear<InstanciaMalla>("suelo");
    suelo->poner_malla(Malla::desde(suelo_arr, suelo_mat));
    suelo->poner_proyecta_sombra(false);

    // 2,000 props in one instanced mesh.
    std::mt19937 azar(7);
    std::uniform_real_distribution<float> u(-31.0f, 31.0f), g(0.0f, 6.283f), e(0.6f, 1.4f);
    std::vector<float> t;
    for (int i = 0; i < 2000; ++i) {
        // Each statement draws from the generator in a set order, and the figures further down go
        // on with the same sequence. One more draw here would move everything placed after it and
        // make results hard to compare with earlier ones.
        float s = e(azar), th = g(azar), x = u(azar), z = u(azar);
        // Three rows of four: a turn about Y times the scale, with the position in the last
        // column. With s = 1 and th = 0 the rows are 1 0 0 x, 0 1 0 0 and 0 0 1 z.
        float fila[12] = {s * std::cos(th), 0, s * std::sin(th), x, 0, s, 0, 0, -s * std::sin(th), 0, s * std::cos(th), z};
        t.insert(t.end(), fila, fila + 12);
    }
    auto prop_mat = std::make_shared<MaterialEstandar>();
    prop_mat->editar().albedo = {0.45f, 0.4f, 0.35f, 1.0f};
    auto* props = raiz.crear<MallaInstanciada>("props");
    auto cono = primitivas::cilindro(0.0f, 0.4f, 1.2f, 8);
    // Lifts the cone by half its height so that its base is at y 0. Scaling then leaves the base
    // where it is instead of sinking larger props.
    for (auto& p : cono.posiciones) p.y += 0.6f;
    props->poner_malla(Malla::desde(cono));
    props->poner_material(prop_mat);
    props->poner_transformaciones(t);

    // 40 figures as boxes, each its own node and material copy.
    auto fig_mat = std::make_shared<MaterialEstandar>();
    auto caja = Malla::desde(primitivas::caja({0.6f, 1.8f, 0.4f}));
    for (int i = 0; i < 40; ++i) {
        auto* f = raiz.crear<InstanciaMalla>("figura");
        f->poner_malla(caja);
        // The colour is set on a copy, since editing the shared material would recolour all the
        // figures. Figure 39 ends at red 0.963 and blue 0.215.
        auto m = fig_mat->copia_estandar();
        m->editar().albedo = {0.3f + 0.017f * i, 0.3f, 0.8f - 0.015f * i, 1.0f};
        f->poner_material(m);
        // The factor 0.4 keeps the figures within 12.4 units of the centre on each axis, and 0.9
        // is half the height of the box, so its foot is at y 0.
        f->poner_posicion({u(azar) * 0.4f, 0.9f, u(azar) * 0.4f});
    }

    auto* sol = raiz.crear<LuzSol>("sol");
    sol->apuntar({-0.4f, -1.0f, -0.3f});
    sol->sombras = true;
    sol->energia = 1.2f;
    auto* cam = raiz.crear<Camara3D>("camara");
    cam->poner_fov(38.0f);
    cam->poner_lejos(260.0f);
    Entorno3D ent;
    ent.fondo = Fondo::CIELO;
    ent.niebla = ModoNiebla::DISTANCIA;
    // The camera stays about 26 units from the centre, so the fog starts just beyond the middle of
    // the scene.
    ent.niebla_inicio = 30.0f;
    ent.niebla_fin = 90.0f;
    ent.tonos = MapeoTonos::FILMICO;

    double cpu = 0, gpu = 0;
    int medidos = 0;
    EstadisticasRender ultima;
    // Five frames are added to the number asked for, so the default draws 125 and averages the
    // last 120.
    for (int f = 0; f < frames + 5; ++f) {
        float a = f * 0.01f;
        // A circle of radius 22 at 0.01 radians a frame. The angle depends on the frame number and
        // not on the clock, so a slow machine draws the same views as a fast one.
        cam->poner_posicion({std::sin(a) * 22.0f, 14.0f, std::cos(a) * 22.0f});
        cam->mirar_a({0, 0, 0});
        r.dibujar_en(*vista, raiz, *cam, ent, op);
        r.esperar_gpu();
        if (f < 5) continue;  // warm-up
        cpu += r.estadisticas().cpu_ms;
        // A negative value means no GPU time for this frame, so the GPU average has its own count
        // while the CPU one divides by frames.
        if (r.estadisticas().gpu_ms >= 0) {
            gpu += r.estadisticas().gpu_ms;
            ++medidos;
        }
        ultima = r.estadisticas();
    }
    std::printf("adaptador: %s\n", ultima.adaptador.c_str());
    std::printf("1280x720 escala %.2f msaa %d fxaa %d, %d cuadros\n", op.escala, op.msaa, op.fxaa ? 1 : 0, frames);
    std::printf("cpu por cuadro: %.3f ms\n", cpu / frames);
    std::printf("gpu por cuadro: %.3f ms\n", medidos ? gpu / medidos : -1.0);
    std::printf("llamadas: %d (sombra %d), triangulos: %lld, objetos: %d, descartados: %d\n", ultima.llamadas,
                ultima.llamadas_sombra, static_cast<long long>(ultima.primitivas), ultima.objetos, ultima.descartados);
    std::printf("memoria de texturas: %.1f MB\n", ultima.memoria_texturas / 1048576.0);
    if (foto) {
        // The view still holds the last frame drawn. A failed read gives no image, which is passed
        // on as no PNG.
        auto im = vista->leer();
        auto png = im ? SalidaImagen::png(*im) : std::nullopt;
        if (!png) return 1;
        if (FILE* f = std::fopen(foto, "wb")) {
            std::fwrite(png->data(), 1, png->size(), f);
            std::fclose(f);
        }
    }
    return 0;
}
