// Combate: the hero's fighting. It holds the current target, walks the hero
// after it, strikes it with basic hits at the hero's attack rate, casts
// powers (at once or once the target is in reach), makes the mounted charge
// and sends every strike to the server as "api/attack.php", showing the
// answer: numbers, effects, deaths, reward lines and, for a refusal, what the
// player should know (as a bad notice on Bus as well as the status line).
// Beside that it keeps the three power buttons (saved per character in the
// settings file), the cached bag contents, potions and food, and the
// auto-fight assistant with its automatic potions and meals.
//
// Three branches run through every strike: online (a request), offline (no
// server: the outcome is made up on the spot, nobody dies) and the siege
// fight (strikes, the charge, potions and every power but a buff go to the
// siege's own simulation, never to the server).
//
// A plain node made once by the world scene with the scene's interface
// (EscenaCombate, combate_escena.h), through which it reaches the hero, the
// actors, the HUD, the effects and the siege. Files: combate.cpp (target,
// chase, hits, powers, the charge, the outcome of an answer),
// combate_respuestas.cpp (rewards, refusals, the offline outcome, the power
// buttons, the bag), combate_pociones.cpp (potions, food, the assistant).
//
// Ticks are milliseconds of the clock (the engine's monotonic clock unless a
// test gives another); durations handed to the button bar are seconds.
// Main thread only: answers come back through the request queue's callback,
// and the in-flight mark is cleared in every answer, refused or not.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/nodo.h"
#include "motor/base/valor.h"
#include "net/net.h"

namespace velmora {

class EscenaCombate;
struct SkillInfo;

class Combate : public motor::Nodo {
public:
    static constexpr int PERSEGUIR_MAX = 22;
    static constexpr std::int64_t REPENSAR_MS = 450;
    static constexpr int CERCA = 12;
    static constexpr double DECIDIR_CADA = 0.12;
    static constexpr double REFRESCAR_CADA = 0.25;
    static constexpr int CUENTA_SIN_SERVIDOR = 12;
    // The bag cache keeps at most this many rows (the bag and its worn pieces
    // are 76; the cache is walked four times a second for the buttons' counts).
    static constexpr std::size_t MAX_INVENTARIO = 1000;
    static constexpr const char* CAMINO = "api/attack.php";

    // The projectile of a class's basic hit ("" for none) and its impact effect.
    static std::string_view viaje_golpe(int clase);
    static std::string_view impacto_golpe(int clase);
    // The minutes a food code is worth (0 for an unknown one).
    static int minutos_comida(std::string_view codigo);
    // The assistant's defaults (HelperSettings).
    static motor::Valor ajustes_base();
    // An item code or kind usable as a picture name: letters, digits, '_' and '-'.
    static bool nombre_llano(std::string_view s);

    explicit Combate(EscenaCombate& escena);
    ~Combate() override;

    // Ticks in ms; by default the engine's clock.
    std::function<std::int64_t()> reloj;
    // Unix ms (the duel's start); by default the server clock of Ses.
    std::function<std::int64_t()> reloj_unix;
    // Where the requests go (path, fields, answer); by default pedir of Net.
    std::function<void(std::string_view, const motor::Valor&, ReplyCallback)> pedidor;

    // ---- state the world scene reads
    std::int64_t blanco = 0;
    bool blanco_jugador = false;
    std::string en_cola;
    bool ayudante = false;
    motor::Valor inventario = motor::Valor::nueva_lista();
    std::array<std::string, 3> botones;
    bool pegando() const { return _pegando; }

    // ---- target, chase and strikes
    void elegir(std::int64_t id, bool jugador = false);
    void soltar();
    bool puede_pegar(const motor::Valor& tarjeta) const;
    std::int64_t mas_cercano(glm::ivec2 casilla, int maximo, glm::ivec2 ancla = {-1, -1}, int radio = 0) const;
    bool hay_monstruo_cerca();
    void atacar_cercano(bool callado = false);
    void tick(double delta);
    // Why a power cannot be used now ("" when it can): short for buttons, long for notices.
    std::string motivo(const SkillInfo* poder, bool corto = true) const;
    std::vector<const SkillInfo*> aprendidos() const;
    void poder_de_boton(int n);
    bool usar_poder(std::string_view id, bool callado = false);
    void golpe_montura();
    // The attack period in ms.
    std::int64_t periodo() const;

    // ---- power buttons and the bag
    void cargar_botones();
    void poner_en_boton(int n, std::string_view id);
    void refrescar_botones();
    void bajar_inventario();
    void poner_inventario(const motor::Valor& items);
    bool sirve_pocion(const motor::Valor& item, std::string_view tipo) const;
    int cuenta_pociones(std::string_view tipo) const;
    int cuenta_comida() const;

    // ---- potions, food and the assistant
    bool tomar(std::string_view tipo, bool callado = false);
    bool comer(bool callado = false);
    void prender_ayudante(bool si);
    void guardar_ajustes(const motor::Valor& ajustes, ReplyCallback cb);
    bool ayudante_permitido() const;
    int nivel_ayudante() const;
    motor::Valor ajustes_en_vigor() const;
    // Until which tick a potion kind may not be drunk.
    std::int64_t enfriamiento_pocion(const std::string& tipo) const;

protected:
    // Runs tick() each frame while processing is on (the world scene turns it on).
    void procesar(double delta) override { tick(delta); }

private:
    std::int64_t _ahora() const;
    motor::Valor _yo() const;
    int _nivel() const;
    bool _online() const;
    bool _en_asedio() const;
    std::string _t(std::string_view clave, const motor::Valor& vars = motor::Valor()) const;
    void _avisar(const std::string& texto, const char* tipo = "malo");
    void _pedir(std::string_view camino, const motor::Valor& datos, ReplyCallback cb);

    // combate.cpp
    bool _rival_duelo();
    void _golpe_basico();
    void _lanzar(const SkillInfo& p);
    double _proyectil(std::string_view tipo, double demora);
    double _vuelo_restante() const;
    bool _enfriando(const std::string& id) const;
    void _resultado(const motor::Valor& r, std::string_view efecto, const SkillInfo* poder);
    void _golpes(const motor::Valor& hits, std::string_view efecto, const SkillInfo* poder);
    motor::Valor _campos(std::string_view kind, std::int64_t target, std::string_view skill);

    // combate_respuestas.cpp
    void _recompensa(const motor::Valor& r);
    void _rechazo(const motor::Valor& r, bool con_avisos);
    void _inventado(std::int64_t id, std::string_view efecto, const SkillInfo* poder);
    void _completar_botones();
    void _guardar_botones();

    // combate_pociones.cpp
    void _decidir();
    void _pociones_auto();
    void _comida_auto();
    void _paso_ayudante();

    EscenaCombate& _escena;
    bool _pegando = false;
    std::int64_t _ultimo_golpe = -1000000;
    std::int64_t _repensado = -1000000;
    glm::ivec2 _meta{-99999, -99999};
    std::unordered_map<std::string, std::int64_t> _cd;
    std::int64_t _sin_vista_hasta = 0;
    std::int64_t _llega_ms = 0;
    double _decidir_t = 0.0;
    double _refrescar_t = 0.0;
    std::optional<bool> _cerca;
    std::int64_t _cerca_t = 0;
    // buttons and bag
    std::optional<std::size_t> _aprendidos_vistos;
    bool _bolsa_en_vuelo = false;
    // potions and the assistant
    std::optional<motor::Valor> _ajustes;
    glm::ivec2 _ancla{0, 0};
    std::int64_t _cura_t = -1000000, _vida_t = -1000000, _mana_t = -1000000, _vuelta_t = -1000000, _comida_t = -1000000;
    std::unordered_map<std::string, std::int64_t> _cd_pocion{{"hp", 0}, {"mp", 0}, {"cura", 0}};
};

}  // namespace velmora
