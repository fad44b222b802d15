// Cripta: the panel "La Cripta de Ónix" of the crypt keeper, the town's NPC
// of type "cripta": the rules with the server's figures, three step cards,
// the player's party with whether each member is ready, this week's chest
// (or what a run gives once it was taken) and the entry button, which
// names the first thing still missing when the party may not enter.
//
// The panel holds no request code: the world scene opens it (abrir), hands
// it each CryptInfo (poner) or a refusal (decir) and answers its one
// request, pedido("entrar"). While that entry is out the button is inert
// until the owner ends the wait (entrada_lista), so a second press never
// sends again. The last record stays across openings; a record without a
// single key counts as none ("Un momento…"). While the party may enter the
// chest pulses (a redraw every tenth of a second while shown); otherwise
// the picture stays still until the next answer. Main thread only.
#pragma once
#include <string>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Cripta : public Pantalla {
public:
    static constexpr float ALTO_PASOS = 128;
    static constexpr float ALTO_MIEMBRO = 40;
    static constexpr float LADO_PREMIO = 52;
    static constexpr const char* NO_SE_PUEDE = "Todavía no se puede entrar";

    Cripta();

    // A CryptInfo.
    void poner(const motor::Valor& d);
    // The entry asked for was answered (or refused before leaving).
    void entrada_lista();

    // The text of a reason key of `falta`, its figures from the record.
    static std::string texto_falta(const std::string& clave, const motor::Valor& d);
    // A member has `en`, `aca` and `nivel` all 1.
    static bool listo(const motor::Valor& miembro);
    // The note at the right of a member's line.
    static std::string nota(const motor::Valor& miembro);
    // What the entry button reads and whether it acts.
    static std::string texto_entrada(const motor::Valor& d, bool* activo = nullptr);

    motor::Senal<const std::string&> pedido;

    // ---- read by the owner and tests
    const motor::Valor& datos() const { return _datos; }
    bool hay_datos() const { return _datos.es_dic() && !_datos.vacio(); }
    bool entrando() const { return _entrando; }
    double tiempo() const { return _t; }
    // The frame step: the chest's pulse.
    void paso_cripta(double delta);

protected:
    void procesar(double delta) override { paso_cripta(delta); }
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    void _grupo(const Rect& q);
    void _miembro(const Rect& q, const motor::Valor& m);
    void _cofre(const Rect& q);
    float _premio(const Rect& q, float y, const motor::Valor& premio);

    motor::Valor _datos = motor::Valor::nuevo_dic();
    double _t = 0;
    double _desde_dibujo = 0;
    bool _entrando = false;
};

}  // namespace velmora
