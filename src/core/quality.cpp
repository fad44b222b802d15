/*
 * Turns the measured frame times into a render scale and, when the scale has no room left, into a
 * lower graphics tier. A frame enters through procesar, cuadro notes it in a ring of recent times,
 * and at fixed intervals _decidir compares the median with the tier's target. Tier changes go
 * through _aplicar, which fills the public fields, drives the view through the VistaCalidad
 * callbacks, stores the tier and signals Bus. Scale changes go through _aplicar_escala, which
 * clamps them to escala_max and then recomputes the render height, from which the outline
 * materials get their pixel size.
 */
#include "core/quality.h"

#include <algorithm>
#include <cmath>

#include "core/bus.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/bucle.h"
#include "motor/base/log.h"
#include "motor/escena3d/adaptador.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/gpu/textura.h"
#include "motor/gpu/tiempo_gpu.h"
#include "motor/plataforma/ventana.h"

namespace velmora {
namespace {

// One row of TABLA. The rows are filled by position, so a field added or moved here must be added
// or moved in all three rows too. The row number is the tier.
struct FilaNivel {
    double escala;
    bool sombras;
    double pasto;
    double distancia;
    int max_figuras;
    bool relieve;
    int capas_suelo;
    int cuerpos_distintos;
    bool detalle_equipo;
};

constexpr FilaNivel TABLA[3] = {
    {0.7, false, 0.0, 58.0, 14, false, 1, 6, false},
    {0.85, true, 0.6, 82.0, 24, true, 2, 12, true},
    {1.0, true, 1.0, 115.0, 40, true, 3, 24, true},
};

// Between the two shares nothing moves, which keeps the scale from swinging back and forth. For
// tier 1, with a target of 20 ms, the scale rises below 14.4 ms and falls above 22.4 ms.
constexpr double SUBIR_SI = 0.72;   // median below this share of the target: faster than needed
constexpr double BAJAR_SI = 1.12;   // median above this share of the target: too slow
constexpr double ALTO_EXTRA_SI = 1.05;
constexpr double GPU_HOLGADA = 0.42;
// gpu_ms gives 0 when there is no measurement; this floor keeps that 0 from passing for an idle
// GPU.
constexpr double GPU_MINIMA_MS = 0.5;
constexpr double VENTANA_PEOR_S = 10.0;
constexpr double VENTANA_TIRONES_S = 60.0;

// Six decimals are kept, so that repeated steps of 0.05 do not pile up floating-point residue in
// the stored scale.
double redondear(double e) { return std::round(e * 1.0e6) / 1.0e6; }

}  // namespace

// The callbacks look up the current window and loop at each call, so they also work when either
// appears later. The size signal is different: its pointer is taken once, here, and stays null if
// no window is open yet.
VistaCalidad VistaCalidad::del_juego() {
    VistaCalidad v;
    v.ventana = [] {
        motor::Ventana* w = motor::Ventana::actual();
        return w ? std::pair<int, int>(w->ancho_px(), w->alto_px()) : std::pair<int, int>(0, 0);
    };
    v.alto_visible = [] {
        motor::Ventana* w = motor::Ventana::actual();
        return w ? static_cast<double>(w->alto_px()) : 0.0;
    };
    v.tope_cuadros = [](int por_segundo) {
        if (motor::Bucle* b = motor::Bucle::actual()) b->poner_limite_fps(por_segundo);
    };
    v.estado = [] {
        EstadoCuadro e;
        if (motor::Bucle* b = motor::Bucle::actual()) {
            e.proceso_ms = b->tiempos().proceso_ms;
            e.fps = static_cast<int>(std::lround(b->tiempos().fps));
        }
        e.texturas_bytes = motor::Textura::memoria_total();
        e.video_bytes = e.texturas_bytes;
        // The renderer's last frame: draw counts, memory with the render targets, the adapter.
        motor::Renderizador3D& r = motor::Renderizador3D::global();
        if (r.listo()) {
            const motor::EstadisticasRender& est = r.estadisticas();
            e.dibujos = est.llamadas;
            e.primitivas = est.primitivas;
            e.objetos = est.objetos;
            // The larger figure wins, so video memory is never reported below the texture total
            // already counted.
            e.video_bytes = std::max(e.video_bytes, est.memoria_texturas);
            e.adaptador = est.adaptador;
        } else {
            e.adaptador = motor::adaptador_gl();  // the window's context, before the first 3D frame
        }
        return e;
    };
    if (motor::Ventana* w = motor::Ventana::actual()) v.tamano_cambio = &w->tamano_cambio;
    // GPU time of the frames the loop draws, once the service asks for it.
    auto gpu = std::make_shared<std::unique_ptr<motor::TiempoGpu>>();
    // Both lambdas share one holder, because std::function needs captures that can be copied and a
    // unique_ptr cannot be. Asking twice keeps the running timer, asking without an open window
    // creates none, and false destroys it, after which gpu_ms reads 0.
    v.medir_gpu = [gpu](bool si) {
        motor::Bucle* b = motor::Bucle::actual();
        if (!si) {
            gpu->reset();
        } else if (!*gpu && b && b->ventana() && b->ventana()->abierta()) {
            *gpu = std::make_unique<motor::TiempoGpu>();
            (*gpu)->seguir(*b);
        }
    };
    v.gpu_ms = [gpu] { return *gpu ? (*gpu)->ultimo_ms() : 0.0; };
    return v;
}

Quality::Quality(AccesoAjustes& ajustes, VistaCalidad vista, bool sin_vsync)
    : motor::Nodo("Quality"), _ajustes(ajustes), _vista(std::move(vista)), _sin_vsync(sin_vsync) {
    poner_proceso(true);
    poner_prioridad(PRIORIDAD);
    poner_modo_pausa(motor::ModoPausa::SIEMPRE);  // frame times go on while the game is paused
    _movil = _ajustes.es_movil();
    _web = _ajustes.es_web();
    // The ring starts full, so the median is defined from the first frame. It also delays the
    // reaction to a slow start: with frames of 100 ms the first decision comes after 15 of them,
    // and 30 of the 45 entries still say 16.
    _tiempos.fill(16.0);
    nivel = _ajustes.calidad();
    automatico = _ajustes.calidad_auto();
    // Must be read before _aplicar, because escala_max adds it to the height allowed on mobile
    // devices. With the automatic adjustment off, the stored value is ignored.
    motor::Valor extra = _ajustes.leer("video", "alto_extra", 0.0);
    alto_extra = automatico ? std::clamp(extra.a_real(0.0), 0.0, ALTO_EXTRA_MAX) : 0.0;
    // std::clamp lets a NaN through; a NaN is the one value that differs from itself, so this line
    // turns it into 0.
    if (!(alto_extra == alto_extra)) alto_extra = 0.0;
    _aplicar(nivel, true);
    // A software first start drops to the low tier before the first scene is built.
    _mirar_adaptador();
    if (_vista.medir_gpu) _vista.medir_gpu(true);
    if (_vista.tamano_cambio) _vista.tamano_cambio->conectar(this, [this](int, int) { ventana_cambio(); });
}

void Quality::procesar(double delta) {
    // The loop's own delta is preferred to the tree's; both are in seconds, and cuadro expects
    // milliseconds.
    motor::Bucle* b = motor::Bucle::actual();
    cuadro((b ? b->tiempos().delta : delta) * 1000.0);
}

Quality* Quality::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Quality>("Quality") : nullptr;
}

const char* Quality::nombre_nivel(int n) {
    switch (n) {
        case 0: return "baja";
        case 1: return "media";
        default: return "alta";
    }
}

// A size of 0 x 0 stands for "unknown": escala_max then allows full scale, and _recalcular_alto
// assumes a height of 720.
std::pair<int, int> Quality::_ventana() const {
    if (_vista.ventana) return _vista.ventana();
    return {0, 0};
}

// ------------------------------------------------------------------ tiers

void Quality::aplicar(int n) { _aplicar(n, false); }

// The automatic adjustment is not switched off here, so with it on, slow frames can still lower
// the chosen tier.
void Quality::elegir(int n) {
    // The player's (or the command line's) tier stands: no start rule moves it.
    _adaptador_visto = true;
    _puede_subir = false;
    _aplicar(n, true);
}

bool Quality::es_software(std::string_view adaptador) { return motor::es_adaptador_software(adaptador); }

// Called by the constructor and then by cuadro on each frame until the adapter has a name; from
// then on _adaptador_visto keeps it from running again.
void Quality::_mirar_adaptador() {
    if (!_vista.estado) {
        _adaptador_visto = true;
        return;
    }
    const std::string adaptador = _vista.estado().adaptador;
    if (adaptador.empty()) return;  // the renderer has not started yet
    _adaptador_visto = true;
    if (!automatico || !_ajustes.primer_arranque() || !es_software(adaptador)) return;
    // Set before the return below, so that a first start already at the low tier may climb as
    // well.
    _puede_subir = true;
    if (nivel == static_cast<int>(Calidad::BAJA)) return;
    motor::imprimir(motor::fmt("[calidad] renderizado por software (%s): empieza en baja", adaptador.c_str()));
    aplicar(static_cast<int>(Calidad::BAJA));
}

// The order matters: nivel is set before _aplicar_escala, because escala_max picks the mobile
// height by it. The clamp comes first because n indexes TABLA and the smaller tables below.
void Quality::_aplicar(int n, bool poner_msaa) {
    n = std::clamp(n, 0, 2);
    nivel = n;
    const FilaNivel& f = TABLA[n];
    sombras = f.sombras;
    pasto = f.pasto;
    distancia = f.distancia;
    max_figuras = f.max_figuras;
    relieve = f.relieve;
    capas_suelo = f.capas_suelo;
    cuerpos_distintos = f.cuerpos_distintos;
    detalle_equipo = f.detalle_equipo;
    if (_movil && n == static_cast<int>(Calidad::BAJA)) {
        distancia = 46.0;
        max_figuras = 10;
        cuerpos_distintos = 4;
    }
    // These limits come after the tier's row and can only lower it: at the high tier 40 figures
    // become 16, while the low tier keeps its 14.
    if (_web) {
        distancia = std::min(distancia, 34.0);
        pasto = std::min(pasto, 0.35);
        max_figuras = std::min(max_figuras, 16);
        sombras = false;
    }
    contornos = _ajustes.contorno() && n != static_cast<int>(Calidad::BAJA);
    texturas = true;

    // The medium tier smooths edges with FXAA and takes no multisampling outside mobile devices;
    // the high tier does the reverse, with 2 samples.
    _fxaa = n == static_cast<int>(Calidad::MEDIA) && !_movil;
    if (_vista.fxaa) _vista.fxaa(_fxaa);
    // On a phone the multisampling set at start stays until the player picks a tier.
    if (!_movil || poner_msaa || !_msaa_puesto) {
        static constexpr int MSAA_MOVIL[3] = {0, 2, 4};
        static constexpr int MSAA_OTROS[3] = {0, 0, 2};
        _msaa = _movil ? MSAA_MOVIL[n] : MSAA_OTROS[n];
        _msaa_puesto = true;
        if (_vista.msaa) _vista.msaa(_msaa);
    }
    static constexpr int TOPE_MOVIL[3] = {30, 45, 0};
    // Only phones get a cap by tier; elsewhere the loop keeps its own (--fps).
    _tope = _movil && !_sin_vsync ? TOPE_MOVIL[n] : 0;
    // A cap of 0 is passed on too, because it has to lift an earlier one: going from tier 1 to
    // tier 2 replaces 45 with 0.
    if (_movil && _vista.tope_cuadros) _vista.tope_cuadros(_tope);

    // The row's scale is a starting point, cut to what the device allows: on a phone whose short
    // side is 1080 px, the high tier's 1.0 becomes 720 / 1080, or 0.666667.
    _aplicar_escala(f.escala);
    _ajustes.poner_calidad(n);
    // Comes last, so that a listener reading the fields finds the new tier and scale in place.
    _emitir();
}

// The largest scale allowed now. It goes by the window's shorter side, so turning a phone does not
// change it. With a short side of 1080 px, tier 1 and 60 px of extra height, it is (600 + 60) /
// 1080, about 0.61. The extra height counts only while the adjustment is automatic.
double Quality::escala_max() const {
    auto [ancho, alto] = _ventana();
    int lado = std::min(ancho, alto);
    if (_web) {
        if (lado <= 0) return 1.0;
        return std::clamp(static_cast<double>(ALTO_3D_WEB) / lado, 0.35, 1.0);
    }
    if (!_movil) return ESCALA_MAX;
    if (lado <= 0) return 1.0;
    double tope = ALTO_3D_MOVIL_NIVEL[static_cast<std::size_t>(std::clamp(nivel, 0, 2))];
    if (automatico) tope += alto_extra;
    tope = std::min(tope, static_cast<double>(ALTO_TECHO_MOVIL));
    return std::clamp(tope / lado, 0.4, 1.0);
}

void Quality::_aplicar_escala(double e) {
    double maximo = escala_max();
    // On a dense screen the maximum can fall below ESCALA_MIN: 480 / 1440 is raised to 0.4, still
    // under 0.55. The minimum then follows it down, since std::clamp requires its bounds in order.
    double minimo = std::min(ESCALA_MIN, maximo);
    if (!(e == e)) e = maximo;
    _escala = redondear(std::clamp(e, minimo, maximo));
    // The reduction for a covered world is applied on the way to the view and never stored: a
    // scale of 0.85 is sent as 0.4675 while _escala stays 0.85. That is how tapar can restore it,
    // and why the outline pixel size ignores the panel.
    if (_vista.escala_3d) _vista.escala_3d(_escala * (_tapado ? TAPADO : 1.0));
    _recalcular_alto();
}

void Quality::tapar(bool si) {
    // Called every frame, so an unchanged state must cost nothing. A change reapplies the stored
    // scale without signalling Bus, as neither tier nor scale has moved.
    if (si == _tapado) return;
    _tapado = si;
    _aplicar_escala(_escala);
}

void Quality::ventana_cambio() { _recalcular_alto(); }

void Quality::_emitir() const {
    if (Bus* b = Bus::uno()) b->calidad_cambio.emitir(nivel, _escala);
}

// ------------------------------------------------------------------ outlines

void Quality::_recalcular_alto() {
    double visible = 0.0;
    if (_vista.alto_visible)
        visible = _vista.alto_visible();
    else
        visible = _ventana().second;
    // Written as a negation so that a NaN also falls back to 720. The lower bound of 240 on the
    // next line keeps the divisor in _avisar well above zero.
    if (!(visible > 0.0)) visible = 720.0;
    double alto = std::max(240.0, visible * _escala);
    // The height starts at 0 and the result is at least 240, so the first call always gets past
    // this test; later ones reach the materials only on a real change.
    if (alto == _alto_render) return;
    _alto_render = alto;
    _avisar_contornos();
}

void Quality::fov(double grados) {
    // Both ends are excluded: 0 degrees would make a pixel zero wide, and at 180 the tangent in
    // _avisar has no finite value. A NaN fails the test too.
    if (!(grados > 0.0 && grados < 180.0) || grados == _fov) return;
    _fov = grados;
    _avisar_contornos();
}

void Quality::_avisar(motor::MaterialShader& m) const {
    constexpr double PI = 3.14159265358979323846;
    // The angle times PI / 360 is half the field of view in radians. With 38 degrees and 1080 px,
    // 2 x tan(19°) / 1080 gives about 0.00064 units per pixel at distance one.
    double metro = 2.0 * std::tan(_fov * PI / 360.0) / _alto_render;
    m.poner("metro_por_px", static_cast<float>(metro));
    m.poner("escala_pantalla", static_cast<float>(std::clamp(_alto_render / 1080.0, 0.7, 1.15)));
}

void Quality::_avisar_contornos() {
    // The list holds weak pointers, so registering a material does not keep it alive; entries
    // whose material is gone are dropped here.
    std::erase_if(_contornos, [](const std::weak_ptr<motor::MaterialShader>& w) { return w.expired(); });
    for (const auto& w : _contornos)
        if (auto m = w.lock()) _avisar(*m);
}

void Quality::registrar_contorno(const std::shared_ptr<motor::MaterialShader>& m) {
    if (!m) return;
    // A material registered twice stays listed once and is not told again.
    for (const auto& w : _contornos)
        if (w.lock() == m) return;
    _contornos.push_back(m);
    _avisar(*m);
}

// ------------------------------------------------------------------ frames

void Quality::_olvidar_tirones() {
    while (!_tirones.empty() && _reloj - _tirones.front() > VENTANA_TIRONES_S) _tirones.pop_front();
}

void Quality::cuadro(double ms) {
    // One infinite or NaN time would stay in the _reloj sum for good and break each later age
    // test.
    if (!(ms >= 0.0) || !std::isfinite(ms)) return;
    if (!_adaptador_visto) _mirar_adaptador();
    _reloj += ms / 1000.0;
    if (ms > TIRON_MS) _tirones.push_back(_reloj);
    _olvidar_tirones();
    // The worst frame is replaced by a longer one, or by whatever frame comes once it is over 10 s
    // old. The age is measured on _reloj, the sum of frame times, not on a wall clock.
    if (ms > _peor_ms || _reloj - _peor_t > VENTANA_PEOR_S) {
        _peor_ms = ms;
        _peor_t = _reloj;
    }
    _tiempos[static_cast<std::size_t>(_proximo)] = ms;
    _proximo = (_proximo + 1) % VENTANA;

    _desde_decision += ms;  // in ms, so that whole frame times add up exactly
    // While the adjustment is off the counter keeps growing, so switching it on can bring a
    // decision on the very next frame.
    if (!automatico || _desde_decision < (_movil ? CADA_MOVIL : CADA) * 1000.0) return;
    _desde_decision = 0.0;
    _decidir();
}

double Quality::mediana_ms() const {
    // nth_element reorders its input, so it works on a copy; in _tiempos the position tells which
    // entry is replaced next. Up to 22 long frames among the 45 cannot lift the median above the
    // normal ones.
    std::array<double, VENTANA> orden = _tiempos;
    std::nth_element(orden.begin(), orden.begin() + VENTANA / 2, orden.end());
    return orden[VENTANA / 2];
}

// Makes at most one change per call, so the next interval measures its effect alone. Too slow:
// extra height goes first (mobile), then scale, then tier. On a desktop at the high tier, with the
// median staying above 18.7 ms, nine steps take the scale from 1.0 to 0.55 and the tenth decision
// lowers the tier.
void Quality::_decidir() {
    double mediana = mediana_ms();
    double objetivo = OBJETIVO_MS[static_cast<std::size_t>(std::clamp(nivel, 0, 2))];
    double paso = _movil ? PASO_MOVIL : PASO;
    double gpu = gpu_ms();
    double maximo = escala_max();
    int alto_nivel = ALTO_3D_MOVIL_NIVEL[static_cast<std::size_t>(std::clamp(nivel, 0, 2))];

    // Behind a panel the 3D part is drawn smaller, so its low GPU time would not show that a
    // taller picture fits.
    if (_movil && !_tapado) {
        if (mediana > BAJAR_SI * objetivo && alto_extra > 0.0) {
            _cambiar_alto_extra(alto_extra - PASO_ALTO_EXTRA);
            return;
        }
        // More height needs a steady median, a GPU with time to spare and a scale already at its
        // limit. At the low tier that means a median up to about 35 ms and GPU time under about 14
        // ms.
        if (mediana <= ALTO_EXTRA_SI * objetivo && gpu > GPU_MINIMA_MS && gpu < GPU_HOLGADA * objetivo &&
            std::fabs(_escala - maximo) <= 0.001 && alto_nivel + alto_extra < ALTO_TECHO_MOVIL) {
            _cambiar_alto_extra(alto_extra + PASO_ALTO_EXTRA);
            return;
        }
    }
    if (mediana > BAJAR_SI * objetivo) {
        double piso = std::min(ESCALA_MIN, maximo);
        // The margin of 0.001 absorbs the rounding of the stored scale; without it a scale resting
        // on the floor could seem to have room left, and the tier would not drop.
        if (_escala > piso + 0.001) {
            _aplicar_escala(_escala - paso);
            _emitir();
        } else if (nivel > static_cast<int>(Calidad::BAJA)) {
            // The tier below starts at its own scale; a lowered tier is kept
            // in the settings and never climbs back by itself.
            _puede_subir = false;
            motor::imprimir(motor::fmt("[calidad] %.1f ms por cuadro: baja a %s", mediana, nombre_nivel(nivel - 1)));
            aplicar(nivel - 1);
        }
        return;
    }
    if (mediana < SUBIR_SI * objetivo && _escala < maximo - 0.001) {
        _aplicar_escala(_escala + paso);
        _emitir();
        return;
    }
    // A software first start climbs while the frames would hold the next tier's time.
    if (_puede_subir && nivel < static_cast<int>(Calidad::ALTA) &&
        mediana < SUBIR_SI * OBJETIVO_MS[static_cast<std::size_t>(nivel + 1)]) {
        // The scale is already at its limit here, since the branch above returns otherwise. From
        // tier 0 the median must be under 14.4 ms, 0.72 of the 20 ms of tier 1.
        motor::imprimir(motor::fmt("[calidad] %.1f ms por cuadro: sube a %s", mediana, nombre_nivel(nivel + 1)));
        aplicar(nivel + 1);
    }
}

void Quality::_cambiar_alto_extra(double px) {
    // Must change before escala_max is called, which reads it. The scale then jumps straight to
    // the new limit: at the low tier with a short side of 1080 px, going from 0 to 60 px moves it
    // from 0.444 to 0.5.
    alto_extra = std::clamp(px, 0.0, ALTO_EXTRA_MAX);
    _ajustes.escribir("video", "alto_extra", alto_extra);
    _aplicar_escala(escala_max());
    _emitir();
}

// ------------------------------------------------------------------ lines

std::string Quality::resumen() {
    EstadoCuadro e = _vista.estado ? _vista.estado() : EstadoCuadro{};
    if (!_vista.estado) e.texturas_bytes = motor::Textura::memoria_total();
    if (e.video_bytes < e.texturas_bytes) e.video_bytes = e.texturas_bytes;
    _olvidar_tirones();
    constexpr double MB = 1048576.0;
    // The rate comes from the median, so 20 ms reads as 50. The floor of 1 ms avoids a division by
    // zero, since cuadro accepts frames of 0 ms.
    int fps = static_cast<int>(std::lround(1000.0 / std::max(mediana_ms(), 1.0)));
    return motor::fmt("%d cuadros/s  ·  peor %d ms  ·  tirones (último minuto): %d  ·  calidad %s %d%%  ·  "
                      "video %d MB (texturas %d)  ·  %s",
                      fps, static_cast<int>(std::lround(_peor_ms)), static_cast<int>(_tirones.size()),
                      nombre_nivel(nivel), static_cast<int>(std::lround(_escala * 100.0)),
                      static_cast<int>(e.video_bytes / MB), static_cast<int>(e.texturas_bytes / MB),
                      e.adaptador.c_str());
}

std::string Quality::info() const {
    EstadoCuadro e = _vista.estado ? _vista.estado() : EstadoCuadro{};
    std::array<double, VENTANA> orden = _tiempos;
    std::sort(orden.begin(), orden.end());
    // The third longest of the 45 frames, so one or two isolated spikes do not show; resumen
    // prints the single worst instead.
    double tercero = orden[VENTANA - 3];
    return motor::fmt("proc=%.1fms fis=%.1fms dib=%d tri=%dk obj=%d | n=%d esc=%.2f med=%.1fms peor=%.1fms fps=%d",
                      e.proceso_ms, e.fisica_ms, e.dibujos, static_cast<int>(e.primitivas / 1000), e.objetos, nivel,
                      _escala, mediana_ms(), tercero, e.fps);
}

}  // namespace velmora
