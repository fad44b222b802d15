/*
 * Keeps one bag list in step between the bag panel, combat and the answers of several requests. A
 * tap passes through accion_bolsa() or subir_objeto() to _pedir(), whose answer is first detached
 * from the general listener, then handled, then applied by poner_lista(). Lists are ordered by the
 * stamp taken when their request is made, not by arrival, so a late answer cannot replace a newer
 * list. _en_vuelo counts the action requests still out and holds back further taps from the panel.
 */
#include "world/mundo/bolsa_mundo.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/audio.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/hud/chat.h"
#include "ui/pantallas/bolsa.h"
#include "ui/pantallas/objeto.h"
#include "world/actores/combate.h"
#include "world/efectos/efectos.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/muestras.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/practica_mundo.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

namespace {

constexpr const char* ENDPOINT = "api/inventory.php";

void sonar(const char* nombre, double volumen) {
    if (Audio* a = Audio::uno()) a->sonar(nombre, volumen);
}

}  // namespace

BolsaMundo::BolsaMundo(Mundo& m) : _m(m) {
    _m.paneles().poner_abridor(NOMBRE, [this] { abrir_bolsa(); });
    // Answers of other panels that carry the bag (a purchase, a gift...).
    _m.paneles().items_llegaron.conectar([this](const motor::Valor& items, const motor::Valor& d) {
        // Saves the state before it is overwritten, since this listener also hears the bag's own
        // answers and _de_mi_pedido() may have to restore it.
        _ajena = {d, _aplicado, _lista};
        // A fresh stamp makes this list the newest. An answer without zen passes no amount, which
        // keeps the one shown.
        poner_lista(sello(), items, d.tiene("zen") ? std::optional(d.entero("zen")) : std::nullopt);
    });
}

BolsaMundo::~BolsaMundo() = default;

Bolsa& BolsaMundo::crear_bolsa() {
    if (_bolsa) return *_bolsa;
    auto b = std::make_unique<Bolsa>();
    // Taken beforehand because the call below moves b while also needing the panel's signal.
    Bolsa* hecha = b.get();
    _bolsa = _m.paneles().propia(std::move(b), NOMBRE, hecha->cerrar_pedido);
    // While a request of the bag is out its taps wait (the bag greys its buttons too).
    _bolsa->accion_pedida.conectar([this](std::string a, std::int64_t f) {
        // A tap during a request is dropped, not queued.
        if (_en_vuelo == 0) accion_bolsa(a, f);
    });
    _bolsa->subir_pedido.conectar([this](std::int64_t j, std::int64_t o) {
        if (_en_vuelo == 0) subir_objeto(j, o);
    });
    return *_bolsa;
}

void BolsaMundo::abrir_bolsa() {
    Bolsa& b = crear_bolsa();
    // When esconder() reports that it hid the bag the call ends, so the same opener also closes
    // it.
    if (Paneles::esconder(&b)) return;
    abrir_bolsa_ya();
}

void BolsaMundo::abrir_bolsa_ya() {
    Bolsa& b = crear_bolsa();
    b.poner_clase(_m.armado().clase());
    if (!_m.s.con_servidor) {
        // Offline the sample bag becomes the current list and no request is made.
        _lista = Muestras::bolsa();
        return b.mostrar(ItemRecord::leer_lista(_lista), ZEN_DE_PRUEBA);
    }
    // Taken before sending, so an action requested later outranks this listing even if its answer
    // comes first.
    const std::uint64_t s = sello();
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = "list";
    p.con_items = true;
    p.con_zen = true;
    auto fallo = [this](const motor::Valor&, const std::string&) {
        _m.aviso("No se pudo abrir la bolsa");
        _m.notificar("No se pudo abrir la bolsa", "malo");
    };
    _m.paneles().pedir(
        static_cast<motor::Nodo*>(nullptr), {}, std::move(p),
        [this, s](const motor::Valor& d) {
            // Has to come before poner_lista(), which would otherwise compare the stamp with the
            // one the general listener has just issued.
            _de_mi_pedido(d);
            poner_lista(s, d.obtener("items"), d.entero("zen", 0));
            if (!_bolsa) return;
            // Reads _lista rather than the answer, so if the answer was discarded the bag still
            // opens with the newer list.
            _bolsa->mostrar(ItemRecord::leer_lista(_lista), d.entero("zen", 0));
            // The bag may be opened while an action is out, so the waiting look is set again.
            _bolsa->poner_esperando(_en_vuelo > 0);
        },
        std::move(fallo));
}

// ------------------------------------------------------------------ the one list

bool BolsaMundo::poner_lista(std::uint64_t s, const motor::Valor& items, std::optional<std::int64_t> zen) {
    if (!items.es_lista()) return false;  // an answer without the bag keeps the shown one
    // If a listing has stamp 4 and an equip stamp 5, and the equip answers first, _aplicado is 5
    // and the listing is dropped as 4 < 5. An equal stamp is accepted.
    if (s < _aplicado) {
        motor::imprimir(motor::fmt("[mundo] bolsa: lista de un pedido anterior (%llu < %llu), descartada",
                                   static_cast<unsigned long long>(s), static_cast<unsigned long long>(_aplicado)));
        // The general listener may already have given the discarded list to combat and the panel,
        // so the kept one is handed out again.
        _recargar_combate();
        if (_bolsa && _lista.es_lista()) _bolsa->refrescar(ItemRecord::leer_lista(_lista), _bolsa->zen());
        return false;
    }
    _aplicado = s;
    _lista = items;
    _recargar_combate();
    if (_bolsa) _bolsa->refrescar(ItemRecord::leer_lista(items), zen.value_or(_bolsa->zen()));
    return true;
}

void BolsaMundo::_de_mi_pedido(const motor::Valor& d) {
    // The routine told every listener of this answer before its own handler: undo the
    // "other panel's list" it was taken for, so the request's own stamp decides.
    if (!_ajena.d.mismo(d) || _ajena.d.es_nulo()) return;
    _aplicado = _ajena.aplicado;
    _lista = _ajena.lista;
    // Emptied so that the same saved state cannot be restored twice.
    _ajena = {};
}

void BolsaMundo::_recargar_combate() {
    // Combat may not exist yet, and before the first list there is nothing to give it.
    if (Combate* c = _m.actores().combate(); c && _lista.es_lista()) c->poner_inventario(_lista);
}

// ------------------------------------------------------------------ item actions

void BolsaMundo::accion_bolsa(const std::string& accion, std::int64_t fila) {
    // The level-up glue spends the attribute points on its own.
    if (accion == "auto_pts") return _m.practica().repartir_solo();
    // These two work on the whole bag and need no row, so a negative one stops only the other
    // actions.
    const bool de_toda = accion == "compact" || accion == "auto_equip";
    if (fila < 0 && !de_toda) return;
    if (!_m.s.con_servidor) {
        const std::string t = "Sin servidor no se puede " + accion;
        _m.aviso(t);
        _m.notificar(t, "malo");
        return;
    }
    Bolsa& b = crear_bolsa();
    // Noted at the time of the tap, because the bag may be opened or closed before the answer
    // arrives.
    const bool oculta = !b.visible();
    _pedir(accion, motor::Valor::de({{"row", fila}}), "No se pudo",
           [this, accion, oculta](const motor::Valor& d) { _respuesta_accion(accion, oculta, d); });
}

void BolsaMundo::subir_objeto(std::int64_t joya, std::int64_t objeto) {
    Bolsa& b = crear_bolsa();
    if (!_m.s.con_servidor) return b.decir("Sin servidor no se puede subir nada");
    _pedir("upgrade", motor::Valor::de({{"jewel", joya}, {"row", objeto}}), "No se pudo subir",
           [this](const motor::Valor& d) {
               const motor::Valor u = d.dic("upgrade");
               // The item's level after the attempt, whichever way it went: a chance of 60 and a
               // plus of 4 on failure read "Falló (60% de chance). Quedó en +4".
               const int plus = u.ent("plus");
               if (u.logico("success")) {
                   _bolsa->decir(motor::fmt("¡Salió! Ahora es +%d", plus));
                   sonar("nivel", 0.7);
                   if (_m.s.efectos && _m.s.heroe) _m.s.efectos->lanzar("holy", _m.pos_heroe(), 1.0f);
               } else {
                   _bolsa->decir(motor::fmt("Falló (%d%% de chance). Quedó en +%d", u.ent("chance"), plus));
                   sonar("recibir", 0.7);
               }
           });
}

void BolsaMundo::_pedir(const std::string& accion, motor::Valor datos, const std::string& por_defecto,
                        std::function<void(const motor::Valor&)> ok) {
    // One stamp per request, carried into the answer so poner_lista() can place it among the
    // others.
    const std::uint64_t s = sello();
    Paneles::Pedido p;
    p.endpoint = ENDPOINT;
    p.accion = accion;
    p.datos = std::move(datos);
    p.por_defecto = por_defecto;
    // The bag, the zen it shows (the player's) and the clothes after the action.
    p.con_items = true;
    p.con_zen = true;
    p.con_look = true;
    p.cambia = true;
    // Sent as no panel's request: the bag keeps its own order of lists (stamps) and
    // its own wait, whether it is shown, hidden or opened again meanwhile.
    const bool salio = _m.paneles().pedir(
        static_cast<motor::Nodo*>(nullptr), {}, std::move(p),
        [this, s, ok = std::move(ok)](const motor::Valor& d) {
            // Counted down first on both outcomes, so the panel accepts taps again even when the
            // action failed.
            _contar(-1);
            _de_mi_pedido(d);
            // Runs before the new list is applied, so the handler still sees the previous _lista.
            ok(d);
            poner_lista(s, d.obtener("items"), d.tiene("zen") ? std::optional(d.entero("zen")) : std::nullopt);
        },
        [this](const motor::Valor&, const std::string& motivo) {
            _contar(-1);
            // A visible bag shows the reason itself; otherwise it goes out as a general notice.
            if (_bolsa && _bolsa->visible()) return _bolsa->decir(motivo);
            _m.aviso(motivo);
            _m.notificar(motivo, "malo");
        });
    // Counted only if the request went out; one that was refused would leave the bag waiting for
    // an answer.
    if (salio) _contar(+1);
}

void BolsaMundo::_contar(int delta) {
    // Never falls below zero, so an unmatched decrease cannot offset a later request.
    _en_vuelo = std::max(0, _en_vuelo + delta);
    if (_bolsa) _bolsa->poner_esperando(_en_vuelo > 0);
}

void BolsaMundo::_respuesta_accion(const std::string& accion, bool oculta, const motor::Valor& d) {
    // The notice is for an equip made while the bag was hidden; with the bag in view none is
    // given.
    if (accion == "equip" && oculta) {
        _m.notificar("¡Listo, te lo pusiste!", "bueno");
        sonar("equipar", 0.8);
    }
    if (accion == "use") {
        if (const motor::Valor l = d.obtener("learned"); !l.es_nulo()) {
            const std::string id = l.como_texto();
            if (Ses* ses = Ses::uno()) {
                motor::Valor skills = ses->yo.obtener("skills");
                // Ids are compared as text, so a power already in the list is not added again.
                bool ya = false;
                if (const auto* lista = skills.como_lista())
                    for (const auto& v : *lista) ya = ya || v.como_texto() == id;
                if (skills.es_lista() && !ya) skills.agregar(id);
            }
            _m.notificar("¡Aprendiste un poder nuevo!", "bueno");
            sonar("nivel", 0.8);
            // Comes after the skill list is extended, so the refresh follows the change.
            if (Combate* c = _m.actores().combate()) c->refrescar_botones();
        }
        sonar("juntar", 0.7);
        _premio(d);
    }
    // _bolsa is set by now, because accion_bolsa() creates the panel before it sends the request.
    if (accion == "compact") _bolsa->decir("Bolsa ordenada");
    if (accion == "auto_equip") {
        const int n = d.ent("equipped");
        _bolsa->decir(n > 0 ? motor::fmt("Te pusiste %d cosas mejores", n) : "Ya tenés puesto lo mejor");
        sonar("equipar", 0.8);
    }
}

void BolsaMundo::_premio(const motor::Valor& d) {
    const motor::Valor loot = d.obtener("loot");
    // Using an item that gives no prize ends here without a message.
    if (!loot.es_dic()) return;
    const std::string t = texto_premio(loot);
    if (t.empty()) return;
    _bolsa->decir("¡Te tocó " + t + "!");
    _m.notificar("¡Te tocó " + t + "!", "bueno");
    if (Chat* chat = _m.superpuesto().chat()) chat->aviso("Abriste un cofre: " + t);
    sonar("nivel", 0.8);
}

std::string BolsaMundo::texto_premio(const motor::Valor& l) {
    // The first kind found wins, in the order zen, gems, item: zen 0 with 5 gems gives "5 gemas"
    // even if an item is named too. An empty text means no prize to announce.
    if (const std::int64_t zen = l.entero("zen"); zen > 0) return Textos::miles(zen) + " zen";
    if (const int gemas = l.ent("gems"); gemas > 0) return motor::fmt("%d gemas", gemas);
    if (l.texto("item").empty()) return "";
    std::string n = Textos::nombre_objeto(l.texto("item"), l.ent("exc") > 0, l.ent("plus"));
    // A quantity of 3 puts "3 × " before the name; 1 or a missing quantity leaves the name alone.
    if (const int q = l.ent("qty"); q > 1) n = motor::fmt("%d × %s", q, n.c_str());
    return n;
}

}  // namespace velmora
