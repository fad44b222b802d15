#include "world/mundo/gemas_mundo.h"

namespace velmora {
using motor::Valor;

bool GemasTextos::compra(const std::string& accion) {
    return accion == "pack" || accion == "buy_vip" || accion == "buy_item" || accion == "buy_exc" ||
           accion == "buy_set" || accion == "buy_junta";
}

std::string GemasTextos::listo(const std::string& accion, const Valor& d) {
    if (accion == "buy_exc") {
        const int n = d.ent("opts", 1);
        // The plural loses the accent: "opción", "opciones".
        return n == 1 ? std::string("¡Salió con 1 opción excelente! Está en tu bolsa")
                      : motor::fmt("¡Salió con %d opciones excelentes! Está en tu bolsa", n);
    }
    if (accion == "buy_junta") return "¡Listo! Ya junta solo. Elegí qué en Ajustes → Juntar solo";
    if (accion == "buy_vip") return "¡VIP activado!";
    if (accion == "buy_item" || accion == "buy_set") return "¡Listo! Está en tu bolsa";
    return {};
}

Valor GemasTextos::de_prueba() {
    return Valor::desde_json(R"({
        "gems": 540, "vip": 0, "vip_until": 0, "pay": 1, "currency": "ARS",
        "plans": {
          "1": {"color": "#7fb2ff", "exp": 1.2, "drop": 1.1, "zen": 1.2, "reset_level": 390, "reset_cost": 0.9,
                "vault": 10, "price7": 90, "price30": 300},
          "2": {"color": "#ffcf5a", "exp": 1.5, "drop": 1.25, "zen": 1.5, "reset_level": 380, "reset_cost": 0.75,
                "vault": 20, "price7": 180, "price30": 600, "free_warp": true},
          "3": {"color": "#ff7a5a", "exp": 2.0, "drop": 1.5, "zen": 2.0, "reset_level": 370, "reset_cost": 0.5,
                "vault": 40, "price7": 350, "price30": 1100, "free_warp": true}},
        "packs": {
          "g100": {"gems": 100, "bonus": 0, "price": 10000},
          "g550": {"gems": 500, "bonus": 50, "price": 45000}},
        "items": [
          {"code": "pot_hp_4", "name": "Poción grande de vida", "gems": 3},
          {"code": "jw_bless", "name": "Joya de la bendición", "gems": 25}],
        "sets": []})");
}

}  // namespace velmora
