/*
 * Holds the world scene together: it owns the parts, passes each frame and each unhandled input
 * event to them in a fixed order, and offers them the few calls they share. Parts receive the
 * scene by reference and reach one another and the shared state `s` through it. The constructor
 * makes the parts, al_listo() starts them once the node is ready, and procesar() then drives them.
 * Leaving the tree or destroying the scene stops the background work first.
 */
#include "world/mundo/mundo.h"

#include "core/bus.h"
#include "motor/base/evento.h"
#include "motor/base/log.h"
#include "motor/base/reloj.h"
#include "motor/escena3d/vista3d.h"
#include "motor/plataforma/teclas.h"
#include "ui/marco/carga.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/gemas.h"
#include "world/actores/combate.h"
#include "world/mundo/acceso.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/ajustes_mundo.h"
#include "world/mundo/amigos_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/asedio_mundo.h"
#include "world/mundo/asedio_pedidos.h"
#include "world/mundo/aspecto_mundo.h"
#include "world/mundo/avisos_mundo.h"
#include "world/mundo/bienvenida_mundo.h"
#include "world/mundo/bolsa_mundo.h"
#include "world/mundo/caminar.h"
#include "world/mundo/canje_mundo.h"
#include "world/mundo/charla.h"
#include "world/mundo/clanes_mundo.h"
#include "world/mundo/comercio_mundo.h"
#include "world/mundo/compartir_mundo.h"
#include "world/mundo/consejos.h"
#include "world/mundo/correccion.h"
#include "world/mundo/creditos_mundo.h"
#include "world/mundo/cripta_mundo.h"
#include "world/mundo/cuadro.h"
#include "world/mundo/diario_mundo.h"
#include "world/mundo/duelos_mundo.h"
#include "world/mundo/efectos_mundo.h"
#include "world/mundo/eventos.h"
#include "world/mundo/eventos_mundo.h"
#include "world/mundo/evolucion_mundo.h"
#include "world/mundo/ficha_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/gemas_mundo.h"
#include "world/mundo/gente_mundo.h"
#include "world/mundo/gestos_mundo.h"
#include "world/mundo/guia_misiones.h"
#include "world/mundo/guia_mundo.h"
#include "world/mundo/habla.h"
#include "world/mundo/herramientas_mundo.h"
#include "world/mundo/inicio.h"
#include "world/mundo/lugares.h"
#include "world/mundo/mando.h"
#include "world/mundo/medidas.h"
#include "world/mundo/mercado_j_mundo.h"
#include "world/mundo/misiones_mundo.h"
#include "world/mundo/montura_mundo.h"
#include "world/mundo/muestras.h"
#include "world/mundo/oferta_mundo.h"
#include "world/mundo/ordenes.h"
#include "world/mundo/paneles.h"
#include "world/mundo/partes_hud.h"
#include "world/mundo/poderes_mundo.h"
#include "world/mundo/practica_mundo.h"
#include "world/mundo/ranking_mundo.h"
#include "world/mundo/recoleccion.h"
#include "world/mundo/rutas.h"
#include "world/mundo/salida_evento.h"
#include "world/mundo/saludos.h"
#include "world/mundo/santuario_mundo.h"
#include "world/mundo/seguir.h"
#include "world/mundo/servicios_mundo.h"
#include "world/mundo/superpuesto.h"
#include "world/mundo/tareas_mundo.h"
#include "world/mundo/tarjeta_mundo.h"
#include "world/mundo/tienda_mundo.h"
#include "world/mundo/titulo.h"
#include "world/mundo/viaje_mundo.h"

namespace velmora {

Mundo::Mundo() : Mundo(Opciones{}) {}

// Each part gets a reference to a scene still under construction, so its constructor may use only
// parts that already exist. MonturaMundo, for one, registers its opener in the panel registry at
// once and needs `_paneles` before it. C++ makes members in the order the class declares them,
// whatever the order here, so a new part must be placed correctly in that declaration. `s.reloj`
// and `s.vista` are set in the body, after the parts are made, so no part's constructor can count
// on them.
Mundo::Mundo(Opciones op)
    : motor::Nodo(NOMBRE),
      _op(std::move(op)),
      _paneles(std::make_unique<Paneles>(*this)),
      _rutas(std::make_unique<Rutas>(*this)),
      _inicio(std::make_unique<Inicio>(*this)),
      _armado(std::make_unique<Armado>(*this)),
      _correccion(std::make_unique<Correccion>(*this)),
      _eventos(std::make_unique<Eventos>(*this)),
      _acceso(std::make_unique<Acceso>(*this)),
      _cuadro(std::make_unique<Cuadro>(*this)),
      _caminar(std::make_unique<Caminar>(*this)),
      _mando(std::make_unique<Mando>(*this)),
      _ordenes(std::make_unique<Ordenes>(*this)),
      _superpuesto(std::make_unique<Superpuesto>(*this)),
      _actores(std::make_unique<ActoresMundo>(*this)),
      _asedio_mundo(std::make_unique<AsedioMundo>(*this)),
      _partes_hud(std::make_unique<PartesHud>(*this)),
      _titulo(std::make_unique<Titulo>(*this)),
      _efectos_mundo(std::make_unique<EfectosMundo>(*this)),
      _bolsa_mundo(std::make_unique<BolsaMundo>(*this)),
      _canje_mundo(std::make_unique<CanjeMundo>(*this)),
      _diario_mundo(std::make_unique<DiarioMundo>(*this)),
      _guia_mundo(std::make_unique<GuiaMundo>(*this)),
      _gente_mundo(std::make_unique<GenteMundo>(*this)),
      _ficha_mundo(std::make_unique<FichaMundo>(*this)),
      _clanes_mundo(std::make_unique<ClanesMundo>(*this)),
      _amigos_mundo(std::make_unique<AmigosMundo>(*this)),
      _creditos_mundo(std::make_unique<CreditosMundo>(*this)),
      _misiones_mundo(std::make_unique<MisionesMundo>(*this)),
      _mercado_j(std::make_unique<MercadoJMundo>(*this)),
      _medidas(std::make_unique<Medidas>(*this)),
      _oferta_mundo(std::make_unique<OfertaMundo>(*this)),
      _ranking_mundo(std::make_unique<RankingMundo>(*this)),
      _salida_evento(std::make_unique<SalidaEvento>(*this)),
      _tarjeta_mundo(std::make_unique<TarjetaMundo>(*this)),
      _tareas_mundo(std::make_unique<TareasMundo>(*this)),
      _evolucion_mundo(std::make_unique<EvolucionMundo>(*this)),
      _comercio(std::make_unique<ComercioMundo>(*this)),
      _gemas_mundo(std::make_unique<GemasMundo>(*this)),
      _tienda(std::make_unique<TiendaMundo>(*this)),
      _ajustes_mundo(std::make_unique<AjustesMundo>(*this)),
      _aspecto_mundo(std::make_unique<AspectoMundo>(*this)),
      _avisos_mundo(std::make_unique<AvisosMundo>(*this)),
      _montura_mundo(std::make_unique<MonturaMundo>(*this)),
      _herramientas(std::make_unique<HerramientasMundo>(*this)),
      _habla(std::make_unique<Habla>(*this)),
      _saludos(std::make_unique<Saludos>(*this)),
      _charla(std::make_unique<Charla>(*this)),
      _consejos(std::make_unique<Consejos>(*this)),
      _recoleccion(std::make_unique<Recoleccion>(*this)),
      _seguir(std::make_unique<Seguir>(*this)),
      _viaje_mundo(std::make_unique<ViajeMundo>(*this)),
      _guia_misiones(std::make_unique<GuiaMisiones>(*this)),
      _practica(std::make_unique<PracticaMundo>(*this)),
      _bienvenida_mundo(std::make_unique<BienvenidaMundo>(*this)),
      _eventos_mundo(std::make_unique<EventosMundo>(*this)),
      _servicios_mundo(std::make_unique<ServiciosMundo>(*this)),
      _duelos_mundo(std::make_unique<DuelosMundo>(*this)),
      _gestos_mundo(std::make_unique<GestosMundo>(*this)),
      _compartir_mundo(std::make_unique<CompartirMundo>(*this)),
      _poderes_mundo(std::make_unique<PoderesMundo>(*this)),
      _santuario_mundo(std::make_unique<SantuarioMundo>(*this)),
      _cripta_mundo(std::make_unique<CriptaMundo>(*this)),
      _asedio_pedidos(std::make_unique<AsedioPedidos>(*this)) {
    // A clock passed in the options replaces the real one, so the caller can control the scene's
    // time; both give milliseconds.
    s.reloj = _op.reloj ? _op.reloj : std::function<std::int64_t()>([] { return motor::Reloj::ms(); });
    poner_proceso(true);
    poner_entrada_sin_manejar(true);
    if (_op.con_vista) s.vista = crear<motor::Vista3D>("vista");
    _bienvenida_mundo->conectar();
}

// This body runs before the members are destroyed, so the parts are still there while the workers
// stop. It also covers a scene that never left the tree through al_salir_arbol(); after a normal
// exit frenar_todo() runs a second time and has to bear that.
Mundo::~Mundo() {
    // The workers must not outlive what they build for.
    _acceso->frenar_todo();
}

// The overlay is created before `_inicio` begins, since aviso() passes its lines to it and the
// start may already have something to say. It is started only after that, and the diary comes
// last.
void Mundo::al_listo() {
    _superpuesto->crear();
    _partes_hud->crear();
    _inicio->empezar();
    _superpuesto->arrancar();
    _diario_mundo->empezar();
}

void Mundo::al_salir_arbol() { _acceso->frenar_todo(); }

void Mundo::procesar(double delta) {
    if (s.saliendo || s.rearmando) return;
    _titulo->cuadro(delta);
    // The title's step may itself begin a departure or a rebuild, so the flags are read again
    // before the other parts touch the scene. A flag raised further down does not cut this frame
    // short: the remaining steps still run, and the next frame stops at the top.
    if (s.saliendo || s.rearmando) return;
    _paneles->cuadro();
    _cuadro->paso(delta);
    _superpuesto->cuadro(delta);
    Lugares::cuadro(*this, delta);
    _partes_hud->paso(delta);
    _actores->cuadro(delta);
    _herramientas->cuadro();
    _consejos->cuadro_consejos(delta);
    _consejos->cuadro_eventos(delta);
    _recoleccion->cuadro(delta);
    _seguir->cuadro(delta);
    _charla->cuadro();
}

void Mundo::entrada_sin_manejar(motor::Evento& e) {
    // Escape returns to the character list only while the assembly part allows it, and is then
    // marked as handled. Otherwise it goes on to `_mando` like any other event.
    if (e.tipo == motor::TipoEvento::TECLA && e.pulsado && e.codigo == motor::tecla::ESCAPE &&
        _armado->puede_volver()) {
        _armado->volver_a_lista();
        e.marcar_manejado();
        return;
    }
    _mando->evento(e);
}

bool Mundo::caminar_a(glm::ivec2 hasta) { return _ordenes->caminar_a(hasta); }
// Three sources count: the title screen, a panel open in the registry, and a visible Pantalla
// among the scene's children. Only direct children are looked at, so a screen nested deeper must
// be known to the registry to be noticed.
bool Mundo::hay_pantalla_encima() const {
    if (s.portada_visible || _paneles->alguna_abierta()) return true;
    for (const motor::Nodo* n : hijos())
        if (dynamic_cast<const Pantalla*>(n) && n->visible()) return true;
    return false;
}

glm::ivec2 Mundo::casilla_heroe() const { return _ordenes->casilla_heroe(); }
void Mundo::frenar_en_casilla() { _ordenes->frenar_en_casilla(); }
void Mundo::acordar_casilla(int x, int y) { _correccion->acordar_casilla(x, y); }

// The target is released before the helper is switched off. Without a combat part, or with the
// helper already off, only the signal goes out.
void Mundo::soltar_auto() {
    soltar_objetivo.emitir();
    if (Combate* c = _actores->combate(); c && c->ayudante) c->prender_ayudante(false);
}
int Mundo::orden_salio() { return _ordenes->orden_salio(); }
void Mundo::orden_llego() { _ordenes->orden_llego(); }

// The text goes to the loading screen if there is one, to the log in any case, and to the overlay.
void Mundo::aviso(const std::string& texto) {
    if (s.carga) s.carga->decir(texto);
    motor::imprimir("[mundo] " + texto);
    // In play the loading screen's line is unseen: the overlay shows it too.
    if (_superpuesto) _superpuesto->linea(texto);
}

// Unlike aviso(), this writes no log line; without a Bus the text is dropped.
void Mundo::notificar(const std::string& texto, const std::string& tipo) {
    if (Bus* bus = Bus::uno()) bus->aviso.emitir(texto, tipo);
}

// Without a hero this is the origin, which a caller cannot tell from a hero standing there; test
// `s.heroe` where that matters.
glm::vec3 Mundo::pos_heroe() const { return s.heroe ? s.heroe->posicion() : glm::vec3(0.0f); }

}  // namespace velmora
