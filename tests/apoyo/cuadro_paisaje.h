// The measured frame of the landscape benchmarks: the theme's sun over a
// built scene, fog to the level's view distance and filmic tones, drawn at
// 1280 × 720 into an offscreen view after three frames of warm-up (shaders,
// buffers). Counters per frame: CPU and GPU time, draw calls, triangles.
#pragma once
#include <benchmark/benchmark.h>

#include <glm/trigonometric.hpp>

#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "world/entorno/ajustes_entorno.h"
#include "world/entorno/temas.h"

namespace prueba {

inline void medir_cuadros_paisaje(benchmark::State& s, motor::Nodo& raiz, motor::LuzSol& sol,
                                  const velmora::ThemeColours& colores, const velmora::AjustesEntorno& nivel,
                                  const motor::Camara3D& cam) {
    sol.sombras = nivel.sombras;
    sol.energia = 2.6f;
    sol.poner_rotacion_euler({-glm::radians(colores.sol_angulo.x), glm::radians(colores.sol_angulo.y), 0.0f});
    motor::Entorno3D ent;
    ent.fondo = motor::Fondo::CIELO;
    ent.niebla = motor::ModoNiebla::DISTANCIA;
    ent.niebla_fin = static_cast<float>(nivel.distancia);
    ent.tonos = motor::MapeoTonos::FILMICO;
    motor::Renderizador3D r;
    auto vista = motor::VistaTextura::crear(1280, 720);
    if (!r.iniciar() || !vista) {
        s.SkipWithError("sin renderizador");
        return;
    }
    for (int i = 0; i < 3; ++i) {
        r.dibujar_en(*vista, raiz, cam, ent, {});
        r.esperar_gpu();
    }
    double cpu = 0, gpu = 0;
    int medidos = 0;
    for (auto _ : s) {
        r.dibujar_en(*vista, raiz, cam, ent, {});
        r.esperar_gpu();
        cpu += r.estadisticas().cpu_ms;
        if (r.estadisticas().gpu_ms >= 0) {
            gpu += r.estadisticas().gpu_ms;
            ++medidos;
        }
    }
    s.counters["cpu_ms"] = cpu / static_cast<double>(s.iterations());
    s.counters["gpu_ms"] = medidos ? gpu / medidos : -1.0;
    s.counters["llamadas"] = r.estadisticas().llamadas;
    s.counters["triangulos"] = static_cast<double>(r.estadisticas().primitivas);
}

}  // namespace prueba
