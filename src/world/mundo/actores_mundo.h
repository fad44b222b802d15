// ActoresMundo: the world scene's part that holds the snapshot's actors
// (Entidades), the combat controller (Combate) and the ground loot (Botin),
// and is the scene as the combat controller sees it (EscenaCombate).
//
// armar() runs on every world build: the first makes the three components
// (under the 3D view when there is one), every later one empties them; then
// the actors get the new terrain and the map's monsters, and offline the
// test powers go onto the buttons and, once per scene, the sample loot is
// laid around the hero. At the end of each build the HUD gets the actor
// table (name plates, the target panel) and the loot labels, the minimap
// the actors' dots, and the attack and pick-up buttons what lights them.
// llego_foto() hands every snapshot's items to the loot (the actors take
// the snapshot from Bus themselves); the first one of a world entry also
// fetches the bag and loads the power buttons. Loot is picked up by the
// pick-up button, at the end of a walk to it, and automatically for players
// who bought it. apretar() answers a press on the view before it walks:
// loot under the finger is gone to and picked up, a plant or the hidden
// errand NPC is the places part's (before any actor behind it), a monster
// becomes the target, another player that may be attacked too. The action
// buttons and keys (Mundo::accion) reach the controller here, and
// Mundo::soltar_objetivo drops its target.
//
// The fight reaches the action buttons, the overlay's duel state and the
// scene's effects part (EfectosMundo); the HUD's numbers and the chat's notices go
// out as the scene's signals (Mundo::numero, Mundo::chat_aviso), which the
// HUD and the chat follow. poner_vecinos() puts other services in their
// place (tests). Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "world/actores/combate_escena.h"

namespace motor {
class EmisorSonido;
class Nodo;
}  // namespace motor

namespace velmora {

class ActoresHud;
class Botin;
class Combate;
class Entidades;
class Mundo;
class ReriVoz;

class ActoresMundo : public EscenaCombate {
public:
    explicit ActoresMundo(Mundo& m);
    ~ActoresMundo() override;

    static constexpr double REVISAR_RERI = 1.0;  // s between the companion's checks
    static constexpr float CERCA_BOTIN = 1.6f;   // tiles from an item to pick it up without walking
    static constexpr double JUNTAR_CADA = 0.5;   // s between the automatic pickup's checks

    void armar();
    void llego_foto(const motor::Valor& foto);
    // The frame step: the scene's running clock, once a second the
    // companion's check (he comes onto the map, the hero in danger, chatter),
    // every half second the automatic pickup.
    void cuadro(double dt);

    // ---- picking up loot (api/pickup.php)
    // Picks up the item `cual`, or with 0 the nearest within 2.2; with none,
    // walks to loot or a plant within 9, else says there is nothing near.
    void juntar(std::int64_t cual = 0);
    // Goes to an item and picks it up (at once when it is near).
    void ir_a_botin(std::int64_t id);
    // The item walked to still lies there, within CERCA_BOTIN of the hero.
    bool cerca_del_botin() const;
    // True when the press picked loot, a monster or a player.
    bool apretar(glm::vec2 pantalla);
    void accion(const std::string& nombre);

    // The HUD's services (any may be null).
    void poner_vecinos(NumerosFlotantes* n, AvisosChat* c, BotonesAccion* b, EstadoDuelo* d);

    Entidades* actores() const { return _entidades.get(); }
    Combate* combate() const { return _combate; }
    Botin* botin() const { return _botin.get(); }

    // The offline test world's loot around a tile (the hero's, cut to whole numbers).
    static motor::Valor muestra_botin(glm::ivec2 centro);

    // ---- EscenaCombate
    Entidades* entidades() override { return _entidades.get(); }
    NumerosFlotantes* numeros() override { return _numeros; }
    AvisosChat* chat() override { return _chat; }
    BotonesAccion* botonera() override;
    EstadoDuelo* duelo() override;
    EfectosCombate* efectos() override;
    // The siege run while its fight is on (the player's blows go to it).
    AsedioCombate* asedio() override;
    bool hay_heroe() const override;
    glm::vec3 pos_heroe() const override;
    glm::vec3 frente_heroe() const override;
    void heroe_mirar(glm::vec3 direccion) override;
    void heroe_animar(const std::string& clip, bool forzado, double bloqueo) override;
    Figura* figura_heroe() override;
    motor::Valor heroe_look() const override;
    int clase() const override;
    bool con_servidor() const override;
    bool rastro() const override;
    glm::ivec2 casilla_heroe() const override;
    bool camino_vacio() const override;
    void frenar_en_casilla() override;
    bool caminar_a(glm::ivec2 casilla) override;
    void acordar_casilla(int x, int y) override;
    int orden_salio() override;
    void orden_llego() override;
    int contar_golpe() override;
    void cancelar_npc() override;
    std::string evento_mapa() const override;
    void aviso(const std::string& texto) override;
    void efecto_en(std::int64_t id, std::string_view tipo, double demora) override;
    void poder_en(std::int64_t id, std::string_view poder, std::string_view tipo, double demora,
                  bool principal) override;
    std::string motivo(const motor::Valor& respuesta, const std::string& respaldo) const override;
    void misiones_ya() override;
    void parar_guia() override;
    void sacudir(double fuerza) override;
    void abrir_poderes() override;
    // The companion's line of a kind, when the hero's companion is on the map:
    // its voice clip, a bubble over it for 6 s and a chat line said by "Reri".
    void reri_dice(std::string_view tipo) override;
    // The gathering part, for the assistant.
    bool recolectando() const override;
    bool hay_plantas() const override;
    int planta_cerca(glm::vec2 punto, double radio) const override;
    void ir_a_planta(int indice, bool automatico) override;

private:
    void _crear();
    void _crear_entidades(motor::Nodo& padre);
    void _crear_botin(motor::Nodo& padre);
    void _muestras();
    // After each world build: the HUD, the minimap and the buttons read the
    // actors, the loot and the fight (each hook only when nobody set it).
    void _enganchar_hud();
    // The hero's companion's actor id (−1 − the hero's id).
    std::int64_t _id_companero() const;
    // Voices a line, shows it over the companion for 6 s and adds it to the chat.
    void _reri_hablar(std::int64_t id, const std::string& linea);
    void _juntar_solo(double dt);
    // Whether a tap on this player (id, snapshot record) makes them the combat target.
    bool _golpea_al_tocar(std::int64_t id, const motor::Valor& d);
    bool _cerca(std::int64_t id) const;

    Mundo& _m;
    // Children of the 3D view, which the world's stop frees before the scene goes.
    motor::Ref<Entidades> _entidades;
    Combate* _combate = nullptr;
    motor::Ref<Botin> _botin;
    // Until the HUD gives its own: the scene's signals for numbers and chat notices.
    std::unique_ptr<NumerosFlotantes> _numeros_senal;
    std::unique_ptr<AvisosChat> _chat_senal;
    NumerosFlotantes* _numeros = nullptr;
    AvisosChat* _chat = nullptr;
    BotonesAccion* _botonera = nullptr;
    EstadoDuelo* _duelo = nullptr;
    std::unique_ptr<ActoresHud> _hud_actores;
    std::unique_ptr<ReriVoz> _reri;
    double _reloj = 0.0;   // seconds since the scene started
    double _reri_t = 0.0;  // to the next companion check
    bool _reri_estaba = false;
    double _junta_t = 0.0;  // to the next automatic pickup check
    // Items whose pickup is out or succeeded, and those refused (the automatic pickup skips
    // them), until a snapshot no longer shows them.
    std::set<std::int64_t> _pedidos, _rechazados;
    bool _entrada_hecha = false;
    bool _muestra_puesta = false;
};

}  // namespace velmora
