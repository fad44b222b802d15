// Quality: how much the device is asked to draw. It holds the graphics tier
// (Calidad: BAJA, MEDIA, ALTA) with the table of settings that the world's
// builders read when they create things, sets the view's anti-aliasing and
// render scale, and, with automatic adjustment on, watches the frame times
// and lowers or raises the render scale, and lowers the tier, to hold the
// tier's target frame time. It keeps outline materials told the size of a
// pixel, renders the 3D view smaller while a full-screen panel covers it, and
// writes the performance lines.
//
// A tier lowered automatically is kept in the settings (the next start begins
// with it); the adjustment never raises the tier again: the player does that.
// The one exception is a first start on a software renderer (known once the
// renderer names its adapter): it begins at the low tier and rises a tier
// while the frames hold the next tier's time, until a tier proves too slow.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/acceso_ajustes.h"
#include "core/calidad.h"
#include "motor/base/nodo.h"
#include "motor/base/senal.h"

namespace motor {
class MaterialShader;
}

namespace velmora {

// Counters of the last frame for the performance lines.
struct EstadoCuadro {
    double proceso_ms = 0.0;
    double fisica_ms = 0.0;
    int dibujos = 0;
    std::int64_t primitivas = 0;
    int objetos = 0;
    int fps = 0;  // as the platform counts them
    std::int64_t video_bytes = 0;
    std::int64_t texturas_bytes = 0;
    std::string adaptador;
};

// What the service drives and reads of the view and the window. Every entry
// may be left empty (tools without a view).
struct VistaCalidad {
    std::function<void(double escala)> escala_3d;  // bilinear scaling of the 3D part
    std::function<void(bool)> fxaa;
    std::function<void(int muestras)> msaa;  // 0, 2 or 4
    std::function<void(int por_segundo)> tope_cuadros;  // 0: no cap
    std::function<void(bool)> medir_gpu;
    std::function<double()> gpu_ms;  // GPU time of the last frame
    std::function<std::pair<int, int>()> ventana;  // window size in px
    std::function<double()> alto_visible;  // visible height of the view in px
    std::function<EstadoCuadro()> estado;
    // The window's size signal (drawable px), followed while the service lives.
    motor::Senal<int, int>* tamano_cambio = nullptr;

    // The game's: the open window (size) and the running loop (frame cap,
    // frame counters); what the 3D view sets itself stays empty until it has one.
    static VistaCalidad del_juego();
};

class Quality : public motor::Nodo {
public:
    static constexpr std::array<double, 3> OBJETIVO_MS = {33.3, 20.0, 16.7};
    static constexpr double ESCALA_MIN = 0.55;
    static constexpr double ESCALA_MAX = 1.0;
    static constexpr double PASO = 0.05;
    static constexpr double PASO_MOVIL = 0.1;
    static constexpr int VENTANA = 45;
    static constexpr double CADA = 1.5;
    static constexpr double CADA_MOVIL = 6.0;
    static constexpr std::array<int, 3> ALTO_3D_MOVIL_NIVEL = {480, 600, 720};
    static constexpr int ALTO_TECHO_MOVIL = 720;
    static constexpr int ALTO_3D_WEB = 540;
    static constexpr double TAPADO = 0.55;
    static constexpr double PASO_ALTO_EXTRA = 60.0;
    static constexpr double ALTO_EXTRA_MAX = 240.0;
    static constexpr double TIRON_MS = 60.0;
    // Runs before every other per-frame handler of the game.
    static constexpr int PRIORIDAD = -1000000;

    // Starts at once: the settings must be loaded. `sin_vsync` is the
    // developer switch that lifts the frame cap of mobile devices.
    explicit Quality(AccesoAjustes& ajustes = AccesoAjustes::del_juego(),
                     VistaCalidad vista = VistaCalidad::del_juego(), bool sin_vsync = false);
    static Quality* uno();

    // ---- settings of the current tier (read by the builders)
    bool sombras = false;
    double pasto = 0.0;
    double distancia = 0.0;
    int max_figuras = 0;
    bool relieve = false;
    int capas_suelo = 1;
    int cuerpos_distintos = 0;
    bool detalle_equipo = false;
    bool contornos = false;  // also set by the settings screen
    bool texturas = true;
    int nivel = 1;
    bool automatico = true;  // automatic adjustment; also set by the settings screen
    double alto_extra = 0.0;  // px of extra render height on mobile devices

    double escala() const { return _escala; }
    bool fxaa() const { return _fxaa; }
    int msaa() const { return _msaa; }
    int tope_cuadros() const { return _tope; }
    double alto_render() const { return _alto_render; }
    bool tapado() const { return _tapado; }
    bool es_movil() const { return _movil; }
    bool es_web() const { return _web; }

    // Applies a tier (clamped to 0 ... 2), stores it in the settings and tells Bus.
    void aplicar(int n);
    // The player's choice of a tier: like aplicar, and on a mobile device
    // the multisampling is set again.
    void elegir(int n);
    double escala_max() const;
    // Whether a full-screen panel covers the world (called every frame).
    void tapar(bool si);
    // The camera's vertical field of view in degrees.
    void fov(double grados);
    // An outline material (once): it is told at once, and after every change,
    // metro_por_px (world size of a pixel one unit away) and escala_pantalla.
    void registrar_contorno(const std::shared_ptr<motor::MaterialShader>& m);
    // The window changed size.
    void ventana_cambio();

    // One frame of `ms` milliseconds: noted, and the adjustment decides.
    void cuadro(double ms);
    double mediana_ms() const;
    // The measured GPU time of the last frame whose result has arrived (0 without one).
    double gpu_ms() const { return _vista.gpu_ms ? _vista.gpu_ms() : 0.0; }

    // "%d cuadros/s  ·  peor %d ms  ·  tirones (último minuto): %d  ·  ..."
    std::string resumen();
    // "proc=... fis=... dib=... | n=... esc=... med=... peor=... fps=..."
    std::string info() const;

    static const char* nombre_nivel(int n);
    // Whether an adapter name is a renderer in software (llvmpipe and the like).
    static bool es_software(std::string_view adaptador);
    // Whether the adjustment may still raise the tier (a software first start).
    bool puede_subir() const { return _puede_subir; }

protected:
    // The frame's real time (not scaled nor capped by the tree) when a loop runs.
    void procesar(double delta) override;

private:
    void _aplicar(int n, bool poner_msaa);
    void _aplicar_escala(double e);
    void _recalcular_alto();
    void _avisar_contornos();
    void _avisar(motor::MaterialShader& m) const;
    void _cambiar_alto_extra(double px);
    void _decidir();
    void _mirar_adaptador();
    void _emitir() const;
    void _olvidar_tirones();
    std::pair<int, int> _ventana() const;

    AccesoAjustes& _ajustes;
    VistaCalidad _vista;
    bool _movil = false;
    bool _web = false;
    bool _sin_vsync = false;
    double _escala = 1.0;
    bool _fxaa = false;
    int _msaa = 0;
    bool _msaa_puesto = false;
    int _tope = 0;
    bool _tapado = false;
    double _fov = 38.0;
    double _alto_render = 0.0;

    std::array<double, VENTANA> _tiempos{};
    int _proximo = 0;
    double _desde_decision = 0.0;  // ms since the last decision
    double _reloj = 0.0;  // s, the sum of the frame times noted
    std::deque<double> _tirones;  // times of the long frames
    double _peor_ms = 0.0;
    double _peor_t = -1.0e9;
    std::vector<std::weak_ptr<motor::MaterialShader>> _contornos;
    bool _adaptador_visto = false;
    bool _puede_subir = false;
};

}  // namespace velmora
