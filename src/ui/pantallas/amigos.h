// Amigos: the friends window, a panel on the frame of Pantalla (860 × 660,
// tabs "Amigos" and "Pedidos", redrawn each second so the last-seen texts
// age). It lists the friends with who is online and where, the friendship
// requests received and sent, the blocked players, a name field to add a
// friend, and a gift chooser over the own bag (up to 20 of a stack; the
// server holds the limits). It decides nothing: every change is a `pedido`
// signal the world scene posts to api/amigos.php; the answer comes back
// through poner (the lists) and decir (the notice line).
//
// The clock: last-seen times are the server's (milliseconds); `ahora_ms`
// gives the server clock (the world scene sets it; by default the device's).
// Every key is read with its default; a list that is missing or not a list
// reads as empty. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace motor {
class CampoTexto;
}

namespace velmora {

class Amigos : public Pantalla {
public:
    enum Solapa : int { AMIGOS = 0, PEDIDOS = 1 };
    static constexpr int MAX_NOMBRE = 20;
    static constexpr int MAX_REGALO = 20;
    static constexpr int MAX_CANDIDATOS = 40;
    static constexpr float FILA = 74;

    Amigos();
    ~Amigos() override;

    // The last lists: `amigos`, `piden`, `pedidos`, `bloqueados`.
    motor::Valor datos = motor::Valor::nuevo_dic();
    // The own bag (ItemRecords), the source of gifts.
    motor::Valor bolsa = motor::Valor::nueva_lista();
    // The server clock in ms (empty: the device's).
    std::function<std::int64_t()> ahora_ms;

    void poner(const motor::Valor& d);

    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // "desconectado", "visto hace %d min", "visto hace %d h", "visto hace %d días".
    static std::string visto(std::int64_t visto_ms, std::int64_t ahora_ms);
    // The giftable items of a bag, in bag order, at most 40.
    static std::vector<motor::Valor> candidatos(const motor::Valor& bolsa);
    // The amount after a step, within 1 … min(20, qty).
    static int paso_cantidad(int actual, int paso, int qty);

    // ---- read by tests
    motor::CampoTexto& campo() { return *_campo; }
    const motor::Valor& regalo_para() const { return _regalo_para; }
    const motor::Valor& regalo_fila() const { return _regalo_fila; }
    int cantidad() const { return _cant; }

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;
    void _solapa_cambio() override;
    void al_cambiar_visibilidad() override;

private:
    void _amigos(const Rect& r);
    void _fila(const Rect& f, const motor::Valor& a);
    void _pedidos(const Rect& r);
    void _regalo(const Rect& r);
    void _agregar();
    void _ver_campo();
    void _fin_regalo();
    motor::Valor _lista(const char* k) const;
    motor::Valor _por_id(const char* lista, std::int64_t id) const;
    std::int64_t _ahora() const;

    motor::CampoTexto* _campo = nullptr;
    Rect _rect_campo{};
    motor::Valor _regalo_para;
    motor::Valor _regalo_fila;
    int _cant = 1;
};

}  // namespace velmora
