/*
 * Plays the story scene by scene and, on a separate call, shows the welcome card. _fase says which
 * is running, and while it is empty paso, input and drawing return at once. paso is the clock: it
 * advances _s, the state shared with the scene, ember and card drawers, and starts the next scene
 * when _s.t reaches _s.duracion. Drawing places the boxes that _tocar tests, so a press is judged
 * against the last drawn frame. The story ends through _terminar_historia, a fade run by paso, and
 * _fin_de_fundido, which hides the layer before it tells the listeners.
 */
#include "ui/pantallas/bienvenida.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/audio.h"
#include "core/catalogo/elenco.h"
#include "core/lector_recursos.h"
#include "core/quality.h"
#include "core/textos.h"
#include "motor/base/evento.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/dibujo2d/texto.h"
#include "motor/plataforma/recursos.h"
#include "motor/sonido/emisor_sonido.h"
#include "ui/marco/carga.h"
#include "ui/marco/cargador_texturas.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/cartel_bienvenida.h"
#include "ui/pantallas/grupos.h"
#include "ui/pantallas/historia_final.h"
#include "ui/pantallas/historia_inicio.h"
#include "ui/pantallas/historia_medios.h"

namespace velmora {

using motor::Valor;

namespace {

// Asked once per scene change, so entering a scene that is not listed also switches the fire of
// the previous one off.
bool con_fuego(const std::string& id) { return id == "h1" || id == "h1b" || id == "h2" || id == "h5"; }

}  // namespace

// The four functions share one player slot through the shared_ptr: what tocar puts there is what
// the others act on, also in copies of the Voz. Playing a new clip replaces, and so destroys, the
// previous player.
Bienvenida::Voz Bienvenida::voz_del_juego() {
    auto emisor = std::make_shared<std::unique_ptr<motor::EmisorSonido>>();
    Bienvenida::Voz v;
    v.tocar = [emisor](const std::string& ruta) -> double {
        Audio* a = Audio::uno();
        // 0 stands for "no clip": duracion_de then times the scene by its text, and escritos types
        // by the scene clock instead of the voice.
        if (!a || !motor::Recursos::global().existe(ruta)) return 0.0;
        *emisor = a->voz(ruta);
        if (!*emisor) return 0.0;
        (*emisor)->poner_volumen(std::max(0.001, a->volumen_voz()));
        (*emisor)->reproducir();
        return (*emisor)->duracion();
    };
    v.detener = [emisor] {
        if (*emisor) (*emisor)->detener();
    };
    v.sonando = [emisor] { return *emisor && (*emisor)->reproduciendo(); };
    v.posicion = [emisor] { return *emisor ? (*emisor)->posicion() : 0.0; };
    return v;
}

void Bienvenida::musica_del_juego(bool bajar) {
    if (Audio* a = Audio::uno()) a->bajar_musica(bajar);
}

// A missing reader and a failed read both give nullopt, which leer_guion turns into an empty
// script.
std::optional<std::string> Bienvenida::leer_del_juego(std::string_view ruta) {
    const LectorRecursos l = LectorRecursos::del_juego();
    const auto b = l.leer ? l.leer(ruta) : std::nullopt;
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

// A picture that does not exist gives null without being asked of the loader.
std::shared_ptr<motor::Textura> Bienvenida::imagen_del_juego(const std::string& ruta) {
    CargadorTexturas& c = CargadorTexturas::actual();
    return c.existe(ruta) ? c.cargar(ruta) : nullptr;
}

// The hooks get the game's own functions here so that a caller can replace them before set-up.
// _preparar calls leer and imagen then and keeps the results, so a later replacement does not
// change the script or pictures already loaded.
Bienvenida::Bienvenida() : motor::Capa(ORDEN, "bienvenida") {
    voz = voz_del_juego();
    sonar = [](const std::string& n, double v, double tono) {
        if (Audio* a = Audio::uno()) a->sonar(n, v, tono);
    };
    musica = musica_del_juego;
    leer = leer_del_juego;
    imagen = imagen_del_juego;
    reloj_ms = [] { return motor::Reloj::ms(); };
}

// Calls the musica hook only when the music is still held low, so whatever that hook captured must
// outlive the layer.
Bienvenida::~Bienvenida() { _bajar_musica(false); }

// ------------------------------------------------------------------ data

Valor Bienvenida::leer_guion(const std::optional<std::string>& texto) {
    if (!texto) return Valor::nuevo_dic();
    bool ok = false;
    Valor v = Valor::desde_json(*texto, &ok);
    // Valid JSON that is not an object, such as a list, also becomes an empty record, so the
    // callers can look keys up without testing the type first.
    return ok && v.es_dic() ? v : Valor::nuevo_dic();
}

Valor Bienvenida::guion_dado(Valor guion) { return guion.es_dic() ? std::move(guion) : Valor::nuevo_dic(); }

// The flag is set even when the script was replaced by an empty record: the file is not read as a
// second choice.
void Bienvenida::poner_guion(Valor guion) {
    _datos = guion_dado(std::move(guion));
    _guion_dado = true;
}

// The fall-back to "es" is for the whole table, not for one key: a non-empty table in the language
// that lacks the key gives the key itself.
std::string Bienvenida::texto_cartel(const Valor& datos, const std::string& idioma, std::string_view clave) {
    const Valor c = datos.dic("cartel");
    Valor textos = c.es_dic() ? c.dic(idioma) : Valor();
    if (!textos.es_dic() || textos.vacio()) textos = c.es_dic() ? c.dic("es") : Valor();
    const std::string k(clave);
    const std::string t = textos.es_dic() ? textos.texto(k) : std::string();
    return t.empty() ? k : t;
}

// Here the fall-back is per row. A row that is not a record gives an empty text, which counts as 0
// characters.
std::string Bienvenida::narracion(const Valor& fila, const std::string& idioma) {
    std::string t = fila.es_dic() ? fila.texto(idioma) : std::string();
    return t.empty() && fila.es_dic() ? fila.texto("es") : t;
}

// The maximum lets a clip finish with 1.1 s to spare and still leaves time to read when the clip
// is short. With 50 characters, a 4 s clip gives max(5.1, 5.95) = 5.95 s, a 6 s clip gives 7.1 s,
// and no clip gives 6.5 s.
double Bienvenida::duracion_de(double clip, int caracteres) {
    if (clip > 0) return std::max(clip + 1.1, 3.2 + 0.055 * caracteres);
    return 3.5 + 0.06 * caracteres;
}

// An index outside the story gives an empty id, for which _tocar_voz plays nothing.
std::string Bienvenida::id_de(int i) const {
    const Valor h = _datos.lista("historia");
    if (i < 0 || !h.es_lista() || static_cast<std::size_t>(i) >= h.tam()) return {};
    return h.en(static_cast<std::size_t>(i)).texto("id");
}

std::string Bienvenida::txt(std::string_view clave) const { return texto_cartel(_datos, idioma, clave); }

// ------------------------------------------------------------------ set-up

void Bienvenida::al_listo() { _preparar(); }

void Bienvenida::al_salir_arbol() { _bajar_musica(false); }

// Runs once, from whichever comes first of al_listo, historia and cartel. It ends by hiding the
// layer, so those two must call it before they make the layer visible.
void Bienvenida::_preparar() {
    if (_preparada) return;
    _preparada = true;
    poner_orden(ORDEN);
    poner_modo_pausa(motor::ModoPausa::SIEMPRE);
    poner_proceso(true);
    _s.cuerpo = Estilo::fuente();
    // The fonts fall back in a chain, light to title to body. The body font can itself be null,
    // which is why the caption and the skip control test it before measuring text.
    _s.titulo = Carga::letra("fonts/cinzel.woff2", 700);
    if (!_s.titulo) _s.titulo = _s.cuerpo;
    _s.ligera = Carga::letra("fonts/cinzel.woff2", 500);
    if (!_s.ligera) _s.ligera = _s.titulo;
    if (!_guion_dado) _datos = leer_guion(leer ? leer(DATOS) : std::nullopt);
    auto img = [this](const std::string& r) { return imagen ? imagen(r) : nullptr; };
    _s.corona = img("ui_bienvenida/corona.webp");
    _s.dragon = img("ui_bienvenida/dragon_vuelo.png");
    for (int c = 0; c < 7; c++) {
        _s.clases[static_cast<std::size_t>(c)] =
            img("ui_bienvenida/clase_" + std::string(EscenasInicio::CLAVES_CLASE[c]) + ".webp");
        // Class numbers start at 1 and the arrays at 0, so entry 0 holds the name of class 1.
        _s.nombres_clase[static_cast<std::size_t>(c)] = Grupos::nombre_clase(c + 1);
    }
    for (int j = 0; j < 6; j++)
        _s.jefes[static_cast<std::size_t>(j)] =
            img("ui_bienvenida/jefe_" + std::string(EscenasFinal::JEFES[j]) + ".webp");
    _s.estrellas = MediosHistoria::estrellas();
    // Both functions given to _s look things up when called, not now: a sonar hook, a language or
    // a script set later is still the one used.
    _s.sonar = [this](const std::string& n, double v, double tono) {
        if (sonar) sonar(n, v, tono);
    };
    _s.txt = [this](std::string_view k) { return txt(k); };
    _sin_saltar = _tiene("--sin-saltar");
    _auto_ir = _tiene("--auto-ir");
    poner_toma_pulsaciones(true);
    poner_visible(false);
}

bool Bienvenida::_tiene(std::string_view interruptor) const {
    for (const std::string& a : Estilo::dispositivo().argumentos)
        if (a == interruptor) return true;
    return false;
}

// The prefix carries its "=", so "--escena=3" gives "3". When a switch is repeated the last one
// wins, and an absent one gives an empty text.
std::string Bienvenida::_valor(std::string_view prefijo) const {
    std::string r;
    for (const std::string& a : Estilo::dispositivo().argumentos)
        if (a.rfind(prefijo, 0) == 0) r = a.substr(prefijo.size());
    return r;
}

// Acts only on a change, so the several ways out can each ask for the music back without calling
// the hook twice.
void Bienvenida::_bajar_musica(bool si) {
    if (si == _musica_baja) return;
    _musica_baja = si;
    if (musica) musica(si);
}

// ------------------------------------------------------------------ the story

void Bienvenida::historia() {
    _preparar();
    poner_visible(true);
    _fase = "historia";
    _s.en_historia = true;
    _s.T = 0;
    _s.negro = 1;
    _s.barras = 0;
    _fundido = -1;
    _bajar_musica(true);
    // A negative start is the first scene.
    _primera = std::max(0, std::atoi(_valor("--escena=").c_str()));
    // atoi and atof read an empty or non-numeric text as 0, so without switches the story starts
    // at once with scene 0.
    const double espera = std::atof(_valor("--historia-espera=").c_str());
    if (espera > 0) {
        // While waiting there is no scene: index -1 keeps presses from moving on and the caption
        // from drawing. The extra 999 s keep paso from ending this wait by scene time; a wait of 2
        // s has a duration of 1001 s but ends when the clock is 2000 ms further.
        _indice = -1;
        _s.id.clear();
        _s.t = 0;
        _s.duracion = espera + 999;
        _espera_hasta = (reloj_ms ? reloj_ms() : 0) + static_cast<std::int64_t>(espera * 1000);
        return;
    }
    _espera_hasta = 0;
    _ir_a_escena(_primera);
}

void Bienvenida::_ir_a_escena(int i) {
    const Valor h = _datos.lista("historia");
    const int n = h.es_lista() ? static_cast<int>(h.tam()) : 0;
    // Reached after the last scene, or at once with an empty script. _indice is left alone, so the
    // last scene stays on screen while it fades.
    if (i >= n) return _terminar_historia();
    _indice = i;
    _s.t = 0;
    _s.id = id_de(i);
    _s.golpe_dado = false;
    _s.rayo_t = 0;
    // The voice must start before the duration is worked out, because the length of the clip
    // decides it.
    _largo_voz = _tocar_voz(_s.id);
    const Valor fila = h.en(static_cast<std::size_t>(i));
    _s.duracion = duracion_de(_largo_voz, TextoHistoria::largo(narracion(fila, idioma)));
    _s.fuego = con_fuego(_s.id);
    _sonidos_de(_s.id);
    // Sent last, when the index, duration and voice already belong to the new scene.
    escena.emitir(i);
}

void Bienvenida::_sonidos_de(const std::string& id) {
    if (!sonar) return;
    if (id == "h1b") sonar("nivel_evo0", 0.5, 0.9);
    if (id == "h2") sonar("magia", 0.7, 0.7);
    if (id == "h3") {
        sonar("grieta_rumor", 0.9, 1.0);
        sonar("trueno", 0.7, 1.0);
    }
    if (id == "h3c") sonar("fuego", 0.6, 0.55);
    if (id == "h3d") sonar("nivel_evo2", 0.5, 0.8);
    if (id == "h5") sonar("nivel_evo3", 0.55, 1.0);
}

// The previous clip is stopped first, even when the new scene has none, so no voice runs on into
// the next scene. The id and the language become part of a path ("voz/es/h1.ogg"), so both must
// pass nombre_llano. A negative length from the hook counts as no clip.
double Bienvenida::_tocar_voz(const std::string& id) {
    if (voz.detener) voz.detener();
    if (id.empty() || !nombre_llano(id) || !nombre_llano(idioma) || !voz.tocar) return 0;
    return std::max(0.0, voz.tocar("voz/" + idioma + "/" + id + ".ogg"));
}

// The second test keeps a repeated skip from setting a running fade back to 1. From 1 at 1.4 a
// second the fade takes about 0.7 s.
void Bienvenida::_terminar_historia() {
    if (_fase != "historia" || _fundido >= 0) return;
    if (voz.detener) voz.detener();
    _fundido = 1;
}

// All state is settled before the signal goes out, so a listener may call cartel() straight from
// it without having its phase or visibility undone here.
void Bienvenida::_fin_de_fundido() {
    _fase.clear();
    _s.en_historia = false;
    _fundido = -1;
    _s.fuego = false;
    poner_visible(false);
    if (voz.detener) voz.detener();
    _bajar_musica(false);
    historia_terminada.emitir();
}

// Skipping the story still fades it out; skipping the card counts as answering no. --sin-saltar
// does not block this call, only the box on screen.
void Bienvenida::saltar() {
    if (_fase == "historia") return _terminar_historia();
    if (_fase == "cartel") _cerrar_cartel(false);
}

// ------------------------------------------------------------------ the card

void Bienvenida::cartel() {
    _preparar();
    poner_visible(true);
    _fase = "cartel";
    _s.en_historia = false;
    _s.t = 0;
    _fundido = -1;
    _s.negro = 0;
    _s.fuego = false;
    _s.clase = clase;
    // Loaded at each showing and not at set-up, since clase can be changed in between.
    _retrato = imagen ? imagen("ui_bienvenida/clase_" + std::string(Elenco::clave_clase(clase)) + ".webp") : nullptr;
    if (sonar) sonar("nivel_evo0", 0.6, 1.0);
}

// The phase test makes a second answer to the same card do nothing. The phase is cleared before
// the signal, so listeners already see activa() as false.
void Bienvenida::_cerrar_cartel(bool ir) {
    if (_fase != "cartel") return;
    if (sonar) sonar("clic", 0.8, 1.0);
    _fase.clear();
    poner_visible(false);
    _bajar_musica(false);
    cartel_respuesta.emitir(ir);
}

// ------------------------------------------------------------------ each frame

void Bienvenida::paso(double dt) {
    if (_fase.empty()) return;
    _s.dt = dt;
    _s.t += dt;
    _s.T += dt;
    // Both fall in a straight line and stop at 0: from 1, the flash is gone in about 0.45 s and
    // the shake in about 0.63 s.
    _s.flash = std::max(0.0f, _s.flash - 2.2f * static_cast<float>(dt));
    _s.sacudida = std::max(0.0f, _s.sacudida - 1.6f * static_cast<float>(dt));
    const glm::vec2 tam = lienzo().tam();
    // A canvas without a size yet keeps the last good one, so the layout is not worked out from
    // zero.
    if (tam.x > 0 && tam.y > 0) _s.W = tam.x, _s.H = tam.y;
    _s.e = Estilo::escala_ui(1.25f * _s.H, 0.8f, 1.9f);
    const Quality* q = Quality::uno();
    _s.baja = q && q->nivel == 0;
    _s.nombre = nombre;
    _s.clase = clase;
    _s.nombre_clase = Grupos::nombre_clase(clase);
    // B is the share of the fade still left, 1 when none runs. It is set before the scene step,
    // which receives it in _s, and again after the fade has moved, so that drawing uses the new
    // value.
    _s.B = _fundido >= 0 ? clamp01(_fundido) : 1.0f;
    if (_fase == "historia") {
        _s.barras = std::min(1.0f, _s.barras + 1.5f * static_cast<float>(dt));
        if (_espera_hasta > 0 && reloj_ms && reloj_ms() >= _espera_hasta) {
            _espera_hasta = 0;
            _ir_a_escena(_primera);
        }
        // The opening scenes are asked first, and the final ones only when they answer false.
        // al_dibujar uses the same order.
        if (!EscenasInicio::paso(_s)) EscenasFinal::paso(_s);
        MediosHistoria::poner_fuego(_s);
        if (_fundido >= 0) {
            // While the fade runs the scene's end is not tested, so no new scene or voice can
            // start under it.
            _fundido -= 1.4 * dt;
            if (_fundido <= 0) return _fin_de_fundido();
        } else if (_s.t >= _s.duracion) {
            _ir_a_escena(_indice + 1);
        }
    } else if (_auto_ir && _s.t >= AUTO_IR) {
        MediosHistoria::mover_brasas(_s);
        return _cerrar_cartel(true);
    }
    _s.B = _fundido >= 0 ? clamp01(_fundido) : 1.0f;
    MediosHistoria::mover_brasas(_s);
    redibujar();
}

// Three cases: a playing clip sets the pace, a clip that has stopped shows the whole text, and
// without a clip the scene clock sets it.
int Bienvenida::escritos() const {
    const Valor h = _datos.lista("historia");
    if (_indice < 0 || !h.es_lista() || static_cast<std::size_t>(_indice) >= h.tam()) return 0;
    const int L = TextoHistoria::largo(narracion(h.en(static_cast<std::size_t>(_indice)), idioma));
    double p = 1;
    if (_largo_voz > 0) {
        // The text is complete at 88% of the clip, a little before the voice ends. With 50
        // characters and a 5 s clip, at 2.2 s the share is 2.2 / 4.4 = 0.5, so 25 characters show.
        // The lower bound keeps the divisor away from 0.
        if (voz.sonando && voz.sonando()) p = (voz.posicion ? voz.posicion() : 0) / std::max(0.5, 0.88 * _largo_voz);
    } else {
        p = _s.t / std::max(1.0, 0.6 * _s.duracion);
    }
    return static_cast<int>(std::lround(L * std::clamp(p, 0.0, 1.0)));
}

// ------------------------------------------------------------------ input

void Bienvenida::entrada_capa(motor::Evento& e) {
    if (_fase.empty() || !visible_en_arbol() || Estilo::eco(e)) return;
    const bool toque = e.tipo == motor::TipoEvento::TOQUE && e.pulsado;
    const bool clic = e.tipo == motor::TipoEvento::BOTON_RATON && e.pulsado && e.boton == 1;
    if (!toque && !clic) return;
    // Marked before _tocar decides, so a press that comes too early or hits nothing is still kept
    // from what lies beneath.
    e.marcar_manejado();
    _tocar({e.x, e.y});
}

void Bienvenida::_tocar(glm::vec2 p) {
    auto crecido = [](const motor::Rect& r, float d) {
        return motor::Rect{r.x - d, r.y - d, r.ancho + 2 * d, r.alto + 2 * d};
    };
    if (_fase == "historia") {
        // The width test matters: an undrawn box is all zeros, and grown by 10 it would become a
        // 20 by 20 target at the corner. The box needs no waiting time, unlike the press that
        // moves to the next scene.
        if (!_sin_saltar && _r_saltar.ancho > 0 && crecido(_r_saltar, 10).contiene(p)) {
            if (sonar) sonar("clic", 0.7, 1.0);
            return _terminar_historia();
        }
        if (_s.t > ANTES_DE_TOCAR && _fundido < 0 && _indice >= 0) _ir_a_escena(_indice + 1);
        return;
    }
    if (_fase != "cartel" || _s.t <= ANTES_DE_CARTEL) return;
    if (_r_ir.ancho > 0 && crecido(_r_ir, 8).contiene(p)) return _cerrar_cartel(true);
    if (_r_no.ancho > 0 && crecido(_r_no, 8).contiene(p)) _cerrar_cartel(false);
}

// ------------------------------------------------------------------ drawing

void Bienvenida::al_dibujar(motor::Lienzo& l) {
    if (_fase.empty()) return;
    const glm::vec2 tam = l.tam();
    if (tam.x > 0 && tam.y > 0) _s.W = tam.x, _s.H = tam.y;
    // The back: the black level and the scene, or the card's dimming.
    if (_fase == "historia") {
        // Black is scaled by the fade too, so the view beneath comes back as the story leaves.
        if (_s.negro > 0) l.rect({0, 0, _s.W, _s.H}, {0, 0, 0, _s.negro * _s.B});
        if (!EscenasInicio::dibujar(_s, l)) EscenasFinal::dibujar(_s, l);
    } else {
        CartelBienvenida::oscurecer(_s, l);
    }
    // The fire rectangle, never faded.
    // (The recording canvas of tests has no GL to build the shader with.)
    if (_s.fuego && _fase == "historia" && !l.grabando()) {
        // Built on the first frame that needs it and kept for the whole run. Without a program the
        // fire is left out and the rest is drawn as usual.
        static const auto programa = motor::Renderizador2D::sombreador("fuego_ui");
        if (programa) {
            motor::UniformesLienzo u;
            u.poner("fuerza", _s.fuerza).poner("ancho", _s.ancho_fuego);
            l.sombreador(_s.rect_fuego, programa, u);
        }
    }
    // The front.
    MediosHistoria::dibujar_brasas(_s, l);
    // The card returns here because the flash, bars, caption and skip control belong to the story.
    // _tocar tests the two boxes passed along.
    if (_fase == "cartel") return CartelBienvenida::dibujar(_s, l, _retrato, _r_ir, _r_no);
    if (_s.flash > 0) l.rect({0, 0, _s.W, _s.H}, {1.0f, 0.92f, 0.75f, 0.85f * _s.flash});
    const float barra = 0.11f * _s.H * _s.barras * _s.B;
    if (barra > 0) {
        l.rect({0, 0, _s.W, barra}, {0, 0, 0, 1});
        l.rect({0, _s.H - barra, _s.W, barra}, {0, 0, 0, 1});
    }
    _leyenda(l);
    _saltar_control(l);
}

void Bienvenida::_leyenda(motor::Lienzo& l) {
    const Valor h = _datos.lista("historia");
    if (_indice < 0 || !h.es_lista() || static_cast<std::size_t>(_indice) >= h.tam() || !_s.cuerpo) return;
    const Valor fila = h.en(static_cast<std::size_t>(_indice));
    const float e = _s.e;
    // Fades in over 0.6 s and out over the last 0.5 s. In a 6 s scene the opacity is 0.5 at 0.3 s
    // and again at 5.75 s, before the layer's own fade is applied.
    const float a = clamp01(_s.t / 0.6) * clamp01((_s.duracion - _s.t) / 0.5) * _s.B;
    if (a <= 0) return;
    motor::EstiloTexto et;
    et.alineacion = motor::Alineacion::CENTRO;
    if (_s.id == "h5") {
        EscenasFinal::titulo_final(_s, l, a);
    } else {
        // Unlike the narration, a title has no "es" fall-back: without one in the language none is
        // drawn.
        const Valor titulos = fila.dic("titulo");
        const std::string titulo = titulos.es_dic() ? titulos.texto(idioma) : std::string();
        if (!titulo.empty() && _s.ligera) {
            et.color = {1.0f, 0.82f, 0.45f, a};
            l.texto(*_s.ligera, static_cast<int>(20 * e), {0.5f * _s.W, 0.11f * _s.H + 34 * e},
                    TextoHistoria::espaciado(titulo), et);
        }
    }
    const std::string texto = TextoHistoria::primeros(narracion(fila, idioma), escritos());
    const int tam = static_cast<int>(23 * e);
    const auto lineas = TextoHistoria::cortar(texto, *_s.cuerpo, tam, 0.78f * _s.W);
    const float barra = 0.11f * _s.H * _s.barras * _s.B;
    // The last line keeps its place 18 scaled units above the lower bar, and earlier lines stack
    // upwards, so the block rises when typing opens a new line. The size test avoids taking 1 from
    // an unsigned 0.
    float y = _s.H - barra - 18 * e -
              static_cast<float>(lineas.size() > 0 ? lineas.size() - 1 : 0) * 1.35f * static_cast<float>(tam);
    et.color = {1.0f, 0.97f, 0.9f, a};
    for (const std::string& linea : lineas) {
        l.texto(*_s.cuerpo, tam, {0.5f * _s.W, y}, linea, et);
        y += 1.35f * static_cast<float>(tam);
    }
}

void Bienvenida::_saltar_control(motor::Lienzo& l) {
    // Cleared first, so when the control is not drawn its zero width makes _tocar ignore it.
    _r_saltar = {};
    if (_sin_saltar || !_s.cuerpo) return;
    const float e = _s.e, B = _s.B;
    const std::string etiqueta = txt("saltar") + "  ›";
    const int ts = static_cast<int>(15 * e);
    const float w = motor::medir_texto(*_s.cuerpo, etiqueta, ts) + 28 * e, h = 36 * e;
    _r_saltar = {_s.W - w - 16 * e, 14 * e, w, h};
    l.rect(_r_saltar, {1, 1, 1, 0.1f * B});
    l.rect_borde(_r_saltar, {1, 1, 1, 0.35f * B}, 1.5f * e);
    motor::EstiloTexto et;
    et.alineacion = motor::Alineacion::CENTRO;
    et.color = {1, 1, 1, 0.9f * B};
    // The text is placed by its baseline, so it goes 0.36 of the text size below the middle to
    // look centred.
    l.texto(*_s.cuerpo, ts, {_r_saltar.x + w / 2, _r_saltar.y + h / 2 + 0.36f * static_cast<float>(ts)}, etiqueta, et);
}

}  // namespace velmora
