// Mundo: the world scene, the one scene in which the game is played. The
// start-up scene hands over to it; it reads the developer switches, chooses
// how the game starts (the offline test map, or the server), builds the
// world from each map record, puts the hero in it, applies every snapshot,
// walks the hero ahead of the server and corrects it, takes the player's
// input and sends the orders.
//
// Folder src/world/mundo/: this node and its parts. The node holds the
// shared state (EstadoMundo, estado.h) and one object per part, each in its
// own file with its own tests: the start (inicio), map loading and world
// assembly (armado), snapshots and correction (correccion), snapshot events
// (eventos), entry, rebuild and stop (acceso), the frame loop (cuadro),
// walking (caminar), input (mando), orders (ordenes), the HUD and the
// on-screen controls (partes_hud), the layers over the world (superpuesto),
// the snapshot actors and combat (actores_mundo), the siege run of a siege
// map (asedio_mundo), the special places
// (lugares) with the hidden errand NPC's check (encargos) and the town's NPC
// cards for the HUD and minimap (pueblo_ciudad), the title flow (titulo),
// the switches table (interruptores), the panel registry with the request
// routine and the shared dialog (paneles), where every control leads
// (rutas), the offline sample records (muestras) and each panel's request
// glue (<feature>_mundo: ranking_mundo, ...; the shop and vault are
// tienda_mundo, the trade comercio_mundo, the player market mercado_j_mundo).
// provisional/ holds the plain stand-ins used while the
// game's own figure, camera and ground chunks are not part of the build.
// The folder may include every game area below it (core, net, catalogue,
// world, ui); nothing below includes it, and only the scene table of
// core/arranque names it.
//
// Everything lives as long as one load of the scene: a change of view, a
// return to the character list or a sign-out reloads the whole scene, and
// what must survive lives in the global services (Ses, Cfg). Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/nodo.h"
#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "world/mundo/estado.h"

namespace velmora {

class Acceso;
class AjustesMundo;
class AspectoMundo;
class AvisosMundo;
class MonturaMundo;
class ActoresMundo;
class AsedioMundo;
class Armado;
class Caminar;
class Charla;
class Consejos;
class Correccion;
class Cuadro;
class EfectosMundo;
class Eventos;
class EventosMundo;
class ServiciosMundo;
class HerramientasMundo;
class Habla;
class Inicio;
class Mando;
class Ordenes;
class BolsaMundo;
class CanjeMundo;
class ComercioMundo;
class GemasMundo;
class DiarioMundo;
class GuiaMundo;
class GuiaMisiones;
class GenteMundo;
class ClanesMundo;
class AmigosMundo;
class FichaMundo;
class CreditosMundo;
class BienvenidaMundo;
class MercadoJMundo;
class MisionesMundo;
class Medidas;
class OfertaMundo;
class Paneles;
class PracticaMundo;
class Recoleccion;
class Seguir;
class RankingMundo;
class Rutas;
class Saludos;
class SalidaEvento;
class TarjetaMundo;
class ViajeMundo;
class TareasMundo;
class EvolucionMundo;
class TiendaMundo;
class Superpuesto;
class PartesHud;
class DuelosMundo;
class GestosMundo;
class CompartirMundo;
class PoderesMundo;
class SantuarioMundo;
class CriptaMundo;
class AsedioPedidos;
class Titulo;

class Mundo : public motor::Nodo {
public:
    static constexpr const char* NOMBRE = "mundo";

    // How the scene is made. The game's scene table uses the defaults; tests
    // give the switches, a clock and the build kind.
    struct Opciones {
        // The user arguments; empty: the run's own (after "--").
        std::optional<std::vector<std::string>> argumentos;
        std::optional<bool> exportado;        // empty: the build's own
        std::optional<std::string> clave;     // empty: MUNDO_CLAVE of the run
        std::function<std::int64_t()> reloj;  // ms; empty: the engine's clock
        bool con_vista = true;                // a 3D view and 2D layers (off: logic only)
    };

    Mundo();
    explicit Mundo(Opciones op);
    ~Mundo() override;

    // The shared state of the parts.
    EstadoMundo s;

    // ---- the parts
    Inicio& inicio() { return *_inicio; }
    Armado& armado() { return *_armado; }
    Correccion& correccion() { return *_correccion; }
    Eventos& eventos() { return *_eventos; }
    Acceso& acceso() { return *_acceso; }
    Cuadro& cuadro() { return *_cuadro; }
    Caminar& caminar() { return *_caminar; }
    Mando& mando() { return *_mando; }
    Ordenes& ordenes() { return *_ordenes; }
    // The layers over the world: side menu, minimap, overlay, chat, version notice.
    Superpuesto& superpuesto() { return *_superpuesto; }
    ActoresMundo& actores() { return *_actores; }
    // The siege run of a siege map.
    AsedioMundo& asedio_mundo() { return *_asedio_mundo; }
    PartesHud& partes_hud() { return *_partes_hud; }
    Titulo& titulo() { return *_titulo; }
    EfectosMundo& efectos_mundo() { return *_efectos_mundo; }
    // The panel registry, the request routine and the shared dialog.
    Paneles& paneles() { return *_paneles; }
    // Where every button, menu entry and key leads.
    Rutas& rutas() { return *_rutas; }
    // The developer measurements of --contar.
    Medidas& medidas() { return *_medidas; }
    // The request glue of the panels.
    AjustesMundo& ajustes_mundo() { return *_ajustes_mundo; }
    AspectoMundo& aspecto_mundo() { return *_aspecto_mundo; }
    AvisosMundo& avisos_mundo() { return *_avisos_mundo; }
    MonturaMundo& montura_mundo() { return *_montura_mundo; }
    BolsaMundo& bolsa_mundo() { return *_bolsa_mundo; }
    CanjeMundo& canje_mundo() { return *_canje_mundo; }
    // Trade between players.
    ComercioMundo& comercio() { return *_comercio; }
    // The gem shop.
    GemasMundo& gemas_mundo() { return *_gemas_mundo; }
    DiarioMundo& diario_mundo() { return *_diario_mundo; }
    GuiaMundo& guia_mundo() { return *_guia_mundo; }
    // The people window, the party and the clan tab.
    GenteMundo& gente_mundo() { return *_gente_mundo; }
    // The character sheet, its points and PK mode.
    FichaMundo& ficha_mundo() { return *_ficha_mundo; }
    // The clan founding form and the clan wars.
    ClanesMundo& clanes_mundo() { return *_clanes_mundo; }
    // The friends window and the friends' online watch.
    AmigosMundo& amigos_mundo() { return *_amigos_mundo; }
    CreditosMundo& creditos_mundo() { return *_creditos_mundo; }
    // A new character's onboarding: the story, the welcome card and the guided tour.
    BienvenidaMundo& bienvenida_mundo() { return *_bienvenida_mundo; }
    MisionesMundo& misiones_mundo() { return *_misiones_mundo; }
    // The player market and the gestures.
    MercadoJMundo& mercado_j() { return *_mercado_j; }
    // The better-item offer after a pickup.
    OfertaMundo& oferta_mundo() { return *_oferta_mundo; }
    RankingMundo& ranking_mundo() { return *_ranking_mundo; }
    SalidaEvento& salida_evento() { return *_salida_evento; }
    TarjetaMundo& tarjeta_mundo() { return *_tarjeta_mundo; }
    TareasMundo& tareas_mundo() { return *_tareas_mundo; }
    EvolucionMundo& evolucion_mundo() { return *_evolucion_mundo; }
    // The NPC shop, the vault, the smith's repair and the junk sale.
    TiendaMundo& tienda() { return *_tienda; }
    // The developer tools of the switches, added at the end of the first frame.
    HerramientasMundo& herramientas() { return *_herramientas; }
    // NPCs: the approach, the talk, the greetings and short voices, what a talk tells the server.
    Habla& habla() { return *_habla; }
    Saludos& saludos() { return *_saludos; }
    Charla& charla() { return *_charla; }
    Consejos& consejos() { return *_consejos; }
    Recoleccion& recoleccion() { return *_recoleccion; }
    // Following another player.
    Seguir& seguir() { return *_seguir; }
    // Map travel, taking the player to a quest, and the practice line with the level-up.
    ViajeMundo& viaje_mundo() { return *_viaje_mundo; }
    GuiaMisiones& guia_misiones() { return *_guia_misiones; }
    PracticaMundo& practica() { return *_practica; }
    // The events herald and entering an event.
    EventosMundo& eventos_mundo() { return *_eventos_mundo; }
    // The adverts, the mount master, the pet tamer and the labyrinth's prize.
    ServiciosMundo& servicios_mundo() { return *_servicios_mundo; }
    DuelosMundo& duelos_mundo() { return *_duelos_mundo; }
    GestosMundo& gestos_mundo() { return *_gestos_mundo; }
    CompartirMundo& compartir_mundo() { return *_compartir_mundo; }
    PoderesMundo& poderes_mundo() { return *_poderes_mundo; }
    SantuarioMundo& santuario_mundo() { return *_santuario_mundo; }
    CriptaMundo& cripta_mundo() { return *_cripta_mundo; }
    AsedioPedidos& asedio_pedidos() { return *_asedio_pedidos; }

    // ---- routines other components call
    // Walks to a tile; true when a path was set and announced.
    bool caminar_a(glm::ivec2 hasta);
    glm::ivec2 casilla_heroe() const;
    void frenar_en_casilla();
    void acordar_casilla(int x, int y);
    // The player takes over: the combat target goes and the fighting assistant is switched off.
    void soltar_auto();
    // A panel covers the world: the title screen, or any panel of the scene that is shown.
    bool hay_pantalla_encima() const;
    int orden_salio();
    void orden_llego();

    // The status line: the loading screen's message and the log line "[mundo] ";
    // in play also a short notice of the overlay (Superpuesto::linea).
    void aviso(const std::string& texto);
    // A short notice on Bus (kinds "sys", "bueno", "malo", "lugar").
    void notificar(const std::string& texto, const std::string& tipo);
    // The hero's position (origin without a hero).
    glm::vec3 pos_heroe() const;

    // ---- what the HUD and the chat show, until they are built they go here
    // A floating number over a world point: text, critical, kind.
    motor::Senal<glm::vec3, const std::string&, bool, const std::string&> numero;
    // A line of the chat (a snapshot's chat line record).
    motor::Senal<const motor::Valor&> chat_linea;
    // A notice line of the chat.
    motor::Senal<const std::string&> chat_aviso;
    // A world build ended (after mundo_listo of Bus).
    motor::Senal<> armado_listo;
    // What the combat controller takes once it is built: drop the target, and
    // the actions of the keys ("atacar", "poder_1", "hp", "ayudante", ...).
    motor::Senal<> soltar_objetivo;
    motor::Senal<const std::string&> accion;

    const Opciones& opciones() const { return _op; }

protected:
    void al_listo() override;
    void al_salir_arbol() override;
    void procesar(double delta) override;
    void entrada_sin_manejar(motor::Evento& e) override;

private:
    Opciones _op;
    // First, so that every other part may register its openers as it is made.
    std::unique_ptr<Paneles> _paneles;
    std::unique_ptr<Rutas> _rutas;
    std::unique_ptr<Inicio> _inicio;
    std::unique_ptr<Armado> _armado;
    std::unique_ptr<Correccion> _correccion;
    std::unique_ptr<Eventos> _eventos;
    std::unique_ptr<Acceso> _acceso;
    std::unique_ptr<Cuadro> _cuadro;
    std::unique_ptr<Caminar> _caminar;
    std::unique_ptr<Mando> _mando;
    std::unique_ptr<Ordenes> _ordenes;
    std::unique_ptr<Superpuesto> _superpuesto;
    std::unique_ptr<ActoresMundo> _actores;
    std::unique_ptr<AsedioMundo> _asedio_mundo;
    std::unique_ptr<PartesHud> _partes_hud;
    std::unique_ptr<Titulo> _titulo;
    std::unique_ptr<EfectosMundo> _efectos_mundo;
    std::unique_ptr<BolsaMundo> _bolsa_mundo;
    std::unique_ptr<CanjeMundo> _canje_mundo;
    std::unique_ptr<DiarioMundo> _diario_mundo;
    std::unique_ptr<GuiaMundo> _guia_mundo;
    std::unique_ptr<GenteMundo> _gente_mundo;
    std::unique_ptr<FichaMundo> _ficha_mundo;
    std::unique_ptr<ClanesMundo> _clanes_mundo;
    std::unique_ptr<AmigosMundo> _amigos_mundo;
    std::unique_ptr<CreditosMundo> _creditos_mundo;
    std::unique_ptr<MisionesMundo> _misiones_mundo;
    std::unique_ptr<MercadoJMundo> _mercado_j;
    std::unique_ptr<Medidas> _medidas;
    std::unique_ptr<OfertaMundo> _oferta_mundo;
    std::unique_ptr<RankingMundo> _ranking_mundo;
    std::unique_ptr<SalidaEvento> _salida_evento;
    std::unique_ptr<TarjetaMundo> _tarjeta_mundo;
    std::unique_ptr<TareasMundo> _tareas_mundo;
    std::unique_ptr<EvolucionMundo> _evolucion_mundo;
    std::unique_ptr<ComercioMundo> _comercio;
    std::unique_ptr<GemasMundo> _gemas_mundo;
    std::unique_ptr<TiendaMundo> _tienda;
    std::unique_ptr<AjustesMundo> _ajustes_mundo;
    std::unique_ptr<AspectoMundo> _aspecto_mundo;
    std::unique_ptr<AvisosMundo> _avisos_mundo;
    std::unique_ptr<MonturaMundo> _montura_mundo;
    std::unique_ptr<HerramientasMundo> _herramientas;
    std::unique_ptr<Habla> _habla;
    std::unique_ptr<Saludos> _saludos;
    std::unique_ptr<Charla> _charla;
    std::unique_ptr<Consejos> _consejos;
    std::unique_ptr<Recoleccion> _recoleccion;
    std::unique_ptr<Seguir> _seguir;
    // Last: they connect to the parts above.
    std::unique_ptr<ViajeMundo> _viaje_mundo;
    std::unique_ptr<GuiaMisiones> _guia_misiones;
    std::unique_ptr<PracticaMundo> _practica;
    std::unique_ptr<BienvenidaMundo> _bienvenida_mundo;
    // After the NPC talk (habla), which they hand their routines to.
    std::unique_ptr<EventosMundo> _eventos_mundo;
    std::unique_ptr<ServiciosMundo> _servicios_mundo;
    std::unique_ptr<DuelosMundo> _duelos_mundo;
    std::unique_ptr<GestosMundo> _gestos_mundo;
    std::unique_ptr<CompartirMundo> _compartir_mundo;
    std::unique_ptr<PoderesMundo> _poderes_mundo;
    std::unique_ptr<SantuarioMundo> _santuario_mundo;
    std::unique_ptr<CriptaMundo> _cripta_mundo;
    std::unique_ptr<AsedioPedidos> _asedio_pedidos;
};

}  // namespace velmora
