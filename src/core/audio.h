// Audio: the game's short sounds and its music.
//
// Sounds are asked for by name from anywhere ("golpe", "clic", ...): eight
// players are used in turn, the same name is not started again within
// REPOSO seconds, and each file is loaded on first use and kept for the run
// (sonidos/<name>.wav, else sonidos/<name>.ogg). Music follows the map's
// theme and whether the hero is in town, fades between tracks in CRUCE
// seconds, and is dimmed while voice lines play. Volumes come from the
// settings. The service keeps running while the game is paused.
//
// The music switch of the settings screen lives in audio/musica_activa, apart
// from the volume (audio/musica, a real written by every save of the
// settings); a boolean audio/musica of an older settings file is taken as the
// switch.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/acceso_ajustes.h"
#include "core/lector_recursos.h"
#include "motor/sonido/clip.h"
#include "motor/sonido/flujo.h"
#include "motor/sonido/emisor_sonido.h"
#include "motor/base/nodo.h"

namespace velmora {

class Audio : public motor::Nodo {
public:
    static constexpr int CANALES = 8;
    static constexpr double REPOSO = 0.05;  // s between two starts of one sound
    static constexpr double CRUCE = 1.6;    // s of a full fade
    static constexpr double ATENUADO = 0.28;  // music level while voice lines play
    static constexpr const char* TEMA_CIUDAD = "ciudad";
    static constexpr const char* TEMA_AFUERA = "afuera";
    // The switch key of the music, apart from its volume.
    static constexpr const char* CLAVE_SWITCH = "musica_activa";
    // The sounds loaded in advance, in this order.
    static constexpr std::array<const char*, 15> PRECARGA = {
        "golpe", "golpe_critico", "recibir", "magia", "fuego", "hielo", "rayo", "juntar",
        "nivel", "morir", "clic", "paso", "equipar", "abrir", "cerrar"};
    // The other sounds the game asks for by name (loaded on first use).
    static constexpr std::array<const char*, 9> OTROS_SONIDOS = {
        "trueno", "puerta", "joya", "grieta_rumor", "aleteo", "nivel_evo0", "nivel_evo1", "nivel_evo2", "nivel_evo3"};
    // The sound of a visual effect kind (POR_EFECTO); kinds not listed play "magia".
    struct EfectoSonido {
        std::string_view fx;
        const char* sonido;
    };
    static constexpr std::array<EfectoSonido, 20> POR_EFECTO = {{
        {"fire", "fuego"},   {"meteor", "fuego"}, {"charge", "fuego"}, {"ice", "hielo"},   {"storm", "hielo"},
        {"rain", "hielo"},   {"thunder", "rayo"}, {"bolt", "rayo"},    {"nova", "rayo"},   {"holy", "magia"},
        {"buff", "magia"},   {"spirit", "magia"}, {"venom", "magia"},  {"curse", "magia"}, {"slash", "golpe"},
        {"whirl", "golpe"},  {"punch", "golpe"},  {"arrows", "golpe"}, {"shot", "golpe"},  {"quake", "recibir"},
    }};
    // The track of a climate (MUSICA); climates not listed play "campo".
    struct ClimaPista {
        std::string_view clima;
        const char* pista;
    };
    static constexpr std::array<ClimaPista, 11> MUSICA = {{
        {"meadow", "campo"},   {"sea", "campo"},       {"sky", "campo"},       {"desert", "campo"},
        {"snow", "nieve"},     {"frozen", "nieve"},    {"dungeon", "mazmorra"}, {"tower", "mazmorra"},
        {"void", "mazmorra"},  {"volcano", "pelea"},   {"portada", "portada"},
    }};

    // Reads its settings and resources through these; both must outlive it.
    explicit Audio(AccesoAjustes& ajustes = AccesoAjustes::del_juego(),
                   LectorRecursos lector = LectorRecursos::del_juego());
    ~Audio() override;
    // The instance registered in the running tree, or nullptr.
    static Audio* uno();

    // ---- sounds
    void sonar(const std::string& nombre, double volumen = 1.0, double tono = 1.0);
    void sonar_variado(const std::string& nombre, double volumen = 1.0, double rango = 0.12);
    void sonar_efecto(const std::string& fx, double volumen = 1.0);
    void precalentar();
    // The sound of a visual effect kind ("magia" for kinds without one).
    static const char* sonido_de_efecto(std::string_view fx);

    // ---- music
    void musica(const std::string& clima);
    void en_ciudad(bool si);
    void bajar_musica(bool si);
    void refrescar_musica();
    bool musica_prendida() const;
    // The settings screen's switch: stored apart from the volume, then applied.
    void poner_musica_prendida(bool si);
    double volumen_voz() const;
    // The track of a climate in the table ("campo" for climates without one).
    static const char* pista_de_clima(std::string_view clima);

    // ---- voice lines: a player loaded with a clip, at the voice volume
    // (nullptr and the missing-file warning when the clip cannot be had).
    std::unique_ptr<motor::EmisorSonido> voz(const std::string& ruta);
    // A clip by resource path, loaded once and kept; nullptr when missing.
    std::shared_ptr<motor::Clip> clip(const std::string& ruta);

    // ---- state, for the settings screen, tools and tests
    const std::string& pista_actual() const { return _pista; }
    const std::string& pista_pedida() const { return _pedida; }
    const std::string& clima() const { return _clima; }
    bool hay_reproductor_musica() const { return _musica != nullptr; }
    bool musica_sonando() const { return _musica && _musica->reproduciendo(); }
    double nivel_musica() const { return _musica ? _musica->volumen() : 0.0; }
    double objetivo_musica() const { return _objetivo; }
    bool cruzando() const { return _cruce; }
    double nivel_de_musica() const;  // the level music should have now
    // Name of the sound last set on player i ("" when none), and the next player in turn.
    const std::string& en_canal(int i) const { return _nombres_canal[static_cast<std::size_t>(i) % CANALES]; }
    const motor::EmisorSonido& canal(int i) const { return *_canales[static_cast<std::size_t>(i) % CANALES]; }
    int siguiente_canal() const { return _turno; }
    int sonidos_iniciados() const { return _iniciados; }

    // The clock of the repeat guard (seconds, monotonic); tests set their own.
    void poner_reloj(std::function<double()> reloj) { _reloj = std::move(reloj); }
    // The random pitch of sonar_variado: a number in [0, 1).
    void poner_azar(std::function<double()> azar) { _azar = std::move(azar); }

    // Every frame: fades and the music stream (procesar calls it).
    void avanzar(double delta);

protected:
    // The frame's real time when a loop runs: fades go on while the game is paused or slowed.
    void procesar(double delta) override;

private:
    std::shared_ptr<motor::Clip> _sonido(const std::string& nombre);
    void _falta(const std::string& ruta);
    std::string _elegir_pista() const;
    void _pedir_pista(const std::string& pista);
    void _empezar_pedida();

    AccesoAjustes& _ajustes;
    LectorRecursos _lector;
    std::array<std::unique_ptr<motor::EmisorSonido>, CANALES> _canales;
    std::array<std::string, CANALES> _nombres_canal;
    int _turno = 0;
    int _iniciados = 0;
    std::unordered_map<std::string, std::shared_ptr<motor::Clip>> _sonidos;  // nullptr: missing
    std::unordered_map<std::string, std::shared_ptr<motor::Clip>> _clips;
    std::unordered_map<std::string, motor::Flujo::Datos> _pistas;  // bytes of tracks played
    std::unordered_map<std::string, double> _ultima_vez;
    std::set<std::string> _avisados;
    std::function<double()> _reloj;
    std::function<double()> _azar;

    std::unique_ptr<motor::Flujo> _musica;
    std::string _pista;
    std::string _pedida;
    std::string _clima;
    bool _ciudad = false;
    double _objetivo = 0.0;
    bool _cruce = false;
    double _atenuado = 1.0;
};

}  // namespace velmora
