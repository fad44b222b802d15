// BolsaMundo: the world scene's side of the bag. It makes the bag window on
// first need (an own-frame panel of the registry, node "bolsa"), opens it
// (offline with the sample bag; online with the list of api/inventory.php),
// sends its item actions and jewel upgrades through the panel request
// routine, and brings every answer back into the bag, the combat
// component's inventory and the notices. The better-item toast's accepted
// actions come here too (accion_bolsa), with the bag hidden.
//
// The bag's list is the one list of the character's items: every answer that
// carries it goes through poner_lista with the stamp (sello) its request took
// when it left, and a list whose request left before the one last applied is
// dropped, so answers completing out of order on Net's channels never bring
// an older bag back. An answer without `items` keeps the list.
//
// While an action or an upgrade is out the bag's buttons wait (Bolsa's
// esperando), so a double tap never spends two jewels. Failures with the bag
// hidden and the offline texts go out as world notices (Bus).
//
// One per scene (Mundo::bolsa_mundo()). Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "motor/base/valor.h"
#include "world/mundo/muestras.h"

namespace velmora {

class Bolsa;
class Mundo;

class BolsaMundo {
public:
    static constexpr const char* NOMBRE = "bolsa";
    static constexpr std::int64_t ZEN_DE_PRUEBA = Muestras::ZEN;

    explicit BolsaMundo(Mundo& m);
    ~BolsaMundo();

    // The bag button, the side menu's "bolsa" and --bolsa: a toggle.
    void abrir_bolsa();
    Bolsa& crear_bolsa();
    void abrir_bolsa_ya();
    void accion_bolsa(const std::string& accion, std::int64_t fila);
    void subir_objeto(std::int64_t joya, std::int64_t objeto);
    // The shown name of what a box gave ("" when it gave nothing to tell).
    static std::string texto_premio(const motor::Valor& loot);

    // ---- for the parts whose answers carry the bag
    // The stamp of a request that will carry the bag, taken as it leaves.
    std::uint64_t sello() { return ++_sellos; }
    // A list answered to the request of that stamp: applied to the bag and the
    // combat inventory unless a list of a later request was applied already.
    // `zen` empty: the bag's own. False when dropped.
    bool poner_lista(std::uint64_t sello, const motor::Valor& items, std::optional<std::int64_t> zen = {});

    Bolsa* bolsa() const { return _bolsa; }

private:
    // The last answer taken for another panel's list, and what it replaced.
    struct Ajena {
        motor::Valor d;
        std::uint64_t aplicado = 0;
        motor::Valor lista;
    };
    void _pedir(const std::string& accion, motor::Valor datos, const std::string& por_defecto,
                std::function<void(const motor::Valor&)> ok);
    void _de_mi_pedido(const motor::Valor& d);
    void _respuesta_accion(const std::string& accion, bool oculta, const motor::Valor& d);
    void _premio(const motor::Valor& d);
    void _contar(int delta);
    void _recargar_combate();

    Mundo& _m;
    Bolsa* _bolsa = nullptr;
    std::uint64_t _sellos = 0;
    std::uint64_t _aplicado = 0;  // the stamp of the list last applied
    motor::Valor _lista;          // that list, as received
    int _en_vuelo = 0;            // the bag's own requests still out
    Ajena _ajena;
};

}  // namespace velmora
