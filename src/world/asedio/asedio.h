// Asedio: one siege run, the defence of the keep on a map whose id begins
// "asedio_". The server gives the plan (rules, monster types, the next wave,
// the upgrades, the keep's life) and pays each won wave; between those the
// client plays the fight itself at a fixed step of PASO: monsters walk from
// the map's edges to the keep over the distance field (CampoAsedio), go for
// the player and the heroes on their way, break barricades and strike the
// keep; up to four heroes, eight turrets and four gate defences fight back,
// and the player's strikes, powers and potions come here from the combat
// controller (AsedioCombate) instead of going to the server.
//
// The world scene's siege part makes the node, sets `mundo`, `terreno`,
// `entidades` (or a `figuras` sink of its own) and `efectos`, calls armar()
// and hands the plan to poner_plan(). The run then posts "ola" and "fin" of
// api/asedio.php itself; answers and the retry timer are bound to the node,
// so none arrives after it is freed. A pay refused for good leaves the run
// in "cobrando" after its notice; the player leaves it through the leave-event
// question. One seeded random source per run.
//
// The phases: "cargando" (no plan yet, nothing simulated), "pausa",
// "pelea", "cobrando" (a won wave is being paid), "fin". The records and the
// state the HUD reads are plain members (EstadoAsedio); the work is split in
// files by concern: the run (asedio.cpp), the step and the monsters
// (asedio_paso.cpp), the player (asedio_jugador.cpp), the heroes
// (asedio_heroes.cpp), the defences (asedio_defensas.cpp) and the models
// (asedio_modelos.cpp). Main thread only.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "motor/escena3d/nodo3d.h"
#include "world/actores/combate_escena.h"
#include "world/asedio/campo.h"
#include "world/asedio/escena_asedio.h"
#include "world/asedio/registros.h"

namespace motor {
class InstanciaMalla;
class MallaInstanciada;
class Material;
class Nodo3D;
}  // namespace motor

namespace velmora {

class Efectos;
class Entidades;
class Terreno;

struct HeroeAsedio {
    std::int64_t id = 0;
    int slot = 0;
    std::string k;
    int lv = 1, r = 0;
    double x = 0, z = 0, hp = 1, max = 1, dmg = 1, atk = 1, rng = 1.4, area = 0, cura = 0;
    double t_atk = 0, poder_t = 0, caido = 0;
    std::int64_t blanco = 0;
    long long n_golpe = 0;
    int etapa = 0;
    int clase = 1;
};

struct HeroStatus {
    std::string k;
    double hp = 0, caido = 0;
};

struct TorreAsedio {
    std::size_t lugar = 0;  // its spot, 0..7
    std::string k;
    int lv = 1;
    glm::vec3 pos{0.0f};
    double dmg = 0, atk = 1, rng = 7, area = 0, lento = 0, cura = 0, t_atk = 0;
    motor::Nodo3D* nodo = nullptr;
};

struct PuertaAsedio {
    int i = 0;
    std::string k, lado;
    int lv = 1;
    std::vector<glm::ivec2> cas;
    glm::vec3 pos{0.0f};
    double max = 0, hp = 0, dps = 0, lento = 0, t = 0;
    motor::Nodo3D* nodo = nullptr;
};

// The run's state: what the HUD and the panel read, and the fight's tables.
struct EstadoAsedio {
    std::string fase = "cargando";
    double pausa = 0;
    bool detenido = false;
    motor::Valor reglas_v = motor::Valor::nuevo_dic(), mejoras_v = motor::Valor::nuevo_dic();
    SiegeRules reglas;
    std::vector<SiegeMonsterType> tipos;
    WavePlan siguiente;
    SiegeUpgrades mejoras;
    bool con_mejoras = false;  // an upgrades record was applied
    int ola = 0, escudos = 0, record = 0, escudos_run = 0, exp_run = 0, zen_run = 0;
    double torre_hp = 1000, torre_max = 1000;
    // the player
    double pj_hp = 1, pj_max = 1, pj_mp = 1, pj_mpmax = 1, pj_caido = 0;
    // the fight
    std::vector<SiegeMonster> vivos;  // in spawn order
    std::vector<int> cola;            // the rest of the wave's spawn queue
    double t_salida = 0;
    int salida_n = 0;
    std::int64_t proximo_id = CampoAsedio::ID_MOB;
    std::array<std::optional<HeroeAsedio>, 4> heroes;
    std::vector<TorreAsedio> torres;
    std::vector<PuertaAsedio> puertas;
};

class Asedio;

// The look record of a hero kind at a stage (empty for an unknown kind).
motor::Valor look_heroe(const std::string& k, int etapa);

// The run's hook on the snapshots' own record (pisar_yo of Ses); it knows its run
// so that a leaving run only takes back a hook that is still its own.
struct GanchoYo {
    std::shared_ptr<Asedio*> dueno;
    void operator()(motor::Valor& me) const;
};

class Asedio : public motor::Nodo3D, public AsedioCombate {
public:
    static constexpr double PASO = 0.1;
    static constexpr int MAX_PASOS = 4;

    // Developer switches of the mode.
    struct Opciones {
        bool ya = false;       // --asedio-ya: every pause lasts 1.5 s
        bool norte = false;    // --asedio-norte: every monster comes from the north
        bool rastro = false;   // --rastro-asedio: "[asedio] " lines
        int foto_festejo = 0;  // --foto-festejo[=n]: the screenshot after wave n (0: none)
    };

    Asedio();
    ~Asedio() override;

    // ---- set before it enters the scene
    EscenaAsedio* mundo = nullptr;
    Terreno* terreno = nullptr;
    Entidades* entidades = nullptr;
    Efectos* efectos = nullptr;
    FigurasAsedio* figuras = nullptr;  // null: a sink over `entidades`
    Opciones op;
    // The cap of live monsters' source (`max_figuras` of Quality by default).
    std::function<int()> max_figuras;
    // The player's record (`yo` of Ses by default).
    std::function<motor::Valor()> yo;
    // Tests give the run its seed.
    void sembrar(std::uint32_t semilla) { _azar.seed(semilla); }

    EstadoAsedio s;

    // ---- the run
    void armar(const motor::Valor& mapa);
    void poner_plan(const motor::Valor& d);
    void poner_mejoras(const motor::Valor& m);
    void ya();
    void terminar(const std::string& motivo);
    bool activo() const;
    int vivos() const;
    std::vector<HeroStatus> heroes_estado() const;
    const CampoAsedio& campo() const { return _campo; }
    // The frame's work (the node's own process calls it).
    void cuadro(double dt);
    double reloj() const { return _t; }

    motor::Senal<> cambio;
    motor::Senal<const motor::Valor&> premio_ola;
    motor::Senal<const motor::Valor&> termino;

    // ---- the player's fight (AsedioCombate)
    void golpe_jugador(std::int64_t monstruo, std::string_view poder, std::string_view efecto, double llega) override;
    void poder_jugador(std::string_view poder, const SkillInfo& p, std::int64_t contra, std::string_view efecto,
                       double llega) override;
    void golpe_area(glm::vec3 centro, double radio, double mult, std::string_view efecto) override;
    void pocion(std::string_view que, double cuanto) override;

    // ---- the fight, for the parts and the tests
    void paso(double dt);
    void despues(double segundos, std::function<void()> accion);
    std::vector<SiegeMonster*> monstruos_cerca(glm::vec2 punto, double radio);
    SiegeMonster* monstruo(std::int64_t id);
    void danar(SiegeMonster& m, double cuanto, std::string_view fuente, bool critico, bool numero = true);
    void golpe_torre(double cuanto, glm::vec2 desde);
    void golpe_unidad(std::int64_t unidad, double cuanto, std::int64_t atacante);
    double golpe_medio() const;
    // The player's hit roll: amount and whether it is critical.
    std::pair<double, bool> tirada(double mult);
    void avisar_vida();
    void pisar_yo(motor::Valor& me) const;
    // The player's point (the hero figure's, the origin without one).
    glm::vec3 pos_jugador() const;
    bool unidad_viva(std::int64_t u) const;
    std::optional<glm::vec2> punto_unidad(std::int64_t u) const;
    // Gate defences: the standing barricade on a tile, a blow on it.
    PuertaAsedio* puerta_en(glm::ivec2 c);
    void golpe_a_puerta(PuertaAsedio& p, double cuanto);
    void ver_puerta(PuertaAsedio& p);

    // A wave's pay answer (or a refusal counted as paid): the next pause.
    void cobrado(int n, const motor::Valor& d);

    // Log line with --rastro-asedio.
    void rastro(const std::string& linea) const;

    // Models: the keep's see-through and heart, for the tests. The keep is
    // one instance of the town tower's mesh on the town's own material (the
    // realistic set's keep on its model's): its see-through is that
    // instance's alpha, drawn as the town's stipple, so no material shared
    // with the town's towers changes.
    double transparencia() const { return _transp; }
    motor::MallaInstanciada* torre_homenaje() const { return _torre_homenaje; }
    double corazon_golpe() const { return _corazon_golpe; }
    motor::Nodo3D* grupo_castillo() const { return _castillo; }
    motor::Nodo3D* grupo_defensas() const { return _defensas; }

protected:
    void al_entrar_arbol() override;
    void al_salir_arbol() override;
    void procesar(double delta) override;

private:
    // run
    void _empezar_pausa(double segundos);
    void _empezar_ola();
    void _salir_monstruo();
    void _ola_ganada();
    void _cobrar(int n, int intento);
    void _festejo(const motor::Valor& premio);
    void _torre_cae();
    void _calentar();
    void _guardar_calentada();
    void _calentar_heroes();
    void _notificar(const std::string& texto, const std::string& tipo) const;
    void _sonar(const std::string& nombre, double volumen) const;
    void _timer(double segundos, std::function<void()> f);
    // step
    void _pendientes_paso();
    void _monstruos_paso(double dt);
    bool _monstruo_paso(SiegeMonster& m, double dt);
    std::int64_t _elegir_unidad(SiegeMonster& m);
    void _andar(SiegeMonster& m, glm::vec2 meta, double vel, double dt);
    void _muere(std::int64_t id);
    // player
    motor::Valor _stats() const;
    void _vida_paso(double dt);
    void _jugador_cae();
    // heroes
    void _armar_heroes();
    void _heroes_paso(double dt);
    void _heroe_paso(HeroeAsedio& h, double dt);
    SiegeMonster* _blanco_heroe(HeroeAsedio& h);
    void _heroe_ataca(HeroeAsedio& h, SiegeMonster& b);
    bool _curar_alguien(HeroeAsedio& h);
    bool _poder_heroe(HeroeAsedio& h);
    void _heroe_anda(HeroeAsedio& h, glm::vec2 meta, double v, double cerca, double dt);
    void _heroe_cae(HeroeAsedio& h);
    HeroeAsedio* _heroe(std::int64_t id);
    // defences
    double _estandarte() const;
    void _poner_muro();
    void _armar_defensas();
    void _torres_paso(double dt);
    void _torre_dispara(TorreAsedio& t, SiegeMonster& b);
    void _curar_sagrada(const TorreAsedio& t);
    void _puertas_paso(double dt);
    void _campana(double dt);
    void _puertas_enteras();
    // models
    void _armar_castillo();
    void _animar_castillo(double dt);
    void _tapa_heroe(double dt);
    void _modelo_torre(TorreAsedio& t);
    void _modelo_puerta(PuertaAsedio& p);
    void _materiales();

    double _u(double a, double b) { return std::uniform_real_distribution<double>(a, b)(_azar); }
    FigurasAsedio* _fig();

    CampoAsedio _campo;
    std::mt19937 _azar{std::random_device{}()};
    std::unique_ptr<FigurasEntidades> _fig_propia;
    double _t = 0, _acum = 0, _aviso_torre_t = -99, _pj_golpe_t = 0;
    std::vector<std::pair<double, std::function<void()>>> _pendientes;
    // What the warm-up still has to show: a monster type's model `n` times,
    // or a hero look (`look` set) once on its body's model. Hero looks wait
    // for a pause: dressing one costs a fight frame what it saves.
    struct Calentar {
        std::string modelo;
        int n = 1;
        motor::Valor look;
        std::string clave() const { return modelo + "|" + look.a_json(); }
    };
    std::vector<Calentar> _calentar_lista;
    // Hero looks (body and look record) already warmed or queued this run.
    std::set<std::string> _looks_calentados;
    // The warm-up's figure shown this frame (tiny, at the player), parked the
    // next; one shown when the run leaves goes with it.
    motor::Ref<motor::Nodo> _calentada;
    std::string _calentada_clave;
    bool _calentada_vestida = false;
    std::shared_ptr<Asedio*> _gancho_dueno;
    bool _terminado = false;
    // models
    motor::Nodo3D* _castillo = nullptr;
    motor::Nodo3D* _defensas = nullptr;
    motor::Nodo3D* _corazon = nullptr;
    motor::Nodo3D* _bandera = nullptr;
    motor::Nodo3D* _aura = nullptr;
    motor::MallaInstanciada* _torre_homenaje = nullptr;
    double _transp = 0.02, _transp_meta = 0, _transp_t = 0, _corazon_golpe = 0;
    float _corazon_y = 0;
    std::shared_ptr<motor::Material> _madera, _piedra;
};

}  // namespace velmora
