// Domadora: the panel "Domadora de mascotas" of the town's pet tamer (NPC
// type "pets"): the beast materials held, the worn pet's life with the heal
// offers (zen, or jewels of life and zen), and the pets that can be bred, in
// two columns with their bonuses and prices. The server decides and
// performs; the panel shows the last answer (poner; every answer replaces
// the whole state) and turns presses into `pedido`. A heal waits
// ("Preguntando…") until poner(); "Criar" is inert while a breeding is out,
// until poner() or fallo(). Main thread only; made once and kept.
#pragma once
#include <string>
#include <string_view>

#include "motor/base/senal.h"
#include "motor/base/valor.h"
#include "ui/marco/pantalla.h"

namespace velmora {

class Domadora : public Pantalla {
public:
    static constexpr float ALTO_CELDA = 96;

    Domadora();

    void abrir_con(const std::string& codigo_npc);
    void poner(const motor::Valor& d);
    // A refused request: the wait ends, the record stays, the text goes to the notice line.
    void fallo(const std::string& t);

    static std::string_view que_da(std::string_view clave);
    // "+5 más crítico, +10% más vida" of a bonus record, in its order.
    static std::string da_texto(const motor::Valor& da);
    // "Pide: 3 esencias  2 cristales  1.000 zen  " of a price record.
    static std::string precio(const motor::Valor& pide);

    // ("craft" {code, npc} | "curar" {npc, con})
    motor::Senal<const std::string&, const motor::Valor&> pedido;

    // ---- read by the owner and tests
    motor::Valor info = motor::Valor::nuevo_dic();
    std::string npc;
    bool cargando() const { return _cargando; }
    bool criando() const { return _criando; }
    bool falta(const motor::Valor& pide) const;

protected:
    void _cuerpo(const Rect& r) override;
    void _accion(const std::string& accion, const motor::Valor& dato) override;

private:
    float _puesta(const Rect& r, float y);
    void _celda(const Rect& q, const motor::Valor& p);
    std::int64_t _tengo(const std::string& c) const;

    bool _cargando = true;
    bool _criando = false;
};

}  // namespace velmora
