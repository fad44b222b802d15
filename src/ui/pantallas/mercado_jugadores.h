// MercadoJugadores: the market in which players sell items to each other for
// gems, also while the seller is offline. Three tabs: Comprar (browse,
// search and buy other players' listings), Vender (choose a bag item, take
// or change the suggested price and publish it; only with the merchant) and
// Mis ventas (own listings: on sale, sold or withdrawn).
//
// The server sets the fee, the listing time, how many listings a player may
// have, the level needed, the price cap and whether the player may trade at
// all, and sends them with its answers (merged into info()); the panel shows
// them, previews the fee and keeps the price it sends within 2 and the cap.
// Every action is pedido(action, fields) for the world scene to post;
// answers come back through poner, failures through fallo.
//
// Kept straight: a purchase takes two taps on the same button; each new list
// re-takes the selected listing (its price may have changed) and disarms
// the confirmation; a price suggestion only prices the row it was asked
// for; "Publicar" and "comprar" wait for their answer greyed.
//
// A panel on the frame of Pantalla with one search field layer of its own;
// redrawn once a second for the remaining times, and about 12 times a second
// while a 3 s toast runs. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/objeto.h"

namespace motor {
class CampoTexto;
}

namespace velmora {

class MercadoJugadores : public Pantalla {
public:
    enum Solapa { COMPRAR = 0, VENDER = 1, MIAS = 2 };
    static constexpr double TOAST_S = 3.0;
    static constexpr double TOAST_PASO = 1.0 / 12.0;
    static constexpr int COLUMNAS = 5;

    struct Grupo {
        const char* clave;
        const char* texto;
    };
    static const std::vector<Grupo>& GRUPOS();
    static bool vendible(const ItemRecord& o);

    MercadoJugadores();

    // Opens for a merchant id (empty: none): the sell tab with one, the buy tab without.
    void abrir_con(const std::string& npc_id);
    // An answer of the market. `fila_sugerida`: the bag row a "sugerir" answer is for (-1: none).
    void poner(const motor::Valor& d, std::int64_t fila_sugerida = -1);
    // A request failed: the wait ends and the text goes to the notice line.
    void fallo(const std::string& texto);

    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // With --mercado_elegir: the first weapon of the bag is chosen when the sell tab shows it.
    bool elegir_solo = false;
    // Level and resets of the player (the gate), and the server clock in ms.
    std::function<std::int64_t()> reloj_srv;
    std::function<std::int64_t()> nivel_jugador;

    // ---- state read by the owner and tests
    const motor::Valor& info() const { return _info; }
    std::int64_t ajuste(const char* clave) const;
    const motor::Valor& lista() const { return _lista; }
    const std::string& npc() const { return _npc; }
    const std::string& grupo() const { return _grupo; }
    const std::string& orden() const { return _orden; }
    std::string busqueda() const;
    std::int64_t precio() const { return _precio; }
    int cantidad() const { return _cantidad; }
    bool confirmando() const { return _confirmando; }
    bool esperando() const { return _esperando; }
    bool bloqueado() const;  // the level gate shows
    const motor::Valor& elegida() const { return _sel; }
    const std::string& toast() const { return _toast; }
    std::vector<ItemRecord> vendibles() const;
    // The fee of a price, and what the seller gets.
    std::int64_t comision_de(std::int64_t precio) const;
    // A price kept within 2 and the cap (the cap below 2 counts as 2).
    std::int64_t acotar(std::int64_t precio) const;
    // The suggestion's unit price times the quantity, saturating (0 units count as 1).
    std::int64_t total_sugerido() const;
    // The fields of the current list request.
    motor::Valor campos_lista() const;

    static std::string nombre_de(const motor::Valor& fila);
    static std::string gemas_txt(std::int64_t n);

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void _solapa_cambio() override;
    void procesar(double delta) override;

private:
    void _pedir_tab();
    void _elegir_bolsa(const ItemRecord& o);
    void _mandar(const std::string& accion, const motor::Valor& campos, bool espera);
    void _campo_busqueda(const Rect& r);
    // Drawing, by tab.
    void _bloqueo(const Rect& r);
    void _comprar(const Rect& r);
    void _vender(const Rect& r);
    void _mias(const Rect& r);
    void _rejilla(const Rect& r, const std::vector<motor::Valor>& filas, bool con_precio);
    void _tira_compra(const Rect& r);
    void _tira_venta(const Rect& r);
    void _dibujar_toast(const Rect& r);
    void _dibujo_item(const motor::Valor& fila, const Rect& q);
    // The gems icon ending just left of a text line that starts at `linea` (its baseline).
    void _icono_gemas(glm::vec2 linea, float tam);
    // The gems icon and an amount, starting at `linea`.
    void _precio_con_icono(glm::vec2 linea, std::int64_t gemas, float tam);

    std::string _npc;
    motor::Valor _info = motor::Valor::nuevo_dic();
    motor::Valor _lista = motor::Valor::nueva_lista();
    motor::Valor _mias_l = motor::Valor::nueva_lista();
    std::vector<ItemRecord> _bolsa;
    std::string _grupo;
    std::string _orden = "nuevo";
    motor::Valor _sel;  // the selected listing (buy tab) or bag row (sell tab); null: none
    std::int64_t _precio = 10;
    int _cantidad = 1;
    bool _confirmando = false;
    bool _esperando = false;
    std::string _toast;
    double _toast_queda = 0;
    double _toast_reloj = 0;
    motor::Valor _sugerido;
    motor::CampoTexto* _campo = nullptr;
};

}  // namespace velmora
