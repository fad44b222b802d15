// Santuario: the panel of the blessing shrine, the town's NPC of type
// "bless": what the shrine's blessing gives (a percentage for some
// minutes), its price against the player's zen, the festival of blessings
// while it runs or when the next one comes, how long the player's current
// blessing still lasts, and the short and long blessing buttons.
//
// The panel sends nothing and decides nothing for the server: the world
// scene opens it (abrir_con), hands it every answer of api/sanctuary.php
// (poner) or a failure text (decir), and turns bendecir_pedido into the
// request. A button offers a blessing only when the last answer allows it;
// once pressed, both blessing buttons stay inert until the owner says the
// answer came (pedido_listo), so a quick second press never pays twice.
// The countdowns run on the device's clock from the answer's arrival; the
// panel redraws once a second while shown. Texts come from the text table
// ("bless.*" keys, no fallback). Main thread only; made once and kept.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Textos;

class Santuario : public Pantalla {
public:
    static constexpr std::int64_t LARGO_MS = 1'800'000;  // the long blessing's length when the answer omits it
    static constexpr const char* PISTA = "La corta sale más barata; la larga es para no tener que volver tan seguido.";

    Santuario();

    // Remembers the NPC, enters the waiting state ("Preguntando…") and opens.
    void abrir_con(const std::string& codigo_npc);
    // A ShrineInfo (the answer of "info" and of every "bless").
    void poner(const motor::Valor& d);
    // The blessing asked for was answered (or not sent): the buttons act again.
    void pedido_listo();

    // What a blessing button reads and whether it takes a press.
    struct Oferta {
        std::string texto;
        bool activo = false;
    };
    // The short and the long button for a ShrineInfo and the seconds left of
    // the running blessing.
    static Oferta corta(const motor::Valor& info, std::int64_t queda);
    static Oferta larga(const motor::Valor& info, std::int64_t queda);
    // A long blessing is on offer (a non-empty `largo` record).
    static bool con_larga(const motor::Valor& info);

    // ---- set by the owner
    std::string npc;  // the shrine the panel was opened for
    // The device's clock in Unix seconds (tests give their own).
    std::function<std::int64_t()> reloj;
    const Textos* textos = nullptr;  // null: the running game's

    // "" the short blessing, "largo" the long one.
    motor::Senal<const std::string&> bendecir_pedido;

    // ---- read by the owner and tests
    const motor::Valor& info() const { return _info; }
    bool cargando() const { return _cargando; }
    bool pidiendo() const { return _pidiendo; }
    // Whole seconds left of the current blessing now.
    std::int64_t queda() const;

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    void _cabeza(const Rect& r);
    void _fiesta(const Rect& r, std::int64_t ahora);
    void _botones(const Rect& r, std::int64_t queda);
    std::string _t(const std::string& clave, const motor::Valor& vars = {}) const;
    std::int64_t _reloj() const;

    motor::Valor _info = motor::Valor::nuevo_dic();
    std::int64_t _llego = 0;  // device time of the last answer, s
    bool _cargando = true;
    bool _pidiendo = false;
};

}  // namespace velmora
