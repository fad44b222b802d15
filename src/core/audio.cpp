/*
 * Plays short sounds on a rotating set of players and music on a single stream that fades between
 * tracks. A sound request goes from name to clip through two caches, then to the next player in
 * turn. A music request only records the wanted track in _pedida and the wanted level in _objetivo
 * when another one is playing; avanzar() then moves the volume frame by frame and starts the new
 * track once the old one is quiet. Changes of volume, switch or dimming reach the music through
 * _objetivo, so refrescar_musica() has to follow a change of the music settings.
 */
#include "core/audio.h"

#include <algorithm>
#include <cmath>

#include "motor/base/arbol.h"
#include "motor/base/azar.h"
#include "motor/plataforma/bucle.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"

namespace velmora {
namespace {

// NaN differs from itself, and std::clamp would hand it back unchanged, so it is turned into the
// lower bound first.
double limitar(double v, double lo, double hi) {
    if (!(v == v)) return lo;  // NaN
    return std::clamp(v, lo, hi);
}

bool es_afuera(std::string_view clima) {
    return clima == "meadow" || clima == "sea" || clima == "sky" || clima == "desert";
}

}  // namespace

Audio::Audio(AccesoAjustes& ajustes, LectorRecursos lector)
    : motor::Nodo("Audio"), _ajustes(ajustes), _lector(std::move(lector)) {
    poner_proceso(true);
    poner_modo_pausa(motor::ModoPausa::SIEMPRE);  // music and sounds go on while the game is paused
    // All players are made here, so sonar() and canal() can dereference them without a check.
    for (auto& c : _canales) c = std::make_unique<motor::EmisorSonido>();
    _reloj = [] { return static_cast<double>(motor::Reloj::us()) / 1.0e6; };
    _azar = [] { return motor::Azar::global().real01(); };

    // An older settings file kept the music switch as a boolean in audio/musica,
    // where every save now writes the volume: move it to its own key first.
    if (_ajustes.leer("audio", CLAVE_SWITCH).es_nulo()) {
        motor::Valor viejo = _ajustes.leer("audio", "musica");
        // Only a boolean is moved; a number under this key is the volume and stays there.
        if (viejo.es_logico()) _ajustes.escribir("audio", CLAVE_SWITCH, viejo.a_logico(true));
    }
}

Audio::~Audio() = default;

Audio* Audio::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Audio>("Audio") : nullptr;
}

// ------------------------------------------------------------------ sounds

const char* Audio::sonido_de_efecto(std::string_view fx) {
    for (const auto& p : POR_EFECTO)
        if (p.fx == fx) return p.sonido;
    return "magia";
}

// insert() reports true only the first time, so a path is logged once however often it is asked
// for. Read failures share the same set.
void Audio::_falta(const std::string& ruta) {
    if (_avisados.insert(ruta).second) motor::avisar("[audio] falta " + ruta);
}

std::shared_ptr<motor::Clip> Audio::clip(const std::string& ruta) {
    auto it = _clips.find(ruta);
    if (it != _clips.end()) return it->second;
    std::shared_ptr<motor::Clip> c;
    std::optional<LectorRecursos::Bytes> bytes;
    // Calling an empty std::function throws, hence the tests of both callables before their use.
    if (_lector.existe && _lector.existe(ruta) && _lector.leer) bytes = _lector.leer(ruta);
    if (!bytes) {
        _falta(ruta);
    } else {
        std::string motivo;
        c = motor::Clip::desde_bytes(*bytes, &motivo);
        if (!c && _avisados.insert(ruta).second) motor::avisar("[audio] no se pudo leer " + ruta + ": " + motivo);
    }
    _clips[ruta] = c;  // a missing or bad file stays silent for the run
    return c;
}

std::shared_ptr<motor::Clip> Audio::_sonido(const std::string& nombre) {
    auto it = _sonidos.find(nombre);
    if (it != _sonidos.end()) return it->second;
    std::string ruta = "sonidos/" + nombre + ".wav";
    // The .ogg path is taken without a check, so when neither file exists the warning names the
    // .ogg.
    if (!_lector.existe || !_lector.existe(ruta)) ruta = "sonidos/" + nombre + ".ogg";
    std::shared_ptr<motor::Clip> c = clip(ruta);
    _sonidos[nombre] = c;
    return c;
}

void Audio::sonar(const std::string& nombre, double volumen, double tono) {
    double general = _ajustes.sonido();
    // Written as a negation so that a NaN volume also ends here.
    if (!(general > 0.001)) return;
    double ahora = _reloj();
    auto it = _ultima_vez.find(nombre);
    // A refused request does not renew the time: after a start at 0.00 s, one at 0.03 is dropped
    // and one at 0.06 plays.
    if (it != _ultima_vez.end() && ahora - it->second < REPOSO) return;
    _ultima_vez[nombre] = ahora;
    std::shared_ptr<motor::Clip> c = _sonido(nombre);
    if (!c) return;
    std::size_t i = static_cast<std::size_t>(_turno);
    // The turn moves on only once a clip is in hand. After player 7 comes player 0, which is
    // reused even if its sound has not ended.
    _turno = (_turno + 1) % CANALES;
    motor::EmisorSonido& f = *_canales[i];
    _nombres_canal[i] = nombre;
    f.poner_clip(std::move(c));
    f.poner_tono(limitar(tono, 0.5, 2.0));
    f.poner_volumen(limitar(volumen * general, 0.001, 1.0));
    f.reproducir();
    ++_iniciados;
}

void Audio::sonar_variado(const std::string& nombre, double volumen, double rango) {
    // The pitch is spread evenly around 1: with rango 0.12, a draw of 0 gives 0.88 and a draw of
    // 0.5 gives 1.0.
    sonar(nombre, volumen, 1.0 - rango + 2.0 * rango * _azar());
}

void Audio::sonar_efecto(const std::string& fx, double volumen) { sonar_variado(sonido_de_efecto(fx), volumen); }

void Audio::precalentar() {
    for (const char* n : PRECARGA) _sonido(n);
}

// The caller owns the player. Its volume is set once here, so a later change of the settings has
// to be applied by the caller through volumen_voz().
std::unique_ptr<motor::EmisorSonido> Audio::voz(const std::string& ruta) {
    std::shared_ptr<motor::Clip> c = clip(ruta);
    if (!c) return nullptr;
    auto f = std::make_unique<motor::EmisorSonido>();
    f->poner_clip(std::move(c));
    f->poner_volumen(volumen_voz());
    return f;
}

double Audio::volumen_voz() const {
    // The two levels multiply: general 0.8 with voice 0.5 gives 0.4. A missing voice setting
    // counts as 1.
    return limitar(_ajustes.sonido(), 0.0, 1.0) * limitar(_ajustes.leer("audio", "voz", 1.0).a_real(1.0), 0.0, 1.0);
}

// ------------------------------------------------------------------ music

const char* Audio::pista_de_clima(std::string_view clima) {
    for (const auto& p : MUSICA)
        if (p.clima == clima) return p.pista;
    return "campo";
}

// The switch's own key wins; the older meanings of audio/musica are consulted only when it is
// absent, and with neither the music is on.
bool Audio::musica_prendida() const {
    motor::Valor s = _ajustes.leer("audio", CLAVE_SWITCH);
    if (!s.es_nulo()) return s.a_logico(true);
    motor::Valor v = _ajustes.leer("audio", "musica");
    if (v.es_logico()) return v.a_logico(true);
    if (v.es_numero()) return v.a_real() != 0.0;  // a stored volume of 0 counts as off
    return true;
}

void Audio::poner_musica_prendida(bool si) {
    _ajustes.escribir("audio", CLAVE_SWITCH, si);
    refrescar_musica();
}

double Audio::nivel_de_musica() const {
    return musica_prendida() ? limitar(_ajustes.musica(), 0.0, 1.0) * _atenuado : 0.0;
}

// Town beats outdoors, and a theme is used only if its file exists. The "portada" climate skips
// both. Outside town, "sea" gives "afuera" when that file is present, while "volcano" goes to the
// table and gives "pelea".
std::string Audio::_elegir_pista() const {
    if (_clima != "portada" && _lector.existe) {
        if (_ciudad && _lector.existe(std::string("musica/") + TEMA_CIUDAD + ".ogg")) return TEMA_CIUDAD;
        if (es_afuera(_clima) && _lector.existe(std::string("musica/") + TEMA_AFUERA + ".ogg")) return TEMA_AFUERA;
    }
    return pista_de_clima(_clima);
}

void Audio::musica(const std::string& clima) {
    _clima = clima;
    _pedir_pista(_elegir_pista());
}

void Audio::en_ciudad(bool si) {
    if (si == _ciudad) return;
    _ciudad = si;
    // Before the first musica() call there is no climate to choose by, so only the flag is kept.
    if (!_clima.empty()) _pedir_pista(_elegir_pista());
}

void Audio::_pedir_pista(const std::string& pista) {
    if (_musica && pista == _pista && _musica->reproduciendo()) {
        // Asked again for the track that plays: a fade toward another one is called off.
        if (_cruce) {
            _cruce = false;
            _pedida = pista;
            _objetivo = nivel_de_musica();
        }
        return;
    }
    // During a fade-out a further request just replaces this name, so the last track asked for is
    // the one that starts.
    _pedida = pista;
    if (!_musica) {
        _musica = std::make_unique<motor::Flujo>();
        _empezar_pedida();
        return;
    }
    if (_musica->reproduciendo()) {
        _objetivo = 0.0;
        _cruce = true;  // the new track starts when this one has faded out
        return;
    }
    _empezar_pedida();
}

void Audio::_empezar_pedida() {
    // Set before loading, so pista_actual() names the track even when its file turns out to be
    // missing or unreadable.
    _pista = _pedida;
    _cruce = false;
    _musica->detener();
    std::string ruta = "musica/" + _pista + ".ogg";
    motor::Flujo::Datos datos;
    auto it = _pistas.find(_pista);
    if (it != _pistas.end()) {
        datos = it->second;
    } else if (_lector.existe && _lector.existe(ruta) && _lector.leer) {
        if (auto b = _lector.leer(ruta)) datos = std::make_shared<const LectorRecursos::Bytes>(std::move(*b));
    }
    if (!datos) {
        _falta(ruta);
        return;
    }
    std::string motivo;
    if (!_musica->cargar(datos, &motivo)) {
        if (_avisados.insert(ruta).second) motor::avisar("[audio] no se pudo leer " + ruta + ": " + motivo);
        return;
    }
    // Bytes are kept only after the stream has accepted them; a later return to this track then
    // needs no reading.
    _pistas[_pista] = datos;
    _musica->poner_bucle(true);
    // Starts almost silent so that avanzar() fades it in toward _objetivo.
    _musica->poner_volumen(0.0001);
    _objetivo = nivel_de_musica();
    // With the music off the track is loaded but not started; refrescar_musica() starts it from
    // the beginning once the level rises.
    if (_objetivo > 0.0) _musica->reproducir();
}

void Audio::bajar_musica(bool si) {
    _atenuado = si ? ATENUADO : 1.0;
    // In a cross-fade the target must stay 0, or the old track would rise again and the pending
    // one would not start. The new track picks up the dimming when it begins.
    if (!_cruce) _objetivo = nivel_de_musica();
}

void Audio::refrescar_musica() {
    if (!_cruce) _objetivo = nivel_de_musica();
    if (_musica && _objetivo > 0.0 && !_musica->reproduciendo() && !_pedida.empty()) _empezar_pedida();
}

void Audio::procesar(double delta) {
    motor::Bucle* b = motor::Bucle::actual();
    avanzar(b ? b->tiempos().delta : delta);
}

void Audio::avanzar(double delta) {
    if (!_musica) return;
    _musica->actualizar();
    double nivel = _musica->volumen();
    // Within 0.01 counts as arrived. The volume is never set below 0.0001, so waiting for an exact
    // 0 would not end.
    if (std::fabs(nivel - _objetivo) <= 0.01) {
        // Silence has two meanings: with a cross-fade pending the next track starts, otherwise the
        // music was turned down to nothing and the stream stops.
        if (_cruce && _objetivo <= 0.001)
            _empezar_pedida();
        else if (_objetivo <= 0.001 && _musica->reproduciendo())
            _musica->detener();
        return;
    }
    // A full 0 to 1 fade takes CRUCE seconds: a 0.016 s frame moves the level by 0.01, and fading
    // out from 0.5 takes 0.8 s. The min and max below stop it from overshooting.
    double paso = std::max(delta, 0.0) / CRUCE;
    nivel = nivel < _objetivo ? std::min(nivel + paso, _objetivo) : std::max(nivel - paso, _objetivo);
    _musica->poner_volumen(std::max(nivel, 0.0001));
}

}  // namespace velmora
