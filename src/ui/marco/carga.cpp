/*
 * Covers the screen while the world's chunks are built, then fades out. empezar() shows it and
 * resets the clock; paso() advances that clock, reads the counters given through poner_terreno()
 * and, once enough chunks are ready and the extra wait agrees, or the time limit passes, emits
 * listo and starts the fade. Drawing takes its motion from the same clock: pictures, embers, logo
 * and tips. The background pictures are read as their turn comes and released when they are
 * neither the current nor the next one.
 */
#include "ui/marco/carga.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "motor/base/arbol.h"
#include "motor/base/azar.h"
#include "motor/base/evento.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "motor/gpu/textura.h"
#include "motor/gpu/texturas.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/datos_usuario.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/sistema.h"
#include "ui/marco/cargador_texturas.h"
#include "ui/marco/estilo.h"
#include "world/entorno/terreno.h"

namespace velmora {
using motor::Color;
using motor::Rect;

std::string Carga::ruta_fondo(std::string_view nombre) { return "ui_iconos/fondos/" + std::string(nombre) + ".jpg"; }

motor::FuentePtr Carga::letra(std::string_view ruta, int peso) {
    if (!motor::Recursos::global().existe(ruta)) return nullptr;
    return motor::FuentesInterfaz::cargar(ruta, static_cast<float>(peso));
}

// White everywhere, with only the alpha shaped: it falls from 1 at the centre to 0.35 at 40% of
// the radius, then to 0 at the rim. At 0.2 it is 0.675, stored as 172. Being white, it takes the
// colour of each draw: an orange glow or a dark shade.
const motor::Imagen& Carga::imagen_halo() {
    static const motor::Imagen im = [] {
        constexpr int LADO = 128;
        motor::Imagen r = motor::Imagen::llena(LADO, LADO, 255, 255, 255, 0);
        const float radio = LADO / 2.0f;
        for (int y = 0; y < LADO; y++) {
            for (int x = 0; x < LADO; x++) {
                const float dx = x + 0.5f - radio, dy = y + 0.5f - radio;
                const float d = std::sqrt(dx * dx + dy * dy) / radio;
                float a;
                if (d <= 0.4f)
                    a = 1.0f + (0.35f - 1.0f) * (d / 0.4f);
                else if (d < 1.0f)
                    a = 0.35f * (1.0f - (d - 0.4f) / 0.6f);
                else
                    a = 0.0f;
                r.pixel(x, y)[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
            }
        }
        return r;
    }();
    return im;
}

Carga::TexturaPtr Carga::halo() {
    // Made at the first request and held for the rest of the run; while it is null the next call
    // tries again.
    static TexturaPtr t;
    if (!t)
        t = motor::Texturas::desde_crudo(imagen_halo().ancho, imagen_halo().alto, 4, imagen_halo().pixeles.data(),
                                         imagen_halo().pixeles.size());
    return t;
}

// Everything follows from the time t, so the same t draws the same logo. Returns the title's lower
// edge, or 0 with nothing drawn when there is no title, which _dibujar_logo() takes as the cue to
// write the name instead.
float Carga::dibujar_logo(motor::Lienzo& lienzo, const TexturaPtr& llama, const TexturaPtr& titulo,
                          const TexturaPtr& halo, double t, glm::vec2 centro, float ancho) {
    if (!titulo || titulo->ancho() <= 0) return 0.0f;
    const float k = ancho / static_cast<float>(titulo->ancho());
    const glm::vec2 T{titulo->ancho() * k, titulo->alto() * k};
    glm::vec2 L{0, 0};
    if (llama) L = glm::vec2{llama->ancho() * k * 1.25f, llama->alto() * k * 1.25f};

    const float tf = static_cast<float>(t);
    const float u = std::clamp(tf / 0.9f, 0.0f, 1.0f);
    // A cubic ease-out over 0.9 s: halfway, at 0.45 s, it is already 0.875.
    const float entrada = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
    const float latido = 1.0f + 0.035f * std::sin(2.6f * tf) + 0.015f * std::sin(6.1f * tf);
    const float vaiven = 12.0f * k * std::sin(1.3f * tf);

    // Apart from the sway, the flame's centre sits 0.42 of its height above the title's top, so at
    // full size its foot overlaps the title by 0.08 of that height.
    const glm::vec2 P = centro + glm::vec2{0.0f, -T.y / 2.0f - 0.42f * L.y + vaiven};
    if (halo && llama) {
        const float medio = L.x * (1.9f + 0.25f * std::sin(2.6f * tf)) * entrada;
        lienzo.textura(halo, Rect{P.x - medio, P.y - medio, 2 * medio, 2 * medio},
                       Color{1.0f, 0.55f, 0.18f, 0.55f * entrada});
    }
    if (llama) {
        const glm::vec2 tam = L * (0.6f + 0.4f * entrada) * latido;
        lienzo.textura(llama, Rect{P.x - tam.x / 2, P.y - tam.y / 2, tam.x, tam.y}, Color{1, 1, 1, entrada});
    }

    // The title starts at 0.35 s and stands still at 1.25 s, before the first shine at 1.4 s, so
    // the bands fall on a settled rectangle.
    const float aparece = std::clamp((tf - 0.35f) / 0.9f, 0.0f, 1.0f);
    const Rect r{centro.x - T.x / 2.0f, centro.y - T.y / 2.0f + (1.0f - aparece) * 42.0f * k, T.x, T.y};
    lienzo.textura(titulo, r, Color{1, 1, 1, aparece});

    // The shine: every 3.6 s from 1.4 s on, three bands sweep the title in 1.1 s.
    if (tf >= 1.4f) {
        const float m = std::fmod(tf - 1.4f, 3.6f);
        if (m < 1.1f) {
            const float p = m / 1.1f;
            const float fracciones[3] = {0.05f, 0.09f, 0.13f};
            const float alfas[3] = {0.3f, 0.22f, 0.14f};
            for (int i = 0; i < 3; i++) {
                const float wf = fracciones[i];
                // At p = 0.5 the 0.09 band runs from 0.455 to 0.545; the other two share that
                // centre, which makes the middle brightest. The clamps cut the bands off at the
                // title's edges.
                const float x0 = std::clamp(p * (1.0f + wf) - wf, 0.0f, 1.0f);
                const float x1 = std::clamp(x0 + wf, 0.0f, 1.0f);
                if (x1 <= x0) continue;
                const Rect origen{x0 * titulo->ancho(), 0, (x1 - x0) * titulo->ancho(),
                                  static_cast<float>(titulo->alto())};
                const Rect destino{r.x + x0 * r.ancho, r.y, (x1 - x0) * r.ancho, r.alto};
                lienzo.textura_region(titulo, destino, origen, Color{1.8f, 1.6f, 1.2f, alfas[i]});
            }
        }
    }
    // Includes the slide, so the text and bar hung below move up with the title.
    return r.y + r.alto;
}

// ------------------------------------------------------------------ the screen

namespace {

const std::vector<std::string> CONSEJOS = {
    "Para juntar un objeto del suelo, tocalo.",
    "Si dejás el dedo apretado sobre el suelo, tu personaje sigue caminando.",
    "También podés caminar con el joystick de la esquina de la pantalla.",
    "El heraldo del pueblo anuncia cada evento: hablale para saber cuándo empieza.",
    "En las misiones de evento ves cuánto te falta para terminarlas.",
    "El equipo completo sale más barato en la tienda que comprando pieza por pieza.",
    "La opción de cámara del menú cambia cómo se ve el mundo.",
    "Mirá un video corto debajo de los premios y ganá zen o una bendición.",
};

constexpr const char* LLAMA = "ui_iconos/logo_llama.png";
// Seconds into a picture when the next one starts fading in, over 1.5 s.
constexpr double FUNDIDO = 5.5;
// The next picture is asked for this long before it starts fading in.
constexpr double PEDIR_ANTES = 2.0;
constexpr const char* TITULO = "ui_iconos/logo_titulo.png";

Carga::TexturaPtr foto_si_existe(std::string_view ruta) {
    CargadorTexturas& c = CargadorTexturas::actual();
    return c.existe(ruta) ? c.cargar(ruta) : nullptr;
}

float fraccion(double v) { return static_cast<float>(v - std::floor(v)); }

}  // namespace

const std::vector<std::string>& Carga::consejos() { return CONSEJOS; }

Carga::Carga() : motor::Capa(ORDEN, "Carga") {
    poner_toma_pulsaciones(true);
    poner_proceso(true);
    poner_modo_pausa(motor::ModoPausa::SIEMPRE);
    sacar_foto = [this] { _foto_por_defecto(); };
}

Carga::~Carga() = default;

void Carga::poner_terreno(ConteoTrozos c) { _trozos = std::move(c); }
// Without counters paso() returns before its time limit, so the screen stays up until new ones are
// set.
void Carga::quitar_terreno() { _trozos = {}; }

void Carga::poner_espera(std::function<bool()> hecho) { _espera = std::move(hecho); }

void Carga::poner_terreno(Terreno& t) {
    const motor::Ref<Terreno> ref(&t);
    // Through the Ref a terrain that is gone reads as 0 of 1, which never counts as ready; the
    // time limit then ends the wait.
    poner_terreno({[ref] { return ref.get() ? ref.get()->cuantos() : 0; },
                   [ref] { return ref.get() ? ref.get()->total_trozos() : 1; }});
}

void Carga::empezar() {
    // A build already under way keeps its clock and progress, so a second call does not restart
    // the screen.
    if (visible() && !_liberada) {
        poner_proceso(true);
        return;
    }
    // A new build: also when the last one's fade still runs, which ends here,
    // so the new world is not uncovered half built.
    _liberada = false;
    // Negative means no fade; paso() tests this before all else, so a leftover value would go on
    // fading.
    _desvanecer = -1;
    _t = 0;
    _progreso = 0;
    poner_opacidad(1.0f);
    poner_visible(true);
    poner_proceso(true);
    redibujar();
}

void Carga::decir(std::string_view t) {
    _estado = std::string(t);
    redibujar();
}

double Carga::leer_foto_carga(const std::vector<std::string>& argumentos) {
    for (const std::string& a : argumentos) {
        if (!a.starts_with("--foto-carga=")) continue;
        const std::string v = a.substr(13);
        char* fin = nullptr;
        const double s = std::strtod(v.c_str(), &fin);
        // The whole text must be a number: `2.5s` fails because strtod stops at the s, and `inf`
        // parses but is not finite.
        if (v.empty() || fin != v.c_str() + v.size() || !std::isfinite(s) || s <= 0) {
            motor::avisar("[carga] --foto-carga= necesita un número de segundos: " + v);
            return 0;
        }
        return s;
    }
    return 0;
}

void Carga::poner_foto_carga(double s) {
    _foto_leida = true;
    _foto_s = s;
}

// Runs in one of three states: fading, released with no fade left, or loading. Only loading
// advances the picture clock, so the images stand still during the fade.
void Carga::paso(double delta) {
    if (_desvanecer >= 0) {
        _desvanecer += delta;
        if (_desvanecer >= DESVANECER) {
            _desvanecer = -1;
            poner_opacidad(0.0f);
            poner_visible(false);
            poner_proceso(false);
            // Indices past the end spare nothing, so every picture goes; _foto() loads them again
            // if the screen returns.
            _soltar_fotos(_fotos.size(), _fotos.size());
            // The build freed much in the middle of the heap (chunk and model
            // arrays, decoded pictures): give it back now the world is uncovered.
            motor::Sistema::devolver_memoria();
        } else {
            poner_opacidad(static_cast<float>(1.0 - _desvanecer / DESVANECER));
        }
        return;
    }
    if (_liberada) return;
    _t += delta;
    if (!_foto_leida) poner_foto_carga(leer_foto_carga(motor::Sistema::argumentos_usuario()));
    redibujar();
    // With a capture time set the chunks never release the screen; the default capture ends the
    // program.
    if (_foto_s > 0) {
        if (_t >= _foto_s && !_foto_hecha) {
            _foto_hecha = true;
            if (sacar_foto) sacar_foto();
        }
        return;
    }
    if (!_trozos.cuantos) return;
    const int listos = _trozos.cuantos();
    const int total = _trozos.total ? _trozos.total() : MIN_TROZOS;
    // A terrain with fewer chunks than MIN_TROZOS needs only its own total, and at least 1, which
    // also keeps the division below from zero. With 4 needed, 1 ready gives 0.25.
    const int hacen_falta = std::max(1, std::min(MIN_TROZOS, total));
    _progreso = std::clamp(static_cast<float>(listos) / static_cast<float>(hacen_falta), 0.0f, 1.0f);
    if ((listos >= hacen_falta && (!_espera || _espera())) || _t > ESPERA_MAX) _liberar();
}

void Carga::_liberar() {
    // Both fields are set before the signal: a listener that calls empezar() then finds a released
    // screen and starts anew, and nothing here undoes it.
    _liberada = true;
    _desvanecer = 0;
    listo.emitir();
}

void Carga::_foto_por_defecto() {
    auto ruta = motor::DatosUsuario::global().ruta_real("foto.png");
    motor::Bucle* bucle = motor::Bucle::actual();
    if (!ruta || !bucle) {
        motor::avisar("[carga] no se pudo guardar foto.png");
        motor::Sistema::salir(0);
        return;
    }
    const std::string r = *ruta;
    // Connected before the request, so the answer cannot be missed; captures for other paths are
    // ignored. The program exits with 0 whether or not the file was written.
    bucle->captura_hecha.conectar(this, [r](const std::string& hecha, bool ok) {
        if (hecha != r) return;
        if (ok)
            motor::imprimir("[carga] foto guardada en " + r);
        else
            motor::avisar("[carga] no se pudo guardar foto.png");
        motor::Sistema::salir(0);
    });
    bucle->pedir_captura(r);
}

void Carga::entrada_capa(motor::Evento& e) {
    // Every pointer event while shown, the fade included: nothing reaches the world beneath.
    using motor::TipoEvento;
    if (e.tipo == TipoEvento::TECLA || e.tipo == TipoEvento::TEXTO) return;
    e.marcar_manejado();
}

int Carga::consejo_en(double t) {
    // Wraps around the eight tips: slot 9 shows the tip at index 1.
    return static_cast<int>(std::floor(t / POR_CONSEJO)) % static_cast<int>(CONSEJOS.size());
}

float Carga::opacidad_consejo(double t) {
    // Half a second in and half a second out: 0.25 s from either end gives 0.5. It is 0 at the
    // change of tip, so the swap is not seen.
    const double m = std::fmod(t, POR_CONSEJO);
    return std::clamp(static_cast<float>(std::min(m, POR_CONSEJO - m) / 0.5), 0.0f, 1.0f);
}

// ------------------------------------------------------------------ drawing

void Carga::_cargar_arte() {
    // The art is looked up once, at the first redraw, and kept over later calls to empezar().
    _arte_listo = true;
    CargadorTexturas& cargador = CargadorTexturas::actual();
    _rutas_fotos.clear();
    for (const char* n : FONDOS)
        if (std::string r = ruta_fondo(n); cargador.existe(r)) _rutas_fotos.push_back(std::move(r));
    if (_rutas_fotos.empty() && cargador.existe(FONDO_UNICO)) _rutas_fotos.emplace_back(FONDO_UNICO);
    _fotos.assign(_rutas_fotos.size(), nullptr);
    motor::Azar& azar = motor::Azar::global();
    _primera = azar.indice(_fotos.size());
    _llama = foto_si_existe(LLAMA);
    _titulo = foto_si_existe(TITULO);
    _halo = halo();
    _letra600 = letra("fonts/cinzel.woff2", 600);
    _letra500 = letra("fonts/inter.woff2", 500);
    _brasas.clear();
    for (int i = 0; i < BRASAS; i++) {
        _brasas.push_back({static_cast<float>(azar.real01()), static_cast<float>(azar.real01()),
                           static_cast<float>(azar.real(0.03, 0.08)), static_cast<float>(azar.real(1.5, 3.5)),
                           static_cast<float>(azar.real(0, 2 * std::numbers::pi))});
    }
}

void Carga::al_dibujar(motor::Lienzo& l) {
    const glm::vec2 tam = l.tam();
    l.rect({0, 0, tam.x, tam.y}, {0.05f, 0.035f, 0.03f});
    if (!_arte_listo) _cargar_arte();
    _dibujar_fondos(l, tam);
    const float e = std::clamp(tam.y / 900.0f, 0.7f, 1.6f);
    _dibujar_brasas(l, tam, e);
    const float abajo = _dibujar_logo(l, tam, e);
    _dibujar_pie(l, tam, e, abajo);
}

void Carga::_dibujar_fondos(motor::Lienzo& l, glm::vec2 tam) {
    if (!_fotos.empty()) {
        const std::size_t n = static_cast<std::size_t>(std::floor(_t / POR_FONDO));
        const double edad = std::fmod(_t, POR_FONDO);
        const std::size_t k = _fotos.size();
        const std::size_t esta = (_primera + n) % k, siguiente = (_primera + n + 1) % k;
        // Frees the others before drawing, so at most two pictures stay in the slots.
        _soltar_fotos(esta, siguiente);
        // A picture that faded in has already moved for 1.5 s; counting them on keeps its zoom
        // from jumping back when it becomes the current one.
        _dibujar_foto(l, tam, esta, n > 0 ? edad + 1.5 : edad, 1.0f);
        // The next picture is requested from 3.5 s and drawn over the current one from 5.5 s; at
        // 6.25 s its opacity is 0.5. A lone picture has no next.
        if (k >= 2 && edad > FUNDIDO)
            _dibujar_foto(l, tam, siguiente, edad - FUNDIDO, static_cast<float>((edad - FUNDIDO) / 1.5));
        else if (k >= 2 && edad > FUNDIDO - PEDIR_ANTES)
            _pedir_foto(siguiente);
    }
    const motor::Color velo{0.03f, 0.02f, 0.02f, 0.3f};
    l.rect({0, 0, tam.x, tam.y}, velo);
    l.degradado({0, 0.45f * tam.y, tam.x, 0.55f * tam.y}, {0.03f, 0.02f, 0.02f, 0}, {0.03f, 0.02f, 0.02f, 0.9f});
}

const Carga::TexturaPtr& Carga::_foto(std::size_t i) {
    TexturaPtr& t = _fotos[i];
    if (t) return t;
    CargadorTexturas& c = CargadorTexturas::actual();
    const std::string& r = _rutas_fotos[i];
    // A read in progress is waited for, a finished one taken, and cargar() covers the rest. If
    // that gives null too, the next redraw tries again.
    t = c.estado(r) == CargadorTexturas::Estado::PENDIENTE ? c.esperar(r) : c.tomar(r);
    if (!t) t = c.cargar(r);
    return t;
}

void Carga::_pedir_foto(std::size_t i) {
    if (_fotos[i]) return;
    CargadorTexturas& c = CargadorTexturas::actual();
    const std::string& r = _rutas_fotos[i];
    if (c.estado(r) != CargadorTexturas::Estado::PENDIENTE) c.pedir(r);  // nothing when already loaded
    // Repeated at each redraw until the picture is ready; holding it in the slot lets _foto()
    // return it without a wait when the fade begins.
    if (c.estado(r) == CargadorTexturas::Estado::LISTA) _fotos[i] = c.tomar(r);
}

void Carga::_soltar_fotos(std::size_t salvo_a, std::size_t salvo_b) {
    CargadorTexturas& c = CargadorTexturas::actual();
    for (std::size_t i = 0; i < _fotos.size(); ++i) {
        if (i == salvo_a || i == salvo_b) continue;
        // A background read still running is dropped too: it would land in the loader's cache.
        if (!_fotos[i] && c.estado(_rutas_fotos[i]) != CargadorTexturas::Estado::PENDIENTE) continue;
        // The slot and the loader both let go; dropping the slot alone could leave the picture in
        // the loader's cache.
        _fotos[i].reset();
        c.soltar(_rutas_fotos[i]);
    }
}

std::size_t Carga::fotos_en_memoria() const {
    return static_cast<std::size_t>(
        std::count_if(_fotos.begin(), _fotos.end(), [](const TexturaPtr& t) { return t != nullptr; }));
}

void Carga::_dibujar_foto(motor::Lienzo& l, glm::vec2 tam, std::size_t i, double edad, float alfa) {
    const TexturaPtr& t = _foto(i);
    if (!t || t->ancho() <= 0 || t->alto() <= 0) return;
    const float g = static_cast<float>(edad);
    // The larger ratio fills the screen and lets the rest run over: 800 × 600 on 1600 × 900 gives
    // max(2, 1.5) = 2, so 1600 × 1200.
    const float cubre = std::max(tam.x / t->ancho(), tam.y / t->alto());
    const float escala = cubre * (1.04f + 0.08f * std::clamp(g / 8.5f, 0.0f, 1.0f));
    const float w = t->ancho() * escala, h = t->alto() * escala;
    const float signo = i % 2 == 0 ? 1.0f : -1.0f;
    // Even and odd pictures drift opposite ways, by at most 0.015 of the width to either side over
    // the 8.5 s. The zoom of at least 1.04 leaves 0.02 on each side, so no edge shows.
    const float corrido = signo * (g / 8.5f - 0.5f) * 0.03f * tam.x;
    l.textura(t, {(tam.x - w) / 2 + corrido, (tam.y - h) / 2, w, h}, {1, 1, 1, alfa});
}

void Carga::_dibujar_brasas(motor::Lienzo& l, glm::vec2 tam, float e) {
    const float t = static_cast<float>(_t);
    for (const Brasa& b : _brasas) {
        // Rises with time and wraps to the bottom; a speed of 0.05 crosses the screen in 20 s.
        const float y = fraccion(b.y - _t * b.velocidad);
        const float x = b.x + 0.01f * std::sin(0.8f * t + b.fase);
        // Dims toward the top, reaching 0 where the ember wraps, so it does not vanish at full
        // light. The flicker runs between 0.1 and 1.
        const float brillo = std::clamp(1.4f * y, 0.0f, 1.0f) * (0.55f + 0.45f * std::sin(3 * t + b.fase));
        const glm::vec2 p{x * tam.x, y * tam.y};
        l.disco(p, b.tam * 2.6f * e, {1.0f, 0.5f, 0.15f, 0.1f * brillo});
        l.disco(p, b.tam * e, {1.0f, 0.78f, 0.4f, 0.85f * brillo});
    }
}

float Carga::_dibujar_logo(motor::Lienzo& l, glm::vec2 tam, float e) {
    const float cx = tam.x / 2;
    const float ancho = std::min(0.62f * tam.x, 760 * e);
    if (_halo) {
        const float gw = 1.15f * ancho, gh = 0.72f * gw;
        l.textura(_halo, {cx - gw / 2, tam.y / 2 - 0.36f * gw, gw, gh}, {0.02f, 0.01f, 0.01f, 0.78f});
    }
    const float abajo = dibujar_logo(l, _llama, _titulo, _halo, _t, {cx, tam.y / 2}, ancho);
    if (abajo != 0.0f) return abajo;
    const motor::FuentePtr f = _letra600 ? _letra600 : Estilo::fuente();
    motor::EstiloTexto et;
    et.color = {1.0f, 0.93f, 0.8f};
    et.alineacion = motor::Alineacion::CENTRO;
    l.texto(*f, static_cast<int>(40 * e), {cx, 0.62f * tam.y}, "Velmora", et);
    return 0.62f * tam.y;
}

void Carga::_dibujar_pie(motor::Lienzo& l, glm::vec2 tam, float e, float abajo) {
    const float cx = tam.x / 2;
    const float t = static_cast<float>(_t);
    const motor::FuentePtr f600 = _letra600 ? _letra600 : Estilo::fuente();
    const motor::FuentePtr f500 = _letra500 ? _letra500 : Estilo::fuente();

    motor::EstiloTexto et;
    et.color = {0.98f, 0.84f, 0.52f};
    et.alineacion = motor::Alineacion::CENTRO;
    l.texto(*f600, static_cast<int>(17 * e), {cx, abajo + 34 * e}, _estado, et);

    const float bw = std::min(0.46f * tam.x, 420 * e);
    const motor::Rect barra{cx - bw / 2, abajo + 50 * e, bw, 8 * e};
    Estilo::barra(l, barra, _progreso, Estilo::EXP, {1, 1, 1, 0.1f});
    l.disco({barra.x + bw * _progreso, barra.y + barra.alto / 2}, 9 * e,
            {1.0f, 0.8f, 0.4f, 0.18f + 0.1f * std::sin(6 * t)});

    const float q = opacidad_consejo(_t);
    const std::string etiqueta = "Consejo  ";
    const std::string& consejo = CONSEJOS[static_cast<std::size_t>(consejo_en(_t))];
    const int t1 = static_cast<int>(14 * e), t2 = static_cast<int>(15 * e);
    // Label and tip use different fonts, so they are measured apart and centred as one line:
    // widths 80 and 400 around 800 start at 560 and 640.
    const float w1 = motor::medir_texto(*f600, etiqueta, t1), w2 = motor::medir_texto(*f500, consejo, t2);
    const float x = cx - (w1 + w2) / 2, y = tam.y - 28 * e;
    l.texto(*f600, t1, {x, y}, etiqueta, motor::Color{0.95f, 0.7f, 0.3f, 0.95f * q});
    l.texto(*f500, t2, {x + w1, y}, consejo, motor::Color{0.96f, 0.92f, 0.84f, 0.9f * q});
}

}  // namespace velmora
